#pragma once
// The first step of a new game: the running campaign takes over what it
// keeps of the campaign definition (the names of its data files, the map
// geometry and scaling, the races and their allies, speech, restricted
// sites, target-type offsets, music, lighting) and gets one system per
// defined map with its warp connections. The systems' planets, sites and
// arrival points come later, as each map is instantiated.

#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "database/class_campaign.h"

namespace vantorex {

// Replaces the campaign's definition part with the definition's and builds
// its systems. A definition the game cannot run is refused: false, with one
// error line per reason, and the campaign is left as it was. Refused are
// more races than the allies matrix holds and a grid square size of 0 or
// below (the grid would divide by it).
bool Take_Over_Campaign_Definition(TCampaign& campaign, const TClass_Campaign& definition,
                                   std::vector<std::string>& error_lines);

}  // namespace vantorex
