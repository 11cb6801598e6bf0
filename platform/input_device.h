#pragma once
// Polled input devices: the keyboard (one byte per virtual-key code, 0x80
// while down), the mouse (movement since the last read, or the position,
// and four buttons) and the first joystick (axes, sliders, hats, buttons).

#include <array>
#include <cstdint>
#include <string>

namespace vantorex::platform {

enum class Input_Device_Kind { Keyboard, Mouse, Joystick };

// Cooperative flags of an input device.
inline constexpr std::uint32_t kInput_Exclusive = 1;
inline constexpr std::uint32_t kInput_Non_Exclusive = 2;
inline constexpr std::uint32_t kInput_Foreground = 4;
inline constexpr std::uint32_t kInput_Background = 8;

struct Keyboard_State {
    std::array<std::uint8_t, 256> Keys{};
};

struct Mouse_State {
    std::int32_t X = 0, Y = 0, Z = 0;
    std::array<std::uint8_t, 4> Buttons{};
};
static_assert(sizeof(Mouse_State) == 16);

struct Joystick_State {
    std::int32_t X = 0, Y = 0, Z = 0, Rx = 0, Ry = 0, Rz = 0;
    std::array<std::int32_t, 2> Sliders{};
    std::array<std::uint32_t, 4> Hats{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};  // centred
    std::array<std::uint8_t, 32> Buttons{};
};
static_assert(sizeof(Joystick_State) == 80);

class Game_Window;

class Input_Device {
public:
    virtual ~Input_Device() = default;
    virtual Input_Device_Kind Kind() const = 0;
    virtual bool Set_Cooperative_Level(Game_Window* window, std::uint32_t flags, std::string& error) = 0;
    // Mouse: relative axes (movement) or absolute (position).
    virtual bool Set_Relative_Axes(bool relative, std::string& error) = 0;
    virtual bool Acquire(std::string& error) = 0;
    virtual void Unacquire() = 0;
    // False while not acquired.
    virtual bool Read(Keyboard_State& state) = 0;
    virtual bool Read(Mouse_State& state) = 0;
    virtual bool Read(Joystick_State& state) = 0;
};

}  // namespace vantorex::platform
