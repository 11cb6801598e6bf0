// Program entry of the game.

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Usage: vantorex [OPTION]...\n"
    "Vantorex, a single-player real-time space game.\n"
    "\n"
    "Options:\n"
    "  --data DIR   read the game's content from DIR\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "This build does not play yet: the display and the game screens are still\n"
    "being written. It answers --help and --version only.\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--data") {
            if (i + 1 >= argc) {
                std::fputs("vantorex: --data needs a folder\n", stderr);
                return 2;
            }
            ++i;
            continue;
        }
        if (arg == "--version") {
            std::printf("vantorex %s\n", VANTOREX_VERSION);
            return 0;
        }
        std::fprintf(stderr, "vantorex: unknown option '%s' (try --help)\n", argv[i]);
        return 2;
    }
    std::fputs("vantorex: the game cannot start yet: the display and the game screens are not built.\n"
               "Run 'vantorex --help' for what this build can do.\n",
               stderr);
    return 1;
}
