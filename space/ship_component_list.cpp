/*
 * Keeps every component in a cell whose number is its ID, and keeps cells_, stamps_ and
 * first_maybe_empty_ in step. Adding, emptying and loading each update all three, so IDs stay put,
 * the search for a free cell starts late, and a cell's stamp changes whenever its content does.
 * Releasing also trims the empty cells at the end.
 */
#include "space/ship_component_list.h"

#include <algorithm>

#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "foundation/value_lists.h"

namespace vantorex {

std::uint32_t TShip_Component_List::Cell_Stamp(int id) const {
    if (id < 1 || id > Get_Component_Count()) return 0;
    const auto index = static_cast<std::size_t>(id - 1);
    // Only a full cell holds a stamp (emptying a cell takes it back), so a
    // stamp answers without reading the cell.
    if (index < stamps_.size() && stamps_[index] != 0) return stamps_[index];
    // A full cell with no stamp yet (after a load or a trim of stamps_) receives one now, so
    // asking twice answers the same number.
    if (!cells_[index]) return 0;
    if (stamps_.size() < cells_.size()) stamps_.resize(cells_.size(), 0);
    if (stamps_[index] == 0) stamps_[index] = Next_Stamp();
    return stamps_[index];
}

std::uint16_t TShip_Component_List::Add_Component(const TShip_Component& component) {
    // A release may have popped cells since the last search, leaving the search start past the
    // end.
    first_maybe_empty_ = std::min(first_maybe_empty_, cells_.size());
    const auto empty = std::find(cells_.begin() + static_cast<std::ptrdiff_t>(first_maybe_empty_), cells_.end(), nullptr);
    // Cells full, empty, full: the search finds index 1 and the copy gets ID 2; the next search
    // starts at that cell.
    first_maybe_empty_ = static_cast<std::size_t>(empty - cells_.begin());
    if (empty == cells_.end()) return Add_Component_With_ID(component, 0);
    return Add_Component_With_ID(component, static_cast<int>(first_maybe_empty_) + 1);
}

std::uint16_t TShip_Component_List::Add_Component_With_ID(const TShip_Component& component, int id) {
    if (id == 0) {
        // Checked before growing, so ID 65535 is the last one handed out.
        if (Get_Component_Count() >= Max_Component_Cells) throw ERange_Error("The component registry is full");
        cells_.emplace_back();
        id = Get_Component_Count();
    }
    // Runs after an append too, where the new ID always passes.
    if (id < 1 || id > Get_Component_Count()) throw EListError();
    auto copy = std::make_unique<TShip_Component>(component);
    copy->ID = static_cast<std::uint16_t>(id);
    // Assigning over the old pointer frees whatever the cell held before.
    cells_[static_cast<std::size_t>(id - 1)] = std::move(copy);
    if (stamps_.size() < cells_.size()) stamps_.resize(cells_.size(), 0);
    // Even a replacement gets a fresh stamp, so a holder of the old pointer sees the cell changed.
    stamps_[static_cast<std::size_t>(id - 1)] = Next_Stamp();
    return static_cast<std::uint16_t>(id);
}

void TShip_Component_List::Empty_Cell(int id) {
    // No range check here; both callers check the ID first.
    const auto index = static_cast<std::size_t>(id - 1);
    cells_[index].reset();
    if (index < stamps_.size()) stamps_[index] = 0;
    first_maybe_empty_ = std::min(first_maybe_empty_, index);
}

void TShip_Component_List::Delete_Ship_Component(int id) {
    if (id < 1 || id > Get_Component_Count()) throw EListError();
    Empty_Cell(id);
}

void TShip_Component_List::Release_Component(int id) {
    if (id < 1 || id > Get_Component_Count()) return;
    // Cells A, empty, B: releasing 3 leaves only A. Every popped cell is empty, so its stamp is
    // already 0.
    Empty_Cell(id);
    while (!cells_.empty() && cells_.back() == nullptr) cells_.pop_back();
}

void TShip_Component_List::Release_Components(const TWordList& ids) {
    for (const std::uint16_t id : ids) Release_Component(id);
}

bool TShip_Component_List::Save_Ship_Component_List(TValue_Writer& writer) const {
    return Write_Record(writer, *this);
}

bool TShip_Component_List::Load_Ship_Component_List(TValue_Reader& reader) { return Read_Record(reader, *this); }

void TShip_Component_List::Cells_Read() {
    for (std::size_t cell = 0; cell < cells_.size(); ++cell)
        if (cells_[cell]) cells_[cell]->ID = static_cast<std::uint16_t>(cell + 1);
    // A load can leave empty cells anywhere, so the search starts over at the first cell.
    first_maybe_empty_ = 0;
    // Every cell holds a component read afresh: none keeps a stamp of what
    // it held before, so whoever kept one reads the cell again.
    stamps_.clear();
}

}  // namespace vantorex
