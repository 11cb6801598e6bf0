#pragma once
// A folder that nothing reads until it is swapped in whole (the staging
// folder of a save) need not have each file on the disk the moment it is
// written; only the whole folder must be, before the swap. While a
// TFlush_Later for such a folder lives, the atomic writer renames each file
// of it into place without waiting for the disk, and starts the disk on its
// bytes; Flush() then waits for them all and for the folder once. Each file
// costs one wait of the disk instead of two, most of them already under way,
// and a file written twice is waited for once.
//
// Scopes nest (the innermost decides for its own folder); a scope left
// without Flush() flushes what it holds as it ends, without a report, unless
// an exception leaves it (the folder is then the caller's to throw away).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vantorex {

class TFlush_Later {
public:
    explicit TFlush_Later(std::filesystem::path folder);
    ~TFlush_Later();
    TFlush_Later(const TFlush_Later&) = delete;
    TFlush_Later& operator=(const TFlush_Later&) = delete;

    // Every file written into the folder since, then the folder itself;
    // false, with the reason, at the first that cannot be flushed. `pause`,
    // when given, runs after every `waits_per_pause` waits (the folder's
    // included) when another follows.
    bool Flush(std::string* error = nullptr, const std::function<void()>& pause = {}, int waits_per_pause = 4);

    // For the writer: the scope that defers the flush of a file about to be
    // renamed to target, if any.
    static TFlush_Later* Covering(const std::filesystem::path& target);
    // The file is in place and waits for Flush().
    void Note_Written(const std::filesystem::path& target);

private:
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> written_;
    TFlush_Later* outer_ = nullptr;
    int exceptions_ = 0;
};

}  // namespace vantorex
