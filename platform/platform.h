#pragma once
// The game's window on the machine. Everything the game once asked of the
// operating system's display, 3D, input and sound services and of its window
// system goes through these interfaces; an SDL/OpenGL implementation serves
// the game and a headless one serves the tests.
//
// This file holds the display side: display drivers (one per screen), their
// modes, the 3D devices with their depth-buffer and texture formats, the
// surfaces, the game's window with its device, and the input devices.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_window.h"
#include "platform/input_device.h"
#include "platform/pixel_format.h"
#include "platform/pixel_surface.h"
#include "platform/platform_types.h"

namespace vantorex::platform {

// The result of a surface request: a surface, or the platform's reason.
struct Surface_Result {
    std::shared_ptr<Pixel_Surface> Surface;
    std::string Error;
};

// The display objects of one driver, alive between opening the driver and
// choosing another.
class Display_Backend {
public:
    virtual ~Display_Backend() = default;

    // The driver can show the game in a window on the desktop.
    virtual bool Can_Render_Windowed() const = 0;
    // The mode the desktop runs in now.
    virtual Display_Mode Desktop_Mode() const = 0;
    // Every full-screen mode, in the platform's order.
    virtual std::vector<Display_Mode> Display_Modes() const = 0;

    // The 3D devices; empty when the driver has no 3D support.
    virtual std::vector<Device_3D> Devices_3D() const = 0;
    virtual std::vector<Z_Buffer_Format> Z_Buffer_Formats(int device) const = 0;
    virtual std::vector<Pixel_Format> Texture_Formats(int device) const = 0;

    // An off-screen surface. Pixels are always 32-bit; the format's alpha
    // flag says whether the top byte is alpha.
    virtual Surface_Result Create_Surface(int width, int height, const Pixel_Format& format) = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual std::vector<Display_Driver> Display_Drivers() = 0;
    // The display objects of a driver; null when they cannot be made.
    virtual std::unique_ptr<Display_Backend> Open_Display(int driver) = 0;
    // Whether the input and sound services can be opened.
    virtual bool Input_Available() = 0;
    virtual bool Sound_Available() = 0;

    // The game's window (its main form), on the display of the driver;
    // null with the reason when none can be made.
    virtual std::unique_ptr<Game_Window> Open_Window(int driver, const Window_Request& request,
                                                     std::string& error) = 0;
    // An input device; null (with a reason, or none when the device is just
    // not there, as a missing joystick) when it cannot be opened.
    virtual std::unique_ptr<Input_Device> Open_Input_Device(Input_Device_Kind kind, std::string& error) = 0;

    // A message box with an error icon (logged and answered at once when
    // nobody is there to read it).
    virtual void Show_Message_Box(const std::string& caption, const std::string& text) = 0;

    // Milliseconds since some fixed start.
    virtual std::uint64_t Ticks() = 0;
};

// Largest surface side the platforms make; bigger requests fail with a
// reason instead of exhausting memory.
inline constexpr int kMax_Surface_Side = 16384;

// Shared by the implementations: a checked surface allocation.
Surface_Result Make_Surface(int width, int height, const Pixel_Format& format);

}  // namespace vantorex::platform
