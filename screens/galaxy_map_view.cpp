/*
 * Lays out the galaxy chart on a 121 x 121 grid of 20-pixel cells, where each system fills a 2 x 2
 * block holding its 1-based list index and 0 marks an empty cell. The view's top-left cell moves
 * through Build, Scroll and Click, and each of these ends in Clamp so the screen never shows cells
 * past the grid. Free functions give a link type's colour and marker, a system type's icon and the
 * pulled-in ends of a link line.
 */
#include "screens/galaxy_map_view.h"

#include <algorithm>
#include <cmath>

#include "campaign/galaxy_map_state.h"

namespace vantorex {

TGalaxy_Link_Style Galaxy_Link_Style(int link_type) {
    static constexpr std::array<TGalaxy_Link_Style, 8> styles = {{
        {75, 116, 236, {161, 67}},
        {116, 236, 75, {173, 67}},
        {235, 48, 74, {185, 67}},
        {236, 234, 75, {197, 67}},
        {192, 119, 182, {161, 79}},
        {195, 151, 125, {173, 79}},
        {238, 166, 82, {185, 79}},
        {145, 179, 141, {197, 79}},
    }};
    // Any type outside 1..8 falls back to type 1's entry, so the index link_type - 1 always stays
    // in 0..7.
    if (link_type < 1 || link_type > 8) link_type = 1;
    return styles[link_type - 1];
}

TMap_Point Type_Icon_Position(int system_type) {
    if (system_type < 1 || system_type > 8) system_type = 1;
    // Four icons per row, 40 pixels apart: type 6 gives column (6 - 1) % 4 = 1, so x 40, and the
    // lower row, y 107.
    return {40 * ((system_type - 1) % 4), system_type <= 4 ? 67 : 107};
}

void Shorten_Line(TMap_Point& a, TMap_Point& b, int amount) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Two ends on one point give no direction to pull along.
    if (length == 0) return;
    // Each axis is rounded on its own: a (0,0), b (30,40), amount 35 gives length 50, ox 21, oy
    // 28, so a becomes (21,28) and b (9,12), and the ends have crossed.
    const int ox = static_cast<int>(std::lround(dx * amount / length));
    const int oy = static_cast<int>(std::lround(dy * amount / length));
    a = {a.X + ox, a.Y + oy};
    b = {b.X - ox, b.Y - oy};
}

// Negative sizes count as 0, and partial cells are dropped: 810 pixels wide gives 40 columns and a
// half of 20.
TGalaxy_Map_View::TGalaxy_Map_View(int screen_width, int screen_height)
    : visible_columns_(std::max(screen_width, 0) / kCell_Pixels),
      visible_rows_(std::max(screen_height, 0) / kCell_Pixels),
      half_columns_(visible_columns_ / 2),
      half_rows_(visible_rows_ / 2) {}

void TGalaxy_Map_View::Build(const TQuadrant_Map_System_List& systems, const std::string& current_map_name) {
    // The grid, the current system and the view all start over, so a rebuilt map keeps nothing
    // from the previous one.
    for (auto& row : cells_) row.fill(0);
    Current_System = 0;
    View_Column = View_Row = 0;
    for (int i = 1; i <= systems.Count(); ++i) {
        const TQuadrant_Map_System* system = systems.Get_Quadrant_System(i);
        // A system placed off the grid would write past its edge; the
        // content checker reports it and the chart leaves it off.
        if (!system || !Position_On_Grid(system->X, system->Y)) continue;
        // Position x covers columns 2(x - 1) and 2(x - 1) + 1: x 1 gives 0 and 1, x 60 gives 118
        // and 119.
        const int column = 2 * (system->X - 1);
        const int row = 2 * (system->Y - 1);
        for (int dc = 0; dc < 2; ++dc)
            for (int dr = 0; dr < 2; ++dr) cells_[column + dc][row + dr] = i;
        // When no name matches, Current_System stays 0 and the view stays at 0,0; when several
        // match, the last one wins.
        if (system->Name == current_map_name) {
            Current_System = i;
            View_Column = column - half_columns_ + 2;
            View_Row = row - half_rows_ + 2;
        }
    }
    // A system near an edge gives a negative or too-large start, which Clamp pulls back.
    Clamp();
}

int TGalaxy_Map_View::Cell(int column, int row) const {
    // Out-of-grid cells read as empty, so callers may probe past the edges.
    if (column < 0 || column >= kCells || row < 0 || row >= kCells) return 0;
    return cells_[column][row];
}

void TGalaxy_Map_View::Scroll(int columns, int rows) {
    View_Column += columns;
    View_Row += rows;
    Clamp();
}

void TGalaxy_Map_View::Click(int x, int y) {
    // With 40 visible columns, a click at x 100 hits view cell 5, and the view moves by 5 - 20 + 2
    // = -13 columns.
    View_Column += x / kCell_Pixels - half_columns_ + 2;
    View_Row += y / kCell_Pixels - half_rows_ + 2;
    Clamp();
}

void TGalaxy_Map_View::Clamp() {
    // The largest start is 120 minus the visible count (80 for 40 columns); a screen wider than
    // the grid makes that negative, and max holds it at 0.
    View_Column = std::max(0, std::min(View_Column, kCells - 1 - visible_columns_));
    View_Row = std::max(0, std::min(View_Row, kCells - 1 - visible_rows_));
}

TMap_Point TGalaxy_Map_View::Block_Centre(const TQuadrant_Map_System& system) const {
    // The block's second cell starts at its centre pixel: x 3 with view column 0 gives (5 - 0) *
    // 20 = 100, the middle of pixels 80..119.
    return {(2 * (system.X - 1) + 1 - View_Column) * kCell_Pixels, (2 * (system.Y - 1) + 1 - View_Row) * kCell_Pixels};
}

bool TGalaxy_Map_View::In_Shown_Area(const TMap_Point& p) const {
    // Half-open on the right and bottom: the pixel at visible_columns * 20 is outside.
    return p.X >= 0 && p.Y >= 0 && p.X < visible_columns_ * kCell_Pixels && p.Y < visible_rows_ * kCell_Pixels;
}

}  // namespace vantorex
