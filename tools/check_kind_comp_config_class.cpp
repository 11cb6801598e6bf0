// check-file kind for component slot layout files.

#include "database/comp_config_class.h"
#include "tools/check_file_kinds.h"

namespace vantorex::tools {
namespace {

void Check_Layouts(const std::string& path, Check_Report& report) {
    TDefinition_Set<TComp_Config_Class> layouts;
    TComp_Config_Class_Data_File_Loader loader(path, layouts);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
    // The game drops such a slot on purpose, but a forgotten group name loses
    // a slot without a word.
    for (const auto& slot : loader.Dropped_Slots())
        report.Add_Warning(slot.Line, "Slot " + std::to_string(slot.Slot) + " Group Name",
                           "warning: slot " + std::to_string(slot.Slot) + " has no group name and is left out");
}

const Check_File_Kind_Registration layouts_kind{
    {"layouts", "component slot layouts (Component Configuration Slots ... Filename)", Check_Layouts}};

}  // namespace
}  // namespace vantorex::tools
