// The real game from a new career to a job: the ship targets Halden Prime,
// flies within its landing distance and lands by the "Shuttle Over" key; on
// the planet screen the player picks the Harbourmaster's Office, ticks a job
// and accepts it, looks at the galaxy map and comes back to the centre, goes
// back to flight and finds the job's mission in the mission status. The state lines name the dialog of each step.
// A second career lands the same way, trades its ship in at the planet's
// shipyard and flies on in the new one.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::TState_Line;

class Display_Planet_Play_Test : public test::Game_Play_Test {};

// From flight in Haldenport to the planet screen of Halden Prime, with a
// state line before the landing and one on the planet screen. The second
// target in the cycle is Halden Prime, dead ahead.
const std::string kLand_On_Halden_Prime = std::string(test::kFly_To_Halden_Prime_Script) +
                                         "state state.txt\n"
                                         "key S\n"
                                         "wait \"Dlg Planet\"\n"
                                         "state state.txt\n";

// The dialogs are centred on the 1024 x 768 screen: the planet screen and
// the job centre (700 x 594) at (162, 87), the mission status (400 x 542)
// at (312, 113).
constexpr int kSite_Left = 162, kSite_Top = 87;
constexpr int kStatus_Left = 312, kStatus_Top = 113;

// The mission status rows (80 pixels high, from the list at (37, 68))
// whose state text is yellow: the missions in progress. -1 without python3.
int Rows_In_Progress(const fs::path& shot) {
    if (!test::Require_Python()) return -1;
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
                               kLand_On_Halden_Prime +
                               "shot planet.png\n"
                               "click \"Dlg Planet\" \"Opt Button 3\"\n"
                               "click \"Dlg Planet\" \"Go To Button \"\n"
                               "wait \"Dlg Jobs\"\n"
                               "state state.txt\n"
                               "click " + tick_box + "\n"
                               "shot ticked.png\n"
                               "click \"Dlg Jobs\" \"Button 2\"\n"
                               "frames 2\n"
                               // The courier's cargo is loaded at once, and a
                               // message says so over the job centre.
                               "expect \"Dlg Message\"\n"
                               "click \"Dlg Message\" \"Button 1\"\n"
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

// The shipyard of Halden Prime always sells the Wayfarer Scout (9000) and
// the Bastion Hauler (14000); with seed 11 it also has a Lancer Corvette
// (12000) on offer, which is drawn by chance. A new career in a Bastion
// Hauler has 5000 credits and a ship worth 8400 to a yard: another Bastion
// Hauler is refused, the Lancer Corvette is bought. The new ship keeps the
// old one's name, place and target, comes with its hull's own components
// (the old ones go into its hold), and flies on once the planet screen is
// closed.
TEST_F(Display_Planet_Play_Test, ANewCareerTradesItsShipInAtTheHaldenportYardAndFliesOnInTheNewOne) {
    std::string new_game = test::kNew_Game_Script;
    const std::string first_ship = "\"Ship List\" 1\n";
    ASSERT_NE(new_game.find(first_ship), std::string::npos);
    new_game.replace(new_game.find(first_ship), first_ship.size(), "\"Ship List\" 2\n");
    const std::string script = new_game + kLand_On_Halden_Prime +
                               // Section 1 is the shipyard, checked from the start.
                               "click \"Dlg Planet\" \"Opt Button 1\"\n"
                               "click \"Dlg Planet\" \"Go To Button \"\n"
                               "wait \"Dlg Ship Purchase\"\n"
                               "state state.txt\n"
                               "select \"Dlg Ship Purchase\" \"Category List\" 2\n"
                               "click \"Dlg Ship Purchase\" \"Button 2\"\n"
                               "wait \"General Message\"\n"
                               "click \"General Message\" \"Button 1\"\n"
                               "wait \"Dlg Ship Purchase\"\n"
                               "state state.txt\n"
                               "select \"Dlg Ship Purchase\" \"Category List\" 3\n"
                               "click \"Dlg Ship Purchase\" \"Button 2\"\n"
                               "wait \"Purchase Question\"\n"
                               "click \"Purchase Question\" \"Button 2\"\n"
                               "wait \"Dlg Planet\"\n"
                               "state state.txt\n"
                               "click \"Dlg Planet\" \"Button 1\"\n"
                               "wait flight\n"
                               "state state.txt\n"
                               "key 220\n"
                               "frames 100\n"
                               "state state.txt\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), 7u);
    const TState_Line& landed = states[1];
    EXPECT_EQ(landed.Dialog, "Dlg Planet");
    EXPECT_EQ(states[2].Dialog, "Dlg Ship Purchase");
    EXPECT_EQ(states[3].Dialog, "Dlg Ship Purchase") << "the refusal goes back to the yard";
    EXPECT_EQ(states[3].Credits, landed.Credits) << "a refused purchase costs nothing";
    EXPECT_EQ(states[3].Hull, landed.Hull);

    const TState_Line& bought = states[4];
    EXPECT_EQ(bought.Dialog, "Dlg Planet") << "the yard goes back to the planet";
    EXPECT_EQ(landed.Credits, 5000);
    EXPECT_EQ(bought.Credits, landed.Credits - 12000 + 8400);
    EXPECT_EQ(bought.Ship, landed.Ship);
    EXPECT_EQ(bought.Ship, "Salt and Iron");
    EXPECT_GT(bought.Hull, 0);
    EXPECT_NE(bought.Hull, landed.Hull) << "the Lancer Corvette's hull, not the Bastion Hauler's";
    EXPECT_EQ(bought.Objects, landed.Objects) << "the old ship is gone";
    EXPECT_EQ(bought.Target, landed.Target);
    EXPECT_NEAR(bought.X, landed.X, 0.5);
    EXPECT_NEAR(bought.Y, landed.Y, 0.5);

    const TState_Line& left = states[5];
    const TState_Line& flown = states[6];
    EXPECT_EQ(left.Dialog, "");
    EXPECT_EQ(flown.Dialog, "");
    EXPECT_EQ(flown.Ship, "Salt and Iron");
    EXPECT_EQ(flown.Hull, bought.Hull);
    EXPECT_EQ(flown.Credits, bought.Credits);
    EXPECT_GT(std::hypot(flown.X - left.X, flown.Y - left.Y, flown.Z - left.Z), 1.0) << "the new ship flies";
}

}  // namespace
}  // namespace vantorex
