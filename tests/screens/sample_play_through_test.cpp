// One whole career of the sample campaign, played through the real game by
// the script in play/sample_play_through.txt: a new game, a flight and a
// won fight, the spacedock and the job centre of Halden Prime, a courier job
// carried through the warp to Tessary and paid there, a save, a load, a
// death and the high-score table. Each step leaves a state file; every
// screen on the way is kept as a picture in <build>/play-through, where the
// run stays after the test for whoever wants to look at it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/high_scores.h"
#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::TState_Line;

const fs::path kScript = fs::path(VANTOREX_SOURCE_DIR) / "tests/screens/play/sample_play_through.txt";
const fs::path kRun_Folder = fs::path(VANTOREX_BUILD_DIR) / "play-through";

// The play-through is timed for this seed: the job board, the traffic and
// the order of the target cycle all follow from it.
constexpr int kSeed = 11;
constexpr long long kFrame_Budget = 30000;
constexpr long long kScout_ID = 5;
constexpr long long kHalden_Prime_ID = 2;
constexpr long long kScout_Bounty = 500;

class Display_Sample_Play_Through : public test::Game_Play_Test {
protected:
    // The one state line a step wrote; an empty line (and a failure) when
    // the run never got there.
    TState_Line Step(const std::string& name) {
        const std::vector<std::string> lines = test::Read_Lines(kRun_Folder / (name + ".txt"));
        if (lines.size() != 1) {
            ADD_FAILURE() << "step " << name << " wrote " << lines.size() << " state lines";
            return {};
        }
        return test::Parse_State_Line(lines[0]);
    }
};

// What the fight picture shows, found from the target's red frame: the
// lit pixels inside it, red bolt pixels from the screen's middle to the
// frame and inside it (the frame's own pure red aside), and hot blast
// pixels at it.
struct Fight_Picture {
    bool read = false, framed = false;
    int enemy = 0, bolts = 0, blast = 0;
};

Fight_Picture Read_Fight_Picture(const fs::path& shot) {
    Fight_Picture picture;
    if (!test::Require_Python()) return picture;
    const auto run = test::Run_Png_Script(
        shot,
        "view = 560\n"
        "px = lambda x, y: rows[y][3 * x:3 * x + 3]\n"
        "frame = [(x, y) for y in range(view) for x in range(len(rows[0]) // 3)\n"
        "         if px(x, y)[0] > 240 and px(x, y)[1] < 20 and px(x, y)[2] < 20]\n"
        "if not frame:\n"
        "    print(0, 0, 0, 0)\n"
        "    raise SystemExit\n"
        "x0, x1 = min(x for x, _ in frame), max(x for x, _ in frame)\n"
        "y0, y1 = min(y for _, y in frame), max(y for _, y in frame)\n"
        "enemy = sum(1 for y in range(y0 + 2, y1 - 1) for x in range(x0 + 2, x1 - 1) if max(px(x, y)) > 60)\n"
        "def bolt(p):\n"
        "    return p[0] > 150 and p[0] > p[1] + 70 and p[0] > p[2] + 70 and not (p[0] > 240 and p[1] < 20 and p[2] < 20)\n"
        "cx, cy = (x0 + x1) // 2, (y0 + y1) // 2\n"
        "lo_x, hi_x = min(cx, 512) - 40, max(cx, 512) + 40\n"
        "lo_y, hi_y = min(cy, 384) - 40, min(view, max(cy, 384) + 40)\n"
        "bolts = sum(1 for y in range(max(0, lo_y), hi_y) for x in range(max(0, lo_x), min(1024, hi_x))\n"
        "            if bolt(px(x, y)))\n"
        "blast = sum(1 for y in range(max(0, y0 - 20), min(view, y1 + 20)) for x in range(max(0, x0 - 20), min(1024, x1 + 20))\n"
        "            if px(x, y)[0] > 220 and px(x, y)[1] > 150)\n"
        "print(1, enemy, bolts, blast)\n",
        "");
    if (run.exit_code != 0) return picture;
    std::istringstream in(run.output);
    int framed = 0;
    in >> framed >> picture.enemy >> picture.bolts >> picture.blast;
    picture.read = static_cast<bool>(in);
    picture.framed = framed == 1;
    return picture;
}

