/*
 * Checks Requirements_Met against a fake ship whose four measures are fixed: captain level 5, crew
 * 20, hull 100 and maximum energy 300. Each case builds a one-entry requirement with One, then
 * checks the result for that ship and again with no ship at all. A final two-entry requirement
 * shows that every entry must hold, not just one of them.
 */
#include "space/requirement_check.h"

#include <gtest/gtest.h>

namespace vantorex {
namespace {

// The defaults sit just at or under the case amounts, so 5 against 6 or 20 against 21 decides pass
// or fail by one unit.
struct Fake_Ship : TRequirement_Ship {
    std::uint16_t level = 5;
    double crew = 20, hull = 100, maximum_energy = 300;
    std::uint16_t Requirement_Captain_Level() const override { return level; }
    double Requirement_Crew() const override { return crew; }
    double Requirement_Hull() const override { return hull; }
    double Requirement_Maximum_Energy() const override { return maximum_energy; }
};

// Builds the four parallel lists as one entry each, with modifier type 1 and per_level as the
// modifier amount, which makes the required amount grow with the component's level.
TRequirements One(Requirement_Type type, std::int32_t amount, std::uint16_t per_level = 0) {
    TRequirements requirements;
    requirements.Types.Add(static_cast<std::uint8_t>(type));
    requirements.Amounts.Add(amount);
    requirements.Modifier_Types.Add(1);
    requirements.Modifier_Amounts.Add(per_level);
    return requirements;
}

TEST(Requirement_Check, EachMeasuredValueMustReachTheAmountAtTheComponentLevel) {
    const Fake_Ship ship;
    const struct {
        const char* name;
        TRequirements requirements;
        int level;
        bool met;
    } cases[] = {
        {"captain level equal", One(Requirement_Type::Level_Required, 5), 1, true},
        {"captain level short", One(Requirement_Type::Level_Required, 6), 1, false},
        {"amount grows with the component's level", One(Requirement_Type::Level_Required, 3, 1), 4, false},
        {"crew", One(Requirement_Type::Crew_Required, 21), 1, false},
        {"hull", One(Requirement_Type::Hull_Required, 100), 1, true},
        {"maximum energy", One(Requirement_Type::Energy_Required, 301), 1, false},
        // Described to the player, never enforced.
        {"armor", One(Requirement_Type::Armor_Required, 60000), 1, true},
        {"shields", One(Requirement_Type::Shields_Required, 60000), 1, true},
        {"class required", One(Requirement_Type::Class_Required, 60000), 1, true},
        {"cannot be class", One(Requirement_Type::Cannot_Be_Class, 60000), 1, true},
        {"none", TRequirements{}, 1, true},
    };
    // In the third case, 3 plus its per-level growth at component level 4 passes the captain's 5,
    // so it fails even though 3 alone would pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Requirements_Met(c.requirements, &ship, c.level), c.met);
        // With a null ship nothing is measured, so every case, failing ones included, must count
        // as met.
        EXPECT_TRUE(Requirements_Met(c.requirements, nullptr, c.level));
    }

    // Crew 10 is within the ship's 20 but energy 500 is over its 300, so the pair must fail.
    TRequirements both = One(Requirement_Type::Crew_Required, 10);
    both.Types.Add(static_cast<std::uint8_t>(Requirement_Type::Energy_Required));
    both.Amounts.Add(500);
    both.Modifier_Types.Add(1);
    both.Modifier_Amounts.Add(0);
    EXPECT_FALSE(Requirements_Met(both, &ship, 1));
}

}  // namespace
}  // namespace vantorex
