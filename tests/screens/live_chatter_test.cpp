// The ships' chatter in a new game of the sample campaign keeps the
// campaign's speech interval: the station beside the starting point speaks
// now and then, not on every step.

#include <gtest/gtest.h>

#include "session_fixture.h"
#include "space/chatter_port.h"

namespace vantorex::test {
namespace {

using Live_Chatter = TLive_Sample_Session;

TEST_F(Live_Chatter, ANewGameSpeaksAtTheCampaignsIntervalNotEveryStep) {
    Start_Career();
    const int interval = Live.State()->Campaign.Random_Speech_Check_Interval;
    ASSERT_GT(interval, 1000);
    ASSERT_NE(Game.World().Chatter(), nullptr);
    EXPECT_EQ(Game.World().Chatter()->Speech_Check_Interval(), interval);
    // Two seconds of flight beside the station: well inside one interval.
    Screens.HUD.clear();
    Frames(100);
    EXPECT_TRUE(Screens.HUD.empty()) << Screens.HUD.size() << " lines, the first: " << Screens.HUD.front();
}

}  // namespace
}  // namespace vantorex::test
