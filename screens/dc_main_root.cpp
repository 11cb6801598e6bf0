/*
 * Provides a session that cannot run a game, and builds the main window's root. Each
 * TNo_Game_Session method fails with a fixed message for the player. Make_Main_Window_Root builds
 * a TDC_Main over the given session, wraps it in a TDisplay_Class_Root, and points the root's
 * callbacks at the controller. The callbacks capture a raw pointer to the controller, which the
 * root owns, so they are valid only while the root lives.
 */
#include "screens/dc_main_root.h"

#include "campaign/saved_game.h"
#include "engine/basic_surface.h"
#include "foundation/quit_request.h"
#include "screens/component_popup.h"
#include "screens/dc_main.h"
#include "screens/held_component.h"
#include "space/ship_component.h"
#include "ui/interface_blits.h"

namespace vantorex {

bool TNo_Game_Session::Create_Campaign(const TNew_Game_Choice&, std::vector<std::string>& errors) {
    errors.push_back("Starting a game is not part of this version of the game yet.");
    return false;
}

bool TNo_Game_Session::Load_Last_Game(std::string& error) {
    error = "There is no game to resume.";
    return false;
}

bool TNo_Game_Session::Save_To_Slot(int, const std::string&, std::string& error) {
    error = "There is no game to save.";
    return false;
}

bool TNo_Game_Session::Load_From_Slot(int, std::string& error) {
    error = "Loading a game is not part of this version of the game yet.";
    return false;
}

bool TNo_Game_Session::Start_Next_Campaign(const std::string&, std::vector<std::string>& errors) {
    errors.push_back("There is no game to carry over.");
    return false;
}

std::unique_ptr<TRoot_Controller> Make_Main_Window_Root(TWDirectX& direct_x, TFrm_Main& form,
                                                        TGame_Session_Port& session, TDC_Main** main) {
    auto controller = std::make_unique<TDC_Main>(&direct_x, &form, session);
    TDC_Main* raw = controller.get();
    // The out-pointer is optional, and the controller it receives stays owned by the root.
    if (main) *main = raw;
    // Quit ends the program in order once the frame under way is over; the
    // window must not be taken down from inside its own dispatch.
    raw->Close_Window = [] { Note_Quit_Request(); };
    auto root = std::make_unique<TDisplay_Class_Root>(std::move(controller));
    root->Launch_Message = [raw](const std::string& caption, const std::string& text, int buttons, int ok,
                                 int cancel) { raw->Launch_Message(caption, text, buttons, ok, cancel); };
    root->Launch_Next_Campaign_Question = [raw](const std::string& name) { raw->Launch_Next_Campaign_Question(name); };
    root->View_Covered = [raw](bool covered) {
        if (covered)
            raw->Set_View_Covered();
        else
            raw->Clear_View_Covered();
    };
    // The held component is drawn in place of the pointer, and the popup
    // over everything, once per frame.
    root->Is_Comp_In_Hand = [raw] {
        // No hand counts as not holding.
        const THeld_Component* hand = raw->Session().Inventory_Hand();
        return hand && hand->Is_Holding();
    };
    root->Show_Component_Picture = [raw](int x, int y) {
        THeld_Component* hand = raw->Session().Inventory_Hand();
        TGame_State* state = raw->Session().Game_State();
        if (!hand || !state || !Interface_Blits) return;
        // The held component is looked up in the game state's registry, and nothing is drawn if
        // none is found.
        if (const TShip_Component* held = hand->Held(state->Registry))
            Interface_Blits->Draw_Component_Picture(held->Picture_Index, x, y, false, 0);
    };
    root->Draw_Component_Report = [] {
        // A report ID of 0 means no popup is up.
        if (!Interface_Blits || Component_Popup().Report_ID() == 0) return;
        TWDirectDrawBasicSurface* back = Interface_Blits->Back_Buffer();
        if (!back || !back->Active()) return;
        Component_Popup().Component_Report(*Interface_Blits, back->Canvas(), Interface_Blits->Get_Screen_Width(),
                                           Interface_Blits->Get_Screen_Height());
        back->ReleaseCanvasDC();
    };
    root->Repeat_Pace = [raw](int key, std::uint32_t shift, bool latest) {
        return raw->Key_Repeat_Pace(key, shift, latest);
    };
    root->HUD_Message = [raw](const std::string& text, int colour) {
        // The int colour is passed on as an unsigned 32-bit value.
        raw->Add_HUD_Message(text, static_cast<std::uint32_t>(colour));
    };
    return root;
}

}  // namespace vantorex
