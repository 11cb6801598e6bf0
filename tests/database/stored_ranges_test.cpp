/*
 * Tests the range conversions used when storing data: Degrees_To_Arc_Tenths turns degrees into
 * truncated tenths that must fit 0..65535, and Word_ID accepts record numbers from 1 to 65535.
 * Both throw ERange_Error for any value outside those ranges, including NaN and infinity.
 */
#include "database/stored_ranges.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/game_error.h"

namespace vantorex {
namespace {

TEST(Stored_Ranges, ArcsAreTruncatedTenthsAndNeverWrap) {
    struct Case {
        double degrees;
        int tenths;  // -1: raises
    };
    // Tenths are truncated, never rounded: 45.27 gives 452 and 6553.59 gives 65535, while 6553.6
    // would give 65536 and throws.
    const Case cases[] = {{0, 0},         {0.09, 0},        {45.27, 452},   {359.99, 3599},
                          {6553.5, 65535}, {6553.59, 65535}, {6553.6, -1},   {-0.01, -1},
                          {-360, -1},      {std::numeric_limits<double>::infinity(), -1},
                          {std::numeric_limits<double>::quiet_NaN(), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        if (c.tenths < 0)
            EXPECT_THROW(Degrees_To_Arc_Tenths(c.degrees), ERange_Error);
        else
            EXPECT_EQ(Degrees_To_Arc_Tenths(c.degrees), c.tenths);
    }
}

TEST(Stored_Ranges, RecordNumbersFitASixteenBitID) {
    EXPECT_EQ(Word_ID(1), 1);
    EXPECT_EQ(Word_ID(65535), 65535);
    EXPECT_THROW(Word_ID(65536), ERange_Error);
    // Record numbers start at 1, so 0 is rejected as well.
    EXPECT_THROW(Word_ID(0), ERange_Error);
}

}  // namespace
}  // namespace vantorex
