#pragma once
// What every part of the simulation shares for one system in play: the game's
// one random generator, the options that scale a step (time rate, difficulty),
// and the ports through which the headless simulation reaches the world above
// it (sound, drawing, the campaign, the player). Every random draw of the
// simulation goes through `Random`, so one seed and one input script replay a
// run exactly.
//
// Ports are added here as the parts that need them arrive; each has a
// recording stand-in in tests/space/ so the simulation runs in a unit test.

#include "foundation/game_options.h"
#include "foundation/game_random.h"

namespace vantorex {

struct TSimulation_Context {
    Game_Random* Random = nullptr;
    TGame_Options* Options = nullptr;
};

}  // namespace vantorex
