/*
 * Drives the input components through one start sequence. The base Start records the DirectX
 * component and marks the component active. Each kind's Start then opens its platform device, sets
 * its cooperative level for the component's window from CoopLevelFlags, and acquires it. A missing
 * joystick leaves the component inactive without an error, while keyboard and mouse failures stop
 * the component and raise a DirectInput error. Poll reads into the kept state, and Stop unacquires
 * and drops the device.
 */
#include "engine/input_devices.h"

#include "engine/direct_x.h"

namespace vantorex {

TWDirectInputDevice::~TWDirectInputDevice() = default;

// The default diBACKGROUND gives non-exclusive | background, and diEXCLUSIVE alone gives exclusive
// | foreground.
std::uint32_t TWDirectInputDevice::CoopLevelFlags() const {
    const std::uint32_t exclusive =
        (diCoopFlags & diEXCLUSIVE) ? platform::kInput_Exclusive : platform::kInput_Non_Exclusive;
    const std::uint32_t background =
        (diCoopFlags & diBACKGROUND) ? platform::kInput_Background : platform::kInput_Foreground;
    return exclusive | background;
}

void TWDirectInputDevice::Start(TWDirectX& direct_x) {
    // A second Start while active does nothing, and each kind's Start checks the same flag before
    // logging or opening.
    if (active_) return;
    direct_x_ = &direct_x;
    active_ = true;
}

void TWDirectInputDevice::Stop() {
    if (device_) device_->Unacquire();
    device_.reset();
    active_ = false;
}

bool TWDirectInputDevice::Open(platform::Input_Device_Kind kind, std::string& error) {
    // Needs the direct_x_ set by Start, so it is called only after the base Start has run.
    device_ = direct_x_->Platform().Open_Input_Device(kind, error);
    return device_ != nullptr;
}

void TWDirectInputDevice::Acquire() {
    if (!device_) return;
    std::string error;
    // Stopping before the error is raised leaves the component inactive and without a device.
    if (!device_->Acquire(error)) {
        Stop();
        direct_x_->RaiseDXError(kDX_Kind_DirectInput, "TDirectInputDevice.Acquire", error);
    }
}

void TWDirectInputJoystick::Start(TWDirectX& direct_x) {
    if (active_) return;
    TWDirectInputDevice::Start(direct_x);
    direct_x.Log_All("TDirectInputJoystick.Start");
    std::string error;
    // With no joystick, active_ goes back to false and device_ stays null, so Poll returns false.
    if (!Open(platform::Input_Device_Kind::Joystick, error)) {
        active_ = false;
        return;
    }
    if (!device_->Set_Cooperative_Level(direct_x.Window(), CoopLevelFlags(), error)) {
        Stop();
        direct_x.RaiseDXError(kDX_Kind_DirectInput, "TDirectInputJoystick.Start", error);
    }
    Acquire();
}

bool TWDirectInputJoystick::Poll() { return device_ && device_->Read(state_); }

void TWDirectInputKeyboard::Start(TWDirectX& direct_x) {
    if (active_) return;
    TWDirectInputDevice::Start(direct_x);
    direct_x.Log_All("TDirectInputKeyboard.Start");
    std::string error;
    if (!Open(platform::Input_Device_Kind::Keyboard, error)) {
        Stop();  // not left active without a device
        direct_x.RaiseDXError(kDX_Kind_DirectInput, "TDirectInputKeyboard.Start", error);
    }
    if (!device_->Set_Cooperative_Level(direct_x.Window(), CoopLevelFlags(), error)) {
        Stop();
        direct_x.RaiseDXError(kDX_Kind_DirectInput, "TDirectInputKeyboard.Start", error);
    }
    Acquire();
}

bool TWDirectInputKeyboard::Poll() { return device_ && device_->Read(state_); }

void TWDirectInputMouse::Start(TWDirectX& direct_x) {
    if (active_) return;
    TWDirectInputDevice::Start(direct_x);
    direct_x.Log_All("TDirectInputMouse.Start");
    std::string error;
    if (!Open(platform::Input_Device_Kind::Mouse, error)) {
        Stop();
        direct_x.RaiseDXError(kDX_Kind_DirectInput, "TDirectInputMouse.Start", error);
    }
    if (!device_->Set_Cooperative_Level(direct_x.Window(), CoopLevelFlags(), error)) {
        Stop();
        direct_x.RaiseDXError(kDX_Kind_DirectInput, "TDirectInputMouse.Start", error);
    }
    // Relative is applied here, once per Start, before the device is acquired.
    device_->Set_Relative_Axes(Relative, error);
    Acquire();
}

bool TWDirectInputMouse::Poll() { return device_ && device_->Read(state_); }

}  // namespace vantorex
