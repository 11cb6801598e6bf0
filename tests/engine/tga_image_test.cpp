/*
 * Checks the TGA reader against files built from a recipe by Make_Tga and against files built by
 * hand. Every mix of 24 or 32 bits, raw or RLE type and descriptor bits must come back as the same
 * top-row-first pixels, packed as R G B A. Broken headers and broken data must throw Game_Error
 * with a telling message. Argb gives each pixel's colour and Packed turns it into the word the
 * reader is expected to produce, so the checks compare Read_Tga output with Packed(Argb(x, y)).
 */
#include "engine/tga_image.h"

#include <gtest/gtest.h>

#include "foundation/game_error.h"
#include "support/image_builders.h"

namespace vantorex {
namespace {

using test::Make_Tga;
using test::Tga_Recipe;

// Runs of equal pixels and single ones, with alpha varying on some pixels.
std::uint32_t Argb(int x, int y) {
    // Only pixel (2, 1) is half transparent, so at 32 bits the picture carries real alpha and
    // HasAlpha must come out true.
    const std::uint32_t alpha = (x == 2 && y == 1) ? 0x80 : 0xFF;
    // Columns 0 to 2 share one colour per row (green plus the row number), which gives RLE runs of
    // three; the other columns use the varied pattern, which gives single-pixel packets.
    const std::uint32_t rgb = x < 3 ? 0x00FF00 + static_cast<std::uint32_t>(y) : test::Pattern_RGB(x, y);
    return (alpha << 24) | rgb;
}

// The reader's packing of a colour: R G B A from the top byte down.
std::uint32_t Packed(std::uint32_t argb, bool has_alpha) {
    // Without alpha the reader fills the low byte with 0xFF. Example: 0x8000FF01 packs to
    // 0x00FF0180 with alpha and to 0x00FF01FF without.
    const std::uint32_t a = has_alpha ? argb >> 24 : 0xFF;
    return ((argb & 0xFFFFFF) << 8) | a;
}

TEST(Tga_Image, ReadsEveryVariantTopRowFirst) {
    // Twenty combinations in all; descriptor 0x08 sets only attribute bits, and the others mix the
    // 0x20 and 0x02 bits.
    for (int bits : {24, 32})
        for (int type : {2, 10})
            for (std::uint8_t descriptor : {0x00, 0x20, 0x02, 0x22, 0x08}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, type " << type << ", descriptor " << int(descriptor));
                Tga_Recipe recipe;
                recipe.Width = 7;
                recipe.Height = 4;
                recipe.Bits = bits;
                recipe.Type = type;
                recipe.Descriptor = descriptor;
                // A non-empty identification field must be skipped before the pixel data is read.
                recipe.Id = "made by a test";
                recipe.Argb = Argb;
                const TTgaImage image = Read_Tga(Make_Tga(recipe));
                ASSERT_EQ(image.Width, 7);
                ASSERT_EQ(image.Height, 4);
                EXPECT_EQ(image.Bits, bits);
                // HasAlpha follows the data: at 32 bits, pixel (2, 1) carries alpha 0x80.
                EXPECT_EQ(image.HasAlpha, bits == 32);
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 7; ++x)
                        ASSERT_EQ(image.Pixels[y * 7 + x], Packed(Argb(x, y), bits == 32)) << x << "," << y;
            }
}

TEST(Tga_Image, TheDescriptorBit0x02AloneKeepsTheFileRowOrder) {
    // Two rows in the file: red first, then blue.
    const auto file = [](std::uint8_t descriptor) {
        // An 18-byte header: byte 2 is the image type (2, raw true colour), bytes 12 and 14 are
        // the low bytes of width 1 and height 2, byte 16 is the depth and byte 17 is the
        // descriptor.
        std::vector<std::uint8_t> b(18, 0);
        b[2] = 2;
        b[12] = 1;
        b[14] = 2;
        b[16] = 24;
        b[17] = descriptor;
        for (std::uint8_t v : {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}) b.push_back(v);  // BGR red, BGR blue
        return b;
    };
    // In R G B A packing, red is 0xFF0000FF and blue is 0x0000FFFF.
    constexpr std::uint32_t kRed = 0xFF0000FFu, kBlue = 0x0000FFFFu;
    const struct {
        std::uint8_t descriptor;
        std::uint32_t top;
    } cases[] = {{0x00, kBlue}, {0x20, kBlue}, {0x02, kRed}, {0x22, kRed}};
    for (const auto& c : cases) {
        const TTgaImage image = Read_Tga(file(c.descriptor));
        EXPECT_EQ(image.Pixels[0], c.top) << int(c.descriptor);
        EXPECT_EQ(image.Pixels[1], c.top == kRed ? kBlue : kRed) << int(c.descriptor);
    }
}

TEST(Tga_Image, RunLengthDecodesLikeItsRawTwinAcrossRows) {
    Tga_Recipe recipe;
    recipe.Width = 5;
    recipe.Height = 6;
    // Rows 0 to 2 hold one colour and rows 3 to 5 another, so each run of 15 pixels spans three
    // rows of 5.
    recipe.Argb = [](int, int y) { return y < 3 ? 0xFF102030u : 0xFF405060u; };  // runs cross rows
    const TTgaImage raw = Read_Tga(Make_Tga(recipe));
    recipe.Type = 10;
    const auto rle = Make_Tga(recipe);
    // Thirty pixels at three or more bytes each need at least 90 bytes stored raw, so a file under
    // 60 bytes shows the runs were packed.
    EXPECT_LT(rle.size(), 60u);
    EXPECT_EQ(Read_Tga(rle).Pixels, raw.Pixels);
}

TEST(Tga_Image, AlphaOf255EverywhereIsNoAlpha) {
    Tga_Recipe recipe;
    recipe.Bits = 32;
    recipe.Argb = [](int x, int y) { return 0xFF000000 | test::Pattern_RGB(x, y); };
    EXPECT_FALSE(Read_Tga(Make_Tga(recipe)).HasAlpha);
    // A single alpha of 0xFE anywhere is enough to make HasAlpha true.
    recipe.Argb = [](int x, int y) { return (x == 3 && y == 2 ? 0xFE000000 : 0xFF000000) | test::Pattern_RGB(x, y); };
    EXPECT_TRUE(Read_Tga(Make_Tga(recipe)).HasAlpha);
}

TEST(Tga_Image, LargePicturesLoad) {
    Tga_Recipe recipe;
    recipe.Width = 512;
    recipe.Height = 512;
    recipe.Type = 10;
    recipe.Descriptor = 0x02;
    // x * 1000 + y is at most 511511, which fits in the 24 colour bits, so every pixel in the
    // picture is distinct.
    recipe.Argb = [](int x, int y) { return 0xFF000000 | static_cast<std::uint32_t>(x * 1000 + y); };
    const TTgaImage image = Read_Tga(Make_Tga(recipe));
    // The last pixel is at index 511 * 512 + 511 = 262143.
    EXPECT_EQ(image.Pixels[511 * 512 + 511], Packed(0xFF000000 | (511 * 1000 + 511), false));
    EXPECT_EQ(image.Pixels[0], Packed(0xFF000000, false));
}

TEST(Tga_Image, RefusesBrokenFiles) {
    Tga_Recipe recipe;
    recipe.Argb = [](int x, int y) { return 0xFF000000 | test::Pattern_RGB(x, y); };
    const std::vector<std::uint8_t> raw = Make_Tga(recipe);
    recipe.Type = 10;
    const std::vector<std::uint8_t> rle = Make_Tga(recipe);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message_part;
    };
    std::vector<Case> cases;
    const auto with = [](std::vector<std::uint8_t> b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    // 17 bytes is one short of the 18-byte header.
    cases.push_back({"short header", std::vector<std::uint8_t>(raw.begin(), raw.begin() + 17), "too short"});
    cases.push_back({"colour map", with(raw, 1, 1), "colour-mapped"});
    cases.push_back({"greyscale type", with(raw, 2, 3), "image type 3"});
    cases.push_back({"16 bits", with(raw, 16, 16), "depth of 16"});
    cases.push_back({"8 bits", with(raw, 16, 8), "depth of 8"});
    // Bytes 12 and 13 hold the 16-bit width, so zeroing both gives width 0.
    cases.push_back({"zero width", with(with(raw, 12, 0), 13, 0), "empty"});
    // Byte 0 is the identification length; 40 bytes are asked for after a bare header.
    cases.push_back({"id past the end", with(std::vector<std::uint8_t>(raw.begin(), raw.begin() + 18), 0, 40),
                     "identification"});
    cases.push_back({"raw data short", std::vector<std::uint8_t>(raw.begin(), raw.end() - 1), "past the end"});
    // Byte 15 is the high byte of the height, so the header claims 0x40 * 256 = 16384 more rows
    // than the data holds.
    cases.push_back({"raw size lies", with(raw, 15, 0x40), "past the end"});
    cases.push_back({"rle data short", std::vector<std::uint8_t>(rle.begin(), rle.end() - 2), "past the end"});
    // Adding 256 rows to the height makes the RLE stream end too soon.
    cases.push_back({"rle size lies", with(rle, 15, 0x01), "past the end"});
    // High bytes of 0xFF for both width and height describe a picture over 65000 pixels on each
    // side.
    cases.push_back({"far too large", with(with(rle, 13, 0xFF), 15, 0xFF), "too large"});
    {
        // A run of 128 pixels in a picture of 12.
        std::vector<std::uint8_t> b(rle.begin(), rle.begin() + 18);
        // Packet byte 0xFF has its top bit set, which marks a run; its low seven bits, 127, plus
        // one give 128 copies of the pixel 1, 2, 3.
        b.insert(b.end(), {0xFF, 1, 2, 3});
        cases.push_back({"packet past the picture", b, "past the end of the picture"});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Read_Tga(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const Game_Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace vantorex
