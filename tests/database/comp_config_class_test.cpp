/*
 * Checks how component slot layouts are loaded. Each record names a layout and its slot count,
 * then gives numbered fields per slot, which the loader stores as parallel per-slot lists in a
 * TComp_Config_Class. The helpers build the file text, and the test class loads into its own
 * definition set and clears the global Comp_Config_Classes afterward. The cases cover section
 * names, arcs in tenths of a degree, slots dropped for lacking a group, error labels, when the
 * global loader rereads a file, and lookup by name.
 */
#include "database/comp_config_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

// Wraps the records in the title, *BEGIN*, two comment lines and *END*.
std::string Data_File(const std::string& records) { return "Slot layouts\n*BEGIN*\n//\n//\n" + records + "*END*\n"; }

// One slot's fields; an empty value leaves the field out.
struct Slot_Text {
    // Defaults for one slot. A value of "-" leaves that field's line out, while an empty value
    // writes the field with nothing after ":=". The arcs are written only when non-empty.
    std::string x = "10", y = "20", group = "Weapons", allowed = "weapon (light)", abbreviation = "WL",
                box_color = "3", section = "Forward", facing = "1", firing_point = "0", arc_start = "", arc_end = "";
};

std::string Slot_Fields(int i, const Slot_Text& slot) {
    const std::string prefix = "Slot " + std::to_string(i);
    std::string text;
    // Appends "Slot i <name> := <value>" unless the value is "-".
    const auto add = [&](const char* name, const std::string& value) {
        if (value != "-") text += prefix + " " + name + " := " + value + "\n";
    };
    add("Xpos", slot.x);
    add("Ypos", slot.y);
    add("Group Name", slot.group);
    add("Comp Type Allowed", slot.allowed);
    add("Comp Type Abbreviation", slot.abbreviation);
    add("Comp Box Color Index", slot.box_color);
    add("Ship Section", slot.section);
    add("Ship Side Facing", slot.facing);
    add("Weapon Firing Point", slot.firing_point);
    // Empty arcs are skipped here, so a default Slot_Text has no arc fields.
    if (!slot.arc_start.empty()) add("Weapon Arc Start", slot.arc_start);
    if (!slot.arc_end.empty()) add("Weapon Arc End", slot.arc_end);
    return text;
}

std::string Layout(const std::string& name, const std::vector<Slot_Text>& slots) {
    // The slot count written is the number of slots passed, and slots are numbered from 1.
    std::string text = "Layout Name := " + name + "\nNumber Of Slots := " + std::to_string(slots.size()) + "\n";
    for (std::size_t i = 0; i < slots.size(); ++i) text += Slot_Fields(static_cast<int>(i) + 1, slots[i]);
    return text;
}

class Comp_Config_Class_Test : public ::testing::Test {
protected:
    // Only the global set needs clearing; the test's own set ends with the test object.
    void TearDown() override { Clear_Comp_Config_Classes(); }

    // Loads into a set of the test's own; true when clean.
    bool Load_Own(const std::string& text) {
        // The errors are kept on the test object so failing assertions can print them.
        const std::string path = folder.Write("Layouts.txt", Data_File(text));
        TComp_Config_Class_Data_File_Loader loader(path, layouts);
        loader.Load_File();
        errors = loader.Get_Error_List();
        return errors.empty();
    }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scope{reporter};
    TDefinition_Set<TComp_Config_Class> layouts;
    std::vector<std::string> errors;
};

