#pragma once
// The platform on SDL2: displays, their modes and (later) the window, the
// OpenGL device, events and sound.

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
    void Show_Message_Box(const std::string& caption, const std::string& text) override;
    std::uint64_t Ticks() override;

private:
    bool Video_Ready();

    bool non_interactive_;
    bool video_started_ = false;
};

}  // namespace vantorex::platform
