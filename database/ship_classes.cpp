/*
 * Reads ship-class records into a TShip_Class_Set and keeps the shared set Starting_Player_Ships
 * together with the name of the file that last filled it cleanly. Process_Record builds one hull
 * for each named record and places it in the set at the record's number before filling it. It then
 * reads the hull's strings, two enumerations, a counted list of sellers, its base figures and a
 * counted list of starting slots. Load_Starting_Player_Ships clears the shared set, runs the
 * loader through Load_And_Report and records the file name only on success, so a repeated request
 * for that file returns at once.
 */
#include "database/ship_classes.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {

TShip_Class_Set Starting_Player_Ships;

namespace {

// The file whose load filled Starting_Player_Ships without an error; empty
// when the set holds nothing trustworthy.
std::string Loaded_File_Name;

// An enumeration field compared exactly with its names; unknown or missing
// gives 0 and an unknown-value line.
std::uint8_t Read_Enumeration(TData_File_Loader& loader, const char* field_name, const Name_Table& names) {
    std::string text;
    loader.Get_Field(field_name, text, true);
    // A matched name returns its code narrowed to 8 bits. The text is compared as it stands, so a
    // name in other letter case counts as unknown.
    if (const auto code = names.Code_Of(text)) return static_cast<std::uint8_t>(*code);
    loader.Report_Unknown_Value(text, field_name);
    return 0;
}

}  // namespace

int TClass_Starting_Player_Ship::Starting_Slot_Count() const {
    // With 3 class names and 2 locations this returns 2, and the third name is never paired with a
    // location.
    return static_cast<int>(std::min(Starting_Component_Class_Names.size(), Starting_Component_Locations.size()));
}

