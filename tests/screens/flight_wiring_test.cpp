// What joins the flight commands to the game in play: a left press in space
// with a component in the hand lets it go behind the player's ship, and the
// screens show the options of the game in play.

#include <gtest/gtest.h>

#include "foundation/game_options.h"
#include "screens/flight_command_adapter.h"
#include "session_fixture.h"
#include "space/cargo_pod.h"

namespace vantorex::test {
namespace {

const TCargo* Pod_Of(TSpace_Object_List& objects, std::uint16_t item) {
    for (int i = 1; i <= objects.Count(); ++i)
        if (const auto* pod = dynamic_cast<const TCargo*>(objects.Get_Object_At(i)); pod && pod->Item_ID() == item)
            return pod;
    return nullptr;
}

TEST_F(TSession_Fixture, TheHeldComponentIsDroppedIntoSpaceOnceAndTheHandIsEmpty) {
    Start_Career();
    const int before = State().Objects->Count();
    EXPECT_TRUE(Drop_Held_In_Space(State(), Session->Hand()));
    EXPECT_FALSE(Session->Hand().Is_Holding());
    EXPECT_EQ(State().Objects->Count(), before + 1);
    EXPECT_NE(Pod_Of(*State().Objects, 3), nullptr) << "the ore floats in a pod";
    // An empty hand leaves the press to steer the ship.
    EXPECT_FALSE(Drop_Held_In_Space(State(), Session->Hand()));
    EXPECT_EQ(State().Objects->Count(), before + 1);
}

TEST_F(TSession_Fixture, WithoutTheShipTheComponentStaysInTheHand) {
    Start_Career();
    State().Objects->Queue_Deletion(State().Player_Ship_ID);
    State().Objects->Purge_Deleted();
    EXPECT_FALSE(Drop_Held_In_Space(State(), Session->Hand()));
    EXPECT_EQ(Session->Hand().Held_ID(), 3);
}

TEST(Shared_Game_Options, TheScreensShowTheCareerAndTheCareerKeepsTheScreensOwnSettings) {
    TGame_Options career, screens;
    career.Stardate_Counter = 250012;
    career.Time_Rate = 3;
    career.Radar_Mode = 4;
    career.Ship_Readout_Layout = 2;
    career.Player_Name = "Ada Varn";
    career.Ship_Name = "Salt and Iron";
    career.Player_Level = 3;
    career.Player_Experience = 1200;
    career.Player_Rank_Title = "Lieutenant";
    career.Show_FPS = false;
    screens.Show_FPS = true;
    screens.Show_Background_Grid = true;
    screens.Pending_Next_Campaign = "Farther";
    screens.Player_Name = "someone before";

    Share_Game_Options(career, screens);
    for (const TGame_Options* options : {&career, &screens}) {
        EXPECT_EQ(options->Stardate_Counter, 250012);
        EXPECT_EQ(options->Time_Rate, 3);
        EXPECT_EQ(options->Radar_Mode, 4);
        EXPECT_EQ(options->Ship_Readout_Layout, 2);
        EXPECT_EQ(options->Player_Name, "Ada Varn");
        EXPECT_EQ(options->Player_Level, 3);
        EXPECT_EQ(options->Player_Rank_Title, "Lieutenant");
        EXPECT_TRUE(options->Show_FPS);
        EXPECT_TRUE(options->Show_Background_Grid);
        EXPECT_EQ(options->Pending_Next_Campaign, "Farther");
    }
    Share_Game_Options(career, career);
    EXPECT_EQ(career.Player_Name, "Ada Varn");
}

}  // namespace
}  // namespace vantorex::test
