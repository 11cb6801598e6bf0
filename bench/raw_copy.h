#pragma once
// Shared by the benchmarks that time saving, loading and changing systems
// against a plain copy of the same files: the copy with plain C I/O (flushed
// to the disk file by file when asked), and the loop's bookkeeping, so the
// "ratio" (against the plain copy) and "ratio_durable" (against the flushed
// copy) counters mean the same in every one of them.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vantorex::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

inline void Sync_Path(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

inline std::string Read_Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void Write_Bytes(const std::filesystem::path& path, const std::string& bytes, bool durable) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
    if (durable) ::fsync(::fileno(file));
    std::fclose(file);
}

inline void Raw_Copy_File(const std::filesystem::path& from, const std::filesystem::path& to, bool durable) {
    Write_Bytes(to, Read_Bytes(from), durable);
}

// Every file of one folder into another (made when missing); with
// `durable`, each file and then the folder are flushed to the disk.
inline void Raw_Copy_Folder(const std::filesystem::path& from, const std::filesystem::path& to, bool durable) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from))
        if (entry.is_regular_file()) Raw_Copy_File(entry.path(), to / entry.path().filename(), durable);
    if (durable) Sync_Path(to, O_RDONLY | O_DIRECTORY);
}

// Times an action against copying the files it touched, plainly and then
// durably. Time() runs one of each and answers the action's seconds;
// Report() sets the two ratio counters.
class TRaw_Copy_Comparison {
public:
    template <class Action, class Copy>
    double Time(Action&& action, Copy&& copy) {
        const auto start = Clock::now();
        action();
        const auto done = Clock::now();
        copy(false);
        const auto copied = Clock::now();
        copy(true);
        const auto end = Clock::now();
        const double took = Seconds(done - start);
        action_seconds_ += took;
        raw_seconds_ += Seconds(copied - done);
        durable_seconds_ += Seconds(end - copied);
        return took;
    }

    void Report(benchmark::State& state) const {
        state.counters["ratio"] = raw_seconds_ > 0 ? action_seconds_ / raw_seconds_ : 0;
        state.counters["ratio_durable"] = durable_seconds_ > 0 ? action_seconds_ / durable_seconds_ : 0;
    }

private:
    double action_seconds_ = 0, raw_seconds_ = 0, durable_seconds_ = 0;
};

}  // namespace vantorex::bench
