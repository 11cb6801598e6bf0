#pragma once
// The player character's values the simulation reads: its level, and the
// experience it earns for kills.

#include <cstdint>

namespace vantorex {

class TCharacter_Port {
public:
    virtual ~TCharacter_Port() = default;
    virtual std::uint16_t Character_Level() const = 0;
    virtual void Add_Experience(std::int32_t amount) = 0;
};

}  // namespace vantorex
