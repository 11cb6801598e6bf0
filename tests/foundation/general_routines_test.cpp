#include "foundation/general_routines.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/game_random.h"

namespace vantorex {
namespace {

TEST(Clamp_Value, ClampsToTheByteRange) {
    struct Case {
        int value;
        std::uint8_t low, high, expected;
    };
    const Case cases[] = {
        {300, 0, 255, 255}, {-5, 0, 255, 0},      {42, 0, 255, 42},        {96, 0, 95, 95},
        {95, 0, 95, 95},    {INT_MIN, 10, 20, 10}, {INT_MAX, 10, 20, 20}, {5, 10, 20, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Clamp_Value(c.value, c.low, c.high), c.expected) << "value " << c.value;
}

TEST(Random_Range, SingleValueRangeAlwaysGivesIt) {
    Randomize(11);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random_Range(3, 3), 3);
}

TEST(Random_Range, IncludesBothEnds) {
    Randomize(12);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random_Range(1, 6);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 6);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Random_Range, ReversedRangeGivesLow) {
    Randomize(13);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Random_Range(6, 1), 6);
        EXPECT_EQ(Random_Range(INT_MAX, INT_MIN), INT_MAX);
    }
}

TEST(Random_Range, ExtremeBoundsDoNotOverflow) {
    // high - low + 1 does not fit an int here; the draw must still stay in range
    // and reach both halves.
    Randomize(14);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int value = Random_Range(INT_MIN, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
    for (int i = 0; i < 100; ++i) {
        const int top = Random_Range(INT_MAX - 1, INT_MAX);
        EXPECT_GE(top, INT_MAX - 1);
        const int bottom = Random_Range(INT_MIN, INT_MIN + 1);
        EXPECT_LE(bottom, INT_MIN + 1);
    }
}

TEST(Random_Float_Range, DrawsWholeStepsBelowHigh) {
    Randomize(15);
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(Random_Float_Range(2.5, 6.0));
    // Trunc(6.0 - 2.5) = 3 steps: 2.5, 3.5 and 4.5; never 5.5 and never 6.0.
    EXPECT_EQ(seen, (std::set<double>{2.5, 3.5, 4.5}));
}

TEST(Random_Float_Range, SpanBelowOneGivesLow) {
    Randomize(16);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Random_Float_Range(10.0, 10.5), 10.0);
        EXPECT_EQ(Random_Float_Range(10.0, 10.0), 10.0);
        EXPECT_EQ(Random_Float_Range(10.0, 4.0), 10.0);
        EXPECT_EQ(Random_Float_Range(10.0, std::nan("")), 10.0);
    }
}

TEST(Make_Rect, KeepsTheFourSides) {
    const TRect rect = Make_Rect(1, 2, 30, 40);
    EXPECT_EQ(rect, (TRect{1, 2, 30, 40}));
}

TEST(Format_Thousands, GroupsDigitsInThrees) {
    struct Case {
        std::int64_t value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        // Negative values group their magnitude: never "-,123".
        {-5, "-5"},
        {-123, "-123"},
        {-1234, "-1,234"},
        {-123456, "-123,456"},
        {INT_MIN, "-2,147,483,648"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format_Thousands(c.value), c.expected) << c.value;
}

TEST(Replace_Tokens, ReplacesEveryOccurrenceInAnyCase) {
    const auto result = Replace_Tokens({"[%ShipName%]", "[%Race%]"}, {"Aurora", "Keth"},
                                       "[%SHIPNAME%] of the [%race%]: [%ShipName%] hails you.");
    EXPECT_EQ(result.text, "Aurora of the Keth: Aurora hails you.");
    EXPECT_EQ(result.empty_count, 0);
}

TEST(Replace_Tokens, CountsEachPresentTokenWithoutValueOnce) {
    struct Case {
        std::vector<std::string> tokens, values;
        const char* text;
        const char* expected;
        int count;
    };
    const Case cases[] = {
        // Twice present, empty value: both removed, counted once.
        {{"[%A%]"}, {""}, "x[%A%]y[%A%]z", "xyz", 1},
        // Absent tokens are not counted.
        {{"[%A%]", "[%B%]"}, {"", ""}, "only [%B%]", "only ", 1},
        // A wrong-case token with no value is removed but not counted: the
        // count looks for the token exactly as written.
        {{"[%SystemName%]"}, {""}, "Welcome to [%systemname%].", "Welcome to .", 0},
        {{"[%SystemName%]"}, {""}, "[%systemname%] and [%SystemName%]", " and ", 1},
        // A token with no value at its position counts as empty.
        {{"[%A%]", "[%B%]"}, {"1"}, "[%A%][%B%]", "1", 1},
        // An empty token changes nothing and is not counted.
        {{""}, {"z"}, "abc", "abc", 0},
        // Tokens work in order on the text so far, and a value is not searched again.
        {{"[%A%]", "[%B%]"}, {"[%B%]", "b"}, "[%A%]", "b", 0},
        {{"aa"}, {"a"}, "aaaa", "aa", 0},
    };
    for (const Case& c : cases) {
        const auto result = Replace_Tokens(c.tokens, c.values, c.text);
        EXPECT_EQ(result.text, c.expected) << c.text;
        EXPECT_EQ(result.empty_count, c.count) << c.text;
    }
}

TEST(Point_Distance, IsEuclidean) {
    EXPECT_DOUBLE_EQ(Point_Distance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(Point_Distance(3, 4, 0, 0), 5.0);
    EXPECT_DOUBLE_EQ(Point_Distance(-2, -2, -2, -2), 0.0);
    // No overflow of the squared differences.
    EXPECT_DOUBLE_EQ(Point_Distance(INT_MIN, 0, INT_MAX, 0), 4294967295.0);
}

TEST(Grid_Distance, IsTheLargerAxisDifference) {
    EXPECT_EQ(Grid_Distance(0, 0, 3, 4), 4);
    EXPECT_EQ(Grid_Distance(5, 1, -2, 3), 7);
    EXPECT_EQ(Grid_Distance(2, 2, 2, 2), 0);
    EXPECT_EQ(Grid_Distance(INT_MIN, 0, INT_MAX, 0), INT_MAX);
}

}  // namespace
}  // namespace vantorex
