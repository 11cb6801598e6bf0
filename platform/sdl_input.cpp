// Keyboard, mouse and joystick devices read from SDL's state.

#include <SDL.h>

#include <algorithm>

#include "platform/input_device.h"
#include "platform/key_codes.h"
#include "platform/sdl_platform.h"

namespace vantorex::platform {

namespace {

// One class serves all three kinds: the kind fixed at construction decides which Read overload
// fills its state, and every other overload returns false with a zeroed state.
class Sdl_Input_Device : public Input_Device {
public:
    explicit Sdl_Input_Device(Input_Device_Kind kind) : kind_(kind) {}
    ~Sdl_Input_Device() override {
        if (joystick_) SDL_JoystickClose(joystick_);
    }
    Input_Device_Kind Kind() const override { return kind_; }
    // The window is ignored and nothing is stored, so a set of flags that passes the check changes
    // nothing about how the device reads.
    bool Set_Cooperative_Level(Game_Window*, std::uint32_t flags, std::string& error) override {
        // One of each pair must be named, never both.
        const bool exclusive = flags & kInput_Exclusive, shared = flags & kInput_Non_Exclusive;
        const bool foreground = flags & kInput_Foreground, background = flags & kInput_Background;
        if (exclusive == shared || foreground == background) {
            error = "Invalid cooperative flags";
            return false;
        }
        return true;
    }
    bool Set_Relative_Axes(bool relative, std::string&) override {
        relative_ = relative;
        return true;
    }
    bool Acquire(std::string&) override {
        acquired_ = true;
        // Reading the relative state once drops the motion gathered before Acquire, so the first
        // Read in relative mode reports only movement made since then.
        if (kind_ == Input_Device_Kind::Mouse && relative_) SDL_GetRelativeMouseState(nullptr, nullptr);
        return true;
    }
    void Unacquire() override { acquired_ = false; }

    bool Read(Keyboard_State& state) override {
        // The state is cleared before any check, so a failed read hands back no keys from an
        // earlier call.
        state = {};
        if (!acquired_ || kind_ != Input_Device_Kind::Keyboard) return false;
        SDL_PumpEvents();
        int count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&count);
        for (int scancode = 0; scancode < count; ++scancode) {
            if (!keys[scancode]) continue;
            // Only keys that map to 1..255 are stored; other results are dropped. A pressed key is
            // marked 0x80, the same mark the mouse and joystick buttons use.
            const int key = Virtual_Key(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)), scancode);
            if (key > 0 && key < 256) state.Keys[key] = 0x80;
        }
        return true;
    }

    bool Read(Mouse_State& state) override {
        state = {};
        if (!acquired_ || kind_ != Input_Device_Kind::Mouse) return false;
        SDL_PumpEvents();
        int x = 0, y = 0;
        // In relative mode X and Y are the motion since the previous call; otherwise they are the
        // pointer's position in the window.
        const Uint32 buttons = relative_ ? SDL_GetRelativeMouseState(&x, &y) : SDL_GetMouseState(&x, &y);
        state.X = x;
        state.Y = y;
        state.Buttons[0] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
        state.Buttons[1] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
        state.Buttons[2] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
        // Only four buttons are reported; X2 is never read.
        state.Buttons[3] = (buttons & SDL_BUTTON_X1MASK) ? 0x80 : 0;
        return true;
    }

    bool Read(Joystick_State& state) override {
        state = {};
        if (!acquired_ || !joystick_) return false;
        SDL_JoystickUpdate();
        // Axes in 0..65535 with the centre at 32767, as the old API gave them.
        const auto axis = [&](int index) {
            // SDL gives axes in -32768..32767, so -32768 becomes 0, 0 becomes 32768 and 32767
            // becomes 65535. An axis the stick lacks reports 32767.
            return index < SDL_JoystickNumAxes(joystick_) ? SDL_JoystickGetAxis(joystick_, index) + 32768 : 32767;
        };
        state.X = axis(0), state.Y = axis(1), state.Z = axis(2);
        state.Rx = axis(3), state.Ry = axis(4), state.Rz = axis(5);
        state.Sliders = {axis(6), axis(7)};
        // At most four hats are read. A centred hat, or any value missing from the table, leaves
        // its entry at the value state = {} gave it.
        for (int h = 0; h < std::min(SDL_JoystickNumHats(joystick_), 4); ++h) {
            const Uint8 hat = SDL_JoystickGetHat(joystick_, h);
            static constexpr struct {
                Uint8 hat;
                std::uint32_t angle;
            } kAngles[] = {{SDL_HAT_UP, 0},          {SDL_HAT_RIGHTUP, 4500},  {SDL_HAT_RIGHT, 9000},
                           {SDL_HAT_RIGHTDOWN, 13500}, {SDL_HAT_DOWN, 18000}, {SDL_HAT_LEFTDOWN, 22500},
                           {SDL_HAT_LEFT, 27000},    {SDL_HAT_LEFTUP, 31500}};
            for (const auto& a : kAngles)
                if (a.hat == hat) state.Hats[h] = a.angle;
        }
        // At most 32 buttons are read, whatever the stick reports.
        for (int b = 0; b < std::min(SDL_JoystickNumButtons(joystick_), 32); ++b)
            state.Buttons[b] = SDL_JoystickGetButton(joystick_, b) ? 0x80 : 0;
        return true;
    }

    // This is public so Open_Input_Device can attach the opened stick. The device owns it and
    // closes it in its destructor.
    SDL_Joystick* joystick_ = nullptr;

private:
    Input_Device_Kind kind_;
    bool relative_ = false;
    bool acquired_ = false;
};

}  // namespace

// Keyboard and mouse need only the video subsystem. A joystick device is made only when a stick
// exists, and it always uses stick 0.
std::unique_ptr<Input_Device> Sdl_Platform::Open_Input_Device(Input_Device_Kind kind, std::string& error) {
    if (kind != Input_Device_Kind::Joystick) {
        if (!Video_Ready()) {
            error = SDL_GetError();
            return nullptr;
        }
        return std::make_unique<Sdl_Input_Device>(kind);
    }
    // The joystick subsystem is started on first use and then remembered; the platform's
    // destructor quits it.
    if (!joystick_started_) joystick_started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    // No joystick plugged in is no error.
    if (!joystick_started_ || SDL_NumJoysticks() < 1) return nullptr;
    auto device = std::make_unique<Sdl_Input_Device>(kind);
    device->joystick_ = SDL_JoystickOpen(0);
    // Failing to open the stick returns null without setting error, the same as having no stick.
    if (!device->joystick_) return nullptr;
    return device;
}

}  // namespace vantorex::platform
