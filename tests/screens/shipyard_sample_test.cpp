// The shipyard over the sample campaign: the Haldenport yard's offer, and
// the starting scout traded for a hauler built from the campaign's own
// hulls, meshes and slot layouts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "campaign/game_assembly.h"
#include "campaign/ship_purchase.h"
#include "foundation/error_reports.h"
#include "screens/dlg_ship_purchase.h"
#include "screens/game_session_live.h"
#include "screens/ship_purchase_info.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

namespace fs = std::filesystem;

// Runs on the live sample-campaign session, so the yard, its hulls, meshes and slot layouts all
// come from the campaign's content rather than from definitions made in the test.
class Shipyard_Sample : public TLive_Sample_Session {};

TEST_F(Shipyard_Sample, TheScoutIsTradedForAHaulerWithEveryComponentInItsHold) {
    Start_Career();
    if (HasFatalFailure()) return;
    TGame_State& state = *Live.State();
    TPath_Settings& paths = Paths;
    // The scout's component IDs are read before the trade so the new ship's hold can later be
    // compared with them, in the same order.
    const auto* scout = dynamic_cast<const TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
    ASSERT_NE(scout, nullptr);
    const std::vector<std::uint16_t> old_components = Ship_Component_IDs(*scout, state.Registry);
    ASSERT_FALSE(old_components.empty());
    const std::uint16_t old_id = state.Player_Ship_ID;

    TShip_Purchase_Info info;
    TDC_Dlg_Ship_Purchase dialog(nullptr, nullptr, &state, &paths, info);
    dialog.Setup_At("Dlg Ship Purchase", 0, 0, true);
    // Section type 1 with the key "haldenport yard" is the shipyard the sample campaign's hulls
    // name as a seller.
    dialog.Open_Shipyard(0, "Haldenport Shipyard", "haldenport yard", 1);
    const std::vector<std::string> rows = dialog.Rows();
    EXPECT_THAT(rows, ::testing::IsSupersetOf({"Wayfarer Scout", "Bastion Hauler"}));
    const auto hauler = std::find(rows.begin(), rows.end(), "Bastion Hauler");
    ASSERT_NE(hauler, rows.end());
    // The row index from the search counts from zero, while the hull list numbers its items from
    // 1, hence the added one.
    dialog.Hull_List().Set_Item_Index(static_cast<int>(hauler - rows.begin()) + 1);
    dialog.Show_Selected_Hull();
    ASSERT_NE(dialog.Selected_Layout(), nullptr) << "the hauler's slot layout";
    EXPECT_EQ(dialog.Current_Sell_Value(), 5400) << "the scout's sell value";

    // 8,600 credits plus the scout's 5,400 sell value is exactly the hauler's 14,000, so the
    // balance must end at zero.
    state.Character.Credits = 8600;  // with the scout, exactly the hauler's 14,000
    // "Button 2" is the dialog's purchase button; it raises the "Purchase Question", whose own
    // "Button 2" confirms.
    dialog.Purchase_Button().OnClick("Button 2");
    ASSERT_NE(dialog.Message(), nullptr);
    ASSERT_EQ(dialog.Message()->Name, "Purchase Question");
    dialog.Message()->Button_Click("Button 2");
    // Removing the closed message and then firing the timer lets the dialog carry out the
    // confirmed purchase, as it would in a running window.
    dialog.m_Kill_Any_Dead_Controls();
    dialog.TimerFired();

    ASSERT_NE(dialog.New_Ship_ID(), 0);
    EXPECT_EQ(state.Player_Ship_ID, dialog.New_Ship_ID());
    EXPECT_EQ(state.Objects->Find_By_ID(old_id), nullptr);
    EXPECT_EQ(state.Character.Credits, 0);
    const auto* ship = dynamic_cast<const TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Object_Name(), "Bastion Hauler");
    EXPECT_EQ(ship->Get_Ship_Name(), "Salt and Iron");
    std::vector<std::uint16_t> carried, installed;
    const TInventory_List& inventory = ship->Inventory();
    // An inventory slot beyond the ship's slot count means the item is carried in the hold; lower
    // slots are installed in the hull.
    for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i)
        (inventory.Get_Inventory_Slot(i) > ship->Slot_Count() ? carried : installed)
            .push_back(static_cast<std::uint16_t>(inventory.Get_Inventory_Component_ID(i)));
    EXPECT_EQ(carried, old_components) << "the scout's components, in order, in the hold";
    EXPECT_FALSE(installed.empty()) << "the hauler comes with its own";
    // Every moved component must still be found in the registry, so the trade kept their records
    // alive.
    for (const std::uint16_t id : carried) EXPECT_NE(state.Registry.Get_Ship_Component(id), nullptr);
}

}  // namespace
}  // namespace vantorex::test
