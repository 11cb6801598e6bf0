#pragma once
// Ship classes: one hull each, with its names and pictures, mesh, slot
// layout, sellers and prices, base statistics, resistances, camera distances
// and the components it starts with.
//
// The same record layout serves three files the campaign names (the starting
// hulls, the hulls the player can buy and the hulls enemies are built on).
// One of them is loaded at a time into the one set Starting_Player_Ships, so
// a caller loads the file it needs before it looks a hull up.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/load_notes.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"
#include "foundation/value_lists.h"

namespace vantorex {

class TClass_Starting_Player_Ship {
public:
    std::uint16_t ID = 0;  // the record number, which is its position in the set
    std::string Ship_Class_Name;
    std::string Short_Description;
    std::string Ship_Descriptive_Class_Name;
    std::string Displayed_Size_Name;
    std::string Space_Object_XFile_Name;
    std::string Component_Configuration_Slots_Name;
    std::string Portrait_Bitmap_Filename;
    std::string Shield_Layout_Bitmap_Filename;
    std::string Side_View_Portrait_Filename;
    std::uint8_t Stationary_Platform_Type = 0;  // Weapon_Mount
    std::uint8_t Target_Type = 1;               // Space_Object_Category; every loaded record sets it

    // Sellers: Seller_IDs[k] sells with chance Seller_Chances item k + 1.
    std::vector<std::string> Seller_IDs;
    TWordList Seller_Chances;

    std::int32_t Ship_Buy_Credit_Value = 0;
    std::int32_t Ship_Sell_Credit_Value = 0;
    std::int32_t Base_Hull_Tonnage = 0;
    std::int32_t Base_Cargo_Hold_Tonnage = 0;
    double Base_Maximum_Speed = 0.0;
    double Base_Acceleration = 0.0;
    double Base_Turn_Rate = 0.0;
    std::int32_t Base_Crew_Compliment = 0;
    std::int32_t Base_Hull = 0;
    std::array<std::int32_t, 4> Base_Armor{};    // Base_Armor[i - 1] is "Base Armor i"
    std::array<std::int32_t, 4> Base_Shields{};  // Base_Shields[i - 1] is "Base Shields i"
    std::int32_t Base_Energy = 0;
    std::uint8_t Base_Resistance_Shield_Piercing = 0;
    std::uint8_t Base_Resistance_Armor_Piercing = 0;
    std::uint8_t Base_Resistance_Crew_Toxins = 0;
    std::uint8_t Base_Resistance_Energy_Absorption = 0;
    std::uint8_t Base_Resistance_Psychic = 0;
    std::uint8_t Base_Resistance_Speed_Reduction = 0;
    double Base_Hull_Regeneration_Rate_Per_Second = 0.0;
    double Base_Armor_Regeneration_Rate_Per_Second = 0.0;
    double Base_Shields_Regeneration_Rate_Per_Second = 0.0;
    double Base_Energy_Regeneration_Rate_Per_Second = 0.0;
    double Base_Crew_Regeneration_Rate_Per_Second = 0.0;
    double Base_Crew_Death_Rate_Per_Second = 0.0;
    double Base_Radar_Map_Range = 0.0;
    double Base_Attack_Ability = 0.0;
    double Base_Defense_Ability = 0.0;
    std::string Engine_Sound;
    std::uint16_t Viewing_Distance_Rotating_Portrait = 0;
    std::uint16_t Viewing_Distance_Side = 0;
    std::uint16_t Viewing_Distance_Overhead = 0;
    std::uint16_t Viewing_Distance_Above_Behind_XY = 0;
    std::uint16_t Viewing_Distance_Above_Behind_Z = 0;

    // The starting components: each list gets an entry only for a field the
    // file has, so a slot without a location leaves the lists of different
    // lengths. Read them together through Starting_Slot_Count.
    std::vector<std::string> Starting_Component_Class_Names;
    std::vector<std::string> Starting_Component_Locations;

    // Starting slots that have both a class name and a location: the shorter
    // of the two lists.
    int Starting_Slot_Count() const;
};

using TShip_Class_Set = TDefinition_Set<TClass_Starting_Player_Ship>;

// Reads a ship-class file into the set it is given. Record n becomes the
// class at position n with ID n; a record without "Ship Class Name" stores
// nothing and its position stays empty. A hull whose starting-slot lists
// differ in length gets a load note.
class TClass_Starting_Plr_Ship_Data_File_Loader : public TData_File_Loader {
public:
    TClass_Starting_Plr_Ship_Data_File_Loader(std::string file_name, TShip_Class_Set& ships)
        : TData_File_Loader(std::move(file_name)), ships_(ships) {}

    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override { notes_.Clear(); }
    void Process_Record(int record_number) override;

private:
    TShip_Class_Set& ships_;
    TLoad_Notes notes_;
};

// The hulls of the last ship-class file loaded; positions 1 .. Count, an
// empty position for a record that had no name (readers skip those).
extern TShip_Class_Set Starting_Player_Ships;
inline int Starting_Player_Ship_Count() { return Starting_Player_Ships.Count(); }

// Loads the file (full path) into Starting_Player_Ships unless it is the file
// last loaded cleanly (exact compare), in which case nothing happens and the
// result is true. Errors are shown under "Starting Player Ships Data File
// Errors: " and give false; a failed load is not remembered, so asking for
// the same file again loads it again.
bool Load_Starting_Player_Ships(const std::string& file_name);

// Frees every hull and forgets which file was loaded.
void Clear_Starting_Player_Ships();

}  // namespace vantorex
