#pragma once
// The display's descriptions: drivers (one per screen), their modes, the 3D
// devices and their depth-buffer formats.

#include <string>

namespace vantorex::platform {

struct Display_Driver {
    std::string Name;
    std::string Description;
    // The screen's own display; the game's default choice is driver 0.
    bool Primary = false;
};

struct Display_Mode {
    int Width = 0;
    int Height = 0;
    int Bits = 0;  // 32 for every four-byte pixel format
    friend bool operator==(const Display_Mode&, const Display_Mode&) = default;
};

struct Device_3D {
    std::string Name;
    std::string Description;
    bool Hardware = false;
    // Texture restrictions of the device.
    bool Texture_Power_Of_Two = false;
    bool Texture_Square_Only = false;
    bool Texture_Alpha_In_Palette = false;
    // Alpha test with "greater or equal" is available.
    bool Alpha_Compare_Greater_Equal = true;
};

struct Z_Buffer_Format {
    int Z_Depth = 0;
    int Stencil_Depth = 0;
    friend bool operator==(const Z_Buffer_Format&, const Z_Buffer_Format&) = default;
};

}  // namespace vantorex::platform
