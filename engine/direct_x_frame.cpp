// The frame services of the DirectX component: clear, present, the frame
// counter, transforms and material, the device's default states, the
// screenshot; and the platform objects behind the palette and clipper.

#include "engine/direct_x.h"
#include "foundation/d3d_math.h"
#include "platform/png_writer.h"

namespace vantorex {

// Counts one frame per call and sets frame_time_ to the ticks since the previous call. Once the
// ticks since window_start_ reach 1000, fps_ becomes frames times 1000 over those ticks and a new
// window opens. For example, 45 frames over 1500 ticks gives 45*1000/1500 = 30. Between windows
// the last figure is returned again.
int TWDirectX::FramesPerSecond() {
    ++frames_counted_;
    const std::uint64_t previous = last_tick_;
    last_tick_ = platform_.Ticks();
    frame_time_ = last_tick_ - previous;
    const std::uint64_t elapsed = last_tick_ - window_start_;
    if (elapsed >= 1000) {
        fps_ = static_cast<int>(frames_counted_ * 1000ULL / elapsed);
        frames_counted_ = 0;
        window_start_ = last_tick_;
    }
    return fps_;
}

void TWDirectX::ClearViewport(D3DCOLOR color) {
    // The rectangle is left, top, right, bottom, built from the viewport's origin and size. For
    // example, a 640 by 480 viewport at 0,0 gives {0,0,640,480}.
    const TRect whole{static_cast<int>(viewport_.dwX), static_cast<int>(viewport_.dwY),
                      static_cast<int>(viewport_.dwX + viewport_.dwWidth),
                      static_cast<int>(viewport_.dwY + viewport_.dwHeight)};
    ClearRecViewPort(color, 1, &whole);
}

void TWDirectX::ClearRecViewPort(D3DCOLOR color, int count, const TRect* rects) {
    // Does nothing before a start has made the device.
    if (!active_ || !device_) return;
    // The target is always cleared; the depth buffer is cleared to 1.0 only when UseZBuffer is
    // set.
    const std::uint32_t flags = D3DCLEAR_TARGET | (UseZBuffer ? D3DCLEAR_ZBUFFER : 0);
    // Any nonzero result from Clear is raised as a Direct3D error, not returned.
    if (device_->Clear(rects, count, flags, color, 1.0f, 0) != 0)
        RaiseDXError(kDX_Kind_Direct3D, "TDirect3D.ClearRecViewPort", "Invalid call");
}

bool TWDirectX::Present() {
    // Returns false without a started window and render target.
    if (!active_ || !OutputControl || !render_target_) return false;
    std::string error;
    // The whole game screen into the whole client area (letterboxed when
    // their shapes differ).
    const TRect whole{0, 0, render_target_->Width(), render_target_->Height()};
    const bool shown = OutputControl->Present(*render_target_, whole, OutputControl->Client_Rect(), error);
    // A failed present is written to the log only when logging is on.
    if (!shown && LogType != TdxLogging::dxlogNone) WriteLog("TDirectX.Present\r" + error);
    // End_Frame runs whether or not the present succeeded, as long as a device exists.
    if (device_) device_->End_Frame();
    return shown;
}

void TWDirectX::SetViewTransform(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up) {
    D3DMATRIX view = IdentityMatrix;
    // The matrix is built even without a device; it is applied only when one exists.
    SetViewMatrix(view, eye, at, up);
    if (device_) device_->Set_Transform(D3DTRANSFORMSTATE_VIEW, view);
}

void TWDirectX::SetWorldTransform(const D3DMATRIX& matrix) {
    if (device_) device_->Set_Transform(D3DTRANSFORMSTATE_WORLD, matrix);
}

void TWDirectX::SetProjectionTransform(float field_of_view, float near_plane, float far_plane) {
    // The aspect is the viewport's height over its width, falling back to 1 when the width is
    // zero. For example, 640 by 480 gives 0.75.
    const float aspect =
        viewport_.dwWidth > 0 ? static_cast<float>(viewport_.dwHeight) / static_cast<float>(viewport_.dwWidth) : 1.0f;
    D3DMATRIX projection = IdentityMatrix;
    SetProjectionMatrix(projection, field_of_view, aspect, near_plane, far_plane);
    if (device_) device_->Set_Transform(D3DTRANSFORMSTATE_PROJECTION, projection);
}

void TWDirectX::SetDeviceMaterial(float diffuse_r, float diffuse_g, float diffuse_b, float ambient_r, float ambient_g,
                                  float ambient_b, float specular_r, float specular_g, float specular_b,
                                  float emissive_r, float emissive_g, float emissive_b, float power) {
    // Only the RGB values and the power come from the caller; every colour gets alpha 1.
    D3DMATERIAL7 material;
    material.diffuse = {diffuse_r, diffuse_g, diffuse_b, 1.0f};
    material.ambient = {ambient_r, ambient_g, ambient_b, 1.0f};
    material.specular = {specular_r, specular_g, specular_b, 1.0f};
    material.emissive = {emissive_r, emissive_g, emissive_b, 1.0f};
    material.power = power;
    if (device_) device_->Set_Material(material);
}

void TWDirectX::ApplyDeviceDefaults() {
    // Does nothing before Start_Direct3D has made the device.
    if (!device_) return;
    const struct {
        D3DRENDERSTATETYPE state;
        std::uint32_t value;
    } defaults[] = {
        {D3DRENDERSTATE_ALPHABLENDENABLE, 0},
        {D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE},
        {D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE},
        {D3DRENDERSTATE_ALPHATESTENABLE, 0},
        {D3DRENDERSTATE_AMBIENT, 0},
        {D3DRENDERSTATE_ZENABLE, UseZBuffer ? 1u : 0u},
        {D3DRENDERSTATE_SPECULARENABLE, 0},
        {D3DRENDERSTATE_ANTIALIAS, 0},
        {D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD},
        {D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID},
        {D3DRENDERSTATE_CULLMODE, D3DCULL_CCW},
        {D3DRENDERSTATE_COLORKEYENABLE, 0},
        {D3DRENDERSTATE_DITHERENABLE, 0},
        {D3DRENDERSTATE_TEXTUREPERSPECTIVE, 1},
    };
    // Sets each state in the table's order. Only ZENABLE depends on a setting, UseZBuffer; every
    // other value is fixed.
    for (const auto& d : defaults) device_->Set_Render_State(d.state, d.value);
}

bool TWDirectX::SaveScreenshot(const std::string& path, std::string& error) {
    if (!device_) {
        error = "No 3D device";
        return false;
    }
    // Writes the device's read-back image as a PNG; the writer fills error when it fails.
    return platform::Write_Png(path, *device_->Read_Back(), error);
}

bool TWDirectX::CreatePalette(std::string& error) {
    // Pictures are expanded to 32 bits when loaded: a palette is only
    // bookkeeping, and needs the display objects to exist.
    if (!display_) error = "No DirectDraw object";
    return display_ != nullptr;
}

bool TWDirectX::CreateClipper(std::string& error) {
    // Makes nothing itself: like CreatePalette, it only checks that the display objects exist.
    if (!display_) error = "No DirectDraw object";
    return display_ != nullptr;
}

}  // namespace vantorex
