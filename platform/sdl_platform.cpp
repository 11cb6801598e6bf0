#include "platform/sdl_platform.h"

#include <SDL.h>

#include "foundation/quit_request.h"
#include "platform/sdl_window.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>

namespace vantorex::platform {

namespace {

// SDL reports 24 bits for the four-byte XRGB formats; the game counts the
// bytes a pixel takes, so "1024 x 768 x 32" exists on an ordinary desktop.
int Mode_Bits(Uint32 format) { return SDL_BYTESPERPIXEL(format) == 4 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(format)); }

class Sdl_Display : public Display_Backend {
public:
    explicit Sdl_Display(int display) : display_(display) {}

    bool Can_Render_Windowed() const override { return true; }

    Display_Mode Desktop_Mode() const override {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(display_, &mode) != 0) return {};
        return {mode.w, mode.h, Mode_Bits(mode.format)};
    }

    std::vector<Display_Mode> Display_Modes() const override {
        std::vector<Display_Mode> modes;
        const int count = SDL_GetNumDisplayModes(display_);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(display_, i, &mode) != 0) continue;
            const Display_Mode entry{mode.w, mode.h, Mode_Bits(mode.format)};
            // One entry per size and depth, whatever the refresh rates.
            if (std::find(modes.begin(), modes.end(), entry) == modes.end()) modes.push_back(entry);
        }
        return modes;
    }

    std::vector<Device_3D> Devices_3D() const override {
        return {{"OpenGL", "OpenGL 2.1 fixed function", true, false, false, false, true}};
    }

    std::vector<Z_Buffer_Format> Z_Buffer_Formats(int device) const override {
        if (device != 0) return {};
        return {{24, 8}, {24, 0}, {16, 0}};
    }

    std::vector<Pixel_Format> Texture_Formats(int device) const override {
        if (device != 0) return {};
        return {Format_X8R8G8B8(), Format_A8R8G8B8()};
    }

    Surface_Result Create_Surface(int width, int height, const Pixel_Format& format) override {
        return Make_Surface(width, height, format);
    }

private:
    int display_;
};

}  // namespace

namespace {

// The software rasteriser takes its bin memory for a frame's draws in blocks
// and gives them back when the frame is drawn: with the C library's usual
// limits the heap is returned to the system and taken again every frame (a
// page fault for every 4 KB), and buffers of a few megabytes are mapped and
// unmapped. Keeping freed memory for reuse costs nothing on a game's scale
// and makes a busy frame a third faster.
void Keep_Freed_Memory() {
#ifdef M_TRIM_THRESHOLD
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)kept;
#endif
}

}  // namespace

Sdl_Platform::Sdl_Platform(bool non_interactive) : non_interactive_(non_interactive) { Keep_Freed_Memory(); }

Sdl_Platform::~Sdl_Platform() {
    if (joystick_started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Sdl_Platform::Video_Ready() {
    if (!video_started_) video_started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return video_started_;
}

std::vector<Display_Driver> Sdl_Platform::Display_Drivers() {
    std::vector<Display_Driver> drivers;
    if (!Video_Ready()) return drivers;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetDisplayName(i);
        drivers.push_back({"display " + std::to_string(i), name ? name : "", i == 0});
    }
    return drivers;
}

std::unique_ptr<Display_Backend> Sdl_Platform::Open_Display(int driver) {
    if (!Video_Ready() || driver < 0 || driver >= SDL_GetNumVideoDisplays()) return nullptr;
    return std::make_unique<Sdl_Display>(driver);
}

std::unique_ptr<Game_Window> Sdl_Platform::Open_Window(int driver, const Window_Request& request,
                                                       std::string& error) {
    if (!Video_Ready()) {
        error = SDL_GetError();
        return nullptr;
    }
    const int display = driver >= 0 && driver < SDL_GetNumVideoDisplays() ? driver : 0;
    return Sdl_Window::Open(display, request, error);
}

void Sdl_Platform::Show_Message_Box(const std::string& caption, const std::string& text) {
    // After a request to end the program nothing more may wait for a click.
    if (non_interactive_ || Quit_Requested() || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

std::uint64_t Sdl_Platform::Ticks() { return SDL_GetTicks64(); }

}  // namespace vantorex::platform
