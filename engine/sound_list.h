#pragma once
// Every named sound effect of the running campaign. An effect is one wave
// file loaded into a few buffers (its instances) so that it can play several
// times at once. Play, move and stop requests are queued and carried out
// together once per frame, right before the listener commits its deferred
// settings.
//
// A played sound is named by a Sound_Handle: effect index * 1000 + instance
// index, both from 1; 0 means nothing plays. Handles are checked against the
// list as it is now, so one kept across a reload never reaches past it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound_base.h"
#include "foundation/d3d_types.h"
#include "foundation/data_file_loader.h"

namespace vantorex {

using Sound_Handle = std::int32_t;

// The linear gain of plain and interface sounds at a sound volume (an
// attenuation of -10000 ... 0): the factor by which that volume shrinks 3D
// distances, so that every kind of sound follows one volume curve.
float Sound_Volume_Gain(std::int32_t volume);

class TSound_Effect {
public:
    TSound_Effect();

    // Every name the data file gives this wave file, lower-cased.
    std::vector<std::string> Names;
    // Lower-cased.
    std::string File_Name;
    std::uint16_t Min_Distance = 20;
    std::uint16_t Max_Distance = 200;
    std::uint16_t Instance_Count = 0;
    std::uint8_t Is_3D = 0;
    std::int32_t Cursor = 0;
    // Indexed 1 ... Instance_Count; slot 0 stays empty.
    std::vector<TSound_Buffer> Buffers;
    std::vector<std::uint8_t> Looping;

    // The next instance after the cursor without a looping mark (wrapping
    // to 1); after 101 steps the instance reached. 0 without instances.
    int Next_Instance();
};

struct TQueued_Play_Sound {
    std::uint8_t Looping_Flag = 0;
    std::uint8_t Update_Flag = 0;
    std::uint8_t Stop_Flag = 0;
    Sound_Handle Handle = 0;
    std::int32_t Half_Min_Distance = 0;
    D3DVECTOR Position;
    D3DVECTOR Velocity;
    std::uint8_t Is_3D = 0;
};

class TSound_List {
public:
    static constexpr double Audible_Range = 200.0;
    // Instances per effect: the handle keeps three decimal digits for them.
    static constexpr int Max_Instances = 999;

    int Effect_Count() const { return static_cast<int>(effects_.size()); }
    // Effect 1 ... Effect_Count.
    TSound_Effect& Effect(int index) { return *effects_[static_cast<std::size_t>(index - 1)]; }
    const std::vector<TQueued_Play_Sound>& Queue() const { return queue_; }

    // Attenuation in hundredths of a decibel, -10000 ... 0, copied from the
    // sound front end every frame.
    std::int32_t Sound_Volume = 0;

    // The last effect carrying the name (any letter case); 0 when none.
    int Find_Sound_Effect(const std::string& name) const;
    // Adds the name to the effect of the file (a new one for a new file),
    // which takes the record's distances and 3D flag; the instance count is
    // the largest asked for (at most Max_Instances).
    bool Add_Sound_Effect(const std::string& name, const std::string& file_name, int instances, int minimum,
                          int maximum, bool is_3d);
    // Loads every instance of every effect from the sounds folder. A file
    // that is missing makes its effect unreachable by name; one that cannot
    // be read leaves its effect without buffers. Both are logged.
    bool Load_Wav_Files();

    static Sound_Handle Make_Sound_Handle(int effect, int instance) { return effect * 1000 + instance; }
    static void Split_Sound_Handle(Sound_Handle handle, int& effect, int& instance) {
        effect = handle / 1000;
        instance = handle % 1000;
    }
    bool In_Audible_Range(double distance) const { return distance <= Audible_Range; }

    // A one-shot at the position; the handle, also when the sound is out of
    // range and nothing was queued. 0 when sounds are off, there is no
    // device, no effect has the name or the instance has no buffer.
    Sound_Handle Play_Effect(const std::string& name, int half_flag, const D3DVECTOR& position,
                             const D3DVECTOR& velocity, double distance);
    // As Play_Effect, but the instance is marked looping and the request is
    // queued at any distance.
    Sound_Handle Play_Looping_Effect(const std::string& name, int half_flag, const D3DVECTOR& position,
                                     const D3DVECTOR& velocity, double distance);
    // Queues a new place for a playing instance within range.
    void Update_Effect_Position(Sound_Handle handle, const D3DVECTOR& position, const D3DVECTOR& velocity,
                                double distance);
    void Move_Looping_Effect(Sound_Handle handle, const D3DVECTOR& position);
    void Stop_Effect(Sound_Handle handle);
    // Frees the instance for other plays; the sound itself is not stopped.
    void Clear_Looping_Mark(Sound_Handle handle);
    // A one-shot at the listener (interface sounds).
    void Play_Effect_At_Listener(const std::string& name);

    // Carries out and empties the queue.
    void Process_Queue();
    // Minimum (halved with half_flag 1) and maximum, shrunk by the sound
    // volume; at the lowest volume (muted) they stay as they are.
    void Set_3D_Distances(platform::Sound_Buffer& buffer, int half_flag, int minimum, int maximum) const;
    void Clear_Queue() { queue_.clear(); }

    // Linear gains for the current volume: plain sounds are scaled by it,
    // 3D sounds only muted at its lowest (their distances carry the rest).
    float Plain_Gain() const;
    float Gain_3D() const;

private:
    // The effect of a handle whose effect and instance exist now.
    TSound_Effect* Effect_Of(Sound_Handle handle, int& instance);
    Sound_Handle Play(const std::string& name, int half_flag, const D3DVECTOR& position, const D3DVECTOR& velocity,
                      double distance, bool looping);

    std::vector<std::unique_ptr<TSound_Effect>> effects_;
    std::vector<TQueued_Play_Sound> queue_;
};

class TSound_List_Data_File_Loader : public TData_File_Loader {
public:
    TSound_List_Data_File_Loader(std::string file_name, TSound_List& list)
        : TData_File_Loader(std::move(file_name)), list_(list) {}

protected:
    void Process_Record(int record_number) override;

private:
    TSound_List& list_;
};

// The running campaign's effects.
extern std::unique_ptr<TSound_List> Sound_List;

// Replaces the global list with the file's effects; true when the file
// loaded without errors (then the waves are loaded too). Errors are shown
// under "Sound List File Errors: ".
bool Load_Master_Sound_List(const std::string& file_name);
void Free_Master_Sound_List();

}  // namespace vantorex
