#pragma once
// The game's two roots. Content (campaigns, data files, pictures, sounds,
// music, fonts) is read-only and comes from the data folder; everything the
// game writes (saved games, the game in progress, high scores, logs) lives in
// the user's data folder, and the machine settings in the user's config
// folder. Both user folders are made when the first file is written there.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantorex {

// Folders named on the command line; an empty one takes its default.
struct Folder_Options {
    std::filesystem::path data_folder;    // --data DIR
    std::filesystem::path user_folder;    // --user-dir DIR
    std::filesystem::path config_folder;  // --config DIR
};

// Looks at argv[index]: when it is "--data", "--user-dir" or "--config" it
// takes the folder that follows into options, moves index onto it and
// returns true. A folder option without its folder sets error and returns
// true; any other argument returns false and changes nothing.
bool Take_Folder_Option(int& index, int argc, const char* const* argv, Folder_Options& options, std::string& error);

// Reads an environment variable; nothing when it is unset.
using Environment_Lookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> Process_Environment(const char* name);

// The folder that holds the running program (from /proc/self/exe).
std::filesystem::path Executable_Folder();
// The full path of the running program.
std::filesystem::path Executable_Path();

// The content folder when none is named: "content" beside the program when
// it is there (a build tree), else the installed one, <prefix>/share/vantorex
// for a program in <prefix>/bin.
std::filesystem::path Default_Content_Folder(const std::filesystem::path& executable_folder);

class TUser_Folders {
public:
    TUser_Folders(std::filesystem::path content, std::filesystem::path user_data, std::filesystem::path config);

    // The roots from the command-line options, else $XDG_DATA_HOME/vantorex
    // (default ~/.local/share/vantorex) and $XDG_CONFIG_HOME/vantorex
    // (default ~/.config/vantorex).
    static TUser_Folders From_Options(const Folder_Options& options,
                                      const Environment_Lookup& environment = Process_Environment);

    const std::filesystem::path& Content_Folder() const { return content_; }
    const std::filesystem::path& User_Data_Folder() const { return user_data_; }
    const std::filesystem::path& Config_Folder() const { return config_; }

    // Makes the folder (and the ones above) when missing; false when it
    // cannot be made.
    bool Prepare_User_Data_Folder() const;
    bool Prepare_Config_Folder() const;

private:
    std::filesystem::path content_;
    std::filesystem::path user_data_;
    std::filesystem::path config_;
};

// Makes a folder and the ones above it when missing and tells the path
// resolver; false when the folder cannot be made.
bool Prepare_Folder(const std::filesystem::path& folder);

// The roots the game runs with. Until Set_User_Folders is called they come
// from the environment with no command-line options.
const TUser_Folders& User_Folders();
// Sets the roots (start-up, and every test with its own temporary folders)
// and tells the path resolver about them.
void Set_User_Folders(const TUser_Folders& folders);

}  // namespace vantorex
