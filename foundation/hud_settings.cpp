/*
 * Builds the global HUD layout and fills it from its settings file. Fields lists every coordinate
 * together with the name it has in the file. The loader's Process_Record walks that list and reads
 * each value as a word straight into the member it points to.
 */
#include "foundation/hud_settings.h"

#include <filesystem>
#include <system_error>

#include "foundation/error_reports.h"

namespace vantorex {

std::unique_ptr<THUD_Settings> HUD_Settings;

std::vector<THUD_Settings::Field> THUD_Settings::Fields() {
    std::vector<Field> fields;
    // Each point adds an X entry and a Y entry, so "Radar Map" gives "Radar Map X" and "Radar Map
    // Y".
    const auto point = [&fields](const std::string& name, THUD_Point& value) {
        fields.push_back({name + " X", &value.X});
        fields.push_back({name + " Y", &value.Y});
    };
    const auto box = [&fields](const std::string& name, THUD_Box& value) {
        fields.push_back({name + " X", &value.X});
        fields.push_back({name + " Y", &value.Y});
        fields.push_back({name + " Width", &value.Width});
        fields.push_back({name + " Height", &value.Height});
    };
    point("Radar Map", Radar_Map);
    // Buttons and banks are numbered from 1, so Main_Button[0] is read as "Main Button 1 X" and
    // "Main Button 1 Y".
    for (std::size_t i = 0; i < Main_Button.size(); ++i) point("Main Button " + std::to_string(i + 1), Main_Button[i]);
    point("Compass", Compass);
    for (std::size_t i = 0; i < Weapon_Bank.size(); ++i) point("Weapon Bank " + std::to_string(i + 1), Weapon_Bank[i]);
    point("Comps For Use Start", Comps_For_Use_Start);
    point("Stardate Title Middle", Stardate_Title_Middle);
    point("Stardate Middle", Stardate_Middle);
    point("Time Rate Middle", Time_Rate_Middle);
    point("Speed Bar", Speed_Bar);
    point("Crew Bar", Crew_Bar);
    point("Energy Bar", Energy_Bar);
    box("Target Readout Display", Target_Readout_Display);
    box("Self Readout Display", Self_Readout_Display);
    point("Shuttle Over Button", Shuttle_Over_Button);
    point("Fighter Control", Fighter_Control);
    // The pointers refer into this object, so the list is usable only while that object lives.
    return fields;
}

void THUD_Settings_Data_File_Loader::Process_Record(int) {
    Set_Record_Name("HUD Settings");
    // Fields is built afresh from settings_, so every pointer refers into the object being loaded.
    for (const auto& field : settings_.Fields()) Get_Word(field.Name, *field.Value);
}

bool Load_HUD_Settings(const std::string& file_name, const std::function<void(const std::string&)>& warning_log) {
    Free_HUD_Settings();
    // The new object is made before the file check, so a missing file leaves a layout of all zeros
    // rather than null.
    HUD_Settings = std::make_unique<THUD_Settings>();
    std::error_code error;
    // A failed existence check sets error and returns false, so it is treated like a missing file.
    if (!std::filesystem::exists(file_name, error)) return true;
    THUD_Settings_Data_File_Loader loader(file_name, *HUD_Settings);
    return Load_And_Report(loader, Error_Headers::HUD_Settings, warning_log);
}

void Free_HUD_Settings() { HUD_Settings.reset(); }

}  // namespace vantorex
