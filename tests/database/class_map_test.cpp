/*
 * Checks how a map data file is loaded into a TClass_Map. Helpers build the file text from a
 * system record and object records, and the test class writes it to map.txt in a temporary folder.
 * Each test then loads it in one of two ways. Load_Class_Map sends its problems to the scoped
 * collecting reporter, while a TClass_Map_Data_File_Loader has its error and unknown-type lists
 * read directly. The cases cover scaling, per-type object fields, required fields, the entrance
 * limit, reloading and clearing.
 */
#include "database/class_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

// Builds the system record, which is record 1 of the file: every system field, then the entrance
// count and four fields per entrance. Entrance i has Offset X = i and Offset Y = -10.5, so at
// scaling 2.0 entrance 2 reads back as X 4 and Y -21.
std::string System_Record(int entrances) {
    std::string text =
        "Name := Sol\n"
        "System Physical Type := Yellow Dwarf\n"
        "Star Ambient Color := 10,20,30\n"
        "Star Diffuse Color := 255,255,255\n"
        "Star Specular Color := 0,0,200\n"
        "Job System Portrait Filename := sol.bmp\n"
        "Skybox Left Bitmap := left.bmp\n"
        "Skybox Right Bitmap := right.bmp\n"
        "Skybox Top Bitmap := top.bmp\n"
        "Skybox Bottom Bitmap := bottom.bmp\n"
        "Skybox Front Bitmap := front.bmp\n"
        "Skybox Back Bitmap := back.bmp\n"
        "Number of Entrances := " +
        std::to_string(entrances) + "\n";
    // Entrance numbers start at 1 to match the "Entrance 1 ..." field names; with a count of 0
    // only the count line is written.
    for (int i = 1; i <= entrances; ++i) {
        const std::string prefix = "Entrance " + std::to_string(i);
        text += prefix + " Obj Name := Gate " + std::to_string(i) + "\n";
        text += prefix + " Offset X := " + std::to_string(i) + "\n";
        text += prefix + " Offset Y := -10.5\n";
        text += prefix + " Offset Z := 0\n";
    }
    return text;
}

// The common fields of an object record, then its own.
std::string Object_Record(const std::string& type, const std::string& own = "") {
    // The type is pasted in unchanged, so callers can pass padded or mixed-case text. Offset
    // Radius 10 and the start 100, -20, 1.5 are the values a scaling factor multiplies.
    return "Obj Name := Thing\n"
           "Displayed Name := The Thing\n"
           "Type := " +
           type +
           "\n"
           "Position := Absolute Coordinates\n"
           "Offset Name := Sun\n"
           "Offset Radius := 10\n"
           "Starting X := 100\n"
           "Starting Y := -20\n"
           "Starting Z := 1.5\n" +
           own;
}

// The planet-only fields; Landing Distance 100 is a distance the loader leaves unscaled.
const std::string Planet_Fields =
    "Space Object XFile Name := Earth\n"
    "Colony Type := Capital\n"
    "Population := 8 billion\n"
    "Landing Site Name := Earth Docks\n"
    "Landing Distance := 100\n"
    "Landscape Bitmap Filename := earth.jpg\n"
    "Other Description := Home\n";

// Lays out a whole map file: the "Map" title, the *BEGIN* line and two blank lines, the records
// separated by one blank line each, and the *END* line.
std::string Map_File(const std::vector<std::string>& records) {
    std::string text = "Map\n*BEGIN*\n\n\n";
    for (std::size_t r = 0; r < records.size(); ++r) {
        // The separator goes only between records, so nothing extra precedes the system record.
        if (r > 0) text += "\n";
        text += records[r];
    }
    return text + "*END*\n";
}

// Each test gets a fresh temporary folder, its own collecting reporter made current for the test's
// lifetime, and an empty map.
class Map_File_Test : public ::testing::Test {
protected:
    // Always writes map.txt, so a later call overwrites the earlier file and returns the same
    // path.
    std::string Write(const std::vector<std::string>& records) { return folder.Write("map.txt", Map_File(records)); }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    // Declared after the reporter so it is built after it and destroyed before it, keeping the
    // reporter alive while it is current.
    TScoped_Error_Reporter scope{reporter};
    TClass_Map map;
};

