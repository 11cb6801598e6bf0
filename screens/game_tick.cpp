/*
 * Decides when the player's ship enters a warp link, and drives each frame and each world step of
 * a running career. Frame always runs the screens' per-frame work and the blink. When nothing
 * freezes play, it also fades HUD messages, advances the world, makes any system change that
 * became due and checks for death. Step turns scaled game time into stardate steps and runs the
 * warp. Check_Warp finds a link and starts the flash, and Warp_Step waits for the flash and marks
 * the change due. Frame then makes the change once world_->Advance has returned.
 */
#include "screens/game_tick.h"

#include <algorithm>
#include <cmath>

#include "campaign/campaign.h"
#include "campaign/saved_game.h"
#include "foundation/enumerations.h"
#include "screens/game_session_ports.h"
#include "space/ship.h"
#include "space/world_tick.h"

namespace vantorex {

namespace {

// Straight-line distance compared inclusively, e.g. a ship 6, 8, 0 away is exactly 10.0 and
// counts.
bool Within_Reach(const D3DVECTOR& p, double x, double y, double z) {
    const double dx = static_cast<double>(p.x) - x;
    const double dy = static_cast<double>(p.y) - y;
    const double dz = static_cast<double>(p.z) - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= kWarp_Link_Reach;
}

bool Is(const TCampaign_Map_Connection& link, Warp_Link_Type type) {
    return link.Warp_Link_Type == static_cast<std::uint8_t>(type);
}

// Entered from the system the link belongs to.
bool Works_From_Source(const TCampaign_Map_Connection& link) {
    return Is(link, Warp_Link_Type::Two_Way_Always) || Is(link, Warp_Link_Type::Two_Way_Source_Initiated) ||
           Is(link, Warp_Link_Type::One_Way_Only) ||
           (Is(link, Warp_Link_Type::Two_Way_Destination_Initiated) && link.Flag);
}

// Entered from the system the link leads to.
bool Works_From_Destination(const TCampaign_Map_Connection& link) {
    return Is(link, Warp_Link_Type::Two_Way_Always) || Is(link, Warp_Link_Type::Two_Way_Destination_Initiated) ||
           (Is(link, Warp_Link_Type::Two_Way_Source_Initiated) && link.Flag);
}

// Narrows the connection's double coordinates to the float vector.
D3DVECTOR Point(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

bool Check_Warp(TCampaign& campaign, TShip* ship, int elapsed_ms, TWarp_Destination& destination) {
    if (!ship) return false;
    // A reference, so the cool-down is counted down in the ship's own field.
    std::int32_t& cool_down = ship->Fields().Warp_Value;
    if (cool_down != 0) {
        // Counts down without going below 0, e.g. 30 left with 50 elapsed gives 0 and 30 with 20
        // gives 10; even the call that reaches 0 enters nothing.
        cool_down = elapsed_ms >= cool_down ? 0 : cool_down - elapsed_ms;
        return false;
    }
    const D3DVECTOR& p = ship->Position();
    const int current = campaign.Current_Location.Map_Number;
    // A link back into the current system, or to a map the campaign lacks, is never taken.
    auto leads_somewhere = [&](int map) { return map != current && campaign.Get_Campaign_Map(map) != nullptr; };

    TWarp_Destination found;
    if (TCampaign_Map* map = campaign.Get_Campaign_Map(current)) {
        // Connections are numbered from 1 and there is no break, so every qualifying link gets
        // Flag set, not only the last one, which wins.
        for (int i = 1; i <= map->Connection_Count(); ++i) {
            TCampaign_Map_Connection& link = *map->Connections.Get(i);
            if (!leads_somewhere(link.Destination_Map_Number) || !Works_From_Source(link) ||
                !Within_Reach(p, link.Second_X, link.Second_Y, link.Second_Z))
                continue;
            found.Map_Number = link.Destination_Map_Number;
            found.Arrival = Point(link.First_X, link.First_Y, link.First_Z);
            link.Flag = true;
        }
    }
    // Only when no outgoing link qualified are other maps' links into this system searched, with
    // the roles of the two points swapped.
    if (found.Map_Number == 0) {
        for (int m = 1; m <= campaign.Map_Count(); ++m) {
            TCampaign_Map* map = campaign.Get_Campaign_Map(m);
            if (!map || !leads_somewhere(m)) continue;
            for (int i = 1; i <= map->Connection_Count(); ++i) {
                TCampaign_Map_Connection& link = *map->Connections.Get(i);
                if (link.Destination_Map_Number != current || !Works_From_Destination(link) ||
                    !Within_Reach(p, link.First_X, link.First_Y, link.First_Z))
                    continue;
                // The destination is the link's own system, where the ship arrives at the link's
                // Second point.
                found.Map_Number = m;
                found.Arrival = Point(link.Second_X, link.Second_Y, link.Second_Z);
                link.Flag = true;
            }
        }
    }
    // Map number 0 means none, so destination is written only on success.
    if (found.Map_Number == 0) return false;
    destination = found;
    // Warp_Step waits for this flash to finish before the change becomes due.
    ship->Start_Warp_Flash(2);
    return true;
}

void TGame_Tick::Frame(int elapsed_ms, bool dialog_open, bool in_game) {
    // Negative elapsed times count as 0, so no timer runs backwards.
    const int dt = std::max(0, elapsed_ms);
    if (screens_) screens_->Every_Frame(dt);
    blink_timer_ += dt;
    // Strictly greater and the excess dropped, e.g. 990 ms then a 30 ms frame toggles the phase
    // and restarts the timer at 0.
    if (blink_timer_ > kBlink_Milliseconds) {
        blink_timer_ = 0;
        blink_phase_ = !blink_phase_;
    }
    // Blink and the screens' work have already run; everything below stands still with a dialog
    // open, while paused, or with no game attached.
    if (dialog_open || paused_ || !state_ || !world_) return;

    fade_timer_ += dt;
    if (fade_timer_ > kHUD_Fade_Milliseconds) {
        if (screens_) screens_->Fade_HUD_Messages();
        fade_timer_ = 0;
    }
    world_->Advance(dt);
    if (change_due_) {
        // The destination is copied and both warp flags cleared before the owner is called, so the
        // change is made once and its argument is not the tick's own field.
        const TWarp_Destination destination = destination_;
        change_due_ = false;
        warp_pending_ = false;
        owner_.Change_System(destination);
    }
    // dead_ limits this to once per death until Reset; the pending warp is dropped and the pause
    // lifted before the owner hears of it.
    if (in_game && state_ && !dead_ && !state_->Objects->Find_By_ID(state_->Player_Ship_ID)) {
        dead_ = true;
        warp_pending_ = change_due_ = false;
        destination_ = {};
        paused_ = false;
        owner_.Player_Died();
    }
}

void TGame_Tick::Step() {
    if (!state_) return;
    TGame_Options& options = state_->Options;
    // If a step scales to 40 ms, 251 steps build up 10040, which is over 10000, and one stardate
    // passes; the 40 over is dropped.
    game_time_ms_ += options.Scale_By_Time_Rate(kStep_Milliseconds);
    if (game_time_ms_ > kStardate_Step_Milliseconds) {
        options.Advance_Stardate();
        // Events hear the new counter first, then appearances count on by one, then the due ones
        // spawn through the owner.
        state_->Campaign.Events.Event_Time_Elapsed(options.Stardate_Counter);
        state_->Campaign.Advance_Enemy_Appearances(1);
        owner_.Spawn_Due_Appearances();
        game_time_ms_ = 0;
    }
    Warp_Step();
}

TShip* TGame_Tick::Player_Ship() const {
    if (!state_ || !state_->Objects) return nullptr;
    return dynamic_cast<TShip*>(state_->Objects->Find_By_ID(state_->Player_Ship_ID));
}

void TGame_Tick::Warp_Step() {
    if (change_due_) return;  // made after the frame's steps
    TShip* ship = Player_Ship();
    // While a warp is pending no new link is looked for, and a vanished player ship abandons it.
    if (warp_pending_) {
        if (!ship) {
            warp_pending_ = false;
            destination_ = {};
        } else if (ship->Is_Warp_Flash_Finished()) {
            // The change itself is left to Frame, after the world's advance, not made in the
            // middle of a step.
            change_due_ = true;
        }
        return;
    }
    // The cool-down runs down by one step's 20 ms per step, not by frame time.
    if (Check_Warp(state_->Campaign, ship, kStep_Milliseconds, destination_)) warp_pending_ = true;
}

// The blink timer and phase are left running.
void TGame_Tick::Reset() {
    paused_ = false;
    fade_timer_ = 0;
    game_time_ms_ = 0;
    warp_pending_ = change_due_ = false;
    destination_ = {};
    dead_ = false;
}

}  // namespace vantorex
