/*
 * Holds the game's sound state in one function-local object: the listener position, the effect
 * volume (-10000 to 0), the open music stream, a busy flag, and the music command queue with its
 * timer and fade level. Effect calls go to the loaded sound list, with the distance to the
 * listener worked out here, and do nothing before a list exists. A music change is queued as
 * fade-out, open or close, and fade-in commands. Process_Music_Queue works these one step per 100
 * ms of ticks, moving the volume one notch of 100 per step. Start_Sound_System resets the state
 * and opens the device, and Stop_Sound_System frees the list and the stream before the device.
 */
#include "engine/sound.h"

#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "foundation/debug_log.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"

namespace vantorex {

namespace {

// Milliseconds of game ticks between two music steps.
constexpr std::uint32_t kMusic_Step_Interval = 100;

// A queued music step: one of the kMusic_ commands, with a file name used only by
// kMusic_Open_And_Play.
struct Music_Command {
    int Command = 0;
    std::string File_Name;
};

// Level is the music fade level, moved in steps of 100 toward 0 or the option's level. Busy is
// true while a stream is opened, closed or restarted, and Music_Notify ignores notices then. Timer
// adds up ticks toward the next music step.
struct Sound_State {
    D3DVECTOR Listener;
    std::int32_t Volume = 0;
    std::unique_ptr<platform::Music_Stream> Music;
    bool Busy = false;
    std::deque<Music_Command> Queue;
    std::uint32_t Timer = 0;
    int Level = 0;
};

Sound_State& State() {
    static Sound_State state;
    return state;
}

// Kept apart from the state: it outlives a restart of the sound system.
std::function<void()>& Music_End_Signal() {
    static std::function<void()> signal;
    return signal;
}

void Log_Sound(const std::string& text) { Write_Debug_Log(Debug_Section_Sound_Base, text); }

// With no machine options loaded, sounds and music are on, and the levels default to 600 for music
// and 1000 for effects.
bool Sounds_On() { return !Machine_Options || Machine_Options->Play_Sounds; }
bool Music_On() { return !Machine_Options || Machine_Options->Play_Music; }
int Music_Option_Level() { return (Machine_Options ? Machine_Options->Music_Volume_Level : 6) * 100; }
int Sound_Option_Level() { return (Machine_Options ? Machine_Options->Sound_Volume_Level : 10) * 100; }

D3DVECTOR Vector(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

double Distance_To_Listener(double x, double y, double z) {
    const D3DVECTOR& l = State().Listener;
    // Straight-line distance from the point to the listener position set by the last
    // Update_Sound_Listener.
    return std::sqrt((x - l.x) * (x - l.x) + (y - l.y) * (y - l.y) + (z - l.z) * (z - l.z));
}

// Maps interface event names to wave files, for Play_UI_Sound when no sound list is loaded;
// lookups are exact, case included.
const std::map<std::string, std::string>& UI_Sound_Table() {
    static const std::map<std::string, std::string> table = {
        {"Button Click", "UIButtonPress.wav"},
        {"Select Item", "UIItemSelected.wav"},
        {"New Level", "UILevelGained.wav"},
        {"Mission Completed", "UIMissionCompleted.wav"},
        {"Mission Failed", "UIMissionFailed.wav"},
        {"New Mission", "UINewMission.wav"},
        {"Money", "UIMoney.wav"},
        {"Cargo Beep", "CargoBeep.wav"},
        {"Key Press", "UIKeyPress.wav"},
        {"Pick Up Item From Inventory", "ComponentPickUpInv.wav"},
        {"Put Down Item In Inventory", "ComponentDropIntoInv.wav"},
        {"Pick Up Item From Space", "ComponentPickUpFromSpace.wav"},
        {"Put Down Item In Space", "ComponentDropIntoSpace.wav"},
        {"Communications Established", "UICommunicationsEstablished.wav"},
        {"Window Opened", "UIWindowOpened.wav"},
        {"Window Closed", "UIWindowClosed.wav"},
        {"Space Yard Window", "UISpaceYard.wav"},
        {"Use Armor Plating", "ComponentUseArmorPlating.wav"},
        {"Use Energy Core", "ComponentUseEnergyCore.wav"},
        {"Use Shield Capacitor", "ComponentUseShieldCapacitor.wav"},
        {"Code Omega", "CodeOmega.wav"},
    };
    return table;
}

// One step of the head command; true when the command is done.
bool Music_Step(const Music_Command& command) {
    Sound_State& s = State();
    switch (command.Command) {
        case kMusic_Fade_In:
            // Fade-in raises the level by 100 per step until it reaches the option's level. From 0
            // to 600 this takes six raising steps and a seventh step that finishes.
            if (s.Level < Music_Option_Level()) {
                s.Level += 100;
                Set_Music_Volume(s.Level);
                return false;
            }
            return true;
        case kMusic_Fade_Out:
            // Fade-out lowers the level by 100 per step, clamping at 0, and finishes on the step
            // that finds it at 0. From 600 this takes six lowering steps and one more.
            if (s.Level == 0) return true;
            s.Level = s.Level >= 101 ? s.Level - 100 : 0;
            Set_Music_Volume(s.Level);
            return false;
        case kMusic_Open_And_Play:
            Open_And_Play_Music(command.File_Name);
            return true;
        case kMusic_Close:
            Close_Music();
            return true;
        // An unknown command finishes at once, so it cannot hold up the queue.
        default:
            return true;
    }
}

}  // namespace

void Start_Sound_System() {
    Sound_State& s = State();
    // Resetting the whole state drops queued commands and any stream; the music end signal, kept
    // apart, survives.
    s = Sound_State{};
    // Runs before the device opens and with no stream, so only the effect volume takes hold here.
    Apply_Volume_Options();
    Create_DirectSound_Device();
    Create_Primary_Sound_Buffer();
    s.Music.reset();
    s.Busy = false;
}

void Stop_Sound_System() {
    Sound_State& s = State();
    Free_Master_Sound_List();
    // The stream plays on the device: it goes first.
    s.Music.reset();
    Release_DirectSound_Device();
    // Leaves the effect volume at 0 (1000 * 10 - 10000) for the next start; the music call does
    // nothing because the stream is already gone.
    Set_Sound_Volume(1000);
    Set_Music_Volume(1000);
    s.Queue.clear();
}

void Update_Sound_Listener(double front_x, double front_y, double front_z, double top_x, double top_y, double top_z,
                           double position_x, double position_y, double position_z, double velocity_x,
                           double velocity_y, double velocity_z) {
    // Without a device, even the sound list's queue waits.
    if (!DXSound) return;
    Sound_State& s = State();
    if (Sound_List) {
        // The current effect volume is handed to the list each frame before its queue is worked.
        Sound_List->Sound_Volume = s.Volume;
        Sound_List->Process_Queue();
    }
    s.Listener = Vector(position_x, position_y, position_z);
    platform::Listener_Parameters listener;
    listener.Position = s.Listener;
    listener.Velocity = Vector(velocity_x, velocity_y, velocity_z);
    // Only the orientation vectors have their z negated; position and velocity go through as
    // given.
    listener.Front = Vector(front_x, front_y, -front_z);
    listener.Top = Vector(top_x, top_y, -top_z);
    DXSound->Set_Listener(listener);
    // One commit per frame applies the listener and every deferred effect setting together.
    DXSound->Commit_Deferred_Settings();
}

D3DVECTOR Sound_Listener_Position() { return State().Listener; }

Sound_Handle Play_Sound_At_Position(const std::string& effect_name, int half_flag, double x, double y, double z,
                                    double vx, double vy, double vz) {
    // A handle of 0 means nothing was played because no sound list is loaded.
    if (!Sound_List) return 0;
    return Sound_List->Play_Effect(effect_name, half_flag, Vector(x, y, z), Vector(vx, vy, vz),
                                   Distance_To_Listener(x, y, z));
}

Sound_Handle Play_Looping_Sound(const std::string& effect_name, int half_flag, double x, double y, double z,
                                double vx, double vy, double vz) {
    if (!Sound_List) return 0;
    return Sound_List->Play_Looping_Effect(effect_name, half_flag, Vector(x, y, z), Vector(vx, vy, vz),
                                           Distance_To_Listener(x, y, z));
}

void Update_Sound_Position(Sound_Handle handle, double x, double y, double z, double vx, double vy, double vz) {
    if (Sound_List)
        Sound_List->Update_Effect_Position(handle, Vector(x, y, z), Vector(vx, vy, vz), Distance_To_Listener(x, y, z));
}

void Move_Looping_Sound(Sound_Handle handle, double x, double y, double z) {
    if (Sound_List) Sound_List->Move_Looping_Effect(handle, Vector(x, y, z));
}

void Stop_Sound(Sound_Handle handle) {
    if (Sound_List) Sound_List->Stop_Effect(handle);
}

void Stop_Looping_Sound(Sound_Handle handle) {
    if (Sound_List) Sound_List->Clear_Looping_Mark(handle);
}

std::string UI_Sound_Wave_File(const std::string& event_name) {
    const auto& table = UI_Sound_Table();
    const auto found = table.find(event_name);
    return found == table.end() ? std::string() : found->second;
}

void Play_UI_Sound(const std::string& event_name) {
    if (Sound_List) {
        // With a list loaded, the event name goes to it as an effect name and the built-in table
        // is not consulted.
        Sound_List->Play_Effect_At_Listener(event_name);
        return;
    }
    const std::string wave = UI_Sound_Wave_File(event_name);
    // An event with no table entry plays nothing.
    if (!wave.empty()) Play_Wave_File(wave, true);
}

void Play_Wave_File(const std::string& file_name, bool asynchronous) {
    // Gated by the Play_Sounds option as well as the device; music has its own gate.
    if (!Sounds_On() || !DXSound) return;
    const std::string path = Path_Settings ? Path_Settings->Sound_File_Path(file_name) : file_name;
    TWave_Sound sound;
    if (const TWave_Result result = Read_Wave_Sound(path, sound); !result.Ok()) {
        Write_Debug_Log("Cannot load sound \"" + path + "\": " + result.Describe());
        return;
    }
    std::string error;
    if (!DXSound->Play_Interface_Sound(sound.Format, sound.Data, Sound_Volume_Gain(State().Volume), error)) {
        Write_Debug_Log("Cannot play sound \"" + path + "\": " + error);
        return;
    }
    if (asynchronous) return;
    // Wait for the end, but never much longer than the sound lasts.
    const auto length = std::chrono::milliseconds(1000LL * sound.Frames() / sound.Format.Samples_Per_Second);
    const auto give_up = std::chrono::steady_clock::now() + length + std::chrono::seconds(1);
    // Polls every 5 ms and leaves early once the device reports that the sound has finished.
    while (DXSound->Interface_Sound_Playing() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void Load_All_Sound_Effects(const std::string& sound_effects_file_name) {
    Log_Sound(Debug_Log_Start_Line("Load_All_Sound_Effects"));
    const std::string path =
        Path_Settings ? Path_Settings->Campaign_File_Path(sound_effects_file_name) : sound_effects_file_name;
    // The path comes from the campaign folder, not the sounds folder.
    Load_Master_Sound_List(path);
    Log_Sound(Debug_Log_End_Line("Load_All_Sound_Effects"));
}

void Play_Music_Track(const std::string& music_file_name) {
    Sound_State& s = State();
    // Setting Level here restarts any fade already in progress from the option's level. The
    // fade-out then ends at 0, the new track opens at 0 and the fade-in raises it by 100 per step.
    s.Level = Music_Option_Level();
    s.Queue.push_back({kMusic_Fade_Out, ""});
    s.Queue.push_back({kMusic_Open_And_Play, music_file_name});
    s.Queue.push_back({kMusic_Fade_In, ""});
}

void Stop_Music() {
    Sound_State& s = State();
    // Fades out and then closes; any command queued after these still runs once they finish.
    s.Level = Music_Option_Level();
    s.Queue.push_back({kMusic_Fade_Out, ""});
    s.Queue.push_back({kMusic_Close, ""});
}

void Process_Music_Queue(std::uint32_t elapsed_milliseconds) {
    Sound_State& s = State();
    if (s.Queue.empty()) return;
    s.Timer += elapsed_milliseconds;
    // A step runs only once more than 100 ms have built up. Three 40 ms ticks reach 120 and run
    // one step, and the timer then restarts from 0, dropping the extra 20.
    if (s.Timer > kMusic_Step_Interval) {
        // The step may queue nothing, but the head stays the head.
        const Music_Command head = s.Queue.front();
        // The head is popped only when its step reports it done, so a fade stays at the head for
        // its next step.
        if (Music_Step(head) && !s.Queue.empty()) s.Queue.pop_front();
        s.Timer = 0;
    }
}

void Open_And_Play_Music(const std::string& file_name) {
    if (!Music_On()) return;
    Sound_State& s = State();
    const std::string path = Path_Settings ? Path_Settings->Music_File_Path(file_name) : file_name;
    // Busy is held over the whole reopen, and Music_Notify does nothing while it is set.
    s.Busy = true;
    // The old stream is closed before the new one is tried, so a missing or failing file leaves
    // silence.
    s.Music.reset();
    std::error_code code;
    // A missing device or a path that is not a regular file leaves no stream, and nothing is
    // logged.
    if (DXSound && std::filesystem::is_regular_file(path, code)) {
        std::string error;
        s.Music = DXSound->Open_Music(path, error);
        if (!s.Music) {
            Log_Sound("MCI_OPEN MCIError = " + error);
        } else {
            // A new track starts at the level the fades have reached, not
            // at full volume for the first step.
            s.Music->Set_Level(s.Level);
            s.Music->Set_End_Signal(Music_End_Signal());
            s.Music->Play_From_Start();
        }
    }
    s.Busy = false;
}

void Music_Notify(int notification_code) {
    Sound_State& s = State();
    // Only a successful end of an open stream, outside an open or close, restarts the track from
    // the start, so the track loops until it is changed.
    if (s.Busy || notification_code != kMusic_Notify_Successful || !s.Music) return;
    s.Busy = true;
    s.Music->Play_From_Start();
    s.Busy = false;
}

int Pump_Music_Stream() {
    Sound_State& s = State();
    // The stream's Update result becomes code 1 for Music_Notify; the code is 0 when there is no
    // stream or Update returns false.
    return s.Music && s.Music->Update() ? kMusic_Notify_Successful : 0;
}

void Set_Music_End_Signal(std::function<void()> signal) { Music_End_Signal() = std::move(signal); }

void Close_Music() {
    Sound_State& s = State();
    s.Busy = true;
    s.Music.reset();
    s.Busy = false;
}

void Set_Sound_Volume(int level) {
    // Only multiples of 100 from 0 to 1000 count: 700 gives -3000, 1000 gives 0 and 0 gives
    // -10000.
    if (level < 0 || level > 1000 || level % 100 != 0) return;
    State().Volume = level * 10 - 10000;
}

void Set_Music_Volume(int level) {
    // The level goes straight to the stream and is lost when none is open; the fade level is kept
    // apart in Level.
    if (State().Music) State().Music->Set_Level(level);
}

void Apply_Volume_Options() {
    Set_Sound_Volume(Sound_Option_Level());
    Set_Music_Volume(Music_Option_Level());
}

std::int32_t Current_Sound_Volume() { return State().Volume; }
int Current_Music_Level() { return State().Level; }
bool Music_Busy() { return State().Busy; }
bool Music_Open() { return State().Music != nullptr; }
std::size_t Music_Queue_Length() { return State().Queue.size(); }
int Music_Queue_Command(std::size_t index) {
    // An index out of range gives 0, which is no command.
    return index < State().Queue.size() ? State().Queue[index].Command : 0;
}

}  // namespace vantorex
