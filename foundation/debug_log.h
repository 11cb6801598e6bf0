#pragma once
// The game's plain-text trace, "Log.txt" in the user's data folder, written
// only while the debug settings switch it on. Each entry is one line, "yy.mm.dd hh.mm.ss <ticks> <text>" ending in CR LF, where
// ticks are the milliseconds of the monotonic clock cut to 32 bits. The file
// is opened and closed for every line, so it is complete up to the last line
// even when the game stops abruptly. A log that cannot be written never
// disturbs the game: the first failure is reported once on stderr.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vantorex {

// Numbered sections of the trace, as the debug settings switch them on.
enum Debug_Section : std::uint8_t {
    Debug_Section_Engine_Startup = 1,
    Debug_Section_Start_Campaign = 2,
    Debug_Section_Change_Maps = 3,
    Debug_Section_Sound_Base = 4,
    Debug_Section_Display_Class = 5,
    Debug_Section_Sobj_Ship = 6,
    Debug_Section_Display_Object = 7,
};

// A problem outside the data files (a picture, sound or font that did not
// load, a missing device): one line to the log when the log is on, and in
// any case to the problem listener, so the player hears of it.
void Write_Debug_Log(std::string_view text);

// A line the player has been shown already (an error list, a message box):
// to the log when it is on, and nowhere else.
void Write_Debug_Log_Quietly(std::string_view text);

// Whether the log is on at all. The debug settings install it once they are
// loaded; without one nothing is written.
using Debug_Log_Switch = bool (*)();
void Set_Debug_Log_Switch(Debug_Log_Switch log_switch);

// Hears every problem line, whether or not the log is on (the program shows
// them on stderr and counts them). Returns the listener that was set.
using Debug_Problem_Listener = std::function<void(std::string_view text)>;
Debug_Problem_Listener Set_Debug_Problem_Listener(Debug_Problem_Listener listener);

// Appends one line when the section is switched on (see
// Set_Debug_Section_Filter); sections 0 and above 7 are never written.
void Write_Debug_Log(std::uint8_t section, std::string_view text);

// Decides which sections are written. The debug settings install it once
// they are loaded; without one nothing is written by section.
using Debug_Section_Filter = bool (*)(std::uint8_t section);
void Set_Debug_Section_Filter(Debug_Section_Filter filter);

// "Log.txt" in the user's data folder.
std::filesystem::path Debug_Log_Path();

// Appends one formatted line to file, making the file and its folder when
// missing; false (and nothing thrown) when it could not be written.
bool Append_Debug_Log_Line(const std::filesystem::path& file, std::string_view text);

// The line for text at a moment, without its line end.
std::string Format_Debug_Log_Line(std::string_view text, std::time_t now, std::uint32_t ticks);

// Milliseconds of the monotonic clock, cut to 32 bits (wraps after 49 days).
std::uint32_t Tick_Count();

// The lines routines bracket their work with, and the first line of a run.
std::string Debug_Log_Start_Line(std::string_view routine);
std::string Debug_Log_End_Line(std::string_view routine);
std::string Debug_Log_New_Execution_Line(std::string_view program_path);

}  // namespace vantorex
