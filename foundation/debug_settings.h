#pragma once
// The switches of the game's debug log, read at engine start-up from
// "DebugSettings.txt". Without the file every switch is off.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/data_file_loader.h"

namespace vantorex {

class TDebug_Settings {
public:
    bool Generate_Game_Debug_Log = false;    // master switch of "Log.txt"
    bool Generate_Engine_Debug_Log = false;  // the engine's own log at its detailed level
    bool Debug_Section_Engine_Startup = false;  // section 1
    bool Debug_Section_Start_Campaign = false;  // section 2
    bool Debug_Section_Change_Maps = false;     // section 3
    bool Debug_Section_Sound_Base = false;      // section 4
    bool Debug_Section_Display_Class = false;   // section 5
    bool Debug_Section_Sobj_Ship = false;       // section 6
    bool Debug_Section_Display_Object = false;  // section 7

    // The switch of a section 1..7; false for 0 and above 7.
    bool Section_Enabled(std::uint8_t section) const;
    // Whether a line of the section goes to the log: the master switch and the section's switch.
    bool Should_Log(std::uint8_t section) const { return Generate_Game_Debug_Log && Section_Enabled(section); }
};

// Reads the one record ("Debug Settings" in error lines) into `settings`.
class TDebug_Settings_Data_File_Loader : public TData_File_Loader {
public:
    TDebug_Settings_Data_File_Loader(std::string file_name, TDebug_Settings& settings)
        : TData_File_Loader(std::move(file_name)), settings_(settings) {}

protected:
    void Process_Record(int record_number) override;

private:
    TDebug_Settings& settings_;
};

// The game's settings; null until Load_Debug_Settings.
extern std::unique_ptr<TDebug_Settings> Debug_Settings;

// Replaces Debug_Settings with a new object, all switches off, and reads the
// file (full path) when it exists. Errors go to the error list display under
// "Debug Settings File Errors: " and give false; a missing file is no error.
// Conversion warnings, when a log is given, go to it.
bool Load_Debug_Settings(const std::string& file_name,
                         const std::function<void(const std::string&)>& warning_log = {});
void Free_Debug_Settings();

}  // namespace vantorex
