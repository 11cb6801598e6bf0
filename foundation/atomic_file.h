#pragma once
// Every file the game writes goes through here: the bytes go to a temporary
// file in the same folder, are flushed to the disk, and the temporary file is
// renamed over the target. A reader, or the game after a crash or a power
// cut, sees the old file or the new one, never a half-written one. The folder
// is made when missing, and the path resolver learns of the new file. In a
// folder whose flush is deferred (flush_later.h) the flush waits for the
// folder's own.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantorex {

class TAtomic_File_Writer {
public:
    // Opens a temporary file beside target; Is_Open tells whether it worked.
    explicit TAtomic_File_Writer(std::filesystem::path target);
    // Without a Commit the temporary file is removed and the target untouched.
    ~TAtomic_File_Writer();

    TAtomic_File_Writer(const TAtomic_File_Writer&) = delete;
    TAtomic_File_Writer& operator=(const TAtomic_File_Writer&) = delete;

    bool Is_Open() const { return fd_ >= 0; }
    // Appends bytes; false once anything failed (later writes do nothing).
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Flushes, renames into place and syncs the folder. False when any step
    // failed; the target is then what it was before.
    bool Commit();
    // The reason of the first failure, for a log line.
    const std::string& Error() const { return error_; }
    const std::filesystem::path& Target() const { return target_; }

private:
    void Fail(const char* step);
    void Abandon();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    bool failed_ = false;
    std::string error_;
};

// Writes the whole of bytes to target in one step; false (and the old file
// kept) on any failure. error, when given, receives the reason.
bool Write_File_Atomically(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);

// fsync of the open file or folder; false (errno set) on failure. Every wait
// of the game for the disk goes through here and is counted.
bool Flush_To_Disk(int fd);
// The flushes made so far in this process, for the benchmarks and tests.
std::uint64_t Disk_Flushes();

}  // namespace vantorex
