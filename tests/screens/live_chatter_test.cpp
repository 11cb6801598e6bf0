// The ships' chatter in a new game of the sample campaign keeps the
// campaign's speech interval: the station beside the starting point speaks
// now and then, not on every step.

#include <gtest/gtest.h>

#include "campaign/game_assembly.h"
#include "foundation/error_reports.h"
#include "screens/game_session_live.h"
#include "session_fixture.h"
#include "space/chatter_port.h"

namespace vantorex::test {
namespace {

namespace fs = std::filesystem;

TEST(Live_Chatter, ANewGameSpeaksAtTheCampaignsIntervalNotEveryStep) {
    TCollecting_Error_Reporter reports;
    TScoped_Error_Reporter scoped(reports);
    TScratch_Folder user;
    TPath_Settings paths(fs::path(VANTOREX_SOURCE_DIR) / "content", user.Path());
    TLive_Game game(5);
    TRecording_Screens screens;
    TLive_Game_Adapter live(game, paths, &screens);
    std::uint32_t now = 1000;
    TGame_Session_Setup setup;
    setup.Live = &live;
    setup.Paths = &paths;
    setup.Screens = &screens;
    setup.Clock = [&now] { return now; };
    TGame_Session session(setup);
    std::vector<std::string> errors;
    ASSERT_TRUE(session.Create_Campaign({"VeyraReach", 2, "Wayfarer Scout", "Salt and Iron", "Ada Varn"}, errors))
        << (errors.empty() ? "" : errors.front());

    const int interval = live.State()->Campaign.Random_Speech_Check_Interval;
    ASSERT_GT(interval, 1000);
    ASSERT_NE(game.World().Chatter(), nullptr);
    EXPECT_EQ(game.World().Chatter()->Speech_Check_Interval(), interval);
    // Two seconds of flight beside the station: well inside one interval.
    screens.HUD.clear();
    for (int frame = 0; frame < 100; ++frame) {
        now += 20;
        session.Game_Tick(false);
    }
    EXPECT_TRUE(screens.HUD.empty()) << screens.HUD.size() << " lines, the first: " << screens.HUD.front();
}

}  // namespace
}  // namespace vantorex::test
