/*
 * Implements the atomic writer. The constructor makes the folder and a hidden temporary file
 * beside the target, with the target's mode, and Write appends to that file. Commit flushes it,
 * renames it over the target and syncs the folder, unless a TFlush_Later scope covers the target
 * and takes over the wait. Abandon, reached from the destructor or a failed Commit, closes and
 * removes the temporary file. The first failure is kept in error_ and stops every later step, and
 * each fsync goes through the counted Flush_To_Disk.
 */
#include "foundation/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "foundation/flush_later.h"
#include "foundation/path_resolver.h"
#include "foundation/user_folders.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {
// Relaxed order is enough, because the count is only read as a total and orders no other memory.
std::atomic<std::uint64_t> flushes{0};
}  // namespace

bool Flush_To_Disk(int fd) {
    // Counted before the fsync, so failed flushes are counted too.
    flushes.fetch_add(1, std::memory_order_relaxed);
    return ::fsync(fd) == 0;
}

std::uint64_t Disk_Flushes() { return flushes.load(std::memory_order_relaxed); }

TAtomic_File_Writer::TAtomic_File_Writer(fs::path target) : target_(std::move(target)) {
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    if (!Prepare_Folder(folder)) {
        failed_ = true;
        error_ = "cannot make the folder " + folder.string();
        return;
    }
    // A hidden name in the same folder: the rename stays on one file system.
    std::string temp_name(1, '.');
    // mkostemp replaces the six X's in place with a unique suffix, which is why the name is copied
    // into a writable buffer ending in a NUL.
    temp_name.append(target_.filename().string()).append(".tmp-XXXXXX");
    const std::string pattern = (folder / temp_name).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // O_CLOEXEC keeps the descriptor out of any program the game starts.
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        Fail("create a temporary file");
        return;
    }
    temp_ = fs::path(name.data());
    // mkstemp makes the file private; keep the mode of the file we replace,
    // else the usual one for a user's file.
    struct stat existing {};
    // fchmod is not masked by the umask, so the mode is exactly the old file's permission bits, or
    // 0644 when there is no old file.
    const mode_t mode = ::stat(target_.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    if (fchmod(fd_, mode) != 0) Fail("set the file mode");
}

TAtomic_File_Writer::~TAtomic_File_Writer() { Abandon(); }

void TAtomic_File_Writer::Fail(const char* step) {
    // strerror(errno) must run right after the failing call. Only the first step's reason is kept.
    if (!failed_) error_ = std::string("cannot ") + step + " for " + target_.string() + ": " + std::strerror(errno);
    failed_ = true;
}

void TAtomic_File_Writer::Abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // Cleared afterwards, so the destructor's Abandon does nothing after a Commit or an earlier
    // Abandon.
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool TAtomic_File_Writer::Write(const void* data, std::size_t size) {
    if (failed_ || fd_ < 0) return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop continues with the rest, and it
        // retries on EINTR.
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("write");
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool TAtomic_File_Writer::Commit() {
    if (failed_ || fd_ < 0) {
        Abandon();
        return false;
    }
    TFlush_Later* later = TFlush_Later::Covering(target_);
    if (later) {
        // The disk starts on the bytes now; the scope waits for them.
        ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    } else if (!Flush_To_Disk(fd_)) {
        Fail("flush");
    }
    // A close error can report a delayed write failure, so it also stops the rename.
    if (::close(fd_) != 0) Fail("close");
    fd_ = -1;
    if (!failed_ && ::rename(temp_.c_str(), target_.c_str()) != 0) Fail("rename into place");
    if (failed_) {
        Abandon();
        return false;
    }
    // After the rename the temporary name is gone; clearing temp_ keeps the destructor from
    // unlinking that path.
    temp_.clear();
    if (later) {
        later->Note_Written(target_);
    } else {
        // The rename itself is durable only once the folder is synced.
        const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
        const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder_fd >= 0) {
            Flush_To_Disk(folder_fd);
            ::close(folder_fd);
        }
    }
    Path_Resolver().Note_File_Created(target_);
    return true;
}

bool Write_File_Atomically(const fs::path& target, std::string_view bytes, std::string* error) {
    TAtomic_File_Writer writer(target);
    // Commit is skipped when Write fails, and the destructor then removes the temporary file.
    const bool written = writer.Write(bytes) && writer.Commit();
    if (!written && error) *error = writer.Error();
    return written;
}

}  // namespace vantorex
