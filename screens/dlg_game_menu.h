#pragma once
// "Dlg Game Menu": the running game's menu. Every button is one row of
// kGame_Menu_Buttons: its name, its caption, the result it closes the menu
// with and where it sits. Escape and the menu's own key press "Close".
// "Next Campaign" is offered only while a next campaign waits.
//
// The picture has a well under each choice: tools/make_ui_images.py counts
// the table's Game_Menu_Row rows, draws that many wells, places Close below
// them and writes the menu's size into screens/game_menu_picture.h. A new
// choice is a row here (Game_Menu_Row numbered on) and a run of the tool.

#include <array>
#include <memory>

#include "foundation/enumerations.h"
#include "screens/dlg_screen_dialog.h"
#include "screens/game_menu_picture.h"
#include "screens/screen_names.h"

namespace vantorex {

struct TGame_Menu_Button {
    const char* Name;
    const char* Caption;
    TGame_Menu_Result Result;
    int Top;  // below the menu's top; every button is centred across it
    bool Needs_Next_Campaign = false;
};

// The menu's choices stand in one column, 41 pixels apart from y 36; Close
// stands apart at the foot, where the picture draws it a well of its own.
constexpr int Game_Menu_Row(int row) {
    return game_menu_picture::kFirst_Top + (row - 1) * game_menu_picture::kPitch;
}

inline constexpr auto kGame_Menu_Buttons = std::to_array<TGame_Menu_Button>({
    {"Button 1", "Load Game", TGame_Menu_Result::Load_Game, Game_Menu_Row(1)},
    {"Button 2", "Save Game", TGame_Menu_Result::Save_Game, Game_Menu_Row(2)},
    {"Button 3", "Options", TGame_Menu_Result::Options, Game_Menu_Row(3)},
    {"Button 4", "Controls", TGame_Menu_Result::Controls, Game_Menu_Row(4)},
    {"Button 5", "High Scores", TGame_Menu_Result::High_Scores, Game_Menu_Row(5)},
    {"Button 6", "Next Campaign", TGame_Menu_Result::Next_Campaign, Game_Menu_Row(6), true},
    {"Button 7", "Quit Game", TGame_Menu_Result::Quit_Game, Game_Menu_Row(7)},
    {"Button Close", "Close", TGame_Menu_Result::Close, game_menu_picture::kClose_Top},
});
static_assert(kGame_Menu_Buttons.size() == game_menu_picture::kChoices + 1,
              "Dlg_GameMenu.bmp has a well for each choice: run tools/make_ui_images.py");

class TDC_Dlg_Game_Menu : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = game_menu_picture::kWidth;
    static constexpr int kHeight = game_menu_picture::kHeight;
    static constexpr int kButton_Width = game_menu_picture::kButton_Width;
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
    // The button of row `k` of kGame_Menu_Buttons, from 1.
    TDC_Text_Button& Button(int k) { return *buttons_.at(k - 1); }

protected:
    void Button_Click(const std::string& name) override;

private:
    std::array<std::unique_ptr<TDC_Text_Button>, kGame_Menu_Buttons.size()> buttons_;
};

}  // namespace vantorex
