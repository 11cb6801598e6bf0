// Start and stop of the DirectX component: the display objects, the surface
// list and the wrapper components on the owner.

#include "engine/direct_x.h"
#include "engine/surface_components.h"
#include "foundation/game_error.h"

namespace vantorex {

void TWDirectX::UpdateOutputRect() {
    const auto mode = GetVideoMode();
    if (mode && mode->Windowed == 0)
        destination_ = {0, 0, mode->Width, mode->Height};
    else
        destination_ = {0, 0, OutputWidth, OutputHeight};
}

void TWDirectX::Start_Components() {
    if (!Owner()) return;
    // A copy: starting a component must not disturb the walk.
    const std::vector<TComponent*> components = Owner()->Components();
    for (TComponent* component : components) {
        if (!DisableDirect3D) {
            if (auto* texture = dynamic_cast<TWDirect3DTexture*>(component)) texture->Start(*this);
        }
        if (!DisableDirectDraw) {
            if (auto* surface = dynamic_cast<TWDirectDrawSurface*>(component); surface && surface->AutoStart)
                surface->Start(*this);
            if (auto* flexible = dynamic_cast<TWDirectDrawFlexibleSurface*>(component); flexible && flexible->AutoStart)
                flexible->Start(*this);
        }
    }
}

void TWDirectX::Stop_Components() {
    if (!Owner()) return;
    const std::vector<TComponent*> components = Owner()->Components();
    for (TComponent* component : components) {
        if (!DisableDirect3D) {
            if (auto* texture = dynamic_cast<TWDirect3DTexture*>(component)) texture->Stopped();
        }
        if (!DisableDirectDraw) {
            if (auto* surface = dynamic_cast<TWDirectDrawSurface*>(component); surface && surface->AutoStart)
                surface->Stopped();
            if (auto* flexible = dynamic_cast<TWDirectDrawFlexibleSurface*>(component); flexible && flexible->AutoStart)
                flexible->Stop();
        }
    }
}

void TWDirectX::StartAll() {
    last_error_.clear();
    if (OnBeforeStart) OnBeforeStart(*this);
    if (active_) {
        Log_All("TDirectX.StartAll - Already active");
        return;
    }
    Log_All("TDirectX.StartAll");
    stage_ = 1;
    surfaces_ = std::make_unique<Surface_List>();

    std::string error;
    const auto fail = [&](int kind, const std::string& step, const std::string& result, int stage) {
        error = FormatDXError(kind, step, result);
        stage_ = stage;
    };

    Log_All("TDirectX.StartAll - Start DirectDraw");
    if (!DisableDirectDraw) {
        if (!display_) {
            fail(kDX_Kind_None, "TDirectX.StartAll - No COM for DirectDraw", "", 2);
        } else {
            Log_All("TDirectX.StartAll - DirectDraw: Resolution");
            UpdateOutputRect();
            Log_All("TDirectX.StartAll - DirectDraw: Primary");
            // The primary covers the screen: the mode in full screen, the
            // desktop otherwise.
            const auto mode = GetVideoMode();
            const platform::Display_Mode desktop = display_->Desktop_Mode();
            const int width = IsFullScreenMode() ? mode->Width : desktop.Width;
            const int height = IsFullScreenMode() ? mode->Height : desktop.Height;
            auto made = display_->Create_Surface(width, height, platform::Format_X8R8G8B8());
            if (!made.Surface) {
                fail(kDX_Kind_DirectDraw, "TDirectX.StartAll - Creating Primary", made.Error, 5);
            } else {
                primary_.Start(this, std::move(made.Surface));
                primary_.SetColorKey(color_key_);
            }
        }
    }
    if (error.empty()) {
        Log_All("TDirectX.StartAll - Start Direct3D");
        if (!DisableDirect3D) {
            if (!has_direct3d_) {
                fail(kDX_Kind_None, "TDirectX.StartAll - No COM for Direct3D", "", 9);
            } else {
                const auto device = GetD3DDevice();
                Log_All(device && device->Hardware ? "TDirectX.StartAll - Device is hardware"
                                                   : "TDirectX.StartAll - Device is software");
            }
        }
    }
    if (error.empty()) {
        Log_All("TDirectX.StartAll - Start DirectSound");
        if (!DisableDirectSound && !has_direct_sound_)
            fail(kDX_Kind_None, "TDirectX.StartAll - No COM for DirectSound", "", 19);
    }
    if (error.empty() && !DisableDirectInput && !has_direct_input_)
        fail(kDX_Kind_None, "TDirectX.StartAll - No COM for DirectInput", "", 20);
    if (error.empty()) {
        Log_All("TDirectX.StartAll - Finding other components");
        try {
            Start_Components();
        } catch (const std::exception&) {
            fail(kDX_Kind_None, "TDirectX.StartAll - Failed to start other component", "", 21);
        }
    }
    if (!error.empty()) {
        Log_All("TDirectX.StartAll - Error:" + error);
        StopAll();
        last_error_ = error;
        throw Game_Error(error);
    }
    active_ = true;
    stage_ = 22;
    Log_All("TDirectX.StartAll - All ok");
    if (OnAfterStart) OnAfterStart(*this);
}

void TWDirectX::StopAll() {
    Log_All("TDirectX.StopAll");
    if (stage_ > 21) Stop_Components();
    if (stage_ > 5) primary_.Stopped();
    // Every entry goes, whoever still shares it: the list ends here.
    surfaces_.reset();
    active_ = false;
    stage_ = 0;
    Log_All("TDirectX.StopAll - Done");
    if (OnAfterStop) OnAfterStop(*this);
}

}  // namespace vantorex
