// Arbitrary bytes as a system's map file: a clean Game_Error, or a system
// and registry that were read whole.

#include <cstddef>
#include <cstdint>
#include <span>

#include "campaign/map_file.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "saved_game_fuzz.h"
#include "space/ship_component_list.h"
#include "space/space_object_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantorex;
    fuzz::Register_Every_Kind();
    fuzz::TFuzz_World world;
    TSpace_Object_List objects(world.context);
    TShip_Component_List registry;
    try {
        TValue_Reader reader(std::span<const std::uint8_t>(data, size));
        Read_Map_File(reader, "fuzz.map", objects, registry);
    } catch (const Game_Error&) {
        return 0;
    }
    return 0;
}
