#pragma once
// Settings that belong to the computer rather than to a saved game: sound
// and music, the chosen display, view distance and detail, the last save
// slot, the brightness offset and the 48 key bindings. They live in
// "settings.ini" in the user's config folder, one "name = value" line each.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/d3d_types.h"

namespace vantorex {

class TMachine_Options {
public:
    static constexpr int Key_Count = 48;
    // A key value of this or more is the key (value - Ctrl_Key_Offset) with Ctrl.
    static constexpr std::int32_t Ctrl_Key_Offset = 1000;
    static constexpr std::int32_t Unbound_Key = -1;
    static constexpr double Brightness_Limit = 255.0;
    static constexpr double Brightness_Step = 5.0;

    // Every value at its default, every key unbound.
    TMachine_Options();

    bool Play_Sounds = true;
    bool Play_Music = true;
    bool Generate_Debug_Output = false;
    std::uint8_t Sound_Volume_Level = 10;
    std::uint8_t Music_Volume_Level = 6;
    // The program's folder with a trailing "/", for information only.
    std::string Install_Directory;
    std::string Display_Driver_Text;
    std::int32_t Display_Driver_Index = -1;
    std::string Video_Mode_Text;
    std::int32_t Video_Mode_Index = -1;
    std::string D3D_Device_Text;
    std::int32_t D3D_Device_Index = -1;
    // World units.
    std::int32_t Back_Clipping_Plane = 1000;
    bool Video_Memory_Usage = false;
    bool Stellar_Detail_Level_High = true;
    bool Background_Detail_Level_High = true;
    std::uint8_t Last_Saved_Game_Slot = 0;
    // -255 ... 255, added to every colour channel.
    double Brightness_Increase = 0.0;

    // Key i (1 ... 48) is bound to key command i: a Windows virtual-key code,
    // 1000 + code for the key with Ctrl, -1 unbound. Other indices raise
    // EListError.
    std::int32_t Key(int index) const;
    void Set_Key(int index, std::int32_t value);
    static std::int32_t Default_Key(int index);

    // Gives every unbound key (every key, when all is true) its default.
    void Set_Default_Keys(bool all);

    // Reads the settings file. A missing file, or one without "Play Sounds",
    // leaves every value at its default; any other value that is missing or
    // does not fit gives every value but the keys its default (a brightness
    // beyond the limits is only held to them); the keys are read in order
    // until the first that fails. Unbound keys then get their defaults.
    void Load_Machine_Options(const std::filesystem::path& file);
    void Load_Machine_Options();
    // Writes every value (the install directory as the program's folder);
    // false when the file could not be written (the old one is kept), with
    // the reason in error when given.
    bool Save_Machine_Options(const std::filesystem::path& file, std::string* error = nullptr) const;
    bool Save_Machine_Options(std::string* error = nullptr) const;
    // Writes only "Install Directory", keeping the file's other lines.
    bool Save_Install_Directory(const std::filesystem::path& file, std::string* error = nullptr) const;
    bool Save_Install_Directory(std::string* error = nullptr) const;

    // Red, green and blue each plus the brightness increase, the fraction cut
    // off, held to 0 ... 255; the alpha of the result is 0.
    D3DCOLOR Apply_Brightness(D3DCOLOR colour) const;
    // Plus or minus 5, held to -255 ... 255.
    void Increase_Brightness();
    void Decrease_Brightness();

    // "settings.ini" in the user's config folder.
    static std::filesystem::path Settings_File_Path();
    // The program's folder with a trailing "/".
    static std::string Current_Install_Directory();

private:
    void Set_Value_Defaults();

    std::array<std::int32_t, Key_Count> keys_{};
};

// The game's machine options; made and loaded by the engine start-up.
extern std::unique_ptr<TMachine_Options> Machine_Options;

}  // namespace vantorex
