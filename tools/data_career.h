#pragma once
// vantorex-data career: its subcommands, each in a file of its own, and what
// they share (the command line, the folders and the quoting of texts).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/path_settings.h"
#include "foundation/user_folder_lock.h"
#include "foundation/user_folders.h"

namespace vantorex::tools {

inline constexpr const char* kCareer_Usage =
    "usage: vantorex-data career new [--seed N] [--difficulty 1..4] [--ship CLASS] [--ship-name NAME] "
    "[--captain NAME] --slot N CAMPAIGN [--data DIR] [--user-dir DIR]\n"
    "       vantorex-data career show --slot N [--data DIR] [--user-dir DIR]\n"
    "       vantorex-data career resave --slot N [--to M] [--data DIR] [--user-dir DIR]\n"
    "       vantorex-data career scores [--data DIR] [--user-dir DIR]\n";

// The command line of a career subcommand; a value not given stays empty.
struct Career_Arguments {
    Folder_Options Folders;
    std::optional<std::uint64_t> Seed;
    std::optional<int> Difficulty;
    std::optional<int> Slot;
    std::optional<int> To_Slot;
    std::optional<std::string> Ship, Ship_Name, Captain;
    std::vector<std::string> Positional;
};

// Nothing when an option is unknown, lacks its value or has a bad number.
std::optional<Career_Arguments> Parse_Career_Arguments(const std::vector<std::string>& args);

// The user's folders as the game chooses them, made current.
TPath_Settings Career_Paths(const Career_Arguments& arguments);

// The game's lock on the user folder of these paths (made when missing),
// held while a subcommand writes there; nothing, with the reason in problem,
// while a game or another command holds it.
std::optional<TUser_Folder_Lock> Lock_Career_Folder(const TPath_Settings& paths, std::string& problem);

// A text in double quotes, a '"' or '\' inside with a '\' before it.
std::string Quoted(const std::string& text);

// Prints the usage and answers 2; prints "error: <text>" and answers 1.
int Career_Usage();
int Career_Error(const std::string& text);

int Run_Career_New(const std::vector<std::string>& args);
int Run_Career_Show(const std::vector<std::string>& args);
int Run_Career_Resave(const std::vector<std::string>& args);
int Run_Career_Scores(const std::vector<std::string>& args);

}  // namespace vantorex::tools

namespace vantorex {
struct TGame_State;
}

namespace vantorex::tools {

// The line of `career show`:
//   slot N "DESCRIPTION" campaign "FOLDER" map "MAP" stardate S credits C ship "SHIPNAME" objects K
void Print_Career_Line(int slot, const std::string& description, const TGame_State& state);

}  // namespace vantorex::tools
