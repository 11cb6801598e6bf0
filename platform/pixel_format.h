#pragma once
// The description of a surface's pixels, in the words the surface factory and
// the pixel packers use: a bit count, four channel masks and a few flags.
// Every surface the platform makes stores 32-bit pixels; a format only tells
// which of those bits mean something.

#include <cstdint>

namespace vantorex::platform {

// Pixel-format flags.
inline constexpr std::uint32_t kFormat_Alpha_Pixels = 0x1;
inline constexpr std::uint32_t kFormat_Four_CC = 0x4;
inline constexpr std::uint32_t kFormat_Palette_Indexed_8 = 0x20;
inline constexpr std::uint32_t kFormat_RGB = 0x40;
inline constexpr std::uint32_t kFormat_Luminance = 0x20000;
inline constexpr std::uint32_t kFormat_Bump_Luminance = 0x40000;
inline constexpr std::uint32_t kFormat_Bump_DuDv = 0x80000;

struct Pixel_Format {
    std::uint32_t Flags = 0;
    std::uint32_t Four_CC = 0;
    int Bits = 0;
    std::uint32_t Red_Mask = 0;
    std::uint32_t Green_Mask = 0;
    std::uint32_t Blue_Mask = 0;
    std::uint32_t Alpha_Mask = 0;

    bool Has_Alpha() const { return (Flags & kFormat_Alpha_Pixels) != 0; }
    friend bool operator==(const Pixel_Format&, const Pixel_Format&) = default;
};

// 32-bit pixels 0xAARRGGBB with alpha.
inline constexpr Pixel_Format Format_A8R8G8B8() {
    return {kFormat_RGB | kFormat_Alpha_Pixels, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
}

// 32-bit pixels 0x00RRGGBB; the top byte means nothing.
inline constexpr Pixel_Format Format_X8R8G8B8() { return {kFormat_RGB, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0}; }

}  // namespace vantorex::platform
