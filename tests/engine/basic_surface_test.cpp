/*
 * Tests TWDirectDrawBasicSurface over a platform Pixel_Surface, together with the helpers that
 * copy bitmaps and TGA images onto it. A surface becomes active when Start gives it a pixel
 * surface, and becomes inactive after Stopped, which drops that surface. An inactive surface
 * refuses pixel locks and ignores draw and fill calls. The tests also check the format text,
 * bounds-checked pixel writes, colour keying, and how transparency flags and alpha depend on the
 * surface format.
 */
#include "engine/basic_surface.h"

#include <gtest/gtest.h>

#include "engine/bitmap_copy.h"

namespace vantorex {
namespace {

using platform::Pixel_Surface;

TEST(Basic_Surface, DescribesItsFormat) {
    TWDirectDrawBasicSurface s;
    s.Start(nullptr, std::make_shared<Pixel_Surface>(256, 256, platform::Format_A8R8G8B8()));
    EXPECT_EQ(s.GetSizeText(), "256 x 256 x 32 (Alpha)");
    // Masks are listed as R, G, B, A, each with a trailing space.
    EXPECT_EQ(s.GetMaskText(), "R:00ff0000 G:0000ff00 B:000000ff A:ff000000 ");
    // The low byte of the colour value lands in the red bits of the pixel.
    EXPECT_EQ(s.ColorToPixel(0x000000FF), 0x00FF0000u);
    TWDirectDrawBasicSurface plain;
    plain.Start(nullptr, std::make_shared<Pixel_Surface>(3, 2));
    // A surface without an alpha channel gets no "(Alpha)" suffix.
    EXPECT_EQ(plain.GetSizeText(), "3 x 2 x 32");
}

TEST(Basic_Surface, PixelAccessStaysInside) {
    TWDirectDrawBasicSurface s;
    std::uint32_t* address = nullptr;
    EXPECT_FALSE(s.LockPixel(0, 0, address));  // inactive
    s.Start(nullptr, std::make_shared<Pixel_Surface>(4, 3));
    // Valid x runs from 0 to width - 1, so x = 4 on a 4-wide surface fails, as does a negative y.
    EXPECT_FALSE(s.LockPixel(4, 0, address));
    EXPECT_FALSE(s.LockPixel(0, -1, address));
    ASSERT_TRUE(s.LockPixel(3, 2, address));
    // PixelValue is the value used by the later SetPixel, WritePixel and WriteValue calls.
    s.PixelValue = s.RGBToPixel(1, 2, 3);
    s.SetPixel(1, 1);
    s.WritePixel(9, 9);  // outside: nothing
    // Writes PixelValue through the address that LockPixel returned for (3, 2).
    s.WriteValue(address);
    EXPECT_EQ(s.Surface()->Pixel(1, 1), 0x010203u);
    EXPECT_EQ(s.Surface()->Pixel(3, 2), 0x010203u);
}

TEST(Basic_Surface, InactiveSurfacesDrawNothing) {
    TWDirectDrawBasicSurface source, dest;
    dest.Start(nullptr, std::make_shared<Pixel_Surface>(2, 2));
    dest.DrawSurface(0, 0, source);  // inactive source
    source.Start(nullptr, std::make_shared<Pixel_Surface>(2, 2));
    source.FillSurface(0x123456);
    // After Stopped, Surface() is nullptr, so the draw and fill below do nothing and the source is
    // left unchanged.
    dest.Stopped();
    dest.DrawSurface(0, 0, source);
    dest.FillSurface(1);
    EXPECT_EQ(dest.Surface(), nullptr);
    EXPECT_EQ(source.Surface()->Pixel(1, 1), 0x123456u);
}

TEST(Basic_Surface, ColourKeyFollowsSetColorKey) {
    TWDirectDrawBasicSurface sheet, dest;
    sheet.Start(nullptr, std::make_shared<Pixel_Surface>(1, 1));
    dest.Start(nullptr, std::make_shared<Pixel_Surface>(1, 1));
    sheet.FillSurface(0);
    sheet.SetColorKey(Make_TColor(0, 0, 0));  // black, as the radar blips want
    dest.FillSurface(0x777777);
    dest.DrawSurface(0, 0, sheet);
    // With black as the key, the black sheet pixel is skipped and dest keeps its grey.
    EXPECT_EQ(dest.Surface()->Pixel(0, 0), 0x777777u);
    sheet.SetColorKey(Make_TColor(255, 0, 255));
    dest.DrawSurface(0, 0, sheet);
    // With magenta as the key, black is drawn as an ordinary colour.
    EXPECT_EQ(dest.Surface()->Pixel(0, 0), 0u);
}

TEST(Bitmap_Copy, TransparencyFlagsKeyOnlyExactColours) {
    platform::Bitmap_Image bitmap;
    bitmap.Width = 4;
    bitmap.Height = 1;
    bitmap.Bits = 24;
    // Pixels are exact black, exact white, near-black and near-white, all opaque.
    bitmap.Pixels = {0xFF000000, 0xFFFFFFFF, 0xFF010101, 0xFFFEFEFE};
    struct Case {
        Td3dTextr flags;
        bool alpha_surface;
        std::uint32_t expected[4];
    };
    // Each flag clears the alpha of its exact colour only; the near colours stay opaque. With both
    // flags set, only white is cleared. A surface without alpha keeps every pixel opaque.
    const Case cases[] = {
        {d3dTRANSPARENTBLACK, true, {0x00000000, 0xFFFFFFFF, 0xFF010101, 0xFFFEFEFE}},
        {d3dTRANSPARENTWHITE, true, {0xFF000000, 0x00FFFFFF, 0xFF010101, 0xFFFEFEFE}},
        {d3dTRANSPARENTWHITE | d3dTRANSPARENTBLACK, true, {0xFF000000, 0x00FFFFFF, 0xFF010101, 0xFFFEFEFE}},
        {0, true, {0xFF000000, 0xFFFFFFFF, 0xFF010101, 0xFFFEFEFE}},
        {d3dTRANSPARENTBLACK, false, {0xFF000000, 0xFFFFFFFF, 0xFF010101, 0xFFFEFEFE}},
    };
    for (const auto& c : cases) {
        TWDirectDrawBasicSurface s;
        s.Start(nullptr, std::make_shared<Pixel_Surface>(
                             4, 1, c.alpha_surface ? platform::Format_A8R8G8B8() : platform::Format_X8R8G8B8()));
        ASSERT_TRUE(CopyBitmapToSurface(true, s, c.flags, bitmap));
        for (int x = 0; x < 4; ++x) EXPECT_EQ(s.Surface()->Pixel(x, 0), c.expected[x]) << c.flags << " at " << x;
    }
    TWDirectDrawBasicSurface inactive;
    // Copying onto a surface that was never started fails.
    EXPECT_FALSE(CopyBitmapToSurface(false, inactive, 0, bitmap));
}

TEST(Bitmap_Copy, TgaAlphaIsDroppedOnSurfacesWithoutAlpha) {
    TTgaImage image;
    image.Width = 1;
    image.Height = 1;
    image.Bits = 32;
    // The alpha is the low byte of the RGBA value, so 0x11223344 becomes 0x44112233 as ARGB.
    image.Pixels = {0x11223344};
    TWDirectDrawBasicSurface with_alpha, without;
    with_alpha.Start(nullptr, std::make_shared<Pixel_Surface>(2, 2, platform::Format_A8R8G8B8()));
    without.Start(nullptr, std::make_shared<Pixel_Surface>(1, 1));
    ASSERT_TRUE(CopyRGBABufferToSurface(with_alpha, image));
    ASSERT_TRUE(CopyRGBABufferToSurface(without, image));
    EXPECT_EQ(with_alpha.Surface()->Pixel(1, 1), 0x44112233u);  // stretched over the whole surface
    // On a surface without alpha, the alpha byte is dropped to 0.
    EXPECT_EQ(without.Surface()->Pixel(0, 0), 0x00112233u);
}

}  // namespace
}  // namespace vantorex