std::string Read_File(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(Display_Sample_Play_Through, ACareerGoesFromANewGameThroughAFightTradeAJobASaveAndALoadToItsDeath) {
    std::error_code ignored;
    fs::remove_all(kRun_Folder, ignored);
    fs::create_directories(kRun_Folder);
    const std::string script = Read_File(kScript);
    ASSERT_FALSE(script.empty()) << kScript;
    const auto run = test::Play_In(kRun_Folder, script, kSeed);
    std::ofstream(kRun_Folder / "game.log") << run.output;
    ASSERT_EQ(run.exit_code, 0) << run.output << "\nThe run is in " << kRun_Folder
                                << "; the script steers by frame counts timed for seed " << kSeed
                                << " and the sample campaign as it is: a change to either moves the ship.";

    // New game, and out to the scout off Orm.
    const TState_Line start = Step("01_new_game");
    EXPECT_EQ(start.Dialog, "");
    EXPECT_EQ(start.Map, "Haldenport");
    EXPECT_EQ(start.Ship, "Salt and Iron");
    EXPECT_GT(start.Hull, 0);
    // Ten seconds into the career the campaign's welcome holds the game.
    const TState_Line welcome = Step("01_welcome_message");
    EXPECT_EQ(welcome.Dialog, "Dlg Message");
    EXPECT_EQ(welcome.Stardate, start.Stardate + 1);
    const TState_Line near_scout = Step("02_near_the_scout");
    EXPECT_EQ(near_scout.Target, kScout_ID);
    EXPECT_EQ(near_scout.Credits, start.Credits);
    EXPECT_GT(std::hypot(near_scout.X - start.X, near_scout.Y - start.Y), 200) << "flown out";

    // The fight is won: the bounty is paid, its message holds the game over
    // the wreck, and the ship lives.
    const TState_Line first_blood = Step("03_first_blood");
    EXPECT_EQ(first_blood.Dialog, "Dlg Message");
    EXPECT_EQ(first_blood.Credits, start.Credits + kScout_Bounty);
    const TState_Line won = Step("03_scout_destroyed");
    EXPECT_EQ(won.Dialog, "");
    EXPECT_EQ(won.Credits, start.Credits + kScout_Bounty);
    EXPECT_GT(won.Hull, 0);

    // Back at Halden Prime and landed.
    const TState_Line over = Step("04_over_halden_prime");
    EXPECT_EQ(over.Target, kHalden_Prime_ID);
    EXPECT_EQ(over.Map, "Haldenport");
    const TState_Line landed = Step("05_landed");
    EXPECT_EQ(landed.Dialog, "Dlg Planet");
    EXPECT_EQ(landed.Credits, won.Credits);

    // The spacedock: a shield generator bought and fitted, a hull plate sold.
    const TState_Line docked = Step("06_docked");
    const TState_Line bought = Step("07_bought");
    const TState_Line installed = Step("08_installed");
    const TState_Line sold = Step("09_sold");
    EXPECT_EQ(docked.Dialog, "Dlg Inventory");
    EXPECT_EQ(docked.Credits, landed.Credits);
    EXPECT_LT(bought.Credits, docked.Credits) << "the generator is paid for";
    EXPECT_EQ(installed.Credits, bought.Credits);
    EXPECT_GT(installed.Hull, bought.Hull) << "the generator's structure joins the hull";
    EXPECT_GT(sold.Credits, installed.Credits) << "the plate is sold";
    EXPECT_LT(sold.Hull, installed.Hull);

    // The job is taken; the warp carries the ship to Tessary and autosaves.
    const TState_Line accepted = Step("10_job_accepted");
    EXPECT_EQ(accepted.Dialog, "Dlg Message") << "the cargo is loaded at once, and a message says so";
    EXPECT_EQ(accepted.Credits, sold.Credits);
    const TState_Line tessary = Step("11_in_tessary");
    EXPECT_EQ(tessary.Map, "Tessary");
    EXPECT_EQ(tessary.Credits, accepted.Credits);
    EXPECT_TRUE(fs::exists(kRun_Folder / "user/Savegames/slot10/campaign.dat")) << "the warp's autosave";

    // Landing on Tessary Market delivers the cargo: the job pays.
    const TState_Line over_market = Step("12_over_tessary_market");
    EXPECT_EQ(over_market.Map, "Tessary");
    EXPECT_NE(over_market.Target, 0);
    EXPECT_GT(over_market.Hull, 0);
    const TState_Line delivered = Step("13_delivered");
    EXPECT_EQ(delivered.Dialog, "Dlg Message") << "the delivery's message over the planet screen";
    EXPECT_GT(delivered.Credits, over_market.Credits) << "the courier job is paid on delivery";
    // The delivery's message, as the autosave on the way holds it, names the
    // cargo and what the job pays: just what the credits rise by.
    std::string delivery;
    for (const std::string& text : test::Saved_Texts(kRun_Folder / "user/Savegames/slot10/campaign.dat"))
        if (text.find(" delivered to ") != std::string::npos) delivery = text;
    const std::string pay = test::Number_After(delivery, "pays");
    EXPECT_FALSE(pay.empty()) << "the delivery says what it pays: " << delivery;
    EXPECT_EQ(delivered.Credits - over_market.Credits, test::Whole(pay)) << delivery;

    // Saved into slot 3, flown on, loaded back to where it was saved.
    const TState_Line saved = Step("14_saved");
    const TState_Line flown = Step("15_flown_on");
    const TState_Line loaded = Step("16_loaded");
    EXPECT_TRUE(fs::exists(kRun_Folder / "user/Savegames/slot03/campaign.dat"));
    EXPECT_EQ(saved.Dialog, "");
    EXPECT_EQ(saved.Credits, delivered.Credits);
    EXPECT_GT(std::hypot(flown.X - saved.X, flown.Y - saved.Y), 5) << "the ship moved after the save";
    EXPECT_EQ(loaded.Map, "Tessary");
    EXPECT_EQ(loaded.Credits, saved.Credits);
    EXPECT_EQ(loaded.Stardate, saved.Stardate);
    EXPECT_NEAR(loaded.X, saved.X, 0.5);
    EXPECT_NEAR(loaded.Y, saved.Y, 0.5);

    // Death, and the career in the high-score table.
    EXPECT_EQ(Step("17_dead").Dialog, "Dlg Dead");
    const TState_Line scores = Step("18_high_scores");
    EXPECT_EQ(scores.Dialog, "Dlg Highscores");
    THigh_Scores_List table;
    ASSERT_TRUE(Load_High_Scores(table, kRun_Folder / "user/Data/Highscores.dat"));
    ASSERT_NE(table.Get_High_Score(1), nullptr);
    EXPECT_EQ(table.Get_High_Score(1)->Captain_Name, "Ada Varn");
    EXPECT_EQ(table.Get_High_Score(1)->Ship_Name, "Salt and Iron");
    EXPECT_LE(scores.Frame, kFrame_Budget);

    // Every screen on the way is kept.
    for (const char* shot : {"01_title", "02_select_campaign", "03_difficulty", "04_starting_ship",
                             "05_introduction", "06_flight", "06_welcome_message", "07_fight", "08_planet", "09_outfitting",
                             "10_outfitted", "11_repair_options", "12_job_centre", "13_job_accepted",
                             "14_mission_status", "15_tessary", "16_tessary_market", "16b_shipyard", "17_game_menu",
                             "17b_key_editor", "18_save", "18b_galaxy_map", "18c_system_map", "19_dead",
                             "20_high_scores", "21_credits"}) {
        const fs::path picture = kRun_Folder / (std::string(shot) + ".png");
        EXPECT_GT(fs::exists(picture) ? fs::file_size(picture) : 0u, 1000u) << picture;
    }
    // The fight reads: the target's red frame marks where the scout is
    // projected, and the scout is drawn inside it; red bolts fly from the
    // player's ship to it; a hit's blast burns at the scout.
    const Fight_Picture fight = Read_Fight_Picture(kRun_Folder / "07_fight.png");
    if (fight.read) {
        EXPECT_TRUE(fight.framed) << "the scout is on the screen, framed";
        EXPECT_GT(fight.enemy, 15) << "lit pixels of the scout inside its frame";
        EXPECT_GT(fight.bolts, 6) << "pixels of bolts in flight towards the frame";
        EXPECT_GT(fight.blast, 4) << "pixels of a blast at the scout";
    }
    // The high-score picture shows the new row: its first line is lit.
    const int lit = test::Png_Lit_Share(kRun_Folder / "20_high_scores.png", 290, 198, 520, 226);
    if (lit >= 0) {
        EXPECT_GT(lit, 20) << "the career's row";
    }
}

}  // namespace
}  // namespace vantorex
