// What a newcomer reads on the first screens of the real game: each starting
// ship turns whole inside the new-game dialog's window, the HUD names its
// energy, crew and speed bars, and the ship status screen names every figure
// it shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

// The new-game chain up to the starting-ship choice.
std::string Up_To_The_Starting_Ship() {
    const std::string chain = test::kNew_Game_Script;
    const std::string choice = "select \"Dlg Select Starting Ship\"";
    return chain.substr(0, chain.find(choice));
}

// The rest of the chain, from the choice of the first ship on.
std::string From_The_Starting_Ship() {
    const std::string chain = test::kNew_Game_Script;
    return chain.substr(chain.find("select \"Dlg Select Starting Ship\""));
}

// The captions painted on the pictures: light blue, bluer than white text.
constexpr const char* kCaption = "p[2] > 170 and p[2] - p[0] > 30";

// The 700 x 594 dialogs in the middle of the 1024 x 768 screen.
constexpr int kDialog_Left = 162, kDialog_Top = 87;
// The starting ship's model shows through the window (320, 52) - (668, 258)
// of its dialog; it turns a degree a frame about two axes, all round in 360.
constexpr int kWindow_Left = kDialog_Left + 320, kWindow_Top = kDialog_Top + 52;
constexpr int kWindow_Right = kDialog_Left + 668, kWindow_Bottom = kDialog_Top + 258;
constexpr int kPreview_Shots = 8, kPreview_Frames = 45;
// The HUD starts 568 pixels down the screen.
constexpr int kHUD_Top = 568;

class Display_Readable_Screens : public test::Game_Play_Test {};

TEST_F(Display_Readable_Screens, ShipPreviewsFitTheirWindowAndTheHUDAndShipStatusNameTheirFigures) {
    std::string script = Up_To_The_Starting_Ship();
    for (int row = 1; row <= 3; ++row) {
        script += "select \"Dlg Select Starting Ship\" \"Ship List\" " + std::to_string(row) + "\n";
        for (int k = 0; k < kPreview_Shots; ++k)
            script += "frames " + std::to_string(kPreview_Frames) + "\nshot ship" + std::to_string(row) + "_" +
                      std::to_string(k) + ".png\n";
    }
    script += From_The_Starting_Ship() +
              "frames 2\n"
              "shot flight.png\n"
              "key N\n"
              "wait \"Dlg Ship Status\"\n"
              "frames 2\n"
              "shot status.png\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    if (test::Png_Count(Folder() / "flight.png", 0, 0, 1, 1, "True") < 0) GTEST_SKIP() << "no python3";

    // Each ship, all the way round: something of it in the window, nothing
    // of it on the window's edge, where the picture would cut it.
    for (int row = 1; row <= 3; ++row)
        for (int k = 0; k < kPreview_Shots; ++k) {
            const fs::path shot = Folder() / ("ship" + std::to_string(row) + "_" + std::to_string(k) + ".png");
            const std::string where = shot.filename().string();
            const char* model = "max(p) > 8";
            EXPECT_GT(test::Png_Count(shot, kWindow_Left + 5, kWindow_Top + 5, kWindow_Right - 5,
                                      kWindow_Bottom - 5, model),
                      200)
                << where;
            const int edge = test::Png_Count(shot, kWindow_Left, kWindow_Top, kWindow_Right, kWindow_Top + 5, model) +
                             test::Png_Count(shot, kWindow_Left, kWindow_Bottom - 5, kWindow_Right, kWindow_Bottom,
                                             model) +
                             test::Png_Count(shot, kWindow_Left, kWindow_Top, kWindow_Left + 5, kWindow_Bottom, model) +
                             test::Png_Count(shot, kWindow_Right - 5, kWindow_Top, kWindow_Right, kWindow_Bottom,
                                             model);
            EXPECT_EQ(edge, 0) << where << ": the ship is cut by the window's edge";
        }

    // The HUD's bars, each with its name at its left.
    const fs::path flight = Folder() / "flight.png";
    for (const auto& [name, x, y] : {std::tuple{"energy", 560, 62}, std::tuple{"crew", 560, 84},
                                     std::tuple{"speed", 567, 152}}) {
        EXPECT_GT(test::Png_Count(flight, x - 50, kHUD_Top + y + 3, x - 2, kHUD_Top + y + 16, kCaption), 10)
            << "the " << name << " bar's caption";
    }

    // Every figure of the ship status screen has its label at the left of
    // its well: the captain's column and the ratings from x 48, the ship's
    // from x 398.
    const fs::path status = Folder() / "status.png";
    const auto labelled = [&](int x, int y) {
        return test::Png_Count(status, kDialog_Left + x, kDialog_Top + y, kDialog_Left + x + 60,
                               kDialog_Top + y + 14, kCaption);
    };
    for (const int y : {87, 118, 149, 170, 191, 255, 286, 317, 348, 379, 410, 441})
        EXPECT_GT(labelled(46, y), 10) << "the captain's figure at y " << y;
    for (const int y : {107, 128, 149, 170, 191, 249, 270, 291, 340, 361, 382, 403, 424, 445})
        EXPECT_GT(labelled(396, y), 10) << "the ship's figure at y " << y;
}

}  // namespace
}  // namespace vantorex
