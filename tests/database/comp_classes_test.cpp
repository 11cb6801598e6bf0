/*
 * Checks how a components data file is loaded into a TComp_Class_List, and tests the list's helper
 * functions. The file opens with a settings record of four per-level modifiers, then one record
 * per component. Each component's Weapon Type decides whether its weapon fields are read, and
 * missing or unknown values become error lines labelled by class name. The test class frees the
 * global Comp_Class_List around each test and loads into a list of its own. The last tests cover
 * Load_Comp_Class_List and the global Load_Comp_Classes, including when a file name is read again.
 */
#include "database/comp_classes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/game_random.h"

namespace vantorex {
namespace {

// The settings record, read into the list's four per-level modifier fields.
const std::string Settings_Record =
    "Comp Base Credit Value Mod Per Level Add Percent := 10\n"
    "Comp Energy Consumption Mod Per Level Add Percent := 5\n"
    "Comp Base Credit Value Mod Per Level Add Amt := 3\n"
    "Comp Energy Consumption Mod Per Level Add Amt := 2\n";

// The fields every class has, before its weapon type.
std::string Common_Fields(const std::string& class_name) {
    // Every component field except the weapon ones. "Illegal Cargo := yes" reads as true, and
    // Energy Consumption 4 with the 500 ms reload below gives 8 energy per second.
    return "Class Name := " + class_name +
           "\n"
           "Name := " + class_name + " Mk I\n"
           "Description := Fires pulses.\n"
           "Allowed Vehicle Types := Ship, Base\n"
           "Space Object XFile Name := Pulse Mesh\n"
           "Picture Bitmap Index := 12\n"
           "Placement Locations := weapon front, weapon rear\n"
           "Default Repair Priority := 3\n"
           "Tonnage Space Taken := 20\n"
           "Tonnage Structure := 15\n"
           "Level Minimum := 2\n"
           "Illegal Cargo := yes\n"
           "Event ID := 7\n"
           "Base Credit Value := 1500\n"
           "Sound Filename := pulse.wav\n"
           "Energy Consumption := 4\n";
}

// Appended to each component record that needs no effects or requirements.
const std::string No_Effects_Or_Requirements = "Number of Effects := 0\nNumber of Requirements := 0\n";

// All weapon fields except the mine time. The target text holds several category names, and the
// burn color is three 0-255 values.
std::string Weapon_Fields(const std::string& type) {
    return "Weapon Type := " + type +
           "\n"
           "Weapon Target := ship/fighter & ring explosion\n"
           "Weapon Damage Point Blank := 10\n"
           "Weapon Damage Dec Per 10 Rng := 0.5\n"
           "Weapon Damage Inc Per Level := 1.5\n"
           "Weapon Damage Maximum Range := 300\n"
           "Weapon Damage Type := Shield Piercing\n"
           "Weapon Reload Rate MS := 500\n"
           "Weapon Display Effect Name := Pulse Bolt\n"
           "Weapon Explosion Effect Name := Pulse Hit\n"
           "Weapon Beam Burn Color := 255,128,0\n"
           "Weapon Autofires := true\n";
}

// The title and begin lines end in CR LF while the rest use LF, so a clean load shows both endings
// are accepted. Each component record is preceded by a blank line.
std::string Components_File(const std::vector<std::string>& records) {
    std::string text = "Components\r\n*BEGIN*\r\n//\r\n//\r\n" + Settings_Record;
    for (const auto& record : records) text += "\n" + record;
    return text + "*END*\n";
}

class Comp_Classes : public ::testing::Test {
protected:
    // The global list is freed before and after each test so a loaded global list never carries
    // over into the next test.
    void SetUp() override { Free_Comp_Class_List(); }
    void TearDown() override { Free_Comp_Class_List(); }

    // Clears the test's list, writes the records to comps.txt, loads them at the given weapon
    // factor and returns the loader's error lines.
    std::vector<std::string> Load(const std::vector<std::string>& records, double factor = 1.0) {
        Clear_Comp_Class_List(list_);
        TComp_Class_Data_File_Loader loader(folder_.Write("comps.txt", Components_File(records)), list_, factor);
        loader.Load_File();
        return loader.Get_Error_List();
    }

