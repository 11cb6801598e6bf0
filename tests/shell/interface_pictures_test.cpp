// The controls' pictures in the running game: the main window on a real
// display with the game's own display object behind it, and a dialog of the
// control tree with a button and a list. Each frame must show the pictures
// cut from the game's interface bitmaps, read back from the render target.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/bmp_reader.h"
#include "shell/display_object.h"
#include "shell/display_services.h"
#include "shell/frm_main.h"
#include "shell/root_controller.h"
#include "shell_fixture.h"
#include "support/display_window.h"
#include "ui/button.h"
#include "ui/interface_blits.h"
#include "ui/scrolling_list.h"

// The graphics driver's leak suppressions come with scene_drawing_test.cpp.

namespace vantorex {
namespace {

platform::Bitmap_Image Load_UI_Bitmap(const std::string& name) {
    std::ifstream in(test::kContent / "Images" / "UI" / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return platform::Read_Bmp(bytes);
}

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 2) return false;
    return true;
}

// Of the cell's pixels that are not the key colour, the share the screen
// shows at (x, y) + their place in the cell.
double Cell_Shown(const platform::Pixel_Surface& screen, int x, int y, const platform::Bitmap_Image& sheet,
                  int cell_left, int cell_top, int width, int height) {
    int drawn = 0, matching = 0;
    for (int dy = 0; dy < height; ++dy)
        for (int dx = 0; dx < width; ++dx) {
            const std::uint32_t source = sheet.Pixel(cell_left + dx, cell_top + dy) & 0xFFFFFF;
            if (source == 0xFF00FF) continue;
            ++drawn;
            matching += Near(screen.Pixel(x + dx, y + dy), source);
        }
    return drawn ? static_cast<double>(matching) / drawn : 0.0;
}

struct Test_Dialog : TDisplay_Class {
    TDC_Text_Button button;
    TDC_List list;

    Test_Dialog(TWDirectX* dx, TComponent* form) : TDisplay_Class(dx, form), button(dx, form), list(dx, form) {
        button.Set_Style(1);
        button.Set_Caption("Launch");
        button.Setup_Button("Launch", 600, 100);
        button.Set_Visible(true);
        list.Setup_List("Ships", 100, 200, 300, 220);
        list.Set_Visible(true);
        for (int i = 1; i <= 25; ++i) list.Add_Item("Ship " + std::to_string(i));
        Add_Child_Control(&button);
        Add_Child_Control(&list);
    }
};

class Interface_Pictures_Test : public test::Shell_Test {
protected:
    void SetUp() override {
        test::Shell_Test::SetUp();
        if (!test::Has_Display(sdl_, reason_)) GTEST_SKIP() << reason_;
        Engine_Startup({});
    }
    platform::Sdl_Platform sdl_{true};
    std::string reason_;
};

TEST_F(Interface_Pictures_Test, ADialogInTheRunningGameShowsItsButtonAndListArrows) {
    TMain_Window_Services services;
    Add_Display_Services(services);
    services.Game_Objects.Start_Sound_System = [] {};
    services.Game_Objects.Stop_Sound_System = [] {};
    Test_Dialog* dialog = nullptr;
    services.Create_Root = [&dialog](TWDirectX& dx, TFrm_Main& form) {
        auto made = std::make_unique<Test_Dialog>(&dx, &form);
        dialog = made.get();
        return std::make_unique<TDisplay_Class_Root>(std::move(made));
    };
    TFrm_Main form(sdl_, std::move(services));
    form.Apply_Machine_Options(true);
    ASSERT_TRUE(Display_Object);
    ASSERT_TRUE(dialog);
    // Nobody but the game's start-up hands the controls their interface.
    EXPECT_EQ(Interface_Blits, Display_Object.get());
    form.Process_Frame();
    auto shown = form.DirectX().D3DDevice()->Read_Back();
    ASSERT_TRUE(shown);

    // The button in its normal row, the list's arrows at its right edge: the
    // upper one disabled on the first page, the lower one enabled.
    const auto buttons = Load_UI_Bitmap("ButtonsMetal.bmp");
    const auto arrows = Load_UI_Bitmap("ButtonsArrow.bmp");
    EXPECT_GT(Cell_Shown(*shown, 600, 100, buttons, 0, 0, 133, 39), 0.9);
    const int arrow_x = 100 + 300 - 32;
    EXPECT_GT(Cell_Shown(*shown, arrow_x, 200 + 2, arrows, 0, 3 * 30, 29, 30), 0.9);
    EXPECT_GT(Cell_Shown(*shown, arrow_x, 200 + 220 - 32, arrows, 29, 0, 29, 30), 0.9);

    form.FormCloseQuery();
    EXPECT_FALSE(Display_Object);
    EXPECT_EQ(Interface_Blits, nullptr);
}

}  // namespace
}  // namespace vantorex
