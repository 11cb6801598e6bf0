// Arbitrary bytes as the object section of a saved system, after its key
// header. Every kind is stood in for by a class that holds the base record,
// so the fuzzer reaches the section's own checks (counts, kinds, IDs and
// order, the system's size) and the base record. A damaged section must raise
// Game_Error and leave the list as it was; any crash, leak, hang or other
// exception is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "foundation/game_error.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/value_stream.h"
#include "space/simulation_context.h"
#include "space/space_object.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"

namespace {

using namespace vantorex;

template <std::uint8_t Kind>
class TStand_In : public TSpace_Object {
public:
    std::uint8_t Get_Kind() const override { return Kind; }
    std::uint8_t Get_Category() const override { return Kind; }
};

template <std::uint8_t Kind>
std::unique_ptr<TSpace_Object> Make() {
    return std::make_unique<TStand_In<Kind>>();
}

template <std::uint8_t... Kinds>
void Register_All(std::integer_sequence<std::uint8_t, Kinds...>) {
    (Register_Space_Object_Kind(Kinds + 1, Make<Kinds + 1>), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (Register_All(std::make_integer_sequence<std::uint8_t, 17>{}), true);
    (void)registered;
    Game_Random random(1);
    TGame_Options options;
    TSimulation_Context context;
    context.Random = &random;
    context.Options = &options;
    TSpace_Object_List list(context);
    list.Add_Object(std::make_unique<TStand_In<4>>());
    try {
        TValue_Reader reader(std::span<const std::uint8_t>(data, size));
        Read_Key_Header(reader);
        list.Load_Space_Object_List(reader, "fuzz.map");
    } catch (const Game_Error&) {
        if (list.Count() != 1 || !list.Find_By_ID(1)) __builtin_trap();
        return 0;
    }
    // A section read whole can be written and walked again.
    TValue_Writer writer;
    Write_Key_Header(writer, 1);
    list.Save_Space_Object_List(writer);
    for (int i = 1; i <= list.Count(); ++i)
        if (const TSpace_Object* object = list.Get_Object_At(i); object && list.Find_By_ID(object->Get_ID()) != object)
            __builtin_trap();
    list.Rebuild_Grid();
    list.Purge_Deleted();
    return 0;
}
