/*
 * Builds the message box's background and two text buttons, places the buttons, draws the caption
 * and the wrapped text, and turns a button press or Escape into a recorded button number before
 * the box marks itself for removal. Set_Message stores the strings and the two results and
 * switches between the one-button and two-button layouts. Both buttons report clicks to
 * Button_Click by name, so the names set here, "Button 1" and "Button 2", are what Button_Click
 * and On_Reposition rely on.
 */
#include "ui/dlg_message.h"

#include "foundation/path_settings.h"
#include "platform/key_codes.h"
#include "ui/display_fonts.h"
#include "ui/interface_sounds.h"
#include "ui/interface_surfaces.h"

namespace vantorex {

TDC_Dlg_Message::TDC_Dlg_Message(TWDirectX* direct_x, TComponent* owner_form) : TDisplay_Class(direct_x, owner_form) {
    Play_Interface_Sound("Window Opened");
    background_ = std::make_unique<TWDirectDrawSurface>(owner_form);
    background_->AutoStart = false;
    Load_Interface_Picture(*background_, Path_Settings ? Path_Settings->Dlg_Difficulty_Bitmap_Path() : std::string(),
                           direct_x);
    button_1_ = std::make_unique<TDC_Text_Button>(direct_x, owner_form);
    button_2_ = std::make_unique<TDC_Text_Button>(direct_x, owner_form);
    // Numbering runs in list order, so button_1_ becomes "Button 1" and button_2_ becomes "Button
    // 2".
    int i = 1;
    for (TDC_Text_Button* button : {button_1_.get(), button_2_.get()}) {
        button->Name = "Button " + std::to_string(i++);
        button->Set_Style(2);
        button->Set_Frame(0);
        button->OnClick = [this](const std::string& name) { Button_Click(name); };
        button->Set_Visible(true);
        Add_Child_Control(button);
    }
    button_1_->Set_Caption("Close");
    button_2_->Set_Caption("OK");
    // Button 2 starts hidden, which gives the one-button "Close" layout until Set_Message asks for
    // two buttons.
    button_2_->Set_Visible(false);
}

TDC_Dlg_Message::~TDC_Dlg_Message() {
    Play_Interface_Sound("Window Closed");
    button_1_.reset();
    button_2_.reset();
    background_->Stopped();
    background_.reset();
}

void TDC_Dlg_Message::Set_Message(const std::string& caption, const std::string& text, std::uint8_t button_count,
                                  std::uint8_t result_ok, std::uint8_t result_cancel) {
    Caption = caption;
    Text = text;
    Button_Count = button_count;
    Result_OK = result_ok;
    Result_Cancel = result_cancel;
    // Only a count of exactly 2 shows both buttons; 0, 1 or 3 all give the single "Close" button.
    // Button 1 carries "Cancel" or "Close", so it always stands for the cancel result.
    if (button_count == 2) {
        button_2_->Set_Visible(true);
        button_1_->Set_Caption("Cancel");
        button_2_->Set_Caption("OK");
    } else {
        button_2_->Set_Visible(false);
        button_1_->Set_Caption("Close");
    }
}

void TDC_Dlg_Message::Button_Click(const std::string& name) {
    // An unknown name leaves Pressed_Button unchanged and keeps the box alive.
    if (name == "Button 1")
        Pressed_Button = 1;
    else if (name == "Button 2")
        Pressed_Button = 2;
    else
        return;
    Set_Kill_Object(true);
}

bool TDC_Dlg_Message::On_Key_Down(std::uint16_t& key, TShiftState) {
    // Every other key returns false, so it is reported as unhandled.
    if (key != VK_ESCAPE) return false;
    Button_Click("Button 1");
    return true;
}

void TDC_Dlg_Message::On_Reposition() {
    int i = 1;
    for (TDC_Text_Button* button : {button_1_.get(), button_2_.get()}) {
        // Button 1 sits at Top + 237 and button 2 at Top + 194, 43 pixels above it. With a Width
        // of 246, both buttons start at Left + 25.
        button->Setup_Button("Button " + std::to_string(i), Left + Width / 2 - 98, Top + 237 - (i - 1) * 43);
        ++i;
    }
}

void TDC_Dlg_Message::Draw() {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    if (const TWDirectDrawBasicSurface* picture = background_->DDBS()) back->DrawSurface(Left, Top, *picture);
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 2);
    // Centred: half the caption's measured width in preset 2 is taken off the box's middle.
    Draw_Text(canvas, Left + Width / 2 - Get_Text_Width(canvas, Caption) / 2, Top + 25, Caption);
    if (!Text.empty()) {
        Set_Font(canvas, 6);
        // The text goes in a 210 by 181 box; lines that do not fit are not drawn.
        Draw_Wrapped_Text(canvas, Left + 18, Top + 63, 210, 181, Text, 0, false);
    }
    back->ReleaseCanvasDC();
}

}  // namespace vantorex
