// Fuzz target: the jpeg reader never reads or writes outside its buffers,
// never ends the process from inside libjpeg, and refuses bad files with a
// Game_Error only.

#include <cstddef>
#include <cstdint>

#include "foundation/game_error.h"
#include "platform/jpeg_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto image = vantorex::platform::Read_Jpeg({data, size});
        if (image.Width <= 0 || image.Height <= 0 ||
            image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height)
            __builtin_trap();
    } catch (const vantorex::Game_Error&) {
    }
    return 0;
}
