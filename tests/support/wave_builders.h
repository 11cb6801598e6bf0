#pragma once
// Wave files built in memory for tests: a recipe of chunks, each of which a
// test can bend (sizes, tags, order, truncation).

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vantorex::test {

inline void Put_Word(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
inline void Put_Long(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put_Word(out, value & 0xFFFF);
    Put_Word(out, value >> 16);
}
inline void Put_Id(std::vector<std::uint8_t>& out, const std::string& id) { out.insert(out.end(), id.begin(), id.end()); }

// One chunk: id, payload, and the size written (the payload's by default).
struct Chunk {
    std::string Id;
    std::vector<std::uint8_t> Payload;
    long long Stated_Size = -1;
};

inline void Put_Chunk(std::vector<std::uint8_t>& out, const Chunk& chunk) {
    Put_Id(out, chunk.Id);
    Put_Long(out, static_cast<std::uint32_t>(chunk.Stated_Size >= 0 ? chunk.Stated_Size : chunk.Payload.size()));
    out.insert(out.end(), chunk.Payload.begin(), chunk.Payload.end());
    if (chunk.Payload.size() % 2 == 1) out.push_back(0);  // pad byte
}

// The 16 format bytes, then (for size 18 and more) the extra count and extras.
inline std::vector<std::uint8_t> Format_Payload(int tag, int channels, int rate, int bits,
                                                std::vector<std::uint8_t> extra = {}, bool with_count = false) {
    std::vector<std::uint8_t> p;
    const int align = channels * bits / 8;
    Put_Word(p, static_cast<std::uint32_t>(tag));
    Put_Word(p, static_cast<std::uint32_t>(channels));
    Put_Long(p, static_cast<std::uint32_t>(rate));
    Put_Long(p, static_cast<std::uint32_t>(rate * align));
    Put_Word(p, static_cast<std::uint32_t>(align));
    Put_Word(p, static_cast<std::uint32_t>(bits));
    if (with_count || !extra.empty()) {
        Put_Word(p, static_cast<std::uint32_t>(extra.size()));
        p.insert(p.end(), extra.begin(), extra.end());
    }
    return p;
}

// "RIFF" <size> "WAVE" and the chunks; riff_size -1 writes the true size.
inline std::vector<std::uint8_t> Make_Riff(const std::vector<Chunk>& chunks, long long riff_size = -1,
                                           const std::string& form = "WAVE", const std::string& id = "RIFF") {
    std::vector<std::uint8_t> body;
    Put_Id(body, form);
    for (const Chunk& chunk : chunks) Put_Chunk(body, chunk);
    std::vector<std::uint8_t> out;
    Put_Id(out, id);
    Put_Long(out, static_cast<std::uint32_t>(riff_size >= 0 ? riff_size : body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// 16-bit samples of a sine, interleaved over the channels (the right one
// quieter by right_scale).
inline std::vector<std::uint8_t> Sine_Samples(int frames, int channels, int rate, double hz = 440.0,
                                              double right_scale = 1.0) {
    std::vector<std::uint8_t> data;
    for (int f = 0; f < frames; ++f) {
        const double v = std::sin(2.0 * 3.14159265358979 * hz * f / rate) * 12000.0;
        for (int c = 0; c < channels; ++c) {
            const auto s = static_cast<std::int16_t>(c == 1 ? v * right_scale : v);
            Put_Word(data, static_cast<std::uint16_t>(s));
        }
    }
    return data;
}

// A plain PCM wave file.
inline std::vector<std::uint8_t> Make_Pcm_Wave(int channels, int rate, int bits, const std::vector<std::uint8_t>& data) {
    return Make_Riff({{"fmt ", Format_Payload(1, channels, rate, bits)}, {"data", data}});
}

inline std::vector<std::uint8_t> Make_Sine_Wave(int frames, int channels = 1, int rate = 22050) {
    return Make_Pcm_Wave(channels, rate, 16, Sine_Samples(frames, channels, rate));
}

}  // namespace vantorex::test
