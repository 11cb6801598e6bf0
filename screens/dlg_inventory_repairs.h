#pragma once
// The outfitting screen's repairs go through the repair options box, which
// the root controller opens by its name "Repair Options": the screen's
// quotes go into the box, and the box's choice comes back to the screen
// when it closes.

namespace vantorex {

class TDC_Dlg_Inventory;
class TDC_Main;

// The screen's Repair button opens the box through the root controller.
void Connect_Repair_Options(TDC_Dlg_Inventory& inventory, TDC_Main& main);

}  // namespace vantorex
