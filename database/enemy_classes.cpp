/*
 * Loads the enemy class file into a TEnemy_Class_List. Record 1, "General Enemy Info", holds
 * list-wide settings: resist values, response ranges, tonnage percents per difficulty, must-have
 * components and one block of settings per race. Every later record is one enemy class; it is
 * built locally, its references are checked, and a copy goes into the first free position of the
 * list's Classes. Load_Enemy_Classes owns the global list and skips rereading the file last loaded
 * without errors. List entries that fail a completeness test are dropped while reading, and notes_
 * collects the drops and ignored fields that have side effects.
 */
#include "database/enemy_classes.h"

#include <limits>

#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"

namespace vantorex {

// Null until the first Load_Enemy_Classes call, and again after Free_Enemy_Class_List.
std::unique_ptr<TEnemy_Class_List> Enemy_Class_List;

namespace {

// The file whose load filled Enemy_Class_List without an error; empty when
// the list holds nothing trustworthy.
std::string Loaded_File_Name;

// Read_Settings handles only this record. Note_References relies on it having filled the response
// ranges before any class record is checked.
constexpr int Settings_Record = 1;
constexpr std::string_view Settings_Record_Name = "General Enemy Info";

// The fields a class reads only when it overrides its race's tonnage rules.
constexpr std::string_view Override_Flag_Field = "Override Tonnage Usage Percent For Race";
// The order must match the targets array in Read_Overrides: entry i of each names the same value.
constexpr std::string_view Override_Fields[] = {
    "Override Weapon Tonnage Usage Percent",
    "Override Shield Tonnage Usage Percent",
    "Override Armor Tonnage Usage Percent",
    "Override Cargo Hold Tonnage Usage Percent",
    "Override Max Weapons",
};

// Appends the number with no separator, e.g. ("Race ", 2) gives "Race 2".
std::string Numbered(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace

// ---- Loader ----

std::uint16_t TEnemy_Class_Data_File_Loader::Read_Count(std::string_view field_name) {
    // The count starts at 0 and is 16-bit unsigned, so a count is never negative and is at most
    // 65535.
    std::uint16_t count = 0;
    Get_Word(field_name, count);
    return count;
}

void TEnemy_Class_Data_File_Loader::Process_Record(int record_number) {
    if (record_number == Settings_Record) {
        Read_Settings();
        return;
    }
    // A local object: its ID is assigned only when Add_Enemy_Class copies it into the list.
    TEnemy_Class enemy;
    Get_String("Name", enemy.Name);
    Set_Record_Name(enemy.Name);
    Get_String("Displayed Name", enemy.Displayed_Name);
    Get_String("Comps Carried Grouping Name", enemy.Comps_Carried_Grouping_Name);
    Get_String("Enemy Ship Purchase Class Name", enemy.Enemy_Ship_Purchase_Class_Name);
    Get_String("Weapon Preference Name", enemy.Weapon_Preference_Name);
    Get_Bool("Gets Unique Ship Name", enemy.Gets_Unique_Ship_Name);
    Get_String("Event ID", enemy.Event_ID);

    // Only the four skill names count; "None" is no category a class can have.
    std::string category;
    Get_Field("Intelligence Category", category, true);
    // Only codes from Minimal to Expert are accepted. "None", other codes and unknown names are
    // reported, and Intelligence_Category keeps its prior value.
    const auto code = AI_Skill_Level_Names.Code_Of(category);
    if (code && *code >= static_cast<int>(AI_Skill_Level::Minimal) && *code <= static_cast<int>(AI_Skill_Level::Expert))
        enemy.Intelligence_Category = static_cast<std::uint16_t>(*code);
    else
        Report_Unknown_Value(category, "Intelligence Category");

    Get_String("Race Group", enemy.Race_Group);
    Get_Bool("Does Attack Player",
             enemy.Does_Attack_Player);  // stays true when missing
    Get_String("Response Range", enemy.Response_Range);
    Get_String("AI Script Name Outside Response Range", enemy.AI_Script_Name_Outside_Response_Range);
    Get_String("AI Script Name Within Range", enemy.AI_Script_Name_Within_Range);

    // Unlike the settings lists, these entries are kept even when their fields are empty; their
    // number always equals the count field.
    enemy.Components_Carried.resize(Read_Count("Num Components Carried"));
    for (std::size_t i = 0; i < enemy.Components_Carried.size(); ++i) {
        const std::string prefix = Numbered("Comp Carried ", static_cast<int>(i) + 1);
        Get_String(prefix + " Class", enemy.Components_Carried[i].Class);
        Get_String(prefix + " Chance", enemy.Components_Carried[i].Chance);
    }

    Get_Bool("Randomly Generate Components For Use", enemy.Randomly_Generate_Components_For_Use);
    enemy.Components_For_Use.resize(Read_Count("Num Components For Use"));
    for (std::size_t i = 0; i < enemy.Components_For_Use.size(); ++i) {
        const std::string prefix = Numbered("Comp For Use ", static_cast<int>(i) + 1);
        Get_String(prefix + " Class", enemy.Components_For_Use[i].Class);
        Get_String(prefix + " Location", enemy.Components_For_Use[i].Location);
    }

    Get_String("Store ID", enemy.Store_ID);
    Get_String("Communication Talk Group Name", enemy.Communication_Talk_Group_Name);
    // The flag is read before Read_Overrides because it decides whether the five override fields
    // are read at all.
    Get_Bool(Override_Flag_Field, enemy.Override_Tonnage_Usage_Percent_For_Race);
    Read_Overrides(enemy);

    // The effects come from this same record, with an empty field-name prefix.
    enemy.Effects.Load_Effect_List_From_Record("", *this);
    // This runs after every field is read, so the response range and the purchase class name are
    // both known.
    Note_References(enemy);
    // Classes is emptied before loading, so positions are filled in record order; any empty
    // position below Count is reused before appending.
    Add_Enemy_Class_First_Free(list_, enemy);
}

void TEnemy_Class_Data_File_Loader::Read_Overrides(TEnemy_Class& enemy) {
    // When overrides are off, each override field present in the record is noted as ignored, and
    // the override values are not read.
    if (!enemy.Override_Tonnage_Usage_Percent_For_Race) {
        for (const std::string_view field : Override_Fields)
            if (Current_Record().Find(field))
                notes_.Add(*this, field, "ignored: " + Quoted(Override_Flag_Field) + " is not true");
        return;
    }
    // Pointers follow the order of Override_Fields, so field i is read into *targets[i].
    std::uint16_t* const targets[] = {
        &enemy.Override_Weapon_Tonnage_Usage_Percent,
        &enemy.Override_Shield_Tonnage_Usage_Percent,
        &enemy.Override_Armor_Tonnage_Usage_Percent,
        &enemy.Override_Cargo_Hold_Tonnage_Usage_Percent,
        &enemy.Override_Max_Weapons,
    };
    for (std::size_t i = 0; i < std::size(Override_Fields); ++i) Get_Word(Override_Fields[i], *targets[i]);
}

void TEnemy_Class_Data_File_Loader::Note_References(const TEnemy_Class& enemy) {
    // An empty range name is not checked. Otherwise the lookup searches the ranges that record 1
    // stored in list_.
    if (!enemy.Response_Range.empty() && !Find_Response_Range_Distance(list_, enemy.Response_Range))
        notes_.Add(*this, "Response Range",
                   "no response range named " + Quoted(enemy.Response_Range) + " in " + Quoted(Settings_Record_Name) +
                       "; the ship keeps the default range");
    // The hull check is skipped when no hull set was given. A hull found with exact letter case
    // means no note.
    if (hulls_ == nullptr || Find_Enemy_Purchase_Ship_Class(enemy, *hulls_) != nullptr) return;
    std::string message =
        "no hull named " + Quoted(enemy.Enemy_Ship_Purchase_Class_Name) + " (exact letter case) in " + hull_file_;
    // A second lookup through Find_By_Name. A positive position names that hull in the message as
    // one differing in letter case.
    const int other_case = hulls_->Find_By_Name(
        enemy.Enemy_Ship_Purchase_Class_Name,
        [](const TClass_Starting_Player_Ship& ship) -> const std::string& { return ship.Ship_Class_Name; });
    if (other_case > 0) message += "; " + Quoted(hulls_->At(other_case).Ship_Class_Name) + " differs in letter case";
    notes_.Add(*this, "Enemy Ship Purchase Class Name", message);
}

void TEnemy_Class_Data_File_Loader::Read_Settings() {
    Set_Record_Name(std::string(Settings_Record_Name));
    Get_Word("Enemy Base Resist All Start", list_.Enemy_Base_Resist_All_Start);
    Get_Word("Enemy Resist All Modifier Per Level Added Amount",
             list_.Enemy_Resist_All_Modifier_Per_Level_Added_Amount);

    const int ranges = Read_Count("Number Of Response Ranges");
    for (int i = 1; i <= ranges; ++i) {
        const std::string prefix = Numbered("Response Range ", i);
        std::string name;
        std::uint16_t distance = 0;
        Get_String(prefix + " Name", name);
        Get_Word(prefix + " Distance", distance);
        // A zero distance drops both the name and the distance. This keeps name i - 1 and distance
        // item i describing the same range.
        if (distance == 0) continue;
        list_.Response_Range_Distances.Add(distance);  // raises before the lists part
        list_.Response_Range_Names.push_back(name);
    }

    Get_Word("Tonnage Percent For Easy Difficulty", list_.Tonnage_Percent_For_Easy_Difficulty);
    Get_Word("Tonnage Percent For Average Difficulty", list_.Tonnage_Percent_For_Average_Difficulty);
    Get_Word("Tonnage Percent For Advanced Difficulty", list_.Tonnage_Percent_For_Advanced_Difficulty);
    Get_Word("Tonnage Percent For Expert Difficulty", list_.Tonnage_Percent_For_Expert_Difficulty);

    Read_Must_Haves("Number of Ship Components All Races Must Have", "Must Have Ship Comp ",
                    list_.Must_Have_Ship_Components);
    Read_Must_Haves("Number of Fighter Components All Races Must Have", "Must Have Fighter Comp ",
                    list_.Must_Have_Fighter_Components);
    Read_Must_Haves("Number of Satellite Components All Races Must Have", "Must Have Satellite Comp ",
                    list_.Must_Have_Satellite_Components);

    const int races = Read_Count("Number of Enemy Class Races");
    // Races is cleared and, with a count below 1, left empty.
    list_.Races.clear();
    if (races < 1) return;
    list_.Races.resize(static_cast<std::size_t>(races));
    // Race r reads fields prefixed "Race r" into index r - 1.
    for (int r = 1; r <= races; ++r) Read_Race(Numbered("Race ", r), list_.Races[static_cast<std::size_t>(r - 1)]);
}

void TEnemy_Class_Data_File_Loader::Read_Must_Haves(std::string_view count_field, const std::string& prefix,
                                                    TEnemy_Must_Have_Components& target) {
    const int count = Read_Count(count_field);
    for (int i = 1; i <= count; ++i) {
        const std::string stem = Numbered(prefix, i);
        std::string component_class, section;
        Get_String(stem + " Class", component_class);
        Get_String(stem + " Section", section);
        // An entry is kept only with both a class and a section, so Classes and Sections stay the
        // same length.
        if (component_class.empty() || section.empty()) continue;
        target.Classes.push_back(component_class);
        target.Sections.push_back(section);
    }
}

void TEnemy_Class_Data_File_Loader::Read_Race(const std::string& prefix, TEnemy_Race_Settings& race) {
    Get_String(prefix + " Name", race.Name);

    race.Weapon_Categories.resize(Read_Count(prefix + " Number of Weapon Categories"));
    for (std::size_t c = 0; c < race.Weapon_Categories.size(); ++c)
        Read_Weapon_Category(Numbered(prefix + " Weapon Cat ", static_cast<int>(c) + 1), race.Weapon_Categories[c]);

    race.Weapon_Preferences.resize(Read_Count(prefix + " Number of Weapon Preferences"));
    for (std::size_t p = 0; p < race.Weapon_Preferences.size(); ++p)
        Read_Weapon_Preference(Numbered(prefix + " Weap Pref ", static_cast<int>(p) + 1), race.Weapon_Preferences[p]);

    Read_Choices(prefix + " Number of Engines", prefix + " Engine ", race.Engines);
    Read_Choices(prefix + " Number of Shield Generators", prefix + " Shield Gen ", race.Shield_Generators);
    Read_Choices(prefix + " Number of Armor", prefix + " Armor ", race.Armor);
    Read_Choices(prefix + " Number of Reactors", prefix + " Reactor ", race.Reactors);

    Get_Word(prefix + " Weapon Tonnage Usage Percent", race.Weapon_Tonnage_Usage_Percent);
    Get_Word(prefix + " Shield Tonnage Usage Percent", race.Shield_Tonnage_Usage_Percent);
    Get_Word(prefix + " Armor Tonnage Usage Percent", race.Armor_Tonnage_Usage_Percent);
    // Four ratios each, 1-based in the file: "Race 1 Shield 3 Strength Ratio" goes to
    // Shield_Strength_Ratios[2].
    for (int i = 1; i <= 4; ++i) {
        Get_Float(Numbered(prefix + " Shield ", i) + " Strength Ratio", race.Shield_Strength_Ratios[i - 1]);
        Get_Float(Numbered(prefix + " Armor ", i) + " Strength Ratio", race.Armor_Strength_Ratios[i - 1]);
    }

    // Both calls append to the same Cargo_Components, so cargo rows of class wanted components
    // come before those of wanted components.
    Read_Wanted(prefix, true, race);
    Read_Wanted(prefix, false, race);
}

void TEnemy_Class_Data_File_Loader::Read_Weapon_Category(const std::string& prefix, TEnemy_Weapon_Category& category) {
    Get_String(prefix + " Name", category.Name);
    const int selections = Read_Count(prefix + " Num Selections");
    for (int s = 1; s <= selections; ++s) {
        const std::string stem = Numbered(prefix + " Sel ", s);
        std::string component_class;
        std::uint16_t chance = 0, per_difficulty = 0, per_level = 0;
        Get_String(stem + " Comp Class", component_class);
        Get_Word(stem + " Chance", chance);
        Get_Word(stem + " Inc Chance Per Difficulty", per_difficulty);
        Get_Word(stem + " Inc Chance Per Level", per_level);
        // A selection is kept only with a class and a nonzero chance, so the four lists grow
        // together and index k is one selection.
        if (component_class.empty() || chance == 0) continue;
        category.Chances.Add(chance);
        category.Inc_Chances_Per_Difficulty.Add(per_difficulty);
        category.Inc_Chances_Per_Level.Add(per_level);
        category.Comp_Classes.push_back(component_class);
    }
}

void TEnemy_Class_Data_File_Loader::Read_Weapon_Preference(const std::string& prefix,
                                                           TEnemy_Weapon_Preference& preference) {
    Get_String(prefix + " Name", preference.Name);
    const int types = Read_Count(prefix + " Number of Weapon Types Used");
    for (int k = 1; k <= types; ++k) {
        const std::string stem = Numbered(prefix + " Weap ", k);
        std::string category;
        std::uint16_t number = 0;
        Get_String(stem + " Category", category);
        Get_Word(stem + " Num To Place", number);
        // Same rule: a category and a nonzero count are needed, which keeps Num_To_Place and
        // Categories aligned.
        if (category.empty() || number == 0) continue;
        preference.Num_To_Place.Add(number);
        preference.Categories.push_back(category);
    }
}

void TEnemy_Class_Data_File_Loader::Read_Choices(const std::string& count_field, const std::string& item_prefix,
                                                 TEnemy_Component_Choices& choices) {
    const int count = Read_Count(count_field);
    for (int i = 1; i <= count; ++i) {
        const std::string stem = Numbered(item_prefix, i);
        std::string component_class;
        std::uint16_t chance = 0, per_difficulty = 0, per_level = 0;
        Get_String(stem + " Class", component_class);
        Get_Word(stem + " Chance", chance);
        Get_Word(stem + " Inc Chance Per Difficulty", per_difficulty);
        Get_Word(stem + " Inc Chance Per Level", per_level);
        // A choice is kept only with a class and a nonzero chance, so the four lists stay
        // parallel.
        if (component_class.empty() || chance == 0) continue;
        choices.Chance.Add(chance);
        choices.Inc_Chance_Per_Difficulty.Add(per_difficulty);
        choices.Inc_Chance_Per_Level.Add(per_level);
        choices.Classes.push_back(component_class);
    }
}

void TEnemy_Class_Data_File_Loader::Read_Wanted(const std::string& race_prefix, bool class_wanted,
                                                TEnemy_Race_Settings& race) {
    // One routine serves both kinds; class wanted entries differ only in their field names, the
    // extra "Ship Name" and the owner tag.
    TEnemy_Wanted_Components& wanted = class_wanted ? race.Class_Wanted_Components : race.Wanted_Components;
    const std::string count_field =
        race_prefix + (class_wanted ? " Number of Class Wanted Components" : " Number of Wanted Components");
    const std::string item_prefix = race_prefix + (class_wanted ? " Class Wanted Comp " : " Wanted Comp ");
    const std::uint16_t owner_kind = class_wanted ? Cargo_Owner_Class_Wanted_Component : Cargo_Owner_Wanted_Component;
    TEnemy_Cargo_Components& cargo = race.Cargo_Components;

    const int count = Read_Count(count_field);
    for (int w = 1; w <= count; ++w) {
        const std::string stem = Numbered(item_prefix, w);
        std::string ship_name, component_class, section;
        std::uint16_t chance = 0, per_difficulty = 0, per_level = 0, per_tonnage = 0, cargo_count = 0;
        if (class_wanted) Get_String(stem + " Ship Name", ship_name);
        Get_String(stem + " Class", component_class);
        Get_String(stem + " Section", section);
        Get_Word(stem + " Chance", chance);
        Get_Word(stem + " Inc Chance Per Difficulty", per_difficulty);
        Get_Word(stem + " Inc Chance Per Level", per_level);
        Get_Word(stem + " One Per Hull Tonnage", per_tonnage);
        Get_Word(stem + " Num Cargo Comps", cargo_count);

        // The cargo components go into the race's lists straight away, tagged
        // with their owner's number in the file, whether or not the owner is kept.
        for (int k = 1; k <= cargo_count; ++k) {
            const std::string cargo_stem = Numbered(stem + " Cargo Comp ", k);
            std::string name;
            std::uint16_t min_amount = 0, max_amount = 0;
            Get_String(cargo_stem + " Name", name);
            Get_Word(cargo_stem + " Min Amt", min_amount);
            Get_Word(cargo_stem + " Max Amt", max_amount);
            cargo.Owner_Kind.Add(owner_kind);
            // The owner number is the item's number in the file, not its position in the wanted
            // lists. If wanted component 1 is dropped, component 2's cargo is tagged 2 while that
            // component is entry 1 of the lists.
            cargo.Owner_Number.Add(static_cast<std::uint16_t>(w));
            cargo.Min_Amounts.Add(min_amount);
            cargo.Max_Amounts.Add(max_amount);
            cargo.Names.push_back(name);
        }

        // A class wanted entry also needs a ship name. Every entry needs a class, a section and a
        // chance above 0.
        const bool kept =
            (!class_wanted || !ship_name.empty()) && !component_class.empty() && !section.empty() && chance > 0;
        if (!kept) {
            // A dropped entry is noted only when it leaves cargo rows behind.
            if (cargo_count > 0)
                notes_.Add(*this, stem + " Num Cargo Comps",
                           std::string(class_wanted ? "class wanted component " : "wanted component ") +
                               std::to_string(w) + " of " + Quoted(race.Name) + " is dropped (it needs " +
                               (class_wanted ? "a ship name, " : "") +
                               "a class, a section and a chance above 0), but its " + std::to_string(cargo_count) +
                               " cargo components stay in the race's cargo lists");
            continue;
        }
        wanted.Chance.Add(chance);
        wanted.Inc_Chance_Per_Difficulty.Add(per_difficulty);
        wanted.Inc_Chance_Per_Level.Add(per_level);
        wanted.One_Per_Hull_Tonnage.Add(per_tonnage);
        wanted.Num_Cargo_Comps.Add(cargo_count);
        if (class_wanted) wanted.Ship_Names.push_back(ship_name);
        wanted.Classes.push_back(component_class);
        wanted.Sections.push_back(section);
    }
}

// ---- The list ----

bool Load_Enemy_Classes(const std::string& file_name, std::vector<std::string>* error_list) {
    // The list is created on first use. A new list has nothing loaded, so the remembered name is
    // reset.
    if (!Enemy_Class_List) {
        Enemy_Class_List = std::make_unique<TEnemy_Class_List>();
        Loaded_File_Name.clear();
    }
    // The names are compared exactly, letter case included. The caller's error list is emptied to
    // report no errors.
    if (!Loaded_File_Name.empty() && file_name == Loaded_File_Name) {
        if (error_list) error_list->clear();
        return true;
    }
    // The name is forgotten before loading, so a failed load leaves it empty and the next call
    // reads the file again.
    Loaded_File_Name.clear();
    if (!Load_Enemy_Class_List(*Enemy_Class_List, file_name, error_list)) return false;
    Loaded_File_Name = file_name;
    return true;
}

bool Load_Enemy_Class_List(TEnemy_Class_List& list, const std::string& file_name,
                           std::vector<std::string>* error_list) {
    // File_Name is set even when the load then fails.
    Clear_Enemy_Class_List(list);
    list.File_Name = file_name;
    if (error_list) error_list->clear();
    TEnemy_Class_Data_File_Loader loader(file_name, list);
    // Without an error list, errors go through Load_And_Report. With one, the errors are copied to
    // the caller, and the result is true only when it is empty.
    if (!error_list) return Load_And_Report(loader, Error_Headers::Enemy_Class);
    loader.Load_File();
    *error_list = loader.Get_Error_List();
    return error_list->empty();
}

void Free_Enemy_Class_List() {
    Enemy_Class_List.reset();
    Loaded_File_Name.clear();
}

// Resets the contents and list-wide settings but leaves File_Name as it was.
void Clear_Enemy_Class_List(TEnemy_Class_List& list) {
    list.Classes.Clear();
    list.Races.clear();
    list.Enemy_Base_Resist_All_Start = 0;
    list.Enemy_Resist_All_Modifier_Per_Level_Added_Amount = 0;
    list.Tonnage_Percent_For_Easy_Difficulty = 0;
    list.Tonnage_Percent_For_Average_Difficulty = 0;
    list.Tonnage_Percent_For_Advanced_Difficulty = 0;
    list.Tonnage_Percent_For_Expert_Difficulty = 0;
    list.Response_Range_Names.clear();
    list.Response_Range_Distances.Clear();
    list.Must_Have_Ship_Components = {};
    list.Must_Have_Fighter_Components = {};
    list.Must_Have_Satellite_Components = {};
}

TEnemy_Class* Get_Enemy_Class(const TEnemy_Class_List& list, std::uint16_t id) { return list.Classes.Get(id); }

std::uint16_t Get_Enemy_Class_Count(const TEnemy_Class_List& list) {
    return static_cast<std::uint16_t>(list.Classes.Count());
}

std::uint16_t Add_Enemy_Class(TEnemy_Class_List& list, const TEnemy_Class& enemy, std::uint16_t id) {
    // An id of 0 means append: with Count 5, the class goes to position 6.
    const int position = id == 0 ? list.Classes.Count() + 1 : id;
    // IDs are 16-bit wherever a class is referred to (saved games, ships).
    if (position > std::numeric_limits<std::uint16_t>::max())
        throw ERange_Error("Enemy class " + std::to_string(position) + " is past the last ID");
    auto copy = std::make_unique<TEnemy_Class>();
    // The list holds its own copy, whose ID is overwritten with the position it lands in.
    Assign_Enemy_Class(*copy, enemy);
    copy->ID = static_cast<std::uint16_t>(position);
    list.Classes.Place(position, std::move(copy));
    return static_cast<std::uint16_t>(position);
}

std::uint16_t Add_Enemy_Class_First_Free(TEnemy_Class_List& list, const TEnemy_Class& enemy) {
    // Returns the first empty position found by the scan; if there is none, it appends.
    for (int position = 1; position <= list.Classes.Count(); ++position)
        if (list.Classes.Get(position) == nullptr)
            return Add_Enemy_Class(list, enemy, static_cast<std::uint16_t>(position));
    return Add_Enemy_Class(list, enemy, 0);
}

void Assign_Enemy_Class(TEnemy_Class& target, const TEnemy_Class& source) {
    // Self-assignment is skipped.
    if (&target != &source) target = source;
}

TEnemy_Class* Find_Enemy_Class_By_Name(const TEnemy_Class_List& list, std::string_view name) {
    const auto matches =
        list.Classes.Find_All_By_Name(name, [](const TEnemy_Class& enemy) -> const std::string& { return enemy.Name; });
    if (matches.empty()) return nullptr;
    // All classes with the name are collected and one is picked at random, so two classes sharing
    // a name can each be returned.
    const int pick = Random_Range(1, static_cast<int>(matches.size()));
    return list.Classes.Get(matches[static_cast<std::size_t>(pick - 1)]);
}

TClass_Starting_Player_Ship* Find_Enemy_Purchase_Ship_Class(const TEnemy_Class& enemy, const TShip_Class_Set& hulls) {
    // Takes the last hull whose name matches exactly, letter case included.
    return hulls.Get(hulls.Find_Last_Exact(
        enemy.Enemy_Ship_Purchase_Class_Name,
        [](const TClass_Starting_Player_Ship& ship) -> const std::string& { return ship.Ship_Class_Name; }));
}

std::optional<std::uint16_t> Find_Response_Range_Distance(const TEnemy_Class_List& list, std::string_view name) {
    // Scans from the end, so a name listed twice yields the later distance. Names are 0-based and
    // Get_Item is 1-based, hence i - 1 against i.
    for (int i = static_cast<int>(list.Response_Range_Names.size()); i >= 1; --i)
        if (Same_Text(list.Response_Range_Names[static_cast<std::size_t>(i - 1)], name))
            return list.Response_Range_Distances.Get_Item(i);
    return std::nullopt;
}

}  // namespace vantorex
