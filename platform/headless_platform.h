#pragma once
// A platform without a screen, for tests and tools. It reports a fixed set of
// drivers, modes and devices (each test may change them), makes surfaces in
// memory, records message boxes instead of showing them and runs a clock
// that only moves when told.

#include <string>
#include <vector>

#include "platform/headless_window.h"
#include "platform/platform.h"

namespace vantorex::platform {

struct Headless_Driver {
    Display_Driver Driver;
    bool Opens = true;
    bool Can_Render_Windowed = true;
    Display_Mode Desktop{1280, 1024, 32};
    std::vector<Display_Mode> Modes;
    std::vector<Device_3D> Devices;
    std::vector<Z_Buffer_Format> Z_Formats;
    std::vector<Pixel_Format> Texture_Formats;
};

struct Message_Box_Record {
    std::string Caption;
    std::string Text;
};

class Headless_Platform : public Platform {
public:
    // One primary driver with the standard mode list, one hardware 3D device,
    // depth formats 24/8, 24/0, 16/0 and the two 32-bit texture formats.
    Headless_Platform();

    std::vector<Headless_Driver> Drivers;
    bool Input = true;
    bool Sound = true;
    std::uint64_t Now = 0;
    // Surfaces larger than this many pixels fail, to test failure paths.
    long long Surface_Pixel_Limit = 1LL << 28;
    std::vector<Message_Box_Record> Message_Boxes;
    int Open_Display_Calls = 0;
    // The windows' journal, failures and event queue.
    Headless_Display_State Display;

    std::vector<Display_Driver> Display_Drivers() override;
    std::unique_ptr<Display_Backend> Open_Display(int driver) override;
    bool Input_Available() override { return Input; }
    bool Sound_Available() override { return Sound; }
    std::unique_ptr<Game_Window> Open_Window(int driver, const Window_Request& request, std::string& error) override;
    std::unique_ptr<Input_Device> Open_Input_Device(Input_Device_Kind kind, std::string& error) override;
    void Show_Message_Box(const std::string& caption, const std::string& text) override;
    std::uint64_t Ticks() override { return Now; }
};

// The fixed full-screen mode list of the headless driver.
std::vector<Display_Mode> Headless_Mode_List();

}  // namespace vantorex::platform
