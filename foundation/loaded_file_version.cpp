/*
 * Holds the single definition of the loaded-file version string.
 */
#include "foundation/loaded_file_version.h"

namespace vantorex {

std::string Loaded_File_Version;

}  // namespace vantorex