    test::Temp_Folder folder_;
    TComp_Class_List list_;
    TCollecting_Error_Reporter reporter_;
    TScoped_Error_Reporter scoped_{reporter_};
};

TEST_F(Comp_Classes, SettingsAndEveryFieldOfAWeapon) {
    // One effect and one requirement with their numbered fields, so both the count fields and the
    // per-item names are exercised.
    const std::string effects =
        "Number of Effects := 1\nEffect 1 Type := Energy Maximum\nEffect 1 Base Amount := 5\n"
        "Effect 1 Amount Per Level := 1\n"
        "Number of Requirements := 1\nReq 1 Type := Level Required\nReq 1 Amount := 3\n"
        "Req 1 Per Level Modifier Type := Number\nReq 1 Amt Per Level Modifier := 1\n";
    // Loaded at factor 2.0, so the scaled weapon fields double.
    EXPECT_EQ(Load({Common_Fields("Pulse Emitter") + Weapon_Fields("Bolt") + effects}, 2.0),
              std::vector<std::string>{});
    EXPECT_EQ(list_.Comp_Base_Credit_Value_Mod_Per_Level_Add_Percent, 10);
    EXPECT_EQ(list_.Comp_Energy_Consumption_Mod_Per_Level_Add_Percent, 5);
    EXPECT_EQ(list_.Comp_Base_Credit_Value_Mod_Per_Level_Add_Amt, 3);
    EXPECT_EQ(list_.Comp_Energy_Consumption_Mod_Per_Level_Add_Amt, 2);
    ASSERT_EQ(Get_Comp_Class_Count(list_), 1);
    const TComp_Class& c = *Get_Comp_Class(list_, 1);
    EXPECT_EQ(c.ID, 1);
    EXPECT_EQ(c.Class_Name, "Pulse Emitter");
    EXPECT_EQ(c.Name, "Pulse Emitter Mk I");
    EXPECT_EQ(c.Description, "Fires pulses.");
    EXPECT_EQ(c.Allowed_Vehicle_Types, "Ship, Base");
    EXPECT_EQ(c.Space_Object_XFile_Name, "Pulse Mesh");
    EXPECT_EQ(c.Picture_Bitmap_Index, 12);
    EXPECT_EQ(c.Placement_Locations, "weapon front, weapon rear");
    EXPECT_EQ(c.Default_Repair_Priority, 3);
    EXPECT_EQ(c.Tonnage_Space_Taken, 20);
    EXPECT_EQ(c.Tonnage_Structure, 15);
    EXPECT_EQ(c.Level_Minimum, 2);
    EXPECT_TRUE(c.Illegal_Cargo);
    EXPECT_EQ(c.Event_ID, 7);
    EXPECT_EQ(c.Base_Credit_Value, 1500);
    EXPECT_EQ(c.Sound_Filename, "pulse.wav");
    EXPECT_EQ(c.Energy_Consumption, 4);
    // The weapon type text is stored as a number, as is the damage type further down.
    EXPECT_EQ(c.Weapon_Type, 4);
    // Scaled: point blank and maximum range only.
    EXPECT_DOUBLE_EQ(c.Weapon_Damage_Point_Blank, 20.0);
    EXPECT_DOUBLE_EQ(c.Weapon_Damage_Dec_Per_10_Rng, 0.5);
    EXPECT_DOUBLE_EQ(c.Weapon_Damage_Inc_Per_Level, 1.5);
    // 300 × 2.0 = 600; the per-range decrease and per-level increase keep their file values.
    EXPECT_DOUBLE_EQ(c.Weapon_Damage_Maximum_Range, 600.0);
    EXPECT_EQ(c.Weapon_Damage_Type, 4);
    EXPECT_EQ(c.Weapon_Reload_Rate_MS, 500);
    EXPECT_EQ(c.Weapon_Display_Effect_Name, "Pulse Bolt");
    EXPECT_EQ(c.Weapon_Explosion_Effect_Name, "Pulse Hit");
    // Here the first color value lands in the high byte: 255×65536 + 128×256 + 0 = 0xFF8000.
    EXPECT_EQ(c.Weapon_Beam_Burn_Color, 0xFF8000u);
    EXPECT_TRUE(c.Weapon_Autofires);
    // No mine time is asked of this weapon, so it stays 0.
    EXPECT_DOUBLE_EQ(c.Weapon_Mine_Activation_Time, 0.0);
    ASSERT_EQ(c.Effects.Get_Effect_Count(), 1);
    // The effect's type text is stored as a code, with base amount 5 and amount per level 1 taken
    // unscaled.
    EXPECT_EQ(c.Effects.Get_Effect(1), (TEffect{3, 5.0, 1.0}));
    ASSERT_EQ(c.Requirements.Get_Requirement_Count(), 1);
    EXPECT_EQ(c.Requirements.Amounts.Get_Item(1), 3);
    // Energy per second is consumption per shot times shots per second: 4 × 1000 / 500 = 8.
    EXPECT_DOUBLE_EQ(Get_Comp_Class_Energy_Per_Second(c), 8.0);
}

// Each of the 20 target categories is set when its name occurs anywhere in the target text, so one
// phrase can set more than one category.
TEST_F(Comp_Classes, WeaponTargetsMatchCategoryNamesInsideAnyText) {
    Load({Common_Fields("Pulse Emitter") + Weapon_Fields("Beam") + No_Effects_Or_Requirements});
    const TComp_Class& c = *Get_Comp_Class(list_, 1);
    std::set<int> targets;
    for (int category = 0; category < 20; ++category)
        if (c.Weapon_Targets[static_cast<std::size_t>(category)]) targets.insert(category);
    // "ring explosion" also holds "explosion".
    EXPECT_EQ(targets, (std::set<int>{1, 3, 11, 12}));
}

TEST_F(Comp_Classes, WeaponTypeDecidesWhetherWeaponFieldsAreRead) {
    // "None" in any case reads no weapon fields and reports nothing. An unknown value or a missing
    // Weapon Type is reported and leaves the type 0. A known weapon type with no weapon fields
    // reports each missing field in read order.
    const struct {
        const char* type_line;
        bool with_weapon_fields;
        int weapon_type;
        std::vector<std::string> errors;
    } cases[] = {
        {"Weapon Type := NONE\n", false, 0, {}},
        {"Weapon Type := none\n", true, 0, {}},  // weapon fields present but never read
        {"Weapon Type := beam\n", false, 0, {"Unknown value \"beam\" for Weapon Type in record \"Hull Patch\"."}},
        {"", false, 0,
         {"Could not find field \"Weapon Type\" in record \"Hull Patch\".",
          "Unknown value \"\" for Weapon Type in record \"Hull Patch\"."}},
        {"Weapon Type := Torpedo\n", false, 1,
         {"Could not find field \"Weapon Target\" in record \"Hull Patch\".",
          "Could not find field \"Weapon Damage Point Blank\" in record \"Hull Patch\".",
          "Could not find field \"Weapon Damage Dec Per 10 Rng\" in record \"Hull Patch\".",
          "Could not find field \"Weapon Damage Inc Per Level\" in record \"Hull Patch\".",
          "Could not find field \"Weapon Damage Maximum Range\" in record \"Hull Patch\".",
          "Could not find field \"Weapon Damage Type\" in record \"Hull Patch\".",
          "Unknown value \"\" for Weapon Damage Type in record \"Hull Patch\".",
          "Could not find field \"Weapon Reload Rate MS\" in record \"Hull Patch\".",
          "Could not find field \"Weapon Display Effect Name\" in record \"Hull Patch\".",
          "Could not find field \"Weapon Explosion Effect Name\" in record \"Hull Patch\".",
          "Could not find field \"Weapon Beam Burn Color\" in record \"Hull Patch\".",
          "Could not find field \"Weapon Autofires\" in record \"Hull Patch\"."}},
    };
    // A missing damage type is also reported as the unknown value "", as a missing Weapon Type is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type_line);
        std::string record = Common_Fields("Hull Patch") + c.type_line;
        // Drops the first line of Weapon_Fields so only the fields after Weapon Type are appended.
        if (c.with_weapon_fields) record += Weapon_Fields("x").substr(std::string("Weapon Type := x\n").size());
        EXPECT_EQ(Load({record + No_Effects_Or_Requirements}), c.errors);
        EXPECT_EQ(Get_Comp_Class(list_, 1)->Weapon_Type, c.weapon_type);
        // Category 1 stays clear in every case, so a type of none leaves the target text it is
        // given unread.
        EXPECT_FALSE(Get_Comp_Class(list_, 1)->Weapon_Targets[1]);
    }
}

TEST_F(Comp_Classes, DamageTypeAndMineTime) {
    // A mine needs its activation time, and damage type names match only in the case used in
    // Weapon_Fields.
    const std::string mine = Common_Fields("Mine") + Weapon_Fields("Mine") + "Weapon Mine Activation Time (s) := 2.5\n" +
                             No_Effects_Or_Requirements;
    std::string bad_damage = Common_Fields("Bolt") + Weapon_Fields("Bolt") + No_Effects_Or_Requirements;
    // 15 is the length of "Shield Piercing", so only the case of the name changes.
    bad_damage.replace(bad_damage.find("Shield Piercing"), 15, "shield piercing");
    const std::string mine_without_time = Common_Fields("Mine 2") + Weapon_Fields("Mine") + No_Effects_Or_Requirements;
    // Errors come in record order, each labelled by its class name; the unknown damage type is
    // stored as 0.
    EXPECT_EQ(Load({mine, bad_damage, mine_without_time}),
              (std::vector<std::string>{
                  "Unknown value \"shield piercing\" for Weapon Damage Type in record \"Bolt\".",
                  "Could not find field \"Weapon Mine Activation Time (s)\" in record \"Mine 2\"."}));
    EXPECT_DOUBLE_EQ(Get_Comp_Class(list_, 1)->Weapon_Mine_Activation_Time, 2.5);
    EXPECT_EQ(Get_Comp_Class(list_, 2)->Weapon_Damage_Type, 0);
}

// The missing class name is reported under the name the settings record set;
// the record's later lines by its number (its own empty name is then set).
TEST_F(Comp_Classes, DefaultsAndARecordWithoutClassNameIsReportedUnderTheNameBefore) {
    const auto lines = Load({"Weapon Type := None\n" + No_Effects_Or_Requirements});
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Could not find field \"Class Name\" in record \"General Item Info\".");
    EXPECT_EQ(lines[1], "Could not find field \"Name\" in record 2.");
    // Fields the record never wrote keep their defaults: repair priority 9, tonnage 0 and no
    // illegal cargo.
    const TComp_Class& c = *Get_Comp_Class(list_, 1);
    EXPECT_EQ(c.Default_Repair_Priority, 9);
    EXPECT_EQ(c.Class_Name, "");
    EXPECT_EQ(c.Tonnage_Space_Taken, 0);
    EXPECT_FALSE(c.Illegal_Cargo);
}

