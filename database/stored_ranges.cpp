/*
 * Narrows values into 16 bits only after checking that they fit, and throws ERange_Error
 * otherwise.
 */
#include "database/stored_ranges.h"

#include <cmath>
#include <string>

#include "foundation/game_error.h"

namespace vantorex {

std::uint16_t Degrees_To_Arc_Tenths(double degrees) {
    // isfinite is needed because NaN fails the "< 0.0" test and would slip through.
    if (!std::isfinite(degrees) || degrees < 0.0) throw ERange_Error("Arc out of range");
    // Example: 45.67 degrees gives 456.7, truncated to 456; 6553.5 gives exactly 65535 and still
    // fits.
    const double tenths = std::trunc(degrees * 10.0);
    if (tenths > 65535.0) throw ERange_Error("Arc out of range");
    return static_cast<std::uint16_t>(tenths);
}

std::uint16_t Word_ID(int record_number) {
    if (record_number < 1 || record_number > 65535)
        throw ERange_Error("ID " + std::to_string(record_number) + " out of range");
    return static_cast<std::uint16_t>(record_number);
}

}  // namespace vantorex
