/*
 * Draws interface pieces by copying rectangles out of shared UI bitmaps onto the back buffer or
 * the work surface, and works out which rectangle to take. Button cells come from a style table by
 * frame column and state row, weapon-arc sectors from an arc in tenths of a degree, and radar
 * cells from a heading in radians. HUD geometry comes from the overlay bitmap: centred across the
 * screen and flush with its bottom, or all zeros with no active overlay. Draw_Static keeps its
 * last noise offset so later calls can show the same patch again.
 */
#include "ui/interface_blits.h"

#include <algorithm>

#include "engine/direct_x.h"
#include "foundation/general_routines.h"
#include "ui/screen_query.h"

namespace vantorex {

// Starts null.
TInterface_Blits* Interface_Blits = nullptr;

namespace {

// Gives a cell's source bitmap, its size, and where the first cell lies in that bitmap. Style n
// reads entry n - 1.
struct Button_Style {
    TUI_Bitmap bitmap;
    int width, height;
    int origin_x, origin_y;
};

constexpr Button_Style kButton_Styles[5] = {
    {TUI_Bitmap::Buttons_Metal, 133, 39, 0, 0},      {TUI_Bitmap::Buttons_Metal_Long, 196, 39, 0, 0},
    {TUI_Bitmap::Buttons_Metal_Arrows, 29, 30, 0, 0}, {TUI_Bitmap::Buttons_Metal_Icons, 43, 50, 0, 0},
    {TUI_Bitmap::Misc_Backgrounds, 23, 14, 121, 148},
};

constexpr int kSector = 225;       // tenths of a degree in one sector of the arc diagram
constexpr int kLast_Tenth = 3599;  // the highest whole tenth of a circle

TRect Cell(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

}  // namespace

int Button_State_Row(bool hover, bool pressed, bool disabled) {
    if (disabled) return kButton_Row_Disabled;
    if (pressed) return kButton_Row_Pressed;
    if (hover) return kButton_Row_Hover;
    return kButton_Row_Normal;
}

// Lists the 22.5-degree sectors, in tenths of a degree, that an arc covers. Each sector start is a
// multiple of 225. A nonzero start of 1 to 449 begins at 225; any higher start begins at the
// largest multiple of 225 not above it. For example, start 0 and end 900 give 0, 225, 450 and 675.
// Start 3200 and end 450 wrap: 3150, 3375, 0, 225.
TWeapon_Arc_Sectors Weapon_Arc_Sectors(std::uint16_t arc_start, std::uint16_t arc_end) {
    // An end (or start) past the last tenth would never meet the stop test.
    const int start = std::min<int>(arc_start, kLast_Tenth);
    const int end = std::min<int>(arc_end, kLast_Tenth);
    TWeapon_Arc_Sectors sectors;
    int s = 0;
    if (start != 0) {
        s = kSector;
        while (s + kSector <= start) s += kSector;
    }
    // The walk also stops when the fixed Start array is full.
    while (sectors.Count < static_cast<int>(sectors.Start.size())) {
        sectors.Start[sectors.Count++] = s;
        s += kSector;
        if (s == 3600) {
            // The last sector holds every end above 3375: the arc is complete.
            if (end > 3600 - kSector) break;
            s = 0;
        }
        // It stops once the next start lies from end to end + 225, both included.
        if (s >= end && s <= end + kSector) break;
    }
    return sectors;
}

// The factor is 180 divided by pi, which turns radians into degrees.
int Radar_Arrow_Cell(double heading) { return Radar_Arrow_Cell_Degrees(heading * 57.29577951308232); }

int Radar_Arrow_Cell_Degrees(double a) {
    // First matching range, both ends included.
    struct Range {
        double low, high;
        int cell;
    };
    // Both ends are included and the first match wins, so 67.5 gives 4. Below 22.5, above 337.5,
    // negative angles or angles over 360 all give 0.
    static constexpr Range kRanges[] = {{22.5, 67.5, 4},    {67.5, 112.5, 3},  {112.5, 157.5, 7}, {157.5, 202.5, 2},
                                        {202.5, 247.5, 6}, {247.5, 292.5, 1}, {292.5, 337.5, 5}};
    for (const Range& r : kRanges)
        if (a >= r.low && a <= r.high) return r.cell;
    return 0;
}

int Radar_Ship_Cell(double heading) { return Radar_Ship_Cell_Degrees(heading * 57.29577951308232); }

int Radar_Ship_Cell_Degrees(double h) {
    // 22.5 and 337.5 fall in cell 0 here, and 67.5 gives 3, where the arrow gives 4 for the same
    // angle.
    if (h <= 22.5 || h >= 337.5) return 0;
    if (h < 67.5) return 4;
    // Each later range holds its lower end and not its upper one.
    struct Range {
        double low, high;
        int cell;
    };
    static constexpr Range kRanges[] = {{67.5, 112.5, 3},  {112.5, 157.5, 7}, {157.5, 202.5, 2},
                                        {202.5, 247.5, 6}, {247.5, 292.5, 1}, {292.5, 337.5, 5}};
    for (const Range& r : kRanges)
        if (h >= r.low && h < r.high) return r.cell;
    // A NaN fails every comparison and gets here.
    return 0;  // not a number
}

TWDirectDrawBasicSurface* TInterface_Blits::Back_Buffer() const {
    // An explicitly set back buffer wins. Otherwise the back buffer is direct_x_'s Back1, or null
    // when neither is there.
    if (back_buffer_) return back_buffer_;
    return direct_x_ ? &direct_x_->Back1() : nullptr;
}

int TInterface_Blits::Get_Screen_Width() const { return UI_Screen_Width(direct_x_); }
int TInterface_Blits::Get_Screen_Height() const { return UI_Screen_Height(direct_x_); }

int TInterface_Blits::Get_HUD_Width() const {
    const TWDirectDrawBasicSurface* overlay = Bitmap(TUI_Bitmap::Overlay);
    return overlay && overlay->Active() ? overlay->Width() : 0;
}

int TInterface_Blits::Get_HUD_Height() const {
    const TWDirectDrawBasicSurface* overlay = Bitmap(TUI_Bitmap::Overlay);
    return overlay && overlay->Active() ? overlay->Height() : 0;
}

int TInterface_Blits::Get_HUD_Left() const {
    const TWDirectDrawBasicSurface* overlay = Bitmap(TUI_Bitmap::Overlay);
    if (!overlay || !overlay->Active()) return 0;
    // For example, a screen 1024 wide with an overlay 800 wide gives 512 - 400 = 112.
    return Get_Screen_Width() / 2 - overlay->Width() / 2;
}

int TInterface_Blits::Get_HUD_Top() const {
    const TWDirectDrawBasicSurface* overlay = Bitmap(TUI_Bitmap::Overlay);
    if (!overlay || !overlay->Active()) return 0;
    return Get_Screen_Height() - overlay->Height();
}

std::uint32_t TInterface_Blits::Make_Surface_Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
    const TWDirectDrawBasicSurface* back = Back_Buffer();
    // With no back buffer, the colour is packed as 32-bit RGB.
    return back ? back->RGBToPixel(r, g, b) : Pack_RGB(Pixel_Layout::RGB_32, r, g, b);
}

void TInterface_Blits::Get_Button_Style_Size(std::uint8_t style, int& width, int& height) {
    // A style outside 1 to 5 leaves width and height unchanged.
    if (style < 1 || style > 5) return;
    width = kButton_Styles[style - 1].width;
    height = kButton_Styles[style - 1].height;
}

void TInterface_Blits::Draw_Cell(TWDirectDrawBasicSurface* dest, TUI_Bitmap which, int x, int y,
                                 const TRect& source_rect) {
    TWDirectDrawBasicSurface* source = Bitmap(which);
    // Draws nothing when either surface is missing.
    if (!dest || !source) return;
    dest->DrawSurfaceRect(x, y, source_rect, *source);
}

void TInterface_Blits::Draw_Button_Image(int x, int y, int frame, std::uint8_t style, bool hover, bool pressed,
                                         bool disabled) {
    if (style < 1 || style > 5) return;
    const Button_Style& s = kButton_Styles[style - 1];
    const int row = Button_State_Row(hover, pressed, disabled);
    // The frame picks the column and the state picks the row. For example, style 1, frame 2 takes
    // x = 2 × 133 = 266, and its row is a multiple of 39.
    const int sx = frame * s.width + s.origin_x;
    const int sy = row * s.height + s.origin_y;
    TWDirectDrawBasicSurface* source = Bitmap(s.bitmap);
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!source || !back) return;
    back->BlitSurface(Cell(x, y, s.width, s.height), *source, Cell(sx, sy, s.width, s.height));
}

