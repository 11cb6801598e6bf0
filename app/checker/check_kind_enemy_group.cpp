// check-file kind for enemy groups.

#include "app/checker/check_kind_notes.h"
#include "database/enemy_group.h"

namespace vantorex::tools {
namespace {

// Loads the groups into a set local to this call and reports the loader's findings and its load
// notes.
void Check_Groups(const std::string& path, Check_Report& report) {
    TDefinition_Set<TCampaign_Enemy_Group> groups;
    Check_With_Notes<TCampaign_Enemy_Group_Data_File_Loader>(path, report, groups);
}

// Pairs the name "groups" and its help text with Check_Groups.
const Check_File_Kind_Registration groups_kind{
    {"groups", "enemy groups (Master Enemy Groups Filename)", Check_Groups}};

}  // namespace
}  // namespace vantorex::tools
