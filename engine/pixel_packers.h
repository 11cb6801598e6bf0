#pragma once
// Packing of colours into the raw pixel values of a surface format. A fill
// or a pixel write takes the raw value, so callers pack their colour for the
// surface they draw on.

#include <cstdint>

#include "platform/pixel_format.h"

namespace vantorex {

// A colour of the forms library: red in bits 0-7, green 8-15, blue 16-23.
using TColor = std::uint32_t;

inline constexpr TColor Make_TColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

enum class Pixel_Layout {
    None,         // a format the packers do not know: everything packs to 0
    Palette,      // 8-bit palette index
    RGB_332,      // 8-bit 3-3-2
    RGB_565,      // 16-bit 5-6-5
    BGR_565,      // 16-bit 5-6-5 with red and blue swapped
    RGB_555,      // 16-bit 5-5-5
    RGB_24,
    BGR_24,
    RGB_32,
    BGR_32,
};

// The first layout of the table that the format matches.
Pixel_Layout Choose_Pixel_Layout(const platform::Pixel_Format& format);

std::uint32_t Pack_RGB(Pixel_Layout layout, std::uint8_t r, std::uint8_t g, std::uint8_t b);
std::uint32_t Pack_Color(Pixel_Layout layout, TColor color);
// Bytes per pixel of the layout (0 for None).
int Pixel_Size(Pixel_Layout layout);

}  // namespace vantorex
