#pragma once
// The game screens in the main window: the root controller "Main Window"
// made through the window's factory, wired to the window's entry points
// (message boxes, the next-campaign question, full-screen dialogs, HUD
// lines, closing the window).

#include <functional>
#include <memory>

#include "screens/game_session_port.h"
#include "shell/frm_main.h"

namespace vantorex {

class TDC_Main;

// The root of the main window over a game session (kept alive by the
// caller), and the TDC_Main inside it when main is given.
std::unique_ptr<TRoot_Controller> Make_Main_Window_Root(TWDirectX& direct_x, TFrm_Main& form,
                                                        TGame_Session_Port& session, TDC_Main** main = nullptr);

// The session when there is nothing to play on (the display object or the
// paths did not come up): the title screen shows, there is no game to
// resume, and a new career says it cannot start.
class TNo_Game_Session : public TGame_Session_Port {
public:
    bool Create_Campaign(const TNew_Game_Choice& choice, std::vector<std::string>& errors) override;
    bool Has_Last_Game() const override { return false; }
    bool Load_Last_Game(std::string& error) override;
    bool Save_To_Slot(int slot, const std::string& description, std::string& error) override;
    bool Load_From_Slot(int slot, std::string& error) override;
    void Game_Tick(bool) override {}
    bool In_Game() const override { return false; }
    bool Player_Dead() const override { return false; }
    void End_Game() override {}
    TGame_Session_Summary Summary() const override { return {}; }
    bool Start_Next_Campaign(const std::string& campaign_folder, std::vector<std::string>& errors) override;
    THeld_Component* Inventory_Hand() override { return nullptr; }
    bool Paused() const override { return false; }
    void Set_Paused(bool) override {}
    bool Blink_Phase() const override { return true; }
    int Target_Cycle_Index() const override { return 0; }
    void Set_Target_Cycle_Index(int) override {}
};

}  // namespace vantorex
