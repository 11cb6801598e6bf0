// The sound device on OpenAL Soft, music decoded by libsndfile.
//
// OpenAL's own rules differ from the ones the game relies on, so this file
// bridges them: the world's z is negated (OpenAL is right-handed), Stop
// pauses instead of rewinding, Play on a playing source only changes its
// looping flag, every 3D change waits for the commit, and a 3D source beyond
// its maximum distance is muted at the commit (OpenAL only stops attenuating
// there).
//
// Music feeds itself on a thread of its own: a frame loop that stalls (a long
// load, a modal window, a full screen switched away) must not let the
// stream run dry. The thread and the game's calls share the stream's source
// and queue under its mutex.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio_device.h"

namespace vantorex::platform {
namespace {

// The output mixing rate requested for the context that Open_OpenAL_Sound_Device makes.
constexpr int kOutput_Rate = 44100;

// The world as OpenAL sees it: z negated.
std::array<ALfloat, 3> To_AL(const D3DVECTOR& v) { return {v.x, v.y, -v.z}; }

// Used to ignore any listener or source vector that holds a NaN or infinity, keeping the previous
// value.
bool Finite(const D3DVECTOR& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Length(const D3DVECTOR& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Any channel count other than 1 maps to stereo, and any sample size other than 8 maps to 16 bits.
ALenum Al_Format(int channels, int bits) {
    if (channels == 1) return bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

class Al_Buffer;

// The device and context, shared by everything made on them so that none
// outlives them.
struct Al_Context {
    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
    // Both entry points stay null when the deferred-updates extension is missing; the commit then
    // sends its changes to OpenAL one by one, without holding them back.
    LPALDEFERUPDATESSOFT Defer_Updates = nullptr;
    LPALPROCESSUPDATESSOFT Process_Updates = nullptr;
    // Each Al_Buffer adds itself here in its constructor and removes itself in its destructor, so
    // a commit reaches every live voice.
    std::vector<Al_Buffer*> Voices;
    // Pending_Listener collects Set_Listener calls. Listener is the copy taken at the last commit,
    // which new voices and the distance muting use.
    Listener_Parameters Pending_Listener;
    Listener_Parameters Listener;

    // Switches only when this context is not already current, so repeated calls cost one query.
    void Make_Current() const {
        if (alcGetCurrentContext() != Context) alcMakeContextCurrent(Context);
    }
    // Runs after the last shared owner is gone (the device, each set of samples and each music
    // stream holds one), so no source or buffer outlives the context.
    ~Al_Context() {
        if (alcGetCurrentContext() == Context) alcMakeContextCurrent(nullptr);
        if (Context) alcDestroyContext(Context);
        if (Device) alcCloseDevice(Device);
    }
};

// Samples in one AL buffer, shared by a buffer and its duplicates.
struct Al_Samples {
    // Keeps the context alive as long as any buffer or duplicate uses these samples.
    std::shared_ptr<Al_Context> Owner;
    ALuint Name = 0;
    int Channels = 1;
    // The AL buffer is deleted when the last Al_Buffer sharing it is destroyed; each of those has
    // already deleted its own source in its destructor body.
    ~Al_Samples() {
        Owner->Make_Current();
        alDeleteBuffers(1, &Name);
    }
};

// The settings a voice collects from its setters. The defaults match the documented start of a 3D
// buffer: normal mode, the origin, and distances 1 and 1e9.
struct Voice_Settings {
    Sound_3D_Mode Mode = Sound_3D_Mode::Normal;
    float Min_Distance = 1.0f;
    float Max_Distance = 1e9f;
    D3DVECTOR Position;
    D3DVECTOR Velocity;
    float Gain = 1.0f;
};

// Returns 0 when OpenAL cannot make another source; callers turn that into a failure.
ALuint New_Source(bool three_d) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    if (!three_d) {
        // Heard at the listener, unattenuated.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    return source;
}

class Al_Buffer : public Sound_Buffer {
public:
    // Binds the shared samples, registers the voice for commits, and applies the last committed
    // listener at once, so a new voice starts from these defaults rather than from OpenAL's.
    Al_Buffer(std::shared_ptr<Al_Context> context, std::shared_ptr<Al_Samples> samples, ALuint source, bool three_d)
        : context_(std::move(context)), samples_(std::move(samples)), source_(source), three_d_(three_d) {
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(samples_->Name));
        context_->Voices.push_back(this);
        Apply(context_->Listener);
    }
    ~Al_Buffer() override {
        auto& voices = context_->Voices;
        // Unregisters before the source is deleted, so a later commit never touches it.
        voices.erase(std::remove(voices.begin(), voices.end(), this), voices.end());
        context_->Make_Current();
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }

    const std::shared_ptr<Al_Samples>& Samples() const { return samples_; }

    bool Is_3D() const override { return three_d_; }
    int Channels() const override { return samples_->Channels; }

    void Play(bool looping) override {
        context_->Make_Current();
        // The looping flag is set before the state check, so a playing buffer takes the new flag
        // without restarting.
        alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        // A paused source resumes where it stopped; a stopped or new one
        // starts at its first sample; a playing one goes on.
        if (State() != AL_PLAYING) alSourcePlay(source_);
    }
    void Stop() override {
        context_->Make_Current();
        // Pauses instead of stopping, because OpenAL's stop rewinds and the next Play must resume
        // here. A buffer that is already stopped or paused is left as it is.
        if (State() == AL_PLAYING) alSourcePause(source_);
    }
    void Rewind() override {
        context_->Make_Current();
        // A playing source jumps to its start and keeps playing. Otherwise rewind puts the source
        // in its initial state, so the next Play starts at the first sample.
        if (State() == AL_PLAYING)
            alSourcei(source_, AL_SAMPLE_OFFSET, 0);
        else
            alSourceRewind(source_);
    }
    bool Playing() const override {
        context_->Make_Current();
        return State() == AL_PLAYING;
    }
    bool Looping() const override {
        context_->Make_Current();
        ALint looping = AL_FALSE;
        alGetSourcei(source_, AL_LOOPING, &looping);
        return looping == AL_TRUE;
    }

    std::uint32_t Position() const override {
        context_->Make_Current();
        ALint offset = 0;
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        // A negative offset reads as 0.
        return static_cast<std::uint32_t>(offset < 0 ? 0 : offset);
    }

    // The setters only store into pending_; nothing reaches OpenAL until Apply runs at the commit.
    // The gain is clamped to 0 ... 1.
    void Set_Gain(float gain) override { pending_.Gain = std::clamp(gain, 0.0f, 1.0f); }
    Sound_3D_Mode Mode() const override { return pending_.Mode; }
    void Set_Mode(Sound_3D_Mode mode) override { pending_.Mode = mode; }
    void Set_Min_Distance(float distance) override {
        // A negative or non-finite distance is ignored and the previous value is kept.
        if (std::isfinite(distance) && distance >= 0) pending_.Min_Distance = distance;
    }
    void Set_Max_Distance(float distance) override {
        if (std::isfinite(distance) && distance >= 0) pending_.Max_Distance = distance;
    }
    void Set_Position(const D3DVECTOR& position) override {
        if (Finite(position)) pending_.Position = position;
    }
    void Set_Velocity(const D3DVECTOR& velocity) override {
        if (Finite(velocity)) pending_.Velocity = velocity;
    }

    // Hands the settings made since the last commit to OpenAL (the caller
    // holds OpenAL's updates back until every voice is done).
    void Apply(const Listener_Parameters& listener) {
        const Voice_Settings& s = pending_;
        float gain = s.Gain;
        if (three_d_) {
            // Disable mode makes the source listener-relative at the origin, so it is heard at the
            // listener with no panning and no Doppler shift.
            const bool relative = s.Mode == Sound_3D_Mode::Disable;
            alSourcei(source_, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
            const auto position = relative ? std::array<ALfloat, 3>{0, 0, 0} : To_AL(s.Position);
            const auto velocity = relative ? std::array<ALfloat, 3>{0, 0, 0} : To_AL(s.Velocity);
            alSourcefv(source_, AL_POSITION, position.data());
            alSourcefv(source_, AL_VELOCITY, velocity.data());
            // A zero minimum would leave the gain undefined at the listener.
            const float min_distance = std::max(s.Min_Distance, 1e-4f);
            alSourcef(source_, AL_REFERENCE_DISTANCE, min_distance);
            // The maximum is kept no smaller than the reference distance: a minimum of 5 with a
            // maximum of 2 sends 5 for both.
            alSourcef(source_, AL_MAX_DISTANCE, std::max(s.Max_Distance, min_distance));
            // OpenAL keeps rolloff per source, so the listener's factor is copied to each 3D
            // source.
            alSourcef(source_, AL_ROLLOFF_FACTOR, listener.Rolloff_Factor);
            if (!relative) {
                // The distance is measured in game coordinates; negating z does not change it. A
                // source at 10,0,0 with the listener at the origin and a maximum of 8 gives 10 >
                // 8, so the gain becomes 0.
                const D3DVECTOR apart{s.Position.x - listener.Position.x, s.Position.y - listener.Position.y,
                                      s.Position.z - listener.Position.z};
                if (Length(apart) > s.Max_Distance) gain = 0.0f;
            }
        }
        // A non-3D buffer only takes the gain here.
        alSourcef(source_, AL_GAIN, gain);
    }

private:
    // Callers make the context current first.
    ALint State() const {
        ALint state = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state;
    }

    std::shared_ptr<Al_Context> context_;
    std::shared_ptr<Al_Samples> samples_;
    ALuint source_;
    bool three_d_;
    // Holds the full current settings rather than only the changes, so each commit sends all of
    // them again.
    Voice_Settings pending_;
};

// ---- Music

constexpr int kMusic_Buffers = 4;
// Frames per queued buffer; samples_ holds one buffer's worth across all channels.
constexpr sf_count_t kMusic_Buffer_Frames = 8192;
// How often the streaming thread tops the queue up: far below the time the
// queued buffers last (at 48 kHz, 4 x 8192 frames are 0.68 s).
constexpr auto kMusic_Feed_Interval = std::chrono::milliseconds(20);

class Al_Music_Stream : public Music_Stream {
public:
    // The source is made listener-relative at the origin with no rolloff. The feeding thread
    // starts last, after every member it reads has been set.
    Al_Music_Stream(std::shared_ptr<Al_Context> context, SNDFILE* file, const SF_INFO& info)
        : context_(std::move(context)), file_(file), info_(info) {
        context_->Make_Current();
        alGenSources(1, &source_);
        alGenBuffers(kMusic_Buffers, buffers_.data());
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0, 0, 0);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(source_, AL_GAIN, 1.0f);
        samples_.resize(static_cast<std::size_t>(kMusic_Buffer_Frames) * info_.channels);
        feeder_ = std::thread([this] { Feed_Loop(); });
    }
    ~Al_Music_Stream() override {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        feeder_.join();
        context_->Make_Current();
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(kMusic_Buffers, buffers_.data());
        sf_close(file_);
    }

    void Play_From_Start() override {
        {
            const std::lock_guard lock(mutex_);
            context_->Make_Current();
            alSourceStop(source_);
            // Detaching the buffer empties the queue so that every buffer can be refilled from the
            // start.
            alSourcei(source_, AL_BUFFER, 0);
            sf_seek(file_, 0, SEEK_SET);
            at_end_ = false;
            ended_ = false;
            int queued = 0;
            for (ALuint buffer : buffers_) {
                // A short track may fill fewer than four buffers; a file that yields nothing
                // leaves the stream not playing.
                if (!Fill(buffer)) break;
                alSourceQueueBuffers(source_, 1, &buffer);
                ++queued;
            }
            playing_ = queued > 0;
            if (playing_) alSourcePlay(source_);
        }
        // Notified after the lock is released.
        wake_.notify_all();
    }
    void Stop() override {
        const std::lock_guard lock(mutex_);
        context_->Make_Current();
        alSourceStop(source_);
        // Emptying the queue means the next Play_From_Start begins the track anew. An end that
        // Update has not yet reported is dropped.
        alSourcei(source_, AL_BUFFER, 0);
        playing_ = false;
        ended_ = false;
    }
    bool Playing() const override {
        const std::lock_guard lock(mutex_);
        return playing_;
    }
    void Set_Level(int level) override {
        const std::lock_guard lock(mutex_);
        // The level maps linearly to gain, so 500 gives 0.5. Unlike buffer settings, it applies at
        // once rather than at a commit.
        level_ = std::clamp(level, 0, 1000);
        context_->Make_Current();
        alSourcef(source_, AL_GAIN, static_cast<float>(level_) / 1000.0f);
    }
    int Level() const override {
        const std::lock_guard lock(mutex_);
        return level_;
    }

    // The feeding is the thread's; this only hands its finding of the end
    // to the caller's thread, once.
    bool Update() override {
        const std::lock_guard lock(mutex_);
        // Returns the end flag and clears it, so each end is reported once.
        return std::exchange(ended_, false);
    }
    void Set_End_Signal(std::function<void()> signal) override {
        const std::lock_guard lock(mutex_);
        end_signal_ = std::move(signal);
    }

private:
    void Feed_Loop() {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            // The signal fires only on the pass where Feed finds the end. Feed also clears
            // playing_, so this happens once per playthrough.
            if (playing_ && Feed() && end_signal_) {
                // Signalled without the lock: whoever is woken may come
                // straight back for the end.
                const std::function<void()> signal = end_signal_;
                lock.unlock();
                signal();
                lock.lock();
                continue;
            }
            // Only quit_ ends the wait early: a notify while quit_ is false goes back to waiting
            // until the interval has passed.
            wake_.wait_for(lock, kMusic_Feed_Interval, [this] { return quit_; });
        }
    }

    // Refills the buffers played since the last time; notes the end once
    // the last one has played (and then answers true). The caller holds the
    // mutex.
    bool Feed() {
        context_->Make_Current();
        ALint processed = 0;
        // Processed buffers have finished playing, so they can be unqueued and reused.
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            // Once the file is exhausted, played buffers are unqueued and not queued again, so the
            // queue drains to empty at the end of the track.
            if (!at_end_ && Fill(buffer)) alSourceQueueBuffers(source_, 1, &buffer);
        }
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // A playing source needs nothing more on this pass.
        if (state == AL_PLAYING) return false;
        ALint queued = 0;
        alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
        if (queued > 0) {
            // The stream ran dry before it was fed (a busy machine): go on.
            alSourcePlay(source_);
            return false;
        }
        // The source is stopped with an empty queue: the track has played out.
        playing_ = false;
        ended_ = true;
        return true;
    }

    // The next piece of the track into buffer; false at the end.
    bool Fill(ALuint buffer) {
        // Reads up to one buffer's worth of frames; the last piece of a track can be shorter.
        const sf_count_t frames = sf_readf_short(file_, samples_.data(), kMusic_Buffer_Frames);
        if (frames <= 0) {
            at_end_ = true;
            return false;
        }
        alBufferData(buffer, Al_Format(info_.channels, 16), samples_.data(),
                     static_cast<ALsizei>(frames * info_.channels * sizeof(short)), info_.samplerate);
        return true;
    }

    std::shared_ptr<Al_Context> context_;
    SNDFILE* file_;
    SF_INFO info_;
    ALuint source_ = 0;
    std::array<ALuint, kMusic_Buffers> buffers_{};
    std::vector<short> samples_;
    // Everything below, the source and the file are guarded by mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool playing_ = false;
    // The file has no more frames. Fill sets this and Play_From_Start clears it.
    bool at_end_ = false;
    // The track has played to its end and nobody has been told.
    bool ended_ = false;
    bool quit_ = false;
    int level_ = 1000;
    std::function<void()> end_signal_;
    std::thread feeder_;
};

// ---- Device

class Al_Sound_Device : public Sound_Device {
public:
    explicit Al_Sound_Device(std::shared_ptr<Al_Context> context) : context_(std::move(context)) {
        // The interface voice is made once and reused for every interface sound.
        interface_source_ = New_Source(false);
    }
    ~Al_Sound_Device() override {
        context_->Make_Current();
        alSourceStop(interface_source_);
        alSourcei(interface_source_, AL_BUFFER, 0);
        alDeleteSources(1, &interface_source_);
        if (interface_buffer_) alDeleteBuffers(1, &interface_buffer_);
    }