void TClass_Starting_Plr_Ship_Data_File_Loader::Process_Record(int record_number) {
    std::string name;
    // This runs before the range test, so a nameless record numbered past 65535 is skipped instead
    // of raising.
    if (!Get_Field("Ship Class Name", name, true)) return;
    // IDs are 16-bit everywhere a hull is referred to.
    if (record_number > std::numeric_limits<std::uint16_t>::max())
        throw ERange_Error("Ship class record " + std::to_string(record_number) + " is past the last ID");
    Set_Record_Name(name);
    auto owned = std::make_unique<TClass_Starting_Player_Ship>();
    TClass_Starting_Player_Ship& ship = *owned;
    ship.ID = static_cast<std::uint16_t>(record_number);
    ship.Ship_Class_Name = name;
    // Ownership moves into the set here, but ship still refers to the same object, so every read
    // below fills the stored hull.
    ships_.Place(record_number, std::move(owned));

    Get_String("Short Description", ship.Short_Description);
    Get_String("Ship Descriptive Class Name", ship.Ship_Descriptive_Class_Name);
    Get_String("Displayed Size Name", ship.Displayed_Size_Name);
    Get_String("Space Object XFile Name", ship.Space_Object_XFile_Name);
    Get_String("Component Configuration Slots Name", ship.Component_Configuration_Slots_Name);
    Get_String("Portrait Bitmap Filename", ship.Portrait_Bitmap_Filename);
    Get_String("Shield Layout Bitmap Filename", ship.Shield_Layout_Bitmap_Filename);
    Get_String("Side View Portrait Filename", ship.Side_View_Portrait_Filename);

    ship.Stationary_Platform_Type = Read_Enumeration(*this, "Stationary Platform Type", Weapon_Mount_Names);
    // An unknown target type name stores 0 through Read_Enumeration, which replaces the field's
    // default of 1.
    ship.Target_Type = Read_Enumeration(*this, "Target Type", Space_Object_Category_Names);

    std::uint16_t sellers = 0;
    Get_Word("Number Of Sellers", sellers);
    // The count is 16-bit, so the loop reads at most 65535 sellers, and a count of 0 reads none.
    for (int i = 1; i <= sellers; ++i) {
        const std::string stem = "Seller " + std::to_string(i);
        std::string id;
        Get_String(stem + " ID", id);
        std::uint16_t chance = 0;
        Get_Word(stem + " Chance Class Available", chance);
        // Both fields are read before this check, and a blank ID drops its chance too, which keeps
        // the two seller lists the same length. For example, with 3 sellers and seller 2 blank,
        // seller 3 lands at index 1 and its chance is item 2.
        if (id.empty()) continue;
        ship.Seller_IDs.push_back(id);
        ship.Seller_Chances.Add(chance);
    }

    Get_Integer("Ship Buy Credit Value", ship.Ship_Buy_Credit_Value);
    Get_Integer("Ship Sell Credit Value", ship.Ship_Sell_Credit_Value);
    Get_Integer("Base Hull Tonnage", ship.Base_Hull_Tonnage);
    Get_Integer("Base Cargo Hold Tonnage", ship.Base_Cargo_Hold_Tonnage);
    Get_Float("Base Maximum Speed", ship.Base_Maximum_Speed);
    Get_Float("Base Acceleration", ship.Base_Acceleration);
    Get_Float("Base Turn Rate", ship.Base_Turn_Rate);
    Get_Integer("Base Crew Compliment", ship.Base_Crew_Compliment);
    Get_Integer("Base Hull", ship.Base_Hull);
    Get_Integer("Base Energy", ship.Base_Energy);
    for (int i = 1; i <= 4; ++i)
        Get_Integer("Base Armor " + std::to_string(i), ship.Base_Armor[static_cast<std::size_t>(i - 1)]);
    for (int i = 1; i <= 4; ++i)
        Get_Integer("Base Shields " + std::to_string(i), ship.Base_Shields[static_cast<std::size_t>(i - 1)]);

    Get_Byte("Base Resistance Shield Piercing", ship.Base_Resistance_Shield_Piercing);
    Get_Byte("Base Resistance Armor Piercing", ship.Base_Resistance_Armor_Piercing);
    Get_Byte("Base Resistance Crew Toxins", ship.Base_Resistance_Crew_Toxins);
    Get_Byte("Base Resistance Energy Absorption", ship.Base_Resistance_Energy_Absorption);
    Get_Byte("Base Resistance Psychic", ship.Base_Resistance_Psychic);
    Get_Byte("Base Resistance Speed Reduction", ship.Base_Resistance_Speed_Reduction);

    Get_Float("Base Hull Regeneration Rate Per Second", ship.Base_Hull_Regeneration_Rate_Per_Second);
    Get_Float("Base Armor Regeneration Rate Per Second", ship.Base_Armor_Regeneration_Rate_Per_Second);
    Get_Float("Base Shields Regeneration Rate Per Second", ship.Base_Shields_Regeneration_Rate_Per_Second);
    Get_Float("Base Energy Regeneration Rate Per Second", ship.Base_Energy_Regeneration_Rate_Per_Second);
    Get_Float("Base Crew Regeneration Rate Per Second", ship.Base_Crew_Regeneration_Rate_Per_Second);
    Get_Float("Base Crew Death Rate Per Second", ship.Base_Crew_Death_Rate_Per_Second);
    Get_Float("Base Radar Map Range", ship.Base_Radar_Map_Range);
    Get_Float("Base Attack Ability", ship.Base_Attack_Ability);
    Get_Float("Base Defense Ability", ship.Base_Defense_Ability);

    Get_String("Engine Sound", ship.Engine_Sound);
    Get_Word("Viewing Distance Rotating Portrait", ship.Viewing_Distance_Rotating_Portrait);
    Get_Word("Viewing Distance Side", ship.Viewing_Distance_Side);
    Get_Word("Viewing Distance Overhead", ship.Viewing_Distance_Overhead);
    Get_Word("Viewing Distance Above Behind XY", ship.Viewing_Distance_Above_Behind_XY);
    Get_Word("Viewing Distance Above Behind Z", ship.Viewing_Distance_Above_Behind_Z);

    std::uint16_t slots = 0;
    Get_Word("Num Starting Configuration Slots", slots);
    // Each list grows only when its own field is read. With 3 slots and slot 2's location missing,
    // the names are a, b, c and the locations are l1, l3, so Starting_Slot_Count pairs a with l1
    // and b with l3.
    for (int i = 1; i <= slots; ++i) {
        const std::string stem = "Config Slot " + std::to_string(i);
        std::string text;
        if (Get_String(stem + " Component Class Name", text)) ship.Starting_Component_Class_Names.push_back(text);
        if (Get_String(stem + " Location", text)) ship.Starting_Component_Locations.push_back(text);
    }
    // The game pairs names and locations only as far as the shorter list goes.
    const auto names = ship.Starting_Component_Class_Names.size();
    const auto locations = ship.Starting_Component_Locations.size();
    // A mismatch keeps the hull and only adds a note under the slot-count field; callers read
    // these notes through Get_Load_Notes.
    if (names != locations)
        notes_.Add(*this, "Num Starting Configuration Slots",
                   "hull \"" + ship.Ship_Class_Name + "\" has " + std::to_string(names) +
                       " starting component class names but " + std::to_string(locations) + " locations; only the first " +
                       std::to_string(std::min(names, locations)) + " starting slots are used");
}

bool Load_Starting_Player_Ships(const std::string& file_name) {
    // The emptiness test stops an empty file name from matching the cleared state and skipping the
    // load.
    if (!Loaded_File_Name.empty() && file_name == Loaded_File_Name) return true;
    // Clearing before the load also empties Loaded_File_Name, so if this load fails, the next call
    // for the same file loads it again.
    Clear_Starting_Player_Ships();
    TClass_Starting_Plr_Ship_Data_File_Loader loader(file_name, Starting_Player_Ships);
    if (!Load_And_Report(loader, Error_Headers::Starting_Player_Ships)) return false;
    Loaded_File_Name = file_name;
    return true;
}

void Clear_Starting_Player_Ships() {
    Starting_Player_Ships.Clear();
    Loaded_File_Name.clear();
}

}  // namespace vantorex
