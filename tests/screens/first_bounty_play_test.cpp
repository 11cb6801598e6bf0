// A newcomer's first bounty, played through the real game with only what the
// texts say: from the start of a new career the welcome names the keys, so
// the captain presses T for the nearest enemy (the Skarn scout off Orm),
// turns right with the arrow key, gives half speed with "]" and holds "1"
// volley after volley. The scout must break up under those guns and its
// bounty reach the account well inside five minutes of game time, the ship
// alive. Pictures of the fight are taken on the way; one of them must show
// the scout in its target box, the player's shots and the hits on it, and it
// is kept in <build>/first-bounty for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::TState_Line;

class Display_First_Bounty_Play_Test : public test::Game_Play_Test {};

const fs::path kKept_Folder = fs::path(VANTOREX_BUILD_DIR) / "first-bounty";
constexpr long long kScout_ID = 5;
constexpr long long kBounty = 500;
constexpr int kVolley_Frames = 25;
// The scout breaks up after some 90 volleys (a minute of game time).
constexpr int kVolleys = 100;
constexpr int kFirst_Picture = 60;  // volleys before the first picture
constexpr int kPicture_Every = 4;   // volleys
constexpr long long kFive_Minutes = 5 * 60 * 50;

// The welcome's keys, in the order a newcomer reads them.
std::string Newcomer_Script() {
    std::string script = std::string(test::kNew_Game_Script) +
                         "state state.txt\n"
                         "wait \"Dlg Message\"\n"
                         "click \"Dlg Message\" \"Button 1\"\n"
                         "key T\n"
                         "state state.txt\n"
                         // "to your right": about a quarter turn.
                         "hold RIGHT 62\n"
                         "key 221\nkey 221\n";
    for (int volley = 1; volley <= kVolleys; ++volley) {
        script += "hold 1 " + std::to_string(kVolley_Frames) + "\nstate state.txt\n";
        if (volley >= kFirst_Picture && volley % kPicture_Every == 0) script += "shot fight_" + std::to_string(volley) + ".png\n";
    }
    return script;
}

struct TFight_Picture {
    bool Box = false;    // the target's red box
    int Scout = 0;       // the scout's red-brown plating inside the box
    int Hits = 0;        // hit flashes inside the box: white to orange
    int Shots = 0;       // the cutter's green beam or the laser's red bolts between the ship and the box
};

// The target's red box (edges as runs of 40 pure-red pixels or more above
// the HUD), what lies in it, and the shots on the way to it from the ship at
// the screen's centre.
TFight_Picture Read_Fight_Picture(const fs::path& picture) {
    const auto run = test::Run_Png_Script(
        picture,
        "px = lambda x, y: rows[y][3 * x:3 * x + 3]\n" + test::Target_Box_Python(530, 40) +
        "if box is None:\n"
        "    print(0, 0, 0, 0)\n"
        "else:\n"
        "    x0, x1, y0, y1 = box\n"
        "    inside = [px(x, y) for y in range(y0, y1) for x in range(x0, x1)]\n"
        "    scout = sum(1 for r, g, b in inside if 50 <= r <= 200 and r >= g + 25 and r >= b + 25)\n"
        "    hits = sum(1 for r, g, b in inside if r >= 230 and g >= 150)\n"
        "    # Between the box and the ship: the band from the box's bottom to the\n"
        "    # ship's nose, as wide as the box and the ship.\n"
        "    bx0, bx1 = min(x0, 480), max(x1, 544)\n"
        "    band = [px(x, y) for y in range(ys[-1] + 2, 370) for x in range(bx0, bx1)]\n"
        "    beam = sum(1 for r, g, b in band if g >= 150 and r <= 140 and b <= 160)\n"
        "    bolts = sum(1 for r, g, b in band if r >= 200 and g <= 90 and b <= 90)\n"
        "    print(1, scout, hits, beam + bolts)\n",
        "");
    TFight_Picture seen;
    if (run.exit_code != 0) return seen;
    int box = 0;
    std::istringstream(run.output) >> box >> seen.Scout >> seen.Hits >> seen.Shots;
    seen.Box = box == 1;
    return seen;
}

