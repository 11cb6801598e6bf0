/*
 * Checks run before start-up, each returning the sentence shown to the player or an empty string
 * when nothing is wrong: whether a display or video driver is named in the environment, whether a
 * content folder holds its three required subfolders, and whether the user folder can be made and
 * written. The environment is read through a lookup passed in, so callers can supply their own.
 */
#include "shell/start_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "foundation/path_resolver.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {

// An unset variable and one set to the empty string both count as not set.
bool Set(const Environment_Lookup& environment, const char* name) {
    const auto value = environment(name);
    return value && !value->empty();
}

}  // namespace

std::string Display_Problem(const Environment_Lookup& environment) {
    if (Set(environment, "SDL_VIDEODRIVER") || Set(environment, "DISPLAY") || Set(environment, "WAYLAND_DISPLAY"))
        return {};
    return "no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set (start the game from a "
           "desktop session, or name a video driver in SDL_VIDEODRIVER)";
}

// The error_code overloads keep filesystem failures from throwing; a failure reads as not a
// directory.
std::string Content_Folder_Problem(const fs::path& content) {
    std::error_code error;
    if (!fs::is_directory(content, error))
        return "The content folder " + content.string() + " does not exist (name the game's content with --data).";
    std::vector<std::string> missing;
    for (const char* folder : {"Data", "Images/UI", "Fonts"}) {
        const auto found = Path_Resolver().Resolve_In(content, folder);
        if (!found || !fs::is_directory(*found, error)) missing.emplace_back(folder);
    }
    if (missing.empty()) return {};
    std::string names;
    // Joins the missing names with commas: Data and Fonts missing give "Data, Fonts are missing".
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    return "The folder " + content.string() + " does not hold the game's content: " + names +
           (missing.size() == 1 ? " is" : " are") + " missing (name the game's content with --data).";
}

std::string User_Folder_Problem(const fs::path& folder) {
    const std::string start = "The folder for saved games, high scores and logs, " + folder.string() + ",";
    if (!Prepare_Folder(folder)) return start + " cannot be made (choose another with --user-dir).";
    // Permissions alone do not tell (a read-only disk, or root's view of
    // them): a file is made and removed again.
    std::string pattern = (folder / ".vantorex-write-test-XXXXXX").string();
    // mkostemp rewrites the six X characters in place, so it needs a writable, nul-terminated
    // copy; the rewritten name is then what unlink removes.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return start + " cannot be written: " + std::strerror(errno) + " (choose another with --user-dir).";
    ::close(fd);
    ::unlink(name.data());
    return {};
}

}  // namespace vantorex
