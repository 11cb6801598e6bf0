#include "ui/display_fonts.h"

#include <gtest/gtest.h>

#include "engine/pixel_packers.h"
#include "platform/font_library.h"
#include "platform/pixel_surface.h"

namespace vantorex {
namespace {

// Every character 10 pixels wide, every line 20 high; drawn words recorded.
struct Fake_Canvas : TCanvas {
    struct Drawn {
        int x, y;
        std::string text;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    std::vector<Drawn> drawn;
    int TextWidth(std::string_view text) override { return static_cast<int>(text.size()) * 10; }
    int TextHeight(std::string_view) override { return 20; }
    void TextOut(int x, int y, std::string_view text) override { drawn.push_back({x, y, std::string(text)}); }
};

std::ostream& operator<<(std::ostream& out, const Fake_Canvas::Drawn& d) {
    return out << "(" << d.x << ", " << d.y << ", \"" << d.text << "\")";
}

using Drawn = Fake_Canvas::Drawn;

TEST(Wrapped_Text, WordsWrapAtTheBoxEdgeWithTheirBlanks) {
    Fake_Canvas canvas;
    // Box 100 wide: "one two " is 80, "three" would end at 130.
    const int result = Draw_Wrapped_Text(canvas, 10, 5, 100, 200, "one two three four", 0, false);
    EXPECT_EQ(canvas.drawn,
              (std::vector<Drawn>{{10, 5, "one "}, {50, 5, "two "}, {10, 25, "three "}, {70, 25, "four"}}));
    EXPECT_EQ(result, 20);
}

TEST(Wrapped_Text, ALongWordBreaksAtTheEdgeAndTheRestFollows) {
    Fake_Canvas canvas;
    // 15 letters in a box of 100: 9 letters (90 + 8 < 100) fit on a line.
    Draw_Wrapped_Text(canvas, 0, 0, 100, 200, "ABCDEFGHIJKLMNO end", 0, false);
    EXPECT_EQ(canvas.drawn, (std::vector<Drawn>{{0, 0, "ABCDEFGHI"}, {0, 20, "JKLMNO "}, {70, 20, "end"}}));
}

// Whatever falls where, every character of the text is drawn, in order, and
// no line passes the box's right edge.
TEST(Wrapped_Text, AWordWiderThanALineBreaksWhereverItFalls) {
    const std::string path = "/home/player/.local/share/vantorex/Savegames/3/game.id";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"after other words", "Unable to load game file \"" + path + "\". (it cannot be read)"},
        {"at the start", path + " is missing"},
        {"alone", path},
        {"two in a row", path + " " + path},
    };
    for (const auto& c : cases) {
        Fake_Canvas canvas;
        Draw_Wrapped_Text(canvas, 10, 0, 200, 1000, c.text, 0, false);
        std::string shown;
        for (const auto& d : canvas.drawn) {
            shown += d.text;
            EXPECT_LE(d.x + static_cast<int>(d.text.size()) * 10, 210) << c.what << ": " << d;
        }
        EXPECT_EQ(shown, c.text) << c.what;
    }
    // The word goes on from where the line's earlier words end.
    Fake_Canvas canvas;
    Draw_Wrapped_Text(canvas, 0, 0, 100, 200, "ab ABCDEFGHIJKLMNO", 0, false);
    EXPECT_EQ(canvas.drawn, (std::vector<Drawn>{{0, 0, "ab "}, {30, 0, "ABCDEF"}, {0, 20, "GHIJKLMNO"}}));
}

TEST(Wrapped_Text, MeasuringDrawsNothingAndAgrees) {
    Fake_Canvas measure, draw;
    const std::string text = "a few words to wrap around a narrow box";
    const int measured = Draw_Wrapped_Text(measure, 0, 0, 60, 500, text, 0, true);
    const int drawn = Draw_Wrapped_Text(draw, 0, 0, 60, 500, text, 0, false);
    EXPECT_TRUE(measure.drawn.empty());
    EXPECT_EQ(measured, drawn);
    EXPECT_GT(measured, 0);
    // Empty text wraps once: one line height.
    EXPECT_EQ(Draw_Wrapped_Text(draw, 0, 0, 60, 500, "", 0, false), 20);
    EXPECT_EQ(Draw_Wrapped_Text(draw, 0, 0, 60, 500, "", 14, false), 14);
}

TEST(Wrapped_Text, NoLineIsDrawnBelowTheBox) {
    // A box of 50: lines at 0 and 20 fit, the one at 40 would end at 60.
    // (The old layout also drew lines starting up to 4 pixels past the box.)
    for (int height : {50, 56, 59}) {
        Fake_Canvas canvas;
        Draw_Wrapped_Text(canvas, 0, 100, 40, height, "aaa bbb ccc ddd eee", 0, false);
        for (const auto& d : canvas.drawn) EXPECT_LE(d.y + 20, 100 + height) << d << " height " << height;
        EXPECT_EQ(canvas.drawn.size(), 2u) << height;
    }
    Fake_Canvas canvas;
    Draw_Wrapped_Text(canvas, 0, 100, 40, 60, "aaa bbb ccc ddd eee", 0, false);
    EXPECT_EQ(canvas.drawn.size(), 3u);  // exactly fitting lines are drawn
}

TEST(Wrapped_Text, NarrowBoxesAndNoFontStillEnd) {
    Fake_Canvas canvas;
    EXPECT_GT(Draw_Wrapped_Text(canvas, 0, 0, 5, 100, "word", 0, false), 0);
    for (const auto& d : canvas.drawn) EXPECT_EQ(d.text, "");  // not even a letter fits
    TCanvas no_font;  // measures 0 without any registered face
    platform::Game_Font_Library();
    Draw_Wrapped_Text(no_font, 0, 0, -10, 100, "some text", 0, false);
}

TEST(Wrapped_Lines, ParagraphsAreIndentedAndSeparatedByAnEmptyLine) {
    Fake_Canvas canvas;
    EXPECT_TRUE(Draw_Wrapped_Lines(canvas, 0, 0, 300, 200, {"first", "second"}, 0));
    std::vector<Drawn> words;
    for (const auto& d : canvas.drawn)
        if (d.text != " ") words.push_back(d);
    EXPECT_EQ(words, (std::vector<Drawn>{{20, 0, "first "}, {20, 40, "second "}}));
    EXPECT_TRUE(Draw_Wrapped_Lines(canvas, 0, 0, 300, 200, {}, 0));
}

// A mission text naming a long path shows every character of it, in order,
// inside the box, and still reaches its end.
TEST(Wrapped_Lines, AWordWiderThanALineBreaksAndEveryCharacterIsShown) {
    const std::string path = "Savegames/3/Maps/Haldenport/1.map";
    Fake_Canvas canvas;
    EXPECT_TRUE(Draw_Wrapped_Lines(canvas, 0, 0, 120, 400, {"see " + path + " now"}, 0));
    std::string shown;
    for (const auto& d : canvas.drawn) {
        EXPECT_LE(d.x + static_cast<int>(d.text.size()) * 10, 120) << d;
        shown += d.text;
    }
    EXPECT_NE(shown.find("see "), std::string::npos) << shown;
    std::string letters;
    for (char c : shown)
        if (c != ' ') letters += c;
    EXPECT_NE(letters.find("see" + path + "now"), std::string::npos) << shown;
}

TEST(Wrapped_Lines, ScrollingAndTheEndOfTheBox) {
    const std::vector<std::string> lines = {"aa bb cc dd ee ff gg hh"};
    // 60 wide: "  aa", "bb cc", "dd ee", "ff gg", "hh" at y = 0 to 80.
    Fake_Canvas all;
    EXPECT_TRUE(Draw_Wrapped_Lines(all, 0, 0, 60, 100, lines, 0));
    EXPECT_EQ(all.drawn.back(), (Drawn{0, 80, "hh "}));
    Fake_Canvas cut;
    EXPECT_FALSE(Draw_Wrapped_Lines(cut, 0, 0, 60, 50, lines, 0));
    for (const auto& d : cut.drawn) EXPECT_LE(d.y + 20, 50) << d;
    // Scrolled so the last two lines fill the box: the end is reached.
    Fake_Canvas scrolled;
    EXPECT_TRUE(Draw_Wrapped_Lines(scrolled, 0, 0, 60, 50, lines, 50));
    EXPECT_EQ(scrolled.drawn, (std::vector<Drawn>{{0, 10, "ff "}, {30, 10, "gg "}, {0, 30, "hh "}}));
    // One line less of box: the last line would start at its bottom edge.
    Fake_Canvas short_box;
    EXPECT_FALSE(Draw_Wrapped_Lines(short_box, 0, 0, 60, 40, lines, 50));
    for (const auto& d : short_box.drawn) EXPECT_LE(d.y + 20, 40) << d;
    Fake_Canvas past;
    EXPECT_TRUE(Draw_Wrapped_Lines(past, 0, 0, 60, 50, lines, 1000));
    EXPECT_TRUE(past.drawn.empty());
}

// The outline goes down first, black at the four diagonals, so the white
// drawn last stays on top; the canvas is left white for what follows.
TEST(Outlined_Text, BlackAtTheFourDiagonalsThenWhiteOnTop) {
    struct Colour_Canvas : TCanvas {
        std::vector<std::pair<Fake_Canvas::Drawn, TColor>> drawn;
        void TextOut(int x, int y, std::string_view text) override {
            drawn.push_back({{x, y, std::string(text)}, Font.Color});
        }
    } canvas;
    Draw_Outlined_Text(canvas, 10, 20, "Hull");
    const TColor black = Make_TColor(0, 0, 0), white = Make_TColor(255, 255, 255);
    const std::vector<std::pair<Drawn, TColor>> expected{{{9, 19, "Hull"}, black},
                                                         {{9, 21, "Hull"}, black},
                                                         {{11, 19, "Hull"}, black},
                                                         {{11, 21, "Hull"}, black},
                                                         {{10, 20, "Hull"}, white}};
    EXPECT_EQ(canvas.drawn, expected);
    EXPECT_EQ(canvas.Font.Color, white);
}

TEST(Font_Presets, PairsAreEqualAndOtherNumbersChangeNothing) {
    const std::pair<int, int> pairs[] = {{1, 5}, {2, 3}, {4, 7}, {6, 11}};
    for (const auto& [a, b] : pairs) {
        TCanvas first, second;
        Set_Font(first, a);
        Set_Font(second, b);
        EXPECT_EQ(first.Font, second.Font) << a << " and " << b;
    }
    TCanvas canvas;
    Set_Font(canvas, 12);
    EXPECT_EQ(canvas.Font, (TFont{"Trebuchet MS", 8, fsItalic, 0xFFFFFF}));
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsClear);
    Set_Font(canvas, 10);
    EXPECT_EQ(canvas.Font.Color, 0xC0C0C0u);
    Set_Font(canvas, 13);
    EXPECT_EQ(canvas.Font, (TFont{"Silicon", 20, 0, 0xFFFFFF}));
    const TCanvas before = canvas;
    for (int preset : {0, 14, -1}) {
        Set_Font(canvas, preset);
        EXPECT_EQ(canvas.Font, before.Font);
    }
    Set_Font_Color(canvas, 0x00FF00);
    EXPECT_EQ(canvas.Font.Color, 0x00FF00u);
    EXPECT_EQ(Font_Pixel_Size(8), 11);
    EXPECT_EQ(Font_Pixel_Size(10), 13);
    EXPECT_EQ(Font_Pixel_Size(12), 16);
    EXPECT_EQ(Font_Pixel_Size(16), 21);
    EXPECT_EQ(Font_Pixel_Size(20), 27);
}

