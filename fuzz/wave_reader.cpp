// Fuzz target: the game's wave reader never reads outside its input, and
// what it accepts is whole frames of PCM the sound device can take.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sound_base.h"
#include "engine/wave_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);

    // The calls one by one, with small reads.
    vantorex::TWave_Handle handle;
    vantorex::TWave_Format format;
    vantorex::MMCKINFO riff;
    if (vantorex::WaveOpenMemory(bytes, handle, format, riff).Ok()) {
        if (!handle || !format || format->Bytes().size() != 18u + format->Extra_Size()) __builtin_trap();
        vantorex::MMCKINFO chunk;
        if (vantorex::WaveStartDataRead(handle, chunk, riff) == 0) {
            std::uint8_t piece[7];
            std::uint32_t read = 0;
            for (int i = 0; i < 64 && chunk.cksize > 0; ++i) {
                if (!vantorex::WaveReadFile(handle, sizeof piece, piece, chunk, read).Ok()) break;
                if (read > sizeof piece) __builtin_trap();
            }
        }
        vantorex::WaveCloseReadFile(handle, format);
    } else if (handle || format) {
        __builtin_trap();
    }

    // The whole-file read every buffer maker uses.
    vantorex::TWave_Sound sound;
    if (vantorex::Read_Wave_Sound_From_Memory(std::move(bytes), sound).Ok()) {
        if (!vantorex::platform::Check_Pcm_Format(sound.Format).empty() || sound.Data.empty() ||
            sound.Data.size() % static_cast<std::size_t>(sound.Format.Block_Align()) != 0)
            __builtin_trap();
    }
    return 0;
}
