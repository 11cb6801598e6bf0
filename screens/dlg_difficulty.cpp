/*
 * Shows five stacked text buttons under a centred heading. A click, or Escape for the last button,
 * closes the dialog with the button's number as its result.
 */
#include "screens/dlg_difficulty.h"

#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {
constexpr const char* kCaptions[5] = {"Easy", "Average", "Advanced", "Expert", "Cancel"};
}

TDC_Dlg_Difficulty::TDC_Dlg_Difficulty(TWDirectX* direct_x, TComponent* owner_form)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Difficulty_Bitmap_Path() : std::string()) {
    // Button k gets the caption kCaptions[k - 1] in style 2, so the names "Button 1" .. "Button 5"
    // line up with the captions Easy .. Cancel.
    for (int k = 1; k <= 5; ++k) buttons_[k - 1] = Make_Button("Button " + std::to_string(k), 2, kCaptions[k - 1]);
}

TDC_Dlg_Difficulty::~TDC_Dlg_Difficulty() {
    for (auto& button : buttons_) button.reset();
}

void TDC_Dlg_Difficulty::Button_Click(const std::string& name) {
    for (int k = 1; k <= 5; ++k)
        if (name == "Button " + std::to_string(k)) Close_With(static_cast<TDifficulty_Result>(k));
}

bool TDC_Dlg_Difficulty::On_Key_Down(std::uint16_t& key, TShiftState) {
    if (key != VK_ESCAPE) return false;
    Button_Click("Button 5");
    return true;
}

void TDC_Dlg_Difficulty::On_Reposition() {
    for (int k = 1; k <= 5; ++k) {
        // Buttons are 43 pixels apart starting 50 below the top, and Cancel gets 15 extra. Button
        // 5 lands at 50 + 4 * 43 + 15 = 237.
        const int y = Top + 50 + (k - 1) * 43 + (k == 5 ? 15 : 0);
        buttons_[k - 1]->Setup_Button("Button " + std::to_string(k), Left + Width / 2 - 98, y);
    }
}

void TDC_Dlg_Difficulty::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 2);
    const std::string heading = "Game Difficulty";
    // The heading is centred by subtracting half its measured width from the dialog's middle.
    Draw_Text(canvas, Left + Width / 2 - Get_Text_Width(canvas, heading) / 2, Top + 25, heading);
    back->ReleaseCanvasDC();
}

}  // namespace vantorex
