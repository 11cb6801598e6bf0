// Fuzz target: the machine settings file ("settings.ini") read from arbitrary
// bytes. Reading never fails hard; what it read saves and reads back to the
// same file; rewriting only the install folder keeps the file readable.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/machine_options.h"
#include "fuzz_input_file.h"

namespace {

namespace fs = std::filesystem;
using vantorex::TMachine_Options;

std::string Contents(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A folder of the run's own for the files the settings write; in memory
// where the system has a place for it, as every save flushes to the disk.
struct Run_Folder {
    fs::path path;
    Run_Folder() {
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "vantorex-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Run_Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vantorex::fuzz::Fuzz_Input_File input(data, size);
    const Run_Folder folder;

    TMachine_Options read;
    read.Load_Machine_Options(input.Path());
    if (std::abs(read.Brightness_Increase) > TMachine_Options::Brightness_Limit) __builtin_trap();
    for (int key = 1; key <= TMachine_Options::Key_Count; ++key)
        if (read.Key(key) == TMachine_Options::Unbound_Key) __builtin_trap();

    // Saved and read again, the settings are the same.
    const fs::path first = folder.path / "first.ini", second = folder.path / "second.ini";
    if (!read.Save_Machine_Options(first)) __builtin_trap();
    TMachine_Options again;
    again.Load_Machine_Options(first);
    if (!again.Save_Machine_Options(second)) __builtin_trap();
    if (Contents(first) != Contents(second)) __builtin_trap();

    // The install-folder rewrite keeps every other line of a file it did not write.
    const fs::path copy = folder.path / "copy.ini";
    {
        std::ofstream out(copy, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (!read.Save_Install_Directory(copy)) __builtin_trap();
    TMachine_Options rewritten;
    rewritten.Load_Machine_Options(copy);
    if (rewritten.Install_Directory != TMachine_Options::Current_Install_Directory()) __builtin_trap();
    return 0;
}
