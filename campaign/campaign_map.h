#pragma once
// One star system of the running campaign: what its definition says (names,
// type, music, warp connections) and what instantiating its map added (the
// planets and sites the player can dock at, the physical type, star colours,
// portrait and backdrop images). Every look-up of a system goes by its name.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/d3d_types.h"
#include "foundation/definition_set.h"

namespace vantorex {

// A warp connection leaving the system.
struct TCampaign_Map_Connection {
    std::uint16_t Connection_Number = 0;  // the entrance id within its own system
    std::uint16_t Destination_Map_Number = 0;
    // Where a ship arrives through the connection, and a second point of it.
    double First_X = 0, First_Y = 0, First_Z = 0;
    double Second_X = 0, Second_Y = 0, Second_Z = 0;
    std::uint8_t Warp_Link_Type = 0;  // 1 .. 4, Warp_Link_Type
    bool Flag = false;
};

// A planet of the system, registered when its map is instantiated.
struct TCampaign_Map_Planet {
    std::uint16_t Site_Id = 0;  // the object ID of the planet
    std::uint8_t Site_Type = 0;
    std::string Name;
    std::string Second_Name;
    D3DVECTOR Position;
    double Radius = 0;
};

// A place to dock (spacedock, job centre, shipyard ...): a planet or a base
// with a landing site name.
struct TCampaign_Map_Site : TCampaign_Map_Planet {
    std::string Colony_Type;
    std::string Landing_Site_Name;
};

class TCampaign_Map {
public:
    std::uint16_t Map_Number = 0;  // its position in the campaign's maps
    std::string Name;              // the key of every look-up
    std::string Display_Name;
    std::string System_Type;             // events may change it
    std::string Enemy_Appearance_Group;  // events may change it
    std::string Music_Filename;

    TDefinition_Set<TCampaign_Map_Connection> Connections;  // 1 .. Count
    TDefinition_Set<TCampaign_Map_Site> Sites;              // 1 .. Count
    TDefinition_Set<TCampaign_Map_Planet> Planets;          // 1 .. Count

    // Set when the map is instantiated.
    std::string Physical_Type;
    std::array<std::int32_t, 3> Star_Colors{};  // Windows colours: ambient, diffuse, specular
    std::string Portrait_Name;
    std::array<std::string, 6> Skybox_Names;  // left, right, top, bottom, front, back

    int Connection_Count() const { return Connections.Count(); }
    int Site_Count() const { return Sites.Count(); }
    int Planet_Count() const { return Planets.Count(); }
};

}  // namespace vantorex
