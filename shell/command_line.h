#pragma once
// The game's command line. Every option taking a value accepts it as the next
// argument or after "=" ("--seed 5" or "--seed=5").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/user_folders.h"

namespace vantorex {

// The most frames --progress-frames asks the progress box for.
inline constexpr int kMost_Progress_Frames = 100;

struct TCommand_Line {
    bool Show_Help = false;
    bool Show_Version = false;
    // Message boxes, error lists and the launcher take their default answer
    // (the launcher's is "Play"); nothing waits for a person.
    bool Non_Interactive = false;
    // Skip the launcher as if "Play" (or "Setup") had been pressed.
    bool Play = false;
    bool Setup = false;
    // Play in a window whatever video mode the settings hold.
    bool Windowed = false;
    // Stop after this many frames.
    std::optional<long long> Frames;
    // Write the last frame to this PNG file.
    std::string Screenshot;
    std::optional<std::uint64_t> Seed;
    // Play with input from this script, on a clock of 20 ms a frame; implies
    // Non_Interactive.
    std::string Script;
    // Whole frames the progress box runs at each of its updates (1 in play).
    int Progress_Frames = 1;
    Folder_Options Folders;
};

// Parses argv; on a bad argument returns nothing and sets error.
std::optional<TCommand_Line> Parse_Command_Line(const std::vector<std::string>& arguments, std::string& error);

// The text --help prints.
std::string Command_Line_Help();

}  // namespace vantorex
