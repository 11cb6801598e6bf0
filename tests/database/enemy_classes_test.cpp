/*
 * Tests for the enemy class data file and the enemy class list. Record 1 is the "General Enemy
 * Info" settings record: resistances, response ranges, tonnage percents, must-have components and
 * per-race tables. From it, entries that cannot be used are dropped and recorded as notes. Each
 * later record is one enemy class, with an ID taken from its position. The fixture's Load clears a
 * local list, runs the loader and keeps its notes. Other tests cover lookups by name and by hull,
 * adding and copying classes, ID and table limits, and the wrappers that report errors or load the
 * global list once.
 */
#include "database/enemy_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/game_random.h"

namespace vantorex {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Writes each pair as a "name := value" line, keeping vector order, which is also the file's field
// order.
std::string Text(const Fields& fields) {
    std::string text;
    for (const auto& [name, value] : fields) text += name + " := " + value + "\n";
    return text;
}

// Drops every field with that name, so a test can cause a "Could not find field" error.
Fields Without(Fields fields, const std::string& name) {
    std::erase_if(fields, [&](const auto& field) { return field.first == name; });
    return fields;
}

// Replaces the value of the first field with this name and keeps its place. If there is no such
// field, it appends one at the end.
Fields With(Fields fields, const std::string& name, const std::string& value) {
    for (auto& field : fields)
        if (field.first == name) {
            field.second = value;
            return fields;
        }
    fields.emplace_back(name, value);
    return fields;
}

// Every number field of a race item: class, chance and the two increments.
void Add_Choice(Fields& fields, const std::string& stem, const std::string& component_class, const std::string& chance,
                const std::string& per_difficulty, const std::string& per_level) {
    fields.insert(fields.end(), {{stem + " Class", component_class},
                                 {stem + " Chance", chance},
                                 {stem + " Inc Chance Per Difficulty", per_difficulty},
                                 {stem + " Inc Chance Per Level", per_level}});
}

// The settings record with one race. What is dropped: range 2 (distance 0),
// ship must-have 2 (no section), selection 1.2 (chance 0), preference weapon
// 2 (nothing to place), the second engine (no class), class wanted component
// 2 (no ship name; its cargo component stays).
Fields Settings() {
    Fields f = {
        {"Enemy Base Resist All Start", "5"},
        {"Enemy Resist All Modifier Per Level Added Amount", "2"},
        {"Number Of Response Ranges", "3"},
        {"Response Range 1 Name", "Close"},
        {"Response Range 1 Distance", "300"},
        {"Response Range 2 Name", "Unused"},
        {"Response Range 2 Distance", "0"},
        {"Response Range 3 Name", "Far"},
        {"Response Range 3 Distance", "900"},
        {"Tonnage Percent For Easy Difficulty", "60"},
        {"Tonnage Percent For Average Difficulty", "70"},
        {"Tonnage Percent For Advanced Difficulty", "80"},
        {"Tonnage Percent For Expert Difficulty", "90"},
        {"Number of Ship Components All Races Must Have", "2"},
        {"Must Have Ship Comp 1 Class", "Ion Drive"},
        {"Must Have Ship Comp 1 Section", "engine"},
        {"Must Have Ship Comp 2 Class", "Fusion Core"},
        {"Must Have Ship Comp 2 Section", ""},
        {"Number of Fighter Components All Races Must Have", "1"},
        {"Must Have Fighter Comp 1 Class", "Micro Drive"},
        {"Must Have Fighter Comp 1 Section", "engine"},
        {"Number of Satellite Components All Races Must Have", "1"},
        {"Must Have Satellite Comp 1 Class", "Beacon"},
        {"Must Have Satellite Comp 1 Section", "sensor"},
        {"Number of Enemy Class Races", "1"},
        {"Race 1 Name", "Kessari"},
        {"Race 1 Number of Weapon Categories", "2"},
        {"Race 1 Weapon Cat 1 Name", "Light"},
        {"Race 1 Weapon Cat 1 Num Selections", "2"},
        {"Race 1 Weapon Cat 1 Sel 1 Comp Class", "Pulse Emitter"},
        {"Race 1 Weapon Cat 1 Sel 1 Chance", "50"},
        {"Race 1 Weapon Cat 1 Sel 1 Inc Chance Per Difficulty", "5"},
        {"Race 1 Weapon Cat 1 Sel 1 Inc Chance Per Level", "2"},
        {"Race 1 Weapon Cat 1 Sel 2 Comp Class", "Old Laser"},
        {"Race 1 Weapon Cat 1 Sel 2 Chance", "0"},
        {"Race 1 Weapon Cat 1 Sel 2 Inc Chance Per Difficulty", "9"},
        {"Race 1 Weapon Cat 1 Sel 2 Inc Chance Per Level", "9"},
        {"Race 1 Weapon Cat 2 Name", "Heavy"},
        {"Race 1 Weapon Cat 2 Num Selections", "1"},
        {"Race 1 Weapon Cat 2 Sel 1 Comp Class", "Torpedo Rack"},
        {"Race 1 Weapon Cat 2 Sel 1 Chance", "25"},
        {"Race 1 Weapon Cat 2 Sel 1 Inc Chance Per Difficulty", "0"},
        {"Race 1 Weapon Cat 2 Sel 1 Inc Chance Per Level", "1"},
        {"Race 1 Number of Weapon Preferences", "1"},
        {"Race 1 Weap Pref 1 Name", "Brawler"},
        {"Race 1 Weap Pref 1 Number of Weapon Types Used", "2"},
        {"Race 1 Weap Pref 1 Weap 1 Category", "Light"},
        {"Race 1 Weap Pref 1 Weap 1 Num To Place", "3"},
        {"Race 1 Weap Pref 1 Weap 2 Category", "Heavy"},
        {"Race 1 Weap Pref 1 Weap 2 Num To Place", "0"},
        {"Race 1 Number of Engines", "2"},
    };
    Add_Choice(f, "Race 1 Engine 1", "Ion Drive", "100", "1", "2");
    Add_Choice(f, "Race 1 Engine 2", "", "40", "0", "0");
    f.emplace_back("Race 1 Number of Shield Generators", "1");
    Add_Choice(f, "Race 1 Shield Gen 1", "Deflector", "90", "3", "4");
    f.emplace_back("Race 1 Number of Armor", "1");
    Add_Choice(f, "Race 1 Armor 1", "Hull Plate", "70", "5", "6");
    f.emplace_back("Race 1 Number of Reactors", "1");
    Add_Choice(f, "Race 1 Reactor 1", "Fusion Core", "80", "7", "8");
    // The shield and armor strength ratios are interleaved here, but the loader gathers them by
    // number into two four-element arrays (see the ratio checks below).
    const Fields rest = {
        {"Race 1 Weapon Tonnage Usage Percent", "40"},
        {"Race 1 Shield Tonnage Usage Percent", "20"},
        {"Race 1 Armor Tonnage Usage Percent", "15"},
        {"Race 1 Shield 1 Strength Ratio", "0.4"},
        {"Race 1 Armor 1 Strength Ratio", "0.25"},
        {"Race 1 Shield 2 Strength Ratio", "0.3"},
        {"Race 1 Armor 2 Strength Ratio", "0.25"},
        {"Race 1 Shield 3 Strength Ratio", "0.2"},
        {"Race 1 Armor 3 Strength Ratio", "0.3"},
        {"Race 1 Shield 4 Strength Ratio", "0.1"},
        {"Race 1 Armor 4 Strength Ratio", "0.2"},
        {"Race 1 Number of Class Wanted Components", "2"},
        {"Race 1 Class Wanted Comp 1 Ship Name", "Raider"},
        {"Race 1 Class Wanted Comp 1 Class", "Cargo Hold"},
        {"Race 1 Class Wanted Comp 1 Section", "cargo"},
        {"Race 1 Class Wanted Comp 1 Chance", "80"},
        {"Race 1 Class Wanted Comp 1 Inc Chance Per Difficulty", "1"},
        {"Race 1 Class Wanted Comp 1 Inc Chance Per Level", "2"},
        {"Race 1 Class Wanted Comp 1 One Per Hull Tonnage", "100"},
        {"Race 1 Class Wanted Comp 1 Num Cargo Comps", "1"},
        {"Race 1 Class Wanted Comp 1 Cargo Comp 1 Name", "Spice"},
        {"Race 1 Class Wanted Comp 1 Cargo Comp 1 Min Amt", "1"},
        {"Race 1 Class Wanted Comp 1 Cargo Comp 1 Max Amt", "5"},
        {"Race 1 Class Wanted Comp 2 Ship Name", ""},
        {"Race 1 Class Wanted Comp 2 Class", "Cargo Hold"},
        {"Race 1 Class Wanted Comp 2 Section", "cargo"},
        {"Race 1 Class Wanted Comp 2 Chance", "60"},
        {"Race 1 Class Wanted Comp 2 Inc Chance Per Difficulty", "0"},
        {"Race 1 Class Wanted Comp 2 Inc Chance Per Level", "0"},
        {"Race 1 Class Wanted Comp 2 One Per Hull Tonnage", "0"},
        {"Race 1 Class Wanted Comp 2 Num Cargo Comps", "1"},
        {"Race 1 Class Wanted Comp 2 Cargo Comp 1 Name", "Ore"},
        {"Race 1 Class Wanted Comp 2 Cargo Comp 1 Min Amt", "2"},
        {"Race 1 Class Wanted Comp 2 Cargo Comp 1 Max Amt", "4"},
        {"Race 1 Number of Wanted Components", "1"},
        {"Race 1 Wanted Comp 1 Class", "Repair Kit"},
        {"Race 1 Wanted Comp 1 Section", "cargo"},
        {"Race 1 Wanted Comp 1 Chance", "30"},
        {"Race 1 Wanted Comp 1 Inc Chance Per Difficulty", "3"},
        {"Race 1 Wanted Comp 1 Inc Chance Per Level", "4"},
        {"Race 1 Wanted Comp 1 One Per Hull Tonnage", "50"},
        {"Race 1 Wanted Comp 1 Num Cargo Comps", "1"},
        {"Race 1 Wanted Comp 1 Cargo Comp 1 Name", "Medicine"},
        {"Race 1 Wanted Comp 1 Cargo Comp 1 Min Amt", "3"},
        {"Race 1 Wanted Comp 1 Cargo Comp 1 Max Amt", "6"},
    };
    f.insert(f.end(), rest.begin(), rest.end());
    return f;
}

// A class with every field, the overrides included.
Fields Raider() {
    // The text values exercise the parser. "yes", "true" and "TRUE" are each read as true. "far"
    // matches the "Far" range even though the case differs. "ten" is a chance that is not a
    // number.
    return {
        {"Name", "Raider"},
        {"Displayed Name", "Kessari Raider"},
        {"Comps Carried Grouping Name", "Raider Loot"},
        {"Enemy Ship Purchase Class Name", "Raider Hull"},
        {"Weapon Preference Name", "Brawler"},
        {"Gets Unique Ship Name", "yes"},
        {"Event ID", "raid-1"},
        {"Intelligence Category", "Novice"},
        {"Race Group", "Kessari"},
        {"Does Attack Player", "no"},
        {"Response Range", "far"},
        {"AI Script Name Outside Response Range", "Patrol"},
        {"AI Script Name Within Range", "Attack"},
        {"Num Components Carried", "2"},
        {"Comp Carried 1 Class", "Spice"},
        {"Comp Carried 1 Chance", "25"},
        {"Comp Carried 2 Class", "Ore"},
        {"Comp Carried 2 Chance", "ten"},
        {"Randomly Generate Components For Use", "true"},
        {"Num Components For Use", "1"},
        {"Comp For Use 1 Class", "Pulse Emitter"},
        {"Comp For Use 1 Location", "weapon front"},
        {"Store ID", "raider store"},
        {"Communication Talk Group Name", "Pirates"},
        {"Override Tonnage Usage Percent For Race", "TRUE"},
        {"Override Weapon Tonnage Usage Percent", "45"},
        {"Override Shield Tonnage Usage Percent", "25"},
        {"Override Armor Tonnage Usage Percent", "10"},
        {"Override Cargo Hold Tonnage Usage Percent", "5"},
        {"Override Max Weapons", "4"},
        {"Number of Effects", "1"},
        {"Effect 1 Type", "Crew Maximum"},
        {"Effect 1 Base Amount", "5"},
        {"Effect 1 Amount Per Level", "1"},
    };
}

// A class without overrides: the override values are not read.
Fields Trader(const std::string& name = "Trader") {
    // Override Max Weapons is given as 7 but comes out as 0 with a note, because the override flag
    // is "no".
    return {
        {"Name", name},
        {"Displayed Name", name},
        {"Comps Carried Grouping Name", ""},
        {"Enemy Ship Purchase Class Name", "Freighter Hull"},
        {"Weapon Preference Name", ""},
        {"Gets Unique Ship Name", "no"},
        {"Event ID", ""},
        {"Intelligence Category", "Animal"},
        {"Race Group", "Traders"},
        {"Does Attack Player", "no"},
        {"Response Range", "Close"},
        {"AI Script Name Outside Response Range", "Wander"},
        {"AI Script Name Within Range", "Flee"},
        {"Num Components Carried", "0"},
        {"Randomly Generate Components For Use", "no"},
        {"Num Components For Use", "0"},
        {"Store ID", ""},
        {"Communication Talk Group Name", "Traders"},
        {"Override Tonnage Usage Percent For Race", "no"},
        {"Override Max Weapons", "7"},
        {"Number of Effects", "0"},
    };
}

std::string Enemies_File(const Fields& settings, const std::vector<Fields>& classes) {
    std::string text = "Enemies\r\n*BEGIN*\r\n//\r\n//\r\n" + Text(settings);
    for (const auto& enemy : classes) text += "\n" + Text(enemy);
    return text + "*END*\n";
}

class Enemy_Classes : public ::testing::Test {
protected:
    // Tests such as the global-list one set the global list, so it is freed both before and after
    // each test.
    void SetUp() override { Free_Enemy_Class_List(); }
    void TearDown() override { Free_Enemy_Class_List(); }

