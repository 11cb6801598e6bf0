#pragma once
// The component registry: every component in the game (installed, carried,
// floating in a cargo pod, on a store's shelf) lives here, and everything
// else knows it by its ID, which is the number of its cell. The game owns one
// registry and hands it to whatever needs components; tests make their own.
//
// A freed cell stays empty, so no other component's ID changes, and the next
// new component takes the first empty cell.

#include <cstdint>
#include <memory>
#include <vector>

#include "space/ship_component.h"

namespace vantorex {

class TValue_Reader;
class TValue_Writer;
class TWordList;

// IDs are 16-bit, so this is the most cells the registry can have.
inline constexpr int Max_Component_Cells = 65535;

class TShip_Component_List {
public:
    // The component with that ID; null for 0, an ID past the last cell and an
    // empty cell.
    // Worked here, where the callers see it: every walk over a ship's
    // components asks it once per record, many times a step.
    TShip_Component* Get_Ship_Component(int id) {
        if (id < 1 || id > Get_Component_Count()) return nullptr;
        return cells_[static_cast<std::size_t>(id - 1)].get();
    }
    const TShip_Component* Get_Ship_Component(int id) const {
        if (id < 1 || id > Get_Component_Count()) return nullptr;
        return cells_[static_cast<std::size_t>(id - 1)].get();
    }

    // A number that is new each time a component is stored in the cell (0
    // for an empty cell): a holder that keeps what it read of a component
    // knows by it, with the pointer, that the cell still holds the same one
    // without reading the component itself.
    std::uint32_t Cell_Stamp(int id) const;

    // Number of cells, empty ones included.
    int Get_Component_Count() const { return static_cast<int>(cells_.size()); }

    // Stores a copy of the template in the first empty cell, or in a new cell
    // at the end, and answers its ID; the copy's ID is set to it and the
    // template stays the caller's. A registry whose 65535 cells are all full
    // raises ERange_Error rather than hand out an ID that wraps to 0.
    std::uint16_t Add_Component(const TShip_Component& component);
    // Stores a copy in the cell of that ID, freeing any component there; ID 0
    // appends a cell. Any other ID past the last cell raises EListError.
    std::uint16_t Add_Component_With_ID(const TShip_Component& component, int id);

    // Frees the component and leaves its cell empty. An ID outside 1 .. the
    // cell count raises EListError; an empty cell stays empty.
    void Delete_Ship_Component(int id);

    // For the holder a component leaves for good (a destroyed ship, a
    // detonated mine, a purged cargo pod, a used-up item, a sold or jettisoned
    // component): frees it, and drops the empty cells at the end so the
    // registry and the saved systems do not grow over a career. An ID of 0,
    // past the last cell or of an empty cell is ignored, so a holder may
    // release what it holds without checking it first. Each component has one
    // holder at a time, so the holder that lets it go is its last.
    void Release_Component(int id);
    // Releases every ID of the list (a whole inventory).
    void Release_Components(const TWordList& ids);

    // Frees every component and removes every cell.
    void Clear_Components() {
        cells_.clear();
        stamps_.clear();
        first_maybe_empty_ = 0;
    }

    // The registry section of a system's map file: a word (cell count), then
    // per cell a word 1 and the component's record, or a word 0 for an empty
    // cell. Loading replaces the registry only when the whole section was
    // read, with every component's ID set to its cell and empty cells kept
    // empty; a cell marked other than 0 or 1 or a damaged record raises
    // Game_Error and leaves the registry as it was. Both answer true.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Record(self.cells_);
        io.On_Read(self, [](auto& registry) { registry.Cells_Read(); });
    }
    bool Save_Ship_Component_List(TValue_Writer& writer) const;
    bool Load_Ship_Component_List(TValue_Reader& reader);

private:
    void Empty_Cell(int id);
    // Each component read takes its cell as its ID.
    void Cells_Read();

    std::vector<std::unique_ptr<TShip_Component>> cells_;  // ID i in cells_[i - 1]
    // The stamp of each cell as far as one was handed out (0: none yet, or
    // emptied since); a full cell without one (a registry read from a saved
    // system) gets one when first asked. Stamps are not handed out twice.
    mutable std::vector<std::uint32_t> stamps_;
    mutable std::uint32_t last_stamp_ = 0;
    std::uint32_t Next_Stamp() const {
        if (++last_stamp_ == 0) last_stamp_ = 1;
        return last_stamp_;
    }
    // Every cell before this index is full, so the search for an empty one
    // starts here rather than at the first cell every time.
    std::size_t first_maybe_empty_ = 0;
};

}  // namespace vantorex
