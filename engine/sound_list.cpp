/*
 * Holds the campaign's named effects and plays them through a queue of requests that is worked
 * once per frame. The data-file loader feeds Add_Sound_Effect record by record; it groups names by
 * wave file and sizes each effect's instance slots. Load_Wav_Files then fills the slots, reading
 * instance 1 and duplicating it for the rest. The play, move and stop calls pick or check an
 * instance, turn it into a handle and only queue a request. Process_Queue later resolves each
 * handle again, applies gain, distances and position to the buffer, and empties the queue.
 */
#include "engine/sound_list.h"

#include <algorithm>
#include <filesystem>

#include "engine/sound.h"
#include "foundation/debug_log.h"
#include "foundation/error_reports.h"
#include "foundation/general_routines.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"

namespace vantorex {

std::unique_ptr<TSound_List> Sound_List;

namespace {

// Bounds the search for a free instance, so that an effect whose every instance is marked looping
// still yields one.
constexpr int kNext_Instance_Steps = 101;

void Log_Sound(const std::string& text) { Write_Debug_Log(Debug_Section_Sound_Base, text); }

std::string Lower(std::string text) {
    // Only ASCII A to Z are lowered; every other byte must match exactly.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// With no machine options loaded, sounds count as on.
bool Sounds_On() { return !Machine_Options || Machine_Options->Play_Sounds; }

}  // namespace

// ---- TSound_Effect

TSound_Effect::TSound_Effect() : Buffers(1), Looping(1, 0) {}

int TSound_Effect::Next_Instance() {
    if (Instance_Count == 0) return 0;
    for (int step = 0; step < kNext_Instance_Steps; ++step) {
        ++Cursor;
        // The cursor starts at 0, so the first call gives 1, and past Instance_Count it wraps to
        // 1. With 3 instances, cursor 3 and instance 1 looping, the cursor goes to 1 (looping, go
        // on), then to 2 (free), and 2 is returned.
        if (Cursor > Instance_Count || Cursor < 1) Cursor = 1;
        if (Looping[static_cast<std::size_t>(Cursor)] == 0) break;
    }
    // When every instance is looping, the steps end on whatever instance the cursor reached, and
    // that looping instance is handed out.
    return Cursor;
}

// ---- TSound_List

int TSound_List::Find_Sound_Effect(const std::string& name) const {
    const std::string wanted = Lower(name);
    // The search runs from the last effect backwards, so when two effects share a name the later
    // one wins.
    for (int i = Effect_Count(); i >= 1; --i) {
        const auto& names = effects_[static_cast<std::size_t>(i - 1)]->Names;
        if (std::find(names.begin(), names.end(), wanted) != names.end()) return i;
    }
    return 0;
}

bool TSound_List::Add_Sound_Effect(const std::string& name, const std::string& file_name, int instances,
                                   int minimum, int maximum, bool is_3d) {
    const std::string lower_name = Lower(name);
    const std::string lower_file = Lower(file_name);
    TSound_Effect* effect = nullptr;
    // Effects are keyed by lower-cased file name: a second record for the same file adds its name
    // to the existing effect.
    for (auto it = effects_.rbegin(); it != effects_.rend() && !effect; ++it)
        if ((*it)->File_Name == lower_file) effect = it->get();
    if (!effect) {
        effects_.push_back(std::make_unique<TSound_Effect>());
        effect = effects_.back().get();
    }
    effect->Names.push_back(lower_name);
    // The latest record's distances and 3D flag replace the earlier ones for the whole effect.
    effect->File_Name = lower_file;
    effect->Min_Distance = static_cast<std::uint16_t>(minimum);
    effect->Max_Distance = static_cast<std::uint16_t>(maximum);
    effect->Is_3D = is_3d ? 1 : 0;
    if (instances > Max_Instances) {
        Write_Debug_Log("Sound effect \"" + name + "\": " + std::to_string(instances) + " instances cut to " +
                        std::to_string(Max_Instances));
        instances = Max_Instances;
    }
    // The count only grows: a later record asking for fewer keeps the larger count. The vectors
    // hold count + 1 slots because slot 0 is unused, so instance i lives at index i.
    if (instances > effect->Instance_Count) {
        effect->Instance_Count = static_cast<std::uint16_t>(instances);
        effect->Buffers.resize(static_cast<std::size_t>(instances) + 1);
        effect->Looping.resize(static_cast<std::size_t>(instances) + 1, 0);
    }
    // Clears the marks of instances 1 ... instances only; slots above keep theirs.
    for (int i = 1; i <= instances; ++i) effect->Looping[static_cast<std::size_t>(i)] = 0;
    return true;
}

bool TSound_List::Load_Wav_Files() {
    Log_Sound(Debug_Log_Start_Line("TSound_List.Load_Wav_Files"));
    for (auto& effect_pointer : effects_) {
        TSound_Effect& effect = *effect_pointer;
        // Without path settings the file name is used as it stands.
        const std::string path = Path_Settings ? Path_Settings->Sound_File_Path(effect.File_Name) : effect.File_Name;
        std::error_code error;
        // The error_code form does not throw; a path that cannot be checked counts as missing.
        if (!std::filesystem::is_regular_file(path, error)) {
            Write_Debug_Log("File Not Found: " + path);
            // With no names, Find_Sound_Effect never returns this effect, while its index keeps
            // the other effects' handles unchanged.
            effect.Names.clear();
            continue;
        }
        Log_Sound("Load Sound Effect: " + path);
        // Instance 1 is read from the file; the others share its samples.
        // Plain effects get every instance too, as plays cycle through all.
        for (int i = 1; i <= effect.Instance_Count; ++i) {
            TSound_Buffer& buffer = effect.Buffers[static_cast<std::size_t>(i)];
            if (i > 1) {
                Log_Sound("  SoundBase_Duplicate_Buffers");
                // A failed duplicate leaves buffer empty, so the step below reads the file again
                // for this instance.
                SoundBase_Duplicate_Buffers(effect.Buffers[1], buffer);
            }
            if (!buffer) {
                Log_Sound("  SoundBase_Load3DSound");
                if (effect.Is_3D)
                    SoundBase_Load3DSound(path, buffer);
                else
                    Load_Wave_Static_Buffer(path, buffer);
                // A file that gives no samples gives none for any instance.
                if (!buffer) break;
            }
            // A 3D buffer starts with 3D processing off; Process_Queue switches it to Normal when
            // a 3D request plays or moves it.
            if (effect.Is_3D) buffer->Set_Mode(platform::Sound_3D_Mode::Disable);
        }
    }
    Log_Sound(Debug_Log_End_Line("TSound_List.Load_Wav_Files"));
    return true;
}

TSound_Effect* TSound_List::Effect_Of(Sound_Handle handle, int& instance) {
    int effect = 0;
    // Handle 2003 splits into effect 2 and instance 3. Handle 2000 gives instance 0, and a
    // negative handle gives a negative effect; both are refused below.
    Split_Sound_Handle(handle, effect, instance);
    if (effect < 1 || effect > Effect_Count() || instance < 1) return nullptr;
    TSound_Effect& found = Effect(effect);
    // An instance without a buffer (no device, or a wave that gave no
    // samples) can neither play nor be moved.
    if (instance > found.Instance_Count || !found.Buffers[static_cast<std::size_t>(instance)]) return nullptr;
    return &found;
}

Sound_Handle TSound_List::Play(const std::string& name, int half_flag, const D3DVECTOR& position,
                               const D3DVECTOR& velocity, double distance, bool looping) {
    // Returns before the cursor moves, so with sounds off no effect's rotation of instances
    // advances.
    if (!Sounds_On() || !DXSound) return 0;
    const int index = Find_Sound_Effect(name);
    if (index == 0) return 0;
    TSound_Effect& effect = Effect(index);
    const int instance = effect.Next_Instance();
    if (instance == 0 || !effect.Buffers[static_cast<std::size_t>(instance)]) return 0;
    // The mark is set or cleared before the range test, so an out-of-range one-shot still frees an
    // instance that an earlier loop had marked.
    effect.Looping[static_cast<std::size_t>(instance)] = looping ? 1 : 0;
    const Sound_Handle handle = Make_Sound_Handle(index, instance);
    // Loops are queued at any distance, one-shots only within Audible_Range: a one-shot at
    // distance 250 returns a handle but plays nothing.
    if (looping || In_Audible_Range(distance)) {
        TQueued_Play_Sound request;
        request.Looping_Flag = looping ? 1 : 0;
        request.Handle = handle;
        // A value of 1 halves the minimum distance in Set_3D_Distances; other values leave it.
        request.Half_Min_Distance = half_flag;
        request.Position = position;
        request.Velocity = velocity;
        request.Is_3D = effect.Is_3D;
        queue_.push_back(request);
    }
    return handle;
}

Sound_Handle TSound_List::Play_Effect(const std::string& name, int half_flag, const D3DVECTOR& position,
                                      const D3DVECTOR& velocity, double distance) {
    return Play(name, half_flag, position, velocity, distance, false);
}

Sound_Handle TSound_List::Play_Looping_Effect(const std::string& name, int half_flag, const D3DVECTOR& position,
                                              const D3DVECTOR& velocity, double distance) {
    return Play(name, half_flag, position, velocity, distance, true);
}

void TSound_List::Update_Effect_Position(Sound_Handle handle, const D3DVECTOR& position, const D3DVECTOR& velocity,
                                         double distance) {
    int instance = 0;
    TSound_Effect* effect = Effect_Of(handle, instance);
    // Out of range, the move is dropped rather than queued, so the sound keeps its last applied
    // place.
    if (!effect || !In_Audible_Range(distance)) return;
    const TSound_Buffer& buffer = effect->Buffers[static_cast<std::size_t>(instance)];
    // Only a buffer that is playing now is moved, so a finished one-shot is not restarted by a
    // move.
    if (!buffer || !buffer->Playing()) return;
    TQueued_Play_Sound request;
    // Looping_Flag stays 0, so Process_Queue takes its once-played update path.
    request.Update_Flag = 1;
    request.Handle = handle;
    request.Position = position;
    request.Velocity = velocity;
    request.Is_3D = effect->Is_3D;
    queue_.push_back(request);
}

void TSound_List::Move_Looping_Effect(Sound_Handle handle, const D3DVECTOR& position) {
    int instance = 0;
    TSound_Effect* effect = Effect_Of(handle, instance);
    // No range or playing test here: a loop's place is queued at any distance, as its play was.
    if (!effect) return;
    TQueued_Play_Sound request;
    // With both flags set, Process_Queue only sets the position and leaves the loop and its
    // distances as they are.
    request.Looping_Flag = 1;
    request.Update_Flag = 1;
    request.Handle = handle;
    request.Position = position;
    request.Is_3D = effect->Is_3D;
    queue_.push_back(request);
}

void TSound_List::Stop_Effect(Sound_Handle handle) {
    int instance = 0;
    TSound_Effect* effect = Effect_Of(handle, instance);
    if (!effect) return;
    TQueued_Play_Sound request;
    request.Update_Flag = 1;
    // Process_Queue tests Stop_Flag first, so no other field of this request is used.
    request.Stop_Flag = 1;
    request.Handle = handle;
    request.Is_3D = effect->Is_3D;
    queue_.push_back(request);
}

void TSound_List::Clear_Looping_Mark(Sound_Handle handle) {
    int instance = 0;
    TSound_Effect* effect = Effect_Of(handle, instance);
    // Only the mark: the instance is free for other plays again, and a sound
    // that is still looping goes on until it is stopped or a play takes it.
    if (effect) effect->Looping[static_cast<std::size_t>(instance)] = 0;
}

void TSound_List::Play_Effect_At_Listener(const std::string& name) {
    // Without a device the queue is never worked: nothing is queued.
    if (!Sounds_On() || !DXSound) return;
    const int index = Find_Sound_Effect(name);
    if (index == 0) return;
    TSound_Effect& effect = Effect(index);
    const int instance = effect.Next_Instance();
    if (instance == 0 || !effect.Buffers[static_cast<std::size_t>(instance)]) return;
    TQueued_Play_Sound request;
    request.Handle = Make_Sound_Handle(index, instance);
    // Neither looping nor update is flagged, so a 3D effect takes the fresh one-shot path at the
    // listener's position; the effect's looping mark is not touched.
    request.Position = Sound_Listener_Position();
    request.Is_3D = effect.Is_3D;
    queue_.push_back(request);
}

float Sound_Volume_Gain(std::int32_t volume) {
    // Linear: -10000 gives 0, -5000 gives 0.5 and 0 gives 1; values outside the range are clamped,
    // so +500 still gives 1.
    return std::clamp(static_cast<float>(volume + 10000) / 10000.0f, 0.0f, 1.0f);
}

float TSound_List::Plain_Gain() const { return Sound_Volume_Gain(Sound_Volume); }

// 3D sounds are only silenced at the bottom of the range; above it their loudness comes from the
// distances.
float TSound_List::Gain_3D() const { return Sound_Volume <= -10000 ? 0.0f : 1.0f; }

void TSound_List::Set_3D_Distances(platform::Sound_Buffer& buffer, int half_flag, int minimum, int maximum) const {
    double min_distance = minimum;
    double max_distance = maximum;
    // Minimum 20 with half_flag 1 becomes 10; at volume -5000 the scale 0.5 then makes it 5 and
    // turns a maximum of 200 into 100.
    if (half_flag == 1) min_distance /= 2.0;
    // The mix is tuned to shrinking the distances with the volume; the
    // lowest volume is silence (the gain), never distances of 0.
    if (Sound_Volume != 0 && Sound_Volume > -10000) {
        const double scale = (Sound_Volume + 10000) / 10000.0;
        min_distance *= scale;
        max_distance *= scale;
    }
    buffer.Set_Min_Distance(static_cast<float>(min_distance));
    buffer.Set_Max_Distance(static_cast<float>(max_distance));
}

void TSound_List::Process_Queue() {
    for (const TQueued_Play_Sound& request : queue_) {
        int instance = 0;
        // Each handle is resolved against the list as it is now, so requests for effects or
        // instances without a buffer are skipped.
        TSound_Effect* effect = Effect_Of(request.Handle, instance);
        if (!effect) continue;
        platform::Sound_Buffer* buffer = effect->Buffers[static_cast<std::size_t>(instance)].get();
        if (!buffer) continue;
        if (request.Stop_Flag) {
            // A stop halts the buffer without rewinding; start rewinds it at the next fresh play.
            buffer->Stop();
            continue;
        }
        const bool looping = request.Looping_Flag != 0;
        const bool update = request.Update_Flag != 0;
        // A new sound on an instance that is not playing starts at the
        // beginning, not where a stop left it.
        const auto start = [buffer](bool loop) {
            if (!buffer->Playing()) buffer->Rewind();
            buffer->Play(loop);
        };
        if (!request.Is_3D) {
            // A plain sound plays once, whatever the request asked: loops
            // and moves are for sounds with a place.
            buffer->Set_Gain(Plain_Gain());
            start(false);
            continue;
        }
        // The gain is set again with each request, so a change of Sound_Volume reaches a buffer
        // the next time it is played or moved.
        buffer->Set_Gain(Gain_3D());
        const auto switch_on = [buffer] {
            if (buffer->Mode() == platform::Sound_3D_Mode::Disable) buffer->Set_Mode(platform::Sound_3D_Mode::Normal);
        };
        // Fresh one-shot: distances, position and velocity are set, then the buffer plays from the
        // start unless it is already playing.
        if (!looping && !update) {
            switch_on();
            Set_3D_Distances(*buffer, request.Half_Min_Distance, effect->Min_Distance, effect->Max_Distance);
            buffer->Set_Position(request.Position);
            buffer->Set_Velocity(request.Velocity);
            start(false);
        } else if (!looping && update) {
            switch_on();
            buffer->Set_Position(request.Position);
            // Played once: goes on from where a stop left it, and a playing
            // sound is not restarted.
            buffer->Play(false);
        } else if (looping && !update) {
            switch_on();
            Set_3D_Distances(*buffer, request.Half_Min_Distance, effect->Min_Distance, effect->Max_Distance);
            buffer->Set_Position(request.Position);
            buffer->Set_Velocity(request.Velocity);
            start(true);
        } else {
            // Moving a loop only moves it: played once here, the loop would
            // end with its current pass, and a ship's engine would fall
            // silent as soon as the ship held still.
            buffer->Set_Position(request.Position);
        }
    }
    // Every request is used once, whether it acted or was skipped.
    Clear_Queue();
}

// ---- Loading

void TSound_List_Data_File_Loader::Process_Record(int /*record_number*/) {
    std::string name;
    std::string file_name;
    std::uint16_t minimum = 0;
    std::uint16_t maximum = 0;
    std::uint16_t instances = 0;
    bool is_3d = false;
    Get_String("Sound Effect Name", name);
    Set_Record_Name(name);
    Get_String("Sound Effect Filename", file_name);
    Get_Word("Sound Min Distance", minimum);
    Get_Word("Sound Max Distance", maximum);
    Get_Word("Effect Instances", instances);
    Get_Bool("Is 3D Sound Effect", is_3d);
    // A record with an empty name or file name, or with 0 instances, adds no effect.
    if (!name.empty() && !file_name.empty() && instances != 0)
        list_.Add_Sound_Effect(name, file_name, instances, minimum, maximum, is_3d);
}

bool Load_Master_Sound_List(const std::string& file_name) {
    Log_Sound(Debug_Log_Start_Line("Load_Master_Sound_List"));
    // The old list and its buffers go before the new one is built, so handles kept from before are
    // checked against the new list.
    Free_Master_Sound_List();
    Sound_List = std::make_unique<TSound_List>();
    bool result = true;
    {
        // The loader adds each record to the new list through its reference, and its scope ends
        // before the waves are loaded.
        TSound_List_Data_File_Loader loader(file_name, *Sound_List);
        result = Load_And_Report(loader, Error_Headers::Sound_List);
    }
    // Waves load only after an error-free file; otherwise the effects exist without buffers, so
    // every play of them returns 0.
    if (result) Sound_List->Load_Wav_Files();
    Log_Sound(Debug_Log_End_Line("Load_Master_Sound_List"));
    return result;
}

// Sound_List stays empty until the next load.
void Free_Master_Sound_List() { Sound_List.reset(); }

}  // namespace vantorex
