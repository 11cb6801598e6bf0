#include "screens/dlg_game_menu.h"

#include "foundation/game_options.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"

namespace vantorex {

namespace {
constexpr const char* kCaptions[8] = {"Load Game", "Save Game",     "Options",   "Controls",
                                      "High Scores", "Next Campaign", "Quit Game", "Close"};

std::string Button_Name(int k) { return k == 8 ? "Button Close" : "Button " + std::to_string(k); }
}  // namespace

TDC_Dlg_Game_Menu::TDC_Dlg_Game_Menu(TWDirectX* direct_x, TComponent* owner_form)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Game_Menu_Bitmap_Path() : std::string()) {
    for (int k = 1; k <= 8; ++k) buttons_[k - 1] = Make_Button(Button_Name(k), 2, kCaptions[k - 1]);
    Button(6).Enabled = Game_Options && !Game_Options->Pending_Next_Campaign.empty();
}

TDC_Dlg_Game_Menu::~TDC_Dlg_Game_Menu() {
    for (auto& button : buttons_) button.reset();
}

void TDC_Dlg_Game_Menu::Button_Click(const std::string& name) {
    for (int k = 1; k <= 8; ++k)
        // Buttons 1 to 7 close with their own number; the eighth is Close.
        if (name == Button_Name(k)) Close_With(k == 8 ? TGame_Menu_Result::Close : static_cast<TGame_Menu_Result>(k));
}

bool TDC_Dlg_Game_Menu::On_Key_Down(std::uint16_t& key, TShiftState shift) {
    bool own_key = false;
    if (Machine_Options && key != 0) {
        // The binding as the key commands match it: Ctrl adds its offset.
        const std::int32_t value =
            key + ((shift & ssCtrl) ? TMachine_Options::Ctrl_Key_Offset : 0);
        own_key = Machine_Options->Key(kMenu_Key_Command) == value;
    }
    if (key != VK_ESCAPE && !own_key) return false;
    Button_Click(Button_Name(8));
    return true;
}

void TDC_Dlg_Game_Menu::On_Reposition() {
    const int x = Left + Width / 2 - 98;
    for (int k = 1; k <= 7; ++k) buttons_[k - 1]->Setup_Button(Button_Name(k), x, Top + 36 + (k - 1) * 41);
    buttons_[7]->Setup_Button(Button_Name(8), x, Top + 330);
}

void TDC_Dlg_Game_Menu::Draw() { Draw_Background(); }

}  // namespace vantorex
