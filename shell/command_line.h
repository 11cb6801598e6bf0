#pragma once
// The game's command line. Every option taking a value accepts it as the next
// argument or after "=" ("--seed 5" or "--seed=5").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/user_folders.h"

namespace vantorex {

struct TCommand_Line {
    bool Show_Help = false;
    bool Show_Version = false;
    bool Non_Interactive = false;
    std::optional<std::uint64_t> Seed;
    Folder_Options Folders;
};

// Parses argv; on a bad argument returns nothing and sets error.
std::optional<TCommand_Line> Parse_Command_Line(const std::vector<std::string>& arguments, std::string& error);

// The text --help prints.
std::string Command_Line_Help();

}  // namespace vantorex
