// What a newcomer meets before learning anything, in the real game:
// - a new career left alone in flight at 8X for a quarter of an hour of game
//   time, in each starting ship, is still alive with no dialog opened and its
//   credits unchanged: no hull of the sample loses its crew on its own, and
//   nothing else in the first system kills an idle ship (the last frame of
//   each is kept in <build>/idle-career/shipN.png);
// - each landable world of the first two systems, approached at half speed
//   from where the ship arrives in its system, lands the ship the first frame
//   the "Shuttle Over" command can be used, well short of the world; leaving
//   again, the ship comes to rest clear of it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "database/ship_classes.h"
#include "support/camera_projection.h"
#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::TState_Line;

const fs::path kCampaign = fs::path(VANTOREX_SOURCE_DIR) / "content/Campaigns/VeyraReach";

// Every hull of the sample, the player's and the computer's: a crew that
// dies faster than it comes back kills the ship on its own, with no enemy in
// sight. A hull built that way has to say so where a buyer reads it.
TEST(Sample_Crew_Rules, NoHullLosesItsCrewOnItsOwnUnlessItsDescriptionSaysSo) {
    for (const char* file : {"ShipsStarting.txt", "ShipsPlayerPurchase.txt", "ShipsEnemyPurchase.txt"}) {
        TShip_Class_Set ships;
        TClass_Starting_Plr_Ship_Data_File_Loader loader((kCampaign / file).string(), ships);
        loader.Load_File();
        ASSERT_GT(ships.Count(), 0) << file;
        for (int i = 1; i <= ships.Count(); ++i) {
            const TClass_Starting_Player_Ship* hull = ships.Get(i);
            if (!hull) continue;
            const double net =
                hull->Base_Crew_Regeneration_Rate_Per_Second - hull->Base_Crew_Death_Rate_Per_Second;
            if (hull->Base_Crew_Death_Rate_Per_Second > 0 && net < 0) {
                EXPECT_NE(hull->Short_Description.find("crew"), std::string::npos)
                    << file << ": " << hull->Ship_Class_Name << " loses its crew and does not say so";
            }
        }
    }
}

// "=" three times: 1X to 8X, the fastest rate the game offers.
constexpr const char* kTo_8X = "key 187\nkey 187\nkey 187\n";
constexpr const char* kTo_1X = "key 189\nkey 189\nkey 189\n";

// How long a career is left alone, in seconds of game time, and which
// starting ships (rows of the ship list) are tried: a quarter of an hour in
// each of the three, unless VANTOREX_IDLE_SECONDS and VANTOREX_IDLE_SHIPS
// (scripts/idle_career) ask for other ones. The crew rule that killed an idle
// captain after some seven minutes is checked for every hull by
// Sample_Crew_Rules above.
int Idle_Seconds() {
    const char* text = std::getenv("VANTOREX_IDLE_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 900;
}

std::vector<int> Idle_Ships() {
    const char* text = std::getenv("VANTOREX_IDLE_SHIPS");
    std::vector<int> rows;
    std::stringstream list(text ? text : "1,2,3");
    for (std::string row; std::getline(list, row, ',');)
        if (const int n = std::atoi(row.c_str()); n >= 1) rows.push_back(n);
    if (rows.empty()) rows.push_back(1);
    return rows;
}

class Display_Idle_Career : public test::Game_Play_Test, public ::testing::WithParamInterface<int> {};

TEST_P(Display_Idle_Career, LeftAloneAt8XTheShipLivesAndNothingHappensToIt) {
    const int row = GetParam();
    const auto hull = test::Sample_Starting_Ship(row);
    ASSERT_TRUE(hull.has_value());

    // The campaign's welcome, ten seconds in, is the one message a new career
    // is meant to see; it is closed and the ship left alone. Nobody watches
    // the long wait: its frames run unseen, and the last one is drawn.
    const auto run = Play(test::New_Game_In_Ship(row) + kTo_8X + test::Close_Message_Script() +
                          "state state.txt\n"
                          // 8 steps of 20 ms a frame.
                          "frames " + std::to_string(Idle_Seconds() * 1000 / (8 * 20) - 1) + " unseen\n"
                          "frames 1\n"
                          "state state.txt\n"
                          "shot idle.png\n");
    ASSERT_EQ(run.exit_code, 0) << hull->Ship_Class_Name << ": " << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), 2u);
    const TState_Line& start = states[0];
    const TState_Line& end = states[1];
    EXPECT_GE(end.Stardate - start.Stardate, Idle_Seconds() / 10 - 1) << "the game time asked for, a stardate each 10 s";
    EXPECT_EQ(end.Dialog, "") << hull->Ship_Class_Name << ": nothing opened, no death";
    EXPECT_EQ(end.Ship, start.Ship);
    EXPECT_GT(end.Hull, 0) << hull->Ship_Class_Name;
    EXPECT_EQ(end.Credits, start.Credits) << "no bounty paid for a kill nobody made";
    EXPECT_EQ(end.Map, "Haldenport");
    // The last frame is drawn: the flight view and its HUD.
    EXPECT_GT(test::Png_Lit_Share(Folder() / "idle.png", 0, 600, 1024, 768), 100) << "the HUD is drawn";
    const auto kept = fs::path(VANTOREX_BUILD_DIR) / "idle-career";
    std::error_code ignored;
    fs::create_directories(kept, ignored);
    fs::copy_file(Folder() / "idle.png", kept / ("ship" + std::to_string(row) + ".png"),
                  fs::copy_options::overwrite_existing, ignored);
}

