// check-file kind for the components file.

#include <string>

#include "app/checker/check_file_kinds.h"
#include "database/comp_classes.h"

namespace vantorex::tools {
namespace {

// Loads into a local list, and only the loader's own errors and warnings reach the report.
void Check_Comp_Classes(const std::string& path, Check_Report& report) {
    TComp_Class_List list;
    TComp_Class_Data_File_Loader loader(path, list);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
}

// Registers "components" in Check_File_Kinds during static initialisation.
const Check_File_Kind_Registration components_kind{
    {"components", "component classes (\"Components Filename\")", Check_Comp_Classes}};

}  // namespace
}  // namespace vantorex::tools
