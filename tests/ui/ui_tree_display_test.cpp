// A small dialog on a real window: a text button, a list, a text field and
// the message box it opens, drawn with the game's interface bitmaps and
// fonts, driven by mouse and key events pushed into the window's queue,
// with the results and the pixels read back from the render target.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/direct_x.h"
#include "foundation/path_settings.h"
#include "platform/bmp_reader.h"
#include "support/display_window.h"
#include "support/temp_folder.h"
#include "ui/display_fonts.h"
#include "ui/dlg_message.h"
#include "ui/edit_text.h"
#include "ui/input_dispatch.h"
#include "ui/interface_sounds.h"
#include "ui/interface_surfaces.h"
#include "ui/scrolling_list.h"
#include "ui/screen_query.h"

// LeakSanitizer reads this hook for its suppression list, taken here from the driver's list so
// leaks inside the graphics driver do not fail the run.
extern "C" const char* __lsan_default_suppressions() { return Vantorex_Driver_Leak_Suppressions(); }

namespace vantorex {
namespace {

const std::string Content = VANTOREX_SOURCE_DIR "/content";

platform::Bitmap_Image Load_UI_Bitmap(const std::string& name) {
    std::ifstream in(Content + "/Images/UI/" + name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return platform::Read_Bmp(bytes);
}

// Only the three low bytes are compared, each within the tolerance, so alpha is ignored:
// 0xFF0000FD is near 0x0000FF, a blue difference of 2.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 2) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > tolerance) return false;
    return true;
}

// The dialog under test: opens a two-button message box from its button.
struct Test_Dialog : TDisplay_Class {
    TDC_Text_Button launch;
    TDC_List list;
    TDC_EditText name;
    std::unique_ptr<TDC_Dlg_Message> message;
    // This stays -1 until Child_Killed copies the message box's result.
    int result = -1;
    int launches = 0;

