/*
 * Implements the list box. Items[index - 1] holds item index, Top_Index is the first item on the
 * page, and Item_Index is the selection. Every change to the items, row height or scroll position
 * ends in Update_Arrows, which enables the arrow buttons. A left release on a whole row selects
 * it, plays "Select Item" and raises OnSelect. Draw fills the background and hover bar, then draws
 * each visible row, through OnDrawItem when it is set.
 */
#include "ui/scrolling_list.h"

#include <algorithm>

#include "engine/basic_surface.h"
#include "ui/display_fonts.h"
#include "ui/interface_blits.h"
#include "ui/interface_sounds.h"

namespace vantorex {

TDC_List::TDC_List(TWDirectX* direct_x, TComponent* owner_form) : TDisplay_Class(direct_x, owner_form) {
    Back_Color = Surface_Color(0, 0, 0);
    Hover_Color = Surface_Color(0, 0, 255);
    button_up_ = std::make_unique<TDC_Button>(direct_x, owner_form);
    button_down_ = std::make_unique<TDC_Button>(direct_x, owner_form);
    // One table sets up both arrows: style 3, frame 0 for up and 1 for down, and the scroll method
    // that each click calls on this list.
    const struct {
        TDC_Button* button;
        const char* name;
        int frame;
        void (TDC_List::*scroll)();
    } arrows[] = {{button_up_.get(), "Button Up", 0, &TDC_List::Scroll_Up},
                  {button_down_.get(), "Button Down", 1, &TDC_List::Scroll_Down}};
    for (const auto& a : arrows) {
        a.button->Name = a.name;
        a.button->Set_Style(3);
        a.button->Set_Frame(a.frame);
        a.button->OnClick = [this, scroll = a.scroll](const std::string&) { (this->*scroll)(); };
        a.button->Set_Visible(true);
        Add_Child_Control(a.button);
    }
    Update_Arrows();
}

TDC_List::~TDC_List() {
    button_up_.reset();
    button_down_.reset();
}

// Uses the installed interface when there is one; otherwise it uses the active back buffer's own
// conversion, and with no active back buffer a 32-bit RGB packing.
std::uint32_t TDC_List::Surface_Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
    if (Interface_Blits) return Interface_Blits->Make_Surface_Color(r, g, b);
    const TWDirectDrawBasicSurface* back = Back_Buffer();
    return back && back->Active() ? back->RGBToPixel(r, g, b) : Pack_RGB(Pixel_Layout::RGB_32, r, g, b);
}

void TDC_List::Setup_List(const std::string& name, int left, int top, int width, int height) {
    Setup(name, left, top, width, height, false);
}

void TDC_List::Set_Back_Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) { Back_Color = Surface_Color(r, g, b); }

void TDC_List::Set_Item_Height(int height) {
    Item_Height = height;
    Update_Arrows();
}

void TDC_List::Add_Item(const std::string& text) {
    Items.push_back(text);
    Update_Arrows();
}

void TDC_List::Clear_Items() {
    Items.clear();
    Top_Index = 1;
    Update_Arrows();
}

std::string TDC_List::Get_Selected_Text() const {
    return Item_Index >= 1 && Item_Index <= Get_Item_Count() ? Items[Item_Index - 1] : std::string();
}

// Counts whole rows only: a 100-pixel list of 22-pixel rows shows 4. A row height below 1 gives 0
// and avoids dividing by zero.
int TDC_List::Get_Visible_Rows() const { return Item_Height < 1 ? 0 : Height / Item_Height; }

bool TDC_List::Get_Item_Rect(int index, int& left, int& top, int& right, int& bottom) const {
    left = top = right = bottom = 0;
    if (index < 1 || index > Get_Item_Count()) return false;
    // Example: item 5 with Top_Index 3, Top 50 and rows of 22 spans y 94 to 115; with Height 60
    // the list ends before 110, so it is refused.
    const int y = (index - Top_Index) * Item_Height + Top;
    if (y + Item_Height - 1 >= Top + Height) return false;
    left = Left;
    top = y;
    right = Left + Width - 1;
    bottom = y + Item_Height - 1;
    return true;
}

void TDC_List::Set_Arrows_Visible(bool value) {
    button_up_->Set_Visible(value);
    button_down_->Set_Visible(value);
}

int TDC_List::Item_At(int, int y) const {
    if (Item_Height <= 0) return 0;
    const int i = (y - Top) / Item_Height + Top_Index;
    return i >= 1 && i <= Get_Item_Count() ? i : 0;
}

