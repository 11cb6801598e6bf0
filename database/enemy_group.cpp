/*
 * Reads the enemy groups file into Enemy_Groups, one group per record at that record's number,
 * each with its own member set at positions 1 .. Number_In_Group. Members keep only the modifier
 * types the file actually has, and the loader adds a note when fewer came out than were counted.
 * Load_Enemy_Groups empties the global set before reading, so groups from an earlier file do not
 * remain.
 */
#include "database/enemy_group.h"

#include <memory>

#include "foundation/error_reports.h"

namespace vantorex {

TDefinition_Set<TCampaign_Enemy_Group> Enemy_Groups;

void TCampaign_Enemy_Group_Data_File_Loader::Process_Record(int record_number) {
    TCampaign_Enemy_Group& group = groups_.Place(record_number, std::make_unique<TCampaign_Enemy_Group>());
    Get_String("Group Name", group.Group_Name);
    Set_Record_Name(group.Group_Name);
    Get_Word("Follow Distance", group.Follow_Distance);
    Get_String("Race Group", group.Race_Group);
    Get_String("Leader Name", group.Leader_Name);
    Get_Word("Number In Group", group.Number_In_Group);

    // Each announced member is placed at its own number i even when its fields are missing, so
    // Group_Enemies positions match the file's "Group Enemy i" numbering; a count of 0 gives no
    // members.
    for (int i = 1; i <= group.Number_In_Group; ++i) {
        const std::string prefix = "Group Enemy " + std::to_string(i);
        TCampaign_Enemy_Group_Enemy& member =
            group.Group_Enemies.Place(i, std::make_unique<TCampaign_Enemy_Group_Enemy>());
        Get_String(prefix + " Class Name", member.Class_Name);
        Get_Bool(prefix + " Is Leader", member.Is_Leader);
        Get_Word(prefix + " Ship Level Plus", member.Ship_Level_Plus);
        // A local zero-initialised count, so a missing count field means no modifier fields are
        // read.
        std::uint16_t modifier_count = 0;
        Get_Word(prefix + " Number of Modifiers", modifier_count);
        // Only modifiers that were found are appended, so the list is packed: a count of 3 with
        // Modifier 2 missing gives two entries, the third type at index 1.
        for (int m = 1; m <= modifier_count; ++m) {
            std::string modifier;
            if (Get_String(prefix + " Modifier " + std::to_string(m) + " Type", modifier))
                member.Modifier_Types.push_back(std::move(modifier));
        }
        // Compares the announced count with the kept list, e.g. 3 against 2, and adds a load note
        // when they differ.
        notes_.Check_Count(*this, prefix + " Number of Modifiers", modifier_count,
                           static_cast<int>(member.Modifier_Types.size()), "modifiers");
    }
}

bool Load_Enemy_Groups(const std::string& file_name, const std::function<void(const std::string&)>& warning_log) {
    Clear_Enemy_Groups();
    TCampaign_Enemy_Group_Data_File_Loader loader(file_name, Enemy_Groups);
    return Load_And_Report(loader, Error_Headers::Enemy_Groups, warning_log);
}

void Clear_Enemy_Groups() { Enemy_Groups.Clear(); }

}  // namespace vantorex
