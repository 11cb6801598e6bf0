// The first fight of the sample campaign, played through the real game: a
// new captain flies from the start to the Skarn scout waiting off Orm in
// Haldenport, targets it, holds the first weapon bank until it breaks up,
// and the bounty of its event reaches the account while the ship lives on;
// the ship lets go of the target that is gone, and what stays behind is the
// wreck's cargo in pods.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

using test::Parse_State_Line;
using test::Read_Lines;
using test::TState_Line;

class Display_Fight_Play_Test : public test::Game_Play_Test {};

constexpr long long kScout_ID = 5;
constexpr long long kBounty = 500;
constexpr int kVolleys = 18;
// What the scout's wreck can leave in cargo pods: its hold (the Energy Cell
// it carries, always, and one find from each of the three sections of its
// loot table at most) and each of its four installed parts, each by a small
// chance. How many it leaves is the luck of the dice.
constexpr long long kScout_Pods_At_Most = 1 + 3 + 4;

TEST_F(Display_Fight_Play_Test, ANewCaptainFliesToTheScoutOffOrmDestroysItAndIsPaidItsBounty) {
    std::string script = std::string(test::kNew_Game_Script) +
                         "state state.txt\n"
                         // Turned toward Orm, up to full speed, then stopped
                         // a little under 100 from the scout: near enough for
                         // it to notice the ship and for the guns to reach.
                         "hold RIGHT 62\n"
                         "key 221\nkey 221\nkey 221\nkey 221\n" +
                         // 476 frames on, ten seconds into the career, the
                         // campaign's welcome holds the game until closed.
                         test::Close_Message_Script() +
                         "frames 564\n"
                         "key 219\nkey 219\nkey 219\nkey 219\n"
                         "frames 100\n"
                         "key T\n"
                         "state state.txt\n";
    for (int i = 0; i < kVolleys; ++i) script += "hold 1 100\nstate state.txt\n";
    // The bounty's message holds the game over the wreck; closed, the wreck
    // spins out and is gone with its shots.
    script += "expect \"Dlg Message\"\nclick \"Dlg Message\" \"Button 1\"\nframes 300\nstate state.txt\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<std::string> lines = Read_Lines(Folder() / "state.txt");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 + kVolleys + 1));

    const TState_Line start = Parse_State_Line(lines[0]);
    const TState_Line arrived = Parse_State_Line(lines[1]);
    EXPECT_EQ(start.Map, "Haldenport");
    EXPECT_EQ(arrived.Map, "Haldenport");
    EXPECT_EQ(arrived.Target, kScout_ID) << "the scout is the nearest hostile: " << lines[1];
    EXPECT_EQ(arrived.Credits, start.Credits);

    // Shots fly while the bank is held, and the bounty comes once, when the
    // scout dies, not before.
    long long most_objects = 0;
    int paid_at = -1;
    for (int i = 0; i < kVolleys; ++i) {
        const TState_Line volley = Parse_State_Line(lines[static_cast<std::size_t>(2 + i)]);
        most_objects = std::max(most_objects, volley.Objects);
        EXPECT_GT(volley.Hull, 0) << lines[static_cast<std::size_t>(2 + i)];
        if (paid_at < 0 && volley.Credits != start.Credits) {
            paid_at = i;
            EXPECT_EQ(volley.Credits, start.Credits + kBounty) << lines[static_cast<std::size_t>(2 + i)];
        }
    }
    EXPECT_GT(most_objects, arrived.Objects) << "bolts and beams in flight";
    EXPECT_GE(paid_at, 1) << "the scout takes more than one volley";

    const TState_Line after = Parse_State_Line(lines.back());
    EXPECT_EQ(after.Credits, start.Credits + kBounty) << "paid once";
    EXPECT_EQ(after.Ship, "Salt and Iron");
    EXPECT_GT(after.Hull, 0) << "the starting ship wins its first fight";
    // Gone are the scout and its shots; its hold spilled into at least one
    // pod.
    EXPECT_GE(after.Objects, arrived.Objects - 1 + 1) << "the wreck's Energy Cell floats in a pod";
    EXPECT_LE(after.Objects, arrived.Objects - 1 + kScout_Pods_At_Most) << "the scout and its shots are gone";
    EXPECT_LT(after.Objects, most_objects);
    EXPECT_EQ(after.Map, "Haldenport");
    EXPECT_EQ(after.Target, 0) << "the scout is gone, and so is the target on it";
}

}  // namespace
}  // namespace vantorex