INSTANTIATE_TEST_SUITE_P(StartingShips, Display_Idle_Career, ::testing::ValuesIn(Idle_Ships()));

// The sample's landing distances: each world's radius and 150 beyond.
constexpr double kHalden_Prime_X = 300, kHalden_Prime_Y = 420, kHalden_Prime_Landing = 174;
constexpr double kTessary_Market_X = 520, kTessary_Market_Y = 420, kTessary_Market_Landing = 170;
constexpr double kTessary_Market_Radius = 20;
// Where a ship comes out of the warp from Haldenport in Tessary.
constexpr double kTessary_Arrival_X = 140, kTessary_Arrival_Y = 520;
constexpr double kDegree = std::numbers::pi / 180;

// A heading (0 along +y, growing to the left) from one point to another.
double Heading_To(double x0, double y0, double x1, double y1) { return std::atan2(-(x1 - x0), y1 - y0); }

// Turn keys for the turn from one heading to another, 5 degrees a press,
// the short way round.
std::string Turn_Keys(double from, double to) {
    double turn = std::remainder(to - from, 2 * std::numbers::pi);
    const int presses = static_cast<int>(std::lround(std::abs(turn) / (5 * kDegree)));
    std::string keys;
    for (int i = 0; i < presses; ++i) keys += turn > 0 ? "key LEFT\n" : "key RIGHT\n";
    return keys;
}

// Half speed, then the "Shuttle Over" key and a state line every frame for
// `frames` frames: the ship lands the first frame the command can be used.
// The key does nothing on the planet screen.
std::string Approach_And_Land(int frames) {
    std::string script = "key 221\nkey 221\n";
    for (int i = 0; i < frames; ++i) script += "key S\nstate approach.txt\n";
    return script + "expect \"Dlg Planet\"\n";
}

// Leave the planet and let the ship come to rest.
constexpr const char* kLeave_And_Rest = "shot landed.png\nkey ESCAPE\nframes 300\nstate leave.txt\nshot left.png\n";

double Distance(const TState_Line& s, double x, double y) { return std::hypot(s.X - x, s.Y - y); }

class Display_Landing : public test::Game_Play_Test {
protected:
    // The approach's state lines after `before` (the ship as the approach
    // began): the ship lived, was over the world (within its landing
    // distance) on the last frame in flight and outside it the frame before,
    // unless it began within it, and the next frame shows the planet screen.
    // After it left again it rests clear of the world and lives.
    void Expect_Landed_At_First_Chance(const TState_Line& before, double x, double y, double landing, double radius) {
        std::vector<TState_Line> approach = States("approach.txt");
        approach.insert(approach.begin(), before);
        ASSERT_GE(approach.size(), 2u);
        std::size_t landed = 0;
        while (landed < approach.size() && approach[landed].Dialog != "Dlg Planet") ++landed;
        ASSERT_LT(landed, approach.size()) << "never landed";
        ASSERT_GE(landed, 1u);
        for (std::size_t i = 0; i < landed; ++i) {
            ASSERT_EQ(approach[i].Dialog, "") << "frame " << approach[i].Frame;
            ASSERT_GT(approach[i].Hull, 0);
            ASSERT_EQ(approach[i].Hull, approach[0].Hull) << "nothing touched the ship on the way";
        }
        const TState_Line& over = approach[landed - 1];
        EXPECT_LE(Distance(over, x, y), landing) << "landed from within the landing distance";
        // The HUD shows the button usable the frame after the ship comes
        // within reach, and the key pressed then lands it.
        std::size_t within = 0;
        while (Distance(approach[within], x, y) > landing) ++within;
        EXPECT_LE(landed - within, 2u) << "landed as soon as the command could be used";
        EXPECT_GT(Distance(over, x, y), radius + 100) << "well short of the world";

        const std::vector<TState_Line> leave = States("leave.txt");
        ASSERT_EQ(leave.size(), 1u);
        EXPECT_EQ(leave[0].Dialog, "") << "left the planet and lives";
        EXPECT_EQ(leave[0].Hull, over.Hull);
        EXPECT_LT(std::hypot(leave[0].X - over.X, leave[0].Y - over.Y), 60) << "came to rest near where it landed";
        EXPECT_GT(Distance(leave[0], x, y), radius + 60) << "clear of the world";
    }
};