void TInterface_Blits::Draw_Comp_Inv_Box(int x, int y, int cell) {
    // Boxes are 42-pixel cells in a single row, so cell 3 starts at x = 126.
    Draw_Cell(Back_Buffer(), TUI_Bitmap::Comp_Inv_Boxes, x, y, Cell(42 * cell, 0, 42, 42));
}

void TInterface_Blits::Draw_Component_Picture(int picture, int x, int y, bool on_box, std::uint8_t box_cell) {
    if (on_box) {
        Draw_Comp_Inv_Box(x, y, box_cell);
        // On a box, the 40-pixel picture sits one pixel inside the 42-pixel box.
        ++x;
        ++y;
    }
    const int c = picture - 1;
    // Pictures are numbered from 1 and laid out ten per row, so picture 13 takes the cell at (80,
    // 40).
    Draw_Cell(Back_Buffer(), TUI_Bitmap::Components, x, y, Cell(40 * (c % 10), 40 * (c / 10), 40, 40));
}

void TInterface_Blits::Draw_Fighter_Control_Panel(int x, int y) {
    TWDirectDrawBasicSurface* panel = Bitmap(TUI_Bitmap::Fighter_Control);
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (panel && back) back->DrawSurface(x, y, *panel);
}

void TInterface_Blits::Draw_Report_Window(int x, int y) {
    TWDirectDrawBasicSurface* report = Bitmap(TUI_Bitmap::Report_Win);
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (report && back) back->DrawSurface(x, y, *report);
}

