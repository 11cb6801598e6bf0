// Arbitrary bytes as one saved ship record (the mesh object's record, then
// the ship's 35 groups with its inventory and AI mind), after its key header.
// A damaged record must raise Game_Error and leave the ship's own values as
// they were; a record read whole must write back the bytes it writes a second
// time, and its statistics must recalculate over its inventory without
// reading past a table. Any crash, leak, hang or other exception is a finding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/game_error.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/value_stream.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"

namespace {

using namespace vantorex;

std::vector<std::uint8_t> Written(const TShip& ship) {
    TValue_Writer writer;
    Write_Key_Header(writer, 1);
    ship.Save_To_Stream(writer);
    const auto bytes = writer.Bytes();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TShip ship;
    try {
        TValue_Reader reader(std::span<const std::uint8_t>(data, size));
        Read_Key_Header(reader);
        ship.Load_From_Stream(reader);
    } catch (const Game_Error&) {
        if (!(ship.Fields() == TShip().Fields())) __builtin_trap();
        return 0;
    }

    const std::vector<std::uint8_t> first = Written(ship);
    TShip copy;
    TValue_Reader again(std::span<const std::uint8_t>(first.data(), first.size()));
    Read_Key_Header(again);
    copy.Load_From_Stream(again);  // what it wrote it must read
    if (Written(copy) != first) __builtin_trap();

    // A registry with a few components, whatever IDs the inventory names.
    Game_Random random(1);
    TGame_Options options;
    TShip_Component_List registry;
    for (int i = 0; i < 4; ++i) {
        TShip_Component component;
        component.Tonnage_Space = 5;
        component.Tonnage_Structure = 10;
        component.Reload_Time = i * 500;
        component.Effects.Add_Effect(static_cast<std::uint8_t>(1 + i * 13), 3.0, 1.0);
        registry.Add_Component(component);
    }
    TSimulation_Context context;
    context.Random = &random;
    context.Options = &options;
    context.Components = &registry;
    copy.Set_Context(&context);
    copy.Recalculate_Ship_Stats();
    return 0;
}