// Name lookup ignores case and matches whole names only; when two classes share a name, each
// search picks one of them at random.
TEST_F(Comp_Classes, EqualNamesArePickedAtRandomAndIdsFollowTheFile) {
    Load({Common_Fields("Cargo Pod") + "Weapon Type := None\n" + No_Effects_Or_Requirements,
          Common_Fields("Sensor") + "Weapon Type := None\n" + No_Effects_Or_Requirements,
          Common_Fields("cargo pod") + "Weapon Type := None\n" + No_Effects_Or_Requirements});
    ASSERT_EQ(Get_Comp_Class_Count(list_), 3);
    for (std::uint16_t id = 1; id <= 3; ++id) EXPECT_EQ(Get_Comp_Class(list_, id)->ID, id);
    // IDs run from 1 to the count; 0 and 4 give null rather than throwing.
    EXPECT_EQ(Get_Comp_Class(list_, 0), nullptr);
    EXPECT_EQ(Get_Comp_Class(list_, 4), nullptr);
    EXPECT_EQ(Find_Comp_Class_By_Name(list_, "SENSOR")->ID, 2);
    EXPECT_EQ(Find_Comp_Class_By_Name(list_, "Sensors"), nullptr);
    // A fixed seed makes the 64 draws repeatable, and they are expected to land on both class 1
    // and class 3.
    Randomize(7);
    std::set<int> seen;
    for (int i = 0; i < 64; ++i) seen.insert(Find_Comp_Class_By_Name(list_, "CARGO POD")->ID);
    EXPECT_EQ(seen, (std::set<int>{1, 3}));
}

