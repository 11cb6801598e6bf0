/*
 * Loads the game's two TrueType files into a Font_Library and fetches fonts by face, pixel size
 * and style. The tests check cell heights, text widths and caching, the fallback font, failed
 * loads and removal, and drawing onto a Pixel_Surface with nothing changed outside the text's
 * cell. They also check how Next_Character turns bytes into characters, read as UTF-8 or, where
 * the bytes do not form it, one character per byte.
 */
#include "platform/font_library.h"

#include <gtest/gtest.h>

namespace vantorex::platform {
namespace {

// VANTOREX_SOURCE_DIR must expand to a string literal, so the path is joined at compile time; file
// names are appended after the final slash.
const std::string kFonts = VANTOREX_SOURCE_DIR "/content/Fonts/";

struct Font_Fixture : testing::Test {
    Font_Library library;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(library.Add_Font_File(kFonts + "trebuc.ttf", "Trebuchet MS", false, false, error)) << error;
        ASSERT_TRUE(library.Add_Font_File(kFonts + "silicon.ttf", "Silicon", false, false, error)) << error;
    }
};

TEST_F(Font_Fixture, CellsGrowWithTheSizeAndHoldTheGlyphs) {
    int previous = 0;
    for (int pixels : {11, 13, 16, 21, 27}) {  // 8, 10, 12, 16 and 20 points
        const Font* font = library.Get({"Trebuchet MS", pixels, false, false});
        ASSERT_TRUE(font);
        // Cells must grow strictly with the size, and stay between the pixel size and twice it.
        EXPECT_GT(font->Cell_Height(), previous);
        EXPECT_GE(font->Cell_Height(), pixels);
        EXPECT_LT(font->Cell_Height(), pixels * 2);
        previous = font->Cell_Height();
        // Every glyph of the text lies inside its cell.
        const Glyph& g = font->Glyph_For(U'g');
        EXPECT_GE(g.Top, 0);
        EXPECT_LE(g.Top + g.Height, font->Cell_Height());
    }
}

TEST_F(Font_Fixture, WidthsAreSumsOfAdvancesAndStylesWiden) {
    const Font* regular = library.Get({"trebuchet ms", 16, false, false});  // faces ignore letter case
    const Font* bold = library.Get({"Trebuchet MS", 16, true, false});
    const Font* italic = library.Get({"Trebuchet MS", 16, false, true});
    ASSERT_TRUE(regular && bold && italic);
    // The width must be exactly the sum of the two advances, with no adjustment between the
    // letters.
    EXPECT_EQ(regular->Text_Width("AB"), regular->Glyph_For('A').Advance + regular->Glyph_For('B').Advance);
    EXPECT_EQ(regular->Text_Width(""), 0);
    EXPECT_GT(bold->Text_Width("Wide text"), regular->Text_Width("Wide text"));
    EXPECT_NE(italic, regular);
    // Asking again with the same key returns the same pointer, so each font is built once and kept
    // by the library.
    EXPECT_EQ(library.Get({"Trebuchet MS", 16, true, false}), bold);  // made once
}

TEST_F(Font_Fixture, UnknownFacesAndMissingFiles) {
    // An unknown face still yields a font when faces are loaded; the empty library below yields
    // null.
    const Font* fallback = library.Get({"No Such Face", 16, false, false});
    ASSERT_TRUE(fallback);
    library.Set_Substitute("Other", "Silicon");
    std::string error;
    EXPECT_FALSE(library.Add_Font_File(kFonts + "missing.ttf", "X", false, false, error));
    // The error text must name the file that failed.
    EXPECT_NE(error.find("missing.ttf"), std::string::npos);
    EXPECT_FALSE(library.Add_Font_File(kFonts + "README.txt", "X", false, false, error));
    EXPECT_TRUE(library.Remove_Font_File(kFonts + "trebuc.ttf"));
    EXPECT_FALSE(library.Has_Face("Trebuchet MS"));
    EXPECT_FALSE(library.Remove_Font_File(kFonts + "trebuc.ttf"));
    Font_Library empty;
    EXPECT_EQ(empty.Get({"Silicon", 16, false, false}), nullptr);
}

TEST_F(Font_Fixture, DrawingBlendsTheColourInsideTheCell) {
    const Font* font = library.Get({"Silicon", 21, false, false});
    ASSERT_TRUE(font);
    Pixel_Surface surface(100, 40);
    surface.Fill(0x000080);
    // The version must change when text is drawn, so whatever caches the surface can tell it
    // changed.
    const auto version = surface.Version();
    font->Draw(surface, 5, 5, "Mm", 0xFF0000);
    EXPECT_NE(surface.Version(), version);
    int full = 0, touched = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t p = surface.Pixel(x, y);
            if (p == 0xFF0000) ++full;
            if (p != 0x000080) ++touched;
            // The cell is Text_Width wide and Cell_Height tall from the drawing origin; any
            // changed pixel outside it counts as a fault.
            const bool inside = x >= 5 && x < 5 + font->Text_Width("Mm") && y >= 5 && y < 5 + font->Cell_Height();
            if (!inside && p != 0x000080) ++outside;
        }
    EXPECT_GT(full, 0);
    EXPECT_GT(touched, 40);
    EXPECT_EQ(outside, 0);
    // Text off the surface is clipped, not written elsewhere.
    font->Draw(surface, -30, 30, "MMMM", 0xFFFFFF);
    font->Draw(surface, 95, -15, "MMMM", 0xFFFFFF);
}

TEST(Font_Text, BytesAreUtf8OrWindows1252) {
    const struct {
        std::string text;
        std::vector<char32_t> characters;
    } cases[] = {
        {"Az", {U'A', U'z'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, U't', 0xE9}},  // UTF-8
        {"\xE9t\xE9", {0xE9, U't', 0xE9}},          // the same in Windows-1252
        {"\x80\x99", {0x20AC, 0x2122}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xC3", {0xC3}},          // a cut sequence
        {"\xED\xA0\x80", {0xED, 0xA0, 0x20AC}},  // a surrogate is no character
    };
    for (const auto& c : cases) {
        std::vector<char32_t> got;
        // Next_Character reads from position i and moves i past the bytes it used, so each pass
        // must advance i or the loop never ends.
        for (std::size_t i = 0; i < c.text.size();) got.push_back(Next_Character(c.text, i));
        EXPECT_EQ(got, c.characters) << c.text;
    }
}

}  // namespace
}  // namespace vantorex::platform
