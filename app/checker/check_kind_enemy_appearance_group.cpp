// check-file kind for enemy appearance groups.

#include "app/checker/check_kind_notes.h"
#include "database/enemy_appearance_group.h"

namespace vantorex::tools {
namespace {

// Loads the file into a group set and a settings pointer, both local to this call; the pointer
// starts empty and goes to the loader by reference.
void Check_Appearances(const std::string& path, Check_Report& report) {
    TDefinition_Set<TCampaign_Enemy_Appearance_Group> groups;
    std::unique_ptr<TCampaign_Enemy_Appearance_Settings> settings;
    Check_With_Notes<TCampaign_Enemy_Appearance_Group_Data_File_Loader>(path, report, groups, settings);
}

// Pairs the name "appearances" and its help text with Check_Appearances.
const Check_File_Kind_Registration appearances_kind{
    {"appearances", "enemy appearance groups (Master Enemy Appearance Filename)", Check_Appearances}};

}  // namespace
}  // namespace vantorex::tools
