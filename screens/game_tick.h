#pragma once
// The game's per-frame update while a career runs, and the warp test.
//
// Each frame: the HUD buttons and the music queue, and the blink of the
// "PAUSED" text, always; then, unless a dialog is open or the game is
// paused, the HUD messages fade, the world runs the whole 20 ms steps the
// frame's time allows, a change of system that became due is made, and the
// player's ship is looked for (the death check).
//
// The game clock runs in the world's steps, not in frame time: each step
// adds 20 ms scaled by the time rate, and once more than 10000 ms have built
// up the stardate counter advances by one, the campaign hears "Time Elapsed",
// its enemy appearances count on and the due ones come in; the remainder is
// dropped. So the clock, the events and the job time limits keep pace with
// the ships at any frame rate.
//
// A warp link is entered within 10.0 of its position (the boundary counts).
// Each connection keeps two points: First_* is where it arrives in its
// destination system, Second_* where it lies in its own system. From its own
// system a link works when it is "Two Way - Always", "Two Way - Source
// Initiated", "One Way Only", or "Two Way - Destination Initiated" once used
// from the other end; from its destination system it works when it is
// "Two Way - Always", "Two Way - Destination Initiated", or "Two Way - Source
// Initiated" once used. A one-way link never takes a ship back.

#include <cstdint>

#include "foundation/d3d_types.h"

namespace vantorex {

class TCampaign;
class TShip;
class TSession_Screens_Port;
class TWorld_Tick;
struct TGame_State;

inline constexpr double kWarp_Link_Reach = 10.0;
// More than this much scaled game time makes one stardate step.
inline constexpr int kStardate_Step_Milliseconds = 10000;
inline constexpr int kBlink_Milliseconds = 1000;
inline constexpr int kHUD_Fade_Milliseconds = 50;

struct TWarp_Destination {
    int Map_Number = 0;  // 0: none
    D3DVECTOR Arrival{};
};

// While the ship's warp cool-down (its warp value, ms) runs, it runs down by
// the elapsed time and nothing is entered. Otherwise true when the ship is
// within reach of a link that takes it somewhere: the destination is handed
// back, the link is marked used and the ship's warp-out flash starts. A later
// link that qualifies wins over an earlier one; links of the current system
// come before links that lead into it.
bool Check_Warp(TCampaign& campaign, TShip* ship, int elapsed_ms, TWarp_Destination& destination);

// What the tick asks of the game that runs it.
class TGame_Tick_Port {
public:
    virtual ~TGame_Tick_Port() = default;
    virtual void Spawn_Due_Appearances() = 0;
    // The warp-out flash has ended: move the player into the system.
    virtual void Change_System(const TWarp_Destination& destination) = 0;
    // The death check found the player's ship gone (once per death).
    virtual void Player_Died() = 0;
};

class TGame_Tick {
public:
    TGame_Tick(TGame_Tick_Port& owner, TSession_Screens_Port* screens) : owner_(owner), screens_(screens) {}

    // The state in play and the world tick over its objects; null for none.
    void Attach(TGame_State* state, TWorld_Tick* world) {
        state_ = state;
        world_ = world;
    }

    // One frame of elapsed_ms real milliseconds.
    void Frame(int elapsed_ms, bool dialog_open, bool in_game);
    // One step of the world, between its update pass and its purge: the game
    // clock and the warp.
    void Step();

    bool Paused() const { return paused_; }
    void Set_Paused(bool paused) { paused_ = paused; }
    bool Blink_Phase() const { return blink_phase_; }
    int Game_Time_Milliseconds() const { return game_time_ms_; }
    bool Warp_Pending() const { return warp_pending_; }
    const TWarp_Destination& Destination() const { return destination_; }
    bool Player_Dead() const { return dead_; }

    // A new game, a load, the end of a game: no warp under way, no
    // destination, not paused, no death seen, the clock's part-step gone.
    void Reset();

private:
    TShip* Player_Ship() const;
    void Warp_Step();

    TGame_Tick_Port& owner_;
    TSession_Screens_Port* screens_;
    TGame_State* state_ = nullptr;
    TWorld_Tick* world_ = nullptr;

    bool paused_ = false;
    int blink_timer_ = 0;
    bool blink_phase_ = true;
    int fade_timer_ = 0;
    int game_time_ms_ = 0;
    bool warp_pending_ = false;
    bool change_due_ = false;
    TWarp_Destination destination_;
    bool dead_ = false;
};

}  // namespace vantorex
