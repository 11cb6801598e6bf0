/*
 * Reads store records into the global Store_Classes, each record at its record number with that
 * number as its ID. Each record's nested component groups and classes are flattened into three
 * parallel lists: group name, class name and appearance chance, one entry per class.
 * Load_Store_Classes empties the set and notes the file before the loader runs.
 */
#include "database/store_classes.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "database/numbered_field_name.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {

TDefinition_Set<TStore_Class> Store_Classes;
std::string Store_Class_File_Name;

void TStore_Class_Data_File_Loader::Process_Record(int record_number) {
    // Checked before Place, so record 65536 throws with nothing placed rather than wrapping to ID
    // 0.
    if (record_number > std::numeric_limits<std::uint16_t>::max())
        throw ERange_Error("Store record " + std::to_string(record_number) + " has no 16-bit ID");
    TStore_Class& store = stores_.Place(record_number, std::make_unique<TStore_Class>());
    store.ID = static_cast<std::uint16_t>(record_number);
    Get_String("Store Name", store.Store_Name);
    Set_Record_Name(store.Store_Name);
    Get_Word("Buy Cost Modifier Percentage Min", store.Buy_Cost_Modifier_Percentage_Min);
    Get_Word("Buy Cost Modifier Percentage Max", store.Buy_Cost_Modifier_Percentage_Max);
    Get_Word("Sell Cost Modifier Percentage Min", store.Sell_Cost_Modifier_Percentage_Min);
    Get_Word("Sell Cost Modifier Percentage Max", store.Sell_Cost_Modifier_Percentage_Max);
    Get_Float("Hull Repair Cost Per Unit", store.Hull_Repair_Cost_Per_Unit);
    Get_Float("Energy Repair Cost Per Unit", store.Energy_Repair_Cost_Per_Unit);
    Get_Float("Crew Repair Cost Per Unit", store.Crew_Repair_Cost_Per_Unit);
    Get_Float("Cargo Repair Cost Per Unit", store.Cargo_Repair_Cost_Per_Unit);
    Get_Bool("Buys Illegal Cargo", store.Buys_Illegal_Cargo);
    Get_Float("Chance For Component Effects Per Ship Level", store.Chance_For_Component_Effects_Per_Ship_Level);
    // Read through a 16-bit temporary and widened; the field keeps its default 0 when the file
    // lacks it.
    std::uint16_t offset = 0;
    if (Get_Word("Comp Min Level Ship Level Offset", offset)) store.Comp_Min_Level_Ship_Level_Offset = offset;
    // Reset so the second offset starts from 0 just as the first did.
    offset = 0;
    if (Get_Word("Comp Max Level Ship Level Offset", offset)) store.Comp_Max_Level_Ship_Level_Offset = offset;
    Get_String("Component Grouping Type", store.Component_Grouping_Type);

    std::uint16_t group_count = 0;
    Get_Word("Number of Component Groups", group_count);
    // Reused across iterations; class_prefix is started from the current group_prefix, giving
    // names such as "Comp Group 2 Comp Class 3 Name".
    TNumbered_Field_Name group_prefix, class_prefix;
    std::string group_name, class_name;
    for (int group = 1; group <= group_count; ++group) {
        group_prefix.Start("Comp Group ", group);
        // Cleared so a group without a name field gets an empty name, not the previous group's.
        group_name.clear();
        Get_String(group_prefix(" Name"), group_name);
        std::uint16_t class_count = 0;
        Get_Word(group_prefix(" Number of Component Classes"), class_count);
        // Room for the group's classes, but never more than the record has
        // fields: a count is only a claim of the file.
        const std::size_t room =
            store.Group_Names.size() + std::min<std::size_t>(class_count, Current_Record().Fields().size());
        if (room > store.Group_Names.capacity()) {
            const std::size_t capacity = std::max(room, 2 * store.Group_Names.capacity());
            store.Group_Names.reserve(capacity);
            store.Comp_Class_Names.reserve(capacity);
        }
        for (int comp_class = 1; comp_class <= class_count; ++comp_class) {
            class_prefix.Start(group_prefix, " Comp Class ", comp_class);
            class_name.clear();
            Get_String(class_prefix(" Name"), class_name);
            const std::string_view chance_field = class_prefix(" Appearance Chance");
            // Read as a signed 32-bit value so that a number such as 300 is rejected here instead
            // of wrapping to a byte.
            std::int32_t chance = 0;
            Get_Integer(chance_field, chance);
            if (chance < 0 || chance > 255)
                throw ERange_Error(std::string(chance_field) + " " + std::to_string(chance) + " is outside 0..255");
            // The group name is copied once per class; class_name is moved because it is cleared
            // before the next read.
            store.Group_Names.push_back(group_name);
            store.Comp_Class_Names.push_back(std::move(class_name));
            store.Appearance_Chances.Add(static_cast<std::uint8_t>(chance));
        }
    }
}

bool Load_Store_Classes(const std::string& file_name, const std::function<void(const std::string&)>& warning_log) {
    // Emptied before the file name is noted and before the loader starts.
    Clear_Store_Classes();
    Store_Class_File_Name = file_name;
    TStore_Class_Data_File_Loader loader(file_name, Store_Classes);
    return Load_And_Report(loader, Error_Headers::Store_Class, warning_log);
}

void Clear_Store_Classes() { Store_Classes.Clear(); }

}  // namespace vantorex
