/*
 * Holds the one debug settings object and connects it to the trace. Loading creates a fresh object
 * with all switches off and installs two callbacks in the log that read its switches. It then
 * fills the object from the data file when that file exists. The callbacks stay installed after
 * Free_Debug_Settings, so each first checks for a null object and then writes nothing. A line by
 * section needs both the master switch and that section's switch, while a plain line needs only
 * the master switch.
 */
#include "foundation/debug_settings.h"

#include "foundation/debug_log.h"

#include <filesystem>
#include <system_error>

#include "foundation/error_reports.h"

namespace vantorex {

std::unique_ptr<TDebug_Settings> Debug_Settings;

bool TDebug_Settings::Section_Enabled(std::uint8_t section) const {
    switch (section) {
        // Inside the class these names are the member switches, not the enum values, so each case
        // returns the loaded setting for that section.
        case 1: return Debug_Section_Engine_Startup;
        case 2: return Debug_Section_Start_Campaign;
        case 3: return Debug_Section_Change_Maps;
        case 4: return Debug_Section_Sound_Base;
        case 5: return Debug_Section_Display_Class;
        case 6: return Debug_Section_Sobj_Ship;
        case 7: return Debug_Section_Display_Object;
        default: return false;
    }
}

void TDebug_Settings_Data_File_Loader::Process_Record(int) {
    Set_Record_Name("Debug Settings");
    Get_Bool("Generate Game Debug Log", settings_.Generate_Game_Debug_Log);
    Get_Bool("Generate Engine Debug Log", settings_.Generate_Engine_Debug_Log);
    Get_Bool("Debug Section Engine Startup", settings_.Debug_Section_Engine_Startup);
    Get_Bool("Debug Section Start Campaign", settings_.Debug_Section_Start_Campaign);
    Get_Bool("Debug Section Change Maps", settings_.Debug_Section_Change_Maps);
    Get_Bool("Debug Section Sound Base", settings_.Debug_Section_Sound_Base);
    Get_Bool("Debug Section Display Class", settings_.Debug_Section_Display_Class);
    Get_Bool("Debug Section Sobj Ship", settings_.Debug_Section_Sobj_Ship);
    Get_Bool("Debug Section Display Object", settings_.Debug_Section_Display_Object);
}

namespace {

// Reads the object at each call, so a later Load_Debug_Settings takes effect without installing
// the filter again.
bool Debug_Settings_Allow(std::uint8_t section) { return Debug_Settings && Debug_Settings->Should_Log(section); }
bool Debug_Log_On() { return Debug_Settings && Debug_Settings->Generate_Game_Debug_Log; }

}  // namespace

bool Load_Debug_Settings(const std::string& file_name, const std::function<void(const std::string&)>& warning_log) {
    // The old object is freed before the new one exists, so a line logged in between finds null
    // and is not written.
    Free_Debug_Settings();
    Debug_Settings = std::make_unique<TDebug_Settings>();
    // From now on the log writes exactly the sections these switches allow.
    Set_Debug_Section_Filter(Debug_Settings_Allow);
    Set_Debug_Log_Switch(Debug_Log_On);
    std::error_code error;
    // The error_code form does not throw; a path that cannot be checked counts as missing and
    // gives true with every switch off.
    if (!std::filesystem::exists(file_name, error)) return true;
    TDebug_Settings_Data_File_Loader loader(file_name, *Debug_Settings);
    return Load_And_Report(loader, Error_Headers::Debug_Settings, warning_log);
}

void Free_Debug_Settings() { Debug_Settings.reset(); }

}  // namespace vantorex
