#pragma once
// Enemy classes: every computer-controlled ship is made from one. A class
// names the hull the ship is built on, how its AI behaves, which components it
// carries and uses, and what its race's outfitting rules may be overridden
// with.
//
// Record 1 of the enemies file is the settings record ("General Enemy Info"):
// what all enemies share (resistances by level, response ranges, tonnage by
// difficulty, components every ship must have) and the outfitting rules of
// each race. Every later record is one class, so the class of record n has
// ID n - 1.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/load_notes.h"
#include "database/ship_classes.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"
#include "foundation/effect_list.h"
#include "foundation/value_lists.h"

namespace vantorex {

// A component the ship may carry as loot: a component Class Name and its
// chance, kept as the file wrote it.
struct TEnemy_Comps_Carried {
    std::string Class;
    std::string Chance;
};

// A component the ship is fitted with: a component Class Name and the slot
// location it goes to.
struct TEnemy_Comps_For_Use {
    std::string Class;
    std::string Location;
};

class TEnemy_Class {
public:
    std::uint16_t ID = 0;  // position in the list, set when the class is added
    std::string Name;
    std::string Displayed_Name;
    std::string Comps_Carried_Grouping_Name;     // a random carried-components table
    std::string Enemy_Ship_Purchase_Class_Name;  // the hull: a Ship Class Name of
                                                 // the enemy hull file
    std::string Weapon_Preference_Name;
    bool Gets_Unique_Ship_Name = false;
    std::string Event_ID;
    std::uint16_t Intelligence_Category = 0;  // AI_Skill_Level 1 .. 4; 0 when the file's text is none of them
    std::string Race_Group;
    bool Does_Attack_Player = true;
    std::string Response_Range;  // the name of a response range of the settings record
    std::string AI_Script_Name_Outside_Response_Range;
    std::string AI_Script_Name_Within_Range;
    // Entry i of the file ("Comp Carried i ...") at [i - 1]; every announced
    // entry exists, with empty texts for missing fields.
    std::vector<TEnemy_Comps_Carried> Components_Carried;
    bool Randomly_Generate_Components_For_Use = false;
    std::vector<TEnemy_Comps_For_Use> Components_For_Use;  // "Comp For Use i ..." at [i - 1]
    std::string Store_ID;
    std::string Communication_Talk_Group_Name;
    // The four percentages and the weapon limit replace the race's rules only
    // when the override is set; otherwise they are not read and stay 0.
    bool Override_Tonnage_Usage_Percent_For_Race = false;
    std::uint16_t Override_Weapon_Tonnage_Usage_Percent = 0;
    std::uint16_t Override_Shield_Tonnage_Usage_Percent = 0;
    std::uint16_t Override_Armor_Tonnage_Usage_Percent = 0;
    std::uint16_t Override_Cargo_Hold_Tonnage_Usage_Percent = 0;
    std::uint16_t Override_Max_Weapons = 0;
    TEffect_List Effects;
};

// The components of one weapon category a race chooses from; the four lists
// are parallel (selection k at position k of each).
struct TEnemy_Weapon_Category {
    std::string Name;
    std::vector<std::string> Comp_Classes;
    TWordList Chances;
    TWordList Inc_Chances_Per_Difficulty;
    TWordList Inc_Chances_Per_Level;
};

// How many weapons of which categories a ship with this preference gets;
// Categories and Num_To_Place are parallel.
struct TEnemy_Weapon_Preference {
    std::string Name;
    std::vector<std::string> Categories;
    TWordList Num_To_Place;
};

// One of a race's choice tables (engines, shield generators, armor,
// reactors): four parallel lists, choice k at position k of each.
struct TEnemy_Component_Choices {
    std::vector<std::string> Classes;
    TWordList Chance;
    TWordList Inc_Chance_Per_Difficulty;
    TWordList Inc_Chance_Per_Level;
};

// Components a race wants on its ships. The lists are parallel; Ship_Names is
// used by the class wanted components only (the ship class the component is
// for) and stays empty for the race's general wanted components.
struct TEnemy_Wanted_Components {
    std::vector<std::string> Ship_Names;
    std::vector<std::string> Classes;
    std::vector<std::string> Sections;
    TWordList Chance;
    TWordList Inc_Chance_Per_Difficulty;
    TWordList Inc_Chance_Per_Level;
    TWordList One_Per_Hull_Tonnage;
    TWordList Num_Cargo_Comps;

