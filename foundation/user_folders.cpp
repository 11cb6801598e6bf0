/*
 * Works out the game's three root folders (read-only content, user data and config) from
 * command-line options, XDG variables and the home folder, and keeps one process-wide set of them
 * behind a mutex. Take_Folder_Option fills Folder_Options while argv is walked, and From_Options
 * turns those options into absolute paths, filling in defaults for any left empty. User_Folders
 * builds a default set on first use, and Set_User_Folders replaces it. Whenever the set is made or
 * replaced, its folders become the path resolver's roots in the order content, user data, config.
 */
#include "foundation/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

#include "foundation/path_resolver.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGame_Folder_Name = "vantorex";

// An XDG variable counts only when it holds an absolute path.
std::optional<fs::path> Xdg_Folder(const Environment_Lookup& environment, const char* name) {
    const auto value = environment(name);
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return fs::path(*value);
}

fs::path Home_Folder(const Environment_Lookup& environment) {
    // HOME wins when set and non-empty; otherwise the password database entry for the real user
    // id, whose strings live in the 16 KiB buffer; failing both, /tmp.
    if (const auto home = environment("HOME"); home && !home->empty()) return fs::path(*home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return fs::path(result->pw_dir);
    return fs::path("/tmp");
}

// Guards g_folders in both User_Folders and Set_User_Folders, including the root registration done
// under it.
std::mutex g_folders_mutex;
// Held in place, so a reference handed out stays valid across a reset.
std::optional<TUser_Folders> g_folders;

void Register_Roots(const TUser_Folders& folders) {
    TPath_Resolver& resolver = Path_Resolver();
    // Roots are cleared first, so a reset replaces the three roots rather than adding to them.
    resolver.Clear_Roots();
    resolver.Add_Root(folders.Content_Folder());
    resolver.Add_Root(folders.User_Data_Folder());
    resolver.Add_Root(folders.Config_Folder());
}

}  // namespace

bool Take_Folder_Option(int& index, int argc, const char* const* argv, Folder_Options& options, std::string& error) {
    const std::string_view argument = argv[index];
    fs::path* target = nullptr;
    if (argument == "--data") target = &options.data_folder;
    else if (argument == "--user-dir") target = &options.user_folder;
    else if (argument == "--config") target = &options.config_folder;
    if (!target) return false;
    // A missing or empty following argument is an error; index stays on the option, and true still
    // says the option was recognised.
    if (index + 1 >= argc || argv[index + 1][0] == '\0') {
        error = std::string(argument) + " needs a folder";
        return true;
    }
    // Index moves onto the folder, so the caller's next step skips it.
    ++index;
    *target = fs::path(argv[index]);
    return true;
}

std::optional<std::string> Process_Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

fs::path Executable_Path() {
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    // When /proc/self/exe cannot be read, the program is assumed to be "vantorex" in the current
    // folder.
    if (error) return fs::current_path(error) / "vantorex";
    return path;
}

fs::path Executable_Folder() { return Executable_Path().parent_path(); }

fs::path Default_Content_Folder(const fs::path& executable_folder) {
    std::error_code error;
    const fs::path beside = executable_folder / "content";
    // An error from is_directory counts as absent; a program in /usr/bin then gets
    // /usr/share/vantorex.
    if (fs::is_directory(beside, error)) return beside;
    return executable_folder.parent_path() / "share" / kGame_Folder_Name;
}

TUser_Folders::TUser_Folders(fs::path content, fs::path user_data, fs::path config)
    : content_(std::move(content)), user_data_(std::move(user_data)), config_(std::move(config)) {}

TUser_Folders TUser_Folders::From_Options(const Folder_Options& options, const Environment_Lookup& environment) {
    // A path that cannot be made absolute is kept as given; otherwise it is normalised, so
    // "a/../b" run from /home/u becomes /home/u/b.
    const auto absolute = [](const fs::path& folder) {
        std::error_code error;
        fs::path result = fs::absolute(folder, error);
        return error ? folder : result.lexically_normal();
    };
    fs::path content = options.data_folder.empty() ? Default_Content_Folder(Executable_Folder())
                                                     : absolute(options.data_folder);
    fs::path user_data;
    if (!options.user_folder.empty()) {
        user_data = absolute(options.user_folder);
    } else if (const auto xdg = Xdg_Folder(environment, "XDG_DATA_HOME")) {
        user_data = *xdg / kGame_Folder_Name;
    } else {
        user_data = Home_Folder(environment) / ".local" / "share" / kGame_Folder_Name;
    }
    fs::path config;
    if (!options.config_folder.empty()) {
        config = absolute(options.config_folder);
    } else if (const auto xdg = Xdg_Folder(environment, "XDG_CONFIG_HOME")) {
        config = *xdg / kGame_Folder_Name;
    } else {
        config = Home_Folder(environment) / ".config" / kGame_Folder_Name;
    }
    return TUser_Folders(std::move(content), std::move(user_data), std::move(config));
}

bool Prepare_Folder(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return true;
    // create_directories reports false for a folder that already exists, so the resolver is told
    // only about folders really made; success needs both no error and a folder now there.
    const bool made = fs::create_directories(folder, error);
    if (made) Path_Resolver().Note_File_Created(folder);
    return !error && fs::is_directory(folder, error);
}

bool TUser_Folders::Prepare_User_Data_Folder() const { return Prepare_Folder(user_data_); }
bool TUser_Folders::Prepare_Config_Folder() const { return Prepare_Folder(config_); }

const TUser_Folders& User_Folders() {
    std::lock_guard lock(g_folders_mutex);
    if (!g_folders) {
        // Built lazily from the process environment with every option empty.
        g_folders.emplace(TUser_Folders::From_Options({}));
        Register_Roots(*g_folders);
    }
    return *g_folders;
}

void Set_User_Folders(const TUser_Folders& folders) {
    std::lock_guard lock(g_folders_mutex);
    // An existing set is assigned in place, so references handed out earlier see the new folders
    // instead of dangling; the resolver is invalidated only after the new roots are in.
    if (g_folders) *g_folders = folders;
    else g_folders.emplace(folders);
    Register_Roots(*g_folders);
    Path_Resolver().Invalidate();
}

}  // namespace vantorex
