#pragma once
// The game's dialogs in one table: each one's name, how it is made, what
// its close leads to in the screen flow, and what of the flight view it
// keeps from sight. A new screen is one row of the table
// (screens/screen_table.cpp), with its name and results in
// screens/screen_names.h and, when its close leads anywhere, its step of the
// flow in screens/dc_main_flow.cpp.

#include <memory>
#include <string>

#include "screens/screen_names.h"

namespace vantorex {

class TDC_Main;
class TDC_Screen_Dialog;

// What an open dialog keeps from sight, as bits.
enum TScreen_Cover : unsigned {
    Covers_Nothing = 0,
    // The 3D scene is not drawn under it.
    Covers_Scene = 1,
    // The HUD, its panels and its lines, is not drawn.
    Covers_HUD = 2,
    // The same, but only while it was opened from the title.
    Covers_HUD_From_Title = 4,
    // The "Shuttle" and "LRS Button" buttons are hidden.
    Covers_Site_Buttons = 8,
};

struct TScreen_Entry {
    const char* Name;
    // The dialog, set up for this opening; null when it cannot be shown now
    // (the maps without a game). Null for the message and progress boxes,
    // which the root makes itself.
    std::unique_ptr<TDC_Screen_Dialog> (*Make)(TDC_Main& main);
    // The step of the screen flow once it has closed, with the result it
    // closed with; null where closing is all.
    void (TDC_Main::*Closed)(int result, const TDC_Screen_Dialog* dialog);
    unsigned Covers;
    // What the player is told in place of the dialog when it cannot be
    // made (null: its name), and the result it is then taken to close with.
    const char* Stand_In;
    int Stand_In_Result;
    // The dialog whose field it is kept in, when not its own: only one of
    // them is open at a time.
    const char* Shares_Field;
};

// The row of a dialog name; null for a name the game has no dialog of.
const TScreen_Entry* Find_Screen(const std::string& dialog_name);

}  // namespace vantorex
