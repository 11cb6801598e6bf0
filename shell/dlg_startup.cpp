#include "shell/dlg_startup.h"

#include <algorithm>
#include <cctype>

#include "engine/canvas.h"
#include "engine/direct_x.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "platform/key_codes.h"
#include "shell/form_drawing.h"
#include "shell/settings_save.h"

namespace vantorex {

namespace {

constexpr const char* kLabels[TDlg_Startup::kButton_Count] = {"Play", "Setup", "Website", "Uninstall", "Quit"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

void Choose_Default_Display_Settings(const TWDirectX& direct_x, TMachine_Options& options) {
    if (options.Display_Driver_Index != -1 && options.Video_Mode_Index != -1 && options.D3D_Device_Index != -1) return;
    // One of the three missing means the choice was never completed: all
    // three are chosen afresh, so driver, mode and device belong together.
    options.Display_Driver_Index = direct_x.SelectedDriver();
    options.Display_Driver_Text = direct_x.GetDriverText(direct_x.SelectedDriver());
    int mode = direct_x.SelectedVideoMode();
    const std::vector<std::string> modes = direct_x.VideoModeTexts();
    for (int i = 0; i < static_cast<int>(modes.size()); ++i)
        if (Lower(modes[i]) == "1024 x 768 x 32") mode = i;
    options.Video_Mode_Index = mode;
    options.Video_Mode_Text = direct_x.GetVideoModeText(mode);
    if (direct_x.D3DDeviceCount() > 0) {
        const int device = direct_x.D3DDeviceCount() - 1;
        options.D3D_Device_Index = device;
        options.D3D_Device_Text = direct_x.D3DDeviceNames()[device];
        Save_Settings_Telling_Player(options);
    }
}

TDlg_Startup::TDlg_Startup(const TPath_Settings& paths, const TWDirectX& direct_x, TMachine_Options& options,
                           Services services)
    : background_(Load_Form_Bitmap(paths.Dlg_Startup_Bitmap_Path(), false)),
      buttons_(Load_Form_Bitmap(paths.Buttons_Metal_Long_Bitmap_Path(), true)),
      services_(std::move(services)) {
    options.Load_Machine_Options();
    Choose_Default_Display_Settings(direct_x, options);
}

void TDlg_Startup::Button_Place(int button, int& x, int& y) {
    x = Ceil_Half(kBox_Width - kButton_Width);
    y = (button - 1) * kButton_Step;
}

int TDlg_Startup::Button_At(int x, int y) const {
    for (int n = 1; n <= kButton_Count; ++n) {
        int bx = 0, by = 0;
        Button_Place(n, bx, by);
        if (Inside_Button(x, y, bx, by, kButton_Width, kButton_Height)) return n;
    }
    return 0;
}

void TDlg_Startup::Paint(platform::Pixel_Surface& picture) {
    picture.Fill(0);
    picture.Blit(picture.Bounds(), *background_, background_->Bounds(), false);
    // The box is drawn off screen first, so it never shows half drawn.
    platform::Pixel_Surface box(kBox_Width, kBox_Height);
    box.Blit(box.Bounds(), *background_, {kBox_Left, kBox_Top, kBox_Left + kBox_Width, kBox_Top + kBox_Height}, false);
    platform::Surface_Canvas target(box);
    TCanvas canvas(&target);
    for (int n = 1; n <= kButton_Count; ++n) {
        int x = 0, y = 0;
        Button_Place(n, x, y);
        Draw_Button_Cell(box, x, y, *buttons_, 0, kButton_Width, kButton_Height, states_[n - 1]);
        Draw_Button_Label(canvas, x, y, kButton_Width, kButton_Height, kLabels[n - 1], states_[n - 1] == bsPressed);
    }
    picture.Blit({kBox_Left, kBox_Top, kBox_Left + kBox_Width, kBox_Top + kBox_Height}, box, box.Bounds(), false);
}

void TDlg_Startup::Set_All_Normal() {
    // Only the states: the buttons show it at the next repaint, which the
    // mouse coming back over the box brings.
    states_.fill(bsNormal);
}

void TDlg_Startup::Mouse_Move(int x, int y) {
    const int bx = x - kBox_Left, by = y - kBox_Top;
    if (bx < 0 || by < 0 || bx >= kBox_Width || by >= kBox_Height) {
        Set_All_Normal();
        return;
    }
    const int under = Button_At(bx, by);
    for (int n = 1; n <= kButton_Count; ++n) {
        int& state = states_[n - 1];
        if (state != bsPressed) state = n == under ? bsHover : bsNormal;
    }
    Invalidate();
}

void TDlg_Startup::Mouse_Leave() { Set_All_Normal(); }

void TDlg_Startup::Mouse_Down(platform::Mouse_Button, int x, int y) {
    const int bx = x - kBox_Left, by = y - kBox_Top;
    if (bx < 0 || by < 0 || bx >= kBox_Width || by >= kBox_Height) return;  // on the background
    const int under = Button_At(bx, by);
    for (int n = 1; n <= kButton_Count; ++n) states_[n - 1] = n == under ? bsPressed : bsNormal;
    Invalidate();
}

void TDlg_Startup::Mouse_Up(platform::Mouse_Button, int x, int y) {
    // The release reaches the buttons wherever it happens, as the box keeps
    // the mouse while a button is held.
    const int under = Button_At(x - kBox_Left, y - kBox_Top);
    const bool act = under != 0 && states_[under - 1] == bsPressed;
    states_.fill(bsNormal);
    Invalidate();
    if (act) Startup_Button_Action(under);
}

void TDlg_Startup::Key_Down(int key, std::uint32_t shift) {
    switch (key) {
        case VK_ESCAPE: Startup_Button_Action(kStartup_Quit); return;
        case VK_RETURN:
        case VK_SPACE: Startup_Button_Action(focus_); return;
        case VK_TAB: {
            const int step = (shift & ssShift) ? kButton_Count - 1 : 1;
            focus_ = (focus_ - 1 + step) % kButton_Count + 1;
            // The button with the focus shows as the one under the mouse would.
            for (int n = 1; n <= kButton_Count; ++n) states_[n - 1] = n == focus_ ? bsHover : bsNormal;
            Invalidate();
            return;
        }
        default: return;
    }
}

void TDlg_Startup::Close_Requested() {
    result_ = kStartup_Quit;
    Close();
}

void TDlg_Startup::Startup_Button_Action(int button) {
    result_ = button;
    if (button == kStartup_Website) {
        if (services_.Open_URL) services_.Open_URL(kMaker_Web_Page);
        return;
    }
    if (button == 4) {
        // No uninstaller exists here: the player is told how the game was
        // installed and how to remove it, then the launcher quits.
        if (services_.Explain_Uninstall) services_.Explain_Uninstall();
        result_ = kStartup_Quit;
    }
    Close();
}

}  // namespace vantorex
