/*
 * Maps a surface's pixel format to one of a fixed set of layouts by its bit count and colour
 * masks. It then packs 8-bit red, green and blue into that layout's raw value and gives the
 * layout's size in bytes. Callers choose the layout once from the format and pass it to Pack_RGB,
 * Pack_Color or Pixel_Size. A format that matches no test gives None, which packs to 0 and has
 * size 0.
 */
#include "engine/pixel_packers.h"

namespace vantorex {

namespace {

bool Masks(const platform::Pixel_Format& f, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return f.Red_Mask == r && f.Green_Mask == g && f.Blue_Mask == b;
}

}  // namespace

Pixel_Layout Choose_Pixel_Layout(const platform::Pixel_Format& f) {
    using namespace platform;
    // The palette case needs exactly this flag pair and all-zero masks; an 8-bit format with 3-3-2
    // masks falls through to the next test instead.
    if (f.Bits == 8 && f.Flags == (kFormat_Palette_Indexed_8 | kFormat_RGB) && Masks(f, 0, 0, 0))
        return Pixel_Layout::Palette;
    if (f.Bits == 8 && Masks(f, 0xE0, 0x1C, 0x03)) return Pixel_Layout::RGB_332;
    if (f.Bits == 16 && Masks(f, 0xF800, 0x7E0, 0x1F)) return Pixel_Layout::RGB_565;
    if (f.Bits == 16 && Masks(f, 0x1F, 0x7E0, 0xF800)) return Pixel_Layout::BGR_565;
    if (f.Bits == 16 && Masks(f, 0x7C00, 0x3E0, 0x1F)) return Pixel_Layout::RGB_555;
    if (f.Bits == 24 && Masks(f, 0xFF0000, 0xFF00, 0xFF)) return Pixel_Layout::RGB_24;
    if (f.Bits == 24 && Masks(f, 0xFF, 0xFF00, 0xFF0000)) return Pixel_Layout::BGR_24;
    if (f.Bits == 32 && Masks(f, 0xFF0000, 0xFF00, 0xFF)) return Pixel_Layout::RGB_32;
    if (f.Bits == 32 && Masks(f, 0xFF, 0xFF00, 0xFF0000)) return Pixel_Layout::BGR_32;
    return Pixel_Layout::None;
}

std::uint32_t Pack_RGB(Pixel_Layout layout, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::uint32_t R = r, G = g, B = b;
    switch (layout) {
        // A palette layout takes red as the index, and green and blue are dropped.
        case Pixel_Layout::Palette: return R;
        // Keeps the top 3, 3 and 2 bits: white (255, 255, 255) gives 0xE0 | 0x1C | 0x03 = 0xFF.
        case Pixel_Layout::RGB_332: return (R & 0xE0) | ((G & 0xE0) >> 3) | (B >> 6);
        // Keeps the top 5, 6 and 5 bits: pure red packs to 0xF800, and white packs to 0xF800 |
        // 0x7E0 | 0x1F = 0xFFFF.
        case Pixel_Layout::RGB_565: return ((R & 0xF8) << 8) | ((G & 0xFC) << 3) | (B >> 3);
        case Pixel_Layout::BGR_565: return ((R & 0xF8) >> 3) | ((G & 0xFC) << 3) | ((B & 0xF8) << 8);
        // The 5-5-5 layout leaves bit 15 at 0: white gives 0x7C00 | 0x3E0 | 0x1F = 0x7FFF.
        case Pixel_Layout::RGB_555: return ((R & 0xF8) << 7) | ((G & 0xF8) << 2) | (B >> 3);
        case Pixel_Layout::RGB_24:
        case Pixel_Layout::RGB_32: return (R << 16) | (G << 8) | B;
        case Pixel_Layout::BGR_24:
        case Pixel_Layout::BGR_32: return R | (G << 8) | (B << 16);
        case Pixel_Layout::None: break;
    }
    return 0;
}

std::uint32_t Pack_Color(Pixel_Layout layout, TColor color) {
    // A TColor already holds red in its low byte, which is the BGR order, so its low 24 bits are
    // the pixel: Make_TColor(1, 2, 3) = 0x030201 stays 0x030201.
    if (layout == Pixel_Layout::BGR_24 || layout == Pixel_Layout::BGR_32) return color & 0xFFFFFF;
    // Every other layout splits the TColor into its three bytes and packs them.
    return Pack_RGB(layout, static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
                    static_cast<std::uint8_t>(color >> 16));
}

int Pixel_Size(Pixel_Layout layout) {
    switch (layout) {
        case Pixel_Layout::Palette:
        case Pixel_Layout::RGB_332: return 1;
        case Pixel_Layout::RGB_565:
        case Pixel_Layout::BGR_565:
        case Pixel_Layout::RGB_555: return 2;
        case Pixel_Layout::RGB_24:
        case Pixel_Layout::BGR_24: return 3;
        case Pixel_Layout::RGB_32:
        case Pixel_Layout::BGR_32: return 4;
        case Pixel_Layout::None: break;
    }
    return 0;
}

}  // namespace vantorex