TEST_F(Comp_Config_Class_Test, ReadsEverySlotPropertyIntoParallelLists) {
    Slot_Text weapon;
    weapon.x = "120";
    weapon.y = "64";
    weapon.firing_point = "2";
    weapon.arc_start = "45.27";
    weapon.arc_end = "359.99";
    // The armor slot takes the default firing point 0 and has no arcs.
    Slot_Text armor{.x = "5", .y = "6", .group = "Armor", .allowed = "armor", .abbreviation = "AR", .box_color = "7",
                    .section = "ARMOR", .facing = "4"};
    // errors.front() is evaluated only when the assertion fails, and then errors is not empty.
    ASSERT_TRUE(Load_Own(Layout("Light Hull", {weapon, armor}) + "\n" + Layout("Heavy Hull", {})))
        << errors.front();

    ASSERT_EQ(layouts.Count(), 2);
    const TComp_Config_Class& light = layouts.At(1);
    EXPECT_EQ(light.ID, 1);
    EXPECT_EQ(light.Layout_Name, "Light Hull");
    ASSERT_EQ(light.Slot_Count(), 2);
    // The numeric lists are read with 1-based Get_Item; the string lists are plain vectors indexed
    // from 0.
    EXPECT_EQ(light.X_Positions.Get_Item(1), 120);
    EXPECT_EQ(light.Y_Positions.Get_Item(1), 64);
    EXPECT_EQ(light.Group_Names, (std::vector<std::string>{"Weapons", "Armor"}));
    EXPECT_EQ(light.Comp_Types_Allowed, (std::vector<std::string>{"weapon (light)", "armor"}));
    EXPECT_EQ(light.Comp_Type_Abbreviations, (std::vector<std::string>{"WL", "AR"}));
    EXPECT_EQ(light.Comp_Box_Color_Indexes.Get_Item(2), 7);
    // "Forward" is not armor, so it gets the other section.
    EXPECT_EQ(light.Ship_Sections.Get_Item(1), Ship_Section_Other);
    EXPECT_EQ(light.Ship_Sections.Get_Item(2), Ship_Section_Armor);
    EXPECT_EQ(light.Ship_Side_Facings.Get_Item(2), 4);
    EXPECT_EQ(light.Weapon_Firing_Points.Get_Item(1), 2);
    // Arcs are stored in tenths of a degree with the fraction dropped: 45.27 gives 452.7, kept as
    // 452, and 359.99 gives 3599.
    EXPECT_EQ(light.Weapon_Arc_Starts.Get_Item(1), 452);
    EXPECT_EQ(light.Weapon_Arc_Ends.Get_Item(1), 3599);
    // A slot without arc fields stores arc 0.
    EXPECT_EQ(light.Weapon_Arc_Starts.Get_Item(2), 0);

    const TComp_Config_Class& heavy = layouts.At(2);
    EXPECT_EQ(heavy.ID, 2);
    EXPECT_EQ(heavy.Slot_Count(), 0);
    EXPECT_TRUE(heavy.Group_Names.empty());
    EXPECT_TRUE(Comp_Config_Classes.Empty()) << "a loader fills the set it is given";
}

TEST_F(Comp_Config_Class_Test, ArmorInAnyCaseIsSectionOneAndAnythingElseTwo) {
    struct Case {
        const char* value;
        std::uint8_t section;
    };
    // Only "armor" in any case gives section 1; "armour", other names and a missing field all give
    // 2.
    const Case cases[] = {{"armor", 1}, {"Armor", 1}, {"aRMOR", 1}, {"armour", 2}, {"Engine", 2}, {"", 2}};
    std::vector<Slot_Text> slots;
    // The empty case is written as "-", so slot 6 has no section line and is reported missing.
    for (const Case& c : cases) slots.push_back(Slot_Text{.section = c.value[0] ? c.value : "-"});
    EXPECT_FALSE(Load_Own(Layout("Sections", slots)));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Could not find field \"Slot 6 Ship Section\" in record \"Sections\"."}));
    const TComp_Config_Class& layout = layouts.At(1);
    ASSERT_EQ(layout.Slot_Count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(layout.Ship_Sections.Get_Item(i + 1), cases[i].section) << cases[i].value;
}

TEST_F(Comp_Config_Class_Test, ArcsAreReadOnlyForWeaponSlots) {
    // Firing point 0: arcs present but kept 0; missing arcs are not asked for.
    Slot_Text not_weapon{.firing_point = "0", .arc_start = "90", .arc_end = "180"};
    Slot_Text no_arcs{.firing_point = "0"};
    Slot_Text weapon_without_arcs{.firing_point = "1"};
    // Arcs are read only for slots with a nonzero firing point. Slot 1's arcs are ignored and
    // stored as 0, slot 2 is not asked for arcs, and slot 3 reports both as missing.
    EXPECT_FALSE(Load_Own(Layout("Arcs", {not_weapon, no_arcs, weapon_without_arcs})));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Could not find field \"Slot 3 Weapon Arc Start\" in record \"Arcs\".",
                          "Could not find field \"Slot 3 Weapon Arc End\" in record \"Arcs\"."}));
    const TComp_Config_Class& layout = layouts.At(1);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(layout.Weapon_Arc_Starts.Get_Item(i), 0);
        EXPECT_EQ(layout.Weapon_Arc_Ends.Get_Item(i), 0);
    }
}

