/*
 * Starts and stops the palette and clipper components. Start remembers the DirectX component and,
 * only when not already active, logs and asks it to create the platform object, raising a
 * DirectDraw error when that fails. Stopped clears the active flag, so the next Start creates the
 * object again. The clipper's window can be set only while the clipper is active, and it is
 * forgotten on stop.
 */
#include "engine/palette_clipper.h"

#include "engine/direct_x.h"

namespace vantorex {

TWDirectDrawPalette::TWDirectDrawPalette(TComponent* owner) : TComponent(owner) {
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        // Entry i starts as the grey (i, i, i) with no flags, so 0 is black and 255 is white.
        Entries[i] = {v, v, v, 0};
    }
}

TWDirectDrawPalette::~TWDirectDrawPalette() { active_ = false; }

void TWDirectDrawPalette::Start(TWDirectX& direct_x) {
    direct_x_ = &direct_x;
    // A second Start while active only updates the remembered component.
    if (active_) return;
    direct_x.Log_All("TDirectDrawPalette.Start");
    std::string error;
    if (!direct_x.CreatePalette(error)) direct_x.RaiseDXError(kDX_Kind_DirectDraw, "TDirectDraw.CreatePalette", error);
    active_ = true;
}

void TWDirectDrawPalette::Stopped() {
    active_ = false;
    if (direct_x_) direct_x_->Log_All("TDirectDrawPalette.Stopped");
}

TWDirectDrawClipper::~TWDirectDrawClipper() { active_ = false; }

void TWDirectDrawClipper::Start(TWDirectX& direct_x) {
    direct_x_ = &direct_x;
    if (active_) return;
    direct_x.Log_All("TDirectDrawClipper.Start");
    std::string error;
    if (!direct_x.CreateClipper(error)) direct_x.RaiseDXError(kDX_Kind_DirectDraw, "TDirectDraw.CreateClipper", error);
    active_ = true;
}

void TWDirectDrawClipper::Stopped() {
    active_ = false;
    window_ = nullptr;
    if (direct_x_) direct_x_->Log_All("TDirectDrawClipper.Stopped");
}

void TWDirectDrawClipper::SetClipperWindow(platform::Game_Window* window) {
    // Ignored while stopped, so a window set before Start is not kept.
    if (active_) window_ = window;
}

}  // namespace vantorex
