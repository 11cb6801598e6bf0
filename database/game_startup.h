#pragma once
// Start-up and shutdown of the game layer: what needs a running display
// device. Game_Startup makes the game's global objects in a fixed order;
// Game_Shutdown frees them and empties every definition set, so nothing of a
// game outlives it.
//
// The objects of the display, the simulation, the campaign and the screens
// belong to later layers, which hand in how to make and free each of them.

#include <functional>

namespace vantorex {

struct TGame_Object_Hooks {
    std::function<void()> Create{};
    std::function<void()> Free{};
};

struct TGame_Startup_Hooks {
    TGame_Object_Hooks Texture_List{};
    TGame_Object_Hooks Display_Object{};
    TGame_Object_Hooks Space_Object_List{};
    TGame_Object_Hooks Component_Registry{};
    TGame_Object_Hooks Character{};
    TGame_Object_Hooks Campaign{};
    TGame_Object_Hooks Store_Info{};
    TGame_Object_Hooks Ship_Purchase_Info{};
    std::function<void()> Start_Sound_System{};
    std::function<void()> Stop_Sound_System{};
};

// Makes, in order: the game options, the texture list, the display object,
// the space-object list, the component registry, the character, the
// campaign, the store and ship-purchase states, the enemy, component and
// mesh class lists; then starts the sound system. Always true.
bool Game_Startup(const TGame_Startup_Hooks& hooks = {});

// Frees what Game_Startup made, in order, and empties every definition set
// and the current campaign and map classes. Always true.
bool Game_Shutdown();

}  // namespace vantorex
