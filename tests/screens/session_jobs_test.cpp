// The job board in the running game: made with each world and put into its
// events' reach, and the site its offers were made at forgotten whenever
// planet IDs may mean another planet.

#include <gtest/gtest.h>

#include "campaign/game_assembly.h"
#include "campaign/job_board.h"
#include "space/space_object.h"
#include "foundation/error_reports.h"
#include "screens/game_session_live.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

namespace fs = std::filesystem;

TEST_F(TSession_Fixture, TheJobSiteIsForgottenOnANewGameADeathAndAMapChange) {
    Start_Career();
    int clears = Live.Job_Site_Clears;
    EXPECT_GT(clears, 0) << "new game";

    Session->Game_Tick(false);
    Frames(45);  // the career starts on a link: the warp-out flash, then the change
    ASSERT_TRUE(Session->Last_Map_Change().Moved);
    EXPECT_GT(Live.Job_Site_Clears, clears) << "map change";
    clears = Live.Job_Site_Clears;

    State().Objects->Queue_Deletion(State().Player_Ship_ID);
    State().Objects->Purge_Deleted();
    Frames(1);
    ASSERT_TRUE(Session->Player_Dead());
    EXPECT_GT(Live.Job_Site_Clears, clears) << "death";
}

TEST(Live_Jobs, EachWorldTakenIntoPlayHasItsOwnBoardInItsEvents) {
    TCollecting_Error_Reporter reports;
    TScoped_Error_Reporter scoped(reports);
    TScratch_Folder user;
    TPath_Settings paths(fs::path(VANTOREX_SOURCE_DIR) / "content", user.Path());
    TLive_Game game(5);
    TLive_Game_Adapter live(game, paths);
    TGame_Session_Setup setup;
    setup.Live = &live;
    setup.Paths = &paths;
    TGame_Session session(setup);
    EXPECT_EQ(live.Jobs(), nullptr);

    std::vector<std::string> errors;
    ASSERT_TRUE(session.Create_Campaign({"VeyraReach", 2, "Wayfarer Scout", "Salt and Iron", "Ada Varn"}, errors))
        << (errors.empty() ? "" : errors.front());
    TJob_Board* first = live.Jobs();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(game.World().Event_Context().Jobs, first);

    // Offers for every planet of the starting system go to the campaign.
    TGame_State& state = *live.State();
    for (int i = 1; i <= state.Objects->Count(); ++i)
        if (const TSpace_Object* object = state.Objects->Get_Object_At(i)) first->Generate_Site_Jobs(object->Get_ID());

    ASSERT_TRUE(session.Create_Campaign({"VeyraReach", 2, "Wayfarer Scout", "Salt", "Bo"}, errors));
    ASSERT_NE(live.Jobs(), nullptr);
    EXPECT_EQ(game.World().Event_Context().Jobs, live.Jobs());
    EXPECT_EQ(live.State()->Campaign.Offered_Jobs.Count(), 0);

    session.End_Game();
    EXPECT_EQ(live.Jobs(), nullptr);
}

}  // namespace
}  // namespace vantorex::test
