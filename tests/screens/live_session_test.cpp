// The session over the real live game: a new career of the sample campaign,
// flown through its first link into the next system.

#include <gtest/gtest.h>

#include <cmath>

#include "session_fixture.h"
#include "support/debug_trace.h"

namespace vantorex::test {
namespace {

using Live_Session = TLive_Sample_Session;

// The "Start Campaign" trace names each step of a new career as it begins.
TEST_F(Live_Session, TheTraceNamesEveryStepOfANewCampaignInTurn) {
    std::vector<std::string> steps;
    {
        TScoped_Debug_Trace trace(Debug_Section_Start_Campaign);
        Start_Career();
        steps = trace.Steps();
    }
    EXPECT_THAT(steps, ::testing::ElementsAre("*** Create_Campaign - Start ***", "TDC_Dlg_Progress.create",
                                              "Path_Settings.Set_Campaign_Directory", "CreateCampaign_Create_Campaign",
                                              "Load_Campaign", "Load_All_Sound_Effects", "Load_Map",
                                              "CreateCampaign_Create_Player_Ship"));
}

TEST_F(Live_Session, ANewCareerOfTheSampleCampaignWarpsAlongItsFirstLinkAndAutosaves) {
    Start_Career();
    TGame_Session& session = *Session;
    TLive_Game_Adapter& live = Live;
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
    Frames(100);
    EXPECT_EQ(state.Campaign.Current_Location.Map_Number, start);
    EXPECT_FALSE(session.Tick().Warp_Pending());

    ship->Set_Position(link.Second_X, link.Second_Y, link.Second_Z);
    for (int frame = 0; frame < 200 && state.Campaign.Current_Location.Map_Number == start; ++frame) Frames(1);
    EXPECT_EQ(state.Campaign.Current_Location.Map_Number, link.Destination_Map_Number);
    EXPECT_TRUE(session.Last_Map_Change().Moved) << session.Last_Map_Change().Error;
    EXPECT_TRUE(session.Last_Map_Change().Autosaved) << session.Last_Map_Change().Error;
    EXPECT_EQ(Read_Game_Id_Description(Slot_Folder(Paths, kAutosave_Slot)), "Autosave - " + next.Display_Name);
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