void TInterface_Blits::Draw_Report_Window_Rect(int x, int y, int src_left, int src_top, int width, int height) {
    Draw_Cell(Back_Buffer(), TUI_Bitmap::Report_Win, x, y, Cell(src_left, src_top, width, height));
}

void TInterface_Blits::Draw_Misc_Background_Rect(int x, int y, int src_left, int src_top, int width, int height) {
    Draw_Cell(Back_Buffer(), TUI_Bitmap::Misc_Backgrounds, x, y, Cell(src_left, src_top, width, height));
}

void TInterface_Blits::Draw_Static(int x, int y, int width, int height, bool new_noise) {
    int ox = Static_Offset_X, oy = Static_Offset_Y;
    if (new_noise) {
        // A new patch is cut at a random offset between 0 and 256 minus its size. The offset is
        // stored below so that a later call with new_noise false repeats the same patch.
        ox = Random_Range(0, 256 - width);
        oy = Random_Range(0, 256 - height);
    }
    Draw_Cell(Back_Buffer(), TUI_Bitmap::Display_Static, x, y, Cell(ox, oy, width, height));
    Static_Offset_X = ox;
    Static_Offset_Y = oy;
}

void TInterface_Blits::Draw_Weapon_Arc(int x, int y, std::uint16_t arc_start, std::uint16_t arc_end) {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    // Layers three cells: the empty dial, then one cell per covered sector, then the cell drawn
    // last over them all.
    Draw_Cell(back, TUI_Bitmap::Misc_Backgrounds, x, y, {96, 220, 120, 244});
    const TWeapon_Arc_Sectors sectors = Weapon_Arc_Sectors(arc_start, arc_end);
    for (int i = 0; i < sectors.Count; ++i) {
        const int k = sectors.Start[i] / kSector;
        // Sector k sits in column k % 4 and row k / 4 of 24-pixel cells starting at y = 148. For
        // example, start 1125 gives k = 5, the cell at (24, 172).
        Draw_Cell(back, TUI_Bitmap::Misc_Backgrounds, x, y, Cell(24 * (k % 4), 148 + 24 * (k / 4), 24, 24));
    }
    Draw_Cell(back, TUI_Bitmap::Misc_Backgrounds, x, y, {96, 196, 120, 220});
}

