// The HUD's lines and announcement: how long they stay, the cap on their
// number, and where they are drawn.

#include <gtest/gtest.h>

#include "engine/basic_surface.h"
#include "screens/hud_messages.h"
#include "ui/display_fonts.h"
#include "ui/ui_fixture.h"

namespace vantorex {
namespace {

// Counts fades until the list is empty; the 1000 cap ends the loop if a line never goes.
int Steps_Until_Gone(THUD_Messages& hud) {
    int steps = 0;
    while (!hud.Lines().empty() && steps < 1000) {
        hud.Fade_HUD_Messages();
        ++steps;
    }
    return steps;
}

TEST(HUD_Messages, ALineFadesTwoPerStepAndGoesTheStepAfterBlack) {
    const struct {
        std::uint32_t colour;
        int steps;  // fading steps until the line is gone
    } cases[] = {
        {65535, 129},     // yellow: 128 steps to black, gone at the next
        {0xFFFFFF, 129},  // white
        {255, 129},       // red
        {0x000003, 3},    // 3 -> 1 -> 0, gone at the third
        {0, 1},           // added black: gone at the first step
    };
    // Each channel loses 2 per step: 255 reaches 0 on step 128 (255 − 2 × 127 = 1, then 0), and
    // the line is removed on step 129; a line added black goes on step 1.
    for (const auto& c : cases) {
        THUD_Messages hud;
        hud.Add_HUD_Message("line", c.colour);
        EXPECT_EQ(Steps_Until_Gone(hud), c.steps) << c.colour;
    }
}

TEST(HUD_Messages, TheAnnouncementFadesFourPerStepAndIsThenCleared) {
    THUD_Messages hud;
    hud.Set_Announcement("Veyra Prime", 0xFFFFFF);
    // Four per step: 255 − 4 × 63 = 3, so step 64 makes it black; the text stays until step 65.
    for (int i = 0; i < 64; ++i) hud.Fade_HUD_Messages();
    EXPECT_EQ(hud.Announcement_Colour(), 0u);
    EXPECT_EQ(hud.Announcement(), "Veyra Prime");
    hud.Fade_HUD_Messages();
    EXPECT_EQ(hud.Announcement(), "");
}

TEST(HUD_Messages, AFadeTakesEachChannelOnItsOwn) {
    // Channels fade apart and stop at 0: 03 02 01 less 2 gives 01 00 00, and FF 80 04 less 4 gives
    // FB 7C 00, with no borrow between bytes.
    EXPECT_EQ(Fade_Colour(0x00030201, 2), 0x00010000u);
    EXPECT_EQ(Fade_Colour(0x00FF8004, 4), 0x00FB7C00u);
}

// Lines added while the game stands paused never fade: without a cap the
// list would grow for as long as the pause lasts.
TEST(HUD_Messages, AtMostTwentyLinesTheOldestGoingFirst) {
    THUD_Messages hud;
    for (int i = 1; i <= 25; ++i) hud.Add_HUD_Message("line " + std::to_string(i), 65535);
    ASSERT_EQ(hud.Lines().size(), 20u);
    EXPECT_EQ(hud.Lines().front().Text, "line 6");
    EXPECT_EQ(hud.Lines().back().Text, "line 25");
}

struct HUD_Drawing : testing::Test {
    test::Recorded_Interface ui;
    // Fonts are loaded from the source tree's content folder and removed again in TearDown.
    void SetUp() override {
        Install_Game_Fonts([](std::string_view name) { return VANTOREX_SOURCE_DIR "/content/Fonts/" + std::string(name); },
                           [](const std::string&) {});
    }
    void TearDown() override { Remove_Game_Fonts(); }
    // Draws into the recording target and returns the texts in drawing order; the canvas DC is
    // released after each use.
    std::vector<test::Drawn_Text> Draw(const THUD_Messages& hud, bool paused, bool blink) {
        ui.target.Clear();
        hud.Draw(ui.back.Canvas(), 1024, 768, paused, blink);
        ui.back.ReleaseCanvasDC();
        return ui.target.texts;
    }
};

TEST_F(HUD_Drawing, NewestLineLowestTwelvePixelsApartInItsOwnColour) {
    THUD_Messages hud;
    for (int i = 1; i <= 20; ++i) hud.Add_HUD_Message("line " + std::to_string(i), i == 20 ? 255u : 65535u);
    const auto texts = Draw(hud, false, true);
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts[0].text, "line 20");
    EXPECT_EQ(texts[0].y, 768 - 232);
    EXPECT_EQ(texts[0].x, 5);
    EXPECT_EQ(texts[19].text, "line 1");
    EXPECT_EQ(texts[19].y, 768 - 220 - 12 * 20);
    EXPECT_NE(texts[0].rgb, texts[1].rgb);
}

// The target's texts keep out of this area: it must hold every line drawn.
TEST_F(HUD_Drawing, TheLinesAreaHoldsEveryLineDrawnAndIsEmptyWithoutLines) {
    THUD_Messages hud;
    // With no lines the area is the empty rect.
    EXPECT_EQ(hud.Lines_Area(ui.back.Canvas(), 768), TRect{});
    ui.back.ReleaseCanvasDC();
    hud.Add_HUD_Message("Speed increased 25%", 65535);
    hud.Add_HUD_Message("Skarn Scout - Your cargo, Pebble, or your hull. Choose.", 255);
    hud.Add_HUD_Message("Game saved", 65535);
    const TRect area = hud.Lines_Area(ui.back.Canvas(), 768);
    ui.back.ReleaseCanvasDC();
    const std::vector<test::Drawn_Text> drawn = Draw(hud, false, true);
    ASSERT_EQ(drawn.size(), 3u);
    TCanvas& canvas = ui.back.Canvas();
    // Each drawn line is measured in font 6 to check it lies inside the area.
    Set_Font(canvas, 6);
    for (const test::Drawn_Text& line : drawn) {
        const int width = Get_Text_Width(canvas, line.text);
        EXPECT_LE(area.left, line.x) << line.text;
        EXPECT_LE(area.top, line.y) << line.text;
        EXPECT_GE(area.right, line.x + width) << line.text;
        EXPECT_GE(area.bottom, line.y + Get_Text_Height(canvas, line.text)) << line.text;
    }
    ui.back.ReleaseCanvasDC();
    EXPECT_GT(area.right, 5 + 200) << "as wide as the chatter line";
}

TEST_F(HUD_Drawing, PausedShowsInTheVisibleHalfOfTheBlinkAndTheAnnouncementIsCentred) {
    THUD_Messages hud;
    // Paused with blink off draws nothing; with blink on, PAUSED is drawn at the top, kept left of
    // the right edge.
    EXPECT_TRUE(Draw(hud, true, false).empty());
    auto texts = Draw(hud, true, true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "PAUSED");
    EXPECT_EQ(texts[0].y, 0);
    EXPECT_LT(texts[0].x, 1024 - 2 - 20);
    hud.Set_Announcement("Veyra Prime", 0xFFFFFF);
    texts = Draw(hud, false, true);
    ASSERT_EQ(texts.size(), 1u);
    TCanvas& canvas = ui.back.Canvas();
    Set_Font(canvas, 13);
    const int width = Get_Text_Width(canvas, "Veyra Prime"), height = Get_Text_Height(canvas, "Veyra Prime");
    ui.back.ReleaseCanvasDC();
    ASSERT_GT(width, 0);
    // Centred on (512, 256), half the width and a third of the 768 height, using the size measured
    // in font 13.
    EXPECT_EQ(texts[0].x, 512 - width / 2);
    EXPECT_EQ(texts[0].y, 256 - height / 2);
}

}  // namespace
}  // namespace vantorex