int TDC_List::Full_Row_Item_At(int y) const {
    if (Item_Height <= 0 || y < Top) return 0;
    // Example: Height 100 with rows of 22 leaves row 4 ending at 110, past 100, so the bottom 12
    // pixels select nothing.
    const int row = (y - Top) / Item_Height;
    if ((row + 1) * Item_Height > Height) return 0;  // the strip below the last whole row
    return Item_At(0, y);
}

void TDC_List::Update_Arrows() {
    // Down stays enabled while a later page exists. With 10 items and 4 rows, Top_Index 6 gives 7
    // > 6, so it is enabled; Top_Index 7 disables it.
    button_down_->Enabled = Get_Item_Count() - Get_Visible_Rows() + 1 > Top_Index;
    button_up_->Enabled = Top_Index >= 2;
}

void TDC_List::Scroll_Up() {
    Top_Index = std::max(1, Top_Index - Get_Visible_Rows());
    Update_Arrows();
}

void TDC_List::Scroll_Down() {
    const int rows = Get_Visible_Rows();
    // Example: 10 items, 4 rows, Top_Index 5 steps to 9; 9 + 4 exceeds 11, so it settles on 7 and
    // shows items 7 to 10.
    Top_Index += rows;
    // The last page shows the last rows (and a short list stays at the top).
    if (Top_Index + rows > Get_Item_Count() + 1) Top_Index = std::max(1, Get_Item_Count() - rows + 1);
    Update_Arrows();
}

void TDC_List::On_Reposition() {
    button_up_->Setup_Button("Button Up", Left + Width - 32, Top + 2);
    button_down_->Setup_Button("Button Down", Left + Width - 32, Top + Height - 32);
}

void TDC_List::On_Mouse_Move(TShiftState shift, int x, int y) {
    if (Hit_Test(x, y)) {
        Hover_Index = Item_At(x, y);
        if (OnMouseMove) OnMouseMove(shift, x, y);
    } else {
        Hover_Index = 0;
    }
}

void TDC_List::On_Mouse_Down(TMouseButton button, TShiftState shift, int x, int y) {
    if (Hit_Test(x, y) && OnMouseDown) OnMouseDown(button, shift, x, y);
}

void TDC_List::On_Mouse_Up(TMouseButton button, TShiftState shift, int x, int y, bool outside) {
    if (!Hit_Test(x, y)) return;
    // A release on an arrow belongs to that button and selects nothing here, yet OnMouseUp is
    // still raised for every release inside the list.
    const bool on_arrow = button_up_->Hit_Test(x, y) || button_down_->Hit_Test(x, y);
    if (!on_arrow && button == TMouseButton::Left && !outside && Enabled) {
        const int i = Full_Row_Item_At(y);
        if (i >= 1 && i <= Get_Item_Count()) {
            Item_Index = i;
            Play_Interface_Sound("Select Item");
            if (OnSelect) OnSelect(Name, i);
        }
    }
    if (OnMouseUp) OnMouseUp(button, shift, x, y, outside);
}

void TDC_List::Draw() {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    if (!Transparent) back->ColorFillRect({Left, Top, Left + Width - 1, Top + Height - 1}, Back_Color);
    // The hover bar is drawn only for an item at or below the page's first one, and only when its
    // bottom lies inside the list.
    if (Mouse_Over && Hover_Index >= Top_Index && Show_Hover) {
        const int y = (Hover_Index - Top_Index) * Item_Height + Top;
        if (Top + Height > y + Item_Height - 1)
            back->ColorFillRect({Left, y, Left + Width - 1, y + Item_Height - 1}, Hover_Color);
    }
    const int x = Left + 4;
    int y = Top + 4;
    const int rows = Get_Visible_Rows();
    // Text starts 4 pixels in and down. The loop stops after the page's rows, after the last item,
    // or once y passes the bottom.
    for (int n = 0, index = Top_Index; n < rows && index >= 1 && index <= Get_Item_Count() && y <= Top + Height;
         ++n, ++index) {
        const bool selected = index == Item_Index && Show_Selection;
        if (OnDrawItem) {
            // OnDrawItem gets the row's own corner, undoing the 4-pixel inset, and draws the row
            // in place of the default text.
            OnDrawItem(Name, index, x - 4, y - 4, Width - 8, Item_Height, selected, Items[index - 1], false);
        } else {
            TCanvas& canvas = back->Canvas();
            Set_Font(canvas, List_Font);
            Set_Font_Color(canvas, selected ? Selected_Color : Text_Color);
            Draw_Text(canvas, x, y - Text_Offset_Y, Items[index - 1]);
            Set_Font_Color(canvas, Text_Color);
            back->ReleaseCanvasDC();
        }
        y += Item_Height;
    }
}

}  // namespace vantorex
