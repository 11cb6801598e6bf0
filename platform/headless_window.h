#pragma once
// The headless platform's window and device. The window writes every display
// call it receives to a journal and fails the steps a test names; the device
// keeps its back buffer in memory, draws fills, blits and text there exactly
// as a CPU surface does, clears it, and records the 3D draws without
// rasterising them.

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/game_window.h"
#include "platform/input_device.h"

namespace vantorex::platform {

// What a headless window shares with its platform and the test.
struct Headless_Display_State {
    // "exclusive on", "mode 1024x768x32", "render target 1024x768",
    // "depth 24/8", "device", "present", "release device" and so on.
    std::vector<std::string> Journal;
    // Steps that fail: "window", "exclusive", "display mode", "render
    // target", "depth 24/8" (each format by its numbers), "device",
    // "present", "keyboard", "mouse", "acquire".
    std::set<std::string> Failing;
    std::deque<Input_Event> Events;
    bool Joystick_Present = false;
    Window_Rect Placement{100, 100, 1024, 768};
    // Every gamma ramp the window set (red, green, blue); "gamma" among the
    // failing steps makes the display refuse them.
    std::vector<std::array<Gamma_Table, 3>> Gamma_Ramps;
    int Gamma_Restores = 0;
};

struct Recorded_Draw {
    D3DPRIMITIVETYPE Type;
    Vertex_Kind Kind;
    int Vertex_Count;
    int Index_Count;
};

class Headless_Device : public Render_Device {
public:
    Headless_Device(Headless_Display_State& state, int width, int height);
    ~Headless_Device() override;
    Canvas_Target& Back_Buffer() override { return canvas_; }
    std::shared_ptr<Pixel_Surface> Read_Back() override;
    const std::vector<Recorded_Draw>& Draws() const { return draws_; }

protected:
    void Do_Clear(const TRect* rects, int count, std::uint32_t flags, D3DCOLOR color, float z) override;
    void Do_Draw(D3DPRIMITIVETYPE type, Vertex_Kind kind, const void* vertices, int vertex_count,
                 const std::uint16_t* indices, int index_count) override;

private:
    Headless_Display_State& state_;
    Pixel_Surface pixels_;
    Surface_Canvas canvas_;
    std::vector<Recorded_Draw> draws_;
};

class Headless_Window : public Game_Window {
public:
    Headless_Window(Headless_Display_State& state, const Window_Request& request);
    ~Headless_Window() override;

    Window_Rect Placement() const override { return state_.Placement; }
    void Set_Placement(const Window_Rect& rect) override;
    void Set_Full_Screen_Style(bool full_screen) override;
    void Maximize() override { Note("maximize"); }
    void Minimize() override { Note("minimize"); }
    void Restore() override { Note("restore"); }
    TRect Client_Rect() const override;
    TRect Client_To_Screen(const TRect& rect) const override;
    void Invalidate() override { Note("invalidate"); }
    void Process_Messages() override {}
    void Show_Cursor(bool show) override { Note(show ? "cursor on" : "cursor off"); }

    bool Set_Exclusive(bool exclusive, std::string& error) override;
    bool Set_Display_Mode(const Display_Mode& mode, std::string& error) override;
    void Restore_Display_Mode() override { Note("restore mode"); }
    std::unique_ptr<Render_Target> Create_Render_Target(int width, int height, std::string& error) override;
    std::unique_ptr<Render_Device> Create_Device(Render_Target& target, std::string& error) override;
    bool Present(Render_Target& target, const TRect& source, const TRect& destination, std::string& error) override;

    bool Set_Gamma_Ramp(const Gamma_Table& red, const Gamma_Table& green, const Gamma_Table& blue) override;
    void Restore_Gamma() override;
    bool Poll_Event(Input_Event& event) override;
    bool Wait_Event(Input_Event& event, int timeout_ms) override;

private:
    void Note(const std::string& text) { state_.Journal.push_back(text); }
    bool Fails(const std::string& step, std::string& error);

    Headless_Display_State& state_;
};

// Keyboard, mouse and joystick that read nothing but obey the journal's
// failures.
std::unique_ptr<Input_Device> Make_Headless_Input_Device(Headless_Display_State& state, Input_Device_Kind kind,
                                                         std::string& error);

}  // namespace vantorex::platform
