/*
 * Rolls the shipyard offer and keeps it in one shared instance for the game in play.
 */
#include "screens/ship_purchase_info.h"

#include "foundation/general_routines.h"
#include "foundation/text.h"

namespace vantorex {

bool TShip_Purchase_Info::Visit(const TShip_Purchase_Visit& visit, const TShip_Class_Set& hulls,
                                Game_Random& random) {
    // The first visit always rolls, since visited_ starts false; a repeat of the same visit
    // returns before the offer is cleared.
    if (visited_ && visit == visit_) return true;
    visit_ = visit;
    visited_ = true;
    offer_.clear();
    const std::string key = Lower_Case(visit.Section_Key);
    for (int i = 1; i <= hulls.Count(); ++i) {
        const TClass_Starting_Player_Ship* hull = hulls.Get(i);
        if (!hull) continue;
        for (std::size_t k = 0; k < hull->Seller_IDs.size(); ++k) {
            if (Lower_Case(hull->Seller_IDs[k]) != key) continue;
            const int item = static_cast<int>(k) + 1;
            // A seller with no chance listed counts as 0 and never offers; a chance of 30 offers
            // the hull when the roll of 1 to 100 is 30 or less.
            const int chance = item <= hull->Seller_Chances.Count() ? hull->Seller_Chances.Get_Item(item) : 0;
            if (Random_Range(random, 1, 100) <= chance) offer_.push_back(static_cast<std::uint16_t>(i));
        }
    }
    return false;
}

void TShip_Purchase_Info::Clear() {
    offer_.clear();
    visit_ = {};
    visited_ = false;
}

TShip_Purchase_Info& Ship_Purchase_Info() {
    static TShip_Purchase_Info info;
    return info;
}

}  // namespace vantorex
