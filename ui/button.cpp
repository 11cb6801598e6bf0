/*
 * Implements drawing and clicking for the plain, captioned and toggle buttons. Set_Style takes the
 * button's size from the interface blits, and Setup_Button then uses that size, so Set_Style must
 * run first. A mouse release that Release_Counts accepts becomes Click, which plays the click
 * sound and passes the button's Name to OnClick. Draw paints the style image and then calls the
 * OnDraw hook; the text button adds its caption on top.
 */
#include "ui/button.h"

#include "engine/basic_surface.h"
#include "ui/display_fonts.h"
#include "ui/interface_blits.h"
#include "ui/interface_sounds.h"

namespace vantorex {

void TDC_Button::Set_Style(std::uint8_t style) {
    Style = style;
    Button_Width = 0;
    Button_Height = 0;
    // Width and height are zeroed first, so they stay 0 if Get_Button_Style_Size does not set them
    // for this style.
    TInterface_Blits::Get_Button_Style_Size(style, Button_Width, Button_Height);
}

void TDC_Button::Setup_Button(const std::string& name, int left, int top) {
    Setup(name, left, top, Button_Width, Button_Height, false);
}

void TDC_Button::Click(bool with_sound) {
    // With no OnClick handler the click is silent: no sound is played.
    if (!OnClick) return;
    if (with_sound) Play_Interface_Sound("Button Click");
    OnClick(Name);
}

void TDC_Button::On_Mouse_Up(TMouseButton, TShiftState, int x, int y, bool outside) {
    if (Release_Counts(x, y, outside)) Click(true);
}

void TDC_Button::Draw() {
    if (!Visible) return;
    if (Interface_Blits)
        Interface_Blits->Draw_Button_Image(Left, Top, Frame, Style, Mouse_Over, Mouse_Pressed, !Enabled);
    if (OnDraw) OnDraw(Name, DirectX, Left, Top, Width, Height, Mouse_Over, Mouse_Pressed, !Enabled);
}

void TDC_Text_Button::Draw() {
    TDC_Button::Draw();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    // The caption is drawn only on a live back buffer; without one only the button image and hook
    // are painted.
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 3);
    int x = Left + Width / 2 - Get_Text_Width(canvas, Caption) / 2 + 1;
    int y = Top + Height / 2 - Get_Text_Height(canvas, Caption) / 2 + 1;
    // A pressed button moves its caption one pixel down and right, so it looks pushed in.
    if (Mouse_Pressed) {
        ++x;
        ++y;
    }
    // Black text with a white shadow one pixel down and right.
    Draw_Text(canvas, x, y, Caption);
    Set_Font_Color(canvas, TInterface_Blits::Make_Canvas_Color(0, 0, 0));
    Draw_Text(canvas, x - 1, y - 1, Caption);
    back->ReleaseCanvasDC();
}

void TDC_Button_Toggle::Set_Toggle_Frames(int checked_frame, int unchecked_frame) {
    Checked_Frame = checked_frame;
    Unchecked_Frame = unchecked_frame;
    // New frames always start the toggle unchecked.
    Set_Checked(false);
}

void TDC_Button_Toggle::On_Mouse_Up(TMouseButton, TShiftState, int x, int y, bool outside) {
    if (!Release_Counts(x, y, outside)) return;
    // The flip clicks; then the click of every button follows, with its
    // own sound when the owner listens.
    if (Enabled) {
        Play_Interface_Sound("Button Click");
        Set_Checked(!Get_Checked());
    }
    Click(true);
}

}  // namespace vantorex