    std::string Write(const Fields& settings, const std::vector<Fields>& classes) {
        return folder_.Write("enemies.txt", Enemies_File(settings, classes));
    }

    // Loads straight into list_ and answers the error lines.
    std::vector<std::string> Load(const Fields& settings, const std::vector<Fields>& classes) {
        // The loader adds to whatever list_ already holds (the ID-limit test relies on this), so
        // it is cleared first to make each Load start from an empty list.
        Clear_Enemy_Class_List(list_);
        TEnemy_Class_Data_File_Loader loader(Write(settings, classes), list_);
        loader.Load_File();
        // Notes are copied out because the loader goes out of scope at the end of this call.
        notes_ = loader.Get_Load_Notes();
        return loader.Get_Error_List();
    }

    // Each note is formatted as "Field: Message" so tests can compare notes as plain strings.
    std::vector<std::string> Note_Texts() const {
        std::vector<std::string> texts;
        for (const auto& note : notes_) texts.push_back(note.Field + ": " + note.Message);
        return texts;
    }

    test::Temp_Folder folder_;
    TEnemy_Class_List list_;
    std::vector<TLoad_Note> notes_;
    TCollecting_Error_Reporter reporter_;
    TScoped_Error_Reporter scoped_{reporter_};
};

// Copies a TWordList into ints so it can be compared with vector literals.
std::vector<int> Words(const TWordList& list) { return {list.begin(), list.end()}; }

TEST_F(Enemy_Classes, SettingsRecordWithOneRaceAndItsDrops) {
    // An empty error list means a clean load, even though several entries are dropped.
    ASSERT_EQ(Load(Settings(), {}), std::vector<std::string>{});
    EXPECT_EQ(list_.Enemy_Base_Resist_All_Start, 5);
    EXPECT_EQ(list_.Enemy_Resist_All_Modifier_Per_Level_Added_Amount, 2);
    // Range 2 has distance 0 and is dropped from both lists, which keeps names and distances in
    // step: Close with 300, Far with 900.
    EXPECT_EQ(list_.Response_Range_Names, (std::vector<std::string>{"Close", "Far"}));
    EXPECT_EQ(Words(list_.Response_Range_Distances), (std::vector<int>{300, 900}));
    EXPECT_EQ(list_.Tonnage_Percent_For_Easy_Difficulty, 60);
    EXPECT_EQ(list_.Tonnage_Percent_For_Average_Difficulty, 70);
    EXPECT_EQ(list_.Tonnage_Percent_For_Advanced_Difficulty, 80);
    EXPECT_EQ(list_.Tonnage_Percent_For_Expert_Difficulty, 90);
    EXPECT_EQ(list_.Must_Have_Ship_Components.Classes, (std::vector<std::string>{"Ion Drive"}));
    EXPECT_EQ(list_.Must_Have_Ship_Components.Sections, (std::vector<std::string>{"engine"}));
    EXPECT_EQ(list_.Must_Have_Fighter_Components.Classes, (std::vector<std::string>{"Micro Drive"}));
    EXPECT_EQ(list_.Must_Have_Satellite_Components.Sections, (std::vector<std::string>{"sensor"}));

    ASSERT_EQ(list_.Races.size(), 1u);
    const TEnemy_Race_Settings& race = list_.Races[0];
    EXPECT_EQ(race.Name, "Kessari");
    ASSERT_EQ(race.Weapon_Categories.size(), 2u);
    // The chance-0 selection is dropped from every list; its category stays.
    const TEnemy_Weapon_Category& light = race.Weapon_Categories[0];
    EXPECT_EQ(light.Name, "Light");
    EXPECT_EQ(light.Comp_Classes, (std::vector<std::string>{"Pulse Emitter"}));
    EXPECT_EQ(Words(light.Chances), (std::vector<int>{50}));
    EXPECT_EQ(Words(light.Inc_Chances_Per_Difficulty), (std::vector<int>{5}));
    EXPECT_EQ(Words(light.Inc_Chances_Per_Level), (std::vector<int>{2}));
    EXPECT_EQ(race.Weapon_Categories[1].Comp_Classes, (std::vector<std::string>{"Torpedo Rack"}));
    EXPECT_EQ(Words(race.Weapon_Categories[1].Inc_Chances_Per_Level), (std::vector<int>{1}));

    ASSERT_EQ(race.Weapon_Preferences.size(), 1u);
    EXPECT_EQ(race.Weapon_Preferences[0].Name, "Brawler");
    // Weapon 2 has Num To Place 0 and is dropped, so Categories and Num_To_Place each keep only
    // the Light entry.
    EXPECT_EQ(race.Weapon_Preferences[0].Categories, (std::vector<std::string>{"Light"}));
    EXPECT_EQ(Words(race.Weapon_Preferences[0].Num_To_Place), (std::vector<int>{3}));

    // The engine, shield generator, armor and reactor tables all hold one surviving choice, so one
    // loop checks each against its file values.
    const struct {
        const TEnemy_Component_Choices& table;
        const char* component_class;
        int chance, per_difficulty, per_level;
    } tables[] = {
        {race.Engines, "Ion Drive", 100, 1, 2},
        {race.Shield_Generators, "Deflector", 90, 3, 4},
        {race.Armor, "Hull Plate", 70, 5, 6},
        {race.Reactors, "Fusion Core", 80, 7, 8},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.component_class);
        EXPECT_EQ(t.table.Classes, (std::vector<std::string>{t.component_class}));
        EXPECT_EQ(Words(t.table.Chance), (std::vector<int>{t.chance}));
        EXPECT_EQ(Words(t.table.Inc_Chance_Per_Difficulty), (std::vector<int>{t.per_difficulty}));
        EXPECT_EQ(Words(t.table.Inc_Chance_Per_Level), (std::vector<int>{t.per_level}));
    }

