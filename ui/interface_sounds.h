#pragma once
// The sounds the controls make ("Button Click", "Select Item", "Window
// Opened", "Window Closed"), played by event name through the sound front
// end. Tests put a recorder in place of the player.

#include <functional>
#include <string>

namespace vantorex {

using TInterface_Sound_Player = std::function<void(const std::string& event_name)>;

void Play_Interface_Sound(const std::string& event_name);
// Replaces the player (empty: back to the sound front end); returns the
// previous one.
TInterface_Sound_Player Set_Interface_Sound_Player(TInterface_Sound_Player player);

}  // namespace vantorex
