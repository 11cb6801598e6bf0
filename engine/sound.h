#pragma once
// What the rest of the game calls for sound: start and stop, the 3D listener
// moved once per frame (which also carries out the frame's queued sound
// requests and commits them together), effects played at positions, interface
// sounds by event name, the campaign's effects, and music with fades worked
// from a small command queue.
//
// The frame loop must call, every frame:
//   Update_Sound_Listener(...)            from the camera update;
//   Process_Music_Queue(elapsed ms)       on every game tick;
//   if (int code = Pump_Music_Stream()) Music_Notify(code);
// The music stream feeds itself on a thread of its own (a stalled frame loop
// never silences it); Pump_Music_Stream hands the end of a track to the
// frame loop's thread as notification code 1. The music end signal, called
// from the stream's thread, may wake that loop (with an event that leads it
// to Pump_Music_Stream); nothing of the game's state is touched from
// another thread.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/sound_list.h"
#include "foundation/d3d_types.h"

namespace vantorex {

// Music commands.
inline constexpr int kMusic_Fade_In = 1;
inline constexpr int kMusic_Fade_Out = 2;
inline constexpr int kMusic_Open_And_Play = 3;
inline constexpr int kMusic_Close = 4;
// The end-of-play notification of a track that played to its end.
inline constexpr int kMusic_Notify_Successful = 1;

void Start_Sound_System();
void Stop_Sound_System();

// Works the sound list's queue, then sets the listener (front and top with
// their z negated) and commits every deferred setting at once. Nothing
// happens without a sound device.
void Update_Sound_Listener(double front_x, double front_y, double front_z, double top_x, double top_y, double top_z,
                           double position_x, double position_y, double position_z, double velocity_x,
                           double velocity_y, double velocity_z);
// Where the listener was put last.
D3DVECTOR Sound_Listener_Position();

Sound_Handle Play_Sound_At_Position(const std::string& effect_name, int half_flag, double x, double y, double z,
                                    double vx, double vy, double vz);
Sound_Handle Play_Looping_Sound(const std::string& effect_name, int half_flag, double x, double y, double z,
                                double vx, double vy, double vz);
void Update_Sound_Position(Sound_Handle handle, double x, double y, double z, double vx, double vy, double vz);
void Move_Looping_Sound(Sound_Handle handle, double x, double y, double z);
void Stop_Sound(Sound_Handle handle);
// Frees a looping sound's instance for other plays; the sound goes on until
// it is stopped or another play takes the instance.
void Stop_Looping_Sound(Sound_Handle handle);

// Through the sound list when one is loaded, else the event's own wave on
// the interface channel.
void Play_UI_Sound(const std::string& event_name);
// The interface wave of an event ("" for none).
std::string UI_Sound_Wave_File(const std::string& event_name);
// Plays a wave of the sounds folder on the interface channel (cutting off
// the one playing); a synchronous play returns when it has finished.
void Play_Wave_File(const std::string& file_name, bool asynchronous);

// Loads the running campaign's sound-list file (a name in the campaign
// folder).
void Load_All_Sound_Effects(const std::string& sound_effects_file_name);

void Play_Music_Track(const std::string& music_file_name);
void Stop_Music();
void Process_Music_Queue(std::uint32_t elapsed_milliseconds);
void Music_Notify(int notification_code);
// kMusic_Notify_Successful once when the track has played to its end, else
// 0. Call it on the frame loop's thread.
int Pump_Music_Stream();
// Called from the music stream's thread at the end of each track (none: the
// frame loop finds the end on its next frame). Set before music plays.
void Set_Music_End_Signal(std::function<void()> signal);
void Open_And_Play_Music(const std::string& file_name);
void Close_Music();

// Levels 0, 100, ... 1000; any other level leaves the volume as it was.
void Set_Sound_Volume(int level);
// 0 ... 1000.
void Set_Music_Volume(int level);
void Apply_Volume_Options();

// State for the options screen and for tests.
std::int32_t Current_Sound_Volume();
int Current_Music_Level();
bool Music_Busy();
bool Music_Open();
// Commands waiting, head first.
std::size_t Music_Queue_Length();
int Music_Queue_Command(std::size_t index);

}  // namespace vantorex
