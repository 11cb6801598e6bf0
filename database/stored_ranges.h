#pragma once
// Checked conversions into the 16-bit fields of the definitions. A value that
// does not fit raises ERange_Error, which a loader's record step lets through
// so the load stops with "Unable to load data file" instead of keeping a
// wrapped number.

#include <cstdint>

namespace vantorex {

// Weapon arcs are kept in whole tenths of a degree: degrees × 10, truncated
// toward zero. A negative arc, one past 6553.5 degrees (65535 tenths) or a
// value that is not a number raises ERange_Error.
std::uint16_t Degrees_To_Arc_Tenths(double degrees);

// A record number used as a 16-bit ID (1 .. 65535); anything else raises ERange_Error.
std::uint16_t Word_ID(int record_number);

}  // namespace vantorex