TEST_F(Comp_Config_Class_Test, SlotWithoutGroupIsDroppedFromEveryList) {
    // Five slots with distinct values, so the neighbours of the dropped slot can be told apart.
    std::vector<Slot_Text> slots(5);
    for (int i = 0; i < 5; ++i) {
        slots[static_cast<std::size_t>(i)].x = std::to_string(100 + i);
        slots[static_cast<std::size_t>(i)].abbreviation = "S" + std::to_string(i + 1);
        slots[static_cast<std::size_t>(i)].firing_point = std::to_string(i + 1);
        // Arc start i+1 degrees, so file slot 4 stores 4 × 10 = 40 tenths.
        slots[static_cast<std::size_t>(i)].arc_start = std::to_string(i + 1);
        slots[static_cast<std::size_t>(i)].arc_end = "10";
    }
    slots[2].group = "";  // "Slot 3 Group Name :=" with an empty value
    // An empty group name is not an error: the slot is removed from every list and later slots
    // move down by one.
    ASSERT_TRUE(Load_Own(Layout("Gappy", slots)));
    const TComp_Config_Class& layout = layouts.At(1);
    ASSERT_EQ(layout.Slot_Count(), 4);
    EXPECT_EQ(layout.Y_Positions.Count(), 4);
    EXPECT_EQ(layout.Group_Names.size(), 4u);
    EXPECT_EQ(layout.Comp_Types_Allowed.size(), 4u);
    EXPECT_EQ(layout.Comp_Box_Color_Indexes.Count(), 4);
    EXPECT_EQ(layout.Ship_Sections.Count(), 4);
    EXPECT_EQ(layout.Ship_Side_Facings.Count(), 4);
    EXPECT_EQ(layout.Weapon_Arc_Ends.Count(), 4);
    // Slot 4 of the file is slot 3 of the layout, in every list.
    EXPECT_EQ(layout.X_Positions.Get_Item(3), 103);
    EXPECT_EQ(layout.Comp_Type_Abbreviations[2], "S4");
    EXPECT_EQ(layout.Weapon_Firing_Points.Get_Item(3), 4);
    EXPECT_EQ(layout.Weapon_Arc_Starts.Get_Item(3), 40);
}

