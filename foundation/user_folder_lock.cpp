/*
 * Keeps one running copy of the game per user folder by holding an exclusive, non-blocking flock
 * on a file inside it. Take answers the lock, or nothing with a message in problem that names the
 * cause. The object owns the descriptor, a move hands it over, and closing it lets the lock go.
 */
#include "foundation/user_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vantorex {

std::optional<TUser_Folder_Lock> TUser_Folder_Lock::Take(const std::filesystem::path& folder, std::string& problem) {
    const std::filesystem::path file = folder / kUser_Folder_Lock_File;
    // The file stays empty and stays behind: only the lock on it counts.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0) {
        problem = "The lock file " + file.string() + " cannot be opened: " + std::strerror(errno) +
                  " (choose another folder with --user-dir).";
        return std::nullopt;
    }
    int result;
    // flock is retried when a signal interrupts it; LOCK_NB makes a lock held elsewhere fail at
    // once with EWOULDBLOCK instead of waiting.
    do result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // errno is saved before close, which may change it.
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK)
            problem = "Another copy of Vantorex is using the folder " + folder.string() +
                      " for its saved games and high scores. Close it first, or choose another folder with "
                      "--user-dir.";
        else
            problem = "The folder " + folder.string() + " cannot be locked: " + std::strerror(error) +
                      " (choose another folder with --user-dir).";
        return std::nullopt;
    }
    // On success the lock lasts as long as the returned object and whatever it is moved into.
    return TUser_Folder_Lock(descriptor);
}

// The moved-from object is left with -1, so its destructor and assignment close nothing.
TUser_Folder_Lock::TUser_Folder_Lock(TUser_Folder_Lock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

TUser_Folder_Lock& TUser_Folder_Lock::operator=(TUser_Folder_Lock&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep it.
    if (this != &other) {
        // The lock already held is let go before the other's is taken over.
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

// Closing the only descriptor of the file lets the lock go.
TUser_Folder_Lock::~TUser_Folder_Lock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace vantorex
