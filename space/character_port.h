#pragma once
// The player character's values the simulation reads: its level, and the
// experience it earns for kills.

#include <cstdint>

namespace vantorex {

// The character's ratings that add to the player's ship.
struct TCharacter_Ship_Bonuses {
    double Attack_Rating = 0.0;
    double Defense_Rating = 0.0;
    double Negotiation = 0.0;
    double Hull_Regeneration = 0.0;  // per second
    double Armor_Regeneration = 0.0;
    double Shield_Regeneration = 0.0;
    double Energy_Regeneration = 0.0;
};

class TCharacter_Port {
public:
    virtual ~TCharacter_Port() = default;
    // The grudge a race holds against the player: the player's weapons add
    // to it, and while it lasts the race's ships treat the player as an
    // enemy even when allied. None by default.
    virtual void Add_Race_Hostility(std::uint16_t race, double damage) { (void)race, (void)damage; }
    virtual bool Race_Hostile_To_Player(std::uint16_t race) const {
        (void)race;
        return false;
    }
    // The player's ship is lost: the career summary takes the character's
    // standing and the ship's names.
    virtual void Update_Player_Summary(std::uint16_t player_ship_id) { (void)player_ship_id; }
    // None unless the character has any.
    virtual TCharacter_Ship_Bonuses Ship_Bonuses() const { return {}; }
    virtual std::uint16_t Character_Level() const = 0;
    virtual void Add_Experience(std::int32_t amount) = 0;
    // The races' hostility toward the player fades with time in space.
    virtual void Decay_Race_Hostility(int elapsed_ms) { (void)elapsed_ms; }
};

}  // namespace vantorex
