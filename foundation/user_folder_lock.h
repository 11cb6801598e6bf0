#pragma once
// One writer per user folder. Two copies of the game (or the game and
// `vantorex-data career`) on one folder would overwrite each other's saves
// and high scores, so whoever writes there first takes a lock on the file
// "vantorex.lock" in the folder and holds it while it runs. The lock is the
// kernel's (flock): it goes with the process, so a copy that crashed or was
// killed leaves nothing that stops the next start.

#include <filesystem>
#include <optional>
#include <string>

namespace vantorex {

inline constexpr const char* kUser_Folder_Lock_File = "vantorex.lock";

class TUser_Folder_Lock {
public:
    // The lock on the folder (which must exist), or nothing with the reason
    // in problem: another program holds it, or the lock file cannot be made.
    static std::optional<TUser_Folder_Lock> Take(const std::filesystem::path& folder, std::string& problem);

    TUser_Folder_Lock(TUser_Folder_Lock&& other) noexcept;
    TUser_Folder_Lock& operator=(TUser_Folder_Lock&& other) noexcept;
    TUser_Folder_Lock(const TUser_Folder_Lock&) = delete;
    TUser_Folder_Lock& operator=(const TUser_Folder_Lock&) = delete;
    ~TUser_Folder_Lock();

private:
    explicit TUser_Folder_Lock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

}  // namespace vantorex