TEST_F(Map_File_Test, SystemRecordAndAPlanetWithScaling) {
    // The type " PlAnEt " shows that type matching ignores padding and case, since the planet
    // fields are still read.
    const auto path = Write({System_Record(2), Object_Record(" PlAnEt ", Planet_Fields)});
    ASSERT_TRUE(Load_Class_Map(map, path, 2.0));
    EXPECT_TRUE(reporter.Error_Lists().empty());
    EXPECT_EQ(map.Name, "Sol");
    EXPECT_EQ(map.System_Physical_Type, "Yellow Dwarf");
    // "10,20,30" packs with the first value lowest: 10 + 20×256 + 30×65536 = 1971210.
    EXPECT_EQ(map.Star_Ambient_Color, 10u + 20u * 256u + 30u * 65536u);
    EXPECT_EQ(map.Star_Diffuse_Color, 0xFFFFFFu);
    // Only the third value is set, so the result is 200×65536 = 13107200.
    EXPECT_EQ(map.Star_Specular_Color, 200u * 65536u);
    EXPECT_EQ(map.Job_System_Portrait_Filename, "sol.bmp");
    EXPECT_EQ(map.Skybox_Left_Bitmap, "left.bmp");
    EXPECT_EQ(map.Skybox_Right_Bitmap, "right.bmp");
    EXPECT_EQ(map.Skybox_Top_Bitmap, "top.bmp");
    EXPECT_EQ(map.Skybox_Bottom_Bitmap, "bottom.bmp");
    EXPECT_EQ(map.Skybox_Front_Bitmap, "front.bmp");
    EXPECT_EQ(map.Skybox_Back_Bitmap, "back.bmp");
    EXPECT_DOUBLE_EQ(map.Scaling_Factor, 2.0);
    ASSERT_EQ(map.Number_of_Entrances, 2);
    // Entrance takes a 1-based number; its Offset X is the file's 2 times the factor 2.0.
    EXPECT_EQ(map.Entrance(2).Obj_Name, "Gate 2");
    EXPECT_DOUBLE_EQ(map.Entrance(2).Offset_X, 4.0);
    EXPECT_DOUBLE_EQ(map.Entrance(2).Offset_Y, -21.0);
    // Numbers outside 1 to Number_of_Entrances throw EListError, on both sides.
    EXPECT_THROW(map.Entrance(3), EListError);
    EXPECT_THROW(map.Entrance(0), EListError);

    ASSERT_EQ(map.Objects.Count(), 1);
    // Objects are numbered from 1 in file order, so the first object has ID 1 although it is the
    // file's record 2.
    const TClass_Map_Object& planet = map.Objects.At(1);
    EXPECT_EQ(planet.ID, 1);
    EXPECT_EQ(planet.Obj_Name, "Thing");
    EXPECT_EQ(planet.Displayed_Name, "The Thing");
    EXPECT_EQ(planet.Type, "PlAnEt");  // as written (the reader trims the value)
    EXPECT_EQ(planet.Position, "Absolute Coordinates");
    EXPECT_EQ(planet.Offset_Name, "Sun");
    // Radius and starting coordinates are all multiplied by the factor: 10, 100, -20, 1.5 become
    // 20, 200, -40, 3.
    EXPECT_DOUBLE_EQ(planet.Offset_Radius, 20.0);
    EXPECT_DOUBLE_EQ(planet.Starting_X, 200.0);
    EXPECT_DOUBLE_EQ(planet.Starting_Y, -40.0);
    EXPECT_DOUBLE_EQ(planet.Starting_Z, 3.0);
    EXPECT_EQ(planet.Space_Object_XFile_Name, "Earth");
    EXPECT_EQ(planet.Colony_Type, "Capital");
    EXPECT_EQ(planet.Population, "8 billion");
    EXPECT_EQ(planet.Landing_Site_Name, "Earth Docks");
    EXPECT_DOUBLE_EQ(planet.Landing_Distance, 100.0);  // not scaled
    EXPECT_EQ(planet.Landscape_Bitmap_Filename, "earth.jpg");
    EXPECT_EQ(planet.Other_Description, "Home");
}

