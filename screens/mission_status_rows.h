#pragma once
// The rows of the mission status list: the visible missions in order,
// completed and failed ones only while their filter is checked.

#include <string>
#include <vector>

namespace vantorex {

class TCampaign_Missions_List;

std::vector<int> Mission_Status_Rows(const TCampaign_Missions_List& missions, bool show_completed, bool show_failed);

struct TMission_Row_State {
    std::string Text;  // "In Progress", "Completed" or "Failed"
    unsigned char Red, Green, Blue;
};
// Completed wins over failed, as everywhere in the mission log.
TMission_Row_State Mission_Row_State(bool completed, bool failed);

}  // namespace vantorex
