/*
 * Defers the disk flush of files written into one folder until the whole folder is flushed at
 * once. Each TFlush_Later links itself into a per-thread chain through innermost and outer_, so
 * the atomic writer can ask Covering for the nearest scope whose folder matches a target's parent,
 * then record the path with Note_Written. Flush takes the recorded list, waits on each file, then
 * waits on the folder. The destructor runs Flush when paths remain and no new exception is
 * unwinding, and always restores the chain.
 */
#include "foundation/flush_later.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include "foundation/atomic_file.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {

// Per thread, so scopes on different threads never see each other. The destructor restores outer_,
// so scopes must end in the reverse order of their creation for the chain to stay right.
thread_local TFlush_Later* innermost = nullptr;

// "a/b/" and "a/b" are one folder.
fs::path Folder_Key(const fs::path& folder) {
    fs::path key = folder.lexically_normal();
    // lexically_normal keeps a trailing separator as an empty filename, so "a/b/" stays "a/b/" and
    // the parent step turns it into "a/b".
    if (!key.has_filename() && key.has_parent_path()) key = key.parent_path();
    return key;
}

}  // namespace

TFlush_Later::TFlush_Later(fs::path folder)
    : folder_(Folder_Key(folder)), outer_(innermost), exceptions_(std::uncaught_exceptions()) {
    innermost = this;
}

TFlush_Later::~TFlush_Later() {
    // Left by a failure, the folder is the caller's to throw away.
    if (!written_.empty() && std::uncaught_exceptions() <= exceptions_) Flush();
    innermost = outer_;
}

TFlush_Later* TFlush_Later::Covering(const fs::path& target) {
    // A target with no folder part, such as "x.dat", counts as being in ".". The search runs
    // outward from the innermost scope, so the nearest scope for that folder wins.
    const fs::path folder = Folder_Key(target.has_parent_path() ? target.parent_path() : fs::path("."));
    for (TFlush_Later* scope = innermost; scope; scope = scope->outer_)
        if (scope->folder_ == folder) return scope;
    return nullptr;
}

void TFlush_Later::Note_Written(const fs::path& target) {
    // A linear search keeps each path once, so a file renamed into place twice is waited for once.
    if (std::find(written_.begin(), written_.end(), target) == written_.end()) written_.push_back(target);
}

bool TFlush_Later::Flush(std::string* error, const std::function<void()>& pause, int waits_per_pause) {
    std::vector<fs::path> files;
    // Swapping the list out empties written_ before any wait, so after a failed Flush the
    // destructor finds nothing left to retry, and files noted later start a fresh list.
    files.swap(written_);
    // The folder's wait counts as one more: a group never holds more than
    // `waits_per_pause` waits.
    int waits = 0;
    const auto before_wait = [&] {
        if (pause && waits_per_pause > 0 && waits == waits_per_pause) {
            pause();
            waits = 0;
        }
        ++waits;
    };
    for (const fs::path& file : files) {
        before_wait();
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        // errno is taken straight after the open or the flush, so the close cannot change the
        // reason reported.
        const bool flushed = fd >= 0 && Flush_To_Disk(fd);
        const int reason = errno;
        if (fd >= 0) ::close(fd);
        if (!flushed) {
            if (error) *error = "cannot flush " + file.string() + ": " + std::strerror(reason);
            return false;
        }
    }
    // With no file written there is nothing in the folder to make lasting, so the folder wait is
    // skipped too.
    if (files.empty()) return true;
    before_wait();
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        Flush_To_Disk(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace vantorex
