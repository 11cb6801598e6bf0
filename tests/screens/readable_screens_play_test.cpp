// What a newcomer reads on the first screens of the real game: each starting
// ship turns whole inside the new-game dialog's window, the HUD names its
// energy, crew and speed bars, and the ship status screen names every figure
// it shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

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
// Something of a ship's model on the black behind it.
constexpr const char* kModel = "max(p) > 8";

struct TBox {
    int Left, Top, Right, Bottom;
};

// How many pixels of each box answer `test` (a Python expression over the
// pixel `p`), the picture read once; empty without python3.
std::vector<int> Box_Counts(const fs::path& file, const std::vector<TBox>& boxes, const std::string& test) {
    std::string args;
    for (const TBox& b : boxes)
        args += " " + std::to_string(b.Left) + " " + std::to_string(b.Top) + " " + std::to_string(b.Right) + " " +
                std::to_string(b.Bottom);
    const auto run = test::Run_Png_Script(file,
                                          "answers = lambda p: " + test + "\n"
                                          "for i in range(0, len(args), 4):\n"
                                          "    x0, y0, x1, y1 = args[i:i + 4]\n"
                                          "    print(sum(1 for y in range(y0, y1) for x in range(x0, x1)\n"
                                          "              if answers(rows[y][3 * x:3 * x + 3])))\n",
                                          args);
    std::vector<int> counts;
    if (run.exit_code != 0) return counts;
    std::istringstream in(run.output);
    for (int n = 0; in >> n;) counts.push_back(n);
    return counts;
}

// The 700 x 594 dialogs in the middle of the 1024 x 768 screen.
constexpr int kDialog_Left = 162, kDialog_Top = 87;
// The starting ship's model shows through the window (320, 52) - (668, 258)
// of its dialog; it turns a degree a frame about two axes, all round in 360.
constexpr int kWindow_Left = kDialog_Left + 320, kWindow_Top = kDialog_Top + 52;
constexpr int kWindow_Right = kDialog_Left + 668, kWindow_Bottom = kDialog_Top + 258;
constexpr int kPreview_Shots = 6, kPreview_Frames = 60;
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
    if (!test::Require_Python()) return;

    // Each ship, all the way round: something of it in the window, nothing
    // of it on the window's edge, where the picture would cut it.
    const std::vector<TBox> window = {
        {kWindow_Left + 5, kWindow_Top + 5, kWindow_Right - 5, kWindow_Bottom - 5},
        {kWindow_Left, kWindow_Top, kWindow_Right, kWindow_Top + 5},
        {kWindow_Left, kWindow_Bottom - 5, kWindow_Right, kWindow_Bottom},
        {kWindow_Left, kWindow_Top + 5, kWindow_Left + 5, kWindow_Bottom - 5},
        {kWindow_Right - 5, kWindow_Top + 5, kWindow_Right, kWindow_Bottom - 5}};
    for (int row = 1; row <= 3; ++row)
        for (int k = 0; k < kPreview_Shots; ++k) {
            const std::string name = "ship" + std::to_string(row) + "_" + std::to_string(k) + ".png";
            const std::vector<int> counts = Box_Counts(Folder() / name, window, kModel);
            ASSERT_EQ(counts.size(), window.size()) << name;
            EXPECT_GT(counts[0], 200) << name << ": the ship in its window";
            EXPECT_EQ(counts[1] + counts[2] + counts[3] + counts[4], 0) << name << ": the ship is cut by the window's edge";
        }

    // The HUD's bars, each with its name at its left.
    std::vector<TBox> captions;
    for (const auto& [x, y] : {std::pair{560, 62}, std::pair{560, 84}, std::pair{567, 152}})
        captions.push_back({x - 50, kHUD_Top + y + 3, x - 2, kHUD_Top + y + 16});
    const std::vector<int> bars = Box_Counts(Folder() / "flight.png", captions, kCaption);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_GT(bars[0], 10) << "the energy bar's caption";
    EXPECT_GT(bars[1], 10) << "the crew bar's caption";
    EXPECT_GT(bars[2], 10) << "the speed bar's caption";

    // Every figure of the ship status screen has its label at the left of
    // its well: the captain's column and the ratings from x 48, the ship's
    // from x 398.
    std::vector<TBox> labels;
    std::vector<std::string> figures;
    const auto label = [&](int x, int y, const std::string& what) {
        labels.push_back({kDialog_Left + x, kDialog_Top + y, kDialog_Left + x + 60, kDialog_Top + y + 14});
        figures.push_back(what + " at y " + std::to_string(y));
    };
    for (const int y : {87, 118, 149, 170, 191, 255, 286, 317, 348, 379, 410, 441}) label(46, y, "the captain's figure");
    for (const int y : {107, 128, 149, 170, 191, 249, 270, 291, 340, 361, 382, 403, 424, 445})
        label(396, y, "the ship's figure");
    const std::vector<int> named = Box_Counts(Folder() / "status.png", labels, kCaption);
    ASSERT_EQ(named.size(), labels.size());
    for (std::size_t i = 0; i < named.size(); ++i) EXPECT_GT(named[i], 10) << figures[i];
}

}  // namespace
}  // namespace vantorex
