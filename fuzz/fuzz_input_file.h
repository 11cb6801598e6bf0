#pragma once
// The fuzz input as a file that readers open by name: an anonymous in-memory
// file, reached through /proc/self/fd, closed again when the run is done. No
// disk is touched and nothing outlives the run.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace vantorex::fuzz {

class Fuzz_Input_File {
public:
    Fuzz_Input_File(const std::uint8_t* data, std::size_t size) {
        descriptor_ = memfd_create("vantorex-fuzz-input", MFD_CLOEXEC);
        if (descriptor_ < 0) std::abort();
        for (std::size_t written = 0; written < size;) {
            const ssize_t step = write(descriptor_, data + written, size - written);
            if (step <= 0) std::abort();
            written += static_cast<std::size_t>(step);
        }
        path_ = "/proc/self/fd/" + std::to_string(descriptor_);
    }
    ~Fuzz_Input_File() { close(descriptor_); }
    Fuzz_Input_File(const Fuzz_Input_File&) = delete;
    Fuzz_Input_File& operator=(const Fuzz_Input_File&) = delete;

    const std::string& Path() const { return path_; }

private:
    int descriptor_ = -1;
    std::string path_;
};

}  // namespace vantorex::fuzz
