#pragma once
// Where 2D drawing goes: colour fills, blits of CPU surfaces (keyed by the
// source's colour key, stretched when the sizes differ) and text. A CPU
// surface is one such target; the 3D device's back buffer is another, drawn
// in order with its 3D passes.

#include <cstdint>
#include <string_view>

#include "foundation/d3d_types.h"
#include "platform/font_library.h"
#include "platform/pixel_surface.h"

namespace vantorex::platform {

class Canvas_Target {
public:
    virtual ~Canvas_Target() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // A raw 0x00RRGGBB value; the rectangle is clipped.
    virtual void Fill_Rect(const TRect& rect, std::uint32_t value) = 0;
    virtual void Blit(const TRect& dest_rect, const Pixel_Surface& source, const TRect& source_rect, bool keyed) = 0;
    // Text with its first cell's top left at (x, y), clear background.
    virtual void Draw_Text(const Font& font, int x, int y, std::string_view text, std::uint32_t rgb) = 0;
};

// A CPU surface as a target.
class Surface_Canvas : public Canvas_Target {
public:
    explicit Surface_Canvas(Pixel_Surface& surface) : surface_(surface) {}
    int Width() const override { return surface_.Width(); }
    int Height() const override { return surface_.Height(); }
    void Fill_Rect(const TRect& rect, std::uint32_t value) override { surface_.Fill_Rect(rect, value); }
    void Blit(const TRect& dest_rect, const Pixel_Surface& source, const TRect& source_rect, bool keyed) override {
        surface_.Blit(dest_rect, source, source_rect, keyed);
    }
    void Draw_Text(const Font& font, int x, int y, std::string_view text, std::uint32_t rgb) override {
        font.Draw(surface_, x, y, text, rgb);
    }

private:
    Pixel_Surface& surface_;
};

}  // namespace vantorex::platform
