/*
 * Tests that Choose_Pixel_Layout maps a surface format's bit masks to a layout, and that Pack_RGB,
 * Pack_Color and Pixel_Size agree with that layout; each case gives the packed white, magenta and
 * forms red.
 */
#include "engine/pixel_packers.h"

#include <gtest/gtest.h>

namespace vantorex {
namespace {

using platform::Pixel_Format;

struct Packer_Case {
    const char* name;
    Pixel_Format format;
    Pixel_Layout layout;
    std::uint32_t white, magenta;
    std::uint32_t red_color;  // ColorToPixel of the forms colour 0x0000FF
    int size;
};

TEST(Pixel_Packers, FormatsPackWhiteMagentaAndRed) {
    using namespace platform;
    const Packer_Case cases[] = {
        {"palette", {kFormat_Palette_Indexed_8 | kFormat_RGB, 0, 8, 0, 0, 0, 0}, Pixel_Layout::Palette, 255, 255, 255, 1},
        {"3-3-2", {kFormat_RGB, 0, 8, 0xE0, 0x1C, 0x03, 0}, Pixel_Layout::RGB_332, 0xFF, 0xE3, 0xE0, 1},
        {"5-6-5", {kFormat_RGB, 0, 16, 0xF800, 0x7E0, 0x1F, 0}, Pixel_Layout::RGB_565, 0xFFFF, 0xF81F, 0xF800, 2},
        {"5-6-5 reversed", {kFormat_RGB, 0, 16, 0x1F, 0x7E0, 0xF800, 0}, Pixel_Layout::BGR_565, 0xFFFF, 0xF81F, 0x1F, 2},
        {"5-5-5", {kFormat_RGB, 0, 16, 0x7C00, 0x3E0, 0x1F, 0x8000}, Pixel_Layout::RGB_555, 0x7FFF, 0x7C1F, 0x7C00, 2},
        {"RGB 24", {kFormat_RGB, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0}, Pixel_Layout::RGB_24, 0xFFFFFF, 0xFF00FF, 0xFF0000, 3},
        {"BGR 24", {kFormat_RGB, 0, 24, 0xFF, 0xFF00, 0xFF0000, 0}, Pixel_Layout::BGR_24, 0xFFFFFF, 0xFF00FF, 0xFF, 3},
        {"RGB 32", Format_A8R8G8B8(), Pixel_Layout::RGB_32, 0xFFFFFF, 0xFF00FF, 0x00FF0000, 4},
        {"BGR 32", {kFormat_RGB, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0}, Pixel_Layout::BGR_32, 0xFFFFFF, 0xFF00FF, 0xFF, 4},
        {"unknown", {kFormat_RGB, 0, 16, 0xF00, 0xF0, 0xF, 0xF000}, Pixel_Layout::None, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pixel_Layout layout = Choose_Pixel_Layout(c.format);
        EXPECT_EQ(layout, c.layout);
        EXPECT_EQ(Pack_RGB(layout, 255, 255, 255), c.white);
        EXPECT_EQ(Pack_RGB(layout, 255, 0, 255), c.magenta);
        EXPECT_EQ(Pack_Color(layout, Make_TColor(255, 0, 255)), c.magenta);
        // The forms colour keeps red in its lowest byte, so 0x0000FF packs to the red mask, for
        // example 0xF800 for 5-6-5.
        EXPECT_EQ(Pack_Color(layout, 0x000000FF), c.red_color);
        EXPECT_EQ(Pixel_Size(layout), c.size);
    }
}

TEST(Pixel_Packers, LowBitsAreDropped) {
    // Each channel keeps only its top bits, and 7, 3 and 7 fall below the 5-, 6- and 5-bit steps
    // of 5-6-5, so all vanish.
    EXPECT_EQ(Pack_RGB(Pixel_Layout::RGB_565, 7, 3, 7), 0u);
    // 5-5-5 keeps 8>>3 = 1 per channel, giving 0x400|0x20|0x1 = 0x0421.
    EXPECT_EQ(Pack_RGB(Pixel_Layout::RGB_555, 8, 8, 8), 0x0421u);
    // 3-3-2 keeps 0x20>>5, 0x20>>5 and 0x40>>6, each 1, giving 0x20|0x04|0x01 = 0x25.
    EXPECT_EQ(Pack_RGB(Pixel_Layout::RGB_332, 0x20, 0x20, 0x40), 0x25u);
}

}  // namespace
}  // namespace vantorex
