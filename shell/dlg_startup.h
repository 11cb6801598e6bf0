#pragma once
// The launcher: a small borderless window with five painted buttons, Play,
// Setup, Website, Uninstall and Quit. The program entry shows it in a loop
// and acts on the number of the button that closed it. On its first run on
// a machine it also chooses the display driver, video mode and 3D device and
// keeps them in the machine options.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/pixel_surface.h"
#include "shell/modal_form.h"

namespace vantorex {

class TWDirectX;
class TMachine_Options;
class TPath_Settings;

// Results of the launcher.
inline constexpr int kStartup_Play = 1;
inline constexpr int kStartup_Setup = 2;
inline constexpr int kStartup_Website = 3;
inline constexpr int kStartup_Quit = 5;

// The maker's web page, opened by "Website".
inline constexpr const char* kMaker_Web_Page = "https://vantorex.example.org/";

// First-run choice of the display settings: when any of the driver, mode
// and device indexes is unset, that one (and only that one) gets the
// component's current driver, the last mode reading "1024 x 768 x 32" (else
// the current mode) or, when there is a 3D device, the last device; then
// save, the player told when that fails. Without a 3D device nothing is
// saved and the choice is made again next time.
void Choose_Default_Display_Settings(const TWDirectX& direct_x, TMachine_Options& options);

class TDlg_Startup : public TModal_Form {
public:
    static constexpr int kWidth = 295, kHeight = 498;
    // The paint box that holds the buttons.
    static constexpr int kBox_Left = 30, kBox_Top = 198, kBox_Width = 237, kBox_Height = 230;
    static constexpr int kButton_Width = 196, kButton_Height = 39, kButton_Step = 42;
    static constexpr int kButton_Count = 5;

    struct Services {
        // Opens the maker's web page.
        std::function<void(const std::string& url)> Open_URL;
        // Tells the player how to remove the game.
        std::function<void()> Explain_Uninstall;
    };

    // Loads the pictures (raises Game_Error when one is missing), then makes
    // the first-run choice of the display settings.
    TDlg_Startup(const TPath_Settings& paths, const TWDirectX& direct_x, TMachine_Options& options,
                 Services services);

    int Width() const override { return kWidth; }
    int Height() const override { return kHeight; }
    std::string Caption() const override { return "Vantorex"; }

    int Result() const { return result_; }
    // State of button 1 ... 5.
    int Button_State(int button) const { return states_.at(button - 1); }
    // Button n's rectangle in the paint box: its left, top, width and height.
    static void Button_Place(int button, int& x, int& y);

    void Paint(platform::Pixel_Surface& picture) override;
    void Mouse_Down(platform::Mouse_Button button, int x, int y) override;
    void Mouse_Move(int x, int y) override;
    void Mouse_Up(platform::Mouse_Button button, int x, int y) override;
    void Mouse_Leave() override;
    // Esc quits; Enter (or Space) acts on the button with the focus, "Play"
    // until Tab (Shift+Tab back) moves it.
    void Key_Down(int key, std::uint32_t shift) override;
    // The button that Enter acts on.
    int Focused_Button() const { return focus_; }
    // A launcher closed by the window system quits.
    void Close_Requested() override;

    void Startup_Button_Action(int button);

private:
    // The button under a point of the paint box, 0 for none.
    int Button_At(int x, int y) const;
    void Set_All_Normal();

    std::shared_ptr<platform::Pixel_Surface> background_;
    std::shared_ptr<platform::Pixel_Surface> buttons_;
    Services services_;
    int result_ = 0;
    int focus_ = kStartup_Play;
    std::array<int, kButton_Count> states_{};
};

}  // namespace vantorex
