// Arbitrary bytes as ExportCharacter.dat: a clean Game_Error, or a character,
// ship and cargo that register in a fresh registry.

#include <cstddef>
#include <cstdint>
#include <span>

#include "campaign/export_character.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "saved_game_fuzz.h"
#include "space/ship_component_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantorex;
    fuzz::Register_Every_Kind();
    try {
        TValue_Reader reader(std::span<const std::uint8_t>(data, size));
        TImported_Character imported = Read_Export_Character(reader);
        TShip_Component_List registry;
        Register_Imported_Components(imported, registry);
    } catch (const Game_Error&) {
        return 0;
    }
    return 0;
}
