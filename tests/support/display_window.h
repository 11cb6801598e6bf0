#pragma once
// Tests that draw need a real window with an OpenGL context (under Xvfb in
// the test run). Without a display they are skipped, never failed.

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl_platform.h"

namespace vantorex::test {

// Whether a display is there. SDL would fall back to an off-screen driver;
// a test run without a display skips instead, the same on every machine.
inline bool Has_Display(platform::Sdl_Platform& platform, std::string& reason) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        reason = "no display";
        return false;
    }
    if (platform.Display_Drivers().empty()) {
        reason = "no video driver";
        return false;
    }
    return true;
}

// A hidden window of the size, or null when this machine has no display.
inline std::unique_ptr<platform::Game_Window> Open_Test_Window(platform::Sdl_Platform& platform, int width,
                                                               int height, std::string& reason) {
    if (!Has_Display(platform, reason)) return nullptr;
    if (platform.Display_Drivers().empty()) {
        reason = "no display";
        return nullptr;
    }
    return platform.Open_Window(0, {"Vantorex test", width, height, true}, reason);
}

}  // namespace vantorex::test

// Leaks inside the system's graphics driver are not ours to mend. The driver
// is kept loaded so that its leaks still carry its name when reported.
inline const bool kDriver_Kept_Loaded = [] {
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

extern "C" inline const char* Vantorex_Driver_Leak_Suppressions() {
    return "leak:libGLX\nleak:libGL.so\nleak:swrast_dri\nleak:_dri.so\nleak:libLLVM\nleak:libX11\nleak:libxcb\n"
           "leak:libSDL2\nleak:libdbus\nleak:libEGL\nleak:libgallium\nleak:libglapi\n";
}
