#pragma once
// The platform on SDL2: displays and their modes, the game's window with its
// OpenGL device and events, and the input devices.

#include "platform/platform.h"

namespace vantorex::platform {

class Sdl_Platform : public Platform {
public:
    // With non_interactive set, message boxes go to stderr and are answered
    // at once.
    explicit Sdl_Platform(bool non_interactive = false);
    ~Sdl_Platform() override;
    Sdl_Platform(const Sdl_Platform&) = delete;
    Sdl_Platform& operator=(const Sdl_Platform&) = delete;

    std::vector<Display_Driver> Display_Drivers() override;
    std::unique_ptr<Display_Backend> Open_Display(int driver) override;
    bool Input_Available() override { return true; }
    bool Sound_Available() override { return true; }
    std::unique_ptr<Game_Window> Open_Window(int driver, const Window_Request& request, std::string& error) override;
    std::unique_ptr<Input_Device> Open_Input_Device(Input_Device_Kind kind, std::string& error) override;
    void Show_Message_Box(const std::string& caption, const std::string& text) override;
    std::uint64_t Ticks() override;

private:
    bool Video_Ready();

    bool non_interactive_;
    bool video_started_ = false;
    bool joystick_started_ = false;
};

}  // namespace vantorex::platform
