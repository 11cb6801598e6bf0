// The dialogs the root controller can open in this version of the game.

#include "screens/dc_main.h"
#include "screens/dlg_difficulty.h"
#include "screens/dlg_mission_status.h"
#include "screens/dlg_mission_text.h"
#include "screens/dlg_select_campaign.h"
#include "screens/dlg_ship_status.h"
#include "screens/dlg_starting_ship.h"
#include "screens/title_start_menu.h"

namespace vantorex {

bool Game_Screen_Dialog_Built(const std::string& dialog_name) {
    return dialog_name == "Dlg Start Menu" || dialog_name == "Dlg Select Campaign" ||
           dialog_name == "Dlg Game Difficulty" || dialog_name == "Dlg Select Starting Ship" ||
           dialog_name == "Dlg Ship Status" || dialog_name == "Dlg Mission Status" ||
           dialog_name == "Dlg Planet Mission Text";
}

std::unique_ptr<TDC_Screen_Dialog> Make_Game_Screen_Dialog(const std::string& dialog_name, TDC_Main& main) {
    TWDirectX* const dx = main.DirectX;
    TComponent* const owner = main.Owner_Form;
    if (dialog_name == "Dlg Start Menu") {
        TGame_Session_Port& session = main.Session();
        return std::make_unique<TDC_Dlg_StartMenu>(dx, owner, [&session] { return session.Has_Last_Game(); });
    }
    if (dialog_name == "Dlg Select Campaign") return std::make_unique<TDC_Dlg_Select_Campaign>(dx, owner);
    if (dialog_name == "Dlg Game Difficulty") return std::make_unique<TDC_Dlg_Difficulty>(dx, owner);
    if (dialog_name == "Dlg Select Starting Ship") {
        auto dialog = std::make_unique<TDC_Dlg_Starting_Ship>(dx, owner);
        dialog->Warn = [&main](const std::string& caption, const std::string& text) {
            main.Launch_Message(caption, text, 1, 0, 0);
        };
        return dialog;
    }
    if (dialog_name == "Dlg Mission Status")
        return std::make_unique<TDC_Dlg_Mission_Status>(dx, owner, main.Session().Game_State());
    if (dialog_name == "Dlg Planet Mission Text") {
        auto dialog = std::make_unique<TDC_Dlg_Mission_Text>(dx, owner, main.Session().Game_State());
        const TSite_Choice& site = main.Remembered_Site;
        dialog->Show_Site_Text(site.Site_ID, site.Site_Name, site.Site_Key);
        return dialog;
    }
    if (dialog_name == "Dlg Ship Status")
        return std::make_unique<TDC_Dlg_Ship_Status>(dx, owner, main.Session().Game_State());
    return nullptr;
}

}  // namespace vantorex
