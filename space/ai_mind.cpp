/*
 * Builds a ship's mind with bounds taken from the system's size, and saves or loads it through the
 * field list that TAI_Mind::Fields declares.
 */
#include "space/ai_mind.h"

#include <cmath>
#include <limits>

#include "foundation/record_fields.h"

namespace vantorex {
namespace {

// Example: 800.9 gives 800, -5 gives 0, and 1e12 gives the largest 32-bit value.
std::int32_t Truncated_Bound(double size) {
    if (!(size > 0.0)) return 0;  // also not-a-number
    if (size >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(size));
}

}  // namespace

TAI_Mind::TAI_Mind(double width, double height) {
    Width_Bound = Truncated_Bound(width);
    Height_Bound = Truncated_Bound(height);
}

bool TAI_Mind::Save_AI_Mind(TValue_Writer& writer) const { return Write_Record(writer, *this); }

bool TAI_Mind::Load_AI_Mind(TValue_Reader& reader) { return Read_Record(reader, *this); }

}  // namespace vantorex
