#pragma once
// The sound-buffer components a form can place: TWDirectSoundBasicBuffer is
// one plain buffer loaded from one wave found in the waves folder, read by
// its own RIFF chunk walker; TWDirectSoundBuffer owns either one basic buffer
// or one per line of its wave list. The game's own effects go through the
// sound list instead.
//
// Both have the small component interface of the wrapper library:
// Start(DirectX component), Stop, Active. A wave that cannot be found, read
// or played leaves its basic buffer inactive; a platform failure is written
// to the DirectX component's log and stops nothing else.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/direct_x.h"
#include "platform/audio_device.h"

namespace vantorex {

// The 18-byte wave format record.
struct TWave_Format_Ex {
    std::uint16_t wFormatTag = 0;
    std::uint16_t nChannels = 0;
    std::uint32_t nSamplesPerSec = 0;
    std::uint32_t nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0;
    std::uint16_t wBitsPerSample = 0;
    std::uint16_t cbSize = 0;
};

struct TRiff_Wave {
    TWave_Format_Ex Format;
    std::uint32_t Data_Size = 0;
    // Position of the first sample byte in the stream.
    std::uint32_t Data_Offset = 0;
    // Data size / (average bytes per second / samples per second).
    std::uint32_t Frames = 0;
};

// Walks the chunks of a RIFF WAVE stream for its format and data chunk.
// True only for PCM with a format whose bytes per frame are at least 1.
bool ParseRiffWave(std::span<const std::uint8_t> stream, TRiff_Wave& wave);

class TWDirectSoundBasicBuffer : public TComponent {
public:
    explicit TWDirectSoundBasicBuffer(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TWDirectSoundBasicBuffer() override { Stop(); }

    // Finds the wave along the DirectX component's waves folder and loads
    // it; false (inactive) on any failure. An active buffer stays as it is.
    bool Start(TWDirectX& direct_x, const std::string& wave_name);
    void Stop();
    bool Active() const { return active_; }

    const std::string& Wave_Name() const { return wave_name_; }
    const TRiff_Wave& Wave() const { return wave_; }
    // The platform buffer while active.
    platform::Sound_Buffer* Buffer() const { return buffer_.get(); }

private:
    bool Load(TWDirectX& direct_x, const std::string& path, bool is_resource);

    TWDirectX* direct_x_ = nullptr;
    std::string wave_name_;
    TRiff_Wave wave_;
    std::unique_ptr<platform::Sound_Buffer> buffer_;
    bool active_ = false;
};

class TWDirectSoundBuffer : public TComponent {
public:
    explicit TWDirectSoundBuffer(TComponent* owner = nullptr) : TComponent(owner), simple_(this) {}
    ~TWDirectSoundBuffer() override { Stop(); }

    bool SimpleBuffer = true;
    std::string SimpleWave;
    std::vector<std::string> Waves;

    // Starts the single buffer, or one basic buffer per line of Waves in
    // order; active afterwards whatever the buffers' results. True.
    bool Start(TWDirectX& direct_x);
    // Stops and frees every buffer that Start made.
    void Stop();
    // Started and stopped with the DirectX component (the basic buffers are
    // not: their owner starts them).
    TComponent_Kind Kind() const override { return TComponent_Kind::Sound_Buffer; }
    void Component_Start(TWDirectX& direct_x) override { Start(direct_x); }
    void Component_Stop() override { Stop(); }
    bool Active() const { return active_; }

    TWDirectSoundBasicBuffer& Simple() { return simple_; }
    int BufferCount() const { return static_cast<int>(buffers_.size()); }
    TWDirectSoundBasicBuffer* Buffer(int index) const {
        return index >= 0 && index < BufferCount() ? buffers_[static_cast<std::size_t>(index)].get() : nullptr;
    }

private:
    TWDirectSoundBasicBuffer simple_;
    std::vector<std::unique_ptr<TWDirectSoundBasicBuffer>> buffers_;
    bool active_ = false;
};

}  // namespace vantorex
