/*
 * Checks the quadrant map loader, which reads the first record as a header holding the system
 * position offsets and the legend, and reads each later record as one system. The loader adds the
 * header's offsets to every system's X and Y. Each test builds a file from Data, Header and
 * System, loads it through Load, and checks the map, the systems, the error lines and the load
 * notes. Counted lists (legend items, links, text lines and icons) get shorter when an entry is
 * absent, and readers stay within the shorter list of a pair. The last test covers the global map,
 * the file name it keeps, and clearing.
 */
#include "database/quadrant_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

// Frames the records as Data does in the mission loader test, but with LF line ends: a title,
// *BEGIN*, two blank lines, the records, then *END*.
std::string Data(const std::string& records) { return "Quadrant\n*BEGIN*\n\n\n" + records + "*END*\n"; }

// Builds a header record with the given offsets and no legend items, and ends it with a blank line
// so that the next system starts a new record.
std::string Header(int x_offset, int y_offset) {
    return "Systems Xloc Offset := " + std::to_string(x_offset) +
           "\nSystems Yloc Offset := " + std::to_string(y_offset) + "\nNumber of Legend Items := 0\n\n";
}

// Builds one system record of type Blue that is visible. A non-empty extra replaces all three zero
// counts, so a caller who passes extra must write the link, text line and icon counts itself.
std::string System(const std::string& name, int id, int x, int y, const std::string& extra = {}) {
    return "System ID := " + std::to_string(id) + "\nSystem Name := " + name +
           "\nSystem Type := Blue\nSystem Xloc := " + std::to_string(x) + "\nSystem Yloc := " + std::to_string(y) +
           "\nIs Visible := true\n" +
           (extra.empty() ? "Number Of Links := 0\nNumber Of Text Lines := 0\nNumber Of Icons := 0\n" : extra) + "\n";
}

struct Loaded {
    std::unique_ptr<TClass_Quadrant_Map> map;
    TDefinition_Set<TClass_Quadrant_Map_System> systems;
    std::vector<std::string> errors;
    std::vector<TLoad_Note> notes;
};

std::unique_ptr<Loaded> Load(const std::string& records) {
    test::Temp_Folder folder;
    auto loaded = std::make_unique<Loaded>();
    // The loader is given loaded->map and loaded->systems and fills both during Load_File.
    TClass_Quadrant_Map_System_Data_File_Loader loader(folder.Write("quadrant.txt", Data(records)), loaded->map,
                                                       loaded->systems);
    loader.Load_File();
    loaded->errors = loader.Get_Error_List();
    loaded->notes = loader.Get_Load_Notes();
    return loaded;
}

// With offsets 20 and 30, Sol at (100, 5) is stored at (120, 35), and Vesta at (0, 0) is stored at
// (20, 30).
TEST(Quadrant_Map, ReadsHeaderAndSystemsWithOffsetsAdded) {
    const auto loaded = Load(
        "Systems Xloc Offset := 20\nSystems Yloc Offset := 30\nNumber of Legend Items := 2\n"
        "Legend 1 System Type := Red\nLegend 1 Description := Hostile\n"
        "Legend 2 System Type := Dark Green\nLegend 2 Description := Allied\n\n" +
        System(
            "Sol", 1, 100, 5,
            "Number Of Links := 2\nLink 1 System ID := 2\nLink 1 Type := Yellow\n"
            "Link 2 System ID := 3\nLink 2 Type := Orange\n"
            "Number Of Text Lines := 1\nText Line 1 := Home\nNumber Of Icons := 2\nIcon 1 := base\nIcon 2 := gate\n") +
        System("Vesta", 2, 0, 0));
    EXPECT_TRUE(loaded->errors.empty()) << loaded->errors.front();
    EXPECT_TRUE(loaded->notes.empty());
    ASSERT_TRUE(loaded->map);
    const TClass_Quadrant_Map& map = *loaded->map;
    EXPECT_EQ(map.Systems_X_Offset, 20);
    EXPECT_EQ(map.Systems_Y_Offset, 30);
    EXPECT_EQ(map.Legend_Item_Count, 2);
    ASSERT_EQ(map.Usable_Legend_Item_Count(), 2);
    // Legend and system types are stored as the int value of Quadrant_System_Type.
    EXPECT_EQ(map.Legend_System_Type(1), static_cast<int>(Quadrant_System_Type::Red));
    EXPECT_EQ(map.Legend_System_Type(2), static_cast<int>(Quadrant_System_Type::Dark_Green));
    EXPECT_EQ(map.Legend_Description(2), "Allied");

    ASSERT_EQ(loaded->systems.Count(), 2);  // record n is system n - 1
    // Systems are indexed from 1, so systems[1] is the first record after the header.
    const TClass_Quadrant_Map_System& sol = loaded->systems[1];
    EXPECT_EQ(sol.System_ID, 1);
    EXPECT_EQ(sol.System_Name, "Sol");
    EXPECT_EQ(sol.System_Type, static_cast<int>(Quadrant_System_Type::Blue));
    EXPECT_EQ(sol.X, 120);
    EXPECT_EQ(sol.Y, 35);
    EXPECT_TRUE(sol.Visible);
    EXPECT_EQ(sol.Link_Count, 2);
    ASSERT_EQ(sol.Usable_Link_Count(), 2);
    EXPECT_EQ(sol.Link_System_ID(2), 3);
    EXPECT_EQ(sol.Link_Type(2), static_cast<int>(Quadrant_Link_Type::Orange));
    // Find_Link returns the 1-based place of the link with that system ID, here link 2 for ID 3,
    // and 0 when no link has it.
    EXPECT_EQ(sol.Find_Link(3), 2);
    EXPECT_EQ(sol.Find_Link(9), 0);
    EXPECT_EQ(sol.Text_Lines, std::vector<std::string>{"Home"});
    EXPECT_EQ(sol.Icons, (std::vector<std::string>{"base", "gate"}));
    EXPECT_EQ(loaded->systems[2].System_Name, "Vesta");
    EXPECT_EQ(loaded->systems[2].X, 20);
}

