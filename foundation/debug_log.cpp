/*
 * Writes the trace one line at a time, with a global mutex around every file access. Two gates
 * decide whether a line is written: a log switch for plain lines and a section filter for numbered
 * lines. Both are function pointers held atomically and empty until installed, so nothing is
 * written before then. A problem listener, guarded by its own mutex, hears plain problem lines
 * whether or not the log is on. Every write ends in Append_Debug_Log_Line, and all failures share
 * one flag, so stderr gets at most one failure message per run.
 */
#include "foundation/debug_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "foundation/path_resolver.h"
#include "foundation/user_folders.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLog_File_Name = "Log.txt";

std::mutex g_log_mutex;
std::atomic<Debug_Section_Filter> g_section_filter{nullptr};
std::atomic<Debug_Log_Switch> g_log_switch{nullptr};
std::mutex g_listener_mutex;
Debug_Problem_Listener g_problem_listener;
// Set by the first failure from either Report_Failure_Once or the exception path in Append_To_Log,
// so the two paths share one stderr message.
std::atomic<bool> g_failure_reported{false};

void Report_Failure_Once(const fs::path& file, int error) {
    // exchange returns the old value, so among failures racing here exactly one sees false and
    // prints.
    if (g_failure_reported.exchange(true)) return;
    std::fprintf(stderr, "vantorex: cannot write the log %s: %s (no further log failures are reported)\n",
                 file.c_str(), std::strerror(error));
}

bool Write_All(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take only part of the bytes; the loop drops what was written and sends the
        // rest, and EINTR retries without losing anything.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::uint32_t Tick_Count() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Example: tv_sec 5 and tv_nsec 250000000 give 5000 + 250 = 5250; the 64-bit sum is then cut
    // to its low 32 bits.
    const auto milliseconds =
        static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(milliseconds);
}

std::string Format_Debug_Log_Line(std::string_view text, std::time_t now, std::uint32_t ticks) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%y.%m.%d %H.%M.%S", &local);
    std::string line(stamp, length);
    line += ' ';
    line += std::to_string(ticks);
    line += ' ';
    line += text;
    return line;
}

bool Append_Debug_Log_Line(const fs::path& file, std::string_view text) {
    // Time and ticks are read before the lock is taken, so a line that waits on the mutex keeps
    // the moment it was asked for.
    std::string line = Format_Debug_Log_Line(text, std::time(nullptr), Tick_Count());
    line += "\r\n";

    // The lock spans open, write and close, so lines from different threads never interleave
    // inside the file.
    std::lock_guard lock(g_log_mutex);
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    // ENOENT means the file is missing. The folder is prepared and the file created, and only this
    // path records a newly created file.
    if (fd < 0 && errno == ENOENT) {
        Prepare_Folder(file.has_parent_path() ? file.parent_path() : fs::path("."));
        fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) Path_Resolver().Note_File_Created(file);
    } else if (fd < 0) {
        // An existing log that cannot be appended to is started anew.
        fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        Report_Failure_Once(file, errno);
        return false;
    }
    const bool written = Write_All(fd, line);
    // Saved before close, which may overwrite errno, so a failed write reports its own error
    // rather than the close's.
    const int write_error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Report_Failure_Once(file, written ? errno : write_error);
        return false;
    }
    return true;
}

fs::path Debug_Log_Path() { return User_Folders().User_Data_Folder() / kLog_File_Name; }

namespace {

void Append_To_Log(std::string_view text) {
    // Nothing here may throw into the game: a trace that fails is lost.
    try {
        Append_Debug_Log_Line(Debug_Log_Path(), text);
    } catch (const std::exception& error) {
        if (!g_failure_reported.exchange(true))
            std::fprintf(stderr, "vantorex: cannot write the log: %s\n", error.what());
    }
}

}  // namespace

void Write_Debug_Log(std::string_view text) {
    Debug_Problem_Listener listener;
    {
        std::lock_guard lock(g_listener_mutex);
        // The listener is copied under the lock and called outside it, so a listener that sets a
        // new listener does not deadlock on the non-recursive mutex.
        listener = g_problem_listener;
    }
    if (listener) {
        try {
            listener(text);
        } catch (const std::exception&) {
            // A listener that fails loses the line, never the game.
        }
    }
    Write_Debug_Log_Quietly(text);
}

void Write_Debug_Log_Quietly(std::string_view text) {
    const Debug_Log_Switch log_switch = g_log_switch.load();
    if (log_switch && log_switch()) Append_To_Log(text);
}

void Write_Debug_Log(std::uint8_t section, std::string_view text) {
    // Only sections 1..7 pass; 0 and 8 and above return before the filter is asked.
    if (section < Debug_Section_Engine_Startup || section > Debug_Section_Display_Object) return;
    const Debug_Section_Filter filter = g_section_filter.load();
    if (!filter || !filter(section)) return;
    Append_To_Log(text);
}

void Set_Debug_Section_Filter(Debug_Section_Filter filter) { g_section_filter.store(filter); }

void Set_Debug_Log_Switch(Debug_Log_Switch log_switch) { g_log_switch.store(log_switch); }

Debug_Problem_Listener Set_Debug_Problem_Listener(Debug_Problem_Listener listener) {
    std::lock_guard lock(g_listener_mutex);
    // The swap leaves the previous listener in the argument, which is returned; passing an empty
    // function clears the listener.
    std::swap(g_problem_listener, listener);
    return listener;
}

std::string Debug_Log_Start_Line(std::string_view routine) {
    return "*** " + std::string(routine) + " - Start ***";
}

std::string Debug_Log_End_Line(std::string_view routine) { return "*** " + std::string(routine) + " - End ***"; }

std::string Debug_Log_New_Execution_Line(std::string_view program_path) {
    return "***************** " + std::string(program_path) + " - New Execution *****************";
}

}  // namespace vantorex