    EXPECT_EQ(race.Weapon_Tonnage_Usage_Percent, 40);
    EXPECT_EQ(race.Shield_Tonnage_Usage_Percent, 20);
    EXPECT_EQ(race.Armor_Tonnage_Usage_Percent, 15);
    // Ratios are stored by their number in the file, whatever the order of the lines: shield 1..4
    // gives 0.4, 0.3, 0.2, 0.1.
    EXPECT_EQ(race.Shield_Strength_Ratios, (std::array<double, 4>{0.4, 0.3, 0.2, 0.1}));
    EXPECT_EQ(race.Armor_Strength_Ratios, (std::array<double, 4>{0.25, 0.25, 0.3, 0.2}));

    // The class wanted component without a ship name is dropped ...
    const TEnemy_Wanted_Components& class_wanted = race.Class_Wanted_Components;
    EXPECT_EQ(class_wanted.Ship_Names, (std::vector<std::string>{"Raider"}));
    EXPECT_EQ(class_wanted.Classes, (std::vector<std::string>{"Cargo Hold"}));
    EXPECT_EQ(class_wanted.Sections, (std::vector<std::string>{"cargo"}));
    EXPECT_EQ(Words(class_wanted.Chance), (std::vector<int>{80}));
    EXPECT_EQ(Words(class_wanted.Inc_Chance_Per_Difficulty), (std::vector<int>{1}));
    EXPECT_EQ(Words(class_wanted.Inc_Chance_Per_Level), (std::vector<int>{2}));
    EXPECT_EQ(Words(class_wanted.One_Per_Hull_Tonnage), (std::vector<int>{100}));
    EXPECT_EQ(Words(class_wanted.Num_Cargo_Comps), (std::vector<int>{1}));
    const TEnemy_Wanted_Components& wanted = race.Wanted_Components;
    EXPECT_TRUE(wanted.Ship_Names.empty());
    EXPECT_EQ(wanted.Classes, (std::vector<std::string>{"Repair Kit"}));
    EXPECT_EQ(Words(wanted.One_Per_Hull_Tonnage), (std::vector<int>{50}));
    // ... but its cargo component is stored under its number in the file.
    const TEnemy_Cargo_Components& cargo = race.Cargo_Components;
    // Cargo entries from both wanted lists share one set of parallel lists in the race. Ore stays
    // even though its owner, class wanted component 2, was dropped.
    EXPECT_EQ(cargo.Names, (std::vector<std::string>{"Spice", "Ore", "Medicine"}));
    // Owner_Kind is 1 for a class wanted component and 2 for a wanted component.
    EXPECT_EQ(Words(cargo.Owner_Kind), (std::vector<int>{1, 1, 2}));
    // Owner_Number is the owner's number in the file, not its index after drops. Ore points to 2
    // even though only one class wanted component remains.
    EXPECT_EQ(Words(cargo.Owner_Number), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(Words(cargo.Min_Amounts), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Words(cargo.Max_Amounts), (std::vector<int>{5, 4, 6}));
    // Only the dropped class wanted component produces a note. The other drops (range, must-have,
    // selection, preference weapon, engine) produce none.
    EXPECT_EQ(Note_Texts(), std::vector<std::string>{"Race 1 Class Wanted Comp 2 Num Cargo Comps: class wanted "
                                                     "component 2 of \"Kessari\" is dropped (it "
                                                     "needs a ship name, a class, a section and a chance above 0), "
                                                     "but its 1 cargo components stay in "
                                                     "the race's cargo lists"});
}

TEST_F(Enemy_Classes, SettingsRecordErrorsNameGeneralEnemyInfo) {
    // Category 2 without any field still exists, with an empty name.
    Fields settings = Settings();
    // Removes every field of weapon category 2. Its name and selection count are then reported
    // missing, and the category stays with no selections.
    std::erase_if(settings, [](const auto& f) { return f.first.starts_with("Race 1 Weapon Cat 2"); });
    settings = Without(settings, "Tonnage Percent For Expert Difficulty");
    // Errors in the settings record cite its fixed name "General Enemy Info" and come in reading
    // order, so the tonnage field comes before the race fields.
    EXPECT_EQ(Load(settings, {}),
              (std::vector<std::string>{"Could not find field \"Tonnage Percent For Expert "
                                        "Difficulty\" in record \"General Enemy Info\".",
                                        "Could not find field \"Race 1 Weapon Cat 2 Name\" in record "
                                        "\"General Enemy Info\".",
                                        "Could not find field \"Race 1 Weapon Cat 2 Num Selections\" "
                                        "in record \"General Enemy Info\"."}));
    ASSERT_EQ(list_.Races[0].Weapon_Categories.size(), 2u);
    EXPECT_EQ(list_.Races[0].Weapon_Categories[1].Name, "");
    EXPECT_TRUE(list_.Races[0].Weapon_Categories[1].Comp_Classes.empty());
    // A missing number field leaves its default of 0.
    EXPECT_EQ(list_.Tonnage_Percent_For_Expert_Difficulty, 0);

    // No races: the record ends at the count and the race array is empty.
    Fields no_races = Settings();
    // Removes every race field, including the race count, which With then sets back to "0".
    std::erase_if(no_races, [](const auto& f) { return f.first.starts_with("Race "); });
    EXPECT_EQ(Load(With(no_races, "Number of Enemy Class Races", "0"), {}), std::vector<std::string>{});
    EXPECT_TRUE(list_.Races.empty());
}

TEST_F(Enemy_Classes, EveryFieldOfAClassAndIdsFollowTheRecords) {
    // Both class records load without errors, and the settings record is not counted as a class.
    ASSERT_EQ(Load(Settings(), {Raider(), Trader()}), std::vector<std::string>{});
    ASSERT_EQ(Get_Enemy_Class_Count(list_), 2);
    // Lookup is by ID, one-based, and the first class record (record 2) gets ID 1.
    const TEnemy_Class& r = *Get_Enemy_Class(list_, 1);
    EXPECT_EQ(r.ID, 1);  // record 2
    EXPECT_EQ(r.Name, "Raider");
    EXPECT_EQ(r.Displayed_Name, "Kessari Raider");
    EXPECT_EQ(r.Comps_Carried_Grouping_Name, "Raider Loot");
    EXPECT_EQ(r.Enemy_Ship_Purchase_Class_Name, "Raider Hull");
    EXPECT_EQ(r.Weapon_Preference_Name, "Brawler");
    EXPECT_TRUE(r.Gets_Unique_Ship_Name);
    EXPECT_EQ(r.Event_ID, "raid-1");
    // Intelligence category names map to numbers: "Novice" gives 3. The test below checks
    // "Minimal" 1 and "Expert" 4, and Trader shows "Animal" 2.
    EXPECT_EQ(r.Intelligence_Category, 3);
    EXPECT_EQ(r.Race_Group, "Kessari");
    EXPECT_FALSE(r.Does_Attack_Player);
    EXPECT_EQ(r.Response_Range, "far");
    EXPECT_EQ(r.AI_Script_Name_Outside_Response_Range, "Patrol");
    EXPECT_EQ(r.AI_Script_Name_Within_Range, "Attack");
    ASSERT_EQ(r.Components_Carried.size(), 2u);
    EXPECT_EQ(r.Components_Carried[0].Class, "Spice");
    EXPECT_EQ(r.Components_Carried[0].Chance, "25");
    EXPECT_EQ(r.Components_Carried[1].Chance, "ten");  // kept as the file's text
    EXPECT_TRUE(r.Randomly_Generate_Components_For_Use);
    ASSERT_EQ(r.Components_For_Use.size(), 1u);
    EXPECT_EQ(r.Components_For_Use[0].Class, "Pulse Emitter");
    EXPECT_EQ(r.Components_For_Use[0].Location, "weapon front");
    EXPECT_EQ(r.Store_ID, "raider store");
    EXPECT_EQ(r.Communication_Talk_Group_Name, "Pirates");
    // "TRUE" is accepted in capitals, so the override values after it are read.
    EXPECT_TRUE(r.Override_Tonnage_Usage_Percent_For_Race);
    EXPECT_EQ(r.Override_Weapon_Tonnage_Usage_Percent, 45);
    EXPECT_EQ(r.Override_Shield_Tonnage_Usage_Percent, 25);
    EXPECT_EQ(r.Override_Armor_Tonnage_Usage_Percent, 10);
    EXPECT_EQ(r.Override_Cargo_Hold_Tonnage_Usage_Percent, 5);
    EXPECT_EQ(r.Override_Max_Weapons, 4);
    ASSERT_EQ(r.Effects.Get_Effect_Count(), 1);
    EXPECT_EQ(r.Effects.Get_Effect(1).Base_Amount, 5.0);

    const TEnemy_Class& t = *Get_Enemy_Class(list_, 2);
    EXPECT_EQ(t.ID, 2);  // record 3
    EXPECT_EQ(t.Intelligence_Category, 2);
    EXPECT_FALSE(t.Override_Tonnage_Usage_Percent_For_Race);
    EXPECT_EQ(t.Override_Max_Weapons,
              0);  // present, but not read without the override
    // IDs 0 and past the count give nullptr rather than throwing.
    EXPECT_EQ(Get_Enemy_Class(list_, 0), nullptr);
    EXPECT_EQ(Get_Enemy_Class(list_, 3), nullptr);
    // Raider adds no note of its own. Trader's override line adds one because its flag is "no".
    EXPECT_EQ(Note_Texts(), (std::vector<std::string>{"Race 1 Class Wanted Comp 2 Num Cargo Comps: "
                                                      "class wanted component 2 of \"Kessari\" is "
                                                      "dropped (it needs a ship name, a class, a "
                                                      "section and a chance above 0), but its 1 "
                                                      "cargo components stay in the race's cargo lists",
                                                      "Override Max Weapons: ignored: \"Override "
                                                      "Tonnage Usage Percent For Race\" is not true"}));
    EXPECT_EQ(*Find_Response_Range_Distance(list_, "FAR"), 900);
}

TEST_F(Enemy_Classes, MissingFieldsAndIntelligenceCategories) {
    // A class with nothing but a name: every field is reported, defaults stay.
    const auto errors = Load(Settings(), {{{"Name", "Ghost"}}});
    const std::vector<std::string> missing = {
        "Displayed Name",         "Comps Carried Grouping Name", "Enemy Ship Purchase Class Name",
        "Weapon Preference Name", "Gets Unique Ship Name",       "Event ID",
        "Intelligence Category"};
    // The missing fields are reported in file order, followed by the unknown-value line for the
    // empty Intelligence Category. The "+ 1" makes room for that line.
    ASSERT_GE(errors.size(), missing.size() + 1);
    for (std::size_t i = 0; i < missing.size(); ++i)
        EXPECT_EQ(errors[i], "Could not find field \"" + missing[i] + "\" in record \"Ghost\".");
    EXPECT_EQ(errors[missing.size()], "Unknown value \"\" for Intelligence Category in record \"Ghost\".");
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), "Could not find field \"Does Attack Player\" in record \"Ghost\"."),
        errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "Could not find field \"Override Tonnage Usage Percent "
                        "For Race\" in record \"Ghost\"."),
              errors.end());
    // Override Max Weapons is not reported, because the override flag is missing and so the field
    // is never read.
    EXPECT_EQ(
        std::find(errors.begin(), errors.end(), "Could not find field \"Override Max Weapons\" in record \"Ghost\"."),
        errors.end());
    const TEnemy_Class& ghost = *Get_Enemy_Class(list_, 1);
    // Does_Attack_Player defaults to true when the field is absent, while Intelligence_Category
    // stays 0.
    EXPECT_TRUE(ghost.Does_Attack_Player);
    EXPECT_EQ(ghost.Intelligence_Category, 0);
    EXPECT_TRUE(ghost.Components_Carried.empty());

    const struct {
        const char* text;
        int category;
        bool unknown;
    } cases[] = {{"Minimal", 1, false}, {"Expert", 4, false}, {"expert", 0, true}, {"None", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto lines = Load(Settings(), {With(Trader(), "Intelligence Category", c.text)});
        EXPECT_EQ(lines, c.unknown ? std::vector<std::string>{"Unknown value \"" + std::string(c.text) +
                                                              "\" for Intelligence Category in "
                                                              "record \"Trader\"."}
                                   : std::vector<std::string>{});
        EXPECT_EQ(Get_Enemy_Class(list_, 1)->Intelligence_Category, c.category);
    }

    // Carried entries exist even when their fields are missing; a nameless
    // class's missing name is reported under the settings record's name, its
    // other lines by its record number.
    const auto nameless = Load(Settings(), {With(Without(Trader(), "Name"), "Num Components Carried", "1")});
    EXPECT_EQ(nameless, (std::vector<std::string>{"Could not find field \"Name\" in record \"General Enemy Info\".",
                                                  "Could not find field \"Comp Carried 1 Class\" in record 2.",
                                                  "Could not find field \"Comp Carried 1 Chance\" in record 2."}));
    // The declared count of 1 still creates a carried entry, with empty class and chance.
    EXPECT_EQ(Get_Enemy_Class(list_, 1)->Components_Carried.size(), 1u);
}

