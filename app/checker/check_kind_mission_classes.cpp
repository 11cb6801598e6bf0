// check-file kind for missions files.

#include "app/checker/check_kind_notes.h"
#include "database/mission_classes.h"

namespace vantorex::tools {
namespace {

// Loads into a local mission set and reports the loader's findings and its load notes.
void Check_Missions(const std::string& path, Check_Report& report) {
    TDefinition_Set<TMission_Class> missions;
    Check_With_Notes<TMission_Class_Data_File_Loader>(path, report, missions);
}

// Pairs the name "missions" with Check_Missions.
const Check_File_Kind_Registration missions_kind{{"missions", "missions file (Missions Filename)", Check_Missions}};

}  // namespace
}  // namespace vantorex::tools
