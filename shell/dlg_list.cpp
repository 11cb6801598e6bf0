/*
 * Drives a scrollable pick list: Set_List_Items fills it, while the mouse, wheel and keys move the
 * highlighted row or the first row shown, and OK or Cancel stores the result and closes. top_row_
 * is the first row drawn and current_row_ the highlighted one. Select_Row keeps current_row_ in
 * view, and Update_Arrows works out the button states from both. states_ holds one entry per
 * button at index button minus one, and each value is also the row of that button's picture strip
 * that Paint copies.
 */
#include "shell/dlg_list.h"

#include <algorithm>

#include "engine/canvas.h"
#include "foundation/path_settings.h"
#include "platform/key_codes.h"
#include "shell/form_drawing.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {

constexpr TColor kGreen = Make_TColor(0, 255, 0);
constexpr int kMetal_Width = 133, kMetal_Height = 39;
constexpr int kArrow_Width = 29, kArrow_Height = 30;

}  // namespace

// The three pictures load with magenta turned black, the default of Load_Form_Bitmap.
// Update_Arrows then runs on the still empty list, so both arrows and OK start disabled.
TDlg_List::TDlg_List(const TPath_Settings& paths)
    : background_(Load_Form_Bitmap(paths.Dlg_Base_Bitmap_Path())),
      metal_(Load_Form_Bitmap(paths.Buttons_Metal_Bitmap_Path())),
      arrows_(Load_Form_Bitmap(paths.Buttons_Arrow_Bitmap_Path())) {
    Update_Arrows();
}

// Places are in form pixels. The arrows sit 5 pixels right of the list: Up level with its top (x
// 424, y 61) and Down flush with its bottom (y 61 + 262 - 30 = 293). Any number other than OK,
// Cancel or Up gets Down's place.
void TDlg_List::List_Button(int button, int& x, int& y, int& w, int& h) {
    switch (button) {
        case btOK: x = 190, y = 328, w = kMetal_Width, h = kMetal_Height; return;
        case btCancel: x = 330, y = 328, w = kMetal_Width, h = kMetal_Height; return;
        case btUp: x = kGrid_Left + kGrid_Width + 5, y = kGrid_Top, w = kArrow_Width, h = kArrow_Height; return;
        default: x = kGrid_Left + kGrid_Width + 5, y = kGrid_Top + kGrid_Height - kArrow_Height, w = kArrow_Width,
                 h = kArrow_Height;
            return;
    }
}

// Repaints only on a real change, so handlers can set every button on each mouse event without
// extra repaints.
void TDlg_List::Set_State(int button, int state) {
    if (states_[button - 1] == state) return;
    states_[button - 1] = state;
    Invalidate();
}

void TDlg_List::Set_List_Items(const std::vector<std::string>& items, const std::string& caption, int selected) {
    caption_ = caption;
    items_ = items;
    top_row_ = 0;
    current_row_ = 0;
    // A selection out of range, or below 0, leaves row 0 current.
    if (selected >= 0 && selected < Row_Count()) Select_Row(selected);
    Update_Arrows();
    Invalidate();
}

void TDlg_List::Select_Row(int row) {
    if (row < 0 || row >= Row_Count()) return;
    current_row_ = row;
    // The chosen row is always in view.
    if (current_row_ < top_row_) top_row_ = current_row_;
    // Below the view, the list scrolls so the row becomes the last visible one: row 20 with 14
    // visible rows gives top row 7.
    if (current_row_ >= top_row_ + kVisible_Rows) top_row_ = current_row_ - kVisible_Rows + 1;
    Update_Arrows();
    Invalidate();
}

// With 14 visible rows (262 / 18), a list of 14 or fewer never scrolls. With 20 rows Down disables
// once the top row reaches 6. OK is disabled on an empty list, and it is set back to normal only
// from disabled, so a hovered or pressed OK keeps its look.
void TDlg_List::Update_Arrows() {
    const int rows = Row_Count();
    if (kVisible_Rows >= rows) {
        Set_State(btUp, bsDisabled);
        Set_State(btDown, bsDisabled);
    } else {
        Set_State(btUp, top_row_ < 1 ? bsDisabled : bsNormal);
        Set_State(btDown, top_row_ >= rows - kVisible_Rows ? bsDisabled : bsNormal);
    }
    // Nothing to choose: OK would store an empty choice.
    if (items_.empty())
        Set_State(btOK, bsDisabled);
    else if (states_[btOK - 1] == bsDisabled)
        Set_State(btOK, bsNormal);
}

// Up and Down do nothing while disabled, and that is what keeps top_row_ between 0 and Row_Count()
// minus 14.
void TDlg_List::List_Action(int button) {
    switch (button) {
        case btOK:
            if (items_.empty()) return;
            selected_index_ = current_row_;
            selected_text_ = items_[current_row_];
            Close();
            return;
        case btCancel:
            selected_text_.clear();
            selected_index_ = -1;
            Close();
            return;
        case btUp:
            if (states_[btUp - 1] == bsDisabled) return;
            --top_row_;
            break;
        case btDown:
            if (states_[btDown - 1] == bsDisabled) return;
            ++top_row_;
            break;
        default: return;
    }
    Update_Arrows();
    Invalidate();
}

// Tries OK, Cancel, Up and Down in that order. Inside_Button counts both edges, so each hit area
// is one pixel wider and taller than the button. Returns 0 off every button.
int TDlg_List::Button_At(int x, int y) const {
    for (int n = btOK; n <= btDown; ++n) {
        int bx, by, w, h;
        List_Button(n, bx, by, w, h);
        if (Inside_Button(x, y, bx, by, w, h)) return n;
    }
    return 0;
}

