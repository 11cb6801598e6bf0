/*
 * Holds the key-binding editor's behaviour, plus three free helpers that turn raw key codes into
 * names and binding values. Choose_Group fills commands_ with one group's command numbers and goes
 * back to the first page. Command_Of_Row maps a page row to a command through first_row_, and
 * drawing, clicking and binding all go through it, so an empty row gives 0 and is skipped. A click
 * on the key boxes sets waiting_row_, and the next key press that counts passes through
 * Key_Binding_Value and Bind into Machine_Options. On_Timer flips the blink that Draw uses to mark
 * the waiting row.
 */
#include "screens/dlg_controls.h"

#include <algorithm>

#include "foundation/enumerations.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {

// All positions are offsets from the dialog's Left and Top. Command names start at kNames_X, key
// names end right-aligned at kKeys_Right, and each row's key box starts at kBox_X.
constexpr int kNames_X = 280;
constexpr int kNames_Y = 140;
constexpr int kBox_X = 579;
constexpr int kBox_Y = 129;
constexpr int kBox_Width = 70;
constexpr int kBox_Height = 31;
constexpr int kKeys_Right = 615;
// Room left of a key's name inside its box.
constexpr int kKey_Margin = 6;
// The list is as tall as the key-box column: On_Reposition gives it kRows * kRow_Step, 8 * 38 =
// 304 pixels.
constexpr int kList_X = 45, kList_Y = 129, kList_Width = 200;

// Every code accepted here gets a non-empty name from Code_Name. Any other code becomes 0 in
// Key_Binding_Value.
bool Bindable(int code) {
    return (code >= 48 && code <= 57) || (code >= 65 && code <= 90) || code == 8 || (code >= 32 && code <= 40) ||
           code == 45 || code == 46 || (code >= 96 && code <= 107) || (code >= 109 && code <= 135) ||
           (code >= 186 && code <= 191) || (code >= 219 && code <= 222);
}

// Single keys are named first by the switch; whole ranges are named by the tests after it.
std::string Code_Name(int code) {
    switch (code) {
        case 8: return "Backspace";
        case 32: return "Space";
        case 33: return "Page Up";
        case 34: return "Page Down";
        case 35: return "End";
        case 36: return "Home";
        case 37: return "Left";
        case 38: return "Up";
        case 39: return "Right";
        case 40: return "Down";
        case 45: return "Insert";
        case 46: return "Delete";
        case 106: return "Numpad *";
        case 107: return "Numpad +";
        case 109: return "Numpad -";
        case 110: return "Numpad .";
        case 111: return "Numpad /";
        case 186: return ";";
        case 187: return "=";
        case 188: return ",";
        case 189: return "-";
        case 190: return ".";
        case 191: return "/";
        case 219: return "[";
        case 220: return "\\";
        case 221: return "]";
        case 222: return "'";
        default: break;
    }
    // Digits and capital letters name themselves: 65 gives "A", 48 gives "0".
    if ((code >= 48 && code <= 57) || (code >= 65 && code <= 90)) return std::string(1, static_cast<char>(code));
    // 96..105 give "Numpad 0" .. "Numpad 9"; for example 103 gives "Numpad 7".
    if (code >= 96 && code <= 105) return "Numpad " + std::to_string(code - 96);
    // 112..135 give "F1" .. "F24", since 112 - 111 = 1 and 135 - 111 = 24.
    if (code >= 112 && code <= 135) return "F" + std::to_string(code - 111);
    // Any other printable code stands for its own character; anything else
    // (no key, unbound, a control code) has no name.
    if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
    return {};
}

}  // namespace

// A value at or above the offset carries Ctrl, and subtracting the offset gives back the key code,
// so offset + 65 gives "Ctrl + A".
std::string Key_Value_Name(std::int32_t value) {
    if (value >= TMachine_Options::Ctrl_Key_Offset)
        return "Ctrl + " + Code_Name(value - TMachine_Options::Ctrl_Key_Offset);
    return Code_Name(value);
}

std::string Key_Name(int command) {
    // Out-of-range commands give "", so callers such as Draw can ask about any row without
    // checking it first.
    if (command < 1 || command > TMachine_Options::Key_Count || !Machine_Options) return {};
    return Key_Value_Name(Machine_Options->Key(command));
}

std::int32_t Key_Binding_Value(std::uint16_t key, bool ctrl) {
    // The Ctrl offset is added even when the key is not bindable, so Ctrl with such a key gives
    // the offset alone.
    return (Bindable(key) ? key : 0) + (ctrl ? TMachine_Options::Ctrl_Key_Offset : 0);
}