// Each add returns the position used. Position 0 on the empty list gives 1, a nonzero position
// places the class there, and Add_Comp_Class_First_Free fills the lowest empty position.
TEST_F(Comp_Classes, AddingCopiesAndFillsEmptyPositionsFirst) {
    TComp_Class component;
    component.Class_Name = "Plate";
    component.Effects.Add_Effect(24, 5, 0);
    EXPECT_EQ(Add_Comp_Class(list_, component, 0), 1);
    EXPECT_EQ(Add_Comp_Class(list_, component, 4), 4);
    EXPECT_EQ(Get_Comp_Class(list_, 2), nullptr);
    component.Class_Name = "Filler";
    EXPECT_EQ(Add_Comp_Class_First_Free(list_, component), 2);
    EXPECT_EQ(Get_Comp_Class(list_, 2)->Class_Name, "Filler");
    EXPECT_EQ(Get_Comp_Class(list_, 4)->Effects.Get_Effect_Count(), 1);
    component.Effects.Clear();  // the list holds its own copy
    EXPECT_EQ(Get_Comp_Class(list_, 4)->Effects.Get_Effect_Count(), 1);
    // Position 65535 can be used; once it is taken, adding with position 0 throws ERange_Error.
    EXPECT_EQ(Add_Comp_Class(list_, component, 65535), 65535);
    EXPECT_THROW(Add_Comp_Class(list_, component, 0), ERange_Error);
    Clear_Comp_Class_List(list_);
    EXPECT_EQ(Get_Comp_Class_Count(list_), 0);
}