TEST_F(Enemy_Classes, UnknownResponseRangeIsANote) {
    // An unknown range name is only a note, so the returned error list is ignored here.
    Load(Settings(), {With(Trader(), "Response Range", "Medium")});
    const auto texts = Note_Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Response Range: no response range named \"Medium\" in "
                        "\"General Enemy Info\"; the ship keeps "
                        "the default range"),
              texts.end());
    // "Medium" is not one of the settings record's ranges, so the lookup finds nothing.
    EXPECT_FALSE(Find_Response_Range_Distance(list_, "Medium"));
}

TEST_F(Enemy_Classes, EqualNamesArePickedAtRandomAndHullsByExactLastMatch) {
    Load(Settings(), {Trader("Trader"), Raider(), Trader("TRADER")});
    // Name lookup ignores case, so "raider" finds the Raider class at ID 2. A longer name such as
    // "Raiders" does not match.
    EXPECT_EQ(Find_Enemy_Class_By_Name(list_, "raider")->ID, 2);
    EXPECT_EQ(Find_Enemy_Class_By_Name(list_, "Raiders"), nullptr);
    // A fixed seed keeps the random choice between equally named classes the same on every run.
    Randomize(11);
    std::set<int> seen;
    for (int i = 0; i < 64; ++i) seen.insert(Find_Enemy_Class_By_Name(list_, "trader")->ID);
    // "Trader" (ID 1) and "TRADER" (ID 3) match "trader" case-insensitively, and 64 seeded draws
    // return both.
    EXPECT_EQ(seen, (std::set<int>{1, 3}));

    TShip_Class_Set hulls;
    for (const char* name : {"Raider Hull", "Freighter Hull", "Raider Hull", "raider hull"}) {
        auto hull = std::make_unique<TClass_Starting_Player_Ship>();
        hull->Ship_Class_Name = name;
        // Hull IDs follow insertion order: 1, 2, 3, 4.
        hull->ID = static_cast<std::uint16_t>(hulls.Count() + 1);
        hulls.Add(std::move(hull));
    }
    TEnemy_Class enemy;
    enemy.Enemy_Ship_Purchase_Class_Name = "Raider Hull";
    // The hull name must match exactly in letter case, and the last such match wins: ID 3, not ID
    // 1. "raider hull" (ID 4) differs in case and is passed over.
    EXPECT_EQ(Find_Enemy_Purchase_Ship_Class(enemy, hulls)->ID, 3);
    enemy.Enemy_Ship_Purchase_Class_Name = "RAIDER HULL";
    // No hull has exactly "RAIDER HULL", so the lookup finds nothing.
    EXPECT_EQ(Find_Enemy_Purchase_Ship_Class(enemy, hulls), nullptr);
    // The game's own set by default.
    EXPECT_EQ(Find_Enemy_Purchase_Ship_Class(enemy), nullptr);
}

