#pragma once
// Whether a ship and its captain meet what a component asks before it may be
// installed. The ship answers through a small interface, so the outfitting
// screens and the tests can ask without a whole ship.

#include <cstdint>

#include "database/requirements.h"

namespace vantorex {

// What the requirements measure of a ship.
class TRequirement_Ship {
public:
    virtual ~TRequirement_Ship() = default;
    // The level of the player character who captains it.
    virtual std::uint16_t Requirement_Captain_Level() const = 0;
    virtual double Requirement_Crew() const = 0;
    virtual double Requirement_Hull() const = 0;
    virtual double Requirement_Maximum_Energy() const = 0;
};

// True when there is no ship or no requirement; otherwise true unless a
// measured value is below the requirement's amount at `level` (the
// component's level). Only the captain's level, crew, hull and maximum energy
// are measured: armor and shield requirements are described to the player
// but never stop an installation, and the two class requirements are neither
// described nor enforced.
bool Requirements_Met(const TRequirements& requirements, const TRequirement_Ship* ship, int level);

}  // namespace vantorex
