#pragma once
// The in-game buttons: a cell of one of the interface's button bitmaps in
// four states (normal, mouse over, pressed, disabled), reporting a click to
// the owner by the button's name. The image button, the image button with a
// centred shadowed caption, and the toggle (check box or radio button) that
// switches between two frames.
//
// A click is a release over the button: the press may have started
// anywhere. A disabled button never clicks.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/display_class.h"

namespace vantorex {

using TClick_Event = std::function<void(const std::string& name)>;
// Called after the image is drawn: name, DirectX component, left, top,
// width, height, mouse over, pressed, disabled.
using TButton_Draw_Event = std::function<void(const std::string& name, TWDirectX* direct_x, int left, int top,
                                              int width, int height, bool mouse_over, bool pressed, bool disabled)>;

class TDC_Button : public TDisplay_Class {
public:
    TDC_Button(TWDirectX* direct_x, TComponent* owner_form) : TDisplay_Class(direct_x, owner_form) {}

    int Get_Width() override { return Button_Width; }
    int Get_Height() override { return Button_Height; }
    void On_Mouse_Up(TMouseButton button, TShiftState shift, int x, int y, bool outside) override;
    void Draw() override;

    // Style 1..5 with its cell size; other styles are 0 x 0 and draw nothing.
    void Set_Style(std::uint8_t style);
    void Set_Frame(int frame) { Frame = frame; }
    // At the style's size, not modal.
    void Setup_Button(const std::string& name, int left, int top);

    std::uint8_t Style = 0;
    int Frame = 0;
    int Button_Width = 0;
    int Button_Height = 0;
    TClick_Event OnClick;
    TButton_Draw_Event OnDraw;

protected:
    // The click of a release that counts; the sound only when asked.
    void Click(bool with_sound);
    bool Release_Counts(int x, int y, bool outside) const { return !outside && Hit_Test(x, y); }
};

class TDC_Text_Button : public TDC_Button {
public:
    using TDC_Button::TDC_Button;
    void Draw() override;
    void Set_Caption(const std::string& caption) { Caption = caption; }
    std::string Caption;
};

class TDC_Button_Toggle : public TDC_Button {
public:
    using TDC_Button::TDC_Button;
    void On_Mouse_Up(TMouseButton button, TShiftState shift, int x, int y, bool outside) override;

    // Shows the unchecked frame.
    void Set_Toggle_Frames(int checked_frame, int unchecked_frame);
    bool Get_Checked() const { return Frame == Checked_Frame; }
    void Set_Checked(bool value) { Frame = value ? Checked_Frame : Unchecked_Frame; }

    int Checked_Frame = 0;
    int Unchecked_Frame = 0;
};

}  // namespace vantorex
