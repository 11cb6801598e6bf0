#pragma once
// Findings about single fields that hold in every kind of data file: a name
// given twice in one record (the reader keeps the last, so the first value
// is lost), a byte in a value that no text of the game should hold, and a
// credit value below zero, which the game uses as written.

#include <string>

#include "app/checker/check_file_kinds.h"

namespace vantorex::tools {

void Add_Field_Findings(const std::string& path, Check_Report& report);

}  // namespace vantorex::tools
