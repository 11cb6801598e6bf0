#pragma once
// A sound device without output, for tests and tools: it keeps the rules of
// the real one (play does not restart, stop keeps the position, deferred
// settings, mono 3D data) and records what was asked of it. Time does not
// pass by itself: a test ends a sound with Finish or a track with End_Track.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio_device.h"

namespace vantorex::platform {

struct Recording_State;

class Recording_Sound_Buffer : public Sound_Buffer {
public:
    struct Settings {
        Sound_3D_Mode Mode = Sound_3D_Mode::Normal;
        float Min_Distance = 1.0f;
        float Max_Distance = 1e9f;
        D3DVECTOR Position;
        D3DVECTOR Velocity;
        float Gain = 1.0f;
    };

    Recording_Sound_Buffer(std::shared_ptr<Recording_State> state, int samples, bool three_d, int channels,
                           std::size_t bytes);
    ~Recording_Sound_Buffer() override;

    // Names for the record: "#<id>"; duplicates share Samples.
    int Id = 0;
    int Samples = 0;
    std::size_t Bytes = 0;
    // Where playing has got to, in frames; Advance moves it.
    std::uint32_t Play_Position = 0;
    Settings Pending;
    Settings Committed;

    // A one-shot reaching its end: stopped, back at the start.
    void Finish();
    void Advance(std::uint32_t frames) { Play_Position += frames; }

    bool Is_3D() const override { return three_d_; }
    int Channels() const override { return channels_; }
    void Play(bool looping) override;
    void Stop() override;
    void Rewind() override;
    bool Playing() const override { return playing_; }
    bool Looping() const override { return looping_; }
    std::uint32_t Position() const override { return Play_Position; }
    void Set_Gain(float gain) override { Pending.Gain = gain; }
    Sound_3D_Mode Mode() const override { return Pending.Mode; }
    void Set_Mode(Sound_3D_Mode mode) override { Pending.Mode = mode; }
    void Set_Min_Distance(float distance) override { Pending.Min_Distance = distance; }
    void Set_Max_Distance(float distance) override { Pending.Max_Distance = distance; }
    void Set_Position(const D3DVECTOR& position) override { Pending.Position = position; }
    void Set_Velocity(const D3DVECTOR& velocity) override { Pending.Velocity = velocity; }

private:
    void Record(const std::string& what);

    std::shared_ptr<Recording_State> state_;
    bool three_d_;
    int channels_;
    bool playing_ = false;
    bool looping_ = false;
};

class Recording_Music_Stream : public Music_Stream {
public:
    Recording_Music_Stream(std::shared_ptr<Recording_State> state, std::string path);
    ~Recording_Music_Stream() override;

    std::string Path;
    int Plays_From_Start = 0;
    // The track ends: the end signal is called and the next Update reports
    // it.
    void End_Track();

    void Play_From_Start() override;
    void Stop() override;
    bool Playing() const override { return playing_; }
    void Set_Level(int level) override;
    int Level() const override { return level_; }
    bool Update() override;
    void Set_End_Signal(std::function<void()> signal) override { end_signal_ = std::move(signal); }

private:
    std::shared_ptr<Recording_State> state_;
    std::function<void()> end_signal_;
    bool playing_ = false;
    bool ended_ = false;
    int level_ = 1000;
};

struct Recording_State {
    // "#<id> play once", "#<id> play loop", "#<id> stop", "#<id> rewind",
    // "#<id> released", "commit", "interface <bytes> gain <g>",
    // "music open <path>", "music play <path>", "music stop <path>",
    // "music level <level>", "music close <path>".
    std::vector<std::string> Log;
    std::vector<Recording_Sound_Buffer*> Buffers;
    Recording_Music_Stream* Music = nullptr;
    int Next_Id = 1;
    int Next_Samples = 1;
};

class Recording_Sound_Device : public Sound_Device {
public:
    Recording_Sound_Device();
    ~Recording_Sound_Device() override;

    // Switches to make the next requests fail.
    bool Fail_Create = false;
    bool Fail_Duplicate = false;

    std::vector<std::string>& Log() { return state_->Log; }
    // Live buffers in the order they were made.
    const std::vector<Recording_Sound_Buffer*>& Buffers() const { return state_->Buffers; }
    // The music stream opened last, while it lives.
    Recording_Music_Stream* Music() const { return state_->Music; }

    struct Interface_Sound {
        Pcm_Format Format;
        std::vector<std::uint8_t> Data;
        float Gain = 1.0f;
    };
    std::vector<Interface_Sound> Interface_Sounds;
    bool Interface_Playing = false;

    Listener_Parameters Pending_Listener;
    Listener_Parameters Committed_Listener;
    int Commits = 0;

    std::unique_ptr<Sound_Buffer> Create_Buffer(const Pcm_Format& format, std::span<const std::uint8_t> data,
                                                bool three_d, std::string& error) override;
    std::unique_ptr<Sound_Buffer> Duplicate_Buffer(const Sound_Buffer& source) override;
    void Set_Listener(const Listener_Parameters& listener) override { Pending_Listener = listener; }
    void Commit_Deferred_Settings() override;
    bool Play_Interface_Sound(const Pcm_Format& format, std::span<const std::uint8_t> data, float gain,
                              std::string& error) override;
    bool Interface_Sound_Playing() const override { return Interface_Playing; }
    void Stop_Interface_Sound() override { Interface_Playing = false; }
    // Opens any file that exists.
    std::unique_ptr<Music_Stream> Open_Music(const std::string& path, std::string& error) override;

private:
    std::shared_ptr<Recording_State> state_;
};

}  // namespace vantorex::platform
