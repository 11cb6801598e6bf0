#pragma once
// Buying a ship at a shipyard: the price test, and the player's ship
// replaced by a new one of the hull bought. The new ship takes the old one's
// place, name, heading and target; every component of the old ship,
// installed or carried, goes into the new ship's cargo hold, to be fitted at
// a spacedock; the old ship's sell value is credited and the new hull's buy
// value paid.
//
// A purchase whose components would not all fit in the new ship's hold is
// refused before anything changes: the components would otherwise be lost
// with the old ship.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/ship_classes.h"

namespace vantorex {

class TShip;
class TShip_Component_List;
struct TGame_State;

// What a ship is worth to a shipyard: the sell value of the hull it was
// built from (its class name, exactly), looked for among the hulls the
// shipyards sell first and then among the starting hulls; 0 when neither
// has it.
std::int32_t Ship_Sell_Value(const TShip& ship, const TShip_Class_Set& sold_hulls,
                             const TShip_Class_Set& starting_hulls);

// The components of the ship, installed and carried, in inventory order;
// records whose component is no longer in the registry hold nothing and are
// left out.
std::vector<std::uint16_t> Ship_Component_IDs(const TShip& ship, const TShip_Component_List& registry);

enum class TPurchase_Check {
    Ask,                 // the player can have it: ask to confirm
    Not_Enough_Credits,  // credits and the old ship's value fall short
    Hold_Too_Small,      // the old ship's components would not all fit
};
// The old ship's sell value counts towards the price, so a player can trade
// up with fewer credits than the buy value. A new ship's hold has
// kCargo_Slot_Count free slots.
TPurchase_Check Check_Ship_Purchase(std::int64_t credits, std::int32_t sell_value, std::int32_t buy_value,
                                    int component_count);

inline constexpr const char* kPurchase_Caption = "Purchase Ship";
inline constexpr const char* kPurchase_Question = "Are you sure that you wish to purchase this ship?";
inline constexpr const char* kPurchase_No_Credits = "You do not have enough credits to purchase this ship.";
inline constexpr const char* kPurchase_Hold_Too_Small =
    "The new ship's cargo hold cannot take every component of your ship. Sell or jettison some before you buy it.";

// Makes the new ship at the spot with the name, adds it to the state's
// objects and answers its ID; 0, with the reasons in errors, when it could
// not be made.
using TNew_Ship_Builder = std::function<std::uint16_t(const std::string& ship_name, double x, double y, double z,
                                                      std::vector<std::string>& errors)>;

// Replaces the player's ship: the new ship becomes the player's and takes
// the old one's heading, angles and target, the old ship's components go
// into its hold in order, the credits are settled, and the old ship is gone.
// Answers the new ship's ID. Answers 0, with the reason in errors, when
// there is no player ship, the new ship could not be made, or its hold
// cannot take every component; the game is then as it was (a new ship that
// was made is taken away again with its own components).
std::uint16_t Replace_Player_Ship(TGame_State& state, const TNew_Ship_Builder& build, std::int32_t buy_value,
                                  std::int32_t sell_value, std::vector<std::string>& errors);

}  // namespace vantorex
