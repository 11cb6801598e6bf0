#pragma once
// Mouse presses in flight: the fighter orders panel, the weapon-bank
// buttons, the speed bar and the row of usable items on the HUD overlay,
// and clicks in space (pick a target, drop the held component, steer).
// Where a press lands is worked out apart from what it does, so the hit
// areas can be checked at their edges.

#include <cstdint>

#include "foundation/hud_settings.h"
#include "ui/display_class.h"

namespace vantorex {

class TFlight_Command_Port;

// The HUD as laid out on the screen.
struct THUD_Frame {
    int Left = 0, Top = 0;  // the HUD origin
    int Width = 0, Height = 0;  // the overlay's size
    bool Fighter_Panel_Shown = false;
    THUD_Point Fighter_Control;
    THUD_Point Speed_Bar;
    THUD_Point Comps_For_Use_Start;
};

enum class THUD_Area {
    Space,          // outside the panel and the overlay
    Fighter_Panel,  // on the panel but on no row
    Fighter_Row,    // Index 0 .. 4
    Weapon_Bank,    // Index 1 .. 4
    Speed_Bar,      // Fraction 0 .. 1 of the maximum speed
    Comp_For_Use,   // Index 1 .. 10
    Overlay,        // any other point of the overlay
};

struct THUD_Hit {
    THUD_Area Area = THUD_Area::Space;
    int Index = 0;
    double Fraction = 0.0;
};

// Every rectangle includes its edges.
THUD_Hit HUD_Hit_At(const THUD_Frame& frame, int x, int y);

struct TFlight_Mouse_State {
    bool In_Game = false;
    bool Paused = false;
};

// A press that reached the root controller (no control lies under it).
void Flight_Mouse_Down(TFlight_Command_Port& port, const THUD_Frame& frame, const TFlight_Mouse_State& state,
                       TMouseButton button, int x, int y);

// The HUD of the display object and the HUD settings as they stand (all 0
// without them).
THUD_Frame Current_HUD_Frame();

}  // namespace vantorex
