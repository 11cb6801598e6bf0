#pragma once
// The computer pilot: every 300 ms of scaled time a computer ship picks an
// enemy and a friend, decides where to fly and tells its fighters what to
// do; on every step it may fire at its enemy, drop a mine behind it or
// launch a fighter. It also launches, takes aboard and queues the fighters
// of carriers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"
#include "foundation/enumerations.h"
#include "foundation/port_binding.h"
#include "space/weapon_behaviour.h"

namespace vantorex {

class TChatter_Port;
class TShip;
class TShip_Component;

// Makes the ship for a fighter unit: of the unit's class, for the carrier's
// side, with the name given. Null when it cannot be made.
using TFighter_Maker =
    std::function<std::unique_ptr<TShip>(const TShip& carrier, const TShip_Component& unit, const std::string& name)>;

inline constexpr std::int32_t kAI_Think_Ms = 300;
inline constexpr std::int32_t kMine_Drop_Interval_Ms = 2000;
inline constexpr std::int32_t kFighter_Launch_Interval_Ms = 2000;
// Fighters attack (and carriers launch) when the enemy is this close.
inline constexpr double kFighter_Attack_Range = 120.0;
// A patrol point counts as reached this close.
inline constexpr double kPatrol_Reach = 80.0;
// Chance in 100 (below 21) that a ready weapon fires on a step.
inline constexpr int kAutofire_Chance_Below = 21;

class TComputer_Ship_Behaviour : public TWeapon_Behaviour {
public:
    // Every pilot can launch fighters: a carrier's units, and the player's
    // own, need a maker. Game_Error without one.
    explicit TComputer_Ship_Behaviour(TFighter_Maker maker);
    // The campaign's chatter; none keeps every ship quiet.
    void Set_Chatter(TChatter_Port* chatter) { chatter_ = chatter; }
    // The pilot's own ports as the game's assembly checks them: the fighter
    // maker, and the chatter of the world in play (a headless battle runs
    // without one).
    std::vector<TPort_Binding> Ports() const;

    void Computer_Ship_Tick(TShip& ship, int elapsed_ms) override;
    // Once the ship's chatter wait is over: a badly damaged or dying ship
    // says so, and a ship speaks to its enemy and its friend when they are
    // within speech range.
    void Chatter_Tick(TShip& ship, int step_ms) override;
    void Take_Fighter_Aboard(TShip& carrier, TShip& fighter) override;
    void Queue_For_Recovery(TShip& carrier, TShip& fighter) override;
    // Fails (and the unit stays in the hold) when the bay is full or no ship
    // could be made; only a fighter really in space joins the launched list.
    bool Launch_Fighter(TShip& ship, const TShip_Component& component) override;

    // The parts of the tick, open for tests.
    void Choose_Targets(TShip& ship) const;
    void Plan_Movement(TShip& ship) const;
    void Autofire_By_Chance(TShip& ship) const;
    void Mine_Drop_Check(TShip& ship, int elapsed_ms) const;
    void Fighter_Launch_Check(TShip& ship, int elapsed_ms) const;
    // A line for the situation to the other object, heard only when the
    // player's ship is within speech range of the speaker.
    void Say_Chatter(TShip& ship, Speech_Situation situation, std::uint16_t other_id) override;

private:
    // The destination the ship's mind picks.
    D3DVECTOR Mind_Destination(TShip& ship, bool attacking) const;

    double Speech_Range(const TShip& ship) const;

    TFighter_Maker maker_;
    TChatter_Port* chatter_ = nullptr;
};

}  // namespace vantorex
