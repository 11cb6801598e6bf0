/*
 * Encodes 16-bit PCM into Ogg Vorbis or MP3 files through libsndfile. The Vorbis path writes the
 * file, reads it back whole, and rewrites every page's serial number with Set_Ogg_Serial_Number,
 * which recomputes each page checksum with Ogg_Crc and Put_Long. It then writes the file again.
 * The MP3 path is a single libsndfile write at a constant bit rate.
 */
#include "platform/audio_encoder.h"

#include <sndfile.h>

#include <array>
#include <fstream>
#include <iterator>

namespace vantorex::platform {

namespace {

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected,
// starting from 0.
std::uint32_t Ogg_Crc(const std::uint8_t* data, std::size_t size) {
    // The table is built once, on the first call: entry i is i shifted into the top byte and run
    // through eight shift-and-xor steps.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    // Takes one byte per step, most significant bits first, because this CRC is not reflected.
    for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// Stores the value little-endian, the byte order of Ogg header fields.
void Put_Long(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

bool Set_Ogg_Serial_Number(std::vector<std::uint8_t>& ogg, std::uint32_t serial) {
    std::size_t at = 0;
    while (at < ogg.size()) {
        // Each page needs a 27-byte header that begins with "OggS". Anything else, including
        // trailing bytes too short for a header, makes the function return false.
        if (ogg.size() - at < 27 || ogg[at] != 'O' || ogg[at + 1] != 'g' || ogg[at + 2] != 'g' || ogg[at + 3] != 'S')
            return false;
        const std::size_t segments = ogg[at + 26];
        if (ogg.size() - at < 27 + segments) return false;
        std::size_t body = 0;
        // The body length is the sum of the segment table entries: a table of 255, 255, 10 gives a
        // 520-byte body.
        for (std::size_t i = 0; i < segments; ++i) body += ogg[at + 27 + i];
        const std::size_t page = 27 + segments + body;
        if (ogg.size() - at < page) return false;
        Put_Long(&ogg[at + 14], serial);
        // The checksum field at offset 22 must be zero while the CRC is computed over the page's
        // header and body; the serial number is at offset 14.
        Put_Long(&ogg[at + 22], 0);
        Put_Long(&ogg[at + 22], Ogg_Crc(&ogg[at], page));
        at += page;
    }
    // An empty buffer counts as zero pages and returns true.
    return true;
}

bool Write_Ogg_Vorbis(const std::string& path, int channels, int rate, std::span<const std::int16_t> samples,
                      double quality, std::string& error) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        error = sf_strerror(nullptr);
        return false;
    }
    // Quality is passed as a double, the type this command reads.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // Only whole frames count: with 2 channels, 5 samples give 2 frames.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const sf_count_t written = sf_writef_short(file, samples.data(), frames);
    // The file is closed before it is read back, so every page is on disk.
    sf_close(file);
    if (written != frames) {
        error = "Short write";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A fixed serial replaces the one the library chose, so repeated runs give identical bytes.
    if (!Set_Ogg_Serial_Number(bytes, 0x56544E58u)) {
        error = "Not an Ogg stream";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "Cannot write " + path;
        return false;
    }
    return true;
}

bool Write_Mp3(const std::string& path, int channels, int rate, std::span<const std::int16_t> samples,
               double compression, std::string& error) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    // sf_format_check returns false when the linked libsndfile has no MPEG writer, and this
    // happens before any file is opened.
    if (!sf_format_check(&info)) {
        error = "This libsndfile cannot write MP3";
        return false;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        error = sf_strerror(nullptr);
        return false;
    }
    int mode = SF_BITRATE_MODE_CONSTANT;
    sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const sf_count_t written = sf_writef_short(file, samples.data(), frames);
    // Unlike the Vorbis path, a failing close also counts as a failed write here.
    const int closed = sf_close(file);
    if (written != frames || closed != 0) {
        error = "Short write";
        return false;
    }
    return true;
}

}  // namespace vantorex::platform
