#pragma once
// Chatter from the campaign's speech texts: the situation picks a row of the
// speech table for the speaker's race and the addressed ship, and the line
// goes to the campaign's HUD messages.

#include <cstdint>
#include <functional>
#include <string>

#include "database/speech_class.h"
#include "space/chatter_port.h"

namespace vantorex {

// What a speech row knows of a ship: its name, descriptive class name, race,
// category and whether it is the player's.
TSpeech_Ship Speech_Ship_Of(const TShip& ship);

class TSpeech_Table_Chatter : public TChatter_Port {
public:
    using TColour_Of_Race = std::function<std::uint32_t(const std::string& race_name)>;

    TSpeech_Table_Chatter(const TSpeech_Class& table, const TSpeech_Campaign& campaign, int check_interval_ms,
                          TColour_Of_Race colour_of_race)
        : table_(table), campaign_(campaign), interval_(check_interval_ms), colour_of_race_(std::move(colour_of_race)) {}

    int Speech_Check_Interval() const override { return interval_; }
    std::uint32_t Race_Speech_Colour(const std::string& race_name) const override {
        return colour_of_race_ ? colour_of_race_(race_name) : 0;
    }
    bool Speak(Speech_Situation situation, const TShip& speaker, std::uint32_t colour, bool is_friend,
               const TShip& addressed) override;

private:
    const TSpeech_Class& table_;
    const TSpeech_Campaign& campaign_;
    int interval_;
    TColour_Of_Race colour_of_race_;
};

}  // namespace vantorex
