#include "space/simulation_context.h"

#include "foundation/game_error.h"

namespace vantorex {

Game_Random& TSimulation_Context::Generator() const {
    if (!Random) throw Game_Error("The simulation has no random generator");
    return *Random;
}

}  // namespace vantorex
