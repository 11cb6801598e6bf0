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

// Puts the game screens into the main window's services; session gives the
// running game once the window asks for its root (none: a session that
// cannot start a game, so the title screen shows and says why).
void Add_Game_Screens(TMain_Window_Services& services, std::function<TGame_Session_Port*()> session = {});

// The stand-in while the game session is not part of the program: no game
// to resume, and a new career says it cannot start yet.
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
};

}  // namespace vantorex
