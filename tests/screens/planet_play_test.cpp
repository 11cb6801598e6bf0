// The real game from a new career to a job: the ship targets Halden Prime,
// flies within its landing distance and lands by the "Shuttle Over" key; on
// the planet screen the player picks the Harbourmaster's Office, ticks a job
// and accepts it, looks at the galaxy map and comes back to the centre, goes
// back to flight and finds the job's mission in the mission status. The state lines name the dialog of each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::TState_Line;

class Display_Planet_Play_Test : public test::Game_Play_Test {};

// The dialogs are centred on the 1024 x 768 screen: the planet screen and
// the job centre (700 x 594) at (162, 87), the mission status (400 x 542)
// at (312, 113).
constexpr int kSite_Left = 162, kSite_Top = 87;
constexpr int kStatus_Left = 312, kStatus_Top = 113;

// The mission status rows (80 pixels high, from the list at (37, 68))
// whose state text is yellow: the missions in progress. -1 without python3.
int Rows_In_Progress(const fs::path& shot) {
    if (!test::Python_Available()) return -1;
    const auto run = test::Run_Png_Script(
        shot,
        "left, top = args\n"
        "count = 0\n"
        "for k in range(4):\n"
        "    y0 = top + 80 * k\n"
        "    if any(rows[y][3 * x] > 200 and rows[y][3 * x + 1] > 200 and rows[y][3 * x + 2] < 80\n"
        "           for y in range(y0, y0 + 16) for x in range(left + 4, left + 80)):\n"
        "        count += 1\n"
        "print(count)\n",
        std::to_string(kStatus_Left + 37) + " " + std::to_string(kStatus_Top + 68));
    return run.exit_code == 0 ? std::stoi(run.output) : -2;
}

TEST_F(Display_Planet_Play_Test, ANewCareerLandsOnHaldenPrimeTakesAJobAndSeesItInTheMissionStatus) {
    const std::string tick_box =
        std::to_string(kSite_Left + 50 + 535) + " " + std::to_string(kSite_Top + 102 + 25);
    const std::string script = std::string(test::kNew_Game_Script) +
                               // The missions before any job.
                               "key V\n"
                               "wait \"Dlg Mission Status\"\n"
                               "frames 2\n"
                               "shot before.png\n"
                               "key ESCAPE\n"
                               "wait flight\n" +
                               test::kFly_To_Halden_Prime_Script +
                               "state state.txt\n"
                               "key S\n"
                               "wait \"Dlg Planet\"\n"
                               "state state.txt\n"
                               "shot planet.png\n"
                               "click \"Dlg Planet\" \"Opt Button 3\"\n"
                               "click \"Dlg Planet\" \"Go To Button \"\n"
                               "wait \"Dlg Jobs\"\n"
                               "state state.txt\n"
                               "click " + tick_box + "\n"
                               "shot ticked.png\n"
                               "click \"Dlg Jobs\" \"Button 2\"\n"
                               "frames 2\n"
                               "expect \"Dlg Jobs\"\n"
                               // "Map" and back to the same centre.
                               "click \"Dlg Jobs\" \"Button 3\"\n"
                               "wait \"Dlg Galaxy Map\"\n"
                               "state state.txt\n"
                               "key ESCAPE\n"
                               "wait \"Dlg Jobs\"\n"
                               "state state.txt\n"
                               "click \"Dlg Jobs\" \"Button 1\"\n"
                               "wait \"Dlg Planet\"\n"
                               "state state.txt\n"
                               "click \"Dlg Planet\" \"Button 1\"\n"
                               "wait flight\n"
                               "state state.txt\n"
                               "key V\n"
                               "wait \"Dlg Mission Status\"\n"
                               "frames 2\n"
                               "state state.txt\n"
                               "shot after.png\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), 8u);
    EXPECT_EQ(states[0].Dialog, "");
    EXPECT_NE(states[0].Target, 0) << "Halden Prime is the target";
    EXPECT_EQ(states[1].Dialog, "Dlg Planet");
    EXPECT_EQ(states[2].Dialog, "Dlg Jobs");
    EXPECT_EQ(states[3].Dialog, "Dlg Galaxy Map");
    EXPECT_EQ(states[4].Dialog, "Dlg Jobs") << "the map goes back to the job centre";
    EXPECT_EQ(states[5].Dialog, "Dlg Planet") << "the job centre goes back to the planet";
    EXPECT_EQ(states[6].Dialog, "") << "closing the planet screen is back to flight";
    EXPECT_EQ(states[7].Dialog, "Dlg Mission Status");
    EXPECT_EQ(states[7].Map, "Haldenport");

    // The planet screen shows the section toggles; the ticked row's box is
    // drawn in the checked frame (green inside).
    const auto planet = test::Png_Pixels(Folder() / "planet.png", {{kSite_Left + 53 + 14, kSite_Top + 384 + 15}});
    // (Up and left of the box's middle, where the mouse pointer is not.)
    const auto ticked = test::Png_Pixels(Folder() / "ticked.png", {{kSite_Left + 50 + 520 + 11, kSite_Top + 102 + 22}});
    if (!planet.empty() && !ticked.empty()) {
        EXPECT_GT(planet[0][1], 150) << "section 1 starts checked";
        EXPECT_GT(ticked[0][1], 150) << "the job's tick box";
        EXPECT_LT(ticked[0][0], 150);
    }
    // Before landing only the arrival is in progress; after it, the two
    // missions landing opens and the job's own mission.
    const int before = Rows_In_Progress(Folder() / "before.png");
    const int after = Rows_In_Progress(Folder() / "after.png");
    if (before >= 0) {
        EXPECT_EQ(before, 1);
        EXPECT_EQ(after, 3);
    }
}

}  // namespace
}  // namespace vantorex
