#pragma once
// The character as the simulation sees it: its level, experience earned in
// space (kills) added through the character's own level rules, the races'
// grudges against the player, and the career summary taken when the player's
// ship is lost (handed to whoever keeps the game options).

#include <functional>
#include <utility>

#include "campaign/character.h"
#include "space/character_port.h"

namespace vantorex {

class TCharacter_Port_Adapter : public TCharacter_Port {
public:
    using Summary_Hook = std::function<void(std::uint16_t player_ship_id)>;

    explicit TCharacter_Port_Adapter(TCharacter& character, Summary_Hook summary = {})
        : character_(character), summary_(std::move(summary)) {}
    std::uint16_t Character_Level() const override { return character_.Level; }
    void Add_Experience(std::int32_t amount) override { character_.Add_Experience(amount); }
    void Add_Race_Hostility(std::uint16_t race, double damage) override { character_.Add_Race_Hostility(race, damage); }
    bool Race_Hostile_To_Player(std::uint16_t race) const override { return character_.Race_Hostile_To_Player(race); }
    void Decay_Race_Hostility(int elapsed_ms) override { character_.Decay_Race_Hostility(elapsed_ms); }
    TCharacter_Ship_Bonuses Ship_Bonuses() const override {
        using R = Character_Rating;
        return {character_.Rating(R::Attack),      character_.Rating(R::Defense),
                character_.Rating(R::Negotiation), character_.Rating(R::Hull_Regen),
                character_.Rating(R::Armor_Regen), character_.Rating(R::Shields_Regen),
                character_.Rating(R::Energy_Regen)};
    }
    void Update_Player_Summary(std::uint16_t player_ship_id) override {
        if (summary_) summary_(player_ship_id);
    }

private:
    TCharacter& character_;
    Summary_Hook summary_;
};

}  // namespace vantorex