// Which fields each type reads: every type's record holds every field, and
// only the type's own fields are taken.
TEST_F(Map_File_Test, EachTypeReadsItsOwnFields) {
    // One set of fields for every type, so each case shows which fields its type takes and which
    // it ignores; "Dense ROCKS" checks that the stellar type is stored lower-cased.
    const std::string every_field =
        "Space Object XFile Name := Mesh\nColony Type := Colony\nPopulation := Many\n"
        "Landing Site Name := Site\nLanding Distance := 7\nLandscape Bitmap Filename := land.jpg\n"
        "Enemy Class Name := Raider\nStellar Object Type := Dense ROCKS\n"
        "Warp Point Center Filename := center.bmp\nCloud Filename := cloud.bmp\n";
    // Each flag names a group of fields the type should fill; a false flag expects that field's
    // empty or zero default.
    struct Type_Case {
        const char* type;
        bool xfile, planet, ship_landing, enemy, stellar, warp;
    };
    // Type names are written in varied case to show matching ignores it; Comet names no known
    // type.
    const std::vector<Type_Case> cases = {
        {"Planet", true, true, true, false, false, false},      {"star", true, false, false, false, false, false},
        {"SHIP", false, false, true, true, false, false},       {"Asteroid Field", false, false, false, false, true, false},
        {"nebulae", false, false, false, false, true, false},   {"Warp Point", false, false, false, false, false, true},
        {"Comet", false, false, false, false, false, false},
    };
    // A system record with no entrances, so the objects are records 2 to 8.
    std::vector<std::string> records = {System_Record(0)};
    for (const auto& c : cases) records.push_back(Object_Record(c.type, every_field));
    // The loader is used directly so that its error list and its list of unknown types can be read
    // after Load_File.
    TClass_Map_Data_File_Loader loader(Write(records), map, 1.0);
    loader.Load_File();
    // An unknown type is not an error, and no type reports the fields it does not use.
    EXPECT_TRUE(loader.Get_Error_List().empty());
    ASSERT_EQ(map.Objects.Count(), static_cast<int>(cases.size()));
    for (int i = 1; i <= map.Objects.Count(); ++i) {
        const auto& c = cases[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE(c.type);
        const TClass_Map_Object& o = map.Objects.At(i);
        EXPECT_EQ(o.ID, i);
        // The type text is kept as written, whether or not it is known.
        EXPECT_EQ(o.Type, c.type);
        EXPECT_EQ(o.Space_Object_XFile_Name, c.xfile ? "Mesh" : "");
        EXPECT_EQ(o.Colony_Type, c.planet ? "Colony" : "");
        EXPECT_EQ(o.Population, c.planet ? "Many" : "");
        EXPECT_EQ(o.Landing_Site_Name, c.ship_landing ? "Site" : "");
        EXPECT_DOUBLE_EQ(o.Landing_Distance, c.ship_landing ? 7.0 : 0.0);
        EXPECT_EQ(o.Landscape_Bitmap_Filename, c.ship_landing ? "land.jpg" : "");
        EXPECT_EQ(o.Enemy_Class_Name, c.enemy ? "Raider" : "");
        // The stellar type is stored lower-cased: "Dense ROCKS" becomes "dense rocks".
        EXPECT_EQ(o.Stellar_Object_Type, c.stellar ? "dense rocks" : "");
        EXPECT_EQ(o.Warp_Point_Center_Filename, c.warp ? "center.bmp" : "");
        EXPECT_EQ(o.Cloud_Filename, c.warp ? "cloud.bmp" : "");
    }
    // The unknown type is kept, and the checker hears of it.
    ASSERT_EQ(loader.Get_Unknown_Types().size(), 1u);
    // The one entry belongs to the Comet record and names its Type field.
    EXPECT_EQ(loader.Get_Unknown_Types()[0].Field, "Type");
}

TEST_F(Map_File_Test, RequiredAndOptionalFields) {
    struct Field_Case {
        const char* name;
        std::string record;
        std::vector<std::string> errors;
    };
    // Missing object fields are reported against record 2, since the system record is record 1. A
    // nebula needs no stellar type and a planet needs only its mesh. A star needs its mesh, a ship
    // its enemy class and a warp point both files. Every object, even the unknown Comet type,
    // needs Position.
    const std::vector<Field_Case> cases = {
        {"nebula without stellar type", Object_Record("Nebulae"), {}},
        {"planet with only its mesh", Object_Record("Planet", "Space Object XFile Name := Mars\n"), {}},
        {"star without mesh", Object_Record("Star"), {"Could not find field \"Space Object XFile Name\" in record 2."}},
        {"ship without class", Object_Record("Ship"), {"Could not find field \"Enemy Class Name\" in record 2."}},
        {"warp point without files",
         Object_Record("Warp Point"),
         {"Could not find field \"Warp Point Center Filename\" in record 2.",
          "Could not find field \"Cloud Filename\" in record 2."}},
        {"object without position", "Obj Name := A\nDisplayed Name := A\nType := Comet\nOffset Name := \n"
                                    "Offset Radius := 0\nStarting X := 0\nStarting Y := 0\nStarting Z := 0\n",
         {"Could not find field \"Position\" in record 2."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same map is reused for every case, so it is cleared before each load and the object
        // count covers this case alone.
        TClass_Map_Data_File_Loader loader(Write({System_Record(0), c.record}), map, 1.0);
        Clear_Class_Map(map);
        loader.Load_File();
        EXPECT_EQ(loader.Get_Error_List(), c.errors);
        // An object missing a required field is still added to the map.
        EXPECT_EQ(map.Objects.Count(), 1);
    }
}

TEST_F(Map_File_Test, MissingSystemFieldsAreReportedUnderTheMapHeader) {
    std::string record = System_Record(1);
    // Each erase removes the field's whole line, newline included, so the remaining lines stay
    // intact.
    record.erase(record.find("Star Diffuse Color"), std::string("Star Diffuse Color := 255,255,255\n").size());
    record.erase(record.find("Entrance 1 Offset Y"), std::string("Entrance 1 Offset Y := -10.5\n").size());
    const auto path = Write({record});
    // Any missing field makes Load_Class_Map return false. The missing names arrive as one error
    // list in the order the fields are read, star colors before entrances.
    EXPECT_FALSE(Load_Class_Map(map, path, 1.0));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Map Class Data File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].File_Name, path);
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              (std::vector<std::string>{"Could not find field \"Star Diffuse Color\" in record 1.",
                                        "Could not find field \"Entrance 1 Offset Y\" in record 1."}));
    // The entrance count is kept even though one of the entrance's fields is missing.
    EXPECT_EQ(map.Number_of_Entrances, 1);
}

