// The dialogs the root controller can open in this version of the game.

#include "engine/sound.h"
#include "screens/dc_main.h"
#include "campaign/saved_game.h"
#include "screens/dlg_controls.h"
#include "screens/dlg_dead.h"
#include "screens/dlg_difficulty.h"
#include "screens/dlg_galaxy_map.h"
#include "screens/dlg_game_menu.h"
#include "screens/dlg_game_options.h"
#include "screens/dlg_highscores.h"
#include "screens/dlg_jobs.h"
#include "screens/dlg_inventory.h"
#include "screens/dlg_inventory_repairs.h"
#include "screens/key_commands.h"
#include "screens/store_info.h"
#include "screens/dlg_load_save.h"
#include "screens/dlg_mission_status.h"
#include "screens/dlg_mission_text.h"
#include "screens/dlg_planet.h"
#include "screens/dlg_repair_options.h"
#include "screens/dlg_system_map.h"
#include "screens/key_commands.h"
#include "screens/dlg_select_campaign.h"
#include "screens/dlg_ship_status.h"
#include "screens/dlg_starting_ship.h"
#include "screens/title_start_menu.h"
// The shipyard
#include "foundation/path_settings.h"
#include "screens/dlg_ship_purchase.h"
#include "screens/ship_purchase_info.h"
#include "shell/display_object.h"

