// check-file kind for quadrant map files.

#include "app/checker/check_kind_notes.h"
#include "database/quadrant_map.h"

namespace vantorex::tools {
namespace {

// Gives the loader an empty map pointer and a system set by reference, both local, then reports
// its findings and load notes.
void Check_Quadrant_Map(const std::string& path, Check_Report& report) {
    std::unique_ptr<TClass_Quadrant_Map> map;
    TDefinition_Set<TClass_Quadrant_Map_System> systems;
    Check_With_Notes<TClass_Quadrant_Map_System_Data_File_Loader>(path, report, map, systems);
}

// Pairs the name "quadrant" and its help text with Check_Quadrant_Map.
const Check_File_Kind_Registration quadrant_kind{
    {"quadrant", "quadrant map file (Quadrant Map Filename)", Check_Quadrant_Map}};

}  // namespace
}  // namespace vantorex::tools