// Halden Prime from the start of a career: the start lies within its landing
// distance, so the first "Shuttle Over" lands; the first target in the
// cycle is the planet.
TEST_F(Display_Landing, HaldenPrimeApproachedAtHalfSpeedFromTheStartLandsAtTheFirstChance) {
    const auto run = Play(std::string(test::kNew_Game_Script) + kTo_8X + test::Close_Message_Script() + kTo_1X +
                          "state start.txt\n" + test::kTarget_Halden_Prime_Script + "state start.txt\n" +
                          Approach_And_Land(30) + kLeave_And_Rest);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> start = States("start.txt");
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[1].Target, 2) << "Halden Prime";
    Expect_Landed_At_First_Chance(start[1], kHalden_Prime_X, kHalden_Prime_Y, kHalden_Prime_Landing, 24);
}

// Tessary Market from the warp arrival out of Haldenport: the ship flies from
// the start to the warp link west of the star, comes out in Tessary, turns
// toward the market and targets it with a right click where it shows ahead.
TEST_F(Display_Landing, TessaryMarketApproachedAtHalfSpeedFromTheWarpArrivalLandsAtTheFirstChance) {
    const auto hull = test::Sample_Starting_Ship(1);
    ASSERT_TRUE(hull.has_value());

    // The start, facing +y, and where the link to Tessary carries a ship off
    // (its entrance, beside the warp point).
    constexpr double kStart_X = 345, kStart_Y = 280, kWarp_X = 80, kWarp_Y = 600;
    const double to_warp = Heading_To(kStart_X, kStart_Y, kWarp_X, kWarp_Y);
    const double warp_heading = std::lround(to_warp / (5 * kDegree)) * 5 * kDegree;
    const double to_market = Heading_To(kTessary_Arrival_X, kTessary_Arrival_Y, kTessary_Market_X, kTessary_Market_Y);
    const std::string turn_to_market = Turn_Keys(warp_heading, to_market);
    const double market_heading =
        warp_heading + std::lround(std::remainder(to_market - warp_heading, 2 * std::numbers::pi) / (5 * kDegree)) * 5 *
                           kDegree;
    const TCamera_View view = test::Chase_View(kTessary_Arrival_X, kTessary_Arrival_Y, market_heading,
                                               hull->Viewing_Distance_Above_Behind_XY,
                                               hull->Viewing_Distance_Above_Behind_Z);
    const auto market = test::Project_To_Screen(view, kTessary_Market_X, kTessary_Market_Y, 0);
    ASSERT_TRUE(market);
    const std::string rclick =
        "rclick " + std::to_string(std::lround(market->X)) + " " + std::to_string(std::lround(market->Y)) + "\n";

    const auto run = Play(std::string(test::kNew_Game_Script) + kTo_8X + test::Close_Message_Script() +
                          // Full speed at the link, stopped a few units short
                          // of it: the link takes the ship at rest, and it
                          // comes out at rest on the arrival point.
                          Turn_Keys(0, to_warp) + "frames 10\nkey 220\nframes 204\nkey BACK\nframes 150\n"
                          "state arrival.txt\n" + turn_to_market + "frames 30\n" + rclick +
                          "state arrival.txt\n"
                          "shot arrival.png\n" + Approach_And_Land(500) + kLeave_And_Rest);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> arrival = States("arrival.txt");
    ASSERT_EQ(arrival.size(), 2u);
    EXPECT_EQ(arrival[0].Map, "Tessary");
    EXPECT_LT(std::hypot(arrival[0].X - kTessary_Arrival_X, arrival[0].Y - kTessary_Arrival_Y), 40)
        << "came out of the warp where the link puts it";
    EXPECT_NE(arrival[1].Target, 0) << "the market targeted";
    Expect_Landed_At_First_Chance(arrival[1], kTessary_Market_X, kTessary_Market_Y, kTessary_Market_Landing,
                                  kTessary_Market_Radius);
}

}  // namespace
}  // namespace vantorex