TEST_F(Enemy_Classes, HullCheckNotesAMissingOrWrongCaseHull) {
    TShip_Class_Set hulls;
    auto hull = std::make_unique<TClass_Starting_Player_Ship>();
    hull->Ship_Class_Name = "Freighter hull";
    hulls.Add(std::move(hull));
    TEnemy_Class_Data_File_Loader loader(Write(Settings(), {Trader()}), list_);
    // Set before Load_File so the hull names are checked while the class records are read. The
    // file name is used only in the note text.
    loader.Check_Hulls_Against(hulls, "hulls.txt");
    loader.Load_File();
    const TLoad_Note* note = nullptr;
    for (const auto& n : loader.Get_Load_Notes())
        if (n.Field == "Enemy Ship Purchase Class Name") note = &n;
    ASSERT_NE(note, nullptr);
    // Settings from line 5, a blank line, then the class: its 4th field.
    EXPECT_EQ(note->Line, 4 + static_cast<int>(Settings().size()) + 1 + 4);
    // The only hull's name differs from the class's "Freighter Hull" in letter case alone, so the
    // note names that hull as the near match.
    EXPECT_EQ(note->Message,
              "no hull named \"Freighter Hull\" (exact letter case) in "
              "hulls.txt; \"Freighter hull\" differs in letter "
              "case");
}

