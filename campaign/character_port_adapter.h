#pragma once
// The character as the simulation sees it: its level, and experience earned
// in space (kills) added through the character's own level rules.

#include "campaign/character.h"
#include "space/character_port.h"

namespace vantorex {

class TCharacter_Port_Adapter : public TCharacter_Port {
public:
    explicit TCharacter_Port_Adapter(TCharacter& character) : character_(character) {}
    std::uint16_t Character_Level() const override { return character_.Level; }
    void Add_Experience(std::int32_t amount) override { character_.Add_Experience(amount); }

private:
    TCharacter& character_;
};

}  // namespace vantorex
