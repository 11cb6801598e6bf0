#pragma once
// The values of the running campaign that the simulation reads. The campaign
// lives above the simulation; it hands them over through this port.

namespace vantorex {

class TCampaign_Port {
public:
    virtual ~TCampaign_Port() = default;
    // The size of a star system in distance units (1000 x 1000 by default).
    virtual int Map_Width() const = 0;
    virtual int Map_Height() const = 0;
    // How far the campaign stretches its maps: distances of the map files
    // and of movement patterns are multiplied by it.
    virtual double Map_Scale() const = 0;
};

}  // namespace vantorex