void TInterface_Blits::Draw_Radar_Arrow(int x, int y, double heading, int row) {
    const int d = Radar_Arrow_Cell(heading);
    // Drawn on the work surface with the 9 by 10 cell shifted by (-4, -6) from the point. The row
    // argument moves down in steps of 10 pixels.
    Draw_Cell(Work_Surface(), TUI_Bitmap::Misc_Backgrounds, x - 4, y - 6, Cell(170 + 9 * d, 180 + 10 * row, 9, 10));
}

void TInterface_Blits::Draw_Radar_Ship(int x, int y, double heading, int row) {
    const int c = Radar_Ship_Cell(heading);
    Draw_Cell(Work_Surface(), TUI_Bitmap::Misc_Backgrounds, x - 4, y - 6, Cell(170 + 9 * c, 180 + 10 * row, 9, 10));
}

void TInterface_Blits::Draw_Radar_Blip(int x, int y, int width, int height, int row) {
    TWDirectDrawBasicSurface* misc = Bitmap(TUI_Bitmap::Misc_Backgrounds);
    TWDirectDrawBasicSurface* work = Work_Surface();
    if (!misc || !work) return;
    // Sizes up to 20 by 20 use the 20-pixel cell at x = 190; anything larger uses the 40-pixel
    // cell at x = 215. Either cell is stretched to width by height.
    const TRect source = width <= 20 && height <= 20 ? Cell(190, 92 + 20 * row, 20, 20) : Cell(215, 32 + 40 * row, 40, 40);
    // The shapes lie on black: keyed black for this one blit.
    misc->SetColorKey(Make_TColor(0, 0, 0));
    work->BlitSurface(Cell(x, y, width, height), *misc, source);
    // Magenta is set as the key again afterwards.
    misc->SetColorKey(Make_TColor(255, 0, 255));
}

void TInterface_Blits::Draw_Mouse_Cursor(int x, int y) {
    Draw_Cell(Back_Buffer(), TUI_Bitmap::Misc_Backgrounds, x, y, {42, 0, 70, 28});
}
void TInterface_Blits::Draw_Report_Bar(int x, int y) {
    Draw_Cell(Back_Buffer(), TUI_Bitmap::Misc_Backgrounds, x, y, {0, 42, 121, 65});
}
void TInterface_Blits::Draw_Speed_Marker_Upper(int x, int y) {
    Draw_Cell(Back_Buffer(), TUI_Bitmap::Misc_Backgrounds, x, y, {161, 121, 168, 125});
}
void TInterface_Blits::Draw_Speed_Marker_Lower(int x, int y) {
    Draw_Cell(Back_Buffer(), TUI_Bitmap::Misc_Backgrounds, x, y, {161, 126, 168, 130});
}
void TInterface_Blits::Draw_Speed_Bar_Frame(int x, int y) {
    Draw_Cell(Back_Buffer(), TUI_Bitmap::Misc_Backgrounds, x, y, {106, 1, 255, 20});
}
void TInterface_Blits::Draw_Compass_Frame(int x, int y) {
    // Unlike the bars and markers around it, the compass frame goes to the work surface.
    Draw_Cell(Work_Surface(), TUI_Bitmap::Misc_Backgrounds, x, y, {121, 221, 251, 241});
}
void TInterface_Blits::Draw_Tab_Highlight(int x, int y) {
    Draw_Cell(Back_Buffer(), TUI_Bitmap::Misc_Backgrounds, x, y, {122, 22, 201, 43});
}

}  // namespace vantorex