TEST_F(Comp_Config_Class_Test, MissingFieldsAreReportedAndTheLayoutKeepsItsPosition) {
    // The first record has no Layout Name, and its single slot has only an Xpos; the second
    // record's slot lacks its Ypos.
    const std::string text = "Number Of Slots := 1\nSlot 1 Xpos := 1\n\n" + Layout("Second", {Slot_Text{.y = "-"}});
    const std::string path = folder.Write("Layouts.txt", Data_File(text));
    // The global loader reports through the current reporter under its own header.
    EXPECT_FALSE(Load_Comp_Config_Classes(path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    const auto& list = reporter.Error_Lists()[0];
    EXPECT_EQ(list.Header, "Component Configuration Slots Class Data File Errors: ");
    EXPECT_EQ(list.File_Name, path);
    // Missing fields are listed in read order, the nameless record by number and the named one by
    // its name. Firing point 0 means no arcs are asked for.
    EXPECT_EQ(list.Lines, (std::vector<std::string>{
                              "Could not find field \"Layout Name\" in record 1.",
                              "Could not find field \"Slot 1 Ypos\" in record 1.",
                              "Could not find field \"Slot 1 Group Name\" in record 1.",
                              "Could not find field \"Slot 1 Comp Type Allowed\" in record 1.",
                              "Could not find field \"Slot 1 Comp Type Abbreviation\" in record 1.",
                              "Could not find field \"Slot 1 Comp Box Color Index\" in record 1.",
                              "Could not find field \"Slot 1 Ship Section\" in record 1.",
                              "Could not find field \"Slot 1 Ship Side Facing\" in record 1.",
                              "Could not find field \"Slot 1 Weapon Firing Point\" in record 1.",
                              "Could not find field \"Slot 1 Ypos\" in record \"Second\"."}));
    ASSERT_EQ(Comp_Config_Classes.Count(), 2);
    EXPECT_EQ(Comp_Config_Classes.At(1).ID, 1);
    // The nameless layout keeps position and ID 1 but holds no slots.
    EXPECT_EQ(Comp_Config_Classes.At(1).Slot_Count(), 0);
    EXPECT_EQ(Comp_Config_Classes.At(2).Layout_Name, "Second");
    // The missing Ypos is stored as 0.
    EXPECT_EQ(Comp_Config_Classes.At(2).Y_Positions.Get_Item(1), 0);
}

TEST_F(Comp_Config_Class_Test, ArcsAreTenthsOfADegreeAndOutOfRangeStopsTheFile) {
    struct Case {
        const char* degrees;
        bool loads;
        std::uint16_t tenths;
    };
    // The stored arc is degrees times ten and must fit 0 to 65535. 6553.59 gives 65535, while
    // 6553.6 (65536), 70000 and any negative value stop the file.
    const Case cases[] = {{"45.27", true, 452},   {"359.99", true, 3599},  {"0", true, 0},
                          {"6553.59", true, 65535}, {"6553.6", false, 0},   {"70000", false, 0},
                          {"-1", false, 0},         {"-0.01", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // The test's set is cleared so each case's count starts from zero.
        layouts.Clear();
        // The bad arc sits in the first layout; the second must not be read.
        const bool clean = Load_Own(Layout("Arc", {Slot_Text{.firing_point = "1", .arc_start = "1",
                                                              .arc_end = c.degrees}}) +
                                    "\n" + Layout("After", {}));
        EXPECT_EQ(clean, c.loads);
        if (c.loads) {
            EXPECT_EQ(layouts.At(1).Weapon_Arc_Ends.Get_Item(1), c.tenths);
            EXPECT_EQ(layouts.Count(), 2);
        } else {
            ASSERT_EQ(errors.size(), 1u);
            // A bad arc gives only the one "Unable to load data file" line naming the path.
            EXPECT_EQ(errors[0], "Unable to load data file: \"" + (folder.Path() / "Layouts.txt").string() + "\".");
            // The first layout stays in the set without its slot, and the second is never read.
            EXPECT_EQ(layouts.Count(), 1);
            EXPECT_EQ(layouts.At(1).Slot_Count(), 0) << "no wrapped arc is stored";
        }
    }
}

// Load_Comp_Config_Classes remembers the last file it loaded cleanly, and the same name is
// skipped. Another name replaces the set, and a failed file is read and reported on every call.
// Clear_Comp_Config_Classes makes the next call read again.
TEST_F(Comp_Config_Class_Test, SameFileIsSkippedOnlyAfterACleanLoad) {
    const std::string player = folder.Write("Player.txt", Data_File(Layout("Player Hull", {Slot_Text{}})));
    const std::string enemy = folder.Write("Enemy.txt", Data_File(Layout("Enemy Hull", {})));

    ASSERT_TRUE(Load_Comp_Config_Classes(player));
    folder.Write("Player.txt", Data_File(Layout("Changed", {})));
    // The changed file is not read, since Player.txt was the last clean load.
    EXPECT_TRUE(Load_Comp_Config_Classes(player));
    EXPECT_EQ(Comp_Config_Classes.At(1).Layout_Name, "Player Hull") << "the same file is not read again";

    ASSERT_TRUE(Load_Comp_Config_Classes(enemy));
    EXPECT_EQ(Comp_Config_Classes.Count(), 1);
    EXPECT_EQ(Comp_Config_Classes.At(1).Layout_Name, "Enemy Hull");

    // A failed load fails again when asked again.
    const std::string broken = folder.Write("Broken.txt", Data_File("Number Of Slots := 0\n"));
    EXPECT_FALSE(Load_Comp_Config_Classes(broken));
    EXPECT_FALSE(Load_Comp_Config_Classes(broken));
    // One error list per failed call.
    EXPECT_EQ(reporter.Error_Lists().size(), 2u);
    folder.Write("Broken.txt", Data_File(Layout("Mended", {})));
    EXPECT_TRUE(Load_Comp_Config_Classes(broken));
    EXPECT_EQ(Comp_Config_Classes.At(1).Layout_Name, "Mended");

    // After clearing, the same name is read again rather than leaving the set empty.
    Clear_Comp_Config_Classes();
    EXPECT_TRUE(Load_Comp_Config_Classes(broken));
    // The mended file is read into the emptied set.
    EXPECT_EQ(Comp_Config_Classes.Count(), 1);
}

TEST_F(Comp_Config_Class_Test, FindsALayoutByNameInAnyCase) {
    ASSERT_TRUE(Load_Own(Layout("Light Hull", {}) + "\n" + Layout("Heavy Hull", {})));
    // Lookup ignores case and returns the set's own pointer, or null for an unknown name.
    EXPECT_EQ(Find_Comp_Config_Class_By_Name(layouts, "HEAVY hull"), layouts.Get(2));
    EXPECT_EQ(Find_Comp_Config_Class_By_Name(layouts, "Medium Hull"), nullptr);
}

// A name given twice: the first search stops at the first, the last at the later.
TEST_F(Comp_Config_Class_Test, FindsTheLastLayoutOfARepeatedName) {
    ASSERT_TRUE(Load_Own(Layout("Heavy Hull", {}) + "\n" + Layout("Light Hull", {}) + "\n" +
                         Layout("HEAVY HULL", {})));
    // Layouts 1 and 3 differ only in case, so both match; the two searches differ only in which
    // match they return.
    EXPECT_EQ(Find_Comp_Config_Class_By_Name(layouts, "heavy hull"), layouts.Get(1));
    EXPECT_EQ(Find_Last_Comp_Config_Class_By_Name(layouts, "heavy hull"), layouts.Get(3));
    EXPECT_EQ(Find_Last_Comp_Config_Class_By_Name(layouts, "Light Hull"), layouts.Get(2));
    EXPECT_EQ(Find_Last_Comp_Config_Class_By_Name(layouts, "Medium Hull"), nullptr);
}

}  // namespace
}  // namespace vantorex
