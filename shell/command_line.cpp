/*
 * Reads the program's arguments from left to right into a TCommand_Line. At the first argument it
 * cannot use, it returns nothing and puts a message in error. An option that takes a value accepts
 * it after '=' or as the next argument, and a switch rejects '='. A later option overwrites an
 * earlier one of the same kind. Command_Line_Help returns the fixed usage text.
 */
#include "shell/command_line.h"

#include <charconv>

namespace vantorex {

namespace {

struct Option_Value {
    std::string name;   // "--seed"
    std::string value;  // text after "=", when given that way
    bool has_value = false;
};

// Only arguments that start with -- and contain '=' are split, at the first '='. So '-h=1' or a
// bare word stays whole as the name, and '--seed=' gives an empty value with has_value set.
Option_Value Split_Option(const std::string& argument) {
    const auto equals = argument.find('=');
    if (argument.rfind("--", 0) != 0 || equals == std::string::npos) return {argument, {}, false};
    return {argument.substr(0, equals), argument.substr(equals + 1), true};
}

// True when the whole text is one number of the type, nothing before or after.
template <typename T>
bool Read_Whole(const std::string& text, T& number) {
    // from_chars takes no leading '+' or spaces and no minus sign for unsigned types, so ' 5', or
    // '-5' as a seed, fails; a number outside the type's range fails too.
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), number);
    return code == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<TCommand_Line> Parse_Command_Line(const std::vector<std::string>& arguments, std::string& error) {
    TCommand_Line line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Option_Value option = Split_Option(arguments[i]);
        // The value of an option that takes one: after "=", or the next argument.
        auto take_value = [&](std::string& value) {
            if (option.has_value) {
                value = option.value;
            } else if (i + 1 < arguments.size()) {
                // Advancing i consumes the value, so the loop does not read it again as an option.
                value = arguments[++i];
            } else {
                error = option.name + " needs a value";
                return false;
            }
            if (value.empty()) {
                error = option.name + " needs a value";
                return false;
            }
            return true;
        };
        auto no_value = [&] {
            if (!option.has_value) return true;
            error = option.name + " takes no value";
            return false;
        };
        std::string value;
        if (option.name == "--help" || option.name == "-h") {
            // Each switch refuses '=', so '--help=yes' is an error rather than a request for help.
            if (!no_value()) return std::nullopt;
            line.Show_Help = true;
        } else if (option.name == "--version") {
            if (!no_value()) return std::nullopt;
            line.Show_Version = true;
        } else if (option.name == "--non-interactive") {
            if (!no_value()) return std::nullopt;
            line.Non_Interactive = true;
        } else if (option.name == "--play" || option.name == "--setup" || option.name == "--windowed") {
            if (!no_value()) return std::nullopt;
            (option.name == "--play" ? line.Play : option.name == "--setup" ? line.Setup : line.Windowed) = true;
        } else if (option.name == "--frames") {
            if (!take_value(value)) return std::nullopt;
            long long frames = 0;
            // Negative counts and text with anything after the digits, such as '10x', are refused.
            if (!Read_Whole(value, frames) || frames < 0) {
                error = "--frames needs a whole number of at least 0, not '" + value + "'";
                return std::nullopt;
            }
            line.Frames = frames;
        } else if (option.name == "--screenshot") {
            if (!take_value(value)) return std::nullopt;
            line.Screenshot = value;
        } else if (option.name == "--script") {
            if (!take_value(value)) return std::nullopt;
            line.Script = value;
            // A script always runs non-interactive, whatever came before it.
            line.Non_Interactive = true;
        } else if (option.name == "--progress-frames") {
            if (!take_value(value)) return std::nullopt;
            int frames = 0;
            // The range is checked after reading, so a number too large for an int and one above
            // kMost_Progress_Frames both give this message.
            if (!Read_Whole(value, frames) || frames < 0 || frames > kMost_Progress_Frames) {
                error = "--progress-frames needs a whole number from 0 to " + std::to_string(kMost_Progress_Frames) +
                        ", not '" + value + "'";
                return std::nullopt;
            }
            line.Progress_Frames = frames;
        } else if (option.name == "--seed") {
            if (!take_value(value)) return std::nullopt;
            std::uint64_t seed = 0;
            if (!Read_Whole(value, seed)) {
                error = "--seed needs a whole number, not '" + value + "'";
                return std::nullopt;
            }
            line.Seed = seed;
        } else if (option.name == "--data") {
            if (!take_value(value)) return std::nullopt;
            // Folder options only store the text; whether the folder exists is not checked here.
            line.Folders.data_folder = value;
        } else if (option.name == "--user-dir") {
            if (!take_value(value)) return std::nullopt;
            line.Folders.user_folder = value;
        } else if (option.name == "--config") {
            if (!take_value(value)) return std::nullopt;
            line.Folders.config_folder = value;
        } else {
            // Any other argument is an error quoted whole, '=value' included; a bare word with no
            // dashes counts as well.
            error = "unknown option '" + arguments[i] + "'";
            return std::nullopt;
        }
    }
    // With no arguments the result is a default TCommand_Line.
    return line;
}