TEST(Quadrant_Map, ColourNamesAreExact) {
    // Colour names must match exactly, so "red" and "Teal" are unknown and leave 0. An absent Link
    // 1 Type gives two lines: one for the missing field and one for the empty value.
    const auto loaded = Load(
        "Systems Xloc Offset := 0\nSystems Yloc Offset := 0\nNumber of Legend Items := 1\n"
        "Legend 1 System Type := red\nLegend 1 Description := x\n\n"
        "System ID := 1\nSystem Name := Sol\nSystem Type := Teal\nSystem Xloc := 0\nSystem Yloc := 0\n"
        "Is Visible := no\nNumber Of Links := 1\nLink 1 System ID := 2\n"
        "Number Of Text Lines := 0\nNumber Of Icons := 0\n");
    EXPECT_EQ(loaded->map->Legend_System_Type(1), 0);
    EXPECT_EQ(loaded->systems[1].System_Type, 0);
    EXPECT_EQ(loaded->systems[1].Link_Type(1), 0);
    // The header record has no name field, so its errors name it "1".
    const std::vector<std::string> expected = {"Unknown value \"red\" for Legend 1 System Type in record \"1\".",
                                               "Unknown value \"Teal\" for System Type in record \"Sol\".",
                                               "Could not find field \"Link 1 Type\" in record \"Sol\".",
                                               "Unknown value \"\" for Link 1 Type in record \"Sol\"."};
    EXPECT_EQ(loaded->errors, expected);
}

// Sol announces three links. Link 2 has a type but no system ID, so the ID list holds 2 and 4
// while the type list holds three entries.
TEST(Quadrant_Map, MissingEntriesShortenTheirListsAndReadersStayInside) {
    const auto loaded = Load(
        Header(0, 0) + System("Sol", 1, 0, 0,
                              "Number Of Links := 3\nLink 1 System ID := 2\nLink 1 Type := Red\nLink 2 Type := Blue\n"
                              "Link 3 System ID := 4\nLink 3 Type := Green\n"
                              "Number Of Text Lines := 2\nText Line 2 := second\nNumber Of Icons := 0\n"));
    const TClass_Quadrant_Map_System& sol = loaded->systems[1];
    EXPECT_EQ(sol.Link_Count, 3);
    EXPECT_EQ(sol.Link_System_IDs.Count(), 2);
    EXPECT_EQ(sol.Link_Types.Count(), 3);
    // The usable count is the shorter list's length, 2. Link_Type(3) throws even though three
    // types were read, and Link_System_ID(0) throws because the lists start at 1.
    EXPECT_EQ(sol.Usable_Link_Count(), 2);
    EXPECT_EQ(sol.Link_System_ID(2), 4);  // link 3's ID moved up
    EXPECT_THROW(sol.Link_Type(3), EListError);
    EXPECT_THROW(sol.Link_System_ID(0), EListError);
    EXPECT_EQ(sol.Text_Lines, std::vector<std::string>{"second"});
    const std::vector<std::string> expected = {"Could not find field \"Link 2 System ID\" in record \"Sol\".",
                                               "Could not find field \"Text Line 1\" in record \"Sol\"."};
    EXPECT_EQ(loaded->errors, expected);
    // Each counted list that came out shorter than its count leaves one note naming the count
    // field.
    ASSERT_EQ(loaded->notes.size(), 2u);
    EXPECT_EQ(loaded->notes[0].Field, "Number Of Links");
    EXPECT_EQ(loaded->notes[1].Field, "Number Of Text Lines");
    EXPECT_EQ(loaded->notes[1].Line, 21);
}

