// A killing hit bursts into flame at once, played through the real game: a
// new captain flies the first fight's route to the Skarn scout off Orm,
// turns to the view that shows the ship and its target, and holds the first
// bank one frame at a time until the scout breaks up. The first run finds
// the frame of the killing hit from the count of objects: the wreck's blasts
// come at once and then each half second. A second run of the same script
// (the same game, frame for frame) pictures the target's box just before
// that frame and 20 frames after it, before the death's own half-second timer
// could add a blast of its own.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

using test::Read_Lines;
using test::TState_Line;

class Display_Death_Blast_Play_Test : public test::Game_Play_Test {};

// The scout dies after about 1600 frames of fire; room to spare.
constexpr int kMost_Fire_Frames = 1900;
constexpr int kFrames_After_The_Hit = 20;
// The killing hit adds 5 to 10 blasts, and so does each half second of the
// tumble after it (less what leaves the system in the same frame).
constexpr long long kBlast_Jump = 3;
constexpr int kBlast_Period = 26;

// New game, turned toward Orm at full speed, stopped a little under 100 from
// the scout, the scout targeted, and the ship-and-target view (F8).
std::string Approach() {
    return std::string(test::kNew_Game_Script) +
           "hold RIGHT 62\n"
           "key 221\nkey 221\nkey 221\nkey 221\n"
           // Ten seconds into the career the campaign's welcome holds the
           // game until it is closed.
           "wait \"Dlg Message\"\n"
           "click \"Dlg Message\" \"Button 1\"\n"
           // The flight out is not looked at: it runs unseen.
           "frames 564 unseen\n"
           "key 219\nkey 219\nkey 219\nkey 219\n"
           "frames 100 unseen\n"
           "key T\n"
           "key F8\n"
           "state state.txt\n";
}

// `frames` frames of fire, a state line after each; a picture after the
// frames numbered in `shots` (counted from 1), named after them.
std::string Fire(int frames, const std::vector<std::pair<int, std::string>>& shots = {}) {
    std::string script;
    for (int i = 1; i <= frames; ++i) {
        script += "hold 1 1\nstate state.txt\n";
        for (const auto& [at, name] : shots)
            if (at == i) script += "shot " + name + "\n";
    }
    return script;
}

struct TTarget_Box {
    bool Found = false;
    // Thousandths of the inside lit by fire: red at least 200, green at least
    // 120 (the blasts' white cores and orange rims; the scout's own plating
    // is darker). Not white alone: the scout keeps its distance, and at 160
    // units a blast's white core is a small part of the box.
    int Fire_Lit = 0;
};

// The target's red box (edges as runs of 60 pure-red pixels or more above
// the HUD) and how much of its inside is lit by fire.
TTarget_Box Target_Box(const test::play_fs::path& picture) {
    const auto run = test::Run_Png_Script(
        picture,
        test::Target_Box_Python(590, 60) +
        "if box is None:\n"
        "    print(0, 0)\n"
        "else:\n"
        "    x0, x1, y0, y1 = box\n"
        "    fire = lambda r, g, b: r >= 200 and g >= 120\n"
        "    lit = sum(1 for y in range(y0, y1) for x in range(x0, x1) if fire(*rows[y][3 * x:3 * x + 3]))\n"
        "    print(1, lit * 1000 // ((x1 - x0) * (y1 - y0)))\n",
        "");
    TTarget_Box box;
    if (run.exit_code != 0) return box;
    std::istringstream(run.output) >> box.Found >> box.Fire_Lit;
    return box;
}

TEST_F(Display_Death_Blast_Play_Test, TheScoutsKillingHitShowsItsBlastsWithinHalfASecond) {
    const std::string approach = Approach();
    auto run = Play(approach + Fire(kMost_Fire_Frames));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<std::string> first = Read_Lines(Folder() / "state.txt");
    ASSERT_EQ(first.size(), static_cast<std::size_t>(1 + kMost_Fire_Frames));
    const TState_Line arrived = test::Parse_State_Line(first[0]);
    ASSERT_EQ(arrived.Map, "Haldenport");
    ASSERT_EQ(arrived.Target, 5) << "the scout is targeted: " << first[0];

    // The wreck's blasts: a jump in the count of objects, and again each
    // half second (26 frames) while it tumbles; a volley or a ship dying
    // elsewhere in the system makes no such train. The first jump of the
    // train comes with the killing hit itself when the scout was still
    // drawing fire (a new shot) just before: the death's timer alone would
    // start the train half a second after the last shot, as a wreck draws
    // none.
    std::vector<long long> added(first.size(), 0);
    for (std::size_t i = 1; i < first.size(); ++i)
        added[i] = test::Parse_State_Line(first[i]).Objects - test::Parse_State_Line(first[i - 1]).Objects;
    const auto jump_near = [&added](int at) {
        for (int i = at - 1; i <= at + 1; ++i)
            if (i >= 1 && i <= kMost_Fire_Frames && added[static_cast<std::size_t>(i)] >= kBlast_Jump) return true;
        return false;
    };
    int hit = 0;  // fire frames from the arrival
    for (int i = 1; i + kBlast_Period * 2 < kMost_Fire_Frames && hit == 0; ++i)
        if (added[static_cast<std::size_t>(i)] >= kBlast_Jump && jump_near(i + kBlast_Period) &&
            jump_near(i + 2 * kBlast_Period))
            hit = i;
    ASSERT_GT(hit, 1) << "the scout never broke up under fire";
    int last_shot = 0;
    for (int i = 1; i < hit; ++i)
        if (added[static_cast<std::size_t>(i)] > 0 && added[static_cast<std::size_t>(i)] < kBlast_Jump) last_shot = i;
    EXPECT_LT(hit - last_shot, 20) << "the first blasts came " << hit - last_shot
                                   << " frames after the last shot: not with the killing hit";

    // The same game again, pictured around that frame.
    std::filesystem::remove(Folder() / "state.txt");
    run = Play(approach + Fire(hit + kFrames_After_The_Hit,
                               {{hit - 1, "before.png"}, {hit + kFrames_After_The_Hit, "after.png"}}));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<std::string> second = Read_Lines(Folder() / "state.txt");
    ASSERT_EQ(second.size(), static_cast<std::size_t>(1 + hit + kFrames_After_The_Hit));
    for (std::size_t i = 0; i < second.size(); ++i) ASSERT_EQ(second[i], first[i]) << "the replay parts at line " << i;

    if (!test::Require_Python()) return;
    const TTarget_Box before = Target_Box(Folder() / "before.png");
    const TTarget_Box after = Target_Box(Folder() / "after.png");
    ASSERT_TRUE(before.Found) << "the scout's target box before the hit";
    ASSERT_TRUE(after.Found) << "the wreck's target box after the hit";
    EXPECT_GE(after.Fire_Lit, before.Fire_Lit + 200)
        << "blasts fill the wreck's box " << kFrames_After_The_Hit << " frames after the hit (" << before.Fire_Lit
        << " then " << after.Fire_Lit << " thousandths lit by fire)";
}

}  // namespace
}  // namespace vantorex