TEST_F(Display_First_Bounty_Play_Test, ANewcomerWinsTheFirstBountyWithTheKeysTheTextsName) {
    const auto run = Play(Newcomer_Script());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), static_cast<std::size_t>(2 + kVolleys));
    const TState_Line& start = states[0];
    const TState_Line& targeted = states[1];
    EXPECT_EQ(start.Map, "Haldenport");
    EXPECT_EQ(targeted.Target, kScout_ID) << "T finds the scout from the starting point";

    // The bounty is paid once, when the scout breaks up, and its message
    // holds the game; the ship lives through the fight.
    int paid_at = -1;
    for (int volley = 1; volley <= kVolleys && paid_at < 0; ++volley) {
        const TState_Line& state = states[static_cast<std::size_t>(1 + volley)];
        EXPECT_GT(state.Hull, 0) << "volley " << volley;
        if (state.Credits != start.Credits) {
            paid_at = volley;
            EXPECT_EQ(state.Credits, start.Credits + kBounty);
            EXPECT_EQ(state.Dialog, "Dlg Message") << "the bounty's message";
            EXPECT_LT(state.Frame - start.Frame, kFive_Minutes) << "game time from the start of the career";
        }
    }
    ASSERT_GT(paid_at, 1) << "the scout did not break up under the newcomer's guns";
    EXPECT_EQ(states.back().Credits, start.Credits + kBounty) << "paid once";
    EXPECT_GT(states.back().Hull, 0);

    // A picture of the fight before the kill shows the scout, the shots and
    // the hits; the one that shows most of them is kept.
    fs::path best;
    int best_score = -1;
    for (int volley = kFirst_Picture; volley < paid_at; volley += kPicture_Every) {
        const fs::path picture = Folder() / ("fight_" + std::to_string(volley) + ".png");
        if (!fs::exists(picture)) continue;
        const TFight_Picture seen = Read_Fight_Picture(picture);
        if (!seen.Box || seen.Scout < 20 || seen.Hits < 5 || seen.Shots < 3) continue;
        const int score = std::min({seen.Scout, seen.Hits * 4, seen.Shots * 10});
        if (score > best_score) {
            best_score = score;
            best = picture;
        }
    }
    if (!test::Require_Python()) return;
    ASSERT_FALSE(best.empty()) << "no picture of the fight shows the scout, the shots and the hits";
    fs::create_directories(kKept_Folder);
    fs::copy_file(best, kKept_Folder / "fight.png", fs::copy_options::overwrite_existing);
}

// A captain who runs at the scout at full speed, guns blazing, and slows
// right beside it, inside the hundred units at which it notices a ship.
// A scout that closed to contact rammed such a ship (1,000 damage, both
// wrecked, the bounty paid to a dead captain); now it keeps its distance,
// and the captain who slows or stops beside it wins.
struct TSlowed_Beside {
    const char* Name;
    const char* Slow_Keys;  // pressed after kSlowed_At volleys at full speed
    bool Stops;             // the ship comes to rest
};

const TSlowed_Beside kSlowed_Beside[] = {
    {"ToAQuarter", "key 219\nkey 219\nkey 219\n", false},
    {"ToAStop", "key 219\nkey 219\nkey 219\nkey 219\n", true},
};

constexpr int kSlowed_At = 45;      // volleys: some 70 units short of the scout
constexpr int kSlowed_Volleys = 95;  // the scout breaks up within some 80
constexpr double kScout_X = 680, kScout_Y = 230;
constexpr double kScout_Notices = 100;

class Display_First_Bounty_Slowed : public test::Game_Play_Test,
                                    public ::testing::WithParamInterface<TSlowed_Beside> {};

TEST_P(Display_First_Bounty_Slowed, BesideTheScoutTheShipIsNotRammedAndWins) {
    const TSlowed_Beside& row = GetParam();
    std::string script = std::string(test::kNew_Game_Script) + "state state.txt\n" + test::Close_Message_Script() +
                         "key T\n"
                         "hold RIGHT 62\n"
                         "key 221\nkey 221\nkey 221\nkey 221\n";
    for (int volley = 1; volley <= kSlowed_Volleys; ++volley) {
        if (volley == kSlowed_At + 1) script += row.Slow_Keys;
        // Unseen: the row looks at the ship's state, not at pictures.
        script += "hold 1 " + std::to_string(kVolley_Frames) + " unseen\nstate state.txt\n";
    }
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), static_cast<std::size_t>(1 + kSlowed_Volleys));
    const TState_Line& start = states[0];
    const auto after = [&](int volley) -> const TState_Line& { return states[static_cast<std::size_t>(volley)]; };
    EXPECT_EQ(after(1).Target, kScout_ID);

    const TState_Line& slowed = after(kSlowed_At);
    EXPECT_LT(std::hypot(slowed.X - kScout_X, slowed.Y - kScout_Y), kScout_Notices)
        << "slowed beside the scout, where it sees the ship";
    ASSERT_EQ(slowed.Credits, start.Credits) << "the scout still lives when the ship slows";

    int paid_at = -1;
    for (int volley = kSlowed_At + 1; volley <= kSlowed_Volleys && paid_at < 0; ++volley) {
        const TState_Line& state = after(volley);
        ASSERT_GT(state.Hull, 0) << "rammed or shot down after " << volley << " volleys";
        if (state.Credits != start.Credits) {
            paid_at = volley;
            EXPECT_EQ(state.Credits, start.Credits + kBounty);
            EXPECT_LT(state.Frame - start.Frame, kFive_Minutes);
        } else if (row.Stops && volley >= kSlowed_At + 5) {
            EXPECT_EQ(state.X, after(volley - 1).X) << "at rest after " << volley << " volleys";
            EXPECT_EQ(state.Y, after(volley - 1).Y) << "at rest after " << volley << " volleys";
        }
    }
    ASSERT_GT(paid_at, 0) << "the scout did not break up under the guns of a ship beside it";
    EXPECT_GT(states.back().Hull, 0);
    EXPECT_EQ(states.back().Credits, start.Credits + kBounty) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Slowed, Display_First_Bounty_Slowed, ::testing::ValuesIn(kSlowed_Beside),
                         [](const ::testing::TestParamInfo<TSlowed_Beside>& info) { return info.param.Name; });

}  // namespace
}  // namespace vantorex
