#pragma once
// The drawing surface of the wrapper library: the primary surface, each
// off-screen picture and each texture. It wraps one platform surface and
// adds colour fills, keyed blits, a source colour key and colour packing
// for its pixel format.
//
// The back buffer is a surface without pixels of its own: its fills, blits
// and text go to the 3D device's 2D target, in order with the 3D passes.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/canvas.h"
#include "engine/pixel_packers.h"
#include "foundation/d3d_types.h"
#include "platform/canvas_target.h"
#include "platform/pixel_surface.h"

namespace vantorex {

class TWDirectX;

class TWDirectDrawBasicSurface {
public:
    TWDirectDrawBasicSurface() = default;
    ~TWDirectDrawBasicSurface();
    TWDirectDrawBasicSurface(const TWDirectDrawBasicSurface&) = delete;
    TWDirectDrawBasicSurface& operator=(const TWDirectDrawBasicSurface&) = delete;

    // Takes the surface (direct_x may be null for a surface outside any
    // component). Starting an active surface only notes direct_x.
    void Start(TWDirectX* direct_x, std::shared_ptr<platform::Pixel_Surface> surface);
    // A surface drawing onto a target it does not own (the back buffer).
    void Start_Target(TWDirectX* direct_x, platform::Canvas_Target& target, const platform::Pixel_Format& format);
    void Stopped();

    bool Active() const { return active_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Bits() const { return bits_; }
    bool HasAlpha() const { return has_alpha_; }
    std::uint32_t RedMask() const { return red_mask_; }
    std::uint32_t GreenMask() const { return green_mask_; }
    std::uint32_t BlueMask() const { return blue_mask_; }
    std::uint32_t AlphaMask() const { return alpha_mask_; }
    TColor ColorKey() const { return color_key_; }
    Pixel_Layout Layout() const { return layout_; }

    // The platform surface (none while inactive).
    platform::Pixel_Surface* Surface() const { return active_ ? surface_.get() : nullptr; }
    const std::shared_ptr<platform::Pixel_Surface>& Shared_Surface() const { return surface_; }

    // Text drawing takes the surface's drawing context; its users give it
    // back with ReleaseCanvasDC.
    void CreateHandle();
    void ReleaseCanvasDC();
    bool HoldsDC() const { return holds_dc_; }
    // The surface's text canvas (takes the drawing context).
    TCanvas& Canvas();
    // Where fills, blits and text go; none while inactive.
    platform::Canvas_Target* Target() const { return active_ ? canvas_target_ : nullptr; }

    // Raw pixel value in this surface's format, as RGBToPixel makes it.
    void FillSurface(std::uint32_t value);
    void ColorFillRect(const TRect& rect, std::uint32_t value);
    // Keyed by the source's colour key; stretched when the sizes differ.
    void BlitSurface(const TRect& dest_rect, const TWDirectDrawBasicSurface& source, const TRect& source_rect);
    void DrawSurface(int x, int y, const TWDirectDrawBasicSurface& source);
    void DrawSurfaceRect(int x, int y, const TRect& source_rect, const TWDirectDrawBasicSurface& source);

    void SetColorKey(TColor color);

    std::uint32_t RGBToPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) const { return Pack_RGB(layout_, r, g, b); }
    std::uint32_t ColorToPixel(TColor color) const { return Pack_Color(layout_, color); }

    // The value SetPixel, WritePixel and WriteValue store.
    std::uint32_t PixelValue = 0;
    // Address of pixel (x, y); false when inactive or outside the surface.
    bool LockPixel(int x, int y, std::uint32_t*& address);
    void SetPixel(int x, int y);
    void WritePixel(int x, int y);
    void WriteValue(std::uint32_t* address) const;

    // "W x H x B" and " (Alpha)" when the format has alpha.
    std::string GetSizeText() const;
    // "R:%.8x G:%.8x B:%.8x A:%.8x ".
    std::string GetMaskText() const;

private:
    void Take_Format(const platform::Pixel_Format& format, int width, int height);

    TWDirectX* direct_x_ = nullptr;
    std::shared_ptr<platform::Pixel_Surface> surface_;
    std::unique_ptr<platform::Surface_Canvas> own_target_;
    platform::Canvas_Target* canvas_target_ = nullptr;
    TCanvas canvas_;
    bool active_ = false;
    bool holds_dc_ = false;
    int width_ = 0;
    int height_ = 0;
    int bits_ = 0;
    bool has_alpha_ = false;
    std::uint32_t red_mask_ = 0, green_mask_ = 0, blue_mask_ = 0, alpha_mask_ = 0;
    TColor color_key_ = 0;
    Pixel_Layout layout_ = Pixel_Layout::None;
};

}  // namespace vantorex
