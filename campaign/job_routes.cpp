/*
 * Answers jump distances and shortest routes with one breadth-first search over the campaign's
 * warp connections. Search uses `found` as both its result and its queue, and records in
 * `previous` the system each one was first reached from. Job_Jump_Counts returns `found` as it is,
 * while Job_Shortest_Route discards it and walks `previous` back from the destination.
 */
#include "campaign/job_routes.h"

#include <algorithm>

#include "campaign/campaign.h"

namespace vantorex {

namespace {

// Breadth-first from the start; `previous` tells each found system where it
// was reached from (0 for the start).
std::vector<TJob_Jump_Count> Search(const TCampaign& campaign, int start, std::vector<int>& previous) {
    std::vector<TJob_Jump_Count> found;
    // Sized Map_Count + 1 so 1-based map numbers index it directly, with -1 for unreached; it is
    // filled before the start check, so callers can index it even for a bad start.
    previous.assign(static_cast<std::size_t>(campaign.Map_Count()) + 1, -1);
    if (start < 1 || start > campaign.Map_Count()) return found;
    previous[static_cast<std::size_t>(start)] = 0;
    found.push_back({start, 0});
    // Both loops stop once kMax_Job_Route_Maps systems are found, so systems past the cap stay at
    // -1 and count as unreachable.
    for (std::size_t next = 0; next < found.size() && found.size() < kMax_Job_Route_Maps; ++next) {
        const TJob_Jump_Count here = found[next];
        const TCampaign_Map* map = campaign.Get_Campaign_Map(here.Map_Index);
        if (map == nullptr) continue;
        for (int c = 1; c <= map->Connection_Count() && found.size() < kMax_Job_Route_Maps; ++c) {
            const TCampaign_Map_Connection* connection = map->Connections.Get(c);
            if (connection == nullptr) continue;
            const int to = connection->Destination_Map_Number;
            // The first visit wins: in breadth-first order it already has the fewest jumps.
            if (to < 1 || to > campaign.Map_Count() || previous[static_cast<std::size_t>(to)] != -1) continue;
            previous[static_cast<std::size_t>(to)] = here.Map_Index;
            found.push_back({to, here.Jumps + 1});
        }
    }
    return found;
}

}  // namespace

std::vector<TJob_Jump_Count> Job_Jump_Counts(const TCampaign& campaign, std::string_view start_map_name) {
    std::vector<int> previous;
    return Search(campaign, campaign.Find_Campaign_Map(start_map_name), previous);
}

std::vector<std::string> Job_Shortest_Route(const TCampaign& campaign, std::string_view from, std::string_view to) {
    std::vector<int> previous;
    const int destination = campaign.Find_Campaign_Map(to);
    Search(campaign, campaign.Find_Campaign_Map(from), previous);
    std::vector<std::string> route;
    // Find_Campaign_Map gives 0 for an unknown name, and an unknown start leaves every entry at
    // -1, so both cases return empty.
    if (destination == 0 || previous[static_cast<std::size_t>(destination)] == -1) return route;
    // Follows `previous` back to the start's 0; for 3 -> 7 -> 5 this pushes 5, 7, 3, which the
    // reverse turns around.
    for (int at = destination; at != 0; at = previous[static_cast<std::size_t>(at)])
        route.push_back(campaign.Get_Campaign_Map(at)->Name);
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace vantorex
