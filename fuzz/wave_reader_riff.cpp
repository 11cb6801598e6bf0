// Fuzz target: the RIFF walker of the sound-buffer components never reads
// outside its input, and a wave it accepts has a frame size to count by.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/sound_buffer_components.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantorex::TRiff_Wave wave;
    if (vantorex::ParseRiffWave(std::span<const std::uint8_t>(data, size), wave)) {
        if (wave.Format.wFormatTag != 1 || wave.Format.nSamplesPerSec == 0 ||
            wave.Format.nAvgBytesPerSec < wave.Format.nSamplesPerSec)
            __builtin_trap();
        if (wave.Data_Size > 0 && wave.Data_Offset > size) __builtin_trap();
    }
    return 0;
}
