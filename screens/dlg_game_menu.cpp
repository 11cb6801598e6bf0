/*
 * Builds the running game's menu from the rows of kGame_Menu_Buttons. The constructor makes one
 * text button per row, On_Reposition lays them out from the same rows, and a click closes the menu
 * with the clicked row's result. Escape and the menu's own key command are both turned into a
 * click on the Close row.
 */
#include "screens/dlg_game_menu.h"

#include "foundation/game_options.h"
#include "foundation/machine_options.h"
#include "screens/key_commands.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"

namespace vantorex {

namespace {
// Scans the table at compile time for the row whose result is Close and yields its name. With no
// such row it yields an empty name, which no row's name matches, so Button_Click then closes
// nothing.
constexpr const char* Close_Button_Name() {
    for (const TGame_Menu_Button& row : kGame_Menu_Buttons)
        if (row.Result == TGame_Menu_Result::Close) return row.Name;
    return "";
}
}  // namespace

TDC_Dlg_Game_Menu::TDC_Dlg_Game_Menu(TWDirectX* direct_x, TComponent* owner_form)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Game_Menu_Bitmap_Path() : std::string()) {
    // Read only once, here: whether Next Campaign is enabled is fixed when the menu is built and
    // does not follow later changes while it stays open.
    const bool next_campaign_waits = Game_Options && !Game_Options->Pending_Next_Campaign.empty();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const TGame_Menu_Button& row = kGame_Menu_Buttons[i];
        buttons_[i] = Make_Button(row.Name, 2, row.Caption);
        if (row.Needs_Next_Campaign) buttons_[i]->Enabled = next_campaign_waits;
    }
}

TDC_Dlg_Game_Menu::~TDC_Dlg_Game_Menu() {
    for (auto& button : buttons_) button.reset();
}

void TDC_Dlg_Game_Menu::Button_Click(const std::string& name) {
    for (const TGame_Menu_Button& row : kGame_Menu_Buttons)
        if (name == row.Name) Close_With(row.Result);
}

bool TDC_Dlg_Game_Menu::On_Key_Down(std::uint16_t& key, TShiftState shift) {
    if (key != VK_ESCAPE && !Is_Command_Key(kMenu_Key_Command, key, shift)) return false;
    Button_Click(Close_Button_Name());
    return true;
}

void TDC_Dlg_Game_Menu::On_Reposition() {
    // All buttons share one x, centring kButton_Width across the menu's Width; each row then adds
    // only its own Top.
    const int x = Left + Width / 2 - kButton_Width / 2;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->Setup_Button(kGame_Menu_Buttons[i].Name, x, Top + kGame_Menu_Buttons[i].Top);
}

void TDC_Dlg_Game_Menu::Draw() { Draw_Background(); }

}  // namespace vantorex
