/*
 * Starts and stops the shared services the launcher needs, in a fixed order. Engine_Startup keeps
 * the hooks, seeds the random generator, sets Base_Folder, builds the machine options and the path
 * settings, loads the debug and HUD settings from files the path settings name, and installs the
 * fonts last. Engine_Shutdown uses the kept hooks to remove the fonts, then frees everything.
 */
#include "foundation/engine_startup.h"

#include <chrono>
#include <string>

#include "foundation/debug_log.h"
#include "foundation/debug_settings.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "foundation/hud_settings.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/user_folders.h"

namespace vantorex {

namespace {

// A copy of the hooks, so Engine_Shutdown can still call Remove_Game_Fonts after the caller's own
// hooks are gone.
TEngine_Startup_Hooks Running_Hooks;

// Doubtful values in the settings files go to the log, where the engine
// start-up section is switched on.
void Log_Settings_Warning(const std::string& line) { Write_Debug_Log(Debug_Section_Engine_Startup, line); }

}  // namespace

bool Engine_Startup(const TEngine_Startup_Hooks& hooks) {
    Running_Hooks = hooks;
    Randomize(hooks.Seed ? *hooks.Seed
                         : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                               static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

    const TUser_Folders& folders = User_Folders();
    // Every content path is built from the content folder.
    Base_Folder = folders.Content_Folder().string();
    // Ends the folder with a slash so content file names can be appended directly; an empty folder
    // stays empty.
    if (!Base_Folder.empty() && Base_Folder.back() != '/') Base_Folder += '/';

    Machine_Options = std::make_unique<TMachine_Options>();
    Machine_Options->Load_Machine_Options();

    // The debug and HUD settings loads below take their file paths from this object, so it must be
    // built before them.
    Path_Settings = std::make_unique<TPath_Settings>(folders);

    Load_Debug_Settings(Path_Settings->Debug_Settings_File_Path(), Log_Settings_Warning);
    Write_Debug_Log(Debug_Section_Engine_Startup, Debug_Log_New_Execution_Line(Executable_Path().string()));

    Load_HUD_Settings(Path_Settings->HUD_Settings_File_Path(), Log_Settings_Warning);

    if (Running_Hooks.Install_Game_Fonts) Running_Hooks.Install_Game_Fonts();
    return true;
}

bool Engine_Shutdown() {
    if (Running_Hooks.Remove_Game_Fonts) Running_Hooks.Remove_Game_Fonts();
    Running_Hooks = {};
    Path_Settings.reset();
    Machine_Options.reset();
    Free_HUD_Settings();
    Free_Debug_Settings();
    return true;
}

}  // namespace vantorex
