#pragma once
// The platform as scripted play sees it: everything is the real platform's
// but the clock, which moves by exactly one 20 ms step a frame of the game
// loop and never by itself (the progress box's frames inside a load, a save
// or a change of system leave it where it is). Frames then run as fast as
// they can be drawn, and a script with one seed plays the same game every
// time, however fast the machine or its disk is.

#include <cstdint>

#include "platform/platform.h"

namespace vantorex {

class TScript_Clock_Platform : public platform::Platform {
public:
    static constexpr std::uint64_t kFrame_Ms = 20;

    explicit TScript_Clock_Platform(platform::Platform& inner) : inner_(inner) {}

    // A frame of the loop begins: the clock moves one step.
    void Advance_Frame() { now_ += kFrame_Ms; }

    std::vector<platform::Display_Driver> Display_Drivers() override { return inner_.Display_Drivers(); }
    std::unique_ptr<platform::Display_Backend> Open_Display(int driver) override {
        return inner_.Open_Display(driver);
    }
    bool Input_Available() override { return inner_.Input_Available(); }
    bool Sound_Available() override { return inner_.Sound_Available(); }
    std::unique_ptr<platform::Game_Window> Open_Window(int driver, const platform::Window_Request& request,
                                                       std::string& error) override {
        return inner_.Open_Window(driver, request, error);
    }
    std::unique_ptr<platform::Input_Device> Open_Input_Device(platform::Input_Device_Kind kind,
                                                              std::string& error) override {
        return inner_.Open_Input_Device(kind, error);
    }
    void Show_Message_Box(const std::string& caption, const std::string& text) override {
        inner_.Show_Message_Box(caption, text);
    }
    std::uint64_t Ticks() override { return now_; }

private:
    platform::Platform& inner_;
    std::uint64_t now_ = 0;
};

}  // namespace vantorex
