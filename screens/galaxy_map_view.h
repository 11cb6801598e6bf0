#pragma once
// The galaxy map's chart without its window: the 121 x 121 grid of 20-pixel
// cells, each quadrant-map system covering a block of 2 x 2 cells, the view
// that scrolls over it, and the geometry of its link lines. The dialog draws
// from it; tests check the arithmetic at its edges.

#include <array>
#include <cstdint>
#include <string>

namespace vantorex {

class TQuadrant_Map_System;
class TQuadrant_Map_System_List;

struct TMap_Point {
    int X = 0;
    int Y = 0;
    bool operator==(const TMap_Point&) const = default;
};

// The colour and the 12 x 12 marker of a link type in the misc-backgrounds
// bitmap; an unknown type draws as type 1.
struct TGalaxy_Link_Style {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    TMap_Point Marker;
};
TGalaxy_Link_Style Galaxy_Link_Style(int link_type);

// Top-left of the 40 x 40 icon of a system type (1..8) in the
// misc-backgrounds bitmap; an unknown type gives the icon of type 1.
TMap_Point Type_Icon_Position(int system_type);

// Both ends pulled `amount` pixels toward each other along the line. On a
// line shorter than twice that they pass each other: between neighbouring
// systems the link still shows, each marker by the far system.
void Shorten_Line(TMap_Point& a, TMap_Point& b, int amount);

class TGalaxy_Map_View {
public:
    static constexpr int kCells = 121;
    static constexpr int kCell_Pixels = 20;
    static constexpr int kLink_Shortening = 35;
    // A system's position on the quadrant map must lie in 1..60: its block
    // covers cells 2(x - 1) and 2(x - 1) + 1.
    static constexpr int kLargest_Position = 60;

    TGalaxy_Map_View(int screen_width, int screen_height);

    // Fills the grid from the map (systems outside 1..60 left off it) and
    // starts the view on the system named current_map_name.
    void Build(const TQuadrant_Map_System_List& systems, const std::string& current_map_name);

    static bool Position_On_Grid(int x, int y) {
        return x >= 1 && x <= kLargest_Position && y >= 1 && y <= kLargest_Position;
    }

    // The system index of a grid cell; 0 when empty or off the grid.
    int Cell(int column, int row) const;

    void Scroll(int columns, int rows);
    // A click at a pixel of the map area brings that cell near the middle.
    void Click(int x, int y);
    void Clamp();

    // The pixel centre of a system's block as the view shows it.
    TMap_Point Block_Centre(const TQuadrant_Map_System& system) const;
    // Whether a pixel lies in the cells the screen shows.
    bool In_Shown_Area(const TMap_Point& p) const;

    int View_Column = 0;
    int View_Row = 0;
    int Current_System = 0;
    int Visible_Columns() const { return visible_columns_; }
    int Visible_Rows() const { return visible_rows_; }

private:
    int visible_columns_;
    int visible_rows_;
    int half_columns_;
    int half_rows_;
    std::array<std::array<std::int32_t, kCells>, kCells> cells_{};
};

}  // namespace vantorex
