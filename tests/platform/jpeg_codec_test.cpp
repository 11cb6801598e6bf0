/*
 * Checks the JPEG codec by encoding pictures with Write_Jpeg and decoding them with Read_Jpeg. A
 * gradient picture must come back at the same size, fully opaque and within 12 steps per colour
 * channel. A greyscale encode must decode with all three channels equal. Each damaged or lying
 * input must raise a Game_Error whose message is a single line starting with "jpeg: ".
 */
#include "platform/jpeg_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/game_error.h"

namespace vantorex::platform {
namespace {

// A smooth picture: JPEG keeps it within a few steps per channel.
Bitmap_Image Smooth(int width, int height) {
    // Red rises with x and green with y, each reaching 255 at the far edge, while blue stays 0x60
    // and alpha is opaque; for a width of 40, x = 20 gives red 20 * 255 / 39 = 130.
    Bitmap_Image image;
    image.Width = width;
    image.Height = height;
    image.Bits = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Pixels.push_back(0xFF000000 | (static_cast<std::uint32_t>(x * 255 / (width - 1)) << 16) |
                                   (static_cast<std::uint32_t>(y * 255 / (height - 1)) << 8) | 0x60);
    return image;
}

int Channel_Difference(std::uint32_t a, std::uint32_t b) {
    // Takes the largest absolute difference over the low three bytes only, so alpha is left out;
    // 0xFF102030 against 0xFF0F2436 gives 6.
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

TEST(Jpeg_Codec, RoundTripKeepsThePicture) {
    const Bitmap_Image original = Smooth(40, 24);
    const Bitmap_Image decoded = Read_Jpeg(Write_Jpeg(original, 95));
    ASSERT_EQ(decoded.Width, 40);
    ASSERT_EQ(decoded.Height, 24);
    EXPECT_EQ(decoded.Bits, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(decoded.Pixel(x, y) >> 24, 0xFFu);
            ASSERT_LE(Channel_Difference(decoded.Pixel(x, y), original.Pixel(x, y)), 12) << x << "," << y;
        }
}

TEST(Jpeg_Codec, GreyscaleComesOutGrey) {
    const Bitmap_Image decoded = Read_Jpeg(Write_Jpeg(Smooth(16, 16), 90, true));
    for (std::uint32_t p : decoded.Pixels) {
        ASSERT_EQ((p >> 16) & 0xFF, (p >> 8) & 0xFF);
        ASSERT_EQ((p >> 8) & 0xFF, p & 0xFF);
    }
}

TEST(Jpeg_Codec, BrokenFilesAreErrorsNotExits) {
    const std::vector<std::uint8_t> good = Write_Jpeg(Smooth(64, 64), 80);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"not a jpeg", {'B', 'M', 0, 0, 0, 0}});
    cases.push_back({"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 200)});
    cases.push_back({"cut in the scan", std::vector<std::uint8_t>(good.begin(), good.end() - good.size() / 3)});
    {
        // Claims 60000 x 60000 pixels.
        std::vector<std::uint8_t> big = good;
        // In a baseline frame header the two bytes after the marker hold its length and the next
        // one the precision, so i + 5 and i + 6 are the height and i + 7 and i + 8 the width; the
        // loop bound keeps i + 8 inside the buffer.
        for (std::size_t i = 0; i + 8 < big.size(); ++i)
            if (big[i] == 0xFF && big[i + 1] == 0xC0) {
                big[i + 5] = 0xEA, big[i + 6] = 0x60, big[i + 7] = 0xEA, big[i + 8] = 0x60;
                break;
            }
        cases.push_back({"lying size", big});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Read_Jpeg(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const Game_Error& error) {
            // rfind from position 0 can only match at the start, so this is a prefix check.
            EXPECT_EQ(std::string(error.what()).rfind("jpeg: ", 0), 0u) << error.what();
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace vantorex::platform
