// The real game from its title screen into flight: a script clicks through
// the title and the three new-game dialogs of the sample campaign, and the
// state lines and the picture of the frames after show the player's ship in
// its system, the clock running, the system and the HUD drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::Parse_State_Line;
using test::Png_Lit_Share;
using test::Read_Lines;
using test::TState_Line;

class Display_Flight_Play_Test : public test::Game_Play_Test {};

TEST_F(Display_Flight_Play_Test, ANewGameOfTheSampleCampaignGoesFromTheTitleIntoFlightWithTheSystemAndHUDDrawn) {
    const auto run = Play(std::string(test::kNew_Game_Script) +
                          "state state.txt\n"
                          // The campaign's welcome comes with the first
                          // stardate and holds the game until it is closed.
                          "frames 600\n"
                          "expect \"Dlg Message\"\n"
                          "click \"Dlg Message\" \"Button 1\"\n"
                          "expect flight\n"
                          "state state.txt\n"
                          "shot flight.png\n"
                          // Flown by its keys: "]" speeds up, the arrows turn.
                          "key 221\nkey 221\nkey 221\nkey 221\n"
                          "frames 100\n"
                          "state state.txt\n"
                          "hold LEFT 30\n"
                          "frames 50\n"
                          "state state.txt\n"
                          "key ESCAPE\n"
                          "expect \"Dlg Game Menu\"\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto lines = Read_Lines(Folder() / "state.txt");
    ASSERT_EQ(lines.size(), 4u);
    const TState_Line first = Parse_State_Line(lines[0]);
    const TState_Line later = Parse_State_Line(lines[1]);
    EXPECT_EQ(first.Dialog, "");
    EXPECT_EQ(first.Campaign, "VeyraReach");
    EXPECT_FALSE(first.Map.empty());
    EXPECT_EQ(first.Ship, "Salt and Iron");
    EXPECT_GT(first.Hull, 0);
    EXPECT_GT(first.Credits, 0);
    EXPECT_GT(first.Objects, 1) << "the starting system's planets, star and links";
    // Twelve seconds of 20 ms frames later (and a click): the same ship in
    // the same system, and the stardate has moved on.
    EXPECT_EQ(later.Frame, first.Frame + 601);
    EXPECT_EQ(later.Map, first.Map) << "the new game starts clear of every warp point";
    EXPECT_EQ(later.Ship, "Salt and Iron");
    EXPECT_GT(later.Stardate, first.Stardate);
    // The keys fly the ship: it moves once it speeds up, and a turn bends
    // its course away from the line it flew.
    const TState_Line flown = Parse_State_Line(lines[2]);
    const TState_Line turned = Parse_State_Line(lines[3]);
    const double dx = flown.X - later.X, dy = flown.Y - later.Y;
    EXPECT_GT(dx * dx + dy * dy, 100.0) << lines[1] << "\n" << lines[2];
    const double cross = dx * (turned.Y - flown.Y) - dy * (turned.X - flown.X);
    EXPECT_GT(std::abs(cross), 1.0) << lines[2] << "\n" << lines[3];

    // The system is drawn round the ship the camera follows, and the HUD
    // over it along the bottom of the screen.
    const fs::path shot = Folder() / "flight.png";
    ASSERT_TRUE(fs::exists(shot));
    const int middle = Png_Lit_Share(shot, 312, 184, 712, 484);
    const int hud = Png_Lit_Share(shot, 0, 600, 1024, 768);
    if (middle >= 0) {
        EXPECT_GT(middle, 5) << "the player's ship and the system round it";
        EXPECT_GT(hud, 100) << "the HUD";
    }
}

// Flown by its keys past Halden Prime and onto the link to Tessary: the
// ship arrives in the next system and the arrival is saved into slot 10.
TEST_F(Display_Flight_Play_Test, FlyingOntoAWarpLinkCarriesTheShipToTheNextSystemAndAutosaves) {
    std::string script = std::string(test::kNew_Game_Script) +
                         "state state.txt\n"
                         "hold LEFT 8\n"
                         "key 221\nkey 221\nkey 221\nkey 221\n"
                         "frames 400\n"
                         // 88 frames on, ten seconds into the career, the
                         // campaign's welcome holds the game until closed.
                         "wait \"Dlg Message\"\n"
                         "click \"Dlg Message\" \"Button 1\"\n"
                         "frames 12\n"
                         "state state.txt\n";
    for (int i = 1; i < 10; ++i) script += "frames 100\nstate state.txt\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto lines = Read_Lines(Folder() / "state.txt");
    ASSERT_EQ(lines.size(), 11u);
    const TState_Line start = Parse_State_Line(lines.front());
    const TState_Line end = Parse_State_Line(lines.back());
    EXPECT_EQ(start.Map, "Haldenport");
    EXPECT_EQ(end.Map, "Tessary");
    EXPECT_EQ(end.Ship, "Salt and Iron");
    EXPECT_GT(end.Hull, 0);
    EXPECT_EQ(end.Credits, start.Credits);
    EXPECT_TRUE(fs::exists(Folder() / "user/Savegames/slot10/game.id"));
}

}  // namespace
}  // namespace vantorex
