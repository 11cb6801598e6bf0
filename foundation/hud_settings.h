#pragma once
// Screen positions of the in-flight display's elements, read at engine
// start-up from "HUDSettings.txt". Every value is a pixel offset from the HUD
// origin (or a size); without the file every value is 0.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data_file_loader.h"

namespace vantorex {

struct THUD_Point {
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
};

struct THUD_Box {
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
};

class THUD_Settings {
public:
    THUD_Point Radar_Map;
    std::array<THUD_Point, 6> Main_Button{};  // Main_Button[i - 1] is "Main Button i"
    THUD_Point Compass;
    std::array<THUD_Point, 4> Weapon_Bank{};  // Weapon_Bank[i - 1] is "Weapon Bank i"
    THUD_Point Comps_For_Use_Start;
    THUD_Point Stardate_Title_Middle;
    THUD_Point Stardate_Middle;
    THUD_Point Time_Rate_Middle;
    THUD_Point Speed_Bar;
    THUD_Point Crew_Bar;
    THUD_Point Energy_Bar;
    THUD_Box Target_Readout_Display;
    THUD_Box Self_Readout_Display;
    THUD_Point Shuttle_Over_Button;
    THUD_Point Fighter_Control;

    // Every value with its field name in the file, in the order it is read.
    struct Field {
        std::string Name;
        std::uint16_t* Value;
    };
    std::vector<Field> Fields();
};

// Reads the one record ("HUD Settings" in error lines) into `settings`.
class THUD_Settings_Data_File_Loader : public TData_File_Loader {
public:
    THUD_Settings_Data_File_Loader(std::string file_name, THUD_Settings& settings)
        : TData_File_Loader(std::move(file_name)), settings_(settings) {}

protected:
    void Process_Record(int record_number) override;

private:
    THUD_Settings& settings_;
};

// The game's HUD layout; null until Load_HUD_Settings.
extern std::unique_ptr<THUD_Settings> HUD_Settings;

// Replaces HUD_Settings with a new object, every value 0, and reads the file
// (full path) when it exists. Errors go to the error list display under
// "HUD Settings File Errors: " and give false; a missing file is no error.
// Conversion warnings, when a log is given, go to it.
bool Load_HUD_Settings(const std::string& file_name,
                       const std::function<void(const std::string&)>& warning_log = {});
void Free_HUD_Settings();

}  // namespace vantorex
