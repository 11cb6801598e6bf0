// Fuzz target: the tga reader never reads or writes outside its buffers and
// refuses bad files with a Game_Error only.

#include <cstddef>
#include <cstdint>

#include "engine/tga_image.h"
#include "foundation/game_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto image = vantorex::Read_Tga({data, size});
        if (image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height) __builtin_trap();
    } catch (const vantorex::Game_Error&) {
    }
    return 0;
}
