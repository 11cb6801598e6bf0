// The outfitting screen in the real game: opened from flight by its key and
// by the HUD button, a press on an installed component in flight is refused
// with the fading message, the options tab shows the options panel, and the
// screen closes back to flight with the ship as it was.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_play.h"

namespace vantorex {
namespace {

using test::Png_Lit_Share;

class Display_Inventory_Play_Test : public test::Game_Play_Test {};

TEST_F(Display_Inventory_Play_Test, TheInventoryOpensFromFlightRefusesInstalledChangesAndClosesBackToFlight) {
    const auto run = Play(std::string(test::kNew_Game_Script) +
                          "frames 20\n"
                          "state state.txt\n"
                          // "B" is the inventory key, and closes it again.
                          "key B\n"
                          "expect \"Dlg Inventory\"\n"
                          "key B\n"
                          "frames 2\n"
                          "expect flight\n"
                          "click \"Main Window\" \"Main Button 5\"\n"
                          "expect \"Dlg Inventory\"\n"
                          "move 600 600\n"
                          "shot before.png\n"
                          // The Wayfarer's first weapon mount, at the bow: fixed
                          // in flight.
                          "click 357 90\n"
                          "move 600 600\n"
                          "frames 3\n"
                          "shot refused.png\n"
                          "click 900 60\n"
                          "frames 2\n"
                          "shot options.png\n"
                          "key ESCAPE\n"
                          "frames 2\n"
                          "expect flight\n"
                          "state state.txt\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].Ship, states[0].Ship);
    EXPECT_EQ(states[1].Objects, states[0].Objects) << "nothing was jettisoned";
    EXPECT_EQ(states[1].Credits, states[0].Credits);

    const auto folder = Folder();
    for (const char* name : {"before.png", "refused.png", "options.png"})
        ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
    // The message line under the slots, dark until the refusal writes it.
    const int quiet = Png_Lit_Share(folder / "before.png", 300, 724, 600, 733);
    const int message = Png_Lit_Share(folder / "refused.png", 300, 724, 600, 733);
    if (quiet < 0) GTEST_SKIP() << "no python3 to read the pictures";
    EXPECT_LT(quiet, 5);
    EXPECT_GT(message, 20) << "(Components can only be changed at spacedock)";
    // The options panel over the statistics: its rule between the slot
    // filters and the figures crosses what was dark in the statistics well.
    const int stats = Png_Lit_Share(folder / "refused.png", 740, 219, 800, 222);
    const int options = Png_Lit_Share(folder / "options.png", 740, 219, 800, 222);
    EXPECT_LT(stats, 50);
    EXPECT_GT(options, 200);
    // The cargo grid's wells and the panel round them are the screen's own
    // picture, not the system behind it.
    EXPECT_GT(Png_Lit_Share(folder / "before.png", 0, 0, 160, 30), 300) << "the metal frame";
}

}  // namespace
}  // namespace vantorex
