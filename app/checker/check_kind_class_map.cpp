// check-file kind for a star system's map file.

#include "app/checker/check_file_kinds.h"
#include "database/class_map.h"

namespace vantorex::tools {
namespace {

// After the loader's own findings, each type the loader did not know becomes a warning with
// "warning: " in front of its message.
void Check_Map(const std::string& path, Check_Report& report) {
    TClass_Map map;
    TClass_Map_Data_File_Loader loader(path, map, 1.0);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
    for (const auto& unknown : loader.Get_Unknown_Types())
        report.Add_Warning(unknown.Line, unknown.Field, "warning: " + unknown.Message);
}

// Registers "map" in Check_File_Kinds during static initialisation.
const Check_File_Kind_Registration map_kind{{"map", "a star system's map file (\"Map Map Filename\")", Check_Map}};

}  // namespace
}  // namespace vantorex::tools