    int Count() const { return static_cast<int>(Classes.size()); }
};

// Owner kinds of the cargo lists.
inline constexpr std::uint16_t Cargo_Owner_Class_Wanted_Component = 1;
inline constexpr std::uint16_t Cargo_Owner_Wanted_Component = 2;

// The cargo components of both kinds of wanted component, five parallel
// lists. Owner_Number is the owner's number in the file ("Class Wanted Comp
// w" / "Wanted Comp w"), whether or not that owner was kept.
struct TEnemy_Cargo_Components {
    TWordList Owner_Kind;  // Cargo_Owner_Class_Wanted_Component or
                           // Cargo_Owner_Wanted_Component
    TWordList Owner_Number;
    std::vector<std::string> Names;
    TWordList Min_Amounts;
    TWordList Max_Amounts;

    int Count() const { return static_cast<int>(Names.size()); }
};

// The outfitting rules of one race.
class TEnemy_Race_Settings {
public:
    std::string Name;
    // Category c of the file ("Weapon Cat c") at [c - 1]; every announced
    // category exists, with an empty name when its fields are missing.
    std::vector<TEnemy_Weapon_Category> Weapon_Categories;
    std::vector<TEnemy_Weapon_Preference> Weapon_Preferences;  // "Weap Pref p" at [p - 1]
    TEnemy_Component_Choices Engines;
    TEnemy_Component_Choices Shield_Generators;
    TEnemy_Component_Choices Armor;
    TEnemy_Component_Choices Reactors;
    std::uint16_t Weapon_Tonnage_Usage_Percent = 0;
    std::uint16_t Shield_Tonnage_Usage_Percent = 0;
    std::uint16_t Armor_Tonnage_Usage_Percent = 0;
    std::array<double, 4> Shield_Strength_Ratios{};  // "Shield i Strength Ratio" at [i - 1]
    std::array<double, 4> Armor_Strength_Ratios{};   // "Armor i Strength Ratio" at [i - 1]
    TEnemy_Wanted_Components Class_Wanted_Components;
    TEnemy_Wanted_Components Wanted_Components;
    TEnemy_Cargo_Components Cargo_Components;
};

// Components every race's ships of one kind must have: parallel lists.
struct TEnemy_Must_Have_Components {
    std::vector<std::string> Classes;
    std::vector<std::string> Sections;
};

class TEnemy_Class_List {
public:
    TDefinition_Set<TEnemy_Class> Classes;
    std::string File_Name;  // the enemies file last loaded into the list

    // From the settings record.
    std::uint16_t Enemy_Base_Resist_All_Start = 0;
    std::uint16_t Enemy_Resist_All_Modifier_Per_Level_Added_Amount = 0;
    std::vector<std::string> Response_Range_Names;  // parallel with the distances
    TWordList Response_Range_Distances;
    std::uint16_t Tonnage_Percent_For_Easy_Difficulty = 0;
    std::uint16_t Tonnage_Percent_For_Average_Difficulty = 0;
    std::uint16_t Tonnage_Percent_For_Advanced_Difficulty = 0;
    std::uint16_t Tonnage_Percent_For_Expert_Difficulty = 0;
    TEnemy_Must_Have_Components Must_Have_Ship_Components;
    TEnemy_Must_Have_Components Must_Have_Fighter_Components;
    TEnemy_Must_Have_Components Must_Have_Satellite_Components;
    std::vector<TEnemy_Race_Settings> Races;  // "Race r" at [r - 1]
};

// Reads an enemies file into the list it is given: the settings record into
// the list's own fields and every later record as a class.
//
// Besides the error lines it keeps load notes for content the game accepts
// but that is probably a mistake: override values the class ignores, cargo
// components kept for a wanted component that was dropped, a response range
// the settings record does not name, and (only when a hull set is given with
// Check_Hulls_Against) a hull name no hull of that set has.
class TEnemy_Class_Data_File_Loader : public TData_File_Loader {
public:
    TEnemy_Class_Data_File_Loader(std::string file_name, TEnemy_Class_List& list)
        : TData_File_Loader(std::move(file_name)), list_(list) {}

