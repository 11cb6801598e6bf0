#pragma once
// The version string of the last value-stream file that loaded cleanly.

#include <string>

namespace vantorex {

extern std::string Loaded_File_Version;

}  // namespace vantorex