TEST_F(Enemy_Classes, AddingCopiesAndFillsEmptyPositionsFirst) {
    TEnemy_Class enemy;
    enemy.Name = "Drone";
    enemy.Components_Carried.push_back({"Scrap", "10"});
    enemy.Effects.Add_Effect(4, 2, 0);
    // An ID of 0 takes the next position after the last one, which is 1 for an empty list.
    EXPECT_EQ(Add_Enemy_Class(list_, enemy, 0), 1);
    // An explicit ID of 3 leaves position 2 empty, and lookups there give nullptr.
    EXPECT_EQ(Add_Enemy_Class(list_, enemy, 3), 3);
    EXPECT_EQ(Get_Enemy_Class(list_, 2), nullptr);
    enemy.Name = "Filler";
    // Adding at the first free position fills the gap at 2 rather than appending after 3.
    EXPECT_EQ(Add_Enemy_Class_First_Free(list_, enemy), 2);
    EXPECT_EQ(Get_Enemy_Class(list_, 2)->Name, "Filler");
    enemy.Components_Carried.clear();  // the list holds copies of its own
    enemy.Effects.Clear();
    // Clearing the source's carried components and effects leaves the stored class unchanged, so
    // the list keeps its own copies.
    EXPECT_EQ(Get_Enemy_Class(list_, 3)->Components_Carried.size(), 1u);
    EXPECT_EQ(Get_Enemy_Class(list_, 3)->Effects.Get_Effect_Count(), 1);
    EXPECT_EQ(Add_Enemy_Class(list_, enemy, 65535), 65535);
    // After ID 65535 the next position would pass the 16-bit ID range, so an ID of 0 throws
    // ERange_Error.
    EXPECT_THROW(Add_Enemy_Class(list_, enemy, 0), ERange_Error);

    TEnemy_Class copy;
    Assign_Enemy_Class(copy, *Get_Enemy_Class(list_, 1));
    EXPECT_EQ(copy.Components_Carried[0].Class, "Scrap");
    // Assign copies the ID too, not just the data fields.
    EXPECT_EQ(copy.ID, 1);
}

