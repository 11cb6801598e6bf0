/*
 * Saves the machine settings or the install directory and reports any failure: the first report of
 * a run goes to the player in a message box, and later ones go only to the debug log until
 * Forget_Settings_Save_Failure clears the shared flag.
 */
#include "shell/settings_save.h"

#include <atomic>

#include "foundation/debug_log.h"
#include "foundation/error_reports.h"
#include "foundation/machine_options.h"

namespace vantorex {

namespace {

std::atomic<bool> g_player_told{false};

}  // namespace

void Report_Settings_Save_Failure(const std::string& reason) {
    const std::string text = "The settings cannot be saved to " + TMachine_Options::Settings_File_Path().string() +
                             " (" + (reason.empty() ? std::string("no reason given") : reason) +
                             "). The choices made now hold only until the game ends.";
    // exchange reads the old value and sets it in one atomic step, so only one caller, even across
    // threads, sees false and shows the box.
    if (g_player_told.exchange(true)) {
        Write_Debug_Log_Quietly(text);
        return;
    }
    Show_Message_Box("Vantorex", text);
}

void Forget_Settings_Save_Failure() { g_player_told.store(false); }

bool Save_Settings_Telling_Player(const TMachine_Options& options) {
    std::string error;
    if (options.Save_Machine_Options(&error)) return true;
    Report_Settings_Save_Failure(error);
    return false;
}

bool Save_Install_Directory_Telling_Player(const TMachine_Options& options) {
    std::string error;
    if (options.Save_Install_Directory(&error)) return true;
    Report_Settings_Save_Failure(error);
    return false;
}

}  // namespace vantorex
