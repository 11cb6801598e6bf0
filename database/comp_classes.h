#pragma once
// Component classes: every ship component that can exist in a game (weapons,
// engines, shields, armor, cargo holds, trade goods, ...) is made from one of
// these, read from the components file. Other files refer to a class by its
// Class Name; several classes may share one, and a look-up by name then picks
// one of them at random.
//
// Record 1 of the file is the settings record ("General Item Info"); every
// later record is one class, so the class of record n has ID n - 1.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/requirements.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"
#include "foundation/effect_list.h"

namespace vantorex {

class TComp_Class {
public:
    std::uint16_t ID = 0;  // position in the list, set when the class is added
    std::string Class_Name;
    std::string Name;
    std::string Description;
    std::string Allowed_Vehicle_Types;  // free text: a vehicle type is allowed when its name occurs in it
    std::string Space_Object_XFile_Name;
    std::uint16_t Picture_Bitmap_Index = 0;
    std::string Placement_Locations;
    std::uint8_t Default_Repair_Priority = 9;
    std::uint16_t Tonnage_Space_Taken = 0;
    std::uint16_t Tonnage_Structure = 0;
    std::uint16_t Level_Minimum = 0;
    bool Illegal_Cargo = false;
    std::uint16_t Event_ID = 0;
    std::int32_t Base_Credit_Value = 0;
    std::string Sound_Filename;
    std::int32_t Energy_Consumption = 0;
    std::uint8_t Weapon_Type = 0;  // Weapon_Type 1 .. 5; 0 is no weapon
    // Weapon_Targets[c] for Space_Object_Category c = 1 .. 19 ([0] unused).
    std::array<bool, 20> Weapon_Targets{};
    double Weapon_Damage_Point_Blank = 0.0;  // scaled by the campaign's weapon factor
    double Weapon_Damage_Dec_Per_10_Rng = 0.0;
    double Weapon_Damage_Inc_Per_Level = 0.0;
    double Weapon_Damage_Maximum_Range = 0.0;  // scaled by the campaign's weapon factor
    std::uint8_t Weapon_Damage_Type = 0;       // Damage_Type 1 .. 11; 0 none
    std::int32_t Weapon_Reload_Rate_MS = 0;
    std::string Weapon_Display_Effect_Name;
    std::string Weapon_Explosion_Effect_Name;
    std::uint32_t Weapon_Beam_Burn_Color = 0;  // device colour
    bool Weapon_Autofires = false;
    double Weapon_Mine_Activation_Time = 0.0;  // seconds; mines only
    TRequirements Requirements;
    TEffect_List Effects;
};

class TComp_Class_List {
public:
    TDefinition_Set<TComp_Class> Classes;
    std::string File_Name;  // the components file last loaded into the list

    // From the settings record: how a component's value and energy use grow
    // with its level.
    std::uint16_t Comp_Base_Credit_Value_Mod_Per_Level_Add_Percent = 0;
    std::uint16_t Comp_Energy_Consumption_Mod_Per_Level_Add_Percent = 0;
    std::uint16_t Comp_Base_Credit_Value_Mod_Per_Level_Add_Amt = 0;
    std::uint16_t Comp_Energy_Consumption_Mod_Per_Level_Add_Amt = 0;
};

// Reads a components file into the list it is given, with weapon damage and
// range multiplied by the weapon scaling factor.
class TComp_Class_Data_File_Loader : public TData_File_Loader {
public:
    TComp_Class_Data_File_Loader(std::string file_name, TComp_Class_List& list, double weapon_scaling_factor = 1.0)
        : TData_File_Loader(std::move(file_name)), list_(list), weapon_scaling_factor_(weapon_scaling_factor) {}

protected:
    void Process_Record(int record_number) override;

private:
    void Read_Settings();
    void Read_Weapon(TComp_Class& component);

    TComp_Class_List& list_;
    double weapon_scaling_factor_;
};

// The game's component classes; null until the first Load_Comp_Classes.
extern std::unique_ptr<TComp_Class_List> Comp_Class_List;

// Creates Comp_Class_List when needed and loads the file (full path) into it,
// unless that file was the last one loaded into it without errors (exact
// compare) with the same factor: then nothing is read and the result is true.
// A failed load is not remembered, so the next call tries again. Errors: see
// Load_Comp_Class_List.
bool Load_Comp_Classes(const std::string& file_name, std::vector<std::string>* error_list = nullptr,
                       double weapon_scaling_factor = 1.0);

// Empties the list, sets its File_Name and loads the file into it. True
// without errors. With errors: when the caller gives an error list, it is
// emptied and receives every error line and nothing is shown; otherwise the
// lines are shown under "Item Class Data File Errors: ". The given error list
// is emptied on every call.
bool Load_Comp_Class_List(TComp_Class_List& list, const std::string& file_name,
                          std::vector<std::string>* error_list = nullptr, double weapon_scaling_factor = 1.0);

// Frees Comp_Class_List and forgets which file it held (game shutdown).
void Free_Comp_Class_List();

// Frees every class of the list; its count becomes 0.
void Clear_Comp_Class_List(TComp_Class_List& list);

// The class with that ID; null for 0, an ID above the count or an empty position.
TComp_Class* Get_Comp_Class(const TComp_Class_List& list, std::uint16_t id);
std::uint16_t Get_Comp_Class_Count(const TComp_Class_List& list);

// Stores a copy of the class. With ID 0 the copy is appended and gets ID
// count + 1; otherwise it takes the place of (or fills) that ID. Answers the
// ID. An ID past 65535 raises ERange_Error.
std::uint16_t Add_Comp_Class(TComp_Class_List& list, const TComp_Class& component, std::uint16_t id);
// Stores a copy at the first empty position 1 .. count, or appends it.
std::uint16_t Add_Comp_Class_First_Free(TComp_Class_List& list, const TComp_Class& component);

// Copies every field, the weapon targets, requirements and effects included.
void Assign_Comp_Class(TComp_Class& target, const TComp_Class& source);

// One of the classes whose Class Name equals the name in any letter case,
// chosen at random when there are several; null when there is none.
TComp_Class* Find_Comp_Class_By_Name(const TComp_Class_List& list, std::string_view name);

// 1000 / Weapon Reload Rate MS * Energy Consumption; 0 without a reload rate.
double Get_Comp_Class_Energy_Per_Second(const TComp_Class& component);

// True when the lower-cased name of the Space_Object_Category occurs in the
// lower-cased Allowed Vehicle Types. False for a code outside the categories.
bool Comp_Class_Allows_Vehicle_Type(const TComp_Class& component, int category);

}  // namespace vantorex
