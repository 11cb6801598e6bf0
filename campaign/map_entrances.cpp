/*
 * Fills warp connection coordinates from one system's entrance table. Every connection elsewhere
 * that leads into map_index gets its arrival point (First_*), and each of the system's own
 * connections gets its in-system point (Second_*). Check_Map_Entrances scans the definition's maps
 * for connections aimed at map_index and looks up their destination entrance with
 * Find_Entrance_Position. A miss is reported in `errors` and leaves that connection unchanged.
 */
#include "campaign/map_entrances.h"

#include "campaign/campaign.h"
#include "database/class_campaign.h"

namespace vantorex {

bool Find_Entrance_Position(const std::vector<TMap_Entrance_Position>& entrances, std::uint16_t entrance, double& x,
                            double& y, double& z) {
    for (const TMap_Entrance_Position& position : entrances)
        if (position.Entrance == entrance) {
            x = position.X, y = position.Y, z = position.Z;
            return true;
        }
    return false;
}

void Check_Map_Entrances(const TClass_Campaign& definition, int map_index, TCampaign& campaign,
                         std::vector<std::string>& errors, const std::vector<TMap_Entrance_Position>& entrances) {
    for (int k = 1; k <= definition.Maps.Count(); ++k) {
        const TClass_Campaign_Map* defined = definition.Maps.Get(k);
        // Campaign map k is paired with definition map k by number. It may be null while the
        // definition exists, and then only the error check runs.
        TCampaign_Map* map = campaign.Get_Campaign_Map(k);
        if (!defined) continue;
        for (int c = 1; c <= defined->Connection_Count(); ++c) {
            const TCampaign_Connection connection = defined->Get_Connection(c);
            if (connection.Destination_Map_Number != map_index) continue;
            double x = 0, y = 0, z = 0;
            // The coordinates start at 0 but reach the connection only when the entrance is found.
            if (!Find_Entrance_Position(entrances, connection.Destination_Entrance_ID, x, y, z)) {
                errors.push_back("Error Entrance Not Found  - For Map " + std::to_string(map_index) + ": Map " +
                                 std::to_string(k) + " Connection " + std::to_string(c) +
                                 " has destination entrance " + std::to_string(connection.Destination_Entrance_ID) +
                                 ".");
                continue;
            }
            // Connection c of the campaign map is paired with the definition's connection c by
            // number. When either the map or the connection is missing, nothing is written and no
            // error is added.
            if (TCampaign_Map_Connection* arrival = map ? map->Connections.Get(c) : nullptr) {
                arrival->First_X = x, arrival->First_Y = y, arrival->First_Z = z;
            }
        }
    }
    // Where each of the map's own connections lies in it (its own entrance),
    // which is where the warp test looks for the ship.
    if (TCampaign_Map* own = campaign.Get_Campaign_Map(map_index))
        for (int c = 1; c <= own->Connection_Count(); ++c)
            if (TCampaign_Map_Connection* link = own->Connections.Get(c))
                Find_Entrance_Position(entrances, link->Connection_Number, link->Second_X, link->Second_Y,
                                       link->Second_Z);
}

}  // namespace vantorex
