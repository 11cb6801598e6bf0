#pragma once
// Distances between the campaign's systems in warp jumps, for jobs: how far
// each system is from a start, and the shortest route between two systems.
// Searches go breadth-first over the warp connections and visit at most
// kMax_Job_Route_Maps systems.

#include <string>
#include <string_view>
#include <vector>

namespace vantorex {

class TCampaign;

inline constexpr int kMax_Job_Route_Maps = 300;

struct TJob_Jump_Count {
    int Map_Index = 0;
    int Jumps = 0;
};

// Every system reachable from the start with its jump count, in the order
// found (the start first, at 0); empty when the start is no system.
std::vector<TJob_Jump_Count> Job_Jump_Counts(const TCampaign& campaign, std::string_view start_map_name);

// The names of the systems of a shortest route, both ends included; empty
// when either end is no system or the destination cannot be reached.
std::vector<std::string> Job_Shortest_Route(const TCampaign& campaign, std::string_view from, std::string_view to);

}  // namespace vantorex