    std::unique_ptr<Sound_Buffer> Create_Buffer(const Pcm_Format& format, std::span<const std::uint8_t> data,
                                                bool three_d, std::string& error) override {
        error = Check_Pcm_Format(format);
        if (!error.empty()) return nullptr;
        std::vector<std::uint8_t> mono;
        Pcm_Format stored = format;
        // Only 3D buffers are mixed down; a 2D buffer keeps its stereo samples.
        if (three_d && format.Channels > 1) {
            mono = Downmix_To_Mono(format, data);
            // The span now views the local mono vector, which outlives every use below.
            data = mono;
            stored.Channels = 1;
        }
        // Only whole frames are kept: 10 bytes of 16-bit stereo (block 4) keep 8.
        const std::size_t whole = data.size() - data.size() % static_cast<std::size_t>(stored.Block_Align());
        if (whole == 0) {
            error = "No samples";
            return nullptr;
        }
        context_->Make_Current();
        // Clears any earlier error, so the check after alBufferData sees only this upload's error.
        alGetError();
        auto samples = std::make_shared<Al_Samples>();
        samples->Owner = context_;
        samples->Channels = stored.Channels;
        alGenBuffers(1, &samples->Name);
        alBufferData(samples->Name, Al_Format(stored.Channels, stored.Bits_Per_Sample), data.data(),
                     static_cast<ALsizei>(whole), stored.Samples_Per_Second);
        // On failure, releasing the samples deletes the AL buffer that was already generated.
        if (const ALenum code = alGetError(); code != AL_NO_ERROR) {
            error = std::string("OpenAL buffer: ") + alGetString(code);
            return nullptr;
        }
        const ALuint source = New_Source(three_d);
        if (source == 0) {
            error = "No more OpenAL sources";
            return nullptr;
        }
        return std::make_unique<Al_Buffer>(context_, std::move(samples), source, three_d);
    }

