/*
 * Reads RIFF WAVE images for the sound components a form can place, and turns them into platform
 * buffers. ParseRiffWave walks the chunk list with a private byte reader: it takes the format
 * chunk and stops at the data chunk. TWDirectSoundBasicBuffer::Start locates the named wave; Load
 * then reads its bytes, parses them, checks that the data chunk fits inside the image and hands
 * only the sample bytes to DXSound. TWDirectSoundBuffer::Start builds its basic buffers and Stop
 * tears down whichever were built, so new wave settings only take effect after a Stop and a new
 * Start.
 */
#include "engine/sound_buffer_components.h"

#include <algorithm>

#include "engine/image_files.h"
#include "engine/sound_base.h"
#include "engine/wave_files.h"

namespace vantorex {

namespace {

// Chunk identifiers, compared with the value Read_Long gives for the first four bytes of each
// chunk header.
constexpr std::uint32_t kRIFF = Four_CC('R', 'I', 'F', 'F');
constexpr std::uint32_t kWAVE = Four_CC('W', 'A', 'V', 'E');
constexpr std::uint32_t kFmt = Four_CC('f', 'm', 't', ' ');
constexpr std::uint32_t kFact = Four_CC('f', 'a', 'c', 't');
constexpr std::uint32_t kData = Four_CC('d', 'a', 't', 'a');
// The walk gives up when a skip lands exactly here.
constexpr std::uint64_t kWalk_Limit = 2048;

// A read position over the stream.
class Stream_Reader {
public:
    explicit Stream_Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t Position() const { return position_; }
    std::uint64_t Size() const { return bytes_.size(); }
    // Bytes copied, fewer at the end.
    std::size_t Read(std::uint8_t* destination, std::size_t count) {
        // A position already past the end, where Skip can put it, gives 0 available bytes instead
        // of an underflowed count, so later reads just come up short.
        const std::size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
        const std::size_t n = std::min(count, available);
        std::copy_n(bytes_.data() + position_, n, destination);
        position_ += n;
        return n;
    }
    bool Read_Long(std::uint32_t& value) {
        std::uint8_t b[4];
        if (Read(b, 4) != 4) return false;
        // Little-endian; b[3] is widened first so that shifting it by 24 stays in unsigned range.
        value = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
        return true;
    }
    // Unchecked: the position may pass the end, which Read then reports as no bytes.
    void Skip(std::uint64_t count) { position_ += count; }

private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};

// Decodes the 18-byte format record, little-endian; b must hold all 18 bytes, which the caller
// gives as a zero-filled array.
void Format_From_Bytes(const std::uint8_t* b, TWave_Format_Ex& f) {
    const auto word = [b](int at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); };
    const auto dword = [b](int at) {
        return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                          static_cast<std::uint32_t>(b[at + 3]) << 24);
    };
    f.wFormatTag = word(0);
    f.nChannels = word(2);
    f.nSamplesPerSec = dword(4);
    f.nAvgBytesPerSec = dword(8);
    f.nBlockAlign = word(12);
    f.wBitsPerSample = word(14);
    f.cbSize = word(16);
}

}  // namespace

bool ParseRiffWave(std::span<const std::uint8_t> stream, TRiff_Wave& wave) {
    wave = TRiff_Wave{};
    if (stream.empty()) return false;
    Stream_Reader in(stream);
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    if (!in.Read_Long(id) || !in.Read_Long(size)) return false;
    // The RIFF size must match the stream exactly: a 144-byte stream needs a size field of 136,
    // and any trailing or missing bytes refuse it.
    if (id != kRIFF || size != in.Size() - 8) return false;
    if (!in.Read_Long(id) || id != kWAVE) return false;

    for (;;) {
        // A stream that ends before its data chunk is not a wave.
        if (!in.Read_Long(id) || !in.Read_Long(size)) return false;
        std::uint64_t skip = size;
        // A format chunk is only taken while no nonzero tag has been read; later ones are skipped
        // like unknown chunks. At most 18 bytes are read, a shorter chunk leaves the rest of the
        // record zero, and skip covers whatever of the chunk was not read.
        if (id == kFmt && wave.Format.wFormatTag == 0) {
            std::uint8_t bytes[18] = {};
            const std::size_t wanted = std::min<std::uint32_t>(size, 18);
            const std::size_t read = in.Read(bytes, wanted);
            Format_From_Bytes(bytes, wave.Format);
            skip = size - read;
        } else if (id == kData) {
            wave.Data_Size = size;
            // The position right after the data chunk header is the first sample byte; the walk
            // ends here, so chunks after the data are never looked at.
            wave.Data_Offset = static_cast<std::uint32_t>(in.Position());
            break;
        } else if (id == kFact) {
            // Only compressed formats need it.
        }
        // Chunks are padded to an even length: a 7-byte chunk takes 8 bytes.
        in.Skip(skip + (size & 1));
        if (in.Position() == kWalk_Limit) break;
    }

    // Only tag 1 (PCM) passes; a walk that ended without a format chunk leaves the tag 0 and fails
    // here.
    if (wave.Format.wFormatTag != 1) return false;
    // A format without whole bytes per frame has no frame count (and no
    // sound); it is refused rather than divided by.
    const std::uint32_t rate = wave.Format.nSamplesPerSec;
    if (rate == 0 || wave.Format.nAvgBytesPerSec / rate == 0) return false;
    // Bytes per frame come from the average rate, not nBlockAlign: 16-bit stereo at 44100 gives
    // 176400 / 44100 = 4, so a 4000-byte data chunk holds 1000 frames.
    wave.Frames = wave.Data_Size / (wave.Format.nAvgBytesPerSec / rate);
    return true;
}

