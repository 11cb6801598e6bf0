#pragma once
// Pictures the game wrote (its `shot` command, --screenshot) are PNG files;
// tests read them with python3, which the asset generators need anyway.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_command.h"

namespace vantorex::test {

// Reads the picture named by the first argument into `rows` (RGB bytes a
// row) and the remaining arguments into `args`; a test's own tail follows.
constexpr const char* kPng_Decoder = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
at, idat = 8, b''
while at < len(data):
    n, kind = struct.unpack('>I4s', data[at:at + 8])
    if kind == b'IHDR': w, h = struct.unpack('>II', data[at + 8:at + 16])
    if kind == b'IDAT': idat += data[at + 8:at + 8 + n]
    at += 12 + n
raw, stride, rows, prev = zlib.decompress(idat), w * 3, [], bytearray(w * 3)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 3] if i >= 3 else 0; b = prev[i]; c = prev[i - 3] if i >= 3 else 0
        p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
        line[i] = (line[i] + [0, a, b, (a + b) // 2, pr][f]) & 255
    rows.append(line); prev = line
args = list(map(int, sys.argv[2:]))
)";

// A picture that cannot be read (no python3, no such file, not a PNG)
// fails the test here, whatever the caller then makes of the result.
inline Command_Run Run_Png_Script(const std::filesystem::path& file, const std::string& tail, const std::string& args) {
    if (!Require_Python()) return {};
    const auto script_file = file.parent_path() / "png_script.py";
    std::ofstream(script_file) << kPng_Decoder << tail;
    const Command_Run run = Run_Command("python3 '" + script_file.string() + "' '" + file.string() + "' " + args);
    // Python's own account of the failure is on standard error, above.
    if (run.exit_code != 0)
        ADD_FAILURE() << "the picture " << file.string() << " could not be read (exit " << run.exit_code << ")";
    return run;
}

}  // namespace vantorex::test
