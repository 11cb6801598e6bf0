/*
 * Wraps either an owned pixel surface (Start) or a borrowed canvas target (Start_Target). Both set
 * active_, point the text canvas at the target, and copy width, height, masks and pixel layout
 * through Take_Format. Fills, blits and text go through canvas_target_. Pixel writes and the
 * colour key need surface_, which the target-only back buffer lacks, so each call checks which one
 * is present. Stopped undoes either start and must come before a restart, because starting an
 * active surface changes nothing but the DirectX pointer.
 */
#include "engine/basic_surface.h"

#include <cstdio>

#include "engine/direct_x.h"

namespace vantorex {

// Clears the drawing-context flag before the members go; the owned canvas target and surface are
// freed by their smart pointers.
TWDirectDrawBasicSurface::~TWDirectDrawBasicSurface() { ReleaseCanvasDC(); }

void TWDirectDrawBasicSurface::Start(TWDirectX* direct_x, std::shared_ptr<platform::Pixel_Surface> surface) {
    direct_x_ = direct_x;
    if (direct_x_) direct_x_->Log_All("TDirectDrawBasicSurface.Start");
    // The start is logged even when Start then returns: an already active surface keeps its old
    // surface, and a null surface leaves it inactive.
    if (active_ || !surface) return;
    active_ = true;
    surface_ = std::move(surface);
    // The owned canvas target draws into surface_ and lives until Stopped; canvas_target_ is the
    // plain pointer every fill, blit and text call uses.
    own_target_ = std::make_unique<platform::Surface_Canvas>(*surface_);
    canvas_target_ = own_target_.get();
    canvas_.Set_Target(canvas_target_);
    Take_Format(surface_->Format(), surface_->Width(), surface_->Height());
}

void TWDirectDrawBasicSurface::Start_Target(TWDirectX* direct_x, platform::Canvas_Target& target,
                                            const platform::Pixel_Format& format) {
    direct_x_ = direct_x;
    if (active_) return;
    active_ = true;
    canvas_target_ = &target;
    canvas_.Set_Target(canvas_target_);
    Take_Format(format, target.Width(), target.Height());
}

void TWDirectDrawBasicSurface::Take_Format(const platform::Pixel_Format& format, int width, int height) {
    width_ = width;
    height_ = height;
    bits_ = format.Bits;
    has_alpha_ = format.Has_Alpha();
    red_mask_ = format.Red_Mask;
    green_mask_ = format.Green_Mask;
    blue_mask_ = format.Blue_Mask;
    alpha_mask_ = format.Alpha_Mask;
    // The layout decides how RGBToPixel, ColorToPixel and WriteValue pack colours;
    // Pixel_Layout::None makes pixel writes do nothing.
    layout_ = Choose_Pixel_Layout(format);
}

void TWDirectDrawBasicSurface::Stopped() {
    // Runs while active_ is still true, because ReleaseCanvasDC only clears the flag on an active
    // surface.
    ReleaseCanvasDC();
    active_ = false;
    // The canvas is detached before its target is destroyed, so it never keeps a pointer to a
    // freed target.
    canvas_.Set_Target(nullptr);
    canvas_target_ = nullptr;
    own_target_.reset();
    surface_.reset();
}

TCanvas& TWDirectDrawBasicSurface::Canvas() {
    CreateHandle();
    return canvas_;
}

void TWDirectDrawBasicSurface::CreateHandle() {
    if (active_ && !holds_dc_) holds_dc_ = true;
}

void TWDirectDrawBasicSurface::ReleaseCanvasDC() {
    if (active_ && holds_dc_) holds_dc_ = false;
}

// Rectangles end exclusively, as the 1 x 1 pixel fills show: a 640 x 480 surface fills {0, 0, 640,
// 480}.
void TWDirectDrawBasicSurface::FillSurface(std::uint32_t value) { ColorFillRect({0, 0, width_, height_}, value); }

void TWDirectDrawBasicSurface::ColorFillRect(const TRect& rect, std::uint32_t value) {
    if (active_) canvas_target_->Fill_Rect(rect, value);
}

void TWDirectDrawBasicSurface::BlitSurface(const TRect& dest_rect, const TWDirectDrawBasicSurface& source,
                                           const TRect& source_rect) {
    // Only a surface with pixels can be a source (the back buffer is none).
    if (active_ && source.active_ && source.surface_)
        canvas_target_->Blit(dest_rect, *source.surface_, source_rect, true);
}

void TWDirectDrawBasicSurface::DrawSurface(int x, int y, const TWDirectDrawBasicSurface& source) {
    // The destination takes the source's own size, so nothing stretches: a 32 x 16 source drawn at
    // (10, 5) fills {10, 5, 42, 21}.
    BlitSurface({x, y, x + source.width_, y + source.height_}, source, {0, 0, source.width_, source.height_});
}

void TWDirectDrawBasicSurface::DrawSurfaceRect(int x, int y, const TRect& source_rect,
                                               const TWDirectDrawBasicSurface& source) {
    // The size comes from source_rect: {4, 4, 20, 12} drawn at (0, 0) gives the destination {0, 0,
    // 16, 8}.
    BlitSurface({x, y, x + (source_rect.right - source_rect.left), y + (source_rect.bottom - source_rect.top)}, source,
                source_rect);
}

void TWDirectDrawBasicSurface::SetColorKey(TColor color) {
    color_key_ = color;
    // The key is stored even while inactive, but it only reaches a surface with pixels, packed in
    // the layout the surface has at that moment.
    if (active_ && surface_) surface_->Set_Color_Key(ColorToPixel(color));
}

bool TWDirectDrawBasicSurface::LockPixel(int x, int y, std::uint32_t*& address) {
    if (!active_ || !surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    // Row(y) is the start of row y, so the address is x 32-bit pixels further along.
    address = surface_->Row(y) + x;
    return true;
}

void TWDirectDrawBasicSurface::SetPixel(int x, int y) {
    // The back buffer cannot be locked: a pixel there is a 1 x 1 fill.
    if (active_ && !surface_) {
        if (layout_ != Pixel_Layout::None) canvas_target_->Fill_Rect({x, y, x + 1, y + 1}, PixelValue);
        return;
    }
    std::uint32_t* address = nullptr;
    if (LockPixel(x, y, address)) {
        WriteValue(address);
        // Records only the written 1 x 1 rectangle as changed on the platform surface.
        surface_->Mark_Changed({x, y, x + 1, y + 1});
    }
}

void TWDirectDrawBasicSurface::WritePixel(int x, int y) {
    // Checked like SetPixel: a position outside the surface writes nothing.
    SetPixel(x, y);
}

void TWDirectDrawBasicSurface::WriteValue(std::uint32_t* address) const {
    // Pixels are 32-bit whatever the format; a format the packers do not
    // know writes nothing.
    if (address && layout_ != Pixel_Layout::None) *address = PixelValue;
}

std::string TWDirectDrawBasicSurface::GetSizeText() const {
    char text[64];
    std::snprintf(text, sizeof text, "%d x %d x %d", width_, height_, bits_);
    return std::string(text) + (has_alpha_ ? " (Alpha)" : "");
}

std::string TWDirectDrawBasicSurface::GetMaskText() const {
    char text[80];
    std::snprintf(text, sizeof text, "R:%.8x G:%.8x B:%.8x A:%.8x ", red_mask_, green_mask_, blue_mask_, alpha_mask_);
    return text;
}

}  // namespace vantorex
