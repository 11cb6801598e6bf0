// Arbitrary bytes as a saved game's game.id: a clean Game_Error or a header
// that writes back and reads again to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "campaign/saved_game.h"
#include "foundation/game_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantorex;
    TGame_Id id;
    try {
        TValue_Reader reader(std::span<const std::uint8_t>(data, size));
        Read_Game_Id(reader, id);
    } catch (const Game_Error&) {
        return 0;
    }
    TValue_Writer writer;
    Write_Game_Id(writer, id);
    TGame_Id again;
    TValue_Reader reader(writer.Bytes());
    Read_Game_Id(reader, again);
    if (again.Description != id.Description || again.Map_File_Name != id.Map_File_Name ||
        again.Player_Ship_ID != id.Player_Ship_ID || again.Camera.Followed_Object_ID != id.Camera.Followed_Object_ID ||
        // Compared bit for bit: a not-a-number camera value must come back as it was.
        std::memcmp(again.Camera.Camera.data(), id.Camera.Camera.data(), sizeof id.Camera.Camera) != 0)
        __builtin_trap();
    return 0;
}
