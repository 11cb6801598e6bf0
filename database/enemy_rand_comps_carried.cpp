/*
 * Reads random carried-component tables into Enemy_Rand_Comps_Tables and finds them by grouping
 * name. Each record becomes a table at its record number, with sections 1 .. Number of Sections
 * placed in the table's own set; each section holds two chance values and a packed list of
 * possible component class names. Loading empties the set first, and the two finders search either
 * a given set or the global one.
 */
#include "database/enemy_rand_comps_carried.h"

#include <memory>

#include "foundation/error_reports.h"

namespace vantorex {

TDefinition_Set<TCampaign_Enemy_Rand_Comps_Carried> Enemy_Rand_Comps_Tables;

void TCampaign_Enemy_Rand_Comps_Carried_Data_File_Loader::Process_Record(int record_number) {
    TCampaign_Enemy_Rand_Comps_Carried& table =
        tables_.Place(record_number, std::make_unique<TCampaign_Enemy_Rand_Comps_Carried>());

    Get_String("Ship Grouping Name", table.Ship_Grouping_Name);

    Set_Record_Name(table.Ship_Grouping_Name);
    // The count is read as a 16-bit number and then copied into the 32-bit field, so
    // Number_of_Sections stays within 0 .. 65535; a missing field leaves 0 and no sections are
    // placed.
    std::uint16_t section_count = 0;
    Get_Word("Number of Sections", section_count);
    table.Number_of_Sections = section_count;

    for (int s = 1; s <= section_count; ++s) {
        const std::string prefix = "Section " + std::to_string(s);
        // Sections are placed at their file number s whether or not their fields exist, so section
        // s of the file is always at position s.
        TCampaign_Enemy_Rand_Comps_Section& section =
            table.Sections.Place(s, std::make_unique<TCampaign_Enemy_Rand_Comps_Section>());
        // Each chance is assigned only when its read succeeds; otherwise the section keeps its
        // default of 0.
        std::uint16_t value = 0;
        if (Get_Word(prefix + " Base Chance", value)) section.Base_Chance = value;
        value = 0;
        if (Get_Word(prefix + " Chance Per Enemy Level", value)) section.Chance_Per_Enemy_Level = value;
        std::uint16_t class_count = 0;
        Get_Word(prefix + " Number Of Possible Component Classes", class_count);
        // Missing class names are skipped, not stored empty, so the list is packed and can be
        // shorter than class_count.
        for (int c = 1; c <= class_count; ++c) {
            std::string class_name;
            if (Get_String(prefix + " Comp Class " + std::to_string(c) + " Name", class_name))
                section.Possible_Component_Classes.push_back(std::move(class_name));
        }
        // Compares the announced count with the names kept, e.g. 4 against 3, and adds a load note
        // when they differ.
        notes_.Check_Count(*this, prefix + " Number Of Possible Component Classes", class_count,
                           static_cast<int>(section.Possible_Component_Classes.size()), "component classes");
    }
}

bool Load_Enemy_Rand_Comps_Carried(const std::string& file_name,
                                   const std::function<void(const std::string&)>& warning_log) {
    Clear_Enemy_Rand_Comps_Carried();
    TCampaign_Enemy_Rand_Comps_Carried_Data_File_Loader loader(file_name, Enemy_Rand_Comps_Tables);
    return Load_And_Report(loader, Error_Headers::Enemy_Random_Comps_Carried, warning_log);
}

void Clear_Enemy_Rand_Comps_Carried() { Enemy_Rand_Comps_Tables.Clear(); }

// Find_By_Name is given an accessor that yields each table's Ship_Grouping_Name as the compared
// key; its answer goes through Get to become the table pointer.
TCampaign_Enemy_Rand_Comps_Carried* Find_Enemy_Rand_Comps_Carried(
    const TDefinition_Set<TCampaign_Enemy_Rand_Comps_Carried>& tables, std::string_view name) {
    return tables.Get(tables.Find_By_Name(
        name, [](const TCampaign_Enemy_Rand_Comps_Carried& table) -> const std::string& {
            return table.Ship_Grouping_Name;
        }));
}

// Searches the global set filled by Load_Enemy_Rand_Comps_Carried.
TCampaign_Enemy_Rand_Comps_Carried* Find_Enemy_Rand_Comps_Carried(std::string_view name) {
    return Find_Enemy_Rand_Comps_Carried(Enemy_Rand_Comps_Tables, name);
}

}  // namespace vantorex
