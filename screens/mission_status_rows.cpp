/*
 * Picks which rows of the missions list the status screen shows, and gives each row its status
 * text and colour.
 */
#include "screens/mission_status_rows.h"

#include "campaign/mission_log.h"

namespace vantorex {

std::vector<int> Mission_Status_Rows(const TCampaign_Missions_List& missions, bool show_completed, bool show_failed) {
    std::vector<int> rows;
    for (int i = 1; i <= missions.Count(); ++i) {
        const TCampaign_Mission* mission = missions.Get_Mission(i);
        if (!mission || !mission->Visible) continue;
        // A mission that is both completed and failed is filtered as completed, the same way
        // Mission_Row_State treats it.
        if (mission->Completed) {
            if (show_completed) rows.push_back(i);
        } else if (mission->Failed) {
            if (show_failed) rows.push_back(i);
        } else {
            rows.push_back(i);
        }
    }
    return rows;
}

TMission_Row_State Mission_Row_State(bool completed, bool failed) {
    // The colour values are red, green and blue bytes: green for completed, red for failed, yellow
    // in progress.
    if (completed) return {"Completed", 0, 255, 0};
    if (failed) return {"Failed", 255, 0, 0};
    return {"In Progress", 255, 255, 0};
}

}  // namespace vantorex
