#pragma once
// Where the warp connections of a campaign arrive: a system's entrance table
// (worked out when its map is made) gives the spot of each entrance number;
// every connection into that system takes the spot of its destination
// entrance as its arrival point, and each of the system's own connections the
// spot of its own entrance as its place in the system.

#include <vector>
#include <string>

#include "space/map_instantiation.h"

namespace vantorex {

class TCampaign;
class TClass_Campaign;

// The first position of the table with that entrance number; false (and the
// values untouched) when there is none.
bool Find_Entrance_Position(const std::vector<TMap_Entrance_Position>& entrances, std::uint16_t entrance, double& x,
                            double& y, double& z);

// For each connection c of each defined map k whose destination is map i:
// the arrival point of the campaign's connection c of map k, or the line
// "Error Entrance Not Found  - For Map i: Map k Connection c has destination
// entrance e." when map i's table lacks entrance e.
void Check_Map_Entrances(const TClass_Campaign& definition, int map_index, TCampaign& campaign,
                         std::vector<std::string>& errors, const std::vector<TMap_Entrance_Position>& entrances);

}  // namespace vantorex