TEST(Quadrant_Map, LegendListsOutOfStepAreBoundedByTheShorter) {
    // Both legend types are present, but only Legend 2 Description is, so the description list
    // holds one entry and the usable count is 1.
    const auto loaded = Load(
        "Systems Xloc Offset := 0\nSystems Yloc Offset := 0\nNumber of Legend Items := 2\n"
        "Legend 1 System Type := Red\nLegend 2 System Type := Blue\nLegend 2 Description := b\n");
    const TClass_Quadrant_Map& map = *loaded->map;
    EXPECT_EQ(map.Legend_System_Types.Count(), 2);
    EXPECT_EQ(map.Usable_Legend_Item_Count(), 1);
    EXPECT_THROW(map.Legend_Description(2), EListError);
    ASSERT_EQ(loaded->notes.size(), 1u);
    EXPECT_EQ(loaded->notes[0].Field, "Number of Legend Items");
}

// A system position plus its offset must stay within 0 to 65535. For example, 20 + 65515 = 65535
// fits, while 20 + 65516 = 65536 and 1 + 65535 = 65536 do not.
TEST(Quadrant_Map, APositionBeyondSixteenBitsStopsTheLoad) {
    struct Case {
        int x_offset, y_offset, x, y;
        bool fits;
    };
    const Case cases[] = {
        {20, 0, 65515, 0, true}, {20, 0, 65516, 0, false},    {0, 65535, 0, 0, true},
        {0, 1, 0, 65535, false}, {65535, 0, 65535, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x_offset) + "+" + std::to_string(c.x) + ", " + std::to_string(c.y_offset) + "+" +
                     std::to_string(c.y));
        // "Far" sits between two systems, so a failure shows that Sol stays loaded and that "Next"
        // is never added.
        const auto loaded = Load(Header(c.x_offset, c.y_offset) + System("Sol", 1, 0, 0) + System("Far", 2, c.x, c.y) +
                                 System("Next", 3, 0, 0));
        if (c.fits) {
            EXPECT_TRUE(loaded->errors.empty());
            EXPECT_EQ(loaded->systems.Count(), 3);
            EXPECT_EQ(loaded->systems[2].X, c.x + c.x_offset);
            EXPECT_EQ(loaded->systems[2].Y, c.y + c.y_offset);
        } else {
            ASSERT_EQ(loaded->errors.size(), 1u);
            // A position out of range ends the whole load with the one general "Unable to load
            // data file" line, and the reason appears only in the note.
            EXPECT_EQ(loaded->errors[0].rfind("Unable to load data file: \"", 0), 0u) << loaded->errors[0];
            EXPECT_EQ(loaded->systems.Count(), 2);  // the load stopped in "Far"
            EXPECT_EQ(loaded->systems[1].X, c.x_offset);
            ASSERT_EQ(loaded->notes.size(), 1u);
            EXPECT_NE(loaded->notes[0].Message.find("beyond 65535"), std::string::npos);
        }
    }
}

// Load_Quadrant_Map replaces both the map and the system set on each call, and it records the name
// it was given even when the load fails.
TEST(Quadrant_Map, LoadReplacesEverythingAndKeepsTheNameEvenOnFailure) {
    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scope(reporter);
    const auto first = folder.Write("a.txt", Data(Header(5, 5) + System("Sol", 1, 0, 0) + System("Vesta", 2, 0, 0)));
    const auto second = folder.Write("b.txt", Data(Header(7, 7) + System("Rigel", 9, 1, 1)));
    ASSERT_TRUE(Load_Quadrant_Map(first));
    EXPECT_EQ(Quadrant_Map_File_Name, first);
    EXPECT_EQ(Find_Quadrant_Map_System_By_ID(2), 2);
    ASSERT_TRUE(Load_Quadrant_Map(second));
    EXPECT_EQ(Quadrant_Map->Systems_X_Offset, 7);
    EXPECT_EQ(Quadrant_Map_Systems.Count(), 1);
    // Rigel at (1, 1) with offsets (7, 7) is stored at X = 8.
    EXPECT_EQ(Quadrant_Map_Systems[1].X, 8);
    // Vesta came from the first file, so it is gone once the second file has loaded.
    EXPECT_EQ(Find_Quadrant_Map_System_By_ID(2), 0);
    EXPECT_EQ(Find_Quadrant_Map_System_By_ID(9), 1);
    EXPECT_TRUE(reporter.Error_Lists().empty());

    // A system record with only a name fails the load, which then reports one error list under the
    // quadrant map header.
    const auto third = folder.Write("c.txt", Data(Header(1, 1) + "System Name := Bad\n"));
    EXPECT_FALSE(Load_Quadrant_Map(third));
    EXPECT_EQ(Quadrant_Map_File_Name, third);
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Quadrant Map Data File Errors: ");
    // Clearing leaves no map and an empty system set.
    Clear_Quadrant_Map();
    EXPECT_FALSE(Quadrant_Map);
    EXPECT_EQ(Quadrant_Map_Systems.Count(), 0);
}

}  // namespace
}  // namespace vantorex
