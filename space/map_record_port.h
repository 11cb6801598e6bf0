#pragma once
// The campaign's record of the system being instantiated, seen from the
// simulation: it takes the system's look (physical type, star colours,
// portrait, skybox) and the planets and sites the player can dock at, and
// names the system's position among the campaign's maps. The campaign lives
// above the simulation and answers through this port.

#include <cstdint>
#include <string>

#include "foundation/d3d_types.h"

namespace vantorex {

class TClass_Map;

class TMap_Record_Port {
public:
    virtual ~TMap_Record_Port() = default;
    // The system's position among the campaign's maps (1-based).
    virtual int Map_Index() const = 0;
    // Copies physical type, the three star colours, the portrait and the six
    // skybox pictures of the map definition.
    virtual void Set_System_Look(const TClass_Map& map) = 0;
    virtual void Add_Map_Planet(int map_index, std::uint16_t id, std::uint8_t kind, const std::string& name,
                                const std::string& displayed_name, const D3DVECTOR& position, double size) = 0;
    virtual void Add_Map_Site(int map_index, std::uint16_t id, std::uint8_t kind, const std::string& name,
                              const std::string& displayed_name, const D3DVECTOR& position, double size,
                              const std::string& colony_type, const std::string& landing_site_name) = 0;
};

}  // namespace vantorex
