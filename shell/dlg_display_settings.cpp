/*
 * Runs the launcher's display-settings dialog. It paints a label and the current value for each of
 * the seven setting rows, plus eight buttons, and it tracks each button's state through mouse
 * down, move and up. A button's action runs only on release. An action either opens a pick list
 * through the injected show_list callback or toggles or cycles a value in the machine options, and
 * then saves at once and repaints. Buttons are numbered 1 to 8 with btClose first, and every table
 * here is indexed by button minus one.
 */
#include "shell/dlg_display_settings.h"

#include "engine/canvas.h"
#include "engine/direct_x.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "platform/key_codes.h"
#include "shell/dlg_list.h"
#include "shell/dlg_startup.h"
#include "shell/form_drawing.h"
#include "shell/settings_save.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {

// Close sits at 500, below the rows; the seven setting rows run down from 65 with uneven gaps.
constexpr int kButton_Tops[TDlg_DisplaySettings::kButton_Count] = {500, 65, 115, 165, 235, 305, 355, 405};
// Close has no label. Entry 0 is never drawn because Paint starts at btDriver.
constexpr const char* kLabels[TDlg_DisplaySettings::kButton_Count] = {
    "",           "Display Driver", "Video Mode",  "3D Device", "Video Memory Usage", "Sight Distance",
    "Stellar Detail", "Background Detail"};

}  // namespace

// Traces: 500 gives 1000, the first standard above it; 1000 gives 2000; 2000 gives 500; 750 gives
// 1000; 3000 passes through the loop and gives 500.
int Next_Back_Clipping_Plane(int value) {
    if (value == 2000) return 500;
    for (int standard : {500, 1000, 2000})
        if (value < standard) return standard;
    return 500;
}

TDlg_DisplaySettings::TDlg_DisplaySettings(const TPath_Settings& paths, const TWDirectX& direct_x,
                                           TMachine_Options& options, Show_List show_list)
    : paths_(paths),
      direct_x_(direct_x),
      options_(options),
      show_list_(std::move(show_list)),
      background_(Load_Form_Bitmap(paths.Dlg_Display_Settings_Bitmap_Path())),
      metal_(Load_Form_Bitmap(paths.Buttons_Metal_Bitmap_Path())),
      arrows_(Load_Form_Bitmap(paths.Buttons_Arrow_Bitmap_Path())) {
    // Loaded before the default choice below, so that choice works on the saved values.
    options_.Load_Machine_Options();
    // Opened before the launcher ever ran: the rows show what the game
    // would use, not blanks.
    Choose_Default_Display_Settings(direct_x_, options_);
}

// Saves even when nothing changed while the dialog was open.
TDlg_DisplaySettings::~TDlg_DisplaySettings() { Save_Settings_Telling_Player(options_); }

// The button must be 1 to 8, because it indexes kButton_Tops at button minus one.
void TDlg_DisplaySettings::Display_Settings_Button(int button, int& x, int& y, int& w, int& h, std::string& text) {
    x = kButton_Left;
    y = kButton_Tops[button - 1];
    w = kButton_Width;
    h = kButton_Height;
    text = button == btClose ? "Close" : "Change";
}

std::string TDlg_DisplaySettings::Setting_Label(int button) { return kLabels[button - 1]; }

// The sight distance is shown from the back clipping plane: 500 is Low, 2000 is High, and anything
// else, 1000 included, is Medium. When Video_Memory_Usage is true, it reads "Safe".
std::string TDlg_DisplaySettings::Setting_Value(int button) const {
    switch (button) {
        case btDriver: return options_.Display_Driver_Text;
        case btVideoMode: return options_.Video_Mode_Text;
        case bt3DDevice: return options_.D3D_Device_Text;
        case btVideoMemory: return options_.Video_Memory_Usage ? "Safe" : "Auto";
        case btSightDistance:
            switch (options_.Back_Clipping_Plane) {
                case 500: return "Low";
                case 2000: return "High";
                default: return "Medium";
            }
        case btStellarDetail: return options_.Stellar_Detail_Level_High ? "High" : "Low";
        case btBackgroundDetail: return options_.Background_Detail_Level_High ? "High" : "Low";
        default: return {};
    }
}

// The list opens at the current index. The text and index change and are saved only when the list
// reports a selection of 0 or above, so a cancelled pick keeps the old values. The repaint happens
// either way.
void TDlg_DisplaySettings::Pick(const std::vector<std::string>& items, const std::string& caption, std::string& text,
                                std::int32_t& index) {
    TDlg_List list(paths_);
    list.Set_List_Items(items, caption, index);
    if (show_list_) show_list_(list);
    if (list.Selected_Index() >= 0) {
        text = list.Selected_Text();
        index = list.Selected_Index();
        Save_Settings_Telling_Player(options_);
    }
    Invalidate();
}