// Codes 3 and 4 are found in this mixed-case text, code 1 is not, and code 20 gives false.
TEST_F(Comp_Classes, VehicleTypesAndEnergyPerSecond) {
    TComp_Class component;
    component.Allowed_Vehicle_Types = "Fighters and SATELLITES";
    EXPECT_TRUE(Comp_Class_Allows_Vehicle_Type(component, 3));
    EXPECT_TRUE(Comp_Class_Allows_Vehicle_Type(component, 4));
    EXPECT_FALSE(Comp_Class_Allows_Vehicle_Type(component, 1));
    EXPECT_FALSE(Comp_Class_Allows_Vehicle_Type(component, 20));
    component.Energy_Consumption = 3;
    // With the reload rate still 0 the result is 0.
    EXPECT_DOUBLE_EQ(Get_Comp_Class_Energy_Per_Second(component), 0.0);
    component.Weapon_Reload_Rate_MS = 250;
    // 3 × 1000 / 250 = 12.
    EXPECT_DOUBLE_EQ(Get_Comp_Class_Energy_Per_Second(component), 12.0);
}

// Given an error vector, Load_Comp_Class_List replaces its old contents with this load's lines and
// reports nothing. Without one, the same lines go to the current reporter under the item-class
// header. Either way the given list is filled and the global list stays null.
TEST_F(Comp_Classes, LoadFillsTheListItIsGivenAndErrorsGoToTheCallersList) {
    const auto path = folder_.Write("comps.txt", Components_File({Common_Fields("Sensor") + No_Effects_Or_Requirements}));
    std::vector<std::string> errors = {"stale"};
    // The record lacks Weapon Type, which gives two lines.
    EXPECT_FALSE(Load_Comp_Class_List(list_, path, &errors, 1.0));
    EXPECT_EQ(errors, (std::vector<std::string>{"Could not find field \"Weapon Type\" in record \"Sensor\".",
                                                "Unknown value \"\" for Weapon Type in record \"Sensor\"."}));
    EXPECT_TRUE(reporter_.Error_Lists().empty());
    EXPECT_EQ(list_.File_Name, path);
    EXPECT_EQ(Get_Comp_Class_Count(list_), 1);
    EXPECT_EQ(Comp_Class_List, nullptr);

    EXPECT_FALSE(Load_Comp_Class_List(list_, path));
    ASSERT_EQ(reporter_.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter_.Error_Lists()[0].Header, "Item Class Data File Errors: ");
    EXPECT_EQ(reporter_.Error_Lists()[0].File_Name, path);
    EXPECT_EQ(reporter_.Error_Lists()[0].Lines, errors);
}

// Load_Comp_Classes fills the global list. After a clean load, the same name at the same factor is
// not read again. A different factor reads it again, and a failed file is read again on every
// call.
TEST_F(Comp_Classes, GlobalListReadsACleanFileOnceAndRetriesAFailedOne) {
    const auto good = folder_.Write("good.txt", Components_File({Common_Fields("Sensor") + "Weapon Type := None\n" +
                                                                 No_Effects_Or_Requirements}));
    ASSERT_TRUE(Load_Comp_Classes(good));
    ASSERT_NE(Comp_Class_List, nullptr);
    // Changed on disk: the same name is not read again.
    folder_.Write("good.txt", Components_File({}));
    EXPECT_TRUE(Load_Comp_Classes(good));
    EXPECT_EQ(Get_Comp_Class_Count(*Comp_Class_List), 1);
    // Another weapon factor needs the weapons read again.
    EXPECT_TRUE(Load_Comp_Classes(good, nullptr, 2.0));
    // The file was emptied on disk, so reading it again at factor 2.0 leaves no classes.
    EXPECT_EQ(Get_Comp_Class_Count(*Comp_Class_List), 0);

    const auto bad = folder_.Write("bad.txt", Components_File({Common_Fields("Sensor") + No_Effects_Or_Requirements}));
    std::vector<std::string> errors;
    EXPECT_FALSE(Load_Comp_Classes(bad, &errors));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_FALSE(Load_Comp_Classes(bad, &errors));
    // The second failed load's lines replace those of the first rather than adding to them.
    EXPECT_EQ(errors.size(), 2u);
    // With an error vector given, nothing reaches the reporter.
    EXPECT_TRUE(reporter_.Error_Lists().empty());
}

}  // namespace
}  // namespace vantorex
