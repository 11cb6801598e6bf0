// The pictures of the game menu, the options, the key editor, the save
// slots, the high scores and the death screen have the size their dialogs
// take, and are solid where the dialog lies over the flight scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/bmp_reader.h"
#include "screens/dlg_controls.h"
#include "screens/dlg_dead.h"
#include "screens/dlg_game_menu.h"
#include "screens/dlg_game_options.h"
#include "screens/dlg_highscores.h"
#include "screens/dlg_load_save.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

TEST(Menu_Pictures, EachHasItsDialogsSizeAndNoSeeThroughPixel) {
    const struct {
        const char* name;
        int width, height;
    } cases[] = {
        {"Dlg_GameMenu.bmp", TDC_Dlg_Game_Menu::kWidth, TDC_Dlg_Game_Menu::kHeight},
        {"Dlg_GameOptions.bmp", TDC_Dlg_Game_Options::kWidth, TDC_Dlg_Game_Options::kHeight},
        {"Dlg_Controls.bmp", TDC_Dlg_Controls::kWidth, TDC_Dlg_Controls::kHeight},
        {"Dlg_LoadSave.bmp", TDC_Dlg_Load_Save::kWidth, TDC_Dlg_Load_Save::kHeight},
        {"Dlg_Highscores.bmp", TDC_Dlg_Highscores::kWidth, TDC_Dlg_Highscores::kHeight},
        {"Dlg_Dead.bmp", TDC_Dlg_Dead::kWidth, TDC_Dlg_Dead::kHeight},
    };
    for (const auto& c : cases) {
        std::ifstream in(fs::path(VANTOREX_SOURCE_DIR) / "content" / "Images" / "UI" / c.name, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const platform::Bitmap_Image image = platform::Read_Bmp(bytes);
        EXPECT_EQ(image.Width, c.width) << c.name;
        EXPECT_EQ(image.Height, c.height) << c.name;
        int see_through = 0;
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x) see_through += image.Pixel(x, y) == 0xFFFF00FFu;
        EXPECT_EQ(see_through, 0) << c.name;
    }
}

}  // namespace
}  // namespace vantorex
