/*
 * Checks Float_To_Fixed_Text against a table in which each row gives a value, a count of
 * significant digits, a count of decimals and the expected text. Each row is traced by its text so
 * a failure names the row.
 */
#include "foundation/float_text.h"

#include <gtest/gtest.h>

namespace vantorex {
namespace {

TEST(Float_Text, FixedWithSignificantDigitsElseExponent) {
    const struct {
        double value;
        int precision, digits;
        const char* text;
    } cases[] = {
        {0.0, 5, 2, "0.00"},        {0.5, 5, 2, "0.50"},         {250.0, 5, 0, "250"},
        {1234.567, 5, 2, "1234.60"}, {0.006, 5, 2, "0.01"},       {9.999, 5, 2, "10.00"},
        {99999.6, 5, 0, "1E5"},      {1234567.0, 5, 0, "1.2346E6"}, {1234567.0, 5, 2, "1.2346E06"},
        {-2.5, 5, 0, "-3"},          {2437.0, 6, 2, "2437.00"},   {-0.001, 5, 2, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // For example, 1234.567 kept to five significant digits is 1234.6, which padded to two
        // decimals gives 1234.60. 99999.6 rounds to 100000, six integer digits, so it takes
        // exponent form, and with two decimals the exponent is written as E06.
        EXPECT_EQ(Float_To_Fixed_Text(c.value, c.precision, c.digits), c.text);
    }
}

}  // namespace
}  // namespace vantorex
