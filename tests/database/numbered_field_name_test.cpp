/*
 * Checks TNumbered_Field_Name, which builds data file field names from a stem and appends a suffix
 * on each call. Start sets the stem either from text plus a number or from another name's stem
 * plus text and a number. Calling the object returns the stem with the suffix added, and the stem
 * stays unchanged, so one Start serves many fields.
 */
#include "database/numbered_field_name.h"

#include <gtest/gtest.h>

#include <string>

namespace vantorex {
namespace {

TEST(Numbered_Field_Name, BuildsNestedNamesAndReusesTheStem) {
    TNumbered_Field_Name param, variation;
    param.Start("Job Param ", 3);
    EXPECT_EQ(param.Stem(), "Job Param 3");
    EXPECT_EQ(param(" Type"), "Job Param 3 Type");
    variation.Start(param, " Var ", 12);
    EXPECT_EQ(variation(" Location"), "Job Param 3 Var 12 Location");
    EXPECT_EQ(variation(" Delay Days"), "Job Param 3 Var 12 Delay Days");
    EXPECT_EQ(param(" Param Name"), "Job Param 3 Param Name");
    // A name nested in itself keeps its own stem.
    param.Start(param, " Grp ", -4);
    // The old stem "Job Param 3" is read before it is replaced, so the new stem builds on it and
    // the negative number keeps its sign.
    EXPECT_EQ(param(" Chance"), "Job Param 3 Grp -4 Chance");
    param.Start("Section ", 1);
    EXPECT_EQ(param(""), "Section 1");
}

// These stems and suffixes are long, as in 70 + 1 + 40 = 111 characters for one name, yet each
// result must come back whole and must not disturb later shorter results.
TEST(Numbered_Field_Name, NamesLongerThanTheObjectHoldsStayWhole) {
    const std::string head(70, 'h');
    const std::string suffix(40, 's');
    TNumbered_Field_Name name, inner;
    name.Start(head, 7);
    EXPECT_EQ(name(" short"), head + "7 short");
    EXPECT_EQ(name(suffix), head + "7" + suffix);  // past the in-object room
    EXPECT_EQ(name(" short"), head + "7 short");
    // The largest int value still prints all ten of its digits in the stem.
    inner.Start(name, suffix, 2147483647);
    EXPECT_EQ(inner.Stem(), head + "7" + suffix + "2147483647");
    EXPECT_EQ(inner(suffix), head + "7" + suffix + "2147483647" + suffix);
    name.Start("A ", 1);
    EXPECT_EQ(name(" B"), "A 1 B");
    // Nesting in itself with a 100-character piece still yields the full name.
    name.Start(name, std::string(100, 'n'), 2);
    EXPECT_EQ(name(" C"), "A 1" + std::string(100, 'n') + "2 C");
}

}  // namespace
}  // namespace vantorex
