// check-file kinds for the engine's own settings files.

#include "app/checker/check_file_kinds.h"
#include "foundation/debug_settings.h"
#include "foundation/hud_settings.h"

namespace vantorex::tools {
namespace {

// Loads `path` with a loader of type Loader into a settings object of its own.
template <class Settings, class Loader>
void Check_Settings(const std::string& path, Check_Report& report) {
    Settings settings;
    Loader loader(path, settings);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
}

const Check_File_Kind_Registration debug_kind{
    {"debug", "DebugSettings.txt", Check_Settings<TDebug_Settings, TDebug_Settings_Data_File_Loader>}};
const Check_File_Kind_Registration hud_kind{
    {"hud", "HUDSettings.txt", Check_Settings<THUD_Settings, THUD_Settings_Data_File_Loader>}};

}  // namespace
}  // namespace vantorex::tools
