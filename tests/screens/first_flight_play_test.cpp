// A new player's first minute in the real game: each starting ship of the
// sample campaign, flown straight on at full speed from the start with no
// other key for 60 seconds of game time, is alive at the end; the start
// shows Halden Prime and Haldenport Station ahead where the camera puts
// them. Flown straight on with the planet targeted, the ship passes inside
// its landing distance, the HUD's "Shuttle Over" button shows, and a click
// on it lands. A target behind the ship is named at the view's edge.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <string>

#include "database/ship_classes.h"
#include "support/camera_projection.h"
#include "support/game_play.h"

namespace vantorex {
namespace {

using test::TState_Line;

constexpr double kHalden_Prime_X = 300, kHalden_Prime_Y = 420;
constexpr double kStation_X = 410, kStation_Y = 640;
constexpr int kMinute_Of_Frames = 3000;  // 20 ms a frame
constexpr int kWelcome_Frame = 499;      // frames after the first at full speed

class Display_First_Flight : public test::Game_Play_Test, public ::testing::WithParamInterface<int> {};

TEST_P(Display_First_Flight, AStartingShipFlownStraightOnForAMinuteLivesAndSawThePlanetAndStationAhead) {
    const int row = GetParam();
    const auto hull = test::Sample_Starting_Ship(row);
    ASSERT_TRUE(hull.has_value());

    const auto run = Play(test::New_Game_In_Ship(row) +
                          "state state.txt\n"
                          "shot start.png\n"
                          "key 220\n"
                          // Ten seconds on, the campaign's welcome holds the
                          // game until it is closed.
                          "wait \"Dlg Message\"\n"
                          "click \"Dlg Message\" \"Button 1\"\n"
                          // The rest of the minute is not looked at: it
                          // runs unseen, and its last frame is drawn.
                          "frames " + std::to_string(kMinute_Of_Frames - kWelcome_Frame - 2) + " unseen\n"
                          "frames 1\n"
                          "state state.txt\n"
                          "shot end.png\n");
    ASSERT_EQ(run.exit_code, 0) << hull->Ship_Class_Name << ": " << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), 2u);
    const TState_Line& start = states[0];
    const TState_Line& end = states[1];
    EXPECT_EQ(end.Frame, start.Frame + kMinute_Of_Frames + 1);
    EXPECT_EQ(end.Map, "Haldenport") << hull->Ship_Class_Name;
    EXPECT_EQ(end.Dialog, "") << hull->Ship_Class_Name << " died";
    EXPECT_GT(end.Hull, 0) << hull->Ship_Class_Name;
    EXPECT_NEAR(end.X, start.X, 0.5) << "straight on";
    EXPECT_GT(end.Y - start.Y, 500) << hull->Ship_Class_Name << " flew on";

    // The planet and the station ahead, lit where the chase camera puts
    // them, at a readable size.
    const TCamera_View view = test::Chase_View(start.X, start.Y, 0, hull->Viewing_Distance_Above_Behind_XY,
                                               hull->Viewing_Distance_Above_Behind_Z);
    const auto planet = test::Project_To_Screen(view, kHalden_Prime_X, kHalden_Prime_Y, 0);
    const auto station = test::Project_To_Screen(view, kStation_X, kStation_Y, 0);
    ASSERT_TRUE(planet && station);
    for (const auto& [where, what, size, share] :
         {std::tuple{*planet, "Halden Prime", 14, 300}, std::tuple{*station, "the station", 8, 150}}) {
        EXPECT_TRUE(where.X > 40 && where.X < 984 && where.Y > 40 && where.Y < 560) << what << " off the view";
        const int lit = test::Png_Lit_Share(Folder() / "start.png", static_cast<int>(where.X) - size,
                                            static_cast<int>(where.Y) - size, static_cast<int>(where.X) + size,
                                            static_cast<int>(where.Y) + size);
        if (lit >= 0) {
            EXPECT_GT(lit, share) << what << " at (" << where.X << ", " << where.Y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StartingShips, Display_First_Flight, ::testing::Values(1, 2, 3));

class Display_First_Landing : public test::Game_Play_Test {};

TEST_F(Display_First_Landing, FlownStraightPastHaldenPrimeTheShuttleOverButtonLands) {
    // The HUD's "Shuttle Over" button, 196 x 39 at (307, 153) of the HUD
    // that starts 568 pixels down the screen.
    constexpr int kButton_Left = 307, kButton_Top = 568 + 153, kButton_Right = 307 + 196, kButton_Bottom = 568 + 192;
    const auto run = Play(std::string(test::kNew_Game_Script) +
                          "shot no_target.png\n" + test::kFly_To_Halden_Prime_Script +
                          "state state.txt\n"
                          "shot approach.png\n"
                          "click \"Main Window\" \"Shuttle Button\"\n"
                          "wait \"Dlg Planet\"\n"
                          "state state.txt\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].Target, 2) << "Halden Prime";
    EXPECT_LT(std::hypot(states[0].X - kHalden_Prime_X, states[0].Y - kHalden_Prime_Y), 60) << "its landing distance";
    EXPECT_GT(states[0].Hull, 0);
    EXPECT_EQ(states[1].Dialog, "Dlg Planet");
    const int hidden = test::Png_Bright_Share(Folder() / "no_target.png", kButton_Left, kButton_Top, kButton_Right,
                                              kButton_Bottom, 120);
    const int shown = test::Png_Bright_Share(Folder() / "approach.png", kButton_Left, kButton_Top, kButton_Right,
                                             kButton_Bottom, 120);
    if (shown >= 0) {
        EXPECT_GT(shown, hidden + 200) << "the button drawn whole inside the HUD";
    }
}

class Display_Off_Screen_Target : public test::Game_Play_Test {};

// Halden Prime, targeted at the start, is in view ahead and to the left.
// Turned right until it is behind, the ship still names it: in red at the
// view's right edge with an arrow the way to turn ("Halden Prime >").
TEST_F(Display_Off_Screen_Target, ATargetBehindTheShipIsNamedAtTheViewsEdge) {
    constexpr long long kHalden_Prime_ID = 2;
    constexpr int kEdge_Left = 824, kView_Bottom = 560;  // the right strip of the view, above the HUD
    const auto run = Play(std::string(test::kNew_Game_Script) + test::kTarget_Halden_Prime_Script +
                          "frames 5\n"
                          "state state.txt\n"
                          "shot in_view.png\n"
                          "hold RIGHT 120\n"
                          "state state.txt\n"
                          "shot behind.png\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].Target, kHalden_Prime_ID);
    EXPECT_EQ(states[1].Target, kHalden_Prime_ID);
    const int in_view = test::Png_Red_Count(Folder() / "in_view.png", kEdge_Left, 0, 1024, kView_Bottom);
    const int behind = test::Png_Red_Count(Folder() / "behind.png", kEdge_Left, 0, 1024, kView_Bottom);
    if (behind >= 0) {
        EXPECT_EQ(in_view, 0) << "no edge marker while the target is in view";
        EXPECT_GT(behind, 60) << "the name and its arrow at the right edge";
    }
}

}  // namespace
}  // namespace vantorex