TEST_F(Map_File_Test, EntranceFiftyOneStopsTheLoad) {
    ASSERT_TRUE(Load_Class_Map(map, Write({System_Record(50)}), 1.0));
    EXPECT_EQ(map.Number_of_Entrances, 50);
    EXPECT_EQ(map.Entrance(50).Obj_Name, "Gate 50");

    // Fifty-two entrances fail the whole file with a single "Unable to load data file" line naming
    // the path, not per-field errors.
    const auto path = Write({System_Record(52), Object_Record("Star", "Space Object XFile Name := Sun\n")});
    EXPECT_FALSE(Load_Class_Map(map, path, 1.0));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              (std::vector<std::string>{"Unable to load data file: \"" + path + "\"."}));
    // The first fifty are kept and the count never passes them; nothing after
    // the system record is read.
    EXPECT_EQ(map.Number_of_Entrances, 50);
    EXPECT_NO_THROW(map.Entrance(50));
    EXPECT_THROW(map.Entrance(51), EListError);
    // The star record after the system record is never read.
    EXPECT_EQ(map.Objects.Count(), 0);

    // A count far past the array (and not a number of entrances at all) is the same.
    reporter.Clear();
    // A second count line holding 65535 is appended; the load must fail and the stored count must
    // not pass Max_Entrances.
    EXPECT_FALSE(Load_Class_Map(map, Write({System_Record(0) + "Number of Entrances := 65535\n"}), 1.0));
    EXPECT_LE(map.Number_of_Entrances, TClass_Map::Max_Entrances);
}

TEST_F(Map_File_Test, EveryLoadReadsTheFileAndClearsTheLastOne) {
    // Three entrances and two objects first; the same path is then overwritten with one entrance
    // and one nebula and loaded at factor 0.5.
    const auto path = Write({System_Record(3), Object_Record("Star", "Space Object XFile Name := Sun\n"),
                             Object_Record("Planet", Planet_Fields)});
    ASSERT_TRUE(Load_Class_Map(map, path, 1.0));
    ASSERT_EQ(map.Objects.Count(), 2);
    folder.Write("map.txt", Map_File({System_Record(1), Object_Record("Nebulae")}));
    // The second load replaces the first entirely; the nebula's Starting X is 100 × 0.5 = 50.
    ASSERT_TRUE(Load_Class_Map(map, path, 0.5));
    ASSERT_EQ(map.Objects.Count(), 1);
    EXPECT_EQ(map.Number_of_Entrances, 1);
    EXPECT_DOUBLE_EQ(map.Objects.At(1).Starting_X, 50.0);
    // Entrances is indexed from 0, unlike the 1-based Entrance, so index 1 is entrance 2.
    EXPECT_EQ(map.Entrances[1].Obj_Name, "");  // entrance 2 of the first load is gone
}

// Clear_Class_Map resets every loaded field, entrance and object but leaves Scaling_Factor at 3.0.
TEST(Class_Map, ClearKeepsTheScalingFactor) {
    TClass_Map map;
    map.Scaling_Factor = 3.0;
    map.Name = "Sol";
    map.Star_Ambient_Color = 5;
    map.Number_of_Entrances = 1;
    map.Entrances[0].Obj_Name = "Gate";
    // The map takes ownership of the object through the unique pointer.
    Add_Map_Object(map, std::make_unique<TClass_Map_Object>());
    Clear_Class_Map(map);
    EXPECT_DOUBLE_EQ(map.Scaling_Factor, 3.0);
    EXPECT_EQ(map.Name, "");
    EXPECT_EQ(map.Star_Ambient_Color, 0u);
    EXPECT_EQ(map.Number_of_Entrances, 0);
    EXPECT_EQ(map.Entrances[0].Obj_Name, "");
    EXPECT_EQ(map.Objects.Count(), 0);
}

}  // namespace
}  // namespace vantorex
