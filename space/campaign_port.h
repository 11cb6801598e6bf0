#pragma once
// The values of the running campaign that the simulation reads. The campaign
// lives above the simulation; it hands them over through this port.

#include <cstdint>
#include <string_view>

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
    // The race of that name (1 .. 20), 0 when the campaign has none.
    virtual std::uint16_t Find_Race(std::string_view name) const {
        (void)name;
        return 0;
    }
    // What the campaign multiplies weapon damage and range by when it reads
    // the component classes.
    virtual double Weapon_Scaling_Factor() const { return 1.0; }
    // How far ships look for enemies and friends, as a multiple of 100 units.
    virtual double Range_Scale() const { return 1.0; }
    // Whether two races (1 .. 20) are allies; a race outside 1 .. 20 has
    // none. Without a campaign's table every race is allied with itself alone.
    virtual bool Races_Are_Allies(std::uint16_t a, std::uint16_t b) const {
        return a >= 1 && a <= 20 && a == b;
    }
    // What the campaign adds to a hit chance by object category (1 .. 19).
    virtual int Target_Type_Defense_Offset(int category) const {
        (void)category;
        return 0;
    }
    virtual int Target_Type_Attack_Offset(int category) const {
        (void)category;
        return 0;
    }
};

}  // namespace vantorex
