// Program entry of the game.

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "shell/command_line.h"
#include "shell/display_services.h"
#include "shell/program.h"
#include "shell/start_checks.h"

int main(int argc, char** argv) {
    using namespace vantorex;
    // Numbers in data files and settings always use "." whatever the user's locale.
    std::setlocale(LC_ALL, "C");

    std::string error;
    const auto line = Parse_Command_Line(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "vantorex: %s (try --help)\n", error.c_str());
        return kExit_Usage;
    }
    if (line->Show_Help) {
        std::fputs(Command_Line_Help().c_str(), stdout);
        return 0;
    }
    if (line->Show_Version) {
        std::printf("vantorex %s\n", VANTOREX_VERSION);
        return 0;
    }
    if (const std::string problem = Display_Problem(); !problem.empty()) {
        std::fprintf(stderr, "vantorex: %s\n", problem.c_str());
        return kExit_Failure;
    }

    // The later layers hand their pieces to the main window here: the
    // display object, and the game: its screens' root controller over the
    // running game, the system it draws and the camera's subjects.
    TProgram_Services services;
    Add_Display_Services(services.Main_Window);
    Add_Game(services.Main_Window);
    return Run_Program(*line, std::move(services));
}
