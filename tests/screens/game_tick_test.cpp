// What a frame runs while a career plays, and what stands still behind a
// dialog or the pause; the game clock's stardate step.

#include <gtest/gtest.h>

#include "session_fixture.h"

namespace vantorex::test {
namespace {

struct Tick_Test : TSession_Fixture {
    void SetUp() override {
        Start_Career();
        Session->Game_Tick(false);  // the first frame only takes the clock's stamp
    }
};

struct Freeze {
    const char* name;
    bool dialog_argument;
    bool screens_dialog;
    bool paused;
};

class Frozen_Tick : public Tick_Test, public ::testing::WithParamInterface<Freeze> {};

TEST_P(Frozen_Tick, ClockWorldWarpAndDeathStandStillWhileBlinkButtonsAndMusicGoOn) {
    const Freeze& f = GetParam();
    Screens.Dialog_Open = f.screens_dialog;
    Session->Set_Paused(f.paused);
    const int probe_steps = Probe()->Steps;
    const int fades = Screens.Fades;
    const int frames = Screens.Frames;
    const bool blink = Session->Tick().Blink_Phase();
    // The ship is in reach of the link to Vega; then it is destroyed.
    Frames(60, 20, f.dialog_argument);
    State().Objects->Queue_Deletion(State().Player_Ship_ID);
    State().Objects->Purge_Deleted();
    Frames(40, 20, f.dialog_argument);

    EXPECT_EQ(Probe()->Steps, probe_steps);
    EXPECT_EQ(Session->Tick().Game_Time_Milliseconds(), 0);
    EXPECT_FALSE(Session->Tick().Warp_Pending());
    EXPECT_FALSE(Session->Player_Dead());
    EXPECT_EQ(Screens.Fades, fades) << "messages do not fade while frozen";
    EXPECT_EQ(Screens.Frames, frames + 100) << "HUD buttons and music run every frame";
    EXPECT_NE(Session->Tick().Blink_Phase(), blink) << "2 s of frames flip the blink once";

    // Unfrozen, the death is found at once.
    Screens.Dialog_Open = false;
    Session->Set_Paused(false);
    Frames(1);
    EXPECT_TRUE(Session->Player_Dead());
}

INSTANTIATE_TEST_SUITE_P(Reasons, Frozen_Tick,
                         ::testing::Values(Freeze{"DialogOpen", true, false, false},
                                           Freeze{"ScreensSayADialogIsOpen", false, true, false},
                                           Freeze{"Paused", false, false, true}),
                         [](const ::testing::TestParamInfo<Freeze>& info) { return std::string(info.param.name); });

TEST_F(Tick_Test, UnfrozenTheWorldStepsFadesAndFindsTheWarp) {
    const int probe_steps = Probe()->Steps;
    Frames(3);
    EXPECT_EQ(Probe()->Steps, probe_steps + 3);
    EXPECT_EQ(Screens.Fades, 1) << "60 ms of play: one fade";
    EXPECT_TRUE(Session->Tick().Warp_Pending());
    EXPECT_EQ(Session->Tick().Destination().Map_Number, 2);
    EXPECT_EQ(Player()->Fields().Warp_Flash_State, 2);
}

struct Clock_Case {
    const char* name;
    std::uint8_t time_rate;  // 1 x1 .. 4 x8
    int frame_ms;
    int frames_short;  // frames that still make no stardate step
};

class Stardate_Step : public Tick_Test, public ::testing::WithParamInterface<Clock_Case> {};

TEST_P(Stardate_Step, FollowsTheSimulatedStepsNotTheFrames) {
    const Clock_Case& c = GetParam();
    Player()->Set_Position(0, 0, 0);  // out of the link's reach
    State().Options.Time_Rate = c.time_rate;
    const std::int32_t start = State().Options.Stardate_Counter;
    const int probe_start = Probe()->Steps;

    Frames(c.frames_short, c.frame_ms);
    EXPECT_EQ(State().Options.Stardate_Counter, start);
    EXPECT_EQ(Live.Spawns, 0);
    Frames(1, c.frame_ms);
    EXPECT_EQ(State().Options.Stardate_Counter, start + 1);
    EXPECT_EQ(Live.Spawns, 1) << "due appearances come in with the step";

    // The clock kept pace with the ships: the remainder is what the steps
    // after the stardate step added.
    const int steps = Probe()->Steps - probe_start;
    const int factor = 1 << (c.time_rate - 1);
    const int steps_to_step = 10000 / (20 * factor) + 1;
    EXPECT_EQ(Session->Tick().Game_Time_Milliseconds(), (steps - steps_to_step) * 20 * factor);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, Stardate_Step,
    ::testing::Values(
        // Exactly 10000 ms (500 steps) is not yet a step; the 501st is.
        Clock_Case{"OneTimesAtFiftyFramesASecond", 1, 20, 500},
        // 8X: more than 1250 ms of frames, the 63rd step.
        Clock_Case{"EightTimesAtFiftyFramesASecond", 4, 20, 62},
        // Four frames a second: five steps a frame at most, so the step
        // comes with the 63rd simulated step (13th frame), not after 1.25 s
        // of real time.
        Clock_Case{"EightTimesAtFourFramesASecond", 4, 250, 12},
        // One frame of 20 s still runs five steps and advances nothing alone.
        Clock_Case{"OneTimesWithTwentySecondFrames", 1, 20000, 100}),
    [](const ::testing::TestParamInfo<Clock_Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantorex::test
