#pragma once
// Random carried-component tables: an enemy class names one by its "Comps
// Carried Grouping Name"; each section of the table offers component classes
// with a chance that grows with the enemy's level.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/load_notes.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"

namespace vantorex {

class TCampaign_Enemy_Rand_Comps_Section {
public:
    virtual ~TCampaign_Enemy_Rand_Comps_Section() = default;

    std::int32_t Base_Chance = 0;             // read as a 16-bit number
    std::int32_t Chance_Per_Enemy_Level = 0;  // read as a 16-bit number
    std::vector<std::string> Possible_Component_Classes;  // component Class Names
};

class TCampaign_Enemy_Rand_Comps_Carried {
public:
    virtual ~TCampaign_Enemy_Rand_Comps_Carried() = default;

    std::string Ship_Grouping_Name;  // as written
    std::int32_t Number_of_Sections = 0;
    TDefinition_Set<TCampaign_Enemy_Rand_Comps_Section> Sections;  // 1 .. Number_of_Sections
};

// Reads every record of the file into the set it is given, record n at position n.
class TCampaign_Enemy_Rand_Comps_Carried_Data_File_Loader : public TData_File_Loader {
public:
    TCampaign_Enemy_Rand_Comps_Carried_Data_File_Loader(std::string file_name,
                                                        TDefinition_Set<TCampaign_Enemy_Rand_Comps_Carried>& tables)
        : TData_File_Loader(std::move(file_name)), tables_(tables) {}

    // Name lists that came out shorter than their count.
    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override { notes_.Clear(); }
    void Process_Record(int record_number) override;

private:
    TDefinition_Set<TCampaign_Enemy_Rand_Comps_Carried>& tables_;
    TLoad_Notes notes_;
};

extern TDefinition_Set<TCampaign_Enemy_Rand_Comps_Carried> Enemy_Rand_Comps_Tables;

// Empties Enemy_Rand_Comps_Tables and reads the file (full path) on every
// call. Errors are shown under "Enemy Random Components Carried Data File
// Errors: " and give false; the records read stay in the set.
bool Load_Enemy_Rand_Comps_Carried(const std::string& file_name,
                                   const std::function<void(const std::string&)>& warning_log = {});
void Clear_Enemy_Rand_Comps_Carried();

// The first table, in position order, whose Ship Grouping Name equals the
// name in any letter case; nullptr when none does.
TCampaign_Enemy_Rand_Comps_Carried* Find_Enemy_Rand_Comps_Carried(std::string_view name);
TCampaign_Enemy_Rand_Comps_Carried* Find_Enemy_Rand_Comps_Carried(
    const TDefinition_Set<TCampaign_Enemy_Rand_Comps_Carried>& tables, std::string_view name);

}  // namespace vantorex
