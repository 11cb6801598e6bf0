#pragma once
// The program entry: settings and the log first, then the launcher in a loop
// (with the display settings behind "Setup"), then the main window and its
// frame loop until the window closes.

#include <filesystem>
#include <string>

#include "platform/form_window.h"
#include "platform/platform.h"
#include "shell/command_line.h"
#include "shell/frm_main.h"

namespace vantorex {

struct TProgram_Services {
    // The platform and the forms; the SDL ones when unset.
    platform::Platform* Platform = nullptr;
    platform::Form_Host* Forms = nullptr;
    // What the later layers give the main window.
    TMain_Window_Services Main_Window;
};

// The program's exit codes.
inline constexpr int kExit_Normal = 0;
// Something failed and was shown: no display, the content, the user folder,
// the fonts, a window, the 3D device, the screenshot, an error in play.
inline constexpr int kExit_Failure = 1;
// The command line is wrong.
inline constexpr int kExit_Usage = 2;
// A line of a play script failed, or the script could not be read.
inline constexpr int kExit_Script = 3;
// A non-interactive run played to its end but reported errors on the way
// (data files, missing pictures, sounds or fonts).
inline constexpr int kExit_Reported_Errors = 4;

// Runs the game as the command line says; the process's exit code (above).
// A request to end the program (SIGINT, SIGTERM) in any window ends it in
// order, as a normal end.
int Run_Program(const TCommand_Line& line, TProgram_Services services);

// How this copy of the game was put on the machine and how to take it off
// again (there is no uninstaller to run): for the launcher's "Uninstall".
std::string Uninstall_Explanation(const std::filesystem::path& executable, const std::filesystem::path& content,
                                  const std::filesystem::path& config, const std::filesystem::path& user_data);

}  // namespace vantorex
