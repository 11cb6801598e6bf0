// vantorex-data: the content author's and tester's window into the game's own
// readers. Subcommands register themselves (see data_command.h).

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "tools/data_command.h"

namespace vantorex::tools {

// A function-local static is built on first call, so a caller running during static initialisation
// still gets a constructed vector.
std::vector<Data_Command>& Data_Commands() {
    static std::vector<Data_Command> commands;
    return commands;
}

}  // namespace vantorex::tools

namespace {

using vantorex::tools::Data_Command;
using vantorex::tools::Data_Commands;

void Print_Usage(std::FILE* out) {
    // Sorts a copy, so the registry keeps its registration order for lookup in main.
    auto commands = Data_Commands();
    std::sort(commands.begin(), commands.end(),
              [](const Data_Command& a, const Data_Command& b) { return std::strcmp(a.name, b.name) < 0; });
    std::fprintf(out,
                 "Usage: vantorex-data COMMAND [ARGS]...\n"
                 "Reads the game's own files with the game's own readers.\n\n"
                 "Commands:\n");
    for (const auto& command : commands) {
        std::string left = std::string(command.name) + " " + command.usage;
        // Name and usage are padded to 32 columns so the summaries line up.
        std::fprintf(out, "  %-32s %s\n", left.c_str(), command.summary);
    }
    std::fprintf(out,
                 "\nOptions:\n"
                 "  --help     show this help and exit\n"
                 "  --version  show the version and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for no command or an unknown one, 0 for help and version, otherwise the
    // command's own result.
    if (argc < 2) {
        Print_Usage(stderr);
        return 2;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h" || first == "help") {
        Print_Usage(stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("vantorex-data %s\n", VANTOREX_VERSION);
        return 0;
    }
    // The first registered command with a matching name runs; any later duplicate is never
    // reached.
    for (const auto& command : Data_Commands()) {
        if (first == command.name) {
            // Arguments after the command name only; the program and command names are dropped.
            std::vector<std::string> args(argv + 2, argv + argc);
            try {
                return command.run(args);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "vantorex-data %s: %s\n", command.name, error.what());
                return 1;
            }
        }
    }
    std::fprintf(stderr, "vantorex-data: unknown command '%s' (try --help)\n", first.c_str());
    return 2;
}