    // The list occupies x 100..400, y 200..420 with 25 rows, the button sits at 600,100 and the
    // text field at 100,450; the test's click points are worked out from these numbers.
    explicit Test_Dialog(TWDirectX* dx) : TDisplay_Class(dx, nullptr), launch(dx, nullptr), list(dx, nullptr), name(dx, nullptr) {
        Setup("Dlg Test", 0, 0, 1024, 768, false);
        Set_Visible(true);
        launch.Set_Style(1);
        launch.Set_Caption("Launch");
        launch.Setup_Button("Launch", 600, 100);
        launch.Set_Visible(true);
        launch.OnClick = [this](const std::string&) { Open_Message(); };
        list.Setup_List("Ships", 100, 200, 300, 220);
        list.Set_Visible(true);
        for (int i = 1; i <= 25; ++i) list.Add_Item("Ship " + std::to_string(i));
        name.Setup_Edit_Text("Name", 100, 450, 300, 24);
        name.Set_Visible(true);
        for (TDisplay_Class* c : {static_cast<TDisplay_Class*>(&launch), static_cast<TDisplay_Class*>(&list),
                                  static_cast<TDisplay_Class*>(&name)})
            Add_Child_Control(c);
    }
    void Open_Message() {
        ++launches;
        // The box is owned by message, while the dialog only gets a raw pointer to it as a child,
        // so Child_Killed must drop it.
        message = std::make_unique<TDC_Dlg_Message>(DirectX, nullptr);
        message->Set_Message("Launch", "Leave the port of Haldenport?", 2, 1, 0);
        message->Setup_Centered("Dlg Message", true);
        message->Set_Visible(true);
        Add_Child_Control(message.get());
    }
    // The result is read before reset because reset destroys the box that holds it.
    void Child_Killed(const std::string& child) override {
        if (child == "Dlg Message" && message) {
            result = message->Get_Message_Result();
            message.reset();
        }
    }
};

TEST(UI_Tree_On_Screen, ADialogDrivenByMouseAndKeysDrawsTheRightPixels) {
    platform::Sdl_Platform sdl(true);
    std::string reason;
    // With no display to open a window on, the test is skipped rather than failed.
    if (!test::Has_Display(sdl, reason)) GTEST_SKIP() << reason;
    test::Temp_Folder user;
    Path_Settings = std::make_unique<TPath_Settings>(Content, user.Path());
    Install_Game_Fonts([](std::string_view font) { return Content + "/Fonts/" + std::string(font); },
                       [](const std::string&) {});

    TComponent form;
    TWDirectX dx(&form, sdl);
    dx.DisableDirect3D = false;
    dx.OutputHidden = true;
    dx.LogFolder = user.Path().string();
    dx.Loaded();
    dx.StartAll();
    ASSERT_EQ(dx.Stage(), 22);

    TInterface_Surfaces surfaces(&form);
    surfaces.Start(dx);
    for (TUI_Bitmap b : {TUI_Bitmap::Buttons_Metal, TUI_Bitmap::Buttons_Metal_Long, TUI_Bitmap::Buttons_Metal_Arrows,
                         TUI_Bitmap::Misc_Backgrounds, TUI_Bitmap::Display_Static})
        ASSERT_TRUE(surfaces.Surface(b).Active()) << Interface_Bitmap_Name(b);
    TInterface_Blits blits(&dx);
    surfaces.Attach(blits);
    Interface_Blits = &blits;
    TFixed_Screen_Query screen(1024, 768);
    Set_Screen_Query(&screen);
    std::vector<std::string> sounds;
    const TInterface_Sound_Player previous = Set_Interface_Sound_Player([&](const std::string& s) { sounds.push_back(s); });

    auto dialog = std::make_unique<Test_Dialog>(&dx);
    // Each frame clears to opaque black first, so any pixel the tree leaves undrawn reads back as
    // black, which the keyed-corner check relies on.
    const auto frame = [&] {
        dx.ClearViewport(0xFF000000);
        dialog->TimerFired();
        dialog->Draw_Tree();
        ASSERT_TRUE(dx.Present());
    };
    // Events pushed with SDL_PushEvent reach the dialog only through this drain of the window's
    // queue.
    const auto pump = [&] {
        platform::Input_Event event;
        while (dx.Window()->Poll_Event(event)) Dispatch_Input_Event(*dialog, event);
    };
    const auto push_mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    };
    // The motion comes before the press so the control under the point has the mouse over it when
    // the button goes down.
    const auto click = [&](int x, int y) {
        push_mouse(SDL_MOUSEMOTION, x, y);
        push_mouse(SDL_MOUSEBUTTONDOWN, x, y);
        push_mouse(SDL_MOUSEBUTTONUP, x, y);
        pump();
        frame();
    };
    // The shifted characters are expected from the modifier state set around the push, not from
    // the event: shift with v gives "V" and shift with 1 gives "!".
    const auto type_key = [&](SDL_Keycode key, SDL_Scancode code, bool shift) {
        SDL_SetModState(shift ? KMOD_LSHIFT : KMOD_NONE);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
        pump();
        SDL_SetModState(KMOD_NONE);
    };
    frame();  // the first frame fixes the window's mapping of the mouse

    // A row of the list, the field, a name typed, a page down.
    click(150, 200 + 22 * 2 + 5);
    // With rows 22 pixels high from y 200, y 249 falls in the third row, 244..266, which holds
    // "Ship 3".
    EXPECT_EQ(dialog->list.Get_Selected_Text(), "Ship 3");
    click(150, 460);
    type_key(SDLK_v, SDL_SCANCODE_V, true);
    type_key(SDLK_e, SDL_SCANCODE_E, false);
    type_key(SDLK_g, SDL_SCANCODE_G, false);
    type_key(SDLK_a, SDL_SCANCODE_A, false);
    type_key(SDLK_1, SDL_SCANCODE_1, true);
    EXPECT_EQ(dialog->name.Text, "Vega!");
    // This click lands 20 pixels inside the list's bottom-right corner at 380,400, and the test
    // expects it to page down to a top index of 11.
    click(100 + 300 - 20, 200 + 220 - 20);
    EXPECT_EQ(dialog->list.Top_Index, 11);

