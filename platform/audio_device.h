#pragma once
// The sound side of the platform: one sound device with its 3D listener,
// sound buffers made from PCM samples, a channel for interface sounds and
// streamed music.
//
// The game was written against a device whose rules are kept here whatever
// the library underneath does:
// - Positions, velocities and orientations are in the game's left-handed
//   world (x right, y up, z forward); the implementation converts.
// - Play on a playing buffer never restarts it: only its looping flag
//   changes. Stop keeps the play position; the next Play goes on from there.
// - 3D buffers hold mono samples: stereo data is mixed down when the buffer
//   is made.
// - A 3D buffer is silent while the listener is farther away than its
//   maximum distance.
// - 3D settings, gains and the listener are deferred: nothing of them is
//   heard until Commit_Deferred_Settings, which applies every change made
//   since the last commit at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"

namespace vantorex::platform {

// Samples as a wave file stores them: interleaved, 8-bit unsigned or 16-bit
// signed little-endian.
struct Pcm_Format {
    int Channels = 1;
    int Samples_Per_Second = 22050;
    int Bits_Per_Sample = 16;

    int Block_Align() const { return Channels * Bits_Per_Sample / 8; }
    friend bool operator==(const Pcm_Format&, const Pcm_Format&) = default;
};

// Lowest and highest sample rates a buffer accepts.
inline constexpr int kMin_Sample_Rate = 100;
inline constexpr int kMax_Sample_Rate = 200000;

// Empty when buffers can be made in the format, else the reason.
std::string Check_Pcm_Format(const Pcm_Format& format);

// One channel from each frame, the average of its channels (a trailing part
// frame is dropped). Mono data comes back unchanged.
std::vector<std::uint8_t> Downmix_To_Mono(const Pcm_Format& format, std::span<const std::uint8_t> data);

enum class Sound_3D_Mode {
    Normal,   // placed in the world
    Disable,  // no 3D processing: heard at the listener
};

struct Listener_Parameters {
    D3DVECTOR Position;
    D3DVECTOR Velocity;
    D3DVECTOR Front{0, 0, 1};
    D3DVECTOR Top{0, 1, 0};
    float Distance_Factor = 1.0f;
    float Rolloff_Factor = 1.0f;
    float Doppler_Factor = 1.0f;
};

// One secondary buffer: samples and the voice that plays them. Duplicates
// share their samples.
class Sound_Buffer {
public:
    virtual ~Sound_Buffer() = default;

    virtual bool Is_3D() const = 0;
    // Channels of the stored samples (1 for every 3D buffer).
    virtual int Channels() const = 0;

    // Starts playing from the current position, looping or once. On a
    // playing buffer only the looping flag changes.
    virtual void Play(bool looping) = 0;
    // Stops; the position is kept.
    virtual void Stop() = 0;
    // Moves the play position back to the first sample.
    virtual void Rewind() = 0;
    virtual bool Playing() const = 0;
    virtual bool Looping() const = 0;
    // The play position in frames.
    virtual std::uint32_t Position() const = 0;

    // Linear gain 0 ... 1 (deferred).
    virtual void Set_Gain(float gain) = 0;

    // The 3D settings, deferred; buffers made without 3D ignore them. Mode
    // answers the setting as last made, committed or not.
    virtual Sound_3D_Mode Mode() const = 0;
    virtual void Set_Mode(Sound_3D_Mode mode) = 0;
    virtual void Set_Min_Distance(float distance) = 0;
    virtual void Set_Max_Distance(float distance) = 0;
    virtual void Set_Position(const D3DVECTOR& position) = 0;
    virtual void Set_Velocity(const D3DVECTOR& velocity) = 0;
};

// One music track streamed from a file. The stream feeds itself on a thread
// of its own, so it plays on while the frame loop stalls; its end reaches
// the game only through Update, called on the game's own thread, and the
// end signal only wakes that thread up.
class Music_Stream {
public:
    virtual ~Music_Stream() = default;

    // Plays the track from its beginning.
    virtual void Play_From_Start() = 0;
    virtual void Stop() = 0;
    virtual bool Playing() const = 0;
    // 0 (silent) ... 1000 (full).
    virtual void Set_Level(int level) = 0;
    virtual int Level() const = 0;
    // True once when the track has played to its end.
    virtual bool Update() = 0;
    // Called once at each end of the track, from whatever thread found it,
    // after which Update reports it. It must not call back into the stream.
    virtual void Set_End_Signal(std::function<void()> signal) = 0;
};

class Sound_Device {
public:
    virtual ~Sound_Device() = default;

    // A buffer over a copy of the samples; null with the reason on failure.
    // A 3D buffer starts in normal mode at the origin with distances 1 and
    // 1e9; stereo samples for it are mixed down to mono.
    virtual std::unique_ptr<Sound_Buffer> Create_Buffer(const Pcm_Format& format, std::span<const std::uint8_t> data,
                                                        bool three_d, std::string& error) = 0;
    // A new buffer on the source's samples, with its own voice; null when it
    // cannot be made.
    virtual std::unique_ptr<Sound_Buffer> Duplicate_Buffer(const Sound_Buffer& source) = 0;

    virtual void Set_Listener(const Listener_Parameters& listener) = 0;
    virtual void Commit_Deferred_Settings() = 0;

    // The one channel of interface sounds: heard at the listener, each new
    // sound cutting off the one before. False with the reason on failure.
    virtual bool Play_Interface_Sound(const Pcm_Format& format, std::span<const std::uint8_t> data, float gain,
                                      std::string& error) = 0;
    virtual bool Interface_Sound_Playing() const = 0;
    virtual void Stop_Interface_Sound() = 0;

    // A music track (wav, ogg, flac ... as the decoder reads them), stopped;
    // null with the reason when the file cannot be opened or decoded.
    virtual std::unique_ptr<Music_Stream> Open_Music(const std::string& path, std::string& error) = 0;
};

// The machine's default output through OpenAL, 44100 Hz; null with the
// reason when there is none.
std::unique_ptr<Sound_Device> Open_OpenAL_Sound_Device(std::string& error);

}  // namespace vantorex::platform
