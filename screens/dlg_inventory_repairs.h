#pragma once
// The outfitting screen's repairs go through the repair options box, which
// the root controller opens by its name "Dlg Repair Options": the screen's
// quotes go into the box, and the box's choice comes back to the screen
// when it closes.

#include <cstdint>

namespace vantorex {

class TDC_Dlg_Inventory;
class TDC_Main;

// What the outfitting screen needs of the repair options box.
class TRepair_Options_Box {
public:
    virtual ~TRepair_Options_Box() = default;
    // Repair k (1 internal, 2 cargo): its price and whether it covers all.
    virtual void Set_Repair_Option(int k, std::int32_t cost, bool affordable) = 0;
    // Both false unless the box was accepted.
    virtual void Get_Repair_Choice(bool& internal, bool& cargo) const = 0;
};

// The screen's Repair button opens the box through the root controller.
void Connect_Repair_Options(TDC_Dlg_Inventory& inventory, TDC_Main& main);

}  // namespace vantorex