// The text is one literal, separate from the parser, so an option added above needs its own line
// here.
std::string Command_Line_Help() {
    return "Usage: vantorex [OPTION]...\n"
           "Vantorex, a single-player real-time space game. Without options the\n"
           "launcher opens: Play, Setup (display settings), Website, Uninstall, Quit.\n"
           "\n"
           "Options (a value may also follow an '=', as in --seed=5):\n"
           "  --play              skip the launcher, as if Play was pressed\n"
           "  --setup             open the display settings first, then the launcher\n"
           "  --windowed          play in a 1024 x 768 window whatever the settings say\n"
           "  --frames N          stop after N frames of play\n"
           "  --screenshot FILE   write the last frame of play to FILE as a PNG picture\n"
           "  --non-interactive   never wait for a person: the launcher plays, error lists\n"
           "                      and message boxes go to stderr and take their default\n"
           "                      answer\n"
           "  --script FILE       play with input from FILE (implies --non-interactive):\n"
           "                      every frame of the game loop moves the game clock by\n"
           "                      exactly 20 ms and frames run without waiting, so one\n"
           "                      script with one --seed plays the same game every time\n"
           "                      (see README)\n"
           "  --progress-frames N the progress box of a load, a save or a change of\n"
           "                      system runs N frames at each update instead of 1\n"
           "                      (0 to 100; a script plays the same game with any N)\n"
           "  --seed N            seed the game's random generator with N\n"
           "  --data DIR          read the game's content from DIR (default: the content\n"
           "                      folder beside the program, else <prefix>/share/vantorex)\n"
           "  --user-dir DIR      keep saved games, high scores and logs in DIR\n"
           "                      (default: $XDG_DATA_HOME/vantorex)\n"
           "  --config DIR        keep the machine settings in DIR\n"
           "                      (default: $XDG_CONFIG_HOME/vantorex)\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n"
           "\n"
           "Launcher keys: Enter presses Play, or the button that Tab (Shift+Tab back)\n"
           "has lit; Esc quits.\n"
           "SIGINT and SIGTERM end the game in order from any of its windows.\n"
           "A display is needed (DISPLAY or WAYLAND_DISPLAY), unless SDL_VIDEODRIVER\n"
           "names a video driver.\n"
           "\n"
           "Exit status:\n"
           "  0  the game ended normally (Quit, its window closed, --frames reached,\n"
           "     SIGINT or SIGTERM)\n"
           "  1  it could not run or failed, and said why: no display, no game content\n"
           "     in the data folder, a user folder it cannot write, no readable font,\n"
           "     a window or the 3D device that did not start, a screenshot that was\n"
           "     not written, an error during play\n"
           "  2  the command line is wrong\n"
           "  3  with --script: a line of the script failed or could not be read\n"
           "     (\"script line L: message\" on stderr), or the script file could not\n"
           "     be read; 3 wins over 4\n"
           "  4  with --non-interactive: the game played to its end but reported errors\n"
           "     on the way (data files, missing pictures, sounds, meshes or fonts);\n"
           "     any failure above wins over 4\n"
           "\n"
           "Play opens the title screen: New Game starts a career in a campaign of the\n"
           "content folder (the sample campaign \"The Veyra Reach\" comes with the\n"
           "game), Resume Game and Load Game go on with a saved one. In flight Left\n"
           "and Right steer and 1 to 4 fire for as long as they are held, together\n"
           "too; Z opens the game menu, whose Controls rebinds the keys.\n";
}

}  // namespace vantorex