namespace vantorex {

bool Game_Screen_Dialog_Built(const std::string& dialog_name) {
    return dialog_name == "Dlg Start Menu" || dialog_name == "Dlg Select Campaign" ||
           dialog_name == "Dlg Game Difficulty" || dialog_name == "Dlg Select Starting Ship" ||
           dialog_name == "Dlg Game Menu" || dialog_name == "Dlg Game Options" || dialog_name == "Dlg Controls" ||
           dialog_name == "Dlg Load Save" || dialog_name == "Dlg Highscores" || dialog_name == "Dlg Dead" ||
           dialog_name == "Dlg Ship Status" || dialog_name == "Dlg Mission Status" ||
           dialog_name == "Dlg Planet Mission Text" ||
           dialog_name == "Dlg Planet" || dialog_name == "Dlg Jobs" || dialog_name == "Dlg Mission Text" ||
           dialog_name == "Dlg Galaxy Map" || dialog_name == "Dlg System Map" ||
           dialog_name == "Dlg Ship Purchase" ||
           dialog_name == "Dlg Inventory" || dialog_name == "Repair Options";
}

std::unique_ptr<TDC_Screen_Dialog> Make_Game_Screen_Dialog(const std::string& dialog_name, TDC_Main& main) {
    TWDirectX* const dx = main.DirectX;
    TComponent* const owner = main.Owner_Form;
    if (dialog_name == "Dlg Start Menu") {
        TGame_Session_Port& session = main.Session();
        return std::make_unique<TDC_Dlg_StartMenu>(dx, owner, [&session] { return session.Has_Last_Game(); },
                                                   std::make_unique<TScreen_Gamma>(Window_Gamma_Output(dx)));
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
    if (dialog_name == "Dlg Game Menu") return std::make_unique<TDC_Dlg_Game_Menu>(dx, owner);
    if (dialog_name == "Dlg Game Options") {
        auto dialog = std::make_unique<TDC_Dlg_Game_Options>(dx, owner);
        TGame_Session_Port& session = main.Session();
        dialog->Start_Music = [&session] {
            const std::string music = session.Current_Map_Music();
            if (!music.empty()) Play_Music_Track(music);
        };
        return dialog;
    }
    if (dialog_name == "Dlg Controls") return std::make_unique<TDC_Dlg_Controls>(dx, owner);
    if (dialog_name == "Dlg Load Save") {
        auto dialog = std::make_unique<TDC_Dlg_Load_Save>(dx, owner, main.Session());
        if (main.Saving_Game)
            dialog->Set_Save_Mode();
        else
            dialog->Set_Load_Mode();
        dialog->Show_Progress = [&main](const std::string& text, int percent) {
            TDC_Dlg_Progress* progress = main.Show_Progress();
            progress->Set_Progress_Text(text);
            progress->Set_Progress_Percent(percent);
        };
        dialog->Close_Progress = [&main] { main.Close_Progress(); };
        dialog->Show_Error = [&main](const std::string& text) { main.Launch_Message("Error", text, 1, 0, 0); };
        return dialog;
    }
    if (dialog_name == "Dlg Highscores") return std::make_unique<TDC_Dlg_Highscores>(dx, owner);
    if (dialog_name == "Dlg Dead") {
        TGame_Session_Port& session = main.Session();
        return std::make_unique<TDC_Dlg_Dead>(dx, owner, [&session] {
            const std::string music = session.Death_Music();
            if (!music.empty()) Play_Music_Track(music);
        });
    }
    if (dialog_name == "Dlg Mission Status")
        return std::make_unique<TDC_Dlg_Mission_Status>(dx, owner, main.Session().Game_State());
    if (dialog_name == "Dlg Planet Mission Text") {
        auto dialog = std::make_unique<TDC_Dlg_Mission_Text>(dx, owner, main.Session().Game_State());
        const TSite_Choice& site = main.Remembered_Site;
        dialog->Show_Site_Text(site.Site_ID, site.Site_Name, site.Site_Key);
        return dialog;
    }
    if (dialog_name == "Dlg Mission Text")
        return std::make_unique<TDC_Dlg_Mission_Text>(dx, owner, main.Session().Game_State());
    if (dialog_name == "Dlg Planet") {
        TGame_Session_Port& session = main.Session();
        return std::make_unique<TDC_Dlg_Planet>(dx, owner, session.Game_State(), session.Job_Board());
    }
    if (dialog_name == "Dlg Jobs") {
        TGame_Session_Port& session = main.Session();
        auto dialog = std::make_unique<TDC_Dlg_Jobs>(dx, owner, session.Game_State(), session.Job_Board());
        const TSite_Choice& site = main.Remembered_Site;
        dialog->Open_Job_Centre(site.Site_ID, site.Site_Name, site.Site_Key, site.Site_Type);
        return dialog;
    }
    if (dialog_name == "Dlg Ship Status")
        return std::make_unique<TDC_Dlg_Ship_Status>(dx, owner, main.Session().Game_State());
    if (dialog_name == "Dlg Galaxy Map" || dialog_name == "Dlg System Map") {
        // The maps read the game in play; without one there is nothing to show.
        TGame_State* state = main.Session().Game_State();
        if (!state) return nullptr;
        // Each map closes by the key that opens it, as the player bound it;
        // without a plain key bound the map keeps its default key.
        constexpr int kDisplay_Quadrant_Map_Command = 21, kDisplay_System_Map_Command = 22;
        const auto bound_key = [](int command, std::uint16_t fallback) -> std::uint16_t {
            const std::int32_t key = Machine_Key_Bindings()(command);
            return key > 0 && key < 256 ? static_cast<std::uint16_t>(key) : fallback;
        };
        if (dialog_name == "Dlg System Map") {
            auto map = std::make_unique<TDC_Dlg_System_Map>(dx, owner, *state, Game_System_Map_View_Port(dx));
            map->Map_Key = bound_key(kDisplay_System_Map_Command, map->Map_Key);
            return map;
        }
        auto map = std::make_unique<TDC_Dlg_Galaxy_Map>(dx, owner, state->Campaign.Galaxy_Map,
                                                        state->Campaign.Current_Location.Map_Name);
        map->Map_Key = bound_key(kDisplay_Quadrant_Map_Command, map->Map_Key);
        return map;
    }
    if (dialog_name == "Dlg Ship Purchase") {
        // The shipyard of the section the planet screen went to.
        auto dialog = std::make_unique<TDC_Dlg_Ship_Purchase>(dx, owner, main.Session().Game_State(),
                                                              Path_Settings.get(), Ship_Purchase_Info());
        dialog->Ship_Replaced = [](std::uint16_t ship_id) {
            if (!Display_Object) return;
            Display_Object->Set_Camera_Object(ship_id);
            Display_Object->Set_Camera_Follow(true);
            Display_Object->Load_XFile_Textures(ship_id);
        };
        const TSite_Choice& site = main.Remembered_Site;
        dialog->Open_Shipyard(site.Site_ID, site.Site_Name, site.Site_Key, site.Site_Type);
        return dialog;
    }
    if (dialog_name == "Dlg Inventory") {
        const int mode = main.Inventory_Mode();
        auto dialog = std::make_unique<TDC_Dlg_Inventory>(dx, owner, mode == kInventory_Mode_Spacedock,
                                                          main.Session().Game_State(), main.Session().Inventory_Hand());
        dialog->Show_Message = [&main](const std::string& caption, const std::string& text) {
            main.Launch_Message(caption, text, 1, 0, 0);
        };
        dialog->Clock = main.Clock;
        dialog->Key_Binding = Machine_Key_Bindings();
        dialog->Setup_Inventory_Mode(mode);
        Connect_Repair_Options(*dialog, main);
        if (mode == kInventory_Mode_Spacedock) {
            const TSite_Choice& site = main.Remembered_Site;
            dialog->Load_Store(&Store_Info(), site.Site_ID, site.Site_Name, site.Site_Key, site.Site_Type);
        }
        return dialog;
    }
    if (dialog_name == "Repair Options") return std::make_unique<TDC_Dlg_Repair_Options>(dx, owner);
    return nullptr;
}

}  // namespace vantorex
