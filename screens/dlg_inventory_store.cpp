// The outfitting screen's store side at a spacedock: the category list, the
// store cells, buying and selling, the prices in the popup, settling on
// close and the repair prices.

#include "campaign/saved_game.h"
#include "screens/component_popup.h"
#include "screens/dlg_inventory.h"
#include "screens/held_component.h"
#include "screens/store_info.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "ui/interface_blits.h"
#include "ui/interface_sounds.h"
#include "ui/scrolling_list.h"

namespace vantorex {

void TDC_Dlg_Inventory::Load_Store(TStore_Info* store, std::uint16_t planet_id, const std::string& site_name,
                                   const std::string& site_key, std::uint8_t site_type) {
    // Only a spacedock screen that has both a store and game state loads one; in every other case
    // store_ keeps whatever it held before.
    if (mode_ != kInventory_Mode_Spacedock || !store || !state_) return;
    store_ = store;
    store_->Load_Store(*state_, planet_id, site_name, site_key, site_type);
    // The popup's buy and sell prices are set before the category list is checked, so they apply
    // even when there is no list.
    Component_Popup().Set_Store_Prices(store_->Buy_Percentage(), store_->Sell_Percentage(),
                                       store_->Buys_Illegal_Cargo());
    if (!categories_) return;
    categories_->Clear_Items();
    for (const std::string& category : store_->Categories()) categories_->Add_Item(category);
    categories_->Set_Arrows_Visible(store_->Category_Scroll_Arrows());
    // A store that has categories but no selection (0) starts on the first one. For example, three
    // categories with Selected_Category() at 0 end with category 1 selected in both the store and
    // the list.
    if (!store_->Categories().empty() && store_->Selected_Category() == 0) store_->Select_Category(1);
    categories_->Set_Item_Index(store_->Selected_Category());
}

void TDC_Dlg_Inventory::Category_Selected(int index) {
    // An index below 1 means no item, so the store's selection is left as it was.
    if (store_ && index >= 1) store_->Select_Category(index);
}

bool TDC_Dlg_Inventory::Store_Cell_Press(bool left, int x, int y) {
    // Returns false, leaving the press unhandled, when the point is on no cell (Store_Cell_At
    // gives 0) or the store, state or held item is missing. Otherwise the press counts as handled,
    // even when the store's result produces no message.
    if (!store_ || !state_ || !hand_ || Store_Cell_At(x, y) == 0) return false;
    const TStore_Result result = store_->Inventory_Store_Cell_Click(*state_, *hand_, left, x, y);
    const std::string text = Store_Result_Message(result);
    if (!text.empty()) message_.Show_Text(text);
    return true;
}

void TDC_Dlg_Inventory::Store_Sell_Slot(int slot) {
    if (!store_ || !state_) return;
    const std::string text = Store_Result_Message(store_->Sell_Slot_To_Store(*state_, slot));
    if (!text.empty()) message_.Show_Text(text);
}

void TDC_Dlg_Inventory::Settle_Store() {
    // hand_ is passed as it stands, so the store may receive null here.
    if (store_ && state_) store_->Settle_On_Close(*state_, hand_);
}

// With no store loaded, this falls back to the object Store_Info() returns, so callers always
// receive a reference.
const TStore_Info& TDC_Dlg_Inventory::Repair_Store() const { return store_ ? *store_ : Store_Info(); }

void TDC_Dlg_Inventory::Draw_Store_Cells() {
    if (!store_ || !state_ || !Interface_Blits) return;
    const auto stock = store_->Selected_Stock();
    // Cells are numbered from 1 and the stock array from 0. A stock id with no registry entry, or
    // one whose component has ID 0, leaves its cell undrawn.
    for (int cell = 1; cell <= kStore_Cells; ++cell) {
        const TShip_Component* c = state_->Registry.Get_Ship_Component(stock[static_cast<std::size_t>(cell - 1)]);
        if (c && c->ID != 0)
            Interface_Blits->Draw_Component_Picture(c->Picture_Index, Left + Store_Cell_X(cell),
                                                    Top + Store_Cell_Y(cell), false, 0);
    }
}

std::string TDC_Dlg_Inventory::Store_Title() const { return store_ ? store_->Title() : std::string(); }

std::uint16_t TDC_Dlg_Inventory::Store_Stock_At(int x, int y, TCell_Point& cell) const {
    if (!store_) return 0;
    const int at = Store_Cell_At(x, y);
    if (at == 0) return 0;
    // The cell number is 1-based, so cell 1 reads stock[0]. cell is written only for a non-zero
    // id; for 0 it keeps whatever the caller passed in.
    const std::uint16_t id = store_->Selected_Stock()[static_cast<std::size_t>(at - 1)];
    if (id != 0) cell = {Store_Cell_X(at), Store_Cell_Y(at)};
    return id;
}

}  // namespace vantorex
