// The launcher: its buttons, the mouse, the first-run choice of the display
// settings and the picture it paints.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/key_codes.h"
#include "shell/dlg_startup.h"
#include "shell/form_drawing.h"
#include "shell_fixture.h"
#include "support/image_builders.h"

namespace vantorex {
namespace {

using platform::Input_Event_Kind;
using platform::Mouse_Button;

class Launcher_Test : public test::Shell_Test {
protected:
    // Builds a launcher on the fixture's path settings, the headless DirectX held in dx_ and the
    // machine options; the services default to empty, and tests that watch them pass a callback
    // taking the opened URL followed by one taking nothing, which counts explanations.
    TDlg_Startup Make(TDlg_Startup::Services services = {}) {
        return TDlg_Startup(*Path_Settings, *dx_.DirectX, *Machine_Options, std::move(services));
    }
    // The centre of button n in form pixels.
    static void Centre(int button, int& x, int& y) {
        // Button_Place gives the button's top-left as an offset inside the box; adding the box's
        // corner and half the button's size turns it into the centre, so button 1 at offset (21,
        // 0) lands at kBox_Left + 21 + kButton_Width / 2.
        TDlg_Startup::Button_Place(button, x, y);
        x += TDlg_Startup::kBox_Left + TDlg_Startup::kButton_Width / 2;
        y += TDlg_Startup::kBox_Top + TDlg_Startup::kButton_Height / 2;
    }
    // Headless DirectX shared by Make and by the first-run tests that need no special modes.
    test::Headless_DirectX dx_;
};

// Every button sits 21 pixels in from the box's left edge and 42 pixels below the one before it,
// so button 3 is at offset (21, 84).
TEST_F(Launcher_Test, ButtonsLieInTheBoxOneBelowTheOther) {
    int x = 0, y = 0;
    for (int n = 1; n <= 5; ++n) {
        TDlg_Startup::Button_Place(n, x, y);
        EXPECT_EQ(x, 21);
        EXPECT_EQ(y, (n - 1) * 42);
    }
}

// Button 4 closes with Quit like button 5 but also calls the explanation callback once; button 3
// opens the maker's page through the URL callback and leaves the launcher open with the Website
// result.
TEST_F(Launcher_Test, EachButtonClosesWithItsNumberButWebsiteStaysOpen) {
    const struct {
        int button;
        int result;
        bool closes;
        int urls;
        int explanations;
    } cases[] = {
        {1, kStartup_Play, true, 0, 0},    {2, kStartup_Setup, true, 0, 0}, {3, kStartup_Website, false, 1, 0},
        {4, kStartup_Quit, true, 0, 1},    {5, kStartup_Quit, true, 0, 0},
    };
    // A fresh launcher and fresh counters for each case, so one case's clicks and callbacks never
    // count in the next.
    for (const auto& c : cases) {
        std::vector<std::string> urls;
        int explanations = 0;
        // Both lambdas capture the counters by reference; they live for the loop body, as long as
        // the launcher that calls them.
        TDlg_Startup launcher = Make({[&](const std::string& url) { urls.push_back(url); }, [&] { ++explanations; }});
        int x, y;
        Centre(c.button, x, y);
        // Move, press and release all happen at the same point, with the state checked after each
        // step.
        launcher.Mouse_Move(x, y);
        EXPECT_EQ(launcher.Button_State(c.button), bsHover);
        launcher.Mouse_Down(Mouse_Button::Left, x, y);
        EXPECT_EQ(launcher.Button_State(c.button), bsPressed);
        launcher.Mouse_Up(Mouse_Button::Left, x, y);
        EXPECT_EQ(launcher.Result(), c.result) << c.button;
        EXPECT_EQ(launcher.Closed(), c.closes) << c.button;
        EXPECT_EQ(static_cast<int>(urls.size()), c.urls) << c.button;
        EXPECT_EQ(explanations, c.explanations) << c.button;
        // Releasing clears the pressed state even when the launcher stays open, as it does for
        // button 3.
        EXPECT_EQ(launcher.Button_State(c.button), bsNormal);
        if (!urls.empty()) {
            EXPECT_EQ(urls[0], kMaker_Web_Page);
        }
    }
}

// One launcher serves all three releases: each release must leave every button normal, or the next
// press would not start from a clean state.
TEST_F(Launcher_Test, PressReleasedOutsideItsButtonDoesNothing) {
    TDlg_Startup launcher = Make();
    int x, y, x2, y2;
    Centre(1, x, y);
    Centre(2, x2, y2);
    // Released on another button, in the gap between buttons, and off the box.
    for (auto [ux, uy] : {std::pair{x2, y2}, std::pair{x, y + 21}, std::pair{5, 5}}) {
        launcher.Mouse_Down(Mouse_Button::Left, x, y);
        ASSERT_EQ(launcher.Button_State(1), bsPressed);
        launcher.Mouse_Up(Mouse_Button::Left, ux, uy);
        EXPECT_FALSE(launcher.Closed());
        EXPECT_EQ(launcher.Result(), 0);
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(launcher.Button_State(n), bsNormal);
    }
}

// Button 1 starts 21 pixels into the box and its far corner at +196, +39 still counts as inside,
// so the hit test takes in both edges; one pixel left of its start is outside.
TEST_F(Launcher_Test, HitTestIncludesBothEdgesAndLeavingTheBoxClearsHover) {
    TDlg_Startup launcher = Make();
    const int left = TDlg_Startup::kBox_Left + 21, top = TDlg_Startup::kBox_Top;
    launcher.Mouse_Move(left + 196, top + 39);  // the far corner of button 1
    EXPECT_EQ(launcher.Button_State(1), bsHover);
    launcher.Mouse_Move(left - 1, top);
    EXPECT_EQ(launcher.Button_State(1), bsNormal);
    // Back onto button 1 first, so the move that follows has a real hover to clear.
    launcher.Mouse_Move(left, top);
    launcher.Mouse_Move(10, 10);  // over the background, outside the box
    EXPECT_EQ(launcher.Button_State(1), bsNormal);
}

// Focus starts on button 1: Tab steps forward through the five buttons and wraps round, Shift+Tab
// steps back and wraps, and Enter or Space works the focused button; two Tabs reach button 3, five
// come back to button 1.
TEST_F(Launcher_Test, KeysPlayQuitAndMoveBetweenTheButtons) {
    const std::pair<int, std::uint32_t> tab{VK_TAB, 0}, back{VK_TAB, ssShift}, enter{VK_RETURN, 0};
    const struct {
        const char* why;
        std::vector<std::pair<int, std::uint32_t>> keys;
        int result;
        bool closes;
    } cases[] = {
        {"Enter plays", {enter}, kStartup_Play, true},
        {"Esc quits", {{VK_ESCAPE, 0}}, kStartup_Quit, true},
        {"Tab moves to Setup", {tab, enter}, kStartup_Setup, true},
        {"Shift+Tab goes back round to Quit", {back, {VK_SPACE, 0}}, kStartup_Quit, true},
        {"Website keeps the launcher open", {tab, tab, enter}, kStartup_Website, false},
        {"five Tabs come round to Play", {tab, tab, tab, tab, tab, enter}, kStartup_Play, true},
        {"Tab then back", {tab, back, enter}, kStartup_Play, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Empty callbacks, so the Website case has a URL opener to call.
        TDlg_Startup launcher = Make({[](const std::string&) {}, [] {}});
        // Every key but the last is sent first, so the lighting can be checked before the last key
        // decides the result.
        for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) launcher.Key_Down(c.keys[i].first, c.keys[i].second);
        // The button with the focus is lit as if the mouse were over it.
        if (c.keys.size() > 1) {
            for (int n = 1; n <= TDlg_Startup::kButton_Count; ++n)
                EXPECT_EQ(launcher.Button_State(n), n == launcher.Focused_Button() ? bsHover : bsNormal) << n;
        }
        launcher.Key_Down(c.keys.back().first, c.keys.back().second);
        EXPECT_EQ(launcher.Result(), c.result);
        EXPECT_EQ(launcher.Closed(), c.closes);
    }
}

TEST_F(Launcher_Test, ClosedByTheWindowSystemItQuits) {
    TDlg_Startup launcher = Make();
    launcher.Close_Requested();
    EXPECT_TRUE(launcher.Closed());
    EXPECT_EQ(launcher.Result(), kStartup_Quit);
}

// Compares the painted form with the two bitmaps it is drawn from, loaded again through the same
// paths.
TEST_F(Launcher_Test, PaintsBackgroundAndButtonCellsWithLabels) {
    TDlg_Startup launcher = Make();
    platform::Pixel_Surface picture(launcher.Width(), launcher.Height());
    launcher.Paint(picture);
    const auto background = Load_Form_Bitmap(Path_Settings->Dlg_Startup_Bitmap_Path());
    const auto strip = Load_Form_Bitmap(Path_Settings->Buttons_Metal_Long_Bitmap_Path());
    // Outside the box: the background as it is.
    EXPECT_EQ(picture.Pixel(5, 5), background->Pixel(5, 5));
    // Left of the buttons inside the box: the background too.
    EXPECT_EQ(picture.Pixel(31, 200), background->Pixel(31, 200));
    // A corner of button 3's cell, away from its label: the strip's normal row.
    const int bx = TDlg_Startup::kBox_Left + 21, by = TDlg_Startup::kBox_Top + 2 * 42;
    // The cell is drawn with its corner at (bx, by), so picture pixel (bx + 4, by + 4) matches
    // strip pixel (4, 4).
    EXPECT_EQ(picture.Pixel(bx + 4, by + 4), strip->Pixel(4, 4));
    // The label put pixels of its own into the middle of the button.
    int differing = 0;
    // Scans a 76 by 23 area in the middle of the cell, x 60 to 135 and y 8 to 30 of the strip,
    // counting the pixels that differ from the bare strip.
    for (int x = bx + 60; x < bx + 136; ++x)
        for (int y = by + 8; y < by + 31; ++y) differing += picture.Pixel(x, y) != strip->Pixel(x - bx, y - by);
    // More than 20 differing pixels shows a label was drawn, without tying the test to the exact
    // shape of the font.
    EXPECT_GT(differing, 20);
    // A hovered button shows the strip's second row.
    launcher.Mouse_Move(bx + 4, by + 4);
    launcher.Paint(picture);
    // Hover rows start 39 pixels down the strip, so the same corner now matches strip pixel (4,
    // 43).
    EXPECT_EQ(picture.Pixel(bx + 4, by + 4), strip->Pixel(4, 39 + 4));
}

TEST_F(Launcher_Test, MissingPictureIsAnErrorNamingTheFile) {
    // The content folder is one named empty, so the constructor cannot load the background; its
    // error must name Dlg_Startup.bmp.
    Set_User_Folders(TUser_Folders(folder_.Path() / "empty", folder_.Path() / "user", folder_.Path() / "config"));
    Path_Settings = std::make_unique<TPath_Settings>(User_Folders());
    try {
        Make();
        // Reached only if Make did not throw.
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Dlg_Startup.bmp"), std::string::npos) << error.what();
    }
}

// The first-run choice of the display settings.
struct First_Run_Case {
    const char* name;
    // Display modes given to the headless driver 0, in this order.
    std::vector<platform::Display_Mode> modes;
    // False removes every device from the driver.
    bool device;
    int expected_mode;  // -1: none chosen
};

// The expected indexes fit a list where 0 is the current (windowed) mode and the driver's modes
// follow from 1, with 800 x 600 left out: in the second case 1024 x 768 x 32 sits at 1 and 3, and
// the later, 3, is chosen.
TEST_F(Launcher_Test, FirstRunChoosesTheLast1024x768x32ModeElseTheCurrentOne) {
    const First_Run_Case cases[] = {
        {"one match (800 x 600 is refused)", {{800, 600, 32}, {1024, 768, 32}, {1280, 1024, 32}}, true, 1},
        {"two matches: the later", {{1024, 768, 32}, {1280, 1024, 32}, {1024, 768, 32}}, true, 3},
        {"no match: the current (windowed)", {{1280, 1024, 32}}, true, 0},
        {"no device: nothing saved", {{1024, 768, 32}}, false, -1},
    };
    for (const auto& c : cases) {
        // Removing the settings file first means Saved_Options reads only this run's save, and the
        // no-device case can check that nothing was written.
        std::filesystem::remove(Settings_File());
        // The callback shapes the headless platform's driver 0 before the DirectX is built on it.
        test::Headless_DirectX dx([&](platform::Headless_Platform& p) {
            p.Drivers[0].Modes = c.modes;
            if (!c.device) p.Drivers[0].Devices.clear();
        });
        TMachine_Options options;
        Choose_Default_Display_Settings(*dx.DirectX, options);
        const TMachine_Options saved = Saved_Options();
        if (c.expected_mode < 0) {
            EXPECT_FALSE(std::filesystem::exists(Settings_File())) << c.name;
            // With no device nothing is chosen, and the device index of the options passed in
            // stays -1.
            EXPECT_EQ(options.D3D_Device_Index, -1) << c.name;
            continue;
        }
        EXPECT_EQ(saved.Video_Mode_Index, c.expected_mode) << c.name;
        EXPECT_EQ(saved.Video_Mode_Text, dx.DirectX->GetVideoModeText(c.expected_mode)) << c.name;
        EXPECT_EQ(saved.Display_Driver_Index, 0) << c.name;
        EXPECT_EQ(saved.Display_Driver_Text, "display 0, Headless display") << c.name;
        EXPECT_EQ(saved.D3D_Device_Index, 0) << c.name;
        EXPECT_EQ(saved.D3D_Device_Text, "OpenGL") << c.name;
    }
}

// Each case leaves exactly one index at -1 and gives all three fields old texts; the new choice
// replaces all three texts.
TEST_F(Launcher_Test, FirstRunChoiceWithAnyIndexUnsetChoosesAllThreeAfresh) {
    // One of the three unset: the stored two are replaced as well.
    const struct {
        const char* why;
        int driver, mode, device;
    } cases[] = {
        {"driver unset", -1, 2, 0},
        {"mode unset", 0, -1, 0},
        {"device unset", 0, 2, -1},
    };
    // The index of 1024 x 768 x 32 is looked up in the DirectX's own mode texts, so the test does
    // not depend on where the headless list puts it.
    const std::vector<std::string> modes = dx_.DirectX->VideoModeTexts();
    const auto wanted = std::find(modes.begin(), modes.end(), "1024 x 768 x 32");
    ASSERT_NE(wanted, modes.end());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove(Settings_File());
        TMachine_Options options;
        options.Display_Driver_Index = c.driver;
        options.Display_Driver_Text = "old driver";
        options.Video_Mode_Index = c.mode;
        options.Video_Mode_Text = "old mode";
        options.D3D_Device_Index = c.device;
        options.D3D_Device_Text = "old device";
        Choose_Default_Display_Settings(*dx_.DirectX, options);
        const TMachine_Options saved = Saved_Options();
        EXPECT_EQ(saved.Display_Driver_Index, 0);
        EXPECT_EQ(saved.Display_Driver_Text, "display 0, Headless display");
        EXPECT_EQ(saved.Video_Mode_Index, static_cast<int>(wanted - modes.begin()));
        EXPECT_EQ(saved.Video_Mode_Text, "1024 x 768 x 32");
        EXPECT_EQ(saved.D3D_Device_Index, 0);
        EXPECT_EQ(saved.D3D_Device_Text, "OpenGL");
    }
}

// Pixels are masked to their low 24 bits, so only the colour is compared.
TEST_F(Launcher_Test, OnlyTheButtonStripLosesItsMagenta) {
    // A background with a magenta pixel and a strip whose normal cell has
    // one: the background shows its magenta, the button shows black.
    constexpr std::uint32_t kMagenta = 0xFF00FF, kGrey = 0x404040;
    // Writes a 295 by 498 background and a 196 by 117 strip, three rows of 39 pixels, each grey
    // with one magenta pixel, into folder c and points the content folder there.
    folder_.Write("c/Images/UI/Dlg_Startup.bmp", test::Make_Bmp_24(295, 498, [](int x, int y) {
                      return x == 5 && y == 5 ? kMagenta : kGrey;
                  }));
    folder_.Write("c/Images/UI/ButtonsMetalLong.bmp", test::Make_Bmp_24(196, 117, [](int x, int y) {
                      return x == 4 && y == 4 ? kMagenta : kGrey;
                  }));
    Set_User_Folders(TUser_Folders(folder_.Path() / "c", folder_.Path() / "user", folder_.Path() / "config"));
    Path_Settings = std::make_unique<TPath_Settings>(User_Folders());
    TDlg_Startup launcher = Make();
    platform::Pixel_Surface picture(launcher.Width(), launcher.Height());
    launcher.Paint(picture);
    EXPECT_EQ(picture.Pixel(5, 5) & 0xFFFFFF, kMagenta);
    const int bx = TDlg_Startup::kBox_Left + 21, by = TDlg_Startup::kBox_Top;
    EXPECT_EQ(picture.Pixel(bx + 4, by + 4) & 0xFFFFFF, 0u);
    // The pixel beside the keyed one stays grey: only the magenta pixel itself turns black.
    EXPECT_EQ(picture.Pixel(bx + 5, by + 4) & 0xFFFFFF, kGrey);
}

// Painted clears the paint request before the move out of the box, so the flag afterwards shows
// only what that move asked for.
TEST_F(Launcher_Test, LeavingTheBoxClearsTheStatesWithoutARepaint) {
    TDlg_Startup launcher = Make();
    int x, y;
    Centre(2, x, y);
    launcher.Mouse_Move(x, y);
    ASSERT_EQ(launcher.Button_State(2), bsHover);
    ASSERT_TRUE(launcher.Needs_Paint());
    launcher.Painted();
    launcher.Mouse_Move(5, 5);  // over the form, outside the box
    EXPECT_EQ(launcher.Button_State(2), bsNormal);
    EXPECT_FALSE(launcher.Needs_Paint());
    // Back over the box, though over no button: repainted, the hover gone.
    launcher.Mouse_Move(TDlg_Startup::kBox_Left + 2, TDlg_Startup::kBox_Top + 2);
    EXPECT_TRUE(launcher.Needs_Paint());
}

// All three indexes are already set: the options are left as they are and nothing is saved.
TEST_F(Launcher_Test, FirstRunChoiceLeavesSavedIndexesAlone) {
    TMachine_Options options;
    options.Display_Driver_Index = 3;
    options.Video_Mode_Index = 7;
    options.D3D_Device_Index = 1;
    options.Video_Mode_Text = "mine";
    Choose_Default_Display_Settings(*dx_.DirectX, options);
    EXPECT_EQ(options.Video_Mode_Index, 7);
    EXPECT_EQ(options.Video_Mode_Text, "mine");
    EXPECT_FALSE(std::filesystem::exists(Settings_File()));
}

}  // namespace
}  // namespace vantorex