// Update_Arrows reads up_ and down_, so Choose_Group(1) at the end has to come after both arrows
// are made. It fills commands_ and sets the arrows' Enabled before the first draw.
TDC_Dlg_Controls::TDC_Dlg_Controls(TWDirectX* direct_x, TComponent* owner_form)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Controls_Bitmap_Path() : std::string()) {
    close_ = Make_Button("Button 1", 1, "Close");
    default_ = Make_Button("Button 2", 1, "Default");
    list_ = std::make_unique<TDC_List>(DirectX, Owner_Form);
    list_->Name = "Category List";
    list_->Set_List_Font(6);
    list_->Text_Offset_Y = kLarge_Row_Text_Offset_Y;
    list_->Set_Arrows_Visible(false);
    for (const char* group : kGroups) list_->Add_Item(group);
    list_->OnSelect = [this](const std::string&, int index) {
        // The list indexes its items from 1, matching Set_Item_Index(group) in Choose_Group; any
        // other index is ignored.
        if (index >= 1 && index <= 8) Choose_Group(index);
    };
    list_->Set_Visible(true);
    Add_Child_Control(list_.get());
    // k = 0 makes the up arrow (frame 0) and k = 1 the down arrow (frame 1). Both send their
    // clicks to Button_Click.
    for (int k = 0; k < 2; ++k) {
        auto arrow = std::make_unique<TDC_Button>(DirectX, Owner_Form);
        arrow->Name = k == 0 ? "Button Up" : "Button Down";
        arrow->Set_Style(3);
        arrow->Set_Frame(k);
        arrow->OnClick = [this](const std::string& clicked) { Button_Click(clicked); };
        arrow->Set_Visible(true);
        Add_Child_Control(arrow.get());
        (k == 0 ? up_ : down_) = std::move(arrow);
    }
    // This default writes the machine options to disk. Save_Settings is public, so it can be
    // replaced, and Close calls it only when it is set.
    Save_Settings = [] {
        if (Machine_Options) Machine_Options->Save_Machine_Options();
    };
    Choose_Group(1);
}

// Releases the child controls in the body, so this happens before the members' and the base
// dialog's destructors run.
TDC_Dlg_Controls::~TDC_Dlg_Controls() {
    close_.reset();
    default_.reset();
    list_.reset();
    up_.reset();
    down_.reset();
}

void TDC_Dlg_Controls::Choose_Group(int group) {
    group_ = group;
    list_->Set_Item_Index(group);
    // Commands are collected in ascending command number. The page starts again at row 1, so a
    // page scrolled in a longer group never runs past the new group's end.
    commands_.clear();
    for (int command = 1; command <= TMachine_Options::Key_Count; ++command)
        if (Key_Command_Group_Of(command) == group) commands_.push_back(command);
    first_row_ = 1;
    Update_Arrows();
}

int TDC_Dlg_Controls::Command_Of_Row(int row) const {
    // For first_row_ = 9 and row 3, index = 8 + 2 = 10, so the row shows the eleventh command.
    // Rows outside 1..kRows and indexes past the end give 0.
    const int index = first_row_ - 1 + row - 1;
    if (row < 1 || row > kRows || index < 0 || index >= static_cast<int>(commands_.size())) return 0;
    return commands_[static_cast<std::size_t>(index)];
}

void TDC_Dlg_Controls::Update_Arrows() {
    // With 20 commands, down stays enabled at first_row_ 1 (8 < 20) and 9 (16 < 20) but not at 17
    // (24 < 20 is false).
    up_->Enabled = first_row_ > 1;
    down_->Enabled = first_row_ + kRows - 1 < static_cast<int>(commands_.size());
}

void TDC_Dlg_Controls::Button_Click(const std::string& name) {
    if (name == "Button 1") {
        if (Save_Settings) Save_Settings();
        // Closing saves first, so a binding made in this dialog is on disk before the result is
        // reported.
        Close_With(TClosed_Result::Closed);
    } else if (name == "Button 2") {
        // The defaults are put back; the screen stays open.
        Result = 2;
        if (Machine_Options) Machine_Options->Set_Default_Keys(true);
    } else if (name == "Button Up") {
        // Paging moves by whole pages, so first_row_ only takes the values 1, 9, 17 and so on;
        // going up is clamped at 1.
        if (first_row_ > 1) first_row_ = std::max(1, first_row_ - kRows);
        Update_Arrows();
    } else if (name == "Button Down") {
        if (first_row_ + kRows - 1 < static_cast<int>(commands_.size())) first_row_ += kRows;
        Update_Arrows();
    }
}

void TDC_Dlg_Controls::On_Mouse_Down(TMouseButton, TShiftState, int x, int y) {
    // The hit test uses the fixed box column from kBox_X. Where Key_Box stretches a box to the
    // left for a long name, a click on that extension falls outside this test.
    if (x < Left + kBox_X || x > Left + kBox_X + kBox_Width) return;
    if (y < Top + kBox_Y || y > Top + kBox_Y + kRows * kRow_Step) return;
    // The boxes' bottom edge is the first pixel row of a ninth row, which
    // no page has: it waits, names no command, and so binds nothing.
    waiting_row_ = (y - Top - kBox_Y) / kRow_Step + 1;
    blink_on_ = true;
    blink_ticks_ = 0;
}

