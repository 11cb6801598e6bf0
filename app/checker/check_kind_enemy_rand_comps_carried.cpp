// check-file kind for the enemies' random carried-component tables.

#include "app/checker/check_kind_notes.h"
#include "database/enemy_rand_comps_carried.h"

namespace vantorex::tools {
namespace {

// Loads the tables into a set that is dropped when the check returns, then reports the loader's
// findings and its load notes.
void Check_Carried(const std::string& path, Check_Report& report) {
    TDefinition_Set<TCampaign_Enemy_Rand_Comps_Carried> tables;
    Check_With_Notes<TCampaign_Enemy_Rand_Comps_Carried_Data_File_Loader>(path, report, tables);
}

// Pairs the name "carried" and its help text with Check_Carried.
const Check_File_Kind_Registration carried_kind{
    {"carried", "enemy random carried components (Master Enemy Random Comps Carried Filename)", Check_Carried}};

}  // namespace
}  // namespace vantorex::tools