void TDlg_List::Paint(platform::Pixel_Surface& picture) {
    picture.Fill(0);
    picture.Blit(background_->Bounds(), *background_, background_->Bounds(), false);
    platform::Surface_Canvas target(picture);
    TCanvas canvas(&target);
    Set_Font(canvas, 2);
    // The caption's bottom sits 2 pixels above the list's top.
    canvas.TextOut(kGrid_Left, kGrid_Top - canvas.TextHeight(caption_) - 2, caption_);
    // The rows in view, each clipped to the list.
    platform::Pixel_Surface grid(kGrid_Width, kGrid_Height);
    // The background under the list is copied into grid first. Rows are then drawn over it, and
    // text running past the list's right or bottom edge is cut off when grid is copied back.
    grid.Blit(grid.Bounds(), picture, {kGrid_Left, kGrid_Top, kGrid_Left + kGrid_Width, kGrid_Top + kGrid_Height},
              false);
    platform::Surface_Canvas grid_target(grid);
    TCanvas grid_canvas(&grid_target);
    Set_Font(grid_canvas, 4);
    const TColor normal = grid_canvas.Font.Color;
    // Up to 15 rows are drawn: the 15th starts at 14 × 18 = 252, still under 262, so it shows in
    // part.
    for (int row = top_row_; row < Row_Count() && (row - top_row_) * kRow_Height < kGrid_Height; ++row) {
        grid_canvas.Font.Color = row == current_row_ ? kGreen : normal;
        grid_canvas.TextOut(0, (row - top_row_) * kRow_Height, items_[row]);
    }
    picture.Blit({kGrid_Left, kGrid_Top, kGrid_Left + kGrid_Width, kGrid_Top + kGrid_Height}, grid, grid.Bounds(),
                 false);
    for (int n = btOK; n <= btDown; ++n) {
        int x, y, w, h;
        List_Button(n, x, y, w, h);
        const bool arrow = n >= btUp;
        // Both arrows come from one strip, Up from the column at 0 and Down from the column at 29.
        // The state picks the strip's row.
        Draw_Button_Cell(picture, x, y, arrow ? *arrows_ : *metal_, n == btDown ? kArrow_Width : 0, w, h,
                         states_[n - 1]);
        if (!arrow)
            Draw_Button_Label(canvas, x, y, w, h, n == btOK ? "OK" : "Cancel", states_[n - 1] == bsPressed);
    }
}

// Any mouse button presses the button under it and sets the others to normal. Only the left button
// chooses a row, and only within the 14 whole rows (y 61 to 312), not the partly shown 15th.
void TDlg_List::Mouse_Down(platform::Mouse_Button button, int x, int y) {
    const int under = Button_At(x, y);
    for (int n = btOK; n <= btDown; ++n)
        if (states_[n - 1] != bsDisabled) Set_State(n, n == under ? bsPressed : bsNormal);
    // A click on a row of the list chooses it.
    if (button == platform::Mouse_Button::Left && x >= kGrid_Left && x < kGrid_Left + kGrid_Width &&
        y >= kGrid_Top && y < kGrid_Top + kVisible_Rows * kRow_Height)
        Select_Row(top_row_ + (y - kGrid_Top) / kRow_Height);
}

// Pressed buttons are skipped, so a button held and dragged off stays pressed until release.
void TDlg_List::Mouse_Move(int x, int y) {
    const int under = Button_At(x, y);
    for (int n = btOK; n <= btDown; ++n) {
        const int state = states_[n - 1];
        if (state == bsDisabled || state == bsPressed) continue;
        Set_State(n, n == under ? bsHover : bsNormal);
    }
}

void TDlg_List::Mouse_Up(platform::Mouse_Button, int x, int y) {
    const int under = Button_At(x, y);
    // Acts only when released over the button that is pressed, so pressing OK and releasing on
    // Cancel does nothing. States are reset before the action, which may close the form.
    const bool act = under != 0 && states_[under - 1] == bsPressed;
    for (int n = btOK; n <= btDown; ++n)
        if (states_[n - 1] != bsDisabled) Set_State(n, bsNormal);
    if (act) List_Action(under);
    Invalidate();
}

void TDlg_List::Mouse_Wheel(int notches) {
    // Each notch is one row, upward for positive notches. Once an arrow is disabled the remaining
    // notches do nothing.
    for (int i = 0; i < std::abs(notches); ++i) List_Action(notches > 0 ? btUp : btDown);
}

void TDlg_List::Key_Down(int key, std::uint32_t) {
    switch (key) {
        // Select_Row ignores rows out of range, so Up on row 0 or Down on the last row does
        // nothing.
        case VK_UP: Select_Row(current_row_ - 1); break;
        case VK_DOWN: Select_Row(current_row_ + 1); break;
        case VK_PRIOR: Select_Row(std::max(current_row_ - kVisible_Rows, 0)); break;
        // On an empty list this key and End ask for row -1, which Select_Row ignores.
        case VK_NEXT: Select_Row(std::min(current_row_ + kVisible_Rows, Row_Count() - 1)); break;
        case VK_HOME: Select_Row(0); break;
        case VK_END: Select_Row(Row_Count() - 1); break;
        // Enter acts as OK, which does nothing on an empty list; Escape acts as Cancel.
        case VK_RETURN: List_Action(btOK); break;
        case VK_ESCAPE: List_Action(btCancel); break;
        default: break;
    }
}

}  // namespace vantorex
