#pragma once
// Where things are on the outfitting screen, and which slot a point is on.
// Every position is in pixels from the screen's top-left corner, and every
// hit test includes both edges, so a 40-pixel cell answers for 41 pixels.
//
// The ship's slots are numbered as its inventory numbers them: 1 .. S for
// the S installed slots of its layout, then the 108 slots of its hold,
// shown as three pages of 6 x 6 cargo cells.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantorex {

inline constexpr int kInventory_Width = 1024;
inline constexpr int kInventory_Height = 768;
inline constexpr int kInventory_Cell = 40;
inline constexpr int kInventory_Pitch = 41;
inline constexpr int kCargo_Pages = 3;
inline constexpr int kCargo_Page_Cells = 36;
inline constexpr int kJettison_Cells = 45;
inline constexpr int kDisplay_Options = 9;

// The slot area's corner: a slot at layout offset (x, y) is drawn there.
inline constexpr int kSlot_Area_Left = 172;
inline constexpr int kSlot_Area_Top = 34;

struct TCell_Point {
    int X = 0, Y = 0;
    friend bool operator==(const TCell_Point&, const TCell_Point&) = default;
};

// The 40 x 40 cell at `cell` holds the point, edges included.
bool Cell_Contains(TCell_Point cell, int x, int y);

// Cargo cell (row, column), each 0 .. 5.
TCell_Point Cargo_Cell_Position(int row, int column);
// The slot of cargo cell (row, column) of page 1 .. 3 for a layout of
// slot_count installed slots.
int Cargo_Cell_Slot(int slot_count, int page, int row, int column);
// Jettison cell 1 .. 45: three columns down the left panel.
TCell_Point Jettison_Cell_Position(int cell);
int Jettison_Cell_At(int x, int y);  // 1 .. 45, 0 for none
// Installed slot k's cell from the layout's offsets.
TCell_Point Ship_Slot_Position(int column_offset, int row_offset);

// The slot under the point: the last one whose cell holds it, the installed
// slots first (shown or not), then the cargo cells of the page. 0 for none.
int Slot_At(const std::vector<std::uint16_t>& slot_columns, const std::vector<std::uint16_t>& slot_rows, int page,
            int x, int y);

// The cargo page tab (1 .. 3) under the point, 0 for none.
int Cargo_Page_Tab_At(int x, int y);
TCell_Point Cargo_Page_Marker(int page);
// 1 the statistics tab, 2 the options tab, 0 neither.
int Panel_Tab_At(int x, int y);
// Display option toggle k (1 .. 9): a gap splits the filters from the figures.
TCell_Point Option_Toggle_Position(int k);
// The keys that act on the slot under the mouse do so only over the slots.
bool In_Slot_Key_Area(int x, int y);

// Options 1 .. 4 choose which installed slots are drawn by their kind (the
// layout's location name, compared in lower case).
using TDisplay_Option_Flags = std::array<bool, kDisplay_Options>;
bool Slot_Kind_Shown(const std::string& location, const TDisplay_Option_Flags& options);
// Options 5 .. 9 are a group: checking one unchecks the others of the group.
void Check_Display_Option(TDisplay_Option_Flags& options, int k, bool checked);

// The fading line under the slots: shown at full strength, then 5 weaker
// every 100 ms of the system clock, gone after 51 steps.
inline constexpr int kMessage_Spacedock_Only = 1;
inline constexpr int kMessage_Vehicle_Type = 2;
inline constexpr int kMessage_Store = 3;
class TInventory_Message {
public:
    void Show(int number) {
        level_ = 255;
        number_ = number;
        text_.clear();
    }
    // A line of the store's (number 3).
    void Show_Text(const std::string& text) {
        Show(kMessage_Store);
        text_ = text;
    }
    // Elapsed milliseconds of the system clock.
    void Tick(int elapsed_ms);
    int Level() const { return level_; }
    int Number() const { return number_; }
    // The text of the message shown; empty for none.
    std::string Text() const;

private:
    int level_ = 0;
    int number_ = 0;
    int accumulated_ = 0;
    std::string text_;
};

}  // namespace vantorex
