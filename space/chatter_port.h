#pragma once
// What radio chatter needs of the running campaign: how often ships may
// speak, the colour each race speaks in, and the speech texts that turn a
// situation into a line on the player's screen. No port, no campaign: ships
// keep quiet.

#include <cstdint>
#include <string>

#include "foundation/enumerations.h"

namespace vantorex {

class TShip;

class TChatter_Port {
public:
    virtual ~TChatter_Port() = default;
    // Milliseconds a ship waits between lines.
    virtual int Speech_Check_Interval() const = 0;
    virtual std::uint32_t Race_Speech_Colour(const std::string& race_name) const = 0;
    // Shows a line of the speaker to the addressed ship for the situation;
    // true when one was shown.
    virtual bool Speak(Speech_Situation situation, const TShip& speaker, std::uint32_t colour, bool is_friend,
                       const TShip& addressed) = 0;
};

}  // namespace vantorex
