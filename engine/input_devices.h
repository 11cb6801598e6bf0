#pragma once
// Input-device components: the keyboard, the mouse and the first joystick,
// opened and acquired when the DirectX component starts them. Each keeps the
// state it read last: the keyboard one byte per virtual-key code (0x80 while
// down), the mouse its movement (or position) and buttons, the joystick its
// axes, hats and buttons.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "platform/input_device.h"

namespace vantorex {

// Cooperative flags of a device: a set of these bits.
inline constexpr std::uint8_t diEXCLUSIVE = 1;
inline constexpr std::uint8_t diBACKGROUND = 2;

class TWDirectInputDevice : public TComponent {
public:
    explicit TWDirectInputDevice(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TWDirectInputDevice() override;

    std::uint8_t diCoopFlags = diBACKGROUND;
    // The platform's flags: exclusive (1) or not (2), background (8) or
    // foreground (4).
    std::uint32_t CoopLevelFlags() const;

    virtual void Start(TWDirectX& direct_x);
    virtual void Stop();
    // Raises "TDirectInputDevice.Acquire" (after stopping) when refused.
    void Acquire();
    bool Active() const { return active_; }
    bool HasDevice() const { return device_ != nullptr; }

    void Component_Start(TWDirectX& direct_x) override { Start(direct_x); }
    void Component_Stop() override { Stop(); }

protected:
    // Opens the device; null (with the reason) when there is none.
    bool Open(platform::Input_Device_Kind kind, std::string& error);
    TWDirectX* direct_x_ = nullptr;
    bool active_ = false;
    std::unique_ptr<platform::Input_Device> device_;
};

class TWDirectInputJoystick : public TWDirectInputDevice {
public:
    using TWDirectInputDevice::TWDirectInputDevice;
    TComponent_Kind Kind() const override { return TComponent_Kind::Input_Joystick; }
    // No joystick leaves the component inactive; that is no error.
    void Start(TWDirectX& direct_x) override;
    // Reads the device; false while there is none.
    bool Poll();
    const platform::Joystick_State& State() const { return state_; }

private:
    platform::Joystick_State state_;
};

class TWDirectInputKeyboard : public TWDirectInputDevice {
public:
    using TWDirectInputDevice::TWDirectInputDevice;
    TComponent_Kind Kind() const override { return TComponent_Kind::Input_Keyboard; }
    void Start(TWDirectX& direct_x) override;
    bool Poll();
    const platform::Keyboard_State& State() const { return state_; }
    bool Key_Down(int virtual_key) const {
        return virtual_key >= 0 && virtual_key < 256 && (state_.Keys[virtual_key] & 0x80) != 0;
    }

private:
    platform::Keyboard_State state_;
};

class TWDirectInputMouse : public TWDirectInputDevice {
public:
    using TWDirectInputDevice::TWDirectInputDevice;
    TComponent_Kind Kind() const override { return TComponent_Kind::Input_Mouse; }
    // Movement since the last read instead of the position.
    bool Relative = false;
    void Start(TWDirectX& direct_x) override;
    bool Poll();
    const platform::Mouse_State& State() const { return state_; }

private:
    platform::Mouse_State state_;
};

}  // namespace vantorex
