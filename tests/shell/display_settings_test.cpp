// The display-settings form and its pick list.

#include <gtest/gtest.h>

#include "foundation/error_reports.h"
#include "shell/dlg_display_settings.h"
#include "shell/dlg_list.h"
#include "shell/form_drawing.h"
#include "platform/key_codes.h"
#include "shell_fixture.h"

namespace vantorex {
namespace {

using platform::Mouse_Button;

// Builds the display-settings form over the fixture's path settings, machine options and a
// headless device, and clicks its buttons with mouse events at their centres, so every press goes
// through the form's own hit-testing.
class Display_Settings_Test : public test::Shell_Test {
protected:
    // The Show_List callback is given to the form and runs each time the form would show a pick
    // list, so a test can read the list or answer it. The default, an empty callback, is for tests
    // that never open a list.
    std::unique_ptr<TDlg_DisplaySettings> Make(TDlg_DisplaySettings::Show_List show = {}) {
        return std::make_unique<TDlg_DisplaySettings>(*Path_Settings, *dx_.DirectX, *Machine_Options,
                                                      std::move(show));
    }
    // Sends move, down and up at one point, in that order, so the pointer is over the button
    // before it is pressed and is still over it when released.
    static void Press(TModal_Form& form, int x, int y) {
        form.Mouse_Move(x, y);
        form.Mouse_Down(Mouse_Button::Left, x, y);
        form.Mouse_Up(Mouse_Button::Left, x, y);
    }
    static void Press_Setting(TDlg_DisplaySettings& form, int button) {
        int x, y, w, h;
        std::string text;
        // The button's rectangle comes from the form's static layout, so the click lands at its
        // middle: a button at x 100 with w 40 is pressed at x 120. The text out-parameter is
        // filled but not used here.
        TDlg_DisplaySettings::Display_Settings_Button(button, x, y, w, h, text);
        Press(form, x + w / 2, y + h / 2);
    }
    static void Press_List(TDlg_List& list, int button) {
        int x, y, w, h;
        // Same as Press_Setting, but for a button of the pick list, placed by TDlg_List's static
        // layout.
        TDlg_List::List_Button(button, x, y, w, h);
        Press(list, x + w / 2, y + h / 2);
    }
    // Gives the DirectX object to every form made here; tests compare the video-mode list with its
    // texts.
    test::Headless_DirectX dx_;
};

// Each press changes the shown value and writes the options file while the form is still open;
// closing is not what saves them.
TEST_F(Display_Settings_Test, TogglesAndCyclesAreShownAndSavedAtOnce) {
    auto form = Make();
    // Each row holds the value shown with the fixture's starting options and the value after one
    // press.
    const struct {
        int button;
        const char* before;
        const char* after;
    } cases[] = {
        {TDlg_DisplaySettings::btVideoMemory, "Auto", "Safe"},
        {TDlg_DisplaySettings::btSightDistance, "Medium", "High"},
        {TDlg_DisplaySettings::btStellarDetail, "High", "Low"},
        {TDlg_DisplaySettings::btBackgroundDetail, "High", "Low"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form->Setting_Value(c.button), c.before);
        Press_Setting(*form, c.button);
        EXPECT_EQ(form->Setting_Value(c.button), c.after);
    }
    // Saved_Options reads the file back, so these checks prove each press was saved and not only
    // shown: "Safe" is stored as Video_Memory_Usage true, sight "High" as a back clipping plane of
    // 2000, and each "Low" detail as false.
    const TMachine_Options saved = Saved_Options();
    EXPECT_TRUE(saved.Video_Memory_Usage);
    EXPECT_EQ(saved.Back_Clipping_Plane, 2000);
    EXPECT_FALSE(saved.Stellar_Detail_Level_High);
    EXPECT_FALSE(saved.Background_Detail_Level_High);
    EXPECT_FALSE(form->Closed());
    // Of the buttons pressed in this test, only the close button closes the form.
    Press_Setting(*form, TDlg_DisplaySettings::btClose);
    EXPECT_TRUE(form->Closed());
}

// Standard values go round a ring, 500 to 1000 to 2000 and back to 500. A value off the ring shows
// "Medium" and steps to the next standard value above it, or round to 500 past the top: 1500 goes
// to 2000, 100 to 500 and 5000 to 500.
TEST_F(Display_Settings_Test, SightDistanceRingAndOddValuesMoveToTheNextStandardOne) {
    const struct {
        int value, next;
        const char* shown;
    } cases[] = {{500, 1000, "Low"}, {1000, 2000, "Medium"}, {2000, 500, "High"},
                 {1500, 2000, "Medium"}, {100, 500, "Medium"}, {5000, 500, "Medium"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Next_Back_Clipping_Plane(c.value), c.next) << c.value;
        // Saved before Make, so the new form reads the value from the file as it would at
        // start-up.
        Machine_Options->Back_Clipping_Plane = c.value;
        Machine_Options->Save_Machine_Options();
        auto form = Make();
        EXPECT_EQ(form->Setting_Value(TDlg_DisplaySettings::btSightDistance), c.shown) << c.value;
        Press_Setting(*form, TDlg_DisplaySettings::btSightDistance);
        // The value saved by the press must be the one Next_Back_Clipping_Plane gives, so the form
        // and the free function agree on every case.
        EXPECT_EQ(Saved_Options().Back_Clipping_Plane, c.next) << c.value;
    }
}

TEST_F(Display_Settings_Test, PickListsListDriversWithDescriptionsAndDevicesByName) {
    std::vector<std::pair<std::string, std::vector<std::string>>> shown;
    // Stands in for showing the list: it records the caption and items, then presses Cancel, so
    // each press on the form shows one list and changes nothing.
    auto form = Make([&](TDlg_List& list) {
        shown.push_back({list.Caption(), list.Items()});
        Press_List(list, TDlg_List::btCancel);
    });
    // The file's bytes before any list opens; comparing them afterwards proves that cancelling
    // wrote nothing.
    const std::string opened = test::Temp_Folder::Read_Any(Settings_File());
    Press_Setting(*form, TDlg_DisplaySettings::btDriver);
    Press_Setting(*form, TDlg_DisplaySettings::btVideoMode);
    Press_Setting(*form, TDlg_DisplaySettings::bt3DDevice);
    // ASSERT rather than EXPECT, so the indexed checks below never read past the end of the
    // vector.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "Display Drivers");
    // A driver is listed as its name, a comma and its description.
    EXPECT_EQ(shown[0].second, std::vector<std::string>{"display 0, Headless display"});
    EXPECT_EQ(shown[1].first, "Video Modes");
    // Video modes are listed as the device's own mode texts, with the windowed mode first.
    EXPECT_EQ(shown[1].second, dx_.DirectX->VideoModeTexts());
    EXPECT_EQ(shown[1].second.front(), "Windowed");
    EXPECT_EQ(shown[2].first, "3D Devices");
    EXPECT_EQ(shown[2].second, std::vector<std::string>{"OpenGL"});
    // Cancel changes nothing.
    EXPECT_EQ(Machine_Options->Display_Driver_Index, 0);
    EXPECT_EQ(test::Temp_Folder::Read_Any(Settings_File()), opened);
}

// Making the form is enough to fill the driver, mode and device values from the current selection
// and to save the mode's text.
TEST_F(Display_Settings_Test, OpenedBeforeTheLauncherItShowsTheCurrentDriverModeAndDevice) {
    auto form = Make();
    EXPECT_EQ(form->Setting_Value(TDlg_DisplaySettings::btDriver), "display 0, Headless display");
    EXPECT_EQ(form->Setting_Value(TDlg_DisplaySettings::btVideoMode), "1024 x 768 x 32");
    EXPECT_EQ(form->Setting_Value(TDlg_DisplaySettings::bt3DDevice), "OpenGL");
    EXPECT_EQ(Saved_Options().Video_Mode_Text, "1024 x 768 x 32");
}

TEST_F(Display_Settings_Test, SettingsThatCannotBeSavedAreToldOnceAndHoldForTheRun) {
    // A plain file where a folder must go makes the config folder impossible to create, so every
    // save of the settings fails.
    folder_.Make_File("blocked", "a file where the config folder should be");
    Set_User_Folders(TUser_Folders(test::kContent, folder_.Path() / "user", folder_.Path() / "blocked" / "config"));
    // While scoped is alive, reports go to the collecting reporter, so the test can count them
    // instead of opening a window.
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scoped(reporter);
    {
        auto form = Make();  // the first-run choice cannot be saved
        Press_Setting(*form, TDlg_DisplaySettings::btVideoMemory);
        Press_Setting(*form, TDlg_DisplaySettings::btStellarDetail);
        // The choice still changes in memory although it cannot be written, so it holds for the
        // rest of the run.
        EXPECT_EQ(form->Setting_Value(TDlg_DisplaySettings::btVideoMemory), "Safe");
    }  // and the save at the close fails too
    // A failed save on opening, one per press and one at the close give a single message, not one
    // per failure.
    ASSERT_EQ(reporter.Messages().size(), 1u);
    const std::string& text = reporter.Messages()[0].Text;
    // The message names the full path of the settings file that could not be written.
    EXPECT_NE(text.find("cannot be saved to " + (folder_.Path() / "blocked/config/settings.ini").string()),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("only until the game ends"), std::string::npos) << text;
}

TEST_F(Display_Settings_Test, ChosenEntryIsStoredWithItsTextBeforeTheFormCloses) {
    int choose = 0;
    // Home goes to the first row, then Down is pressed `choose` times before OK. Since choose is
    // taken by reference, each press can pick a different row: choose 2 picks the third entry.
    auto form = Make([&](TDlg_List& list) {
        list.Key_Down(VK_HOME, 0);
        for (int i = 0; i < choose; ++i) list.Key_Down(VK_DOWN, 0);
        Press_List(list, TDlg_List::btOK);
    });
    choose = 2;
    Press_Setting(*form, TDlg_DisplaySettings::btVideoMode);
    // Both the index and the entry's text are saved, and the value shown on the form becomes that
    // same text.
    EXPECT_EQ(Saved_Options().Video_Mode_Index, 2);
    EXPECT_EQ(Saved_Options().Video_Mode_Text, dx_.DirectX->GetVideoModeText(2));
    EXPECT_EQ(form->Setting_Value(TDlg_DisplaySettings::btVideoMode), dx_.DirectX->GetVideoModeText(2));
    choose = 0;
    Press_Setting(*form, TDlg_DisplaySettings::bt3DDevice);
    EXPECT_EQ(Saved_Options().D3D_Device_Text, "OpenGL");
    Press_Setting(*form, TDlg_DisplaySettings::btDriver);
    EXPECT_EQ(Saved_Options().Display_Driver_Text, "display 0, Headless display");
    // Confirming a pick list leaves the settings form open.
    EXPECT_FALSE(form->Closed());
}

TEST_F(Display_Settings_Test, PaintsLabelsValuesAndButtons) {
    auto form = Make();
    // The surface matches the form's size, so every pixel the form paints falls inside it.
    platform::Pixel_Surface picture(form->Width(), form->Height());
    form->Paint(picture);
    const auto strip = Load_Form_Bitmap(Path_Settings->Buttons_Metal_Bitmap_Path());
    // A pixel 3 in from the corner of a button painted at (528, 500) equals the strip's pixel at
    // (3, 3), so the button is drawn from the metal-buttons bitmap with no scaling at that point.
    EXPECT_EQ(picture.Pixel(528 + 3, 500 + 3), strip->Pixel(3, 3));
    // Green pixels of "Auto", the value of the video memory row.
    int green = 0;
    // The box from x 65 to 299 and y 241 to 264 holds the value text of the video-memory row. A
    // pixel counts as green when its green byte (bits 8 to 15) is over 150 and its red byte (bits
    // 16 to 23) is under 80: 0x00FF00 counts, 0xFFFF00 does not.
    for (int x = 65; x < 300; ++x)
        for (int y = 241; y < 265; ++y) {
            const std::uint32_t p = picture.Pixel(x, y);
            green += ((p >> 8) & 255) > 150 && ((p >> 16) & 255) < 80;
        }
    EXPECT_GT(green, 0);
}

// Tests the pick list alone, without a settings form around it.
class Pick_List_Test : public test::Shell_Test {
protected:
    // Names are "Item 0" to "Item count-1", so a selected text can be checked against its index.
    static std::vector<std::string> Items(int count) {
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i) items.push_back("Item " + std::to_string(i));
        return items;
    }
};

// Fourteen rows are in view. Up is enabled only when the top row is above 0, and Down only while
// top + 14 is below the item count. With 20 items, top row 6 is the last: 6 + 14 = 20.
TEST_F(Pick_List_Test, ArrowsFollowTheTopRow) {
    EXPECT_EQ(TDlg_List::kVisible_Rows, 14);
    const struct {
        int items, top;
        int up, down;
    } cases[] = {
        {12, 0, bsDisabled, bsDisabled},  // all in view
        {14, 0, bsDisabled, bsDisabled},
        {20, 0, bsDisabled, bsNormal},
        {20, 3, bsNormal, bsNormal},
        {20, 6, bsNormal, bsDisabled},
    };
    for (const auto& c : cases) {
        TDlg_List list(*Path_Settings);
        list.Set_List_Items(Items(c.items), "Caption", -1);
        // Each btDown action scrolls by one row, so this loop brings the top row to c.top.
        for (int i = 0; i < c.top; ++i) list.List_Action(TDlg_List::btDown);
        EXPECT_EQ(list.Top_Row(), c.top);
        EXPECT_EQ(list.Button_State(TDlg_List::btUp), c.up) << c.items << "/" << c.top;
        EXPECT_EQ(list.Button_State(TDlg_List::btDown), c.down) << c.items << "/" << c.top;
    }
}

// With the top row at 0, Up is disabled: its action leaves the top row alone, and a press on it
// leaves the button disabled rather than pressed.
TEST_F(Pick_List_Test, DisabledArrowIgnoresTheMouseAndTheAction) {
    TDlg_List list(*Path_Settings);
    list.Set_List_Items(Items(20), "Caption", -1);
    list.List_Action(TDlg_List::btUp);
    EXPECT_EQ(list.Top_Row(), 0);
    int x, y, w, h;
    TDlg_List::List_Button(TDlg_List::btUp, x, y, w, h);
    list.Mouse_Down(Mouse_Button::Left, x + 3, y + 3);
    EXPECT_EQ(list.Button_State(TDlg_List::btUp), bsDisabled);
}

TEST_F(Pick_List_Test, OkReturnsTheRowCancelReturnsNothing) {
    {
        TDlg_List list(*Path_Settings);
        // A current row of 16 out of 20 makes the list scroll so that row 16 is within the 14 rows
        // in view.
        list.Set_List_Items(Items(20), "Caption", 16);  // the chosen row is scrolled into view
        EXPECT_EQ(list.Current_Row(), 16);
        EXPECT_LE(list.Top_Row(), 16);
        EXPECT_GT(list.Top_Row() + TDlg_List::kVisible_Rows, 16);
        // OK closes the list and reports both the row and its text.
        list.List_Action(TDlg_List::btOK);
        EXPECT_TRUE(list.Closed());
        EXPECT_EQ(list.Selected_Index(), 16);
        EXPECT_EQ(list.Selected_Text(), "Item 16");
    }
    {
        TDlg_List list(*Path_Settings);
        list.Set_List_Items(Items(3), "Caption", 1);
        // Cancel gives -1 and empty text, even though row 1 was current.
        list.List_Action(TDlg_List::btCancel);
        EXPECT_EQ(list.Selected_Index(), -1);
        EXPECT_EQ(list.Selected_Text(), "");
    }
}

TEST_F(Pick_List_Test, ClickOnARowChoosesIt) {
    TDlg_List list(*Path_Settings);
    list.Set_List_Items(Items(20), "Caption", -1);
    // After one scroll the top row is 1. The click is 2 * 18 + 5 pixels below the grid's top, in
    // the third row of 18 pixels, so row 1 + 2 = 3 becomes current, and a click on a row does not
    // close the list.
    list.List_Action(TDlg_List::btDown);
    list.Mouse_Down(Mouse_Button::Left, TDlg_List::kGrid_Left + 10, TDlg_List::kGrid_Top + 2 * 18 + 5);
    list.Mouse_Up(Mouse_Button::Left, TDlg_List::kGrid_Left + 10, TDlg_List::kGrid_Top + 2 * 18 + 5);
    EXPECT_EQ(list.Current_Row(), 3);
    EXPECT_FALSE(list.Closed());
}

TEST_F(Pick_List_Test, EmptyListCannotBeConfirmed) {
    TDlg_List list(*Path_Settings);
    // With no items, OK is disabled, and neither its action nor Return closes the list or picks a
    // row; Escape still closes it.
    list.Set_List_Items({}, "Caption", 0);
    EXPECT_EQ(list.Button_State(TDlg_List::btOK), bsDisabled);
    list.List_Action(TDlg_List::btOK);
    list.Key_Down(VK_RETURN, 0);
    EXPECT_FALSE(list.Closed());
    EXPECT_EQ(list.Selected_Index(), -1);
    list.Key_Down(VK_ESCAPE, 0);
    EXPECT_TRUE(list.Closed());
}

TEST_F(Pick_List_Test, PaintsCaptionRowsAndSelectedRowInGreen) {
    TDlg_List list(*Path_Settings);
    // Row 1 is selected. Only its 18-pixel band holds green pixels, by the same test used for the
    // settings form, while row 0 has none.
    list.Set_List_Items(Items(3), "Video Modes", 1);
    platform::Pixel_Surface picture(list.Width(), list.Height());
    list.Paint(picture);
    const auto count_green = [&](int row) {
        int green = 0;
        for (int x = TDlg_List::kGrid_Left; x < TDlg_List::kGrid_Left + 120; ++x)
            for (int y = TDlg_List::kGrid_Top + row * 18; y < TDlg_List::kGrid_Top + row * 18 + 18; ++y) {
                const std::uint32_t p = picture.Pixel(x, y);
                green += ((p >> 8) & 255) > 150 && ((p >> 16) & 255) < 80;
            }
        return green;
    };
    EXPECT_EQ(count_green(0), 0);
    EXPECT_GT(count_green(1), 0);
    // The list must be at least 463 by 367 pixels.
    EXPECT_GE(list.Width(), 463);
    EXPECT_GE(list.Height(), 367);
}

}  // namespace
}  // namespace vantorex
