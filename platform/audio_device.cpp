/*
 * Checks whether a PCM format can back a buffer, and mixes interleaved multichannel samples down
 * to one channel. The OpenAL device calls Check_Pcm_Format before it makes any buffer, and calls
 * Downmix_To_Mono for stereo data that goes into a 3D buffer.
 */
#include "platform/audio_device.h"

namespace vantorex::platform {

std::string Check_Pcm_Format(const Pcm_Format& format) {
    if (format.Channels != 1 && format.Channels != 2)
        return "Unsupported channel count " + std::to_string(format.Channels);
    if (format.Bits_Per_Sample != 8 && format.Bits_Per_Sample != 16)
        return "Unsupported sample size " + std::to_string(format.Bits_Per_Sample) + " bits";
    if (format.Samples_Per_Second < kMin_Sample_Rate || format.Samples_Per_Second > kMax_Sample_Rate)
        return "Unsupported sample rate " + std::to_string(format.Samples_Per_Second) + " Hz";
    return {};
}

std::vector<std::uint8_t> Downmix_To_Mono(const Pcm_Format& format, std::span<const std::uint8_t> data) {
    const int channels = format.Channels;
    const std::size_t block = static_cast<std::size_t>(format.Block_Align());
    // Mono data, or a format whose frame size comes out as 0, is returned as a plain copy.
    if (channels <= 1 || block == 0) return {data.begin(), data.end()};
    // Only whole frames count: 7 bytes of 16-bit stereo (block 4) give one frame, and the last 3
    // bytes are dropped.
    const std::size_t frames = data.size() / block;
    std::vector<std::uint8_t> mono;
    if (format.Bits_Per_Sample == 8) {
        mono.resize(frames);
        for (std::size_t f = 0; f < frames; ++f) {
            int sum = 0;
            for (int c = 0; c < channels; ++c) sum += data[f * block + c];
            // Integer division truncates, so samples 255 and 0 average to 127.
            mono[f] = static_cast<std::uint8_t>(sum / channels);
        }
    } else {
        mono.resize(frames * 2);
        for (std::size_t f = 0; f < frames; ++f) {
            int sum = 0;
            for (int c = 0; c < channels; ++c) {
                const std::size_t at = f * block + static_cast<std::size_t>(c) * 2;
                // Rebuilds each little-endian 16-bit sample as a signed value, so bytes 0x00, 0xFF
                // give -256.
                sum += static_cast<std::int16_t>(static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8)));
            }
            // An average of int16 values stays within the int16 range, so the cast back keeps its
            // value; the sample is then stored low byte first.
            const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(sum / channels));
            mono[f * 2] = static_cast<std::uint8_t>(sample & 0xFF);
            mono[f * 2 + 1] = static_cast<std::uint8_t>(sample >> 8);
        }
    }
    return mono;
}

}  // namespace vantorex::platform