    std::unique_ptr<Sound_Buffer> Duplicate_Buffer(const Sound_Buffer& source) override {
        const auto* original = dynamic_cast<const Al_Buffer*>(&source);
        // Only buffers made on this device's context can be duplicated. The new voice shares the
        // samples but starts from its own default settings, not the source's.
        if (!original || original->Samples()->Owner != context_) return nullptr;
        context_->Make_Current();
        const ALuint voice = New_Source(original->Is_3D());
        if (voice == 0) return nullptr;
        return std::make_unique<Al_Buffer>(context_, original->Samples(), voice, original->Is_3D());
    }

    // Only stores into Pending_Listener; an invalid field keeps its previous value.
    void Set_Listener(const Listener_Parameters& listener) override {
        Listener_Parameters& pending = context_->Pending_Listener;
        if (Finite(listener.Position)) pending.Position = listener.Position;
        if (Finite(listener.Velocity)) pending.Velocity = listener.Velocity;
        // An orientation without a direction keeps the one before.
        const D3DVECTOR& f = listener.Front;
        const D3DVECTOR& t = listener.Top;
        // A front and top that are parallel or zero give a near-zero cross product, so front 0,0,1
        // with top 0,0,2 is refused.
        const D3DVECTOR cross{f.y * t.z - f.z * t.y, f.z * t.x - f.x * t.z, f.x * t.y - f.y * t.x};
        if (Finite(f) && Finite(t) && Length(cross) > 1e-6f) {
            pending.Front = f;
            pending.Top = t;
        }
        // The distance factor must be positive because the commit divides by it; rolloff and
        // Doppler may be 0.
        if (listener.Distance_Factor > 0) pending.Distance_Factor = listener.Distance_Factor;
        if (listener.Rolloff_Factor >= 0) pending.Rolloff_Factor = listener.Rolloff_Factor;
        if (listener.Doppler_Factor >= 0) pending.Doppler_Factor = listener.Doppler_Factor;
    }

