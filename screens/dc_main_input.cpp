/*
 * Handles keyboard and mouse input for the root controller. Each key builds a situation (in game,
 * dialog open, and camera mode, which is 0 without a flight port) and passes it with the machine's
 * key bindings to the shared key functions. On_Key_Down carries out the chosen action and returns
 * Handled, and Key_Repeat_Pace returns the repeat pace. Mouse presses go to the flight handler
 * with the current HUD frame, only when a flight port exists.
 */
#include "screens/dc_main.h"
#include "screens/flight_commands.h"
#include "screens/hud_input.h"
#include "screens/key_commands.h"

namespace vantorex {

namespace {

TKey_Situation Key_Situation(bool in_game, bool dialog_open, const TFlight_Command_Port* flight) {
    TKey_Situation situation;
    situation.In_Game = in_game;
    situation.Dialog_Open = dialog_open;
    situation.Camera_Mode = flight ? flight->Camera_Mode() : 0;
    return situation;
}

}  // namespace

Key_Pace TDC_Main::Key_Repeat_Pace(int key, TShiftState shift, bool latest) {
    // Keys outside 1 to 0xFFFF get no pace, because the cast below would wrap them; for example,
    // 0x10001 would become 1.
    if (key <= 0 || key > 0xFFFF) return Key_Pace::None;
    return vantorex::Key_Repeat_Pace(Key_Situation(In_Game, Is_Dialog_Open(), Flight),
                                     static_cast<std::uint16_t>(key), shift, Machine_Key_Bindings(), latest);
}

bool TDC_Main::On_Key_Down(std::uint16_t& key, TShiftState shift) {
    const TKey_Situation situation = Key_Situation(In_Game, Is_Dialog_Open(), Flight);
    const TKey_Decision decision = Decide_Key(situation, key, shift, Machine_Key_Bindings());
    // Consume only ever sets the flag here, and it is separate from the Handled value returned.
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