void TDC_Dlg_Controls::Bind(std::int32_t value) {
    // An empty row, or the ninth row, names no command; the method then returns and leaves the row
    // waiting.
    const int command = Command_Of_Row(waiting_row_);
    if (command < 1 || command > TMachine_Options::Key_Count || !Machine_Options) return;
    // The key moves here from whichever command had it. That command is
    // left with no key (0), not unbound (-1): an unbound command gets its
    // default key at the next start, which may be the very key moved here.
    for (int other = 1; other <= TMachine_Options::Key_Count; ++other)
        if (Machine_Options->Key(other) == value) Machine_Options->Set_Key(other, 0);
    // With a value of 0, which an unbindable key gives, the loop only rewrites zeros, and the
    // row's command is left with no key.
    Machine_Options->Set_Key(command, value);
    waiting_row_ = 0;
}

bool TDC_Dlg_Controls::On_Key_Down(std::uint16_t& key, TShiftState shift) {
    // Ctrl or Shift pressed alone is swallowed, so the key pressed with Ctrl can still arrive as a
    // combined value.
    if (key == VK_CONTROL || key == VK_SHIFT) return true;
    if (key == VK_ESCAPE) {
        Button_Click("Button 1");
        return true;
    }
    // Every key is reported as handled, even when no row is waiting.
    if (waiting_row_ == 0) return true;
    Bind(Key_Binding_Value(key, (shift & ssCtrl) != 0));
    return true;
}

void TDC_Dlg_Controls::On_Timer() {
    // The waiting row's mark blinks about twice a second.
    if (++blink_ticks_ >= 12) {
        blink_ticks_ = 0;
        blink_on_ = !blink_on_;
    }
}

void TDC_Dlg_Controls::On_Reposition() {
    // The child controls are placed relative to Left and Top, so this has to run again whenever
    // the dialog moves.
    close_->Setup_Button("Button 1", Left + 516, Top + 494);
    default_->Setup_Button("Button 2", Left + 375, Top + 494);
    list_->Setup_List("Category List", Left + kList_X, Top + kList_Y, kList_Width, kRows * kRow_Step);
    up_->Setup_Button("Button Up", Left + 620, Top + 92);
    down_->Setup_Button("Button Down", Left + 620, Top + 440);
}

TRect TDC_Dlg_Controls::Key_Box(int row, int name_width) const {
    const int top = Top + kBox_Y + (row - 1) * kRow_Step;
    // The box's left edge is the smaller of kBox_X and where the right-aligned name begins minus
    // the margin. A name 80 wide gives 615 - 80 - 6 = 529, which is left of 579. The right edge
    // stays at 579 + 70 + 1 = 650.
    const int left = std::min(Left + kBox_X, Left + kKeys_Right - name_width - kKey_Margin);
    return {left, top, Left + kBox_X + kBox_Width + 1, top + kBox_Height};
}

void TDC_Dlg_Controls::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    // Names are measured first with the drawing font, because Key_Box needs their widths before
    // the boxes are filled. The canvas is released before the surface fills and taken again for
    // the text.
    int name_widths[kRows + 1] = {};
    Set_Font(back->Canvas(), 6);
    for (int row = 1; row <= kRows; ++row)
        if (const int command = Command_Of_Row(row)) name_widths[row] = Get_Text_Width(back->Canvas(), Key_Name(command));
    back->ReleaseCanvasDC();
    // Each shown row has its key box; a page with fewer commands than rows
    // shows no box for the rows it leaves empty. The box reaches left as
    // far as the key's name needs, so "Ctrl + Page Down" sits inside it.
    for (int row = 1; row <= kRows; ++row) {
        if (!Command_Of_Row(row)) continue;
        const TRect box = Key_Box(row, name_widths[row]);
        // Each fill is one pixel smaller than the last: the whole box, then the box without its
        // right column and bottom row, then the box without its top and left edges as well. This
        // leaves a light right and bottom edge, a dark top and left edge, and the inner colour.
        back->ColorFillRect(box, back->RGBToPixel(90, 96, 120));
        back->ColorFillRect({box.left, box.top, box.right - 1, box.bottom - 1}, back->RGBToPixel(8, 8, 12));
        back->ColorFillRect({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, back->RGBToPixel(6, 8, 14));
    }
    for (int row = 1; row <= kRows; ++row) {
        if (row != waiting_row_ || !blink_on_ || !Command_Of_Row(row)) continue;
        // The mark is a 3-pixel bar 27 pixels below the row's top, inset 4 pixels from the fixed
        // box column. It is drawn only in the blink's on phase.
        const int y = Top + kBox_Y + (row - 1) * kRow_Step + 27;
        back->ColorFillRect({Left + kBox_X + 4, y, Left + kBox_X + kBox_Width - 4, y + 3},
                            back->RGBToPixel(255, 200, 0));
    }
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 6);
    for (int row = 1; row <= kRows; ++row) {
        const int command = Command_Of_Row(row);
        if (!command) continue;
        const int y = Top + kNames_Y + (row - 1) * kRow_Step;
        Draw_Text(canvas, Left + kNames_X, y, Get_Key_Command_Text(command));
        const std::string key = Key_Name(command);
        // Key names are right-aligned to kKeys_Right, which is why Key_Box needs each name's
        // width.
        Draw_Text(canvas, Left + kKeys_Right - Get_Text_Width(canvas, key), y, key);
    }
    back->ReleaseCanvasDC();
}

}  // namespace vantorex