TEST_F(Enemy_Classes, ClearEmptiesClassesRacesAndSettings) {
    Load(Settings(), {Raider()});
    Clear_Enemy_Class_List(list_);
    EXPECT_EQ(Get_Enemy_Class_Count(list_), 0);
    EXPECT_TRUE(list_.Races.empty());
    // Clear resets the settings values and lists as well as the classes and races.
    EXPECT_EQ(list_.Enemy_Base_Resist_All_Start, 0);
    EXPECT_EQ(list_.Enemy_Resist_All_Modifier_Per_Level_Added_Amount, 0);
    EXPECT_EQ(list_.Tonnage_Percent_For_Easy_Difficulty + list_.Tonnage_Percent_For_Average_Difficulty +
                  list_.Tonnage_Percent_For_Advanced_Difficulty + list_.Tonnage_Percent_For_Expert_Difficulty,
              0);
    EXPECT_TRUE(list_.Response_Range_Names.empty());
    EXPECT_EQ(list_.Response_Range_Distances.Count(), 0);
    EXPECT_TRUE(list_.Must_Have_Ship_Components.Classes.empty());
    EXPECT_TRUE(list_.Must_Have_Fighter_Components.Sections.empty());
    EXPECT_TRUE(list_.Must_Have_Satellite_Components.Classes.empty());
}

