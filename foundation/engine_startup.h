#pragma once
// Start-up and shutdown of what the launcher already needs: the random
// generator, the machine options, the path settings, the debug settings and
// log, the HUD settings and the fonts. The program entry calls Engine_Startup
// once, before any window exists, and Engine_Shutdown last.

#include <cstdint>
#include <functional>
#include <optional>

namespace vantorex {

struct TEngine_Startup_Hooks {
    // Seed of the game's random generator; a fresh one from the clock when empty.
    std::optional<std::uint64_t> Seed{};
    // The display layer makes the two game fonts available, and drops them.
    std::function<void()> Install_Game_Fonts{};
    std::function<void()> Remove_Game_Fonts{};
};

// Uses the roots of User_Folders() (set them first). Problems in the settings
// files are shown by their loaders and never stop start-up: always true.
bool Engine_Startup(const TEngine_Startup_Hooks& hooks = {});

// Frees what Engine_Startup made, in order; always true.
bool Engine_Shutdown();

}  // namespace vantorex
