// Program entry of the game.

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/engine_startup.h"
#include "foundation/error_reports.h"
#include "foundation/user_folders.h"
#include "shell/command_line.h"

// Reads the arguments after the program name and answers --help or --version at once. Otherwise it
// sets the user folders, starts the engine on them and shuts it down again, since no game screens
// follow. A non-interactive run sends error reports to the debug log rather than to windows. The
// exit code is 2 for a bad command line, 0 for help or version, and 1 after the engine has started
// and stopped.
int main(int argc, char** argv) {
    using namespace vantorex;
    // Numbers in data files and settings always use "." whatever the user's locale.
    std::setlocale(LC_ALL, "C");

    std::string error;
    const auto line = Parse_Command_Line(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "vantorex: %s (try --help)\n", error.c_str());
        return 2;
    }
    if (line->Show_Help) {
        std::fputs(Command_Line_Help().c_str(), stdout);
        return 0;
    }
    if (line->Show_Version) {
        std::printf("vantorex %s\n", VANTOREX_VERSION);
        return 0;
    }

    Set_User_Folders(TUser_Folders::From_Options(line->Folders));
    TStderr_Error_Reporter headless_reporter([](const std::string& text) { Write_Debug_Log(text); });
    if (line->Non_Interactive) Set_Error_Reporter(&headless_reporter);

    Engine_Startup({.Seed = line->Seed});
    std::fprintf(stderr,
                 "vantorex: the engine started on the content in %s, but the display and the game screens\n"
                 "are not built yet, so there is nothing to play. Run 'vantorex --help' for what this build does.\n",
                 User_Folders().Content_Folder().c_str());
    Engine_Shutdown();
    // Clears the reporter pointer, which may point at headless_reporter on this stack frame,
    // before that object is destroyed.
    Set_Error_Reporter(nullptr);
    return 1;
}
