// Fuzz target: the bmp reader never reads outside its input and refuses bad
// files with a Game_Error only.

#include <cstddef>
#include <cstdint>

#include "foundation/game_error.h"
#include "platform/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto image = vantorex::platform::Read_Bmp({data, size});
        if (image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height) __builtin_trap();
    } catch (const vantorex::Game_Error&) {
    }
    return 0;
}