struct Installed_Fonts : testing::Test {
    std::vector<std::string> log;
    void Install(const std::string& missing) {
        Install_Game_Fonts(
            [&](std::string_view name) {
                return name == missing ? std::string("/nowhere/") + std::string(name)
                                       : VANTOREX_SOURCE_DIR "/content/Fonts/" + std::string(name);
            },
            [&](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { Remove_Game_Fonts(); }
};

TEST_F(Installed_Fonts, PresetsMeasureWithTheGameFonts) {
    Install("");
    EXPECT_TRUE(log.empty());
    TCanvas canvas;
    int previous = 0;
    for (int preset : {6, 9, 1}) {  // 8, 10 and 12 points
        Set_Font(canvas, preset);
        const int height = Get_Text_Height(canvas, "Hg");
        EXPECT_GT(height, previous) << preset;
        previous = height;
    }
    Set_Font(canvas, 6);
    const int regular = Get_Text_Width(canvas, "Trade route");
    Set_Font(canvas, 4);  // the same size in bold
    EXPECT_GT(Get_Text_Width(canvas, "Trade route"), regular);
    EXPECT_EQ(Get_Text_Width(canvas, ""), 0);
}

TEST_F(Installed_Fonts, AMissingFontFallsBackToTheOtherWithALogLine) {
    Install("trebuc.ttf");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("trebuc.ttf"), std::string::npos);
    EXPECT_EQ(log[1], "Trebuchet MS is drawn in Silicon");
    TCanvas trebuchet, silicon;
    Set_Font(trebuchet, 5);  // 12 points bold
    trebuchet.Font.Style = 0;
    Set_Font(silicon, 2);  // 12 points
    EXPECT_EQ(Get_Text_Width(trebuchet, "Same face"), Get_Text_Width(silicon, "Same face"));
    EXPECT_GT(Get_Text_Height(trebuchet, "x"), 0);
}

TEST_F(Installed_Fonts, TextDrawsOnASurfaceCanvasWithAClearBrush) {
    Install("");
    platform::Pixel_Surface surface(120, 40);
    surface.Fill(0x102030);
    platform::Surface_Canvas target(surface);
    TCanvas canvas(&target);
    Set_Font(canvas, 1);
    Set_Font_Color(canvas, 0x0000FF);  // red in the forms library's order
    Draw_Text(canvas, 4, 4, "Vantorex");
    int red = 0, changed_outside = 0;
    const int right = 4 + Get_Text_Width(canvas, "Vantorex"), bottom = 4 + Get_Text_Height(canvas, "Vantorex");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const std::uint32_t p = surface.Pixel(x, y);
            if (p == 0xFF0000) ++red;
            // A glyph may overhang its advance by a pixel, never its cell's rows.
            if ((x < 3 || x > right || y < 4 || y >= bottom) && p != 0x102030) ++changed_outside;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(changed_outside, 0);
    EXPECT_EQ(surface.Pixel(4, 4), 0x102030u);  // the clear brush leaves the background
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = 0x00FF00;
    canvas.TextOut(4, 4, "V");
    EXPECT_EQ(surface.Pixel(4, 4), 0x00FF00u);
}

}  // namespace
}  // namespace vantorex
