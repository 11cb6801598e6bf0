#pragma once
// "Dlg Game Menu": the running game's menu. Buttons 1 to 7 close it with
// their number ("Load Game", "Save Game", "Options", "Controls", "High
// Scores", "Next Campaign", "Quit Game"), "Close", Escape and the menu's own
// key with 0. "Next Campaign" is offered only while a next campaign waits.

#include <array>
#include <memory>

#include "foundation/enumerations.h"
#include "screens/dlg_screen_dialog.h"

namespace vantorex {

class TDC_Dlg_Game_Menu : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 390;
    // The key command that opens (and closes) the menu.
    static constexpr int kMenu_Key_Command = static_cast<int>(Key_Command::Display_Game_Menu);

    TDC_Dlg_Game_Menu(TWDirectX* direct_x, TComponent* owner_form);
    ~TDC_Dlg_Game_Menu() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    int Get_Game_Menu_Result() const { return Result; }
    // Buttons 1 .. 7; 8 is "Close".
    TDC_Text_Button& Button(int k) { return *buttons_.at(k - 1); }

protected:
    void Button_Click(const std::string& name) override;

private:
    std::array<std::unique_ptr<TDC_Text_Button>, 8> buttons_;
};

}  // namespace vantorex
