/*
 * Wires the outfitting screen's Open_Repair_Options callback to the root controller. Each call
 * launches the box named by Dlg::Repair_Options and fills its two options from the quotes before
 * it shows. When the box closes, the two choices are read back and passed to the screen's
 * Repair_Options_Closed. The screen is captured by pointer and the main controller by reference,
 * so both must outlive the callback.
 */
#include "screens/dlg_inventory_repairs.h"

#include "screens/dc_main.h"
#include "screens/dlg_inventory.h"
#include "screens/dlg_repair_options.h"
#include "screens/screen_names.h"

namespace vantorex {

void Connect_Repair_Options(TDC_Dlg_Inventory& inventory, TDC_Main& main) {
    TDC_Dlg_Inventory* screen = &inventory;
    inventory.Open_Repair_Options = [screen, &main](const TRepair_Quotes& quotes) {
        const auto prepare = [quotes](TDC_Screen_Dialog& dialog) {
            auto* box = dynamic_cast<TDC_Dlg_Repair_Options*>(&dialog);
            if (!box) return;
            // The box numbers its options 1 and 2, while the quote arrays start at 0, so option k
            // reads entry k - 1.
            for (int k = 1; k <= 2; ++k)
                box->Set_Repair_Option(k, quotes.Cost[static_cast<std::size_t>(k - 1)],
                                       quotes.Affordable[static_cast<std::size_t>(k - 1)]);
        };
        // The screen outlives the box: the box is opened over it and the
        // screen takes no press while the box is up.
        const auto closed = [screen](TDC_Screen_Dialog& dialog) {
            // If the closed dialog is not a repair options box, both choices stay false, and the
            // screen is still told that the box closed.
            bool internal = false, cargo = false;
            if (const auto* box = dynamic_cast<const TDC_Dlg_Repair_Options*>(&dialog))
                box->Get_Repair_Choice(internal, cargo);
            screen->Repair_Options_Closed(internal, cargo);
        };
        return main.Launch_Sub_Dialog(Dlg::Repair_Options, prepare, closed);
    };
}

}  // namespace vantorex
