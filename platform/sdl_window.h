#pragma once
// The game's window on SDL2 with its OpenGL context. The render target is a
// framebuffer object of the game's screen size; a present copies it into the
// window, scaled with letterbox when the window is another size (desktop
// full screen), and swaps. Mouse positions come back in render-target
// pixels.

#include <memory>
#include <string>

#include "platform/game_window.h"
#include "platform/gl_state.h"

struct SDL_Window;

namespace vantorex::platform {

// Puts an event for the game's window on SDL's queue (a music stream's end
// from its own thread, say); the window hands it out like any other. False
// when the queue refused it.
bool Post_Window_Event(Input_Event_Kind kind);

class Sdl_Window : public Game_Window {
public:
    // Null with the reason when no window or no usable context can be made.
    static std::unique_ptr<Sdl_Window> Open(int display, const Window_Request& request, std::string& error);
    ~Sdl_Window() override;

    Window_Rect Placement() const override;
    void Set_Placement(const Window_Rect& rect) override;
    void Set_Full_Screen_Style(bool full_screen) override;
    void Maximize() override;
    void Minimize() override;
    void Restore() override;
    TRect Client_Rect() const override;
    TRect Client_To_Screen(const TRect& rect) const override;
    void Invalidate() override {}
    void Process_Messages() override;
    void Show_Cursor(bool show) override;

    bool Set_Exclusive(bool exclusive, std::string& error) override;
    bool Set_Display_Mode(const Display_Mode& mode, std::string& error) override;
    void Restore_Display_Mode() override {}
    std::unique_ptr<Render_Target> Create_Render_Target(int width, int height, std::string& error) override;
    std::unique_ptr<Render_Device> Create_Device(Render_Target& target, std::string& error) override;
    bool Present(Render_Target& target, const TRect& source, const TRect& destination, std::string& error) override;

    bool Set_Gamma_Ramp(const Gamma_Table& red, const Gamma_Table& green, const Gamma_Table& blue) override;
    void Restore_Gamma() override;
    // The light the present shows the picture at when the display refused
    // its gamma ramp (1 = as drawn).
    float Present_Light() const { return present_light_; }
    // Leaves the display's ramp alone and always darkens in the present (a
    // window that must not change the whole desktop's colours).
    void Prefer_Present_Gamma(bool prefer) { gamma_refused_ = gamma_refused_ || prefer; }

    bool Poll_Event(Input_Event& event) override;
    bool Wait_Event(Input_Event& event, int timeout_ms) override;

    SDL_Window* Handle() const { return window_; }

private:
    Sdl_Window() = default;
    bool Translate(const void* sdl_event, Input_Event& event);
    // Window pixels to render-target pixels through the last present's
    // letterbox.
    void To_Target(int wx, int wy, int& x, int& y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Gl_State state_;
    int display_ = 0;
    // The letterbox of the last present, in window pixels, and the source
    // size it showed.
    TRect shown_{};
    int shown_width_ = 0, shown_height_ = 0;
    // The display's ramp from before the first change; once the display has
    // refused a ramp it is not asked again.
    std::array<Gamma_Table, 3> saved_gamma_{};
    bool gamma_saved_ = false, gamma_changed_ = false, gamma_refused_ = false;
    // Without the display's ramp the present darkens the picture itself, by
    // the ramp's top level: the game's ramps are fades of even slope.
    float present_light_ = 1.0f;
    void Darken_Shown(int drawable_w, int drawable_h) const;
};

}  // namespace vantorex::platform