// Pick-list buttons return after Pick, because Pick saves and repaints itself. Toggles break to
// the shared save and repaint below. Close and unknown numbers return without saving.
void TDlg_DisplaySettings::Display_Settings_Action(int button) {
    switch (button) {
        case btClose: Close(); return;
        case btDriver:
            Pick(direct_x_.DriverTexts(), "Display Drivers", options_.Display_Driver_Text,
                 options_.Display_Driver_Index);
            return;
        case btVideoMode:
            Pick(direct_x_.VideoModeTexts(), "Video Modes", options_.Video_Mode_Text, options_.Video_Mode_Index);
            return;
        case bt3DDevice:
            Pick(direct_x_.D3DDeviceNames(), "3D Devices", options_.D3D_Device_Text, options_.D3D_Device_Index);
            return;
        case btVideoMemory: options_.Video_Memory_Usage = !options_.Video_Memory_Usage; break;
        case btSightDistance: options_.Back_Clipping_Plane = Next_Back_Clipping_Plane(options_.Back_Clipping_Plane); break;
        case btStellarDetail: options_.Stellar_Detail_Level_High = !options_.Stellar_Detail_Level_High; break;
        case btBackgroundDetail:
            options_.Background_Detail_Level_High = !options_.Background_Detail_Level_High;
            break;
        default: return;
    }
    Save_Settings_Telling_Player(options_);
    Invalidate();
}

// Returns the first button, in numbering order, whose rectangle holds the point, or 0 when none
// does.
int TDlg_DisplaySettings::Button_At(int x, int y) const {
    for (int n = 1; n <= kButton_Count; ++n) {
        int bx, by, w, h;
        std::string text;
        Display_Settings_Button(n, bx, by, w, h, text);
        if (Inside_Button(x, y, bx, by, w, h)) return n;
    }
    return 0;
}

// Rows are drawn first and buttons second. Each label is drawn in font 2, 16 pixels above its
// button's top, and each value in green font 1, 6 pixels below it.
void TDlg_DisplaySettings::Paint(platform::Pixel_Surface& picture) {
    picture.Fill(0);
    picture.Blit(background_->Bounds(), *background_, background_->Bounds(), false);
    platform::Surface_Canvas target(picture);
    TCanvas canvas(&target);
    for (int n = btDriver; n <= kButton_Count; ++n) {
        const int y = kButton_Tops[n - 1];
        Set_Font(canvas, 2);
        canvas.TextOut(50, y - 16, Setting_Label(n));
        Set_Font(canvas, 1);
        Set_Font_Color(canvas, Make_TColor(0, 255, 0));
        canvas.TextOut(65, y + 6, Setting_Value(n));
    }
    for (int n = 1; n <= kButton_Count; ++n) {
        int x, y, w, h;
        std::string text;
        Display_Settings_Button(n, x, y, w, h, text);
        Draw_Button_Cell(picture, x, y, *metal_, 0, w, h, states_[n - 1]);
        Draw_Button_Label(canvas, x, y, w, h, text, states_[n - 1] == bsPressed);
    }
}

// The button under the pointer becomes pressed and every other enabled one becomes normal.
// Disabled buttons are left alone. The dialog repaints only when some state changed.
void TDlg_DisplaySettings::Mouse_Down(platform::Mouse_Button, int x, int y) {
    const int under = Button_At(x, y);
    bool changed = false;
    for (int n = 1; n <= kButton_Count; ++n) {
        int& state = states_[n - 1];
        if (state == bsDisabled) continue;
        const int wanted = n == under ? bsPressed : bsNormal;
        changed |= state != wanted;
        state = wanted;
    }
    if (changed) Invalidate();
}

// Pressed buttons keep their state, so a press survives the pointer moving off the button. The
// other enabled buttons switch between hover and normal.
void TDlg_DisplaySettings::Mouse_Move(int x, int y) {
    const int under = Button_At(x, y);
    bool changed = false;
    for (int n = 1; n <= kButton_Count; ++n) {
        int& state = states_[n - 1];
        if (state == bsDisabled || state == bsPressed) continue;
        const int wanted = n == under ? bsHover : bsNormal;
        changed |= state != wanted;
        state = wanted;
    }
    if (changed) Invalidate();
}

// The action runs only when the pointer is released over a button that is still pressed. Pressing
// Video Mode and releasing over Close does nothing. All states are reset and a repaint is asked
// for before the action runs.
void TDlg_DisplaySettings::Mouse_Up(platform::Mouse_Button, int x, int y) {
    const int under = Button_At(x, y);
    const bool act = under != 0 && states_[under - 1] == bsPressed;
    for (int& state : states_)
        if (state != bsDisabled) state = bsNormal;
    Invalidate();
    if (act) Display_Settings_Action(under);
}

// Only Escape is handled; it closes the dialog with no action.
void TDlg_DisplaySettings::Key_Down(int key, std::uint32_t) {
    if (key == VK_ESCAPE) Close();
}

}  // namespace vantorex
