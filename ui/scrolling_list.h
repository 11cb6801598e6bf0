#pragma once
// The in-game list box: strings one per row, a hover bar under the mouse, a
// selected item, two arrow buttons that scroll by a page, and events
// through which the owning dialog may draw the rows itself and follow the
// mouse. Items are numbered from 1; 0 means none.
//
// Only a whole row can be selected: a release in the strip below the last
// full row, outside the list or on a disabled list selects nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/pixel_packers.h"
#include "ui/button.h"

namespace vantorex {

// How far a list lifts its rows' text so that the letters sit inside the
// row they belong to, as the text is drawn 4 pixels down from the row's
// top: for the small font's 12-pixel rows, and for the default 22-pixel
// rows.
inline constexpr int kSmall_Row_Text_Offset_Y = 6;
inline constexpr int kLarge_Row_Text_Offset_Y = 2;

using TSelect_Event = std::function<void(const std::string& name, int index)>;
// Name, item index, left, top, width, height, selected, text, and a last
// flag that is always false.
using TDraw_Item_Event = std::function<void(const std::string& name, int index, int left, int top, int width,
                                            int height, bool selected, const std::string& text, bool last)>;
using TMouse_Move_Event = std::function<void(TShiftState shift, int x, int y)>;
using TMouse_Down_Event = std::function<void(TMouseButton button, TShiftState shift, int x, int y)>;
using TMouse_Up_Event = std::function<void(TMouseButton button, TShiftState shift, int x, int y, bool outside)>;

class TDC_List : public TDisplay_Class {
public:
    TDC_List(TWDirectX* direct_x, TComponent* owner_form);
    ~TDC_List() override;

    void On_Mouse_Move(TShiftState shift, int x, int y) override;
    void On_Mouse_Down(TMouseButton button, TShiftState shift, int x, int y) override;
    void On_Mouse_Up(TMouseButton button, TShiftState shift, int x, int y, bool outside) override;
    void Draw() override;
    void On_Reposition() override;

    void Setup_List(const std::string& name, int left, int top, int width, int height);
    void Set_Back_Color(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void Set_List_Font(int preset) { List_Font = preset; }
    void Set_Item_Height(int height);

    void Add_Item(const std::string& text);
    // Empties the list and shows it from the top; the selected number stays.
    void Clear_Items();
    int Get_Item_Count() const { return static_cast<int>(Items.size()); }
    int Get_Item_Index() const { return Item_Index; }
    void Set_Item_Index(int index) { Item_Index = index; }
    // Empty when no item is selected.
    std::string Get_Selected_Text() const;
    int Get_Visible_Rows() const;
    // The row's rectangle (right and bottom inside it) when the item is on
    // the list's page.
    bool Get_Item_Rect(int index, int& left, int& top, int& right, int& bottom) const;
    void Set_Arrows_Visible(bool value);

    // The item under the point (X is not looked at); 0 for none.
    int Item_At(int x, int y) const;
    void Scroll_Up();
    void Scroll_Down();
    void Update_Arrows();

    int List_Font = 4;
    std::uint32_t Back_Color = 0;  // back buffer's format
    TColor Text_Color = Make_TColor(255, 255, 255);
    TColor Selected_Color = Make_TColor(0, 255, 0);
    std::uint32_t Hover_Color = 0;  // back buffer's format
    int Hover_Index = 0;
    int Item_Index = 0;
    int Top_Index = 1;
    std::vector<std::string> Items;
    int Item_Height = 22;
    bool Show_Selection = true;
    bool Show_Hover = true;
    bool Transparent = false;
    int Text_Offset_Y = 0;

    TSelect_Event OnSelect;
    TDraw_Item_Event OnDrawItem;
    TMouse_Move_Event OnMouseMove;
    TMouse_Down_Event OnMouseDown;
    TMouse_Up_Event OnMouseUp;

    TDC_Button& Button_Up() { return *button_up_; }
    TDC_Button& Button_Down() { return *button_down_; }

private:
    std::uint32_t Surface_Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) const;
    // The item of a whole row under the point; 0 for none.
    int Full_Row_Item_At(int y) const;

    std::unique_ptr<TDC_Button> button_up_;
    std::unique_ptr<TDC_Button> button_down_;
};

}  // namespace vantorex
