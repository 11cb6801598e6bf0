/*
 * A one-line text field. Key presses become characters through Key_Character and are appended to
 * Text, and Backspace drops the last character. Draw paints the text in preset 5, with a white
 * caret bar after it while Caret_On is set. Draw_Upkeep runs at the end of every Draw and flips
 * Caret_On once more than 500 ms of Clock have passed since Caret_Tick, so the caret only blinks
 * while the field is being drawn.
 */
#include "ui/edit_text.h"

#include <chrono>

#include "engine/basic_surface.h"
#include "engine/direct_x.h"
#include "platform/key_codes.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {

constexpr int kField_Font = 5;
constexpr int kText_Indent = 3;  // from the field's left edge
constexpr std::uint64_t kBlink_Milliseconds = 500;

}  // namespace

TDC_EditText::TDC_EditText(TWDirectX* direct_x, TComponent* owner_form) : TDisplay_Class(direct_x, owner_form) {
    // Uses the platform's tick count when there is a direct_x, and otherwise steady_clock
    // milliseconds.
    Clock = [direct_x]() -> std::uint64_t {
        if (direct_x) return direct_x->Platform().Ticks();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    };
    // Starting the tick now means the first caret flip waits a full interval.
    Caret_Tick = Clock();
}

void TDC_EditText::Setup_Edit_Text(const std::string& name, int left, int top, int width, int height) {
    Setup(name, left, top, width, height, false);
}

void TDC_EditText::On_Mouse_Down(TMouseButton, TShiftState, int, int) {
    if (OnClick) OnClick(Name);
}

char TDC_EditText::Key_Character(std::uint16_t key, TShiftState shift) {
    using namespace platform;
    const bool shifted = (shift & ssShift) != 0;
    if (key == VK_OEM_COMMA) return ',';
    if (key == VK_OEM_PERIOD) return '.';
    if (key == VK_SPACE) return ' ';
    // Virtual keys for letters are uppercase ASCII codes, so 'A' with Shift stays 'A' and without
    // Shift becomes 'a'.
    if (key >= 'A' && key <= 'Z') return static_cast<char>(shifted ? key : key - 'A' + 'a');
    if (key >= '0' && key <= '9') {
        static constexpr char kShifted_Digits[] = ")!@#$%^&*(";
        // The table is indexed by digit, so Shift+'1' gives '!' and Shift+'0' gives ')'.
        return shifted ? kShifted_Digits[key - '0'] : static_cast<char>(key);
    }
    return '\0';
}

bool TDC_EditText::On_Key_Down(std::uint16_t& key, TShiftState shift) {
    // While the field is disabled or not taking keys, every key is reported as unhandled,
    // Backspace included.
    if (!Enabled || !Accept_Keys) return false;
    if (key == VK_BACK) {
        if (!Text.empty()) Text.pop_back();
        // Backspace on an empty text is still consumed.
        return true;
    }
    const char c = Key_Character(key, shift);
    if (c == '\0') return false;
    // No limit: a name longer than the field runs on past its edge.
    Text += c;
    return true;
}

void TDC_EditText::Draw() {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, kField_Font);
    Set_Font_Color(canvas, Text_Color);
    const int text_width = Get_Text_Width(canvas, Text);
    Draw_Text(canvas, Left + kText_Indent, Top + Height / 2 - Get_Text_Height(canvas, Text) / 2 + 1, Text);
    back->ReleaseCanvasDC();
    if (Accept_Keys && Caret_On && Enabled) {
        // The text width is measured before the canvas is released. The caret starts one pixel
        // past the text's end, is 2 pixels wide, and runs from Top + 2 down to Top + Height - 3.
        const int x = Left + kText_Indent + text_width + 1;
        back->ColorFillRect({x, Top + 2, x + 2, Top + Height - 3}, back->RGBToPixel(255, 255, 255));
    }
    Draw_Upkeep();
}

void TDC_EditText::Draw_Upkeep() {
    const std::uint64_t now = Clock();
    // The tick values are unsigned. With Caret_Tick at 1000, a flip happens at 1501 and not at
    // 1500.
    if (now - Caret_Tick > kBlink_Milliseconds) {
        Caret_On = !Caret_On;
        Caret_Tick = now;
    }
}

}  // namespace vantorex
