#pragma once
// The launcher's "Setup" window: the seven display settings of the machine
// options, each with a "Change" button, and "Close". Driver, video mode and
// 3D device are chosen from a pick list; the other four are toggled or
// cycled in place. Every change is saved at once; the game uses them at its
// next start.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/pixel_surface.h"
#include "shell/modal_form.h"

namespace vantorex {

class TDlg_List;
class TMachine_Options;
class TPath_Settings;
class TWDirectX;

class TDlg_DisplaySettings : public TModal_Form {
public:
    static constexpr int kButton_Count = 8;
    static constexpr int kButton_Left = 528, kButton_Width = 133, kButton_Height = 39;
    enum Button {
        btClose = 1, btDriver, btVideoMode, bt3DDevice, btVideoMemory, btSightDistance, btStellarDetail,
        btBackgroundDetail
    };

    // Shows a pick list modally (the program opens a window for it; tests
    // answer it directly).
    using Show_List = std::function<void(TDlg_List& list)>;

    // Loads the options and the pictures (raises Game_Error when a picture
    // is missing), then makes the first-run choice of the display settings.
    TDlg_DisplaySettings(const TPath_Settings& paths, const TWDirectX& direct_x, TMachine_Options& options,
                         Show_List show_list);
    // Saves the options once more. Every save that fails is told to the
    // player (once a run).
    ~TDlg_DisplaySettings() override;

    int Width() const override { return background_->Width(); }
    int Height() const override { return background_->Height(); }
    std::string Caption() const override { return "Display Settings"; }

    // Button n's place and text.
    static void Display_Settings_Button(int button, int& x, int& y, int& w, int& h, std::string& text);
    void Display_Settings_Action(int button);
    int Button_State(int button) const { return states_.at(button - 1); }

    // The label of a setting row (buttons 2 to 8) and the value it shows.
    static std::string Setting_Label(int button);
    std::string Setting_Value(int button) const;

    void Paint(platform::Pixel_Surface& picture) override;
    void Mouse_Down(platform::Mouse_Button button, int x, int y) override;
    void Mouse_Move(int x, int y) override;
    void Mouse_Up(platform::Mouse_Button button, int x, int y) override;
    void Key_Down(int key, std::uint32_t shift) override;

private:
    int Button_At(int x, int y) const;
    void Pick(const std::vector<std::string>& items, const std::string& caption, std::string& text, std::int32_t& index);

    const TPath_Settings& paths_;
    const TWDirectX& direct_x_;
    TMachine_Options& options_;
    Show_List show_list_;
    std::shared_ptr<platform::Pixel_Surface> background_;
    std::shared_ptr<platform::Pixel_Surface> metal_;
    std::shared_ptr<platform::Pixel_Surface> arrows_;
    std::array<int, kButton_Count> states_{};
};

// The "Back Clipping Plane" after one press of its "Change": 500, 1000 and
// 2000 follow one another in a ring; any other value goes to the next of
// them above it (or back to 500).
int Next_Back_Clipping_Plane(int value);

}  // namespace vantorex
