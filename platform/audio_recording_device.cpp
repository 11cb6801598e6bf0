/*
 * Implements a sound device with no output that records what is asked of it. The device, its
 * buffers and its music streams all hold one shared Recording_State and append text entries to its
 * Log. Each buffer adds itself to the state's Buffers list when made and removes itself when
 * destroyed, so Commit_Deferred_Settings can copy Pending settings to Committed for every live
 * buffer. A music stream registers itself as the state's Music. The shared pointer keeps the state
 * alive while any buffer or stream outlives the device.
 */
#include "platform/audio_recording_device.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace vantorex::platform {

// ---- Recording_Sound_Buffer

Recording_Sound_Buffer::Recording_Sound_Buffer(std::shared_ptr<Recording_State> state, int samples, bool three_d,
                                               int channels, std::size_t bytes)
    : Samples(samples), Bytes(bytes), state_(std::move(state)), three_d_(three_d), channels_(channels) {
    // Ids start at 1 and are never reused within one state, so each log entry names exactly one
    // buffer; a duplicate gets a new Id but keeps its source's Samples.
    Id = state_->Next_Id++;
    // Registering here is what lets Commit_Deferred_Settings reach this buffer.
    state_->Buffers.push_back(this);
}

Recording_Sound_Buffer::~Recording_Sound_Buffer() {
    // Logged before leaving Buffers, so the release still appears under this buffer's Id.
    Record("released");
    auto& buffers = state_->Buffers;
    // Erase-remove drops this pointer, so Buffers never holds a destroyed buffer.
    buffers.erase(std::remove(buffers.begin(), buffers.end(), this), buffers.end());
}

void Recording_Sound_Buffer::Record(const std::string& what) {
    state_->Log.push_back("#" + std::to_string(Id) + " " + what);
}

// Unlike Stop, this writes nothing to the log and also rewinds.
void Recording_Sound_Buffer::Finish() {
    playing_ = false;
    Play_Position = 0;
}

// Play_Position is left alone, so playing a stopped buffer resumes where it stopped.
void Recording_Sound_Buffer::Play(bool looping) {
    Record(looping ? "play loop" : "play once");
    looping_ = looping;
    playing_ = true;
}

void Recording_Sound_Buffer::Stop() {
    Record("stop");
    playing_ = false;
}

// The playing state is unchanged; a playing buffer keeps playing from frame 0.
void Recording_Sound_Buffer::Rewind() {
    Record("rewind");
    Play_Position = 0;
}

// ---- Recording_Music_Stream

Recording_Music_Stream::Recording_Music_Stream(std::shared_ptr<Recording_State> state, std::string path)
    : Path(std::move(path)), state_(std::move(state)) {
    // A later stream replaces an earlier one as the state's Music.
    state_->Music = this;
}

Recording_Music_Stream::~Recording_Music_Stream() {
    state_->Log.push_back("music close " + Path);
    // The check keeps an older stream's close from clearing a newer stream's registration.
    if (state_->Music == this) state_->Music = nullptr;
}

void Recording_Music_Stream::End_Track() {
    // On a stream that is not playing, this clears ended_ and calls no signal.
    ended_ = playing_;
    if (ended_ && end_signal_) end_signal_();
}

void Recording_Music_Stream::Play_From_Start() {
    state_->Log.push_back("music play " + Path);
    ++Plays_From_Start;
    playing_ = true;
    ended_ = false;
}

void Recording_Music_Stream::Stop() {
    state_->Log.push_back("music stop " + Path);
    playing_ = false;
    ended_ = false;
}

void Recording_Music_Stream::Set_Level(int level) {
    // Out-of-range levels are clamped before logging, so 1500 is logged as 1000 and -5 as 0.
    level_ = std::clamp(level, 0, 1000);
    state_->Log.push_back("music level " + std::to_string(level_));
}

// The end is reported once: the first Update after End_Track returns true and stops the stream,
// and later calls return false.
bool Recording_Music_Stream::Update() {
    if (!ended_) return false;
    ended_ = false;
    playing_ = false;
    return true;
}

// ---- Recording_Sound_Device

Recording_Sound_Device::Recording_Sound_Device() : state_(std::make_shared<Recording_State>()) {}

Recording_Sound_Device::~Recording_Sound_Device() = default;

std::unique_ptr<Sound_Buffer> Recording_Sound_Device::Create_Buffer(const Pcm_Format& format,
                                                                    std::span<const std::uint8_t> data, bool three_d,
                                                                    std::string& error) {
    // The checks run in order and only the first failure's message is kept. Data shorter than one
    // block (one frame) fails with "No samples".
    error = Check_Pcm_Format(format);
    if (error.empty() && Fail_Create) error = "Creation refused";
    if (error.empty() && data.size() < static_cast<std::size_t>(format.Block_Align())) error = "No samples";
    if (!error.empty()) return nullptr;
    // 3D buffers are always mono, and their byte count is the size after downmixing.
    const int channels = three_d ? 1 : format.Channels;
    const std::size_t bytes = three_d ? Downmix_To_Mono(format, data).size() : data.size();
    // Next_Samples rises with each created buffer, so only duplicates share a Samples value.
    return std::make_unique<Recording_Sound_Buffer>(state_, state_->Next_Samples++, three_d, channels, bytes);
}

std::unique_ptr<Sound_Buffer> Recording_Sound_Device::Duplicate_Buffer(const Sound_Buffer& source) {
    // A buffer of any other type fails the cast, and the request is refused.
    const auto* original = dynamic_cast<const Recording_Sound_Buffer*>(&source);
    if (!original || Fail_Duplicate) return nullptr;
    return std::make_unique<Recording_Sound_Buffer>(state_, original->Samples, original->Is_3D(),
                                                    original->Channels(), original->Bytes);
}

void Recording_Sound_Device::Commit_Deferred_Settings() {
    state_->Log.push_back("commit");
    ++Commits;
    Committed_Listener = Pending_Listener;
    // Only buffers alive at this moment are updated; a buffer made later starts with its own
    // defaults.
    for (Recording_Sound_Buffer* buffer : state_->Buffers) buffer->Committed = buffer->Pending;
}

bool Recording_Sound_Device::Play_Interface_Sound(const Pcm_Format& format, std::span<const std::uint8_t> data,
                                                  float gain, std::string& error) {
    error = Check_Pcm_Format(format);
    if (!error.empty()) return false;
    std::ostringstream line;
    line << "interface " << data.size() << " gain " << gain;
    state_->Log.push_back(line.str());
    // The data is copied, so the caller's span may go away after the call returns.
    Interface_Sounds.push_back({format, {data.begin(), data.end()}, gain});
    Interface_Playing = true;
    return true;
}

std::unique_ptr<Music_Stream> Recording_Sound_Device::Open_Music(const std::string& path, std::string& error) {
    std::error_code code;
    // The error_code overload returns false instead of throwing when the path is missing or
    // unreadable; directories are also refused.
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "No such file";
        return nullptr;
    }
    state_->Log.push_back("music open " + path);
    return std::make_unique<Recording_Music_Stream>(state_, path);
}

}  // namespace vantorex::platform