    // The hover bar under the mouse, blue at the row's left edge.
    push_mouse(SDL_MOUSEMOTION, 200, 200 + 22 * 4 + 10);
    pump();
    frame();
    auto shown = dx.D3DDevice()->Read_Back();
    // y 291 lies in the fifth row, 288..310, under the mouse, which should be blue at the left
    // edge; the third row, the selected one, should stay black there.
    EXPECT_TRUE(Near(shown->Pixel(101, 200 + 22 * 4 + 3), 0x0000FF)) << std::hex << shown->Pixel(101, 290);
    EXPECT_TRUE(Near(shown->Pixel(101, 200 + 22 * 2 + 3), 0x000000));

    // The launch button opens the message box; the list is then out of reach.
    click(610, 110);
    ASSERT_TRUE(dialog->message);
    // The four sounds are expected in this order, ending with the box's opening.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Select Item", "Button Click", "Button Click", "Window Opened"}));
    // A click on the list's first row while the box is open leaves the selection at "Ship 3".
    click(150, 200 + 5);
    EXPECT_EQ(dialog->list.Get_Selected_Text(), "Ship 3");
    const TDC_Dlg_Message& box = *dialog->message;
    // Setup_Centered chooses the box's place, so the checks below sample relative to Left and Top.
    const int left = box.Left, top = box.Top;
    shown = dx.D3DDevice()->Read_Back();
    const auto background = Load_UI_Bitmap("Dlg_Difficulty.bmp");
    const auto long_buttons = Load_UI_Bitmap("ButtonsMetalLong.bmp");
    for (const auto& [x, y] : {std::pair{10, 100}, std::pair{120, 150}, std::pair{2, 300}})
        EXPECT_TRUE(Near(shown->Pixel(left + x, top + y), background.Pixel(x, y))) << x << "," << y;
    // 245,308 is the last pixel of the 246 x 309 dialog bitmap, a key-coloured corner.
    EXPECT_TRUE(Near(shown->Pixel(left + 245, top + 308), 0x000000));  // keyed corner: the black below shows
    // 98 is half the 196-pixel width of ButtonsMetalLong.bmp; the samples below come from the
    // sheet's first row, whose cells are 39 pixels high.
    const int ok_x = left + 123 - 98, ok_y = top + 237 - 43;
    for (const auto& [x, y] : {std::pair{3, 20}, std::pair{190, 5}})
        EXPECT_TRUE(Near(shown->Pixel(ok_x + x, ok_y + y), long_buttons.Pixel(x, y))) << x << "," << y;

    // Escape closes it with the cancel result; the dialog shows again.
    type_key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
    EXPECT_FALSE(dialog->message);
    EXPECT_EQ(dialog->result, 0);
    frame();
    shown = dx.D3DDevice()->Read_Back();
    // Once the box is gone, its background no longer shows at a point that matched it before.
    EXPECT_FALSE(Near(shown->Pixel(left + 10, top + 100), background.Pixel(10, 100)));
    // The launch button drawn from its sheet, over the black screen.
    const auto buttons = Load_UI_Bitmap("ButtonsMetal.bmp");
    // The mouse is still at 610,110 after the launch click, so the button is drawn from the second
    // 39-pixel row of its sheet.
    EXPECT_TRUE(Near(shown->Pixel(600 + 3, 100 + 20), buttons.Pixel(3, 39 + 20)));  // mouse over: row 1

    // The dialog is destroyed first, before the blits, surfaces and device it draws through are
    // stopped, and the globals are cleared before the objects they point to go out of scope.
    dialog.reset();
    Set_Interface_Sound_Player(previous);
    Set_Screen_Query(nullptr);
    Interface_Blits = nullptr;
    surfaces.Stop();
    dx.StopAll();
    Remove_Game_Fonts();
    Path_Settings.reset();
}

}  // namespace
}  // namespace vantorex
