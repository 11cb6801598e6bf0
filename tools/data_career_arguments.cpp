// The command line shared by the career subcommands.

#include <cstdio>

#include "tools/data_career.h"

namespace vantorex::tools {

namespace {

// Only 1 to 18 digits pass, so std::stoull cannot overflow, since 18 digits stay below 2^64; an
// empty text, a sign or a space is refused.
bool Whole_Number(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoull(text);
    return true;
}

// The cap of 1000000 keeps the cast to int exact; "1000001" is refused.
bool Small_Number(const std::string& text, int& value) {
    std::uint64_t n = 0;
    if (!Whole_Number(text, n) || n > 1000000) return false;
    value = static_cast<int>(n);
    return true;
}

}  // namespace

std::optional<Career_Arguments> Parse_Career_Arguments(const std::vector<std::string>& args) {
    Career_Arguments a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Any word not starting with "--" is positional, even "-x".
        if (!arg.starts_with("--")) {
            a.Positional.push_back(arg);
            continue;
        }
        // Every option takes the next word as its value, so an option that ends the line fails the
        // whole parse.
        if (i + 1 >= args.size()) return std::nullopt;
        const std::string& value = args[++i];
        int number = 0;
        std::uint64_t seed = 0;
        // An option given twice keeps its last value. A bad or out-of-range number falls through
        // to the final else; for example "--difficulty 5" gives nothing.
        if (arg == "--data") a.Folders.data_folder = value;
        else if (arg == "--user-dir") a.Folders.user_folder = value;
        else if (arg == "--seed" && Whole_Number(value, seed)) a.Seed = seed;
        else if (arg == "--difficulty" && Small_Number(value, number) && number >= 1 && number <= 4) a.Difficulty = number;
        else if (arg == "--slot" && Small_Number(value, number)) a.Slot = number;
        else if (arg == "--to" && Small_Number(value, number)) a.To_Slot = number;
        else if (arg == "--ship") a.Ship = value;
        else if (arg == "--ship-name") a.Ship_Name = value;
        else if (arg == "--captain") a.Captain = value;
        else return std::nullopt;
    }
    return a;
}

// The chosen folders are made current before the paths are built from them.
TPath_Settings Career_Paths(const Career_Arguments& arguments) {
    const TUser_Folders folders = TUser_Folders::From_Options(arguments.Folders);
    Set_User_Folders(folders);
    return TPath_Settings(folders);
}

std::optional<TUser_Folder_Lock> Lock_Career_Folder(const TPath_Settings& paths, std::string& problem) {
    const std::filesystem::path folder = paths.User_Data_Folder();
    // The folder is made first, so a lock can also be taken where no user folder exists yet.
    if (!Prepare_Folder(folder)) {
        problem = "the user folder " + folder.string() + " cannot be made";
        return std::nullopt;
    }
    return TUser_Folder_Lock::Take(folder, problem);
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

int Career_Usage() {
    std::fputs(kCareer_Usage, stderr);
    return 2;
}

int Career_Error(const std::string& text) {
    std::string line = text;
    // Line breaks become spaces, so each error stays one line on standard error.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "error: %s\n", line.c_str());
    return 1;
}

}  // namespace vantorex::tools
