#pragma once
// "Dlg Game Options": sound and music on or off, the frame counter and the
// background grid, and the two volumes (0 .. 10, shown as percent). The
// arrows change a volume at once; "Close" (and Escape) keeps the boxes,
// applies the volumes, starts or stops the music only when its box was
// changed, and saves the machine's settings.

#include <array>
#include <functional>
#include <memory>

#include "screens/dlg_screen_dialog.h"

namespace vantorex {

class TDC_Dlg_Game_Options : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 542;
    static constexpr const char* kLabels[4] = {"Sound", "Music", "Show FPS", "Show Background Grid"};

    TDC_Dlg_Game_Options(TWDirectX* direct_x, TComponent* owner_form);
    ~TDC_Dlg_Game_Options() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    TDC_Text_Button& Close_Button() { return *close_; }
    // Check box k: 1 sound, 2 music, 3 frame counter, 4 grid.
    TDC_Button_Toggle& Check_Box(int k) { return *boxes_.at(k - 1); }
    // Arrow of volume row (1 sound, 2 music): 1 down, 2 up.
    TDC_Button& Arrow(int row, int k) { return *arrows_.at((row - 1) * 2 + (k - 1)); }
    // "Sound Volume - 60%".
    static std::string Volume_Text(int row, int level);

    // What Close does beyond the options; the game's own unless replaced.
    std::function<void()> Start_Music;
    std::function<void()> Stop_Music;
    std::function<void()> Save_Settings;

protected:
    void Button_Click(const std::string& name) override;

private:
    void Close_Options();

    std::unique_ptr<TDC_Text_Button> close_;
    std::array<std::unique_ptr<TDC_Button_Toggle>, 4> boxes_;
    std::array<std::unique_ptr<TDC_Button>, 4> arrows_;
};

}  // namespace vantorex
