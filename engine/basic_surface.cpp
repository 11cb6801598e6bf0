#include "engine/basic_surface.h"

#include <cstdio>

#include "engine/direct_x.h"

namespace vantorex {

TWDirectDrawBasicSurface::~TWDirectDrawBasicSurface() { ReleaseCanvasDC(); }

void TWDirectDrawBasicSurface::Start(TWDirectX* direct_x, std::shared_ptr<platform::Pixel_Surface> surface) {
    direct_x_ = direct_x;
    if (direct_x_) direct_x_->Log_All("TDirectDrawBasicSurface.Start");
    if (active_ || !surface) return;
    active_ = true;
    surface_ = std::move(surface);
    const platform::Pixel_Format& format = surface_->Format();
    width_ = surface_->Width();
    height_ = surface_->Height();
    bits_ = format.Bits;
    has_alpha_ = format.Has_Alpha();
    red_mask_ = format.Red_Mask;
    green_mask_ = format.Green_Mask;
    blue_mask_ = format.Blue_Mask;
    alpha_mask_ = format.Alpha_Mask;
    layout_ = Choose_Pixel_Layout(format);
}

void TWDirectDrawBasicSurface::Stopped() {
    ReleaseCanvasDC();
    active_ = false;
    surface_.reset();
}

void TWDirectDrawBasicSurface::CreateHandle() {
    if (active_ && !holds_dc_) holds_dc_ = true;
}

void TWDirectDrawBasicSurface::ReleaseCanvasDC() {
    if (active_ && holds_dc_) holds_dc_ = false;
}

void TWDirectDrawBasicSurface::FillSurface(std::uint32_t value) { ColorFillRect({0, 0, width_, height_}, value); }

void TWDirectDrawBasicSurface::ColorFillRect(const TRect& rect, std::uint32_t value) {
    if (active_) surface_->Fill_Rect(rect, value);
}

void TWDirectDrawBasicSurface::BlitSurface(const TRect& dest_rect, const TWDirectDrawBasicSurface& source,
                                           const TRect& source_rect) {
    if (active_ && source.active_) surface_->Blit(dest_rect, *source.surface_, source_rect, true);
}

void TWDirectDrawBasicSurface::DrawSurface(int x, int y, const TWDirectDrawBasicSurface& source) {
    BlitSurface({x, y, x + source.width_, y + source.height_}, source, {0, 0, source.width_, source.height_});
}

void TWDirectDrawBasicSurface::DrawSurfaceRect(int x, int y, const TRect& source_rect,
                                               const TWDirectDrawBasicSurface& source) {
    BlitSurface({x, y, x + (source_rect.right - source_rect.left), y + (source_rect.bottom - source_rect.top)}, source,
                source_rect);
}

void TWDirectDrawBasicSurface::SetColorKey(TColor color) {
    color_key_ = color;
    if (active_) surface_->Set_Color_Key(ColorToPixel(color));
}

bool TWDirectDrawBasicSurface::LockPixel(int x, int y, std::uint32_t*& address) {
    if (!active_ || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    address = surface_->Row(y) + x;
    return true;
}

void TWDirectDrawBasicSurface::SetPixel(int x, int y) {
    std::uint32_t* address = nullptr;
    if (LockPixel(x, y, address)) {
        WriteValue(address);
        surface_->Mark_Changed();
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