// ---- TWDirectSoundBasicBuffer

bool TWDirectSoundBasicBuffer::Start(TWDirectX& direct_x, const std::string& wave_name) {
    direct_x_ = &direct_x;
    wave_name_ = wave_name;
    // An active buffer keeps the wave it loaded; the call only records the component and the name.
    if (active_) return true;
    direct_x.Log_All("TDirectSoundBasicBuffer.Start");
    std::string path;
    bool is_resource = false;
    if (!LocateMediaFile(direct_x.ExecutableName, wave_name, direct_x.PathWaves, direct_x.PathWaves, "WAVE", path,
                         is_resource, direct_x.Files))
        return false;
    active_ = Load(direct_x, path, is_resource);
    return active_;
}

bool TWDirectSoundBasicBuffer::Load(TWDirectX& direct_x, const std::string& path, bool is_resource) {
    std::vector<std::uint8_t> bytes;
    if (!Read_Media(direct_x.Files, path, is_resource, "WAVE", bytes)) return false;
    if (!ParseRiffWave(bytes, wave_)) return false;
    // Fewer sample bytes than the data chunk states: the buffer would play
    // what was never filled.
    if (static_cast<std::uint64_t>(wave_.Data_Offset) + wave_.Data_Size > bytes.size()) return false;

    // The rate is capped at 2^30 so that it fits the int of Pcm_Format; channels and bits go to
    // Create_Buffer unchanged.
    const platform::Pcm_Format format{wave_.Format.nChannels, static_cast<int>(std::min(wave_.Format.nSamplesPerSec, 1u << 30)),
                                      wave_.Format.wBitsPerSample};
    // Without a device, the error logged below is this text; otherwise it is whatever
    // Create_Buffer leaves in error.
    std::string error = DXSound ? std::string() : "No sound device";
    if (DXSound) {
        // Only the data chunk's bytes are passed; the size check above keeps this span inside
        // bytes.
        const std::span<const std::uint8_t> samples(bytes.data() + wave_.Data_Offset, wave_.Data_Size);
        buffer_ = DXSound->Create_Buffer(format, samples, false, error);
    }
    if (!buffer_) {
        if (direct_x.LogType != TdxLogging::dxlogNone)
            direct_x.WriteLog(TWDirectX::FormatDXError(kDX_Kind_DirectSound, "", error));
        return false;
    }
    return true;
}

void TWDirectSoundBasicBuffer::Stop() {
    // The buffer is freed but wave_ is kept, so Wave() still describes the last file loaded.
    if (!active_) return;
    active_ = false;
    buffer_.reset();
}

// ---- TWDirectSoundBuffer

bool TWDirectSoundBuffer::Start(TWDirectX& direct_x) {
    if (active_) return true;
    direct_x.Log_All("TDirectSoundBuffer.Start");
    // Either simple_ or the list is started, never both.
    if (SimpleBuffer) {
        simple_.Start(direct_x, SimpleWave);
    } else {
        // The list is rebuilt on every Start, with one basic buffer per entry of Waves. Each is
        // kept even when its wave fails, so Buffer(i) matches Waves[i] as it was at Start.
        buffers_.clear();
        for (const std::string& wave : Waves) {
            buffers_.push_back(std::make_unique<TWDirectSoundBasicBuffer>(this));
            buffers_.back()->Start(direct_x, wave);
        }
    }
    // Active however many waves loaded; each result is read from the basic buffer's own Active.
    active_ = true;
    return true;
}

void TWDirectSoundBuffer::Stop() {
    if (!active_) return;
    active_ = false;
    // Every buffer Start made, however SimpleBuffer and Waves have changed
    // since.
    simple_.Stop();
    for (auto& buffer : buffers_) buffer->Stop();
    buffers_.clear();
}

}  // namespace vantorex
