// Arbitrary bytes as a saved game's campaign file (header, version, body, and
// the grid check): a clean Game_Error, never a crash, hang or huge allocation.

#include <cstddef>
#include <cstdint>
#include <span>

#include "campaign/saved_game.h"
#include "foundation/game_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantorex;
    TCampaign campaign;
    try {
        TValue_Reader reader(std::span<const std::uint8_t>(data, size));
        Read_Campaign_File(reader, campaign, "campaign.dat");
    } catch (const Game_Error&) {
        return 0;
    }
    if (campaign.Square_Size <= 0) __builtin_trap();
    return 0;
}
