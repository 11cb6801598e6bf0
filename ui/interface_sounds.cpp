/*
 * Sends interface sound events to one replaceable player kept in a function-local static; while
 * that player is empty, events go to Play_UI_Sound.
 */
#include "ui/interface_sounds.h"

#include "engine/sound.h"

namespace vantorex {

namespace {
TInterface_Sound_Player& Player() {
    static TInterface_Sound_Player player;
    return player;
}
}  // namespace

void Play_Interface_Sound(const std::string& event_name) {
    if (Player())
        Player()(event_name);
    else
        Play_UI_Sound(event_name);
}

TInterface_Sound_Player Set_Interface_Sound_Player(TInterface_Sound_Player player) {
    // The old player is moved out before the new one is stored, so the caller gets it back.
    TInterface_Sound_Player previous = std::move(Player());
    Player() = std::move(player);
    return previous;
}

}  // namespace vantorex
