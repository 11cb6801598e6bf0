#pragma once
// "Dlg Start Menu", the title screen: the first time in a run an intro of
// two logos (publisher's, then maker's, four seconds each, faded in and out
// where the screen's gamma can be set; a click or a key ends it), then the
// title picture with six buttons and, on request, the credits. Buttons 1 to
// 4 and 6 close it with their number as the result; "Credits" (5) shows the
// credits inside it. "Resume Game" is enabled only while there is a last
// game to resume.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/dlg_screen_dialog.h"
#include "screens/title_gamma.h"

namespace vantorex {

// One line of the credits: a heading (font 10, 20 pixels), a name (font
// 11) or a small line (font 12), 12 pixels each.
struct TCredit_Line {
    enum Kind { Heading, Name, Small } Kind_Of;
    std::string Text;
};
const std::vector<TCredit_Line>& Credit_Lines();
// The pixels the lines take from top to bottom.
int Credit_Lines_Height();

class TDC_Dlg_StartMenu : public TDC_Screen_Dialog {
public:
    // has_last_game: whether "Resume Game" has something to resume.
    TDC_Dlg_StartMenu(TWDirectX* direct_x, TComponent* owner_form, std::function<bool()> has_last_game,
                      TGamma_Control* gamma = nullptr);
    // The same with a gamma control of its own, gone with the title.
    TDC_Dlg_StartMenu(TWDirectX* direct_x, TComponent* owner_form, std::function<bool()> has_last_game,
                      std::unique_ptr<TGamma_Control> gamma);
    ~TDC_Dlg_StartMenu() override;

    int Get_Width() override;
    int Get_Height() override;
    void On_Mouse_Up(TMouseButton button, TShiftState shift, int x, int y, bool outside) override;
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void Draw_Upkeep() override;
    void On_Reposition() override;
    void On_Timer() override;

    void Show_Buttons(bool show);
    void Show_Credits();
    void Close_Credits();
    void End_Intro();
    TDC_Text_Button& Button(int k) { return *buttons_.at(k - 1); }
    TDC_Text_Button& Close_Button() { return *close_; }

    // The intro plays once in a program run (tests put it back).
    static bool Intro_Played;
    // Played at start; the game's own theme when that file is missing.
    static constexpr const char* kTitle_Music = "Kethral- Vantorex-Track 07.mp3";
    static constexpr const char* kFallback_Music = "Theme.ogg";

    bool Credits_Shown = false;
    bool Intro_Phase_1 = false;
    bool Intro_Phase_2 = false;
    bool Fade_In = false;
    int Intro_Time = 0;
    int Fade_In_Time = 0;
    int Credits_Scroll_Timer = 0;
    int Credits_Scroll = 0;
    int Portrait_Timer = 0;
    std::string Portrait;  // the portrait shown ("" none)
    std::function<std::uint64_t()> Clock;

private:
    void Button_Click(const std::string& name);
    void Set_Ramp(const TGamma_Ramp& ramp);
    void Pick_Portrait();
    void Draw_Credits();

    std::function<bool()> has_last_game_;
    TGamma_Control* gamma_;
    std::unique_ptr<TGamma_Control> own_gamma_;
    std::unique_ptr<TWDirectDrawSurface> intro_, intro2_, background_, panel_, credits_, portrait_;
    std::array<std::unique_ptr<TDC_Text_Button>, 6> buttons_;
    std::unique_ptr<TDC_Text_Button> close_;
    std::uint64_t last_tick_ = 0;
};

}  // namespace vantorex