    // The hulls the classes' "Enemy Ship Purchase Class Name" must name
    // (exact letter case); `hull_file` is only used in the note's text.
    void Check_Hulls_Against(const TShip_Class_Set& hulls, std::string hull_file) {
        hulls_ = &hulls;
        hull_file_ = std::move(hull_file);
    }

    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override { notes_.Clear(); }
    void Process_Record(int record_number) override;

private:
    void Read_Settings();
    void Read_Must_Haves(std::string_view count_field, const std::string& prefix, TEnemy_Must_Have_Components& target);
    void Read_Race(const std::string& prefix, TEnemy_Race_Settings& race);
    void Read_Weapon_Category(const std::string& prefix, TEnemy_Weapon_Category& category);
    void Read_Weapon_Preference(const std::string& prefix, TEnemy_Weapon_Preference& preference);
    void Read_Choices(const std::string& count_field, const std::string& item_prefix,
                      TEnemy_Component_Choices& choices);
    void Read_Wanted(const std::string& race_prefix, bool class_wanted, TEnemy_Race_Settings& race);
    void Read_Overrides(TEnemy_Class& enemy);
    void Note_References(const TEnemy_Class& enemy);
    std::uint16_t Read_Count(std::string_view field_name);

    TEnemy_Class_List& list_;
    const TShip_Class_Set* hulls_ = nullptr;
    std::string hull_file_;
    TLoad_Notes notes_;
};

// The game's enemy classes; null until the first Load_Enemy_Classes.
extern std::unique_ptr<TEnemy_Class_List> Enemy_Class_List;

// Creates Enemy_Class_List when needed and loads the file (full path) into
// it, unless that file was the last one loaded into it without errors (exact
// compare): then nothing is read and the result is true. A failed load is not
// remembered, so the next call reads the file again. Errors: see
// Load_Enemy_Class_List.
bool Load_Enemy_Classes(const std::string& file_name, std::vector<std::string>* error_list = nullptr);

// Empties the list, sets its File_Name and loads the file into it. True
// without errors. With errors: when the caller gives an error list, it
// receives every error line and nothing is shown; otherwise the lines are
// shown under "Enemy Class Data File Errors: ". The given error list is
// emptied on every call.
bool Load_Enemy_Class_List(TEnemy_Class_List& list, const std::string& file_name,
                           std::vector<std::string>* error_list = nullptr);

// Frees Enemy_Class_List and forgets which file it held (game shutdown).
void Free_Enemy_Class_List();

// Frees every class and race; the settings values become 0 and their lists
// empty.
void Clear_Enemy_Class_List(TEnemy_Class_List& list);

// The class with that ID; null for 0, an ID above the count or an empty
// position.
TEnemy_Class* Get_Enemy_Class(const TEnemy_Class_List& list, std::uint16_t id);
std::uint16_t Get_Enemy_Class_Count(const TEnemy_Class_List& list);

// Stores a copy of the class. With ID 0 the copy is appended and gets ID
// count + 1; otherwise it takes the place of (or fills) that ID. Answers the
// ID. An ID past 65535 raises ERange_Error.
std::uint16_t Add_Enemy_Class(TEnemy_Class_List& list, const TEnemy_Class& enemy, std::uint16_t id);
// Stores a copy at the first empty position 1 .. count, or appends it.
std::uint16_t Add_Enemy_Class_First_Free(TEnemy_Class_List& list, const TEnemy_Class& enemy);

// Copies every field; the target gets component entries and effects of its own.
void Assign_Enemy_Class(TEnemy_Class& target, const TEnemy_Class& source);

// One of the classes whose Name equals the name in any letter case, chosen at
// random when there are several; null when there is none.
TEnemy_Class* Find_Enemy_Class_By_Name(const TEnemy_Class_List& list, std::string_view name);

// The hull the class is built on: the last hull of the set whose Ship Class
// Name equals the class's Enemy Ship Purchase Class Name exactly, letter case
// included; null when there is none. The game keeps one hull set, so the
// caller loads the enemy hull file into it first.
TClass_Starting_Player_Ship* Find_Enemy_Purchase_Ship_Class(const TEnemy_Class& enemy,
                                                            const TShip_Class_Set& hulls = Starting_Player_Ships);

// The distance of the settings record's response range with that name (any
// letter case, the last such range); nothing when there is none.
std::optional<std::uint16_t> Find_Response_Range_Distance(const TEnemy_Class_List& list, std::string_view name);

}  // namespace vantorex
