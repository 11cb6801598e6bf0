/*
 * Reads BMP files made by the test's own recipe builder and checks each one pixel by pixel. Each
 * variant (bit depth, header size, compression, row order, palette length) is read back and every
 * pixel compared with the colour its recipe predicts. A palette index beyond the table must come
 * out black, and damaged copies of one good 24-bit file must each throw a Game_Error whose message
 * contains the expected words. Recipe fills the shared fields, Variants builds the table the first
 * test walks, and Set32 and Set16 patch little-endian fields in place.
 */
#include "platform/bmp_reader.h"

#include <gtest/gtest.h>

#include "foundation/game_error.h"
#include "support/image_builders.h"

namespace vantorex::platform {
namespace {

using test::Bmp_Recipe;
using test::Make_Bmp;
using test::Pattern_RGB;

// Sixteen distinct colours, so a wrong index shows as a wrong colour; the same table is written as
// the palette and used to look up the expected colours.
const std::vector<std::uint32_t> kPalette16 = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF,
                                               0xFF00FF, 0xFFFFFF, 0x808080, 0x800000, 0x008000, 0x000080,
                                               0x808000, 0x008080, 0x800080, 0x123456};

// The name goes into SCOPED_TRACE, so a failing pixel reports which variant it came from.
struct Variant {
    const char* name;
    Bmp_Recipe recipe;
    // Expected colour of (x, y) as 0xRRGGBB.
    std::function<std::uint32_t(int, int)> expected;
};

// Spreads indices over the table across the image; for example, (4, 1) with 16 colours gives (12 +
// 5) % 16 = 1.
std::uint32_t Index_Of(int x, int y, int colours) { return static_cast<std::uint32_t>((x * 3 + y * 5) % colours); }

// Value gives the raw value stored at (x, y): a palette index, a packed 16-bit word or a 24- or
// 32-bit colour, depending on bits. Width 13 makes each row's byte count odd at most depths, so
// the reader must skip the padding at the end of each row.
Bmp_Recipe Recipe(int bits, int header, std::uint32_t compression, std::function<std::uint32_t(int, int)> value) {
    Bmp_Recipe s;
    s.Width = 13;  // odd widths exercise row padding
    s.Height = 5;
    s.Bits = bits;
    s.Header_Size = header;
    s.Compression = compression;
    s.Value = std::move(value);
    return s;
}

// 5-bit and 6-bit channels widened to 8 bits as the reader does.
std::uint32_t Widen(std::uint32_t v, std::uint32_t maximum) { return (v * 255 + maximum / 2) / maximum; }

std::vector<Variant> Variants() {
    std::vector<Variant> v;
    {
        Bmp_Recipe s = Recipe(1, 40, 0, [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 2); });
        s.Palette = {0x102030, 0xF0E0D0};
        v.push_back({"1 bit", s, [](int x, int y) { return (x + y) % 2 ? 0xF0E0D0u : 0x102030u; }});
    }
    {
        Bmp_Recipe s = Recipe(4, 40, 0, [](int x, int y) { return Index_Of(x, y, 16); });
        s.Palette = kPalette16;
        v.push_back({"4 bit", s, [](int x, int y) { return kPalette16[Index_Of(x, y, 16)]; }});
    }
    {
        Bmp_Recipe s = Recipe(8, 40, 0, [](int x, int y) { return Index_Of(x, y, 16); });
        s.Palette = kPalette16;  // a short table (16 of 256 entries)
        v.push_back({"8 bit short palette", s, [](int x, int y) { return kPalette16[Index_Of(x, y, 16)]; }});
    }
    {
        Bmp_Recipe s = Recipe(8, 12, 0, [](int x, int y) { return Index_Of(x, y, 16); });
        s.Palette = kPalette16;
        // Padded to the full 256 entries, unlike the short table of the variant above.
        s.Palette.resize(256, 0x000000);
        v.push_back({"8 bit core header", s, [](int x, int y) { return kPalette16[Index_Of(x, y, 16)]; }});
    }
    const auto rgb555 = [](int x, int y) {
        const std::uint32_t c = Pattern_RGB(x, y);
        // Keeps the top five bits of each channel, with red in bits 10 to 14, green in bits 5 to 9
        // and blue in bits 0 to 4.
        return (((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31);
    };
    const auto rgb555_colour = [rgb555](int x, int y) {
        const std::uint32_t p = rgb555(x, y);
        // Each field widened back to 8 bits with rounding; for example, 31 gives (7905 + 15) / 31
        // = 255 and 16 gives 4095 / 31 = 132.
        return (Widen((p >> 10) & 31, 31) << 16) | (Widen((p >> 5) & 31, 31) << 8) | Widen(p & 31, 31);
    };
    v.push_back({"16 bit 5-5-5", Recipe(16, 40, 0, rgb555), rgb555_colour});
    const auto rgb565 = [](int x, int y) {
        const std::uint32_t c = Pattern_RGB(x, y);
        // Green keeps six bits (c >> 10 & 63), so this word needs the 5-6-5 masks below to be read
        // correctly.
        return (((c >> 19) & 31) << 11) | (((c >> 10) & 63) << 5) | ((c >> 3) & 31);
    };
    const auto rgb565_colour = [rgb565](int x, int y) {
        const std::uint32_t p = rgb565(x, y);
        return (Widen((p >> 11) & 31, 31) << 16) | (Widen((p >> 5) & 63, 63) << 8) | Widen(p & 31, 31);
    };
    {
        Bmp_Recipe s = Recipe(16, 40, 3, rgb565);
        s.Masks[0] = 0xF800, s.Masks[1] = 0x07E0, s.Masks[2] = 0x001F;
        v.push_back({"16 bit 5-6-5 bit fields", s, rgb565_colour});
        // The same masks and pixels again, this time with a 108-byte header.
        s.Header_Size = 108;
        v.push_back({"16 bit 5-6-5 V4 header", s, rgb565_colour});
    }
    v.push_back({"24 bit", Recipe(24, 40, 0, Pattern_RGB), Pattern_RGB});
    {
        Bmp_Recipe s = Recipe(24, 124, 0, Pattern_RGB);
        s.Top_Down = true;
        v.push_back({"24 bit top-down V5", s, Pattern_RGB});
    }
    // Alpha bytes are ignored.
    v.push_back({"32 bit", Recipe(32, 40, 0, [](int x, int y) { return 0x7F000000 | Pattern_RGB(x, y); }), Pattern_RGB});
    {
        // Bit fields in the other byte order: 0xBBGGRRAA.
        Bmp_Recipe s = Recipe(32, 56, 3, [](int x, int y) {
            const std::uint32_t c = Pattern_RGB(x, y);
            // Blue goes in the top byte, then green, then red, with 0x40 in the low byte that mask
            // 3 selects; the expected colour is plain Pattern_RGB, so that byte must not show in
            // the result.
            return ((c & 0xFF) << 24) | (((c >> 8) & 0xFF) << 16) | (((c >> 16) & 0xFF) << 8) | 0x40;
        });
        s.Masks[0] = 0x0000FF00, s.Masks[1] = 0x00FF0000, s.Masks[2] = 0xFF000000, s.Masks[3] = 0xFF;
        s.Top_Down = true;
        v.push_back({"32 bit bit fields top-down", s, Pattern_RGB});
    }
    return v;
}

// Every pixel must come back with its top byte set to 0xFF, whatever alpha the file held.
TEST(Bmp_Reader, ReadsEveryVariant) {
    for (const Variant& variant : Variants()) {
        SCOPED_TRACE(variant.name);
        const Bitmap_Image image = Read_Bmp(Make_Bmp(variant.recipe));
        ASSERT_EQ(image.Width, variant.recipe.Width);
        ASSERT_EQ(image.Height, variant.recipe.Height);
        EXPECT_EQ(image.Bits, variant.recipe.Bits);
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x)
                ASSERT_EQ(image.Pixel(x, y), 0xFF000000 | variant.expected(x, y)) << "at " << x << "," << y;
    }
}

TEST(Bmp_Reader, PaletteIndexBeyondTheTableShowsBlack) {
    // Index 200 in a two-entry table at x = 0 and index 1 everywhere else.
    Bmp_Recipe s = Recipe(8, 40, 0, [](int x, int) { return x == 0 ? 200u : 1u; });
    s.Palette = {0xFFFFFF, 0x00FF00};
    const Bitmap_Image image = Read_Bmp(Make_Bmp(s));
    EXPECT_EQ(image.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(image.Pixel(1, 0), 0xFF00FF00u);
}

struct Corrupt_Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* message_part;
};

void Set32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}
void Set16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Offsets 10, 14, 18, 22, 28 and 30 are the pixel data offset, header size, width, height, bits
// per pixel and compression fields of a file with the 40-byte header. A case passes only if
// Read_Bmp throws a Game_Error whose message contains message_part. Any other exception type ends
// the test. The most negative height cannot be negated within 32 bits, yet it must be refused as
// too large.
TEST(Bmp_Reader, RefusesBrokenFiles) {
    const std::vector<Corrupt_Case> cases = {
        {"empty", [](auto& b) { b.clear(); }, "too short"},
        {"no signature", [](auto& b) { b[0] = 'X'; }, "signature"},
        {"header cut short", [](auto& b) { b.resize(30); }, "truncated header"},
        {"unknown header size", [](auto& b) { Set32(b, 14, 20); }, "header size"},
        {"pixel data cut short", [](auto& b) { b.resize(b.size() - 1); }, "past the end"},
        {"pixel offset beyond the file", [](auto& b) { Set32(b, 10, 0xFFFFFFF0u); }, "past the end"},
        {"height lies", [](auto& b) { Set32(b, 22, 5000); }, "past the end"},
        {"most negative height", [](auto& b) { Set32(b, 22, 0x80000000u); }, "too large"},
        {"huge width", [](auto& b) { Set32(b, 18, 0x7FFFFFFF); }, "too large"},
        {"zero width", [](auto& b) { Set32(b, 18, 0); }, "empty"},
        {"zero height", [](auto& b) { Set32(b, 22, 0); }, "empty"},
        {"2 bits per pixel", [](auto& b) { Set16(b, 28, 2); }, "depth"},
        {"run-length", [](auto& b) { Set32(b, 30, 1); }, "run-length"},
        {"unknown compression", [](auto& b) { Set32(b, 30, 4); }, "compression"},
        {"bit fields on 24 bits", [](auto& b) { Set32(b, 30, 3); }, "bit fields"},
    };
    const std::vector<std::uint8_t> good = Make_Bmp(Recipe(24, 40, 0, Pattern_RGB));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy of the good file, so one case's damage never reaches the
        // next.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        try {
            Read_Bmp(bytes);
            ADD_FAILURE() << "accepted";
        } catch (const Game_Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
        }
    }
}

TEST(Bmp_Reader, RefusesAPaletteThatRunsPastTheFile) {
    Bmp_Recipe s = Recipe(8, 40, 0, [](int, int) { return 0u; });
    s.Palette = kPalette16;
    std::vector<std::uint8_t> bytes = Make_Bmp(s);
    // Offset 46 holds the colour count of the 40-byte header. The cut keeps the headers, the
    // sixteen entries written and 20 more bytes, which is far short of a 1024-byte table.
    Set32(bytes, 46, 256);  // claims a full table, file ends in the pixels
    bytes.resize(14 + 40 + 16 * 4 + 20);
    EXPECT_THROW(Read_Bmp(bytes), Game_Error);
}

}  // namespace
}  // namespace vantorex::platform
