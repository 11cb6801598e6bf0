// The interface bitmaps in content/Images/UI are written by
// tools/make_ui_bitmaps.py: running it again gives the same bytes, and the
// pictures have the geometry the controls and the HUD cut their cells by.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bmp_reader.h"
#include "support/temp_folder.h"
#include "support/run_command.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

const fs::path UI_Folder = fs::path(VANTOREX_SOURCE_DIR) / "content" / "Images" / "UI";

const char* const kFiles[] = {"ButtonsMetal.bmp",   "ButtonsMetalLong.bmp", "ButtonsArrow.bmp",
                              "ButtonsBigIcon.bmp", "MiscBackgrounds.bmp",  "ComponentBoxes.bmp",
                              "DisplayStatic.bmp",  "Dlg_Difficulty.bmp",   "Dlg_Progress.bmp"};

std::vector<std::uint8_t> Read_File(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

platform::Bitmap_Image Load(const std::string& name) {
    const auto bytes = Read_File(UI_Folder / name);
    return platform::Read_Bmp(bytes);
}

constexpr std::uint32_t kKey = 0xFFFF00FF;
constexpr std::uint32_t kBlack = 0xFF000000;

TEST(UI_Bitmaps, TheGeneratorWritesTheCommittedFilesAgain) {
    if (!test::Require_Python()) return;
    test::Temp_Folder out;
    const std::string command = "python3 '" + std::string(VANTOREX_SOURCE_DIR) + "/tools/make_ui_bitmaps.py' --out '" +
                                out.Path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : kFiles) {
        const auto made = Read_File(out.Path() / name);
        ASSERT_FALSE(made.empty()) << name;
        EXPECT_EQ(made, Read_File(UI_Folder / name)) << name << " differs from the generator's output";
    }
}

TEST(UI_Bitmaps, SizesAreThoseTheCellsNeed) {
    const struct {
        const char* name;
        int width, height;
    } sizes[] = {{"ButtonsMetal.bmp", 266, 156},   {"ButtonsMetalLong.bmp", 196, 156}, {"ButtonsArrow.bmp", 261, 120},
                 {"ButtonsBigIcon.bmp", 344, 200}, {"MiscBackgrounds.bmp", 256, 244},  {"ComponentBoxes.bmp", 294, 42},
                 {"DisplayStatic.bmp", 256, 256},  {"Dlg_Difficulty.bmp", 246, 309},   {"Dlg_Progress.bmp", 348, 214}};
    for (const auto& s : sizes) {
        const auto image = Load(s.name);
        EXPECT_EQ(image.Width, s.width) << s.name;
        EXPECT_EQ(image.Height, s.height) << s.name;
        EXPECT_EQ(image.Bits, 24) << s.name;
    }
}

TEST(UI_Bitmaps, PiecesAreKeyedWhereTheyMustBeAndOpaqueWhereTheyMustBe) {
    const auto misc = Load("MiscBackgrounds.bmp");
    // Radar shapes lie on pure black (the blit keys black).
    EXPECT_EQ(misc.Pixel(191, 93), kBlack);
    EXPECT_EQ(misc.Pixel(216, 33), kBlack);
    EXPECT_NE(misc.Pixel(200, 102), kBlack);  // the generic shape's middle
    // The compass frame and the speed-bar frame are open in the middle.
    EXPECT_EQ(misc.Pixel(121 + 30, 231), kKey);
    EXPECT_NE(misc.Pixel(121, 231), kKey);
    EXPECT_EQ(misc.Pixel(180, 10), kKey);
    EXPECT_NE(misc.Pixel(106, 10), kKey);
    // Style-5 buttons: the middle of each of the eight cells is drawn.
    for (int frame = 0; frame < 2; ++frame)
        for (int row = 0; row < 4; ++row) EXPECT_NE(misc.Pixel(121 + 23 * frame + 4, 148 + 14 * row + 3), kKey);
    // Every radar arrow cell holds some of its arrow; every sector its wedge.
    for (int r = 0; r < 4; ++r)
        for (int d = 0; d < 8; ++d) {
            int drawn = 0;
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 9; ++x) drawn += misc.Pixel(170 + 9 * d + x, 180 + 10 * r + y) != kKey;
            EXPECT_GT(drawn, 8) << d << "," << r;
        }
    for (int k = 0; k < 16; ++k) {
        int drawn = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) drawn += misc.Pixel(24 * (k % 4) + x, 148 + 24 * (k / 4) + y) != kKey;
        EXPECT_GT(drawn, 10) << k;
    }
    EXPECT_NE(misc.Pixel(96 + 12, 220 + 12), kKey);  // the arc base is a disc
    EXPECT_NE(misc.Pixel(42 + 4, 8), kKey);          // the cursor
    // Button cells: the face of every state row is opaque.
    const auto metal = Load("ButtonsMetalLong.bmp");
    for (int row = 0; row < 4; ++row) EXPECT_NE(metal.Pixel(98, 39 * row + 20), kKey) << row;
    EXPECT_EQ(metal.Pixel(0, 0), kKey);  // cut corner
    // The static picture has no key colour at all.
    const auto noise = Load("DisplayStatic.bmp");
    for (std::uint32_t p : noise.Pixels) ASSERT_NE(p, kKey);
    // The progress bar's trough is drawn behind the 45 blocks.
    const auto progress = Load("Dlg_Progress.bmp");
    EXPECT_NE(progress.Pixel(39, 128), kKey);
    EXPECT_NE(progress.Pixel(307, 162), kKey);
}

// The six HUD buttons and the two marked variants each have a picture of
// their own in every state; the long caption buttons (the HUD's "Shuttle
// Over" among them) show lit lamps while usable and dark ones when disabled.
TEST(UI_Bitmaps, EachHUDButtonHasItsOwnPictureAndUsableLongButtonsLightUp) {
    const auto icons = Load("ButtonsBigIcon.bmp");
    ASSERT_EQ(icons.Width, 8 * 43);
    const auto differing = [&](int a, int b, int row) {
        int count = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 43; ++x)
                count += icons.Pixel(43 * a + x, 50 * row + y) != icons.Pixel(43 * b + x, 50 * row + y);
        return count;
    };
    for (int row = 0; row < 4; ++row)
        for (int a = 0; a < 8; ++a)
            for (int b = a + 1; b < 8; ++b) EXPECT_GT(differing(a, b, row), 20) << a << " and " << b << ", row " << row;

    const auto long_buttons = Load("ButtonsMetalLong.bmp");
    const auto green = [](std::uint32_t p) {
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        return g > 180 && r < 150 && b < 170;
    };
    for (int row = 0; row < 4; ++row)
        for (int x : {12, 196 - 13}) EXPECT_EQ(green(long_buttons.Pixel(x, 39 * row + 19)), row != 3) << row << " " << x;
}

}  // namespace
}  // namespace vantorex