    void Commit_Deferred_Settings() override {
        context_->Make_Current();
        // With the extension, every listener and voice change below is held back and heard at once
        // when Process_Updates runs.
        if (context_->Defer_Updates) context_->Defer_Updates();
        // The pending listener is copied into Listener, which new voices and the distance muting
        // use until the next commit.
        const Listener_Parameters& listener = context_->Listener = context_->Pending_Listener;
        const auto position = To_AL(listener.Position);
        const auto velocity = To_AL(listener.Velocity);
        const auto front = To_AL(listener.Front);
        const auto top = To_AL(listener.Top);
        const ALfloat orientation[6] = {front[0], front[1], front[2], top[0], top[1], top[2]};
        alListenerfv(AL_POSITION, position.data());
        alListenerfv(AL_VELOCITY, velocity.data());
        alListenerfv(AL_ORIENTATION, orientation);
        // World units are metres times the distance factor.
        alSpeedOfSound(343.3f / listener.Distance_Factor);
        alDopplerFactor(listener.Doppler_Factor);
        // Each registered voice sends its settings again, and its distance muting is recomputed
        // against the new listener position.
        for (Al_Buffer* voice : context_->Voices) voice->Apply(listener);
        if (context_->Process_Updates) context_->Process_Updates();
    }

    bool Play_Interface_Sound(const Pcm_Format& format, std::span<const std::uint8_t> data, float gain,
                              std::string& error) override {
        error = Check_Pcm_Format(format);
        if (!error.empty()) return false;
        // The interface voice plays any accepted format, stereo included, with no mixdown.
        const std::size_t whole = data.size() - data.size() % static_cast<std::size_t>(format.Block_Align());
        if (whole == 0) {
            error = "No samples";
            return false;
        }
        context_->Make_Current();
        alSourceStop(interface_source_);
        // The buffer must be detached from the source before alBufferData may overwrite it; this
        // also cuts off the sound that was playing.
        alSourcei(interface_source_, AL_BUFFER, 0);
        alGetError();
        // The interface channel keeps one AL buffer, made on first use and overwritten each time.
        if (!interface_buffer_) alGenBuffers(1, &interface_buffer_);
        alBufferData(interface_buffer_, Al_Format(format.Channels, format.Bits_Per_Sample), data.data(),
                     static_cast<ALsizei>(whole), format.Samples_Per_Second);
        if (const ALenum code = alGetError(); code != AL_NO_ERROR) {
            error = std::string("OpenAL buffer: ") + alGetString(code);
            return false;
        }
        alSourcei(interface_source_, AL_BUFFER, static_cast<ALint>(interface_buffer_));
        // The gain applies at once, unlike the deferred buffer gains.
        alSourcef(interface_source_, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
        alSourcePlay(interface_source_);
        return true;
    }
    bool Interface_Sound_Playing() const override {
        context_->Make_Current();
        ALint state = AL_STOPPED;
        alGetSourcei(interface_source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    void Stop_Interface_Sound() override {
        context_->Make_Current();
        alSourceStop(interface_source_);
    }

    std::unique_ptr<Music_Stream> Open_Music(const std::string& path, std::string& error) override {
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file) {
            error = sf_strerror(nullptr);
            return nullptr;
        }
        // Music is refused when it has more than two channels, no frames, or a rate outside the
        // buffer limits.
        if (info.channels < 1 || info.channels > 2 || info.frames <= 0 || info.samplerate < kMin_Sample_Rate ||
            info.samplerate > kMax_Sample_Rate) {
            error = "Unsupported music format (" + std::to_string(info.channels) + " channels, " +
                    std::to_string(info.samplerate) + " Hz, " + std::to_string(info.frames) + " frames)";
            sf_close(file);
            return nullptr;
        }
        // The stream takes over the file and closes it in its destructor.
        return std::make_unique<Al_Music_Stream>(context_, file, info);
    }

private:
    std::shared_ptr<Al_Context> context_;
    ALuint interface_source_ = 0;
    ALuint interface_buffer_ = 0;
};

}  // namespace

// Each failure returns before a device object is made, and the shared context's destructor closes
// whatever was opened.
std::unique_ptr<Sound_Device> Open_OpenAL_Sound_Device(std::string& error) {
    auto context = std::make_shared<Al_Context>();
    context->Device = alcOpenDevice(nullptr);
    if (!context->Device) {
        error = "No sound output device";
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FREQUENCY, kOutput_Rate, 0};
    context->Context = alcCreateContext(context->Device, attributes);
    if (!context->Context) {
        error = "Cannot create a sound context";
        return nullptr;
    }
    context->Make_Current();
    // The deferred-update entry points are looked up only when the extension is present.
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        context->Defer_Updates = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        context->Process_Updates = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    // The inverse clamped model holds the gain at full inside the reference distance and stops
    // attenuating at the maximum, which is why Apply mutes sources beyond it.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(1.0f);
    alSpeedOfSound(343.3f);
    return std::make_unique<Al_Sound_Device>(std::move(context));
}

}  // namespace vantorex::platform
