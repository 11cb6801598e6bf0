// Start and stop of the DirectX component: the window's display objects,
// the render target with its depth buffer, the 3D device, the surface list
// and the wrapper components on the owner. A start that fails part way
// releases by stage what it had made.

#include <algorithm>
#include <cstdio>

#include "engine/direct_x.h"
#include "foundation/game_error.h"

namespace vantorex {

namespace {

// Which part of the library a kind of component needs.
enum class Needs { Nothing, Sound, Direct3D, DirectDraw, Input };

// None, and any value not listed, gives Nothing; the enabled checks treat Nothing as never started
// or stopped.
Needs Needs_Of(TComponent_Kind kind) {
    switch (kind) {
        case TComponent_Kind::Sound_Buffer: return Needs::Sound;
        case TComponent_Kind::Texture:
        case TComponent_Kind::X_File:
        case TComponent_Kind::Direct_Object:
        case TComponent_Kind::Light: return Needs::Direct3D;
        case TComponent_Kind::Surface:
        case TComponent_Kind::Flexible_Surface:
        case TComponent_Kind::Palette:
        case TComponent_Kind::Clipper: return Needs::DirectDraw;
        case TComponent_Kind::Input_Mouse:
        case TComponent_Kind::Input_Keyboard:
        case TComponent_Kind::Input_Joystick: return Needs::Input;
        case TComponent_Kind::None: break;
    }
    return Needs::Nothing;
}

}  // namespace

void TWDirectX::UpdateOutputRect() {
    // In a full-screen mode both rectangles are the mode's size at the origin. Windowed, the
    // source is the client area and the destination is the same area in screen coordinates. With
    // no window at all, both use the configured output size.
    const auto mode = GetVideoMode();
    if (mode && mode->Windowed == 0) {
        destination_ = source_ = {0, 0, mode->Width, mode->Height};
    } else if (OutputControl) {
        source_ = OutputControl->Client_Rect();
        destination_ = OutputControl->Client_To_Screen(source_);
    } else {
        destination_ = source_ = {0, 0, OutputWidth, OutputHeight};
    }
}

void TWDirectX::Start_Components() {
    // Does nothing when the component has no owner.
    if (!Owner()) return;
    // Nothing, and anything unlisted, gives false, so components needing no library are never
    // started.
    const auto enabled = [this](Needs needs) {
        switch (needs) {
            case Needs::Sound: return !DisableDirectSound;
            case Needs::Direct3D: return !DisableDirect3D;
            case Needs::DirectDraw: return !DisableDirectDraw;
            case Needs::Input: return !DisableDirectInput;
            case Needs::Nothing: break;
        }
        return false;
    };
    // A copy: starting a component must not disturb the walk.
    const std::vector<TComponent*> components = Owner()->Components();
    for (TComponent* component : components) {
        const TComponent_Kind kind = component->Kind();
        // Lights are held back from this first pass even when Direct3D is enabled.
        if (kind != TComponent_Kind::Light && enabled(Needs_Of(kind))) component->Component_Start(*this);
    }
    // Lights last, once everything they shine on exists.
    if (!DisableDirect3D) {
        for (TComponent* component : components)
            if (component->Kind() == TComponent_Kind::Light) component->Component_Start(*this);
        // The default material is applied after the lights: white diffuse and ambient, no specular
        // or emissive, power 40.
        SetDeviceMaterial(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 40.0f);
    }
}

void TWDirectX::Stop_Components() {
    if (!Owner()) return;
    const std::vector<TComponent*> components = Owner()->Components();
    // Uses the same filter as Start_Components, so only components that a start could have started
    // are stopped, with lights after the rest.
    const auto enabled = [this](Needs needs) {
        return (needs == Needs::Sound && !DisableDirectSound) || (needs == Needs::Direct3D && !DisableDirect3D) ||
               (needs == Needs::DirectDraw && !DisableDirectDraw) || (needs == Needs::Input && !DisableDirectInput);
    };
    for (TComponent* component : components) {
        const TComponent_Kind kind = component->Kind();
        if (kind != TComponent_Kind::Light && enabled(Needs_Of(kind))) component->Component_Stop();
    }
    if (!DisableDirect3D)
        for (TComponent* component : components)
            if (component->Kind() == TComponent_Kind::Light) component->Component_Stop();
}

void TWDirectX::Restore_Form() {
    // The flag is cleared before the window check, so it resets even when no window is left.
    style_changed_ = false;
    if (!OutputControl) return;
    OutputControl->Set_Full_Screen_Style(false);
    OutputControl->Restore();
    // Puts back the placement that StartAll saved before it changed the style.
    OutputControl->Set_Placement(saved_placement_);
}

// The window's side of a start: cooperative level, display mode, primary,
// back buffers.
std::string TWDirectX::Start_Output() {
    // Every failure records the stage reached, so that StopAll undoes only what came before it,
    // and returns the formatted error text.
    const auto fail = [this](int kind, const std::string& step, const std::string& result, int stage) {
        stage_ = stage;
        return FormatDXError(kind, step, result);
    };
    if (!display_) return fail(kDX_Kind_None, "TDirectX.StartAll - No COM for DirectDraw", "", 2);
    std::string result;
    Log_All("TDirectX.StartAll - DirectDraw: Coop Level");
    // exclusive_ was set by StartAll: true in full screen or when the coop level is always
    // exclusive.
    if (!OutputControl->Set_Exclusive(exclusive_, result))
        return fail(kDX_Kind_DirectDraw, "TDirectX.StartAll - Setting DirectDraw coop level", result, 3);
    Log_All("TDirectX.StartAll - DirectDraw: Resolution");
    const auto mode = GetVideoMode();
    if (mode && mode->Windowed == 0) {
        if (!OutputControl->Set_Display_Mode({mode->Width, mode->Height, mode->Bits}, result))
            return fail(kDX_Kind_DirectDraw, "TDirectX.StartAll - Setting display mode", result, 4);
        OutputControl->Maximize();
    }
    UpdateOutputRect();

    Log_All("TDirectX.StartAll - DirectDraw: Primary");
    // The primary covers the screen: the mode in full screen, the desktop
    // otherwise. Nothing draws on it; it carries the colour key.
    const platform::Display_Mode desktop = display_->Desktop_Mode();
    const int width = IsFullScreenMode() ? mode->Width : desktop.Width;
    const int height = IsFullScreenMode() ? mode->Height : desktop.Height;
    auto made = display_->Create_Surface(width, height, platform::Format_X8R8G8B8());
    if (!made.Surface) return fail(kDX_Kind_DirectDraw, "TDirectX.StartAll - Creating Primary", made.Error, 5);
    primary_.Start(this, std::move(made.Surface));
    // The colour key can be set only after the primary has started.
    primary_.SetColorKey(color_key_);

    if (exclusive_) {
        // Back1 is the game's screen; the window's own buffers flip it.
        static const char* const kSteps[] = {"TDirectX.StartAll - Creating Back1",
                                             "TTWDirectX.StartAll - Creating Back2",
                                             "TDirectX.StartAll - Creating Back3"};
        // Runs min(3, backsurfaces_) passes. Only the first pass makes a surface, the render
        // target at the output size; later passes only raise back_buffers_. For example,
        // backsurfaces_ 2 gives one target and back_buffers_ 2. With 0, no target is made here,
        // and Start_Direct3D makes an off-screen one.
        for (int n = 1; n <= 3 && backsurfaces_ >= n; ++n) {
            if (n == 1) {
                render_target_ = OutputControl->Create_Render_Target(Width(), Height(), result);
                if (!render_target_) return fail(kDX_Kind_DirectDraw, kSteps[0], result, 6);
                // Tells StopAll which branch releases this target: the DirectDraw branch, above
                // stage 6.
                target_is_back1_ = true;
            }
            back_buffers_ = n;
        }
    }
    return {};
}

// The depth buffer, falling back through the formats.
std::string TWDirectX::Start_Depth() {
    std::string result;
    const auto selected = GetZBuffer();
    // Tries the selected format first. The error text is built before the fallbacks, so it reports
    // that format's failure with the output size appended.
    if (selected && render_target_->Attach_Depth(*selected, result)) return {};
    char size[48];
    std::snprintf(size, sizeof size, " W:%d H:%d", Width(), Height());
    const std::string error =
        FormatDXError(kDX_Kind_DirectDraw, "TDirectX.StartAll - Create Z buffer", result.empty() ? "No format" : result) +
        size;
    // Tries every format in order and leaves the selection on the one that attached. If all fail,
    // stage 12 makes StopAll skip Release_Depth but still release the target.
    for (int i = 0; i < ZBufferCount(); ++i) {
        SelectZBuffer(i);
        std::string ignored;
        if (render_target_->Attach_Depth(*GetZBuffer(), ignored)) return {};
    }
    stage_ = 12;
    return error;
}

// The 3D side of a start: the 3D surface, depth buffer, device, viewport,
// defaults.
std::string TWDirectX::Start_Direct3D() {
    const auto fail = [this](int kind, const std::string& step, const std::string& result, int stage) {
        stage_ = stage;
        return FormatDXError(kind, step, result);
    };
    if (!has_direct3d_) return fail(kDX_Kind_None, "TDirectX.StartAll - No COM for Direct3D", "", 9);
    const auto device = GetD3DDevice();
    // Without device information, hardware_ is false and the capabilities are empty.
    hardware_ = device && device->Hardware;
    Log_All(hardware_ ? "TDirectX.StartAll - Device is hardware" : "TDirectX.StartAll - Device is software");
    active_caps_ = device ? device->Caps : platform::Device_3D{};
    std::string result;
    // A target that Start_Output made as Back1 is reused; only when there is none is an off-screen
    // one created here.
    if (!render_target_) {
        // Windowed (or a flip chain without back buffers): an off-screen
        // 3D surface of the output size.
        render_target_ = OutputControl->Create_Render_Target(Width(), Height(), result);
        if (!render_target_) return fail(kDX_Kind_Direct3D, "TDirectX.StartAll - Create 3D surface", result, 11);
        target_is_back1_ = false;
    }
    if (UseZBuffer) {
        std::string error = Start_Depth();
        // Start_Depth has already set the stage itself.
        if (!error.empty()) return error;
    }
    device_ = OutputControl->Create_Device(*render_target_, result);
    if (!device_) return fail(kDX_Kind_Direct3D, "TDirectX.StartAll - Create 3D Device", result, 14);
    alpha_compare_ = active_caps_.Alpha_Compare_Greater_Equal;
    // The viewport covers the whole output; negative sizes are clamped to zero, and depth runs
    // from vpMinZ to vpMaxZ.
    viewport_ = {0, 0, static_cast<std::uint32_t>(std::max(Width(), 0)),
                 static_cast<std::uint32_t>(std::max(Height(), 0)), vpMinZ, vpMaxZ};
    if (device_->Set_Viewport(viewport_) != 0)
        return fail(kDX_Kind_Direct3D, "TDirectX.StartAll - Set ViewPort", "Invalid viewport", 17);
    // The defaults go on only after the device and viewport exist.
    ApplyDeviceDefaults();
    // 2D drawing onto the render target, colour key black.
    back1_.Start_Target(this, device_->Back_Buffer(), platform::Format_X8R8G8B8());
    back1_.SetColorKey(0);
    return {};
}

// Runs window, output, 3D, sound, input and components in that order, each only while no error has
// occurred. The first error stops the chain: StopAll releases by stage, last_error_ keeps the
// text, and a Game_Error is thrown.
void TWDirectX::StartAll() {
    last_error_.clear();
    if (OnBeforeStart) OnBeforeStart(*this);
    std::string error;
    // A window is opened only when none was given. own_window_ keeps it; CloseOutputWindow
    // releases it, StopAll does not. Driver 0 is used when none is selected.
    if (!OutputControl) {
        // The form the picture goes to; it outlives stops and restarts.
        own_window_ = platform_.Open_Window(selected_driver_ >= 0 ? drivers_[selected_driver_].Driver : 0,
                                            {OutputCaption, OutputWidth, OutputHeight, OutputHidden}, error);
        OutputControl = own_window_.get();
    }
    // A second start while active only logs, after the window check above.
    if (active_) {
        // The running start's window state stays as it is: saving the
        // placement now would keep a full-screen window's size for the stop.
        Log_All("TDirectX.StartAll - Already active");
        return;
    }
    style_changed_ = false;
    if (OutputControl) saved_placement_ = OutputControl->Placement();
    Log_All("TDirectX.StartAll");
    exclusive_ = IsFullScreenMode() || dxCoopLevel == TdxCoopLevel::dxclAlwaysExclusive;
    // Stage 1 makes AppActivate and AppDeactivate ignore focus changes while the start runs.
    stage_ = 1;
    active_at_deactivation_ = false;
    // Each start gets a fresh surface list, which StopAll drops.
    surfaces_ = std::make_unique<Surface_List>();
    // Window creation failed: stage 2, and the error wraps the platform's message.
    if (!OutputControl) {
        stage_ = 2;
        error = FormatDXError(kDX_Kind_DirectDraw, "TDirectX.StartAll - Creating window", error);
    }
    if (error.empty() && !DisableDirectDraw && IsFullScreenMode()) {
        OutputControl->Set_Full_Screen_Style(true);
        style_changed_ = true;
        OutputControl->Process_Messages();
    }
    if (error.empty()) {
        Log_All("TDirectX.StartAll - Start DirectDraw");
        if (!DisableDirectDraw) error = Start_Output();
        else UpdateOutputRect();
    }
    if (error.empty()) {
        Log_All("TDirectX.StartAll - Start Direct3D");
        if (!DisableDirect3D) error = Start_Direct3D();
    }
    if (error.empty()) {
        Log_All("TDirectX.StartAll - Start DirectSound");
        // DirectSound and DirectInput are only checked for presence; a missing one fails the start
        // at stage 19 or 20.
        if (!DisableDirectSound && !has_direct_sound_) {
            stage_ = 19;
            error = FormatDXError(kDX_Kind_None, "TDirectX.StartAll - No COM for DirectSound", "");
        }
    }
    if (error.empty() && !DisableDirectInput && !has_direct_input_) {
        stage_ = 20;
        error = FormatDXError(kDX_Kind_None, "TDirectX.StartAll - No COM for DirectInput", "");
    }
    if (error.empty()) {
        Log_All("TDirectX.StartAll - Finding other components");
        try {
            Start_Components();
        } catch (const std::exception&) {
            stage_ = 21;
            error = FormatDXError(kDX_Kind_None, "TDirectX.StartAll - Failed to start other component", "");
        }
    }
    if (!error.empty()) {
        Log_All("TDirectX.StartAll - Error:" + error);
        // StopAll runs while stage_ still holds the failing stage, so only the parts already made
        // are undone. It leaves last_error_ alone, and HandleAppException puts it before the
        // message.
        StopAll();
        last_error_ = error;
        throw Game_Error(error);
    }
    // Resets the frame counter, so the first FramesPerSecond call measures from the start.
    window_start_ = last_tick_ = platform_.Ticks();
    frame_time_ = 0;
    frames_counted_ = 0;
    active_ = true;
    // Stage 22 is the only stage above 21, which lets StopAll stop the components.
    stage_ = 22;
    Log_All("TDirectX.StartAll - All ok");
    if (OnAfterStart) OnAfterStart(*this);
    // Applied again now that active_ is true, so an idle handler enabled before the start is
    // installed.
    SetIdleEnabled(idle_enabled_);
}

void TWDirectX::StopAll() {
    // Undoes a start in reverse, each step gated by stage_: components above 21, device above 14,
    // depth above 12, off-screen target above 11, Back1 target above 6, primary above 5, display
    // mode above 4, coop level above 3. For example, a failure at stage 14 releases the depth
    // buffer and target, but no device or components.
    Log_All("TDirectX.StopAll");
    // Uninstalled first, so RunIdle stops calling OnIdle.
    idle_installed_ = false;
    if (stage_ > 21) Stop_Components();
    back1_.Stopped();
    if (!DisableDirect3D) {
        if (stage_ > 14) device_.reset();
        if (stage_ > 12 && render_target_) render_target_->Release_Depth();
        if (stage_ > 11 && render_target_ && !target_is_back1_) render_target_.reset();
    }
    if (!DisableDirectDraw && OutputControl) {
        if (stage_ > 6 && render_target_ && target_is_back1_) render_target_.reset();
        back_buffers_ = 0;
        if (stage_ > 5) primary_.Stopped();
        if (stage_ > 4) OutputControl->Restore_Display_Mode();
    }
    // Whatever the stages say, nothing of the device outlives a stop.
    device_.reset();
    render_target_.reset();
    // The form gets its style and place back before the coop level returns to normal.
    if (style_changed_) Restore_Form();
    if (stage_ > 3 && !DisableDirectDraw && OutputControl) {
        Log_All("TDirectX.StopAll - Setting CoopLevel to normal");
        std::string ignored;
        OutputControl->Set_Exclusive(false, ignored);
    }
    // Every entry goes, whoever still shares it: the list ends here.
    surfaces_.reset();
    active_ = false;
    // Back at stage 0, focus changes are handled again; only stage 1 ignores them.
    stage_ = 0;
    if (OutputControl) OutputControl->Invalidate();
    Log_All("TDirectX.StopAll - Done");
    if (OnAfterStop) OnAfterStop(*this);
}

bool TWDirectX::Set_Gamma_Ramp(const std::array<std::uint16_t, 256>& ramp) {
    // Uses the same ramp for red, green and blue; returns false when there is no window.
    return OutputControl && OutputControl->Set_Gamma_Ramp(ramp, ramp, ramp);
}

void TWDirectX::Restore_Gamma() {
    if (OutputControl) OutputControl->Restore_Gamma();
}

void TWDirectX::CloseOutputWindow() {
    if (active_) StopAll();
    // OutputControl is cleared only when it points at the component's own window, so a window
    // supplied from outside stays; the next StartAll opens a new own window.
    if (own_window_ && OutputControl == own_window_.get()) OutputControl = nullptr;
    own_window_.reset();
}

}  // namespace vantorex
