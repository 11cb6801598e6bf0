/*
 * Prices and carries out a shipyard purchase over a game state. A ship's worth comes from its
 * class name looked up among hull sets, and the purchase test weighs credits plus that worth
 * against the buy price. The replacement builds the new ship through the caller's builder and
 * checks it, then moves the old ship's components into its hold. Only then does it settle credits
 * and delete the old ship. A new ship that cannot be used is taken back, with its components
 * released from the registry.
 */
#include "campaign/ship_purchase.h"

#include "campaign/saved_game.h"
#include "space/ship.h"

namespace vantorex {

namespace {

// Answers the last hull whose Ship_Class_Name equals the name exactly; callers treat a null answer
// as no such hull.
const TClass_Starting_Player_Ship* Last_Named(const TShip_Class_Set& hulls, const std::string& name) {
    const int index = hulls.Find_Last_Exact(name, [](const TClass_Starting_Player_Ship& h) -> const std::string& {
        return h.Ship_Class_Name;
    });
    return hulls.Get(index);
}

// Takes a ship that was made for nothing out of play again, with the
// components it was built with.
void Take_Back(TGame_State& state, std::uint16_t id) {
    // The removed object is owned here and destroyed on return, so its components are released
    // first.
    std::unique_ptr<TSpace_Object> object = state.Objects->Remove_Object(id);
    if (const auto* ship = dynamic_cast<const TShip*>(object.get()))
        for (const std::uint16_t component : Ship_Component_IDs(*ship, state.Registry))
            state.Registry.Release_Component(component);
}

}  // namespace

std::int32_t Ship_Sell_Value(const TShip& ship, const TShip_Class_Set& sold_hulls,
                             const TShip_Class_Set& starting_hulls) {
    const std::string& name = ship.Object_Name();
    if (const TClass_Starting_Player_Ship* hull = Last_Named(sold_hulls, name)) return hull->Ship_Sell_Credit_Value;
    if (const TClass_Starting_Player_Ship* hull = Last_Named(starting_hulls, name))
        return hull->Ship_Sell_Credit_Value;
    return 0;
}

std::vector<std::uint16_t> Ship_Component_IDs(const TShip& ship, const TShip_Component_List& registry) {
    std::vector<std::uint16_t> ids;
    const TInventory_List& inventory = ship.Inventory();
    // Inventory indices run from 1 to the count inclusive; a record whose component the registry
    // no longer has is skipped.
    for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i)
        if (inventory.Get_Inventory_Component(registry, i))
            ids.push_back(static_cast<std::uint16_t>(inventory.Get_Inventory_Component_ID(i)));
    return ids;
}

TPurchase_Check Check_Ship_Purchase(std::int64_t credits, std::int32_t sell_value, std::int32_t buy_value,
                                    int component_count) {
    // The sum is taken in 64 bits. Credits 500, sell 300, buy 700: 800 is not below 700, so the
    // hold test decides.
    if (credits + sell_value < buy_value) return TPurchase_Check::Not_Enough_Credits;
    if (component_count > kCargo_Slot_Count) return TPurchase_Check::Hold_Too_Small;
    return TPurchase_Check::Ask;
}

std::uint16_t Replace_Player_Ship(TGame_State& state, const TNew_Ship_Builder& build, std::int32_t buy_value,
                                  std::int32_t sell_value, std::vector<std::string>& errors) {
    auto* old_ship = dynamic_cast<TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
    if (!old_ship) {
        errors.push_back("There is no ship to trade in.");
        return 0;
    }
    const std::vector<std::uint16_t> components = Ship_Component_IDs(*old_ship, state.Registry);
    // Refused before building, so no ship is made when the components could never fit a new hold.
    if (static_cast<int>(components.size()) > kCargo_Slot_Count) {
        errors.push_back(kPurchase_Hold_Too_Small);
        return 0;
    }
    const std::uint16_t old_id = state.Player_Ship_ID;
    const D3DVECTOR at = old_ship->Position();
    // Without a builder the ID is 0, which the check below treats as a failed build.
    const std::uint16_t new_id = build ? build(old_ship->Get_Ship_Name(), at.x, at.y, at.z, errors) : 0;
    auto* new_ship = dynamic_cast<TShip*>(state.Objects->Find_By_ID(new_id));
    if (!new_ship) {
        // A nonzero ID that names no ship is still taken out; a default reason is added only when
        // the builder gave none.
        if (new_id != 0) Take_Back(state, new_id);
        if (errors.empty()) errors.push_back("The new ship could not be made.");
        return 0;
    }
    // Looked up again: the builder changed the list.
    old_ship = dynamic_cast<TShip*>(state.Objects->Find_By_ID(old_id));
    if (!old_ship || new_ship->Count_Free_Cargo_Slots() < static_cast<int>(components.size())) {
        Take_Back(state, new_id);
        errors.push_back(kPurchase_Hold_Too_Small);
        return 0;
    }

    // Nothing in the state changes until every check above has passed.
    state.Player_Ship_ID = new_id;
    state.Character.Add_Credits(sell_value);
    state.Character.Subtract_Credits(buy_value);
    const TShip_Fields& was = old_ship->Fields();
    TShip_Fields& now = new_ship->Fields();
    now.Heading = now.Desired_Heading = now.Steering_Heading = was.Heading;
    now.Bank_Angle = was.Bank_Angle;
    now.Third_Angle = was.Third_Angle;
    now.Target_ID = was.Target_ID;
    for (const std::uint16_t id : components) new_ship->Add_To_Cargo(id);
    new_ship->Recalculate_Ship_Stats();
    // The components are the new ship's now: the old one leaves with none.
    old_ship->Inventory().Inventory_Clear();
    state.Objects->Queue_Deletion(old_id);
    state.Objects->Purge_Deleted();
    return new_id;
}

}  // namespace vantorex
