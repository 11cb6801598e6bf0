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
                          "hold LEFT 82\n"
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
    EXPECT_GT(Png_Lit_Share(shot, 312, 184, 712, 484), 5) << "the player's ship and the system round it";
    EXPECT_GT(Png_Lit_Share(shot, 0, 600, 1024, 768), 100) << "the HUD";
}

// How many of the HUD's six buttons in the picture show their cell of the
// big icon sheet: button k at its place on the HUD (the HUD's layout, the
// HUD 200 pixels high at the bottom of the 1024 x 768 screen), in the
// normal state, its frame k - 1, or for the mission status and the ship
// status also the frame that marks news (6 and 7). A button shows its cell
// when nine in ten of the cell's opaque pixels are within 24 of the sheet's.
// -1 without python3, -2 when the picture cannot be read; the test has
// failed then.
int HUD_Buttons_Shown(const fs::path& shot) {
    if (!test::Require_Python()) return -1;
    const std::string sheet = VANTOREX_SOURCE_DIR "/content/Images/UI/ButtonsBigIcon.bmp";
    const auto run = test::Run_Png_Script(
        shot,
        "import struct\n"
        "bmp = open('" + sheet + "', 'rb').read()\n"
        "offset, = struct.unpack('<I', bmp[10:14]); width, height = struct.unpack('<ii', bmp[18:26])\n"
        "stride = (width * 3 + 3) & ~3\n"
        "def cell(x, y): i = offset + (height - 1 - y) * stride + 3 * x; return (bmp[i + 2], bmp[i + 1], bmp[i])\n"
        "places = [(884, 8), (930, 8), (976, 8), (884, 60), (930, 60), (976, 60)]\n"
        "frames = [[0], [1], [2], [3, 6], [4], [5, 7]]\n"
        "shown = 0\n"
        "for (bx, by), choices in zip(places, frames):\n"
        "    best = 0\n"
        "    for f in choices:\n"
        "        same = total = 0\n"
        "        for y in range(50):\n"
        "            for x in range(43):\n"
        "                c = cell(43 * f + x, y)\n"
        "                if c == (255, 0, 255): continue\n"
        "                p = rows[568 + by + y][3 * (bx + x):3 * (bx + x) + 3]\n"
        "                total += 1\n"
        "                same += all(abs(p[i] - c[i]) <= 24 for i in range(3))\n"
        "        best = max(best, same * 10 >= total * 9)\n"
        "    shown += best\n"
        "print(shown)\n",
        "");
    return run.exit_code == 0 ? std::stoi(run.output) : -2;
}

// Flown by its keys past Halden Prime and onto the link to Tessary: the
// ship arrives in the next system and the arrival is saved into slot 10.
// The HUD's six buttons, hidden while the next system loads, are back with
// their pictures once it is in view.
TEST_F(Display_Flight_Play_Test, FlyingOntoAWarpLinkCarriesTheShipToTheNextSystemAndAutosaves) {
    std::string script = std::string(test::kNew_Game_Script) +
                         "state state.txt\n"
                         "hold LEFT 38\n"
                         "key 221\nkey 221\nkey 221\nkey 221\n"
                         "frames 400\n"
                         // 88 frames on, ten seconds into the career, the
                         // campaign's welcome holds the game until closed.
                         "wait \"Dlg Message\"\n"
                         "click \"Dlg Message\" \"Button 1\"\n"
                         "frames 12\n"
                         "state state.txt\n";
    script += "shot before.png\n";
    // The link lies some 415 units out, 40 degrees to the left.
    for (int i = 1; i < 14; ++i) script += "frames 100\nstate state.txt\n";
    script += "shot after.png\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto lines = Read_Lines(Folder() / "state.txt");
    ASSERT_EQ(lines.size(), 15u);
    const TState_Line start = Parse_State_Line(lines.front());
    const TState_Line end = Parse_State_Line(lines.back());
    EXPECT_EQ(start.Map, "Haldenport");
    EXPECT_EQ(end.Map, "Tessary");
    EXPECT_EQ(end.Ship, "Salt and Iron");
    EXPECT_GT(end.Hull, 0);
    EXPECT_EQ(end.Credits, start.Credits);
    EXPECT_TRUE(fs::exists(Folder() / "user/Savegames/slot10/game.id"));
    EXPECT_EQ(HUD_Buttons_Shown(Folder() / "before.png"), 6) << "before the warp";
    EXPECT_EQ(HUD_Buttons_Shown(Folder() / "after.png"), 6) << "after the warp";
}

}  // namespace
}  // namespace vantorex