TEST_F(Enemy_Classes, ValuesPastAFixedTableOrA16BitIdAbandonTheLoad) {
    // Path of the error line that ends a load abandoned at a fixed limit.
    const std::string unable = "Unable to load data file: \"" + (folder_.Path() / "enemies.txt").string() + "\".";
    // More response ranges than the distance list can hold.
    Fields settings = With(Settings(), "Number Of Response Ranges", "32761");
    // Only the distances are added, with no names. The range count is more than the distance list
    // can hold, so the loader gives up and the unable line comes last.
    for (int i = 1; i <= 32761; ++i) settings.emplace_back("Response Range " + std::to_string(i) + " Distance", "7");
    auto errors = Load(settings, {});
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), unable);

    // A class past ID 65535.
    Clear_Enemy_Class_List(list_);
    TEnemy_Class filler;
    // Fills IDs 1 to 65535, so the next class record has no ID left.
    for (int id = 1; id <= 65535; ++id) Add_Enemy_Class(list_, filler, 0);
    TEnemy_Class_Data_File_Loader loader(Write(Settings(), {Trader()}), list_);
    loader.Load_File();
    // The unable line is the only error: the load stops without adding the class.
    EXPECT_EQ(loader.Get_Error_List(), std::vector<std::string>{unable});
    EXPECT_EQ(Get_Enemy_Class_Count(list_), 65535);
}

TEST_F(Enemy_Classes, LoadFillsTheListItIsGivenAndErrorsGoToTheCallersList) {
    const auto path = Write(Settings(), {Without(Trader(), "Store ID")});
    // "stale" checks that the wrapper replaces the caller's list rather than appending to it.
    std::vector<std::string> errors = {"stale"};
    EXPECT_FALSE(Load_Enemy_Class_List(list_, path, &errors));
    EXPECT_EQ(errors, std::vector<std::string>{"Could not find field \"Store ID\" in record \"Trader\"."});
    // With an error list supplied, nothing goes to the scoped reporter.
    EXPECT_TRUE(reporter_.Error_Lists().empty());
    EXPECT_EQ(list_.File_Name, path);
    EXPECT_EQ(Get_Enemy_Class_Count(list_), 1);
    EXPECT_EQ(list_.Races.size(), 1u);
    // The list passed in is filled and the file name recorded, while the global list stays unset.
    EXPECT_EQ(Enemy_Class_List, nullptr);  // the global list is left alone

    // Loading again starts from an empty list.
    EXPECT_FALSE(Load_Enemy_Class_List(list_, path));
    // Counts stay at one class and two ranges, so the second load does not add to the first.
    EXPECT_EQ(Get_Enemy_Class_Count(list_), 1);
    EXPECT_EQ(list_.Response_Range_Names.size(), 2u);
    ASSERT_EQ(reporter_.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter_.Error_Lists()[0].Header, "Enemy Class Data File Errors: ");
    EXPECT_EQ(reporter_.Error_Lists()[0].File_Name, path);
    // Without an error list, the same lines go to the reporter under the header and file path.
    EXPECT_EQ(reporter_.Error_Lists()[0].Lines, errors);

    errors = {"stale"};
    // A clean load returns true and empties the caller's list.
    EXPECT_TRUE(Load_Enemy_Class_List(list_, Write(Settings(), {Trader()}), &errors));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Enemy_Classes, GlobalListReadsACleanFileOnceAndRetriesAFailedOne) {
    const auto good = folder_.Write("good.txt", Enemies_File(Settings(), {Trader()}));
    ASSERT_TRUE(Load_Enemy_Classes(good));
    ASSERT_NE(Enemy_Class_List, nullptr);
    folder_.Write("good.txt", Enemies_File(Settings(), {}));
    // The file now has no classes, but the count stays 1 because a name that already loaded
    // cleanly is not read again.
    EXPECT_TRUE(Load_Enemy_Classes(good));  // the same name is not read again
    EXPECT_EQ(Get_Enemy_Class_Count(*Enemy_Class_List), 1);

    const auto bad = folder_.Write("bad.txt", Enemies_File(Settings(), {Without(Trader(), "Event ID")}));
    std::vector<std::string> errors;
    EXPECT_FALSE(Load_Enemy_Classes(bad, &errors));
    EXPECT_EQ(errors.size(), 1u);
    // A failed load is tried again on the next call. The error count stays 1, so each try replaces
    // the lines rather than appending them.
    EXPECT_FALSE(Load_Enemy_Classes(bad, &errors));  // a failed load fails again
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(reporter_.Error_Lists().empty());
    // Without an error list the lines go to the scoped reporter, one list per failed call.
    EXPECT_FALSE(Load_Enemy_Classes(bad));
    EXPECT_EQ(reporter_.Error_Lists().size(), 1u);

    // After the failure the good file is read again.
    EXPECT_TRUE(Load_Enemy_Classes(good));
    // The failure cleared the "already loaded" state, so good.txt is read again and now holds no
    // classes.
    EXPECT_EQ(Get_Enemy_Class_Count(*Enemy_Class_List), 0);
    Free_Enemy_Class_List();
    // Freeing resets the global list pointer.
    EXPECT_EQ(Enemy_Class_List, nullptr);
}

}  // namespace
}  // namespace vantorex
