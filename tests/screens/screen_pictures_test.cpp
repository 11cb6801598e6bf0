// The pictures of the title screen and the new-game dialogs hold what the
// screens draw over them: their sizes, the wells the buttons sit in, and
// the see-through window the starting ship's model shows through.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/bmp_reader.h"
#include "screens/dlg_difficulty.h"
#include "screens/dlg_select_campaign.h"
#include "screens/dlg_starting_ship.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

const fs::path UI_Folder = fs::path(VANTOREX_SOURCE_DIR) / "content" / "Images" / "UI";
constexpr std::uint32_t kKey = 0xFFFF00FF;

platform::Bitmap_Image Read(const std::string& name) {
    std::ifstream in(UI_Folder / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Read_Bmp(bytes);
}

TEST(Screen_Pictures, EachHasTheSizeItsScreenUses) {
    const struct {
        const char* name;
        int width, height;
    } cases[] = {
        {"IntroWin.bmp", 1024, 768},
        {"Dlg_Credits.bmp", 1024, 768},
        {"Dlg_Buttons.bmp", 220, 300},
        {"Dlg_SelectCampaign.bmp", TDC_Dlg_Select_Campaign::kWidth, TDC_Dlg_Select_Campaign::kHeight},
        {"Dlg_StartingShip.bmp", TDC_Dlg_Starting_Ship::kWidth, TDC_Dlg_Starting_Ship::kHeight},
        {"Dlg_Difficulty.bmp", TDC_Dlg_Difficulty::kWidth, TDC_Dlg_Difficulty::kHeight},
    };
    for (const auto& c : cases) {
        const platform::Bitmap_Image image = Read(c.name);
        EXPECT_EQ(image.Width, c.width) << c.name;
        EXPECT_EQ(image.Height, c.height) << c.name;
    }
    // The logos fit any screen the game runs at.
    for (const char* logo : {"Brundell.bmp", "Tessaly.bmp"}) {
        const platform::Bitmap_Image image = Read(logo);
        EXPECT_GT(image.Width, 0) << logo;
        EXPECT_LE(image.Width, 640) << logo;
        EXPECT_LE(image.Height, 480) << logo;
    }
}

// The model is drawn in the 3D pass, before the picture: only where the
// picture is see-through does it show. Everything else of the dialog is
// solid, so the flight scene never shows through it.
TEST(Screen_Pictures, TheStartingShipShowsItsModelThroughAWindowOnly) {
    const platform::Bitmap_Image image = Read("Dlg_StartingShip.bmp");
    ASSERT_EQ(image.Width, 700);
    EXPECT_EQ(image.Pixel(494, 170), kKey);
    int see_through = 0;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            if (image.Pixel(x, y) == kKey) {
                ++see_through;
                EXPECT_TRUE(x >= 300 && y < 262) << x << "," << y;  // clear of the list and the description
            }
    EXPECT_GT(see_through, 300 * 180);
}

// The difficulty choice shares the message box's picture: its four level
// buttons lie where the message's text does, so the body under them is a
// plain plate (no frame to sit across a button), and only the bottom button
// both have, at (25, 237), has its slot.
TEST(Screen_Pictures, TheDifficultyAndMessagePictureHasNoFrameUnderItsButtons) {
    const platform::Bitmap_Image image = Read("Dlg_Difficulty.bmp");
    const std::uint32_t plate = image.Pixel(123, 120);
    for (int y = 49; y < 290; ++y)
        for (int x = 8; x < image.Width - 8; ++x) {
            const bool slot = x >= 23 && x < 223 && y >= 235 && y < 278;
            if (!slot) EXPECT_EQ(image.Pixel(x, y), plate) << x << "," << y;
            if (!slot && image.Pixel(x, y) != plate) return;
        }
    EXPECT_NE(image.Pixel(23, 250), plate) << "the bottom button's slot";
}

TEST(Screen_Pictures, TheButtonPanelHasAWellUnderEachTitleButton) {
    const platform::Bitmap_Image panel = Read("Dlg_Buttons.bmp");
    for (int k = 0; k < 6; ++k) {
        // The middle of button k and the plate between two buttons differ.
        const std::uint32_t inside = panel.Pixel(110, 24 + 43 * k + 19);
        const std::uint32_t between = panel.Pixel(110, 24 + 43 * k + 41);
        EXPECT_NE(inside, between) << k;
        EXPECT_NE(inside, kKey);
    }
}

}  // namespace
}  // namespace vantorex
