// A carrier launches its fighters, played through the real game: a new
// captain flies at time rate 8X toward the Skarn Brood Tender waiting in the
// far north-west corner of Haldenport, drops back to 1X out of its sight,
// targets it and walks the enemies in reach, then closes in and stops. The
// tender sees the ship and launches its two fighters, one each two seconds:
// the walk of the enemies then finds two hostile ships that were not there
// before, and the system holds more objects.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

using test::TState_Line;

class Display_Carrier_Play_Test : public test::Game_Play_Test {};

constexpr int kEnemy_Walk = 6;

// "Next Target (Enemy)" (Y) pressed again and again, a state line after
// each: every hostile ship in reach is targeted in turn.
std::string Walk_The_Enemies() {
    std::string script;
    for (int i = 0; i < kEnemy_Walk; ++i) script += "key Y\nstate state.txt\n";
    return script;
}

std::set<long long> Targets(const std::vector<TState_Line>& states, std::size_t from) {
    std::set<long long> ids;
    for (std::size_t i = from; i < from + kEnemy_Walk && i < states.size(); ++i)
        if (states[i].Target != 0) ids.insert(states[i].Target);
    return ids;
}

TEST_F(Display_Carrier_Play_Test, TheBroodTenderLaunchesItsTwoFightersAtACaptainWhoComesNear) {
    const std::string script =
        std::string(test::kNew_Game_Script) +
        "state state.txt\n"
        // Turned toward the corner, at full speed and 8X: about 130 from the
        // tender, beyond its sight.
        "hold LEFT 28\n"
        "key 220\n"
        "key 187\nkey 187\nkey 187\n"
        "frames 140\n"
        "key 189\nkey 189\nkey 189\n"
        "key T\n"
        "state state.txt\n" +
        Walk_The_Enemies() +
        // On at 1X to about 90 from it, stopped, and two launches' time.
        "frames 170\n"
        "key BACK\n"
        "frames 250\n"
        "state state.txt\n" +
        Walk_The_Enemies() + "key F8\nshot fighters.png\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), static_cast<std::size_t>(3 + 2 * kEnemy_Walk));

    const TState_Line& start = states[0];
    const TState_Line& sighted = states[1];
    const TState_Line& launched = states[2 + kEnemy_Walk];
    EXPECT_EQ(sighted.Map, "Haldenport");
    ASSERT_NE(sighted.Target, 0) << "the tender is the nearest enemy";
    EXPECT_LT(sighted.X, start.X);
    EXPECT_LT(sighted.Y, start.Y) << "flown north-west";

    const std::set<long long> before = Targets(states, 2);
    const std::set<long long> after = Targets(states, 3 + kEnemy_Walk);
    EXPECT_TRUE(before.contains(sighted.Target));
    EXPECT_TRUE(after.contains(sighted.Target)) << "the tender is still in reach";
    std::set<long long> new_enemies;
    for (const long long id : after)
        if (!before.contains(id)) new_enemies.insert(id);
    EXPECT_EQ(new_enemies.size(), 2u) << "its two fighters, hostile and in reach";
    EXPECT_GE(launched.Objects, sighted.Objects + 2);
    EXPECT_GT(launched.Hull, 0) << "the captain lives to see them";
    EXPECT_TRUE(std::filesystem::exists(Folder() / "fighters.png"));
}

}  // namespace
}  // namespace vantorex
