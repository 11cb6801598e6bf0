// The dialogs the root controller can open in this version of the game.

#include "screens/dc_main.h"
#include "campaign/saved_game.h"
#include "screens/dlg_difficulty.h"
#include "screens/dlg_galaxy_map.h"
#include "screens/dlg_system_map.h"
#include "screens/game_session.h"
#include "screens/dlg_select_campaign.h"
#include "screens/dlg_starting_ship.h"
#include "screens/title_start_menu.h"

namespace vantorex {

// Builds the screen dialogs that this program has, by name. Game_Screen_Dialog_Built says whether
// a name is one of the six known ones, and Make_Game_Screen_Dialog builds that dialog from the
// controller's DirectX object and owner form. The start menu gets a callback that asks the session
// for a last game, and the starting-ship dialog gets a warning callback routed to the controller's
// message box. Both callbacks capture by reference, so the session and the controller must outlive
// the dialog. The two maps also need a TGame_Session with a game state, so for them a true from
// Game_Screen_Dialog_Built can still meet a null from Make_Game_Screen_Dialog.
bool Game_Screen_Dialog_Built(const std::string& dialog_name) {
    return dialog_name == "Dlg Start Menu" || dialog_name == "Dlg Select Campaign" ||
           dialog_name == "Dlg Game Difficulty" || dialog_name == "Dlg Select Starting Ship" ||
           dialog_name == "Dlg Galaxy Map" || dialog_name == "Dlg System Map";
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
    if (dialog_name == "Dlg Galaxy Map" || dialog_name == "Dlg System Map") {
        // The maps read the game in play; without one there is nothing to show.
        auto* session = dynamic_cast<TGame_Session*>(&main.Session());
        TGame_State* state = session ? session->State() : nullptr;
        if (!state) return nullptr;
        if (dialog_name == "Dlg System Map")
            return std::make_unique<TDC_Dlg_System_Map>(dx, owner, *state, Game_System_Map_View_Port(dx));
        return std::make_unique<TDC_Dlg_Galaxy_Map>(dx, owner, state->Campaign.Galaxy_Map,
                                                    state->Campaign.Current_Location.Map_Name);
    }
    return nullptr;
}

}  // namespace vantorex
