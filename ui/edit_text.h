#pragma once
// The one-line text field of the game's dialogs: letters, digits, blank,
// comma and period typed as virtual keys (with the US keyboard's shifted
// digit symbols), Backspace, and a caret that blinks once a second while
// the field is drawn. There is no length limit: a long text runs on past the
// field's right edge.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/pixel_packers.h"
#include "ui/button.h"

namespace vantorex {

class TDC_EditText : public TDisplay_Class {
public:
    TDC_EditText(TWDirectX* direct_x, TComponent* owner_form);

    void On_Mouse_Down(TMouseButton button, TShiftState shift, int x, int y) override;
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void Draw_Upkeep() override;

    void Setup_Edit_Text(const std::string& name, int left, int top, int width, int height);
    void Set_Text_Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) { Text_Color = Make_TColor(r, g, b); }

    // The character a key adds ('\0' for a key the field does not take).
    static char Key_Character(std::uint16_t key, TShiftState shift);

    std::string Text;
    TColor Text_Color = Make_TColor(255, 255, 255);
    bool Caret_On = false;
    std::uint64_t Caret_Tick = 0;
    bool Accept_Keys = true;
    TClick_Event OnClick;
    // Milliseconds of the system clock (the platform's tick count).
    std::function<std::uint64_t()> Clock;
};

}  // namespace vantorex
