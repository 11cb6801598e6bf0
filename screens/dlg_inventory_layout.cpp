/*
 * Turns the outfitting screen's fixed layout into pixel positions and back. Positions come from
 * row, column or index arithmetic on a 41-pixel pitch, and each hit test scans those positions
 * with inclusive bounds. The display option flags are filtered and grouped here, and the fading
 * message steps its strength down on Tick and reports its text by number.
 */
#include "screens/dlg_inventory_layout.h"

#include <algorithm>

#include "foundation/text.h"

namespace vantorex {

namespace {

// Inclusive at both ends, which is what makes each 40-pixel cell answer for 41 pixels.
bool Between(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

bool Cell_Contains(TCell_Point cell, int x, int y) {
    return Between(x, cell.X, cell.X + kInventory_Cell) && Between(y, cell.Y, cell.Y + kInventory_Cell);
}

TCell_Point Cargo_Cell_Position(int row, int column) {
    return {722 + kInventory_Pitch * column, 440 + kInventory_Pitch * row};
}

// Hold slots follow the installed ones, 36 per page and row by row: with 10 installed slots, page
// 2 row 1 column 2 gives 10 + 6 + 2 + 1 + 36 = 55.
int Cargo_Cell_Slot(int slot_count, int page, int row, int column) {
    return slot_count + 6 * row + column + 1 + kCargo_Page_Cells * (page - 1);
}

TCell_Point Jettison_Cell_Position(int cell) {
    // Cells run across three columns, then down: cell 5 lands in column 1, row 1, at {89, 111}.
    return {48 + kInventory_Pitch * ((cell - 1) % 3), 70 + kInventory_Pitch * ((cell - 1) / 3)};
}

int Jettison_Cell_At(int x, int y) {
    int found = 0;
    for (int i = 1; i <= kJettison_Cells; ++i)
        if (Cell_Contains(Jettison_Cell_Position(i), x, y)) found = i;
    return found;
}

TCell_Point Ship_Slot_Position(int column_offset, int row_offset) {
    return {kSlot_Area_Left + column_offset, kSlot_Area_Top + row_offset};
}

int Slot_At(const std::vector<std::uint16_t>& slot_columns, const std::vector<std::uint16_t>& slot_rows, int page,
            int x, int y) {
    const int count = static_cast<int>(std::min(slot_columns.size(), slot_rows.size()));
    int found = 0;
    // A later match overwrites an earlier one, so with overlapping cells the higher slot number
    // wins.
    for (int k = 1; k <= count; ++k) {
        const auto at = static_cast<std::size_t>(k - 1);
        if (Cell_Contains(Ship_Slot_Position(slot_columns[at], slot_rows[at]), x, y)) found = k;
    }
    // Cargo cells are tested after the installed slots and so take precedence; the installed count
    // passed on is the full column list's size.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column)
            if (Cell_Contains(Cargo_Cell_Position(row, column), x, y))
                found = Cargo_Cell_Slot(static_cast<int>(slot_columns.size()), page, row, column);
    return found;
}

int Cargo_Page_Tab_At(int x, int y) {
    if (!Between(y, 416, 439)) return 0;
    if (Between(x, 722, 803)) return 1;
    if (Between(x, 804, 885)) return 2;
    if (Between(x, 886, 967)) return 3;
    return 0;
}

// Tabs are 82 pixels wide from 722, so the marker sits one pixel inside each tab's corner.
TCell_Point Cargo_Page_Marker(int page) { return {723 + 82 * (page - 1), 417}; }

int Panel_Tab_At(int x, int y) {
    if (!Between(y, 52, 75)) return 0;
    if (Between(x, 722, 844)) return 1;
    if (Between(x, 845, 967)) return 2;
    return 0;
}

// Option 5 sits at 94 + 128 + 8 = 230, the 8 pixels opening the gap.
TCell_Point Option_Toggle_Position(int k) { return {934, 94 + 32 * (k - 1) + (k >= 5 ? 8 : 0)}; }

bool In_Slot_Key_Area(int x, int y) { return Between(x, 172, 720) && Between(y, 34, 734); }

bool Slot_Kind_Shown(const std::string& location, const TDisplay_Option_Flags& options) {
    const std::string kind = Lower_Case(location);
    if (kind == "armor" || kind == "shield") return options[0];
    if (kind == "engine") return options[1];
    if (kind == "weapon (light)" || kind == "weapon (heavy)") return options[2];
    if (kind == "hull") return options[3];
    return false;
}

void Check_Display_Option(TDisplay_Option_Flags& options, int k, bool checked) {
    if (k < 1 || k > kDisplay_Options) return;
    // Only checking empties the group; unchecking one leaves the rest as they are.
    if (checked && k >= 5)
        for (int other = 5; other <= kDisplay_Options; ++other) options[static_cast<std::size_t>(other - 1)] = false;
    options[static_cast<std::size_t>(k - 1)] = checked;
}

void TInventory_Message::Tick(int elapsed_ms) {
    if (elapsed_ms > 0) accumulated_ += elapsed_ms;
    // Time past 100 ms is dropped, not carried, so a tick takes at most one step.
    if (accumulated_ <= 100) return;
    accumulated_ = 0;
    if (level_ >= 1) level_ -= 5;
    // On reaching 0 the number and store text are cleared too, so Text stays empty until the next
    // Show.
    if (level_ <= 0) {
        level_ = 0;
        number_ = 0;
        text_.clear();
    }
}

std::string TInventory_Message::Text() const {
    if (level_ <= 0) return {};
    if (number_ == kMessage_Spacedock_Only) return "(Components can only be changed at spacedock)";
    if (number_ == kMessage_Vehicle_Type) return "(This component cannot be placed on this vehicle type)";
    if (number_ == kMessage_Store) return text_;
    return {};
}

}  // namespace vantorex
