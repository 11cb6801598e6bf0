// The session over the real live game: a new career of the sample campaign,
// flown through its first link into the next system.

#include <gtest/gtest.h>

#include <cmath>

#include "campaign/game_assembly.h"
#include "foundation/error_reports.h"
#include "screens/game_session_live.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

namespace fs = std::filesystem;

TEST(Live_Session, ANewCareerOfTheSampleCampaignWarpsAlongItsFirstLinkAndAutosaves) {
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
    ASSERT_TRUE(session.In_Game());
    TGame_State& state = *live.State();
    EXPECT_EQ(session.Summary().Campaign_Folder, "VeyraReach");
    EXPECT_EQ(session.Summary().Ship_Name, "Salt and Iron");

    // Each link of the starting system knows where it lies in it.
    const int start = state.Campaign.Current_Location.Map_Number;
    const TCampaign_Map_Connection link = *state.Campaign.Get_Campaign_Map(start)->Connections.Get(1);
    EXPECT_TRUE(link.Second_X != 0 || link.Second_Y != 0);
    const TCampaign_Map& next = *state.Campaign.Get_Campaign_Map(link.Destination_Map_Number);

    TSpace_Object* ship = state.Objects->Find_By_ID(state.Player_Ship_ID);
    ASSERT_NE(ship, nullptr);
    // A new career starts clear of every link: two seconds of flight leave it
    // in the starting system.
    for (int i = 1; i <= state.Campaign.Get_Campaign_Map(start)->Connection_Count(); ++i) {
        const TCampaign_Map_Connection& own = *state.Campaign.Get_Campaign_Map(start)->Connections.Get(i);
        EXPECT_GT(std::hypot(ship->Position().x - own.Second_X, ship->Position().y - own.Second_Y), 100.0) << i;
    }
    for (int frame = 0; frame < 100; ++frame) {
        now += 20;
        session.Game_Tick(false);
    }
    EXPECT_EQ(state.Campaign.Current_Location.Map_Number, start);
    EXPECT_FALSE(session.Tick().Warp_Pending());

    ship->Set_Position(link.Second_X, link.Second_Y, link.Second_Z);
    for (int frame = 0; frame < 200 && state.Campaign.Current_Location.Map_Number == start; ++frame) {
        now += 20;
        session.Game_Tick(false);
    }
    EXPECT_EQ(state.Campaign.Current_Location.Map_Number, link.Destination_Map_Number);
    EXPECT_TRUE(session.Last_Map_Change().Moved) << session.Last_Map_Change().Error;
    EXPECT_TRUE(session.Last_Map_Change().Autosaved) << session.Last_Map_Change().Error;
    EXPECT_EQ(Read_Game_Id_Description(Slot_Folder(paths, kAutosave_Slot)), "Autosave - " + next.Display_Name);
    ship = live.State()->Objects->Find_By_ID(live.State()->Player_Ship_ID);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Get_Ship_Name(), "Salt and Iron");
    EXPECT_NEAR(ship->Position().x, link.First_X, 1.0);
    EXPECT_NEAR(ship->Position().y, link.First_Y, 1.0);
    EXPECT_GT(live.State()->Objects->Count(), 1) << "the next system's objects are there";
    EXPECT_FALSE(session.Player_Dead());

    // Resuming that autosave brings the career back in the next system.
    session.End_Game();
    std::string error;
    ASSERT_TRUE(session.Load_From_Slot(kAutosave_Slot, error)) << error;
    EXPECT_EQ(live.State()->Campaign.Current_Location.Map_Number, link.Destination_Map_Number);
    EXPECT_EQ(session.Summary().Ship_Name, "Salt and Iron");
}

}  // namespace
}  // namespace vantorex::test
