#include "screens/dc_main.h"
#include "screens/flight_commands.h"
#include "screens/hud_input.h"
#include "screens/key_commands.h"

namespace vantorex {

bool TDC_Main::On_Key_Down(std::uint16_t& key, TShiftState shift) {
    TKey_Situation situation;
    situation.In_Game = In_Game;
    situation.Dialog_Open = Is_Dialog_Open();
    situation.Camera_Mode = Flight ? Flight->Camera_Mode() : 0;
    const TKey_Decision decision = Decide_Key(situation, key, shift, Machine_Key_Bindings());
    if (decision.Consume) Key_Consumed = true;
    switch (decision.Action) {
        case TKey_Action::Game_Menu: Launch_Game_Menu(); break;
        case TKey_Action::Camera_Offset:
            if (Flight) Flight->Move_Camera_Offset(decision.Distance_Change, decision.Height_Change);
            break;
        case TKey_Action::Command:
            if (Flight) Execute_Command(*Flight, decision.Command);
            break;
        case TKey_Action::None: break;
    }
    return decision.Handled;
}

void TDC_Main::On_Mouse_Down(TMouseButton button, TShiftState, int x, int y) {
    if (!Flight) return;
    TFlight_Mouse_State state;
    state.In_Game = In_Game;
    state.Paused = session_.Paused();
    Flight_Mouse_Down(*Flight, Current_HUD_Frame(), state, button, x, y);
}

}  // namespace vantorex
