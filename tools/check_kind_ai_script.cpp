// check-file kind for the AI script: its patterns and AI types.

#include "space/ai_script_loader.h"
#include "tools/check_kind_notes.h"

namespace vantorex::tools {
namespace {

void Check_AI_Script(const std::string& path, Check_Report& report) {
    TAI_Script script;
    // Offsets are scaled by the campaign's map scale in the game; the checks
    // do not depend on it.
    TAI_Script_File_Loader loader(path, script, 1.0);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
    Add_Load_Notes(loader.Get_Load_Notes(), report);
}

const Check_File_Kind_Registration ai_script_kind{
    {"ai-script", "the campaign's AI script (AI Script): movement patterns and AI types", Check_AI_Script}};

}  // namespace
}  // namespace vantorex::tools
