#pragma once
// Enemy groups: fleets of enemy ships that appear together, with a leader the
// others follow at a distance and per-member level bonuses and modifiers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/load_notes.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"

namespace vantorex {

class TCampaign_Enemy_Group_Enemy {
public:
    virtual ~TCampaign_Enemy_Group_Enemy() = default;

    std::string Class_Name;  // an enemy class
    bool Is_Leader = false;
    std::uint16_t Ship_Level_Plus = 0;
    std::vector<std::string> Modifier_Types;
};

class TCampaign_Enemy_Group {
public:
    virtual ~TCampaign_Enemy_Group() = default;

    std::string Group_Name;
    std::uint16_t Follow_Distance = 0;
    std::string Race_Group;
    std::string Leader_Name;
    std::uint16_t Number_In_Group = 0;
    TDefinition_Set<TCampaign_Enemy_Group_Enemy> Group_Enemies;  // 1 .. Number_In_Group
};

// Reads every record into the set it is given, record n at position n.
class TCampaign_Enemy_Group_Data_File_Loader : public TData_File_Loader {
public:
    TCampaign_Enemy_Group_Data_File_Loader(std::string file_name, TDefinition_Set<TCampaign_Enemy_Group>& groups)
        : TData_File_Loader(std::move(file_name)), groups_(groups) {}

    // Name lists that came out shorter than their count.
    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override { notes_.Clear(); }
    void Process_Record(int record_number) override;

private:
    TDefinition_Set<TCampaign_Enemy_Group>& groups_;
    TLoad_Notes notes_;
};

extern TDefinition_Set<TCampaign_Enemy_Group> Enemy_Groups;

// Empties Enemy_Groups and reads the file (full path) on every call. Errors
// are shown under "Enemy Groups Data File Errors: " and give false; what was
// read stays.
bool Load_Enemy_Groups(const std::string& file_name, const std::function<void(const std::string&)>& warning_log = {});
void Clear_Enemy_Groups();

}  // namespace vantorex
