// Arbitrary bytes as a system's map file, read with the game's own object
// kinds (headless: a mesh port that gives every model one small tree): a
// clean Game_Error, or a system and registry that were read whole. A system
// read whole must write what it reads back to the same bytes, so a real saved
// system goes through every record of every kind it holds and comes back
// unchanged. Any crash, leak, hang or other exception is a finding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "campaign/map_file.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "record_round_trip.h"
#include "saved_game_fuzz.h"
#include "space/ship_component_list.h"
#include "space/space_object_kinds_registration.h"
#include "space/space_object_list.h"

namespace {

using namespace vantorex;

// One system over its own world, as a load reads it.
struct TRead_System {
    TRead_System() {
        world.context.Meshes = &meshes;
        world.context.Components = &registry;
        world.context.Errors = &quiet;
    }
    fuzz::TQuiet_Reporter quiet;
    fuzz::TFuzz_World world;
    fuzz::TOne_Mesh_Port meshes;
    TShip_Component_List registry;
    TSpace_Object_List objects{world.context};
};

// The map file as Write_Map_File lays it out, with a fixed key so that two
// writes compare.
std::vector<std::uint8_t> Written(const TRead_System& system, std::int32_t stardate) {
    TValue_Writer writer;
    Write_Key_Header(writer, 1);
    Write_String(writer, "1.map");
    Write_Version(writer);
    Write_Integer(writer, stardate);
    system.objects.Save_Space_Object_List(writer);
    system.registry.Save_Ship_Component_List(writer);
    const auto bytes = writer.Bytes();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::TQuiet_Reporter quiet;
    static const bool kinds = (Register_Space_Object_Kinds(), Set_Error_Reporter(&quiet), true);
    (void)kinds;
    TRead_System first;
    std::int32_t stardate = 0;
    try {
        TValue_Reader reader(std::span<const std::uint8_t>(data, size));
        stardate = Read_Map_File(reader, "1.map", first.objects, first.registry);
    } catch (const Game_Error&) {
        return 0;
    }
    const std::vector<std::uint8_t> once = Written(first, stardate);
    TRead_System second;
    TValue_Reader again(std::span<const std::uint8_t>(once.data(), once.size()));
    // What it wrote it must read, and write the same again.
    if (Read_Map_File(again, "1.map", second.objects, second.registry) != stardate) __builtin_trap();
    if (Written(second, stardate) != once) __builtin_trap();
    return 0;
}
