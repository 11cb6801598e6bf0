// What the campaign and the character do to the game in play, through the
// real game: an event's "Display Text" stops the game in its message dialog
// until the player closes it, and a command point spent on the ship status
// screen raises a rating that the player's ship takes into its statistics
// at once.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "campaign/game_assembly.h"
#include "campaign/saved_game.h"
#include "foundation/error_reports.h"
#include "foundation/path_settings.h"
#include "screens/game_session.h"
#include "screens/game_session_live.h"
#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

class Display_Campaign_Speaks_Play_Test : public test::Game_Play_Test {};

// The points of a box, every `step` pixels.
std::vector<std::array<int, 2>> Grid(int x0, int y0, int x1, int y1, int step) {
    std::vector<std::array<int, 2>> points;
    for (int y = y0; y < y1; y += step)
        for (int x = x0; x < x1; x += step) points.push_back({x, y});
    return points;
}

// How many of the points differ between the two pictures; -1 without
// python3 or a picture.
int Differing(const fs::path& a, const fs::path& b, const std::vector<std::array<int, 2>>& points) {
    const auto first = test::Png_Pixels(a, points);
    const auto second = test::Png_Pixels(b, points);
    if (first.size() != points.size() || second.size() != points.size()) return -1;
    int differing = 0;
    for (std::size_t i = 0; i < points.size(); ++i) differing += first[i] != second[i];
    return differing;
}

// The campaign welcomes a new captain with its first stardate: ten seconds
// of game time into the career, the message dialog holds the game until it
// is closed.
TEST_F(Display_Campaign_Speaks_Play_Test, AnEventsTextStopsTheGameInTheMessageDialogUntilItIsClosed) {
    const auto run = Play(std::string(test::kNew_Game_Script) +
                          "state state.txt\n"
                          "wait \"Dlg Message\"\n"
                          "state state.txt\n"
                          "frames 50\n"
                          "state state.txt\n"
                          "shot message.png\n"
                          "click \"Dlg Message\" \"Button 1\"\n"
                          "wait flight\n"
                          "state state.txt\n"
                          "shot flight.png\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0].Dialog, "");
    EXPECT_EQ(states[1].Dialog, "Dlg Message");
    EXPECT_EQ(states[1].Frame, states[0].Frame + 500) << "500 steps of 20 ms: the first stardate step";
    EXPECT_EQ(states[1].Stardate, states[0].Stardate + 1);
    EXPECT_EQ(states[2].Dialog, "Dlg Message") << "it stays until it is closed";
    EXPECT_EQ(states[3].Dialog, "");

    // The dialog over the middle of the flight view, gone once closed.
    const int changed = Differing(Folder() / "message.png", Folder() / "flight.png", Grid(410, 300, 610, 460, 20));
    if (changed >= 0) EXPECT_GT(changed, 50) << "of 80 points of the dialog's text box";
}

// A career saved with two command points to spend; its ship's hull
// regeneration is drawn on the ship status screen.
void Save_Career_With_Points(const fs::path& user_folder) {
    TCollecting_Error_Reporter reports;
    TScoped_Error_Reporter scoped(reports);
    TPath_Settings paths(test::kSample_Content, user_folder);
    TLive_Game game(5);
    TLive_Game_Adapter live(game, paths);
    TGame_Session_Setup setup;
    setup.Live = &live;
    setup.Paths = &paths;
    TGame_Session session(setup);
    std::vector<std::string> errors;
    ASSERT_TRUE(session.Create_Campaign({"VeyraReach", 2, "Wayfarer Scout", "Salt and Iron", "Ada Varn"}, errors))
        << (errors.empty() ? "" : errors.front());
    session.Game_State()->Character.Unspent_Command_Points = 2;
    std::string error;
    ASSERT_TRUE(session.Save_To_Slot(1, "Two points to spend", error)) << error;
}

TEST_F(Display_Campaign_Speaks_Play_Test, ACommandPointSpentOnHullRegenerationShowsInTheShipsStatisticsAtOnce) {
    Save_Career_With_Points(Folder() / "user");
    if (HasFatalFailure()) return;
    const auto run = Play(
        std::string(test::kLoad_Slot_1_Script) +
        "wait flight\n"
        "frames 5\n"
        "key N\n"
        "wait \"Dlg Ship Status\"\n"
        "frames 2\n"
        "shot before.png\n"
        "click \"Dlg Ship Status\" \"Plus Button 4\"\n"
        "frames 2\n"
        "shot after.png\n"
        "click \"Dlg Ship Status\" \"Button 1\"\n"
        "wait flight\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // The 700 x 594 screen in the middle of 1024 x 768: the captain's hull
    // regeneration rating on the left, the ship's hull and crew regeneration
    // figures on the right.
    const fs::path before = Folder() / "before.png", after = Folder() / "after.png";
    const int rating = Differing(before, after, Grid(470, 433, 536, 451, 2));
    const int ship_hull = Differing(before, after, Grid(740, 192, 812, 210, 2));
    const int ship_crew = Differing(before, after, Grid(740, 276, 812, 294, 2));
    if (rating < 0) GTEST_SKIP() << "no python3 to read the pictures";
    EXPECT_GT(rating, 0) << "the rating rose";
    EXPECT_GT(ship_hull, 0) << "the ship's hull regeneration rose with it";
    EXPECT_EQ(ship_crew, 0) << "and nothing else of the ship";
}

}  // namespace
}  // namespace vantorex
