/*
 * Implements the headless window, render target, device and input devices, all writing into one
 * shared Headless_Display_State held by reference, so that state must outlive them. The window
 * notes each call in the journal before checking whether its step is in Failing, so failed steps
 * still appear. Targets and devices journal their own release in their destructors. The device
 * clears an in-memory surface inside the viewport and only records 3D draws, while events come
 * from the shared queue in order.
 */
#include "platform/headless_window.h"

#include <algorithm>

namespace vantorex::platform {

namespace {

class Headless_Target : public Render_Target {
public:
    Headless_Target(Headless_Display_State& state, int width, int height)
        : state_(state), width_(width), height_(height) {}
    ~Headless_Target() override { state_.Journal.push_back("release render target"); }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Attach_Depth(const Z_Buffer_Format& format, std::string& error) override {
        // A format with Z 24 and stencil 8 gives "depth 24/8", the same string a test puts in
        // Failing to refuse that format.
        const std::string step = "depth " + std::to_string(format.Z_Depth) + "/" + std::to_string(format.Stencil_Depth);
        state_.Journal.push_back(step);
        if (state_.Failing.count(step)) {
            error = "Out of video memory";
            return false;
        }
        depth_ = true;
        return true;
    }
    void Release_Depth() override {
        // Logged only if depth is attached, so repeated releases are journaled once.
        if (depth_) state_.Journal.push_back("release depth");
        depth_ = false;
    }
    bool Has_Depth() const override { return depth_; }

private:
    Headless_Display_State& state_;
    int width_, height_;
    bool depth_ = false;
};

class Headless_Input : public Input_Device {
public:
    Headless_Input(Headless_Display_State& state, Input_Device_Kind kind) : state_(state), kind_(kind) {}
    Input_Device_Kind Kind() const override { return kind_; }
    bool Set_Cooperative_Level(Game_Window*, std::uint32_t flags, std::string&) override {
        // Flags appear in decimal: kInput_Exclusive with kInput_Foreground journals "input
        // cooperative 5".
        state_.Journal.push_back("input cooperative " + std::to_string(flags));
        return true;
    }
    bool Set_Relative_Axes(bool relative, std::string&) override {
        state_.Journal.push_back(relative ? "mouse relative" : "mouse absolute");
        return true;
    }
    bool Acquire(std::string& error) override {
        if (state_.Failing.count("acquire")) {
            error = "Not acquired";
            return false;
        }
        acquired_ = true;
        return true;
    }
    void Unacquire() override { acquired_ = false; }
    // The state is always zeroed; the result is true only while acquired and when the kind matches
    // the overload.
    bool Read(Keyboard_State& state) override {
        state = {};
        return acquired_ && kind_ == Input_Device_Kind::Keyboard;
    }
    bool Read(Mouse_State& state) override {
        state = {};
        return acquired_ && kind_ == Input_Device_Kind::Mouse;
    }
    bool Read(Joystick_State& state) override {
        state = {};
        return acquired_ && kind_ == Input_Device_Kind::Joystick;
    }

private:
    Headless_Display_State& state_;
    Input_Device_Kind kind_;
    bool acquired_ = false;
};

}  // namespace

// ---- Device

Headless_Device::Headless_Device(Headless_Display_State& state, int width, int height)
    : state_(state), pixels_(width, height), canvas_(pixels_) {}

Headless_Device::~Headless_Device() { state_.Journal.push_back("release device"); }

std::shared_ptr<Pixel_Surface> Headless_Device::Read_Back() { return std::make_shared<Pixel_Surface>(pixels_); }

void Headless_Device::Do_Clear(const TRect* rects, int count, std::uint32_t flags, D3DCOLOR color, float) {
    // Depth and stencil flags and the z value are ignored; only the target clear touches pixels.
    if ((flags & D3DCLEAR_TARGET) == 0) return;
    const D3DVIEWPORT7 viewport = Get_Viewport();
    // Right and bottom are exclusive: a viewport at 10,20 of 100x50 becomes {10,20,110,70}.
    const TRect whole{static_cast<int>(viewport.dwX), static_cast<int>(viewport.dwY),
                      static_cast<int>(viewport.dwX + viewport.dwWidth),
                      static_cast<int>(viewport.dwY + viewport.dwHeight)};
    if (count == 0) {
        // No rectangles means the whole viewport; the colour drops its top byte.
        pixels_.Fill_Rect(whole, color & 0xFFFFFF);
        return;
    }
    // Each rectangle is clipped to the viewport before filling.
    for (int i = 0; i < count; ++i) pixels_.Fill_Rect(Intersect_Rect(rects[i], whole), color & 0xFFFFFF);
}

void Headless_Device::Do_Draw(D3DPRIMITIVETYPE type, Vertex_Kind kind, const void*, int vertex_count,
                              const std::uint16_t*, int index_count) {
    // Only counts are kept; vertex and index data are not read.
    draws_.push_back({type, kind, vertex_count, index_count});
}

// ---- Window

Headless_Window::Headless_Window(Headless_Display_State& state, const Window_Request& request) : state_(state) {
    // Replaces the shared size but keeps Left and Top from the earlier placement.
    state_.Placement.Width = request.Width;
    state_.Placement.Height = request.Height;
    Note("window " + std::to_string(request.Width) + "x" + std::to_string(request.Height));
}

Headless_Window::~Headless_Window() { Note("close window"); }

bool Headless_Window::Set_Gamma_Ramp(const Gamma_Table& red, const Gamma_Table& green, const Gamma_Table& blue) {
    // A refused ramp is not recorded.
    if (state_.Failing.count("gamma")) return false;
    state_.Gamma_Ramps.push_back({red, green, blue});
    return true;
}

void Headless_Window::Restore_Gamma() { ++state_.Gamma_Restores; }

// Sets the error text only when the step is listed in Failing.
bool Headless_Window::Fails(const std::string& step, std::string& error) {
    if (!state_.Failing.count(step)) return false;
    error = "Injected failure: " + step;
    return true;
}

void Headless_Window::Set_Placement(const Window_Rect& rect) {
    state_.Placement = rect;
    Note("placement " + std::to_string(rect.Left) + "," + std::to_string(rect.Top) + " " +
         std::to_string(rect.Width) + "x" + std::to_string(rect.Height));
}

void Headless_Window::Set_Full_Screen_Style(bool full_screen) {
    Note(full_screen ? "style full screen" : "style window");
}

// The client area starts at the origin and takes the size from the shared placement.
TRect Headless_Window::Client_Rect() const { return {0, 0, state_.Placement.Width, state_.Placement.Height}; }

// With placement at 100,100, {0,0,640,480} maps to {100,100,740,580}.
TRect Headless_Window::Client_To_Screen(const TRect& rect) const {
    return {rect.left + state_.Placement.Left, rect.top + state_.Placement.Top, rect.right + state_.Placement.Left,
            rect.bottom + state_.Placement.Top};
}

bool Headless_Window::Set_Exclusive(bool exclusive, std::string& error) {
    Note(exclusive ? "exclusive on" : "exclusive off");
    return !Fails("exclusive", error);
}

bool Headless_Window::Set_Display_Mode(const Display_Mode& mode, std::string& error) {
    Note("mode " + std::to_string(mode.Width) + "x" + std::to_string(mode.Height) + "x" + std::to_string(mode.Bits));
    return !Fails("display mode", error);
}

std::unique_ptr<Render_Target> Headless_Window::Create_Render_Target(int width, int height, std::string& error) {
    Note("render target " + std::to_string(width) + "x" + std::to_string(height));
    // The injected failure is checked before the size, so it wins even for an invalid size.
    if (Fails("render target", error)) return nullptr;
    if (width < 1 || height < 1) {
        error = "Invalid size";
        return nullptr;
    }
    return std::make_unique<Headless_Target>(state_, width, height);
}

std::unique_ptr<Render_Device> Headless_Window::Create_Device(Render_Target& target, std::string& error) {
    Note("device");
    if (Fails("device", error)) return nullptr;
    // The device's back buffer matches the target's size.
    return std::make_unique<Headless_Device>(state_, target.Width(), target.Height());
}

bool Headless_Window::Present(Render_Target&, const TRect&, const TRect&, std::string& error) {
    Note("present");
    return !Fails("present", error);
}

// Events leave the shared queue in the order tests pushed them.
bool Headless_Window::Poll_Event(Input_Event& event) {
    if (state_.Events.empty()) return false;
    event = state_.Events.front();
    state_.Events.pop_front();
    return true;
}

// Never blocks; the timeout is ignored and an empty queue returns false at once.
bool Headless_Window::Wait_Event(Input_Event& event, int) { return Poll_Event(event); }

std::unique_ptr<Input_Device> Make_Headless_Input_Device(Headless_Display_State& state, Input_Device_Kind kind,
                                                         std::string& error) {
    switch (kind) {
        case Input_Device_Kind::Keyboard:
            if (state.Failing.count("keyboard")) {
                error = "No keyboard";
                return nullptr;
            }
            break;
        case Input_Device_Kind::Mouse:
            if (state.Failing.count("mouse")) {
                error = "No mouse";
                return nullptr;
            }
            break;
        case Input_Device_Kind::Joystick:
            // A missing joystick returns nullptr without setting an error.
            if (!state.Joystick_Present) return nullptr;
            break;
    }
    return std::make_unique<Headless_Input>(state, kind);
}

}  // namespace vantorex::platform
