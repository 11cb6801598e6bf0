#pragma once
// The modal message box of the game: a caption, a word-wrapped text and one
// button ("Close") or two ("OK" above "Cancel"). Escape counts as the
// bottom button. Either button closes the box (it marks itself dead); its
// parent receives the box's name in Child_Killed, reads Get_Message_Result
// and frees it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/surface_components.h"
#include "ui/button.h"

namespace vantorex {

class TDC_Dlg_Message : public TDisplay_Class {
public:
    static constexpr int kWidth = 246;
    static constexpr int kHeight = 309;

    // Plays "Window Opened" and loads the background.
    TDC_Dlg_Message(TWDirectX* direct_x, TComponent* owner_form);
    // Plays "Window Closed".
    ~TDC_Dlg_Message() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    // With button_count 2: "Cancel" at the bottom and "OK" above it; with
    // any other count only "Close".
    void Set_Message(const std::string& caption, const std::string& text, std::uint8_t button_count,
                     std::uint8_t result_ok, std::uint8_t result_cancel);
    // result_ok when "OK" (button 2) was pressed, else result_cancel.
    std::uint8_t Get_Message_Result() const { return Pressed_Button == 2 ? Result_OK : Result_Cancel; }
    void Button_Click(const std::string& name);

    TDC_Text_Button& Button(int i) { return i == 2 ? *button_2_ : *button_1_; }
    TWDirectDrawSurface& Background() { return *background_; }

    std::string Caption;
    std::string Text;
    std::uint8_t Button_Count = 1;
    std::uint8_t Result_OK = 0;
    std::uint8_t Result_Cancel = 0;
    int Pressed_Button = 1;

private:
    std::unique_ptr<TWDirectDrawSurface> background_;
    std::unique_ptr<TDC_Text_Button> button_1_;
    std::unique_ptr<TDC_Text_Button> button_2_;
};

}  // namespace vantorex
