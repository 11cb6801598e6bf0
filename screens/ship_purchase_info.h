#pragma once
// What a shipyard has on offer. The offer is rolled when the player enters a
// shipyard and kept while the player comes back to the same one (the same
// section of the same planet in the same system); entering any other
// shipyard rolls that one's offer, and coming back rolls again. The offer
// belongs to the game in play: a load, a new game and a death forget it.

#include <cstdint>
#include <string>
#include <vector>

#include "database/ship_classes.h"

namespace vantorex {

class Game_Random;

// Where a shipyard is: its planet section, the system and the planet's
// displayed name.
struct TShip_Purchase_Visit {
    std::string Section_Name;
    std::uint8_t Section_Type = 0;
    std::string Section_Key;
    std::string System_Name;
    std::string Planet_Name;

    friend bool operator==(const TShip_Purchase_Visit&, const TShip_Purchase_Visit&) = default;
};

class TShip_Purchase_Info {
public:
    // Enters the shipyard. The same shipyard as the last visit keeps its
    // offer (true); any other rolls a new one from the hulls (false): for
    // each hull in order, each of its sellers named as the section key (in
    // any letter case) offers it with the seller's chance in 100, so a hull
    // sold twice there may be offered twice.
    bool Visit(const TShip_Purchase_Visit& visit, const TShip_Class_Set& hulls, Game_Random& random);
    // The offer: positions of hulls in the set it was rolled from.
    const std::vector<std::uint16_t>& Offer() const { return offer_; }
    const TShip_Purchase_Visit& Last_Visit() const { return visit_; }
    bool Has_Visit() const { return visited_; }
    // Forgets the offer and the visit: the next visit rolls anew.
    void Clear();

private:
    std::vector<std::uint16_t> offer_;
    TShip_Purchase_Visit visit_;
    bool visited_ = false;
};

// The offer of the game in play.
TShip_Purchase_Info& Ship_Purchase_Info();

}  // namespace vantorex
