/*
 * Tests the geometry helpers and drawing calls of TInterface_Blits against Recorded_Interface from
 * ui_fixture, which logs each back-buffer blit as destination, source bitmap and source rectangle
 * and also gives pixel surfaces for the work surface and the sheets. Pure helpers such as weapon
 * arc sectors, radar direction cells, button rows and button sizes are checked from tables of
 * cases. The drawing tests then compare the recorded blit list or read pixels back. Radar pieces
 * are expected to land in the work surface and never on the back buffer.
 */
#include "ui/interface_blits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/game_random.h"
#include "ui_fixture.h"

namespace vantorex {
namespace {

using test::Drawn_Blit;
using test::Recorded_Interface;

// Copies the first Count entries of Start, which are the sector starts one arc draws, in order;
// the arguments are narrowed to uint16_t as the helper takes them.
std::vector<int> Sectors(int start, int end) {
    const TWeapon_Arc_Sectors s = Weapon_Arc_Sectors(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end));
    return {s.Start.begin(), s.Start.begin() + s.Count};
}

// Sixteen starts in steps of 225 below 3600, from 0 to 3375: the list a full sweep must give.
std::vector<int> Every_Sector() {
    std::vector<int> all;
    for (int s = 0; s < 3600; s += 225) all.push_back(s);
    return all;
}

// Each case lists the sector starts expected in drawing order; an arc through 0 goes on from 3375
// to 0.
TEST(Weapon_Arc, SectorsRunFromTheStartRoundToTheEnd) {
    const struct {
        int start, end;
        std::vector<int> sectors;
    } cases[] = {
        {3150, 450, {3150, 3375, 0, 225}},  // through 0
        {900, 900, {900}},
        {100, 400, {225}},  // a start of 100 starts at the sector 225
        {0, 0, {0}},
        {0, 900, {0, 225, 450, 675}},
        {1800, 2250, {1800, 2025}},
        {3375, 100, {3375, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Sectors(c.start, c.end), c.sectors) << c.start << ".." << c.end;
}

// Ends of 3600 or more clamp to 3599, so 0..65535 gives the same full list as 0..3599.
TEST(Weapon_Arc, EndsThatNeverMetTheStopTestNowEndTheSweep) {
    // An end above 3375 reached 3600, wrapped to 0 and went round for ever.
    EXPECT_EQ(Sectors(0, 3599), Every_Sector());
    EXPECT_EQ(Sectors(0, 3400), Every_Sector());
    EXPECT_EQ(Sectors(3000, 3500), (std::vector<int>{2925, 3150, 3375}));
    // Ends (and starts) of 3600 and more count as 3599.
    EXPECT_EQ(Sectors(0, 3600), Every_Sector());
    EXPECT_EQ(Sectors(0, 65535), Every_Sector());
    EXPECT_EQ(Sectors(4000, 450), (std::vector<int>{3375, 0, 225}));
    // Never more than a circle.
    for (int start = 0; start < 3600; start += 97)
        for (int end = 0; end < 3800; end += 89) EXPECT_LE(Sectors(start, end).size(), 16u);
}

// An arc of 3150..450 has four sectors, so six blits are expected: the base, one cell per sector
// in order, and the overlay, each a 24x24 cell from Misc_Backgrounds put at 500,300..524,324.
TEST(Weapon_Arc, DrawsTheBaseEverySectorCellAndTheOverlay) {
    Recorded_Interface ui;
    ui.blits.Draw_Weapon_Arc(500, 300, 3150, 450);
    const auto* misc = ui.Source(TUI_Bitmap::Misc_Backgrounds);
    const auto at = [&](TRect source) {
        return Drawn_Blit{{500, 300, 524, 324}, misc, source};
    };
    EXPECT_EQ(ui.target.blits, (std::vector<Drawn_Blit>{at({96, 220, 120, 244}), at({48, 220, 72, 244}),
                                                         at({72, 220, 96, 244}), at({0, 148, 24, 172}),
                                                         at({24, 148, 48, 172}), at({96, 196, 120, 220})}));
}

// Headings map to one of eight cells in steps of 45 degrees; 337.6 and 360 give 0 again and -45
// also gives 0.
TEST(Radar_Arrow, DirectionCellsFollowTheFirstMatchingRangeWithBothEndsIn) {
    const double deg = 3.14159265358979323846 / 180.0;
    const struct {
        double degrees;
        int cell;
    } cases[] = {{0, 0},     {22.4, 0},   {45, 4},     {67.5, 4},   {90, 3},   {112.5, 3}, {135, 7},
                 {157.5, 7}, {180, 2},    {202.5, 2},  {225, 6},    {247.5, 6}, {270, 1},  {292.5, 1},
                 {315, 5},   {337.5, 5},  {337.6, 0},  {360, 0},    {-45, 0}};
    for (const auto& c : cases) EXPECT_EQ(Radar_Arrow_Cell_Degrees(c.degrees), c.cell) << c.degrees;
    // Radar_Arrow_Cell takes radians: 100 degrees gives cell 3, like 90 and 112.5.
    EXPECT_EQ(Radar_Arrow_Cell(100 * deg), 3);
    EXPECT_EQ(Radar_Arrow_Cell(3.14159265358979323846 / 4), 4);
    EXPECT_EQ(Radar_Arrow_Cell(3.14159265358979323846), 2);
    EXPECT_EQ(Radar_Arrow_Cell(2 * 3.14159265358979323846), 0);
}

// The ship symbol's ranges are half open: on every boundary it takes the
// column after the boundary, where the arrow takes the one before.
TEST(Radar_Ship_Symbol, EveryBoundaryTakesTheColumnAfterIt) {
    const struct {
        double degrees;
        int ship, arrow;
    } cases[] = {{0, 0, 0},         {22.4, 0, 0},      {22.5, 0, 4},      {22.6, 4, 4},      {67.4, 4, 4},
                 {67.5, 3, 4},      {90, 3, 3},        {112.5, 7, 3},     {135, 7, 7},       {157.5, 2, 7},
                 {180, 2, 2},       {202.5, 6, 2},     {225, 6, 6},       {247.5, 1, 6},     {270, 1, 1},
                 {292.5, 5, 1},     {315, 5, 5},       {337.4, 5, 5},     {337.5, 0, 5},     {337.6, 0, 0},
                 {359.9, 0, 0}};
    // At each boundary the two differ, e.g. 22.5 degrees: the ship takes column 0, the arrow
    // column 4; between boundaries they agree.
    for (const auto& c : cases) {
        EXPECT_EQ(Radar_Ship_Cell_Degrees(c.degrees), c.ship) << c.degrees;
        EXPECT_EQ(Radar_Arrow_Cell_Degrees(c.degrees), c.arrow) << c.degrees;
    }
    constexpr double kPi = 3.14159265358979323846;
    EXPECT_EQ(Radar_Ship_Cell(kPi / 4), 4);
    EXPECT_EQ(Radar_Ship_Cell(kPi), 2);
    EXPECT_EQ(Radar_Ship_Cell(0), 0);
    EXPECT_EQ(Radar_Ship_Cell(2 * kPi), 0);
}

TEST(Radar_Ship_Symbol, DrawnIntoTheWorkSurfaceFromItsColumnAndRow) {
    Recorded_Interface ui;
    auto& misc = ui.bitmaps[static_cast<int>(TUI_Bitmap::Misc_Backgrounds)];
    ui.work.pixels->Fill(0x111111);
    // Column 3 (a heading of exactly 67.5 degrees) of row 2; the arrow would
    // take column 4.
    misc->pixels->Fill_Rect({170 + 9 * 3, 180 + 10 * 2, 179 + 9 * 3, 190 + 10 * 2}, 0x123456);
    misc->pixels->Fill_Rect({170 + 9 * 4, 180 + 10 * 2, 179 + 9 * 4, 190 + 10 * 2}, 0x654321);
    // 57.29577951308232 is degrees per radian, so this passes 67.5 degrees as radians.
    ui.blits.Draw_Radar_Ship(100, 100, 67.5 / 57.29577951308232, 2);
    // For a position of 100,100 the cell covers 96,94 to 104,103; column 105 keeps the fill.
    EXPECT_EQ(ui.work.pixels->Pixel(96, 94), 0x123456u);
    EXPECT_EQ(ui.work.pixels->Pixel(104, 103), 0x123456u);
    EXPECT_EQ(ui.work.pixels->Pixel(105, 103), 0x111111u);
    EXPECT_TRUE(ui.target.blits.empty());
}

TEST(Radar_Arrow, ArrowsAndBlipsGoIntoTheWorkSurfaceAndTheKeyComesBack) {
    Recorded_Interface ui;
    auto& misc = ui.bitmaps[static_cast<int>(TUI_Bitmap::Misc_Backgrounds)];
    // A black blip cell with one green pixel at 200,100; black must be keyed while the blip is
    // drawn.
    misc->pixels->Fill_Rect({190, 92, 210, 112}, 0x000000);  // a blip cell on black
    misc->pixels->Set_Pixel(200, 100, 0x00FF00);
    ui.work.pixels->Fill(0x111111);
    ui.blits.Draw_Radar_Blip(10, 10, 20, 20, 0);
    EXPECT_EQ(ui.work.pixels->Pixel(20, 18), 0x00FF00u);
    EXPECT_EQ(ui.work.pixels->Pixel(11, 11), 0x111111u);  // keyed black left the work surface as it was
    // After the blip the sheet's colour key is magenta again, so later draws from this sheet key
    // magenta, not black.
    EXPECT_EQ(misc->surface.ColorKey(), Make_TColor(255, 0, 255));
    // A heading of pi gives column 2; row 3 is passed to Draw_Radar_Arrow below.
    misc->pixels->Fill_Rect({170 + 9 * 2, 180 + 10 * 3, 179 + 9 * 2, 190 + 10 * 3}, 0x123456);
    ui.blits.Draw_Radar_Arrow(100, 100, 3.14159265358979323846, 3);
    EXPECT_EQ(ui.work.pixels->Pixel(96, 94), 0x123456u);
    EXPECT_EQ(ui.work.pixels->Pixel(104, 103), 0x123456u);
    EXPECT_EQ(ui.work.pixels->Pixel(105, 103), 0x111111u);
    EXPECT_TRUE(ui.target.blits.empty());  // nothing on the back buffer
}

TEST(Button_Image, TheRowIsDisabledThenPressedThenHover) {
    const struct {
        bool hover, pressed, disabled;
        int row;
    } cases[] = {{false, false, false, 0}, {true, false, false, 1}, {true, true, false, 2},
                 {false, true, false, 2},  {true, true, true, 3},   {false, false, true, 3}};
    // Disabled wins and gives row 3, then pressed gives 2 whether or not hovered, then hover 1,
    // otherwise 0.
    for (const auto& c : cases) EXPECT_EQ(Button_State_Row(c.hover, c.pressed, c.disabled), c.row);
}

TEST(Button_Image, CellsComeFromTheStyleSheetByFrameAndRow) {
    Recorded_Interface ui;
    const struct {
        std::uint8_t style;
        int frame;
        bool hover, pressed, disabled;
        TUI_Bitmap sheet;
        TRect source;
    } cases[] = {
        {1, 1, true, false, false, TUI_Bitmap::Buttons_Metal, {133, 39, 266, 78}},
        {2, 0, false, false, true, TUI_Bitmap::Buttons_Metal_Long, {0, 117, 196, 156}},
        {3, 1, false, true, false, TUI_Bitmap::Buttons_Metal_Arrows, {29, 60, 58, 90}},
        {4, 2, false, false, false, TUI_Bitmap::Buttons_Metal_Icons, {86, 0, 129, 50}},
        {5, 1, true, false, false, TUI_Bitmap::Misc_Backgrounds, {144, 162, 167, 176}},
        {5, 0, false, false, false, TUI_Bitmap::Misc_Backgrounds, {121, 148, 144, 162}},
    };
    // Cells step by the style's size: style 1 is 133 wide and 39 high, so frame 1 in hover row 1
    // is x 133, y 39; style 5 starts at 121,148 in Misc_Backgrounds with 23 by 14 cells.
    for (const auto& c : cases) {
        ui.target.Clear();
        ui.blits.Draw_Button_Image(7, 9, c.frame, c.style, c.hover, c.pressed, c.disabled);
        int w = 0, h = 0;
        TInterface_Blits::Get_Button_Style_Size(c.style, w, h);
        EXPECT_EQ(ui.target.blits, (std::vector<Drawn_Blit>{{{7, 9, 7 + w, 9 + h}, ui.Source(c.sheet), c.source}}))
            << int(c.style);
    }
    // Styles 0 and 6 draw nothing.
    ui.target.Clear();
    ui.blits.Draw_Button_Image(0, 0, 0, 0, false, false, false);
    ui.blits.Draw_Button_Image(0, 0, 0, 6, false, false, false);
    EXPECT_TRUE(ui.target.blits.empty());
    // The -1 values show that an unknown style leaves both outputs as they were.
    int w = -1, h = -1;
    TInterface_Blits::Get_Button_Style_Size(9, w, h);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
}

TEST(Interface_Cells, ComponentPicturesBoxesAndFixedPieces) {
    Recorded_Interface ui;
    const auto* pictures = ui.Source(TUI_Bitmap::Components);
    const auto* boxes = ui.Source(TUI_Bitmap::Comp_Inv_Boxes);
    const auto* misc = ui.Source(TUI_Bitmap::Misc_Backgrounds);
    // Pictures are 40x40 cells, ten to a row: picture 1 is at x 0, 10 at x 360, and 11 starts the
    // next row at y 40.
    ui.blits.Draw_Component_Picture(1, 10, 10, false, 0);
    ui.blits.Draw_Component_Picture(10, 10, 10, false, 0);
    // Boxed: box 2 of the 42-pixel box sheet is at x 84, and the picture is drawn 1 pixel inside
    // it.
    ui.blits.Draw_Component_Picture(11, 100, 50, true, 2);
    ui.blits.Draw_Mouse_Cursor(3, 4);
    ui.blits.Draw_Speed_Bar_Frame(0, 0);
    ui.blits.Draw_Tab_Highlight(0, 0);
    EXPECT_EQ(ui.target.blits, (std::vector<Drawn_Blit>{
                                   {{10, 10, 50, 50}, pictures, {0, 0, 40, 40}},
                                   {{10, 10, 50, 50}, pictures, {360, 0, 400, 40}},
                                   {{100, 50, 142, 92}, boxes, {84, 0, 126, 42}},
                                   {{101, 51, 141, 91}, pictures, {0, 40, 40, 80}},
                                   {{3, 4, 31, 32}, misc, {42, 0, 70, 28}},
                                   {{0, 0, 149, 19}, misc, {106, 1, 255, 20}},
                                   {{0, 0, 79, 21}, misc, {122, 22, 201, 43}},
                               }));
}

TEST(Interface_Cells, StaticRepeatsItsOffsetsUnlessNewNoiseIsAskedFor) {
    Recorded_Interface ui;
    // A fixed seed makes the chosen offsets repeat across runs.
    Randomize(7);
    const auto* noise = ui.Source(TUI_Bitmap::Display_Static);
    // New noise picks a 131x131 source inside the 256x256 static bitmap and stores its corner in
    // Static_Offset_X and Static_Offset_Y.
    ui.blits.Draw_Static(20, 30, 131, 131, true);
    ASSERT_EQ(ui.target.blits.size(), 1u);
    const TRect first = ui.target.blits[0].source_rect;
    EXPECT_GE(first.left, 0);
    EXPECT_LE(first.right, 256);
    EXPECT_LE(first.bottom, 256);
    EXPECT_EQ(first.right - first.left, 131);
    EXPECT_EQ(ui.blits.Static_Offset_X, first.left);
    EXPECT_EQ(ui.blits.Static_Offset_Y, first.top);
    // Without new noise the stored offsets are reused, so the source rectangle matches the first
    // one at the new destination.
    ui.blits.Draw_Static(500, 30, 131, 131, false);
    EXPECT_EQ(ui.target.blits[1], (Drawn_Blit{{500, 30, 631, 161}, noise, first}));
}

TEST(Interface_Cells, TheHudSitsBottomCentreAndAtZeroWithoutTheOverlay) {
    Recorded_Interface ui;
    // The fixture's own overlay gives 1024x200 at left 0, top 568, the bottom of a 768-high
    // screen.
    EXPECT_EQ(ui.blits.Get_HUD_Left(), 0);
    EXPECT_EQ(ui.blits.Get_HUD_Top(), 568);
    EXPECT_EQ(ui.blits.Get_HUD_Width(), 1024);
    EXPECT_EQ(ui.blits.Get_HUD_Height(), 200);
    // Slot 0 of bitmaps is reused just to hold the new overlay.
    ui.bitmaps[0] = std::make_unique<test::Test_Bitmap>(800, 150);
    ui.blits.Set_Bitmap(TUI_Bitmap::Overlay, &ui.bitmaps[0]->surface);
    // An 800x150 overlay is centred: left (1024 - 800) / 2 = 112, top 768 - 150 = 618.
    EXPECT_EQ(ui.blits.Get_HUD_Left(), 112);
    EXPECT_EQ(ui.blits.Get_HUD_Top(), 618);
    ui.blits.Set_Bitmap(TUI_Bitmap::Overlay, nullptr);
    // With no overlay bitmap all four measures are 0.
    EXPECT_EQ(ui.blits.Get_HUD_Left() + ui.blits.Get_HUD_Top() + ui.blits.Get_HUD_Width() + ui.blits.Get_HUD_Height(), 0);
}

TEST(Interface_Cells, ColoursInTheBackBuffersFormatAndAsCanvasColours) {
    Recorded_Interface ui;
    // Back-buffer colours are 0xRRGGBB, while canvas colours put red in the low byte: red + 256 ×
    // green + 65536 × blue.
    EXPECT_EQ(ui.blits.Surface_Color_Blue(), 0x0000FFu);
    EXPECT_EQ(ui.blits.Make_Surface_Color(255, 128, 0), 0xFF8000u);
    EXPECT_EQ(TInterface_Blits::Make_Canvas_Color(1, 2, 3), 1u + 2u * 256 + 3u * 65536);
    EXPECT_EQ(TInterface_Blits::Canvas_Color_Green, 0x00FF00u);
}

}  // namespace
}  // namespace vantorex
