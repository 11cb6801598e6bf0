#pragma once
// Shared by the fuzz targets of the saved-game files: a stand-in class for
// every space-object kind (holding the base record), so a saved system or
// an exported ship reads whatever classes the game has built, and a small
// simulation context to read systems over.

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/error_reports.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "space/simulation_context.h"
#include "space/space_object.h"
#include "space/space_object_kinds.h"

namespace vantorex::fuzz {

template <std::uint8_t Kind>
class TStand_In_Object : public TSpace_Object {
public:
    std::uint8_t Get_Kind() const override { return Kind; }
    std::uint8_t Get_Category() const override { return Kind; }
};

template <std::uint8_t Kind>
std::unique_ptr<TSpace_Object> Make_Stand_In() {
    return std::make_unique<TStand_In_Object<Kind>>();
}

template <std::uint8_t... Kinds>
void Register_Stand_Ins(std::integer_sequence<std::uint8_t, Kinds...>) {
    (Register_Space_Object_Kind(Kinds + 1, Make_Stand_In<Kinds + 1>), ...);
}

inline void Register_Every_Kind() {
    static const bool registered = (Register_Stand_Ins(std::make_integer_sequence<std::uint8_t, 17>{}), true);
    (void)registered;
}

// Reports go nowhere: a saved system names effects and classes that no
// campaign has loaded here, and the fuzzer would print every one of them.
class TQuiet_Reporter : public TError_Reporter {
public:
    void Display_Error_List(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    void Show_Message_Box(const std::string&, const std::string&) override {}
};

struct TFuzz_World {
    TFuzz_World() : random(1) {
        context.Random = &random;
        context.Options = &options;
    }
    Game_Random random;
    TGame_Options options;
    TSimulation_Context context;
};

}  // namespace vantorex::fuzz
