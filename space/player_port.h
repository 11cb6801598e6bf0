#pragma once
// Who the player is, as far as the simulation cares: the ID of the player's
// ship in the current system (0 while there is none).

#include <cstdint>

namespace vantorex {

class TPlayer_Port {
public:
    virtual ~TPlayer_Port() = default;
    virtual std::uint16_t Player_Ship_ID() const = 0;
};

}  // namespace vantorex
