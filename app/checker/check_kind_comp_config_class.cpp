// check-file kind for component slot layout files.

#include "app/checker/check_kind_notes.h"
#include "database/comp_config_class.h"

namespace vantorex::tools {
namespace {

// Passes a local layout set and the layout loader type to Check_With_Notes.
void Check_Layouts(const std::string& path, Check_Report& report) {
    TDefinition_Set<TComp_Config_Class> layouts;
    Check_With_Notes<TComp_Config_Class_Data_File_Loader>(path, report, layouts);
}

// Registers "layouts" in Check_File_Kinds during static initialisation.
const Check_File_Kind_Registration layouts_kind{
    {"layouts", "component slot layouts (Component Configuration Slots ... Filename)", Check_Layouts}};

}  // namespace
}  // namespace vantorex::tools
