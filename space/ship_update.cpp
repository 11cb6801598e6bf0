// The ship's own step: timers, regeneration, smoke, the warp flash, steering,
// speed, banking, movement, the engine sound, ramming and the death sequence.
//
// Steps come every 20 ms whatever the time rate; the time rate scales what a
// step does (turn, speed, most countdowns). A few timers count the frame's
// real elapsed time instead: the reload timers (scaled inside the
// inventory), the proximity timer, the fighter's no-collision time and the
// computer pilot's tick.

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "database/bitmap_effect.h"
#include "foundation/general_routines.h"
#include "foundation/value_lists.h"
#include "space/character_port.h"
#include "space/campaign_port.h"
#include "space/effect_support.h"
#include "space/explosion.h"
#include "space/ring_explosion.h"
#include "space/ship.h"
#include "space/ship_behaviour_port.h"
#include "space/ship_combat_rules.h"
#include "space/event_port.h"
#include "space/simulation_context.h"
#include "space/smoke.h"
#include "space/sound_port.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"

namespace vantorex {
namespace {

// Advances one ship by one fixed step: Update does nothing until the object's age reaches a step,
// then runs upkeep (reload timers, regeneration, smoke, warp flash, proximity), then the computer
// pilot and autofire, then flight (steering, speed, banking, movement), and finally the engine
// sound, ramming, death and landing. Steer sets Steering_Heading and, for computer ships, a
// waypoint in run_. Control_Speed and Bank both measure the turn still left between
// Steering_Heading and Heading, so they must run after Steer in the same step. The run_ fields
// carry the waypoint, path timer, carrier position and engine sound handle from one step to the
// next. The helpers below return unscaled values or null when the ship has no simulation context.
constexpr double kPi = std::numbers::pi;
constexpr double kTwo_Pi = 2.0 * std::numbers::pi;
// Five intervals make a second, so five shares of 0.2 add up to the whole per-second rate.
constexpr int kRegeneration_Interval = 200;
constexpr double kRegeneration_Share = 0.2;  // of the per-second rates, per 200 ms
// In time-rate-scaled milliseconds; the range is handed to the grid query.
constexpr int kProximity_Interval = 5000;
constexpr double kProximity_Range = 100.0;
constexpr int kDeath_Explosion_Interval = 500;
constexpr int kWarp_Flash_Effect_Type = 7;
// The warp flash level stays between 0 and this value; at 0.5 a step and time rate one, a flash
// lasts 40 steps.
constexpr double kWarp_Flash_Full = 20.0;
// A returning fighter within this distance, but beyond twice its radius, is queued for recovery
// rather than taken aboard.
constexpr double kLanding_Reach = 25.0;
constexpr double kReach_Any_Point = 1.0;  // a ship this close to its point has arrived

// The turn from one heading to another the short way, in [-π, π].
double Turn_Difference(double to, double from) {
    double d = to - from;
    // Example: to 0.1, from 6.2 gives d = -6.1, whose size passes π, so d = (2π - 6.1) ≈ 0.18, a
    // short left turn instead of nearly a full turn right.
    if (std::abs(d) > kPi) d = (kTwo_Pi - std::abs(d)) * (d > 0 ? -1.0 : 1.0);
    return d;
}

double Distance_2D(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

// Returns null both for null and for any other object kind, so callers can use the result as the
// test for a ship.
TShip* As_Ship(TSpace_Object* object) {
    if (!object || object->Get_Kind() != static_cast<std::uint8_t>(Space_Object_Kind::Ship)) return nullptr;
    return static_cast<TShip*>(object);
}

// With no context, values pass unchanged, as at time rate one.
double Scaled(const TShip& ship, double value) {
    return ship.Context() ? ship.Context()->Scale_Float_By_Time_Rate(value) : value;
}

int Scaled(const TShip& ship, int value) {
    return ship.Context() ? ship.Context()->Scale_By_Time_Rate(value) : value;
}

TSpace_Object_List* Object_List(const TShip& ship) { return ship.Context() ? ship.Context()->Objects : nullptr; }

TShip_Behaviour_Port* Behaviour(const TShip& ship) {
    return ship.Context() ? ship.Context()->Ship_Behaviour : nullptr;
}

D3DVECTOR Point(double x, double y, double z) {
    return D3DVECTOR{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

void TShip::Update(int elapsed_ms) {
    // The flight below gives memory time to bring what the timers and the
    // autofire read.
    if (const TShip_Component_List* registry = Components()) fields_.Inventory.Prefetch_For_Step(*registry);
    TXFile_Object::Update(elapsed_ms);
    // Nothing below runs until Age reaches a whole step; Reset_Age further down starts the next
    // wait.
    if (Age() < kStep_Milliseconds) return;
    TShip_Fields& f = fields_;
    const TSimulation_Context* context = Context();
    TSpace_Object_List* list = Object_List(*this);
    TShip_Behaviour_Port* behaviour = Behaviour(*this);

    // Refreshed first, because Control_Speed compares the waypoint with this position in the same
    // step.
    if (f.Linked && f.Order == Fighter_Order_Return && list)
        if (const TSpace_Object* carrier = list->Find_By_ID(f.Carrier_ID)) run_.Carrier_Position = carrier->Position();

    if (TShip_Component_List* registry = Components())
        f.Inventory.Update_Reload_Timers(*context, *registry, elapsed_ms, f.Energy);
    Regenerate();
    Update_Damage_Smoke();
    Update_Warp_Flash();
    // Only the living player ship hears proximity events.
    if (!f.Dying && Is_Player_Ship()) Proximity_Events(elapsed_ms);

    const double slow_drop = Scaled(*this, 0.02);
    // Falls 0.02 a step at time rate one and is floored at zero, so 0.03 goes to 0.01 and then to
    // 0.
    f.Slow_Level = f.Slow_Level >= slow_drop ? f.Slow_Level - slow_drop : 0.0;
    if (f.Linked) f.No_Collision_Time = std::max(0, f.No_Collision_Time - elapsed_ms);

    if (f.AI_Controlled && behaviour) behaviour->Computer_Ship_Tick(*this, elapsed_ms);
    // Autofire and chatter receive a fixed step rather than the frame's elapsed time.
    Autofire_Tick(kStep_Milliseconds);

    // Turn_Difference folds only differences below 2π correctly, and the tumble in Progress_Death
    // keeps adding to the heading, so the heading is wrapped first.
    f.Heading = Wrap_Angle(f.Heading);
    Steer();
    // Platforms neither change speed nor bank, but they still move at whatever Speed holds.
    if (f.Platform_Type == Platform_None) {
        Control_Speed();
        Bank();
    }
    Move();
    Update_Engine_Sound();
    if (f.AI_Controlled && behaviour) behaviour->Chatter_Tick(*this, kStep_Milliseconds);
    Reset_Age();
    // Ramming is tested at the position Move has just set.
    Check_Ram_Collision();
    Progress_Death();
    Land_On_Carrier();
}

void TShip::Set_Desired_Speed(double speed) {
    // std::max keeps the upper bound at or above zero, as std::clamp requires, so a negative
    // Max_Speed gives a desired speed of 0.
    fields_.Desired_Speed = std::clamp(speed, 0.0, std::max(0.0, fields_.Max_Speed));
    Limit_Desired_Speed();
}

void TShip::Set_Desired_Heading(double heading) { fields_.Desired_Heading = Wrap_Angle(heading); }

// ---- Steering

void TShip::Turn_Toward(double x, double y) {
    TShip_Fields& f = fields_;
    // Computer ships aim at the given point; player ships ignore it and aim at Desired_Heading.
    f.Steering_Heading = f.AI_Controlled ? Bearing_Between(Position().x, Position().y, x, y) : f.Desired_Heading;
    const double d = Turn_Difference(f.Steering_Heading, f.Heading);
    const double t = Scaled(*this, f.Turn_Rate);
    // Example with a turn of 0.05 a step: a remaining 0.03 snaps onto the target heading, while a
    // remaining -0.2 moves the heading by -0.05.
    if (std::abs(d) <= t)
        f.Heading = f.Steering_Heading;
    else if (d > 0)
        f.Heading += t;
    else if (d < 0)
        f.Heading -= t;
}

void TShip::Steer() {
    TShip_Fields& f = fields_;
    // The default means that any case that does not call Turn_Toward leaves no turn pending for
    // Control_Speed and Bank.
    f.Steering_Heading = f.Heading;
    TSpace_Object_List* list = Object_List(*this);
    switch (f.Platform_Type) {
        case Platform_Rotating:
            // Rotating platforms spin at the full rate every step, even while dying.
            f.Heading += Scaled(*this, f.Turn_Rate);
            break;
        case Platform_Tracking:
            if (f.Dying) break;
            if (f.AI_Target_ID == 0) {
                // With no target, a tracking platform sweeps at half its rate; if its target is
                // not in the list, the heading holds.
                f.Heading += Scaled(*this, f.Turn_Rate) / 2.0;
            } else if (const TSpace_Object* target = list ? list->Find_By_ID(f.AI_Target_ID) : nullptr) {
                Turn_Toward(target->Position().x, target->Position().y);
            }
            break;
        default: {
            const bool has_destination = f.Destination_X != kNo_Destination && f.Destination_Y != kNo_Destination;
            // Player ships, and ships without a destination, head straight for the destination
            // fields.
            if (!f.AI_Controlled || !has_destination) {
                run_.Waypoint_X = f.Destination_X;
                run_.Waypoint_Y = f.Destination_Y;
            } else {
                // A path search costs; a ship asks again about when it has
                // crossed half a path cell.
                const double interval = f.Max_Speed > 0.0 ? kGrid_Cell_Size / f.Max_Speed * 20.0 / 2.0 : 100.0;
                run_.Path_Timer += kStep_Milliseconds;
                if (run_.Path_Timer > interval) {
                    run_.Path_Timer = 0;
                    if (list) {
                        // A returning fighter's path search ignores its own carrier, since the
                        // carrier is where it is heading.
                        const std::uint16_t ignored =
                            f.Linked && f.Order == Fighter_Order_Return ? f.Carrier_ID : std::uint16_t{0};
                        list->Next_Waypoint(Get_ID(), ignored, Position().x, Position().y, f.Destination_X,
                                            f.Destination_Y, f.Destination_X, f.Destination_Y, run_.Waypoint_X,
                                            run_.Waypoint_Y);
                    } else {
                        // Without an object list, the ship aims straight at its destination.
                        run_.Waypoint_X = f.Destination_X;
                        run_.Waypoint_Y = f.Destination_Y;
                    }
                }
            }
            if (!f.Dying) Turn_Toward(run_.Waypoint_X, run_.Waypoint_Y);
            break;
        }
    }
    // Progress_Death adds the tumble after this, so these ships end each step one tumble increment
    // off Death_Heading instead of spinning freely; only rotating platforms keep spinning.
    if (f.Dying && (f.Platform_Type == Platform_None || f.Platform_Type == Platform_Tracking))
        f.Heading = f.Death_Heading;
}

void TShip::Control_Speed() {
    TShip_Fields& f = fields_;
    const double a = Scaled(*this, f.Acceleration);
    const bool player = !f.AI_Controlled;

    // Computer ships always aim for top speed; player ships aim for Desired_Speed, cut to a tenth
    // of top speed outside the map (1000 by 1000 without a campaign).
    double target = f.Max_Speed;
    if (player) {
        target = f.Desired_Speed;
        int width = 1000, height = 1000;
        if (Context() && Context()->Campaign) {
            width = Context()->Campaign->Map_Width();
            height = Context()->Campaign->Map_Height();
        }
        const D3DVECTOR& p = Position();
        if (p.x < 0.0f || p.y < 0.0f || p.x > width || p.y > height) target = 0.1 * f.Max_Speed;
    }

    const bool has_destination = f.Destination_X != kNo_Destination && f.Destination_Y != kNo_Destination;
    // Player ships keep these huge distances, so the arrival tests never stop them. A computer
    // ship with no destination gets df = 0 and stops at the first arrival test.
    double dw = 999999.0, df = 999999.0;
    if (!player) {
        dw = Distance_2D(Position().x, Position().y, run_.Waypoint_X, run_.Waypoint_Y);
        df = has_destination ? Distance_2D(Position().x, Position().y, f.Destination_X, f.Destination_Y) : 0.0;
    }
    const double d = Turn_Difference(f.Steering_Heading, f.Heading);
    // Estimates the steps left to the waypoint at the current speed. Example with a = 0.5 and
    // speed 5: at dw = 51 there are 10 steps, margin = 10 − 5 = 5, and the ship keeps
    // accelerating. At dw = 6 there is 1 step, margin = 1 − 5 = −4, and it brakes.
    const double steps = std::abs(dw - 1.0) / (f.Speed > 0.0 ? f.Speed : 0.00001);
    double margin = steps * 2.0 * a - std::abs(f.Speed);
    // Braking for a waypoint stops at a tenth of top speed.
    double floor = 0.1 * f.Max_Speed;
    // Exact comparison: this holds only when the waypoint equals the carrier position recorded at
    // the start of this step.
    if (f.Linked && f.Order == Fighter_Order_Return && run_.Waypoint_X == run_.Carrier_Position.x &&
        run_.Waypoint_Y == run_.Carrier_Position.y) {
        // A fighter closing on its carrier keeps its speed: the carrier moves.
        dw = df = margin = 100.0;
        floor = f.Max_Speed;
    }

    // Reaching the destination stops the ship and clears it; reaching a mere waypoint stops the
    // ship but keeps the destination.
    if (df <= kReach_Any_Point) {
        f.Speed = 0.0;
        f.Destination_X = f.Destination_Y = kNo_Destination;
        return;
    }
    if (dw <= kReach_Any_Point) {
        f.Speed = 0.0;
        return;
    }
    if (f.Speed <= target) {
        // The first matching branch wins. A turn of more than 45° brakes at twice the acceleration
        // once speed passes ten steps of acceleration.
        if (std::abs(d) > kPi / 4.0 && f.Speed > 10.0 * a) {
            f.Speed -= 2.0 * a;
        } else if (margin > 0.0 && std::abs(f.Speed - target) <= a) {
            f.Speed = target;
        } else if (margin > 0.0 && f.Speed < target) {
            f.Speed += a;
        } else if (f.Speed > floor) {
            f.Speed -= 2.0 * a;
        }
        return;
    }
    // Example: target 3, speed 3.5, a = 0.5 gives 3.5 − 1 = 2.5, which is below target, so speed
    // becomes 3.
    if (f.Speed - 2.0 * a < target)
        f.Speed = target;
    else
        f.Speed -= 2.0 * a;
}

void TShip::Bank() {
    TShip_Fields& f = fields_;
    const double t = Scaled(*this, f.Turn_Rate);
    const double d = Turn_Difference(f.Steering_Heading, f.Heading);
    double& b = f.Bank_Angle;
    // Moves the bank one turn step toward level and snaps to zero in the last step, so it never
    // overshoots.
    auto toward_level = [&] {
        if (std::abs(b) <= t)
            b = 0.0;
        else
            b += b > 0 ? -t : t;
    };
    if (d == 0.0) {
        toward_level();
    } else if (std::abs(d) > std::abs(b)) {
        b += d > 0 ? t : -t;
    } else if (std::abs(b) <= t) {
        b = 0.0;
    } else if (!(std::abs(d) - std::abs(b) > -0.01 && std::abs(d) > 3.0 * t)) {
        toward_level();
    }
    // Banking is capped at 45° either way.
    if (std::abs(b) > kPi / 4.0) b = b > 0 ? kPi / 4.0 : -kPi / 4.0;
}

void TShip::Move() {
    const double v = Scaled(*this, fields_.Speed);
    const D3DVECTOR& p = Position();
    // Heading 0 moves along +y and heading π/2 along −x; speed is scaled by the time rate.
    Set_Position(p.x - std::sin(fields_.Heading) * v, p.y + std::cos(fields_.Heading) * v, p.z);
}

// ---- Engine sound

void TShip::Update_Engine_Sound() {
    // Index 1 names the engine loop; an empty name keeps the ship silent.
    const std::string& name = fields_.Sound_Names[1];
    TSound_Port* sound = Context() ? Context()->Sound : nullptr;
    if (name.empty() || !sound) return;
    const D3DVECTOR& p = Position();
    // Handle 0 means no loop is playing. After the loop starts, the sound is moved only when the
    // position actually changes.
    if (run_.Engine_Sound_Handle == 0) {
        run_.Engine_Sound_Position = p;
        run_.Engine_Sound_Handle = sound->Loop_Sound_At_Position(name, p);
    } else if (p.x != run_.Engine_Sound_Position.x || p.y != run_.Engine_Sound_Position.y ||
               p.z != run_.Engine_Sound_Position.z) {
        run_.Engine_Sound_Position = p;
        sound->Move_Sound(run_.Engine_Sound_Handle, p);
    }
}

void TShip::Stop_Engine_Sound() {
    TSound_Port* sound = Context() ? Context()->Sound : nullptr;
    if (sound && !fields_.Sound_Names[1].empty() && run_.Engine_Sound_Handle >= 1)
        sound->Stop_Sound(run_.Engine_Sound_Handle);
    // Cleared in every case, so the next Update_Engine_Sound starts a fresh loop.
    run_.Engine_Sound_Handle = 0;
}

// ---- Regeneration

void TShip::Regenerate() {
    TShip_Fields& f = fields_;
    f.Regeneration_Timer += Scaled(*this, kStep_Milliseconds);
    // A dying ship's timer keeps growing without a reset, so it never regenerates.
    if (f.Dying || f.Regeneration_Timer < kRegeneration_Interval) return;
    f.Regeneration_Timer = 0;
    const double share = kRegeneration_Share;
    // Every ship of a system regenerates in the same step; the repairs below
    // recalculate the ship, and its components are not in the cache.
    bool armor_below = false;
    for (std::size_t i = 0; i < 4; ++i) armor_below = armor_below || f.Armor[i] < f.Max_Armor[i];
    if (f.Hull < f.Max_Hull || armor_below) Prefetch_For_Recalculation();

    // The decay is given the interval length in milliseconds.
    if (Is_Player_Ship() && Context()->Character) Context()->Character->Decay_Race_Hostility(kRegeneration_Interval);
    // Each repair recalculates the ship, as Repair_Section does. Once this
    // regeneration has recalculated, a repair that moved no component's whole
    // damage point changed nothing the recalculation reads (nothing between
    // the repairs does but the shields, which stay within their maxima), so
    // it would only find again what it found last: it is skipped.
    bool recalculated = false;
    const auto repair = [this, &recalculated](std::uint8_t section, double amount) {
        TShip_Component_List* registry = Components();
        // Zero, negative and NaN amounts are all skipped.
        if (!(amount > 0.0) || !registry) return;
        if (Repair_Section_Points(*registry, section, amount) || !recalculated) {
            Recalculate_Ship_Stats();
            recalculated = true;
        }
    };
    if (f.Hull < f.Max_Hull) repair(Inventory_Section_Hull, f.Hull_Regeneration * share);
    for (std::size_t i = 0; i < 4; ++i) {
        // The armor section gets one repair for each of the four sides below its maximum, so four
        // damaged sides get four shares.
        if (f.Armor[i] < f.Max_Armor[i]) repair(Inventory_Section_Armor, f.Armor_Regeneration * share);
        if (f.Shields[i] < f.Max_Shields[i])
            f.Shields[i] = std::min<double>(f.Shields[i] + f.Shield_Regeneration * share, f.Max_Shields[i]);
    }
    if (f.Energy < f.Max_Energy) f.Energy = std::min<double>(f.Energy + f.Energy_Regeneration * share, f.Max_Energy);
    if (f.Crew < f.Max_Crew) f.Crew = std::min<double>(f.Crew + f.Crew_Regeneration * share, f.Max_Crew);

    // Example: a death rate of 5 a second gives 1 a tick, so a crew of 0.8 is set to 0 and the
    // ship is hit.
    const double dying_crew = f.Crew_Death_Rate * share;
    if (dying_crew > 0.0) {
        if (f.Crew <= dying_crew) {
            // The last of the crew is gone: the ship is lost with them.
            f.Crew = 0.0;
            Take_Hit(0, 1, 1.0, Position());
        } else {
            f.Crew -= dying_crew;
        }
    }
}

// ---- Damage smoke

void TShip::Update_Damage_Smoke() {
    TShip_Fields& f = fields_;
    int count = 0;
    // Smoke starts at three quarters of the hull's maximum.
    const double smoking_hull = 0.75 * f.Max_Hull;
    if (f.Max_Hull > 0 && f.Hull <= smoking_hull) {
        // One smoke point per 150 tons of hull capacity plus one, at most five; for example, 400
        // tons gives 3.
        const int n = std::min(5, static_cast<int>(f.Hull_Tonnage_Capacity / 150) + 1);
        // Example: Max_Hull 100 gives smoking_hull 75; with n = 3 each band is 25. Hull 60 gives 3
        // − trunc(2.4) = 1 point, hull 10 gives 3, and exactly 75 gives 0.
        count = n - static_cast<int>(std::trunc(f.Hull / (smoking_hull / n)));
        count = std::clamp(count, 0, kMost_Smoke_Points);
    }
    Set_Smoke_Points(count);
    if (!f.Smoke_Flag || !Context() || !Context()->Random) return;
    f.Smoke_Timer += Scaled(*this, kStep_Milliseconds);
    // The threshold is drawn anew at every step, so the spacing between puffs varies.
    if (f.Smoke_Timer >= Random_Range(Context()->Generator(), 1, 20) + 20) {
        f.Smoke_Timer = 0;
        Emit_Smoke();
    }
}

void TShip::Set_Smoke_Points(int count) {
    TShip_Fields& f = fields_;
    count = std::clamp(count, 0, kMost_Smoke_Points);
    // Dying, or no smoke, clears the flag, the timer and the count together.
    if (f.Dying || count == 0) {
        f.Smoke_Flag = false;
        f.Smoke_Timer = 0;
        f.Smoke_Point_Count = 0;
        return;
    }
    f.Smoke_Flag = true;
    // Slots that already hold an effect keep their point, so existing smoke stays where it was on
    // the mesh.
    for (TSmoke_Point& point : f.Smoke_Points) {
        if (point.Effect != 0) continue;
        point.Point = Random_Mesh_Point();
        point.Effect = Choose_Bitmap_Effect(Context(), kSmoke_Effect_Type, "Smoke Standard");
    }
    // The timer restarts only when smoke begins after none, not when the count merely changes.
    if (f.Smoke_Point_Count == 0) f.Smoke_Timer = 0;
    f.Smoke_Point_Count = static_cast<std::uint16_t>(count);
}

void TShip::Emit_Smoke() {
    TSpace_Object_List* list = Object_List(*this);
    if (!list) return;
    for (int i = 0; i < fields_.Smoke_Point_Count; ++i) {
        const TSmoke_Point& point = fields_.Smoke_Points[static_cast<std::size_t>(i)];
        const D3DVECTOR at = Transform_Point(point.Point);
        const D3DVECTOR& centre = Position();
        const double dx = at.x - centre.x, dy = at.y - centre.y, dz = at.z - centre.z;
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        D3DVECTOR drift{};
        // Each puff drifts outward from the ship's centre at 0.05 along the unit direction; a
        // point at the centre gets no drift, which avoids dividing by zero.
        if (length > 0.0) drift = Point(dx / length * 0.05, dy / length * 0.05, dz / length * 0.05);
        auto smoke = std::make_unique<TSmoke>(Context());
        smoke->Set_Position(at.x, at.y, at.z);
        smoke->Set_Smoke_Effect(point.Effect);
        smoke->Set_Drift(drift);
        list->Add_Object(std::move(smoke));
    }
}

// ---- Warp flash

void TShip::Start_Warp_Flash(std::uint8_t state) {
    TShip_Fields& f = fields_;
    // State 1 starts full and fades, state 2 starts at zero and rises, and any other value is
    // ignored.
    if (state != 1 && state != 2) return;
    f.Warp_Flash_State = state;
    f.Warp_Flash_Level = state == 1 ? kWarp_Flash_Full : 0.0;
    f.Warp_Timer = 0;
    f.Warp_Flash_Effect = 0;
    if (TSound_Port* sound = Context() ? Context()->Sound : nullptr)
        sound->Play_Sound_At_Position(state == 1 ? "Warp Flash Exit" : "Warp Flash Enter", Position());
}

void TShip::Update_Warp_Flash() {
    TShip_Fields& f = fields_;
    if (f.Warp_Flash_State == 0) {
        f.Warp_Flash_Effect = 0;
        return;
    }
    f.Warp_Timer += Scaled(*this, kStep_Milliseconds);
    // At time rates that scale a step below 20 ms, the timer gathers over several steps before the
    // level moves.
    if (f.Warp_Timer < kStep_Milliseconds) return;
    f.Warp_Timer = 0;
    const double change = Scaled(*this, 0.5);
    f.Warp_Flash_Level += f.Warp_Flash_State == 1 ? -change : change;
    // The flash ends at either bound, and the effect is cleared at the next step.
    if (f.Warp_Flash_Level >= kWarp_Flash_Full || f.Warp_Flash_Level <= 0.0) f.Warp_Flash_State = 0;
    f.Warp_Flash_Effect = Find_Bitmap_Effect_Specific(kWarp_Flash_Effect_Type, "Warp Flash Standard", "Flash 1");
}

// ---- Proximity events

void TShip::Proximity_Events(int elapsed_ms) {
    run_.Proximity_Event_Timer += Scaled(*this, elapsed_ms);
    if (run_.Proximity_Event_Timer < kProximity_Interval) return;
    run_.Proximity_Event_Timer = 0;
    TSpace_Object_List* list = Object_List(*this);
    TEvent_Port* events = Context() ? Context()->Events : nullptr;
    if (!list || !events) return;
    TWordList ids;
    list->Get_Grid_IDs_Near(Position(), ids, kProximity_Range);
    // The word list is indexed from 1 to Count.
    for (int i = 1; i <= ids.Count(); ++i) {
        const std::uint16_t id = ids.Get_Item(i);
        // The walk finds the player's own ship too; it is not near itself,
        // and its name could answer an event about a ship of its class.
        if (id == Get_ID()) continue;
        const TSpace_Object* object = list->Find_By_ID(id);
        if (!object) continue;
        // Every object of the cells the query walks is heard, at its own
        // distance, which may pass the query's by up to a cell: the event
        // weighs the distance against its own.
        events->Event_Player_Within_Range_Of_Space_Obj(object->Object_Name(),
                                                       static_cast<std::int32_t>(Distance_To_Object(object)));
    }
}

// ---- Ramming

bool TShip::Check_Ram_Collision() {
    TSpace_Object_List* list = Object_List(*this);
    if (fields_.Dying || !Can_Collide() || !list) return false;
    // A returning fighter never rams its own carrier.
    const std::uint16_t ignored =
        fields_.Linked && fields_.Order == Fighter_Order_Return ? fields_.Carrier_ID : std::uint16_t{0};
    std::uint16_t hit_id = 0;
    D3DVECTOR hit_point{};
    bool shielded = false;
    if (!Find_Collision(*list, hit_id, hit_point, ignored, false, shielded)) return false;
    TSpace_Object* other = list->Find_By_ID(hit_id);
    if (!other) return false;

    auto explosion = std::make_unique<TExplosion>(Context());
    explosion->Set_Position(hit_point.x, hit_point.y, hit_point.z);
    list->Add_Object(std::move(explosion));

    auto hull_and_shields = [](const TShip& ship) {
        const TShip_Fields& f = ship.Fields();
        return f.Hull + f.Shields[0] + f.Shields[1] + f.Shields[2] + f.Shields[3];
    };
    TShip* other_ship = As_Ship(other);
    // Each side takes the other's hull plus shields. A non-ship obstacle deals 1000, and a player
    // ship takes five times: an enemy with hull 100 and shields of 10 on each side deals 700.
    double damage_here = 1000.0;
    if (other_ship) {
        damage_here = hull_and_shields(*other_ship);
        if (Is_Player_Ship()) damage_here *= 5.0;
    }
    // Both amounts and both positions are taken before either Take_Hit, so the second hit uses
    // values from before the first.
    const double damage_there = hull_and_shields(*this);
    const D3DVECTOR other_position = other->Position();
    const D3DVECTOR own_position = Position();
    Take_Hit(hit_id, 1, damage_here, other_position);
    if (other_ship) other_ship->Take_Hit(Get_ID(), 1, damage_there, own_position);
    return true;
}

// ---- Death

void TShip::Progress_Death() {
    TShip_Fields& f = fields_;
    if (!f.Dying) return;
    f.Heading += Scaled(*this, f.Heading_Tumble_Rate);
    f.Bank_Angle += Scaled(*this, f.Bank_Tumble_Rate);
    f.Third_Angle += Scaled(*this, f.Third_Angle_Tumble_Rate);
    f.Death_Explosion_Timer += Scaled(*this, kStep_Milliseconds);
    // Bursts come once more than 500 scaled ms have passed, and the countdown then decides when
    // the ship is removed.
    if (f.Death_Explosion_Timer > kDeath_Explosion_Interval) {
        Death_Explosions();
        f.Death_Explosion_Timer = 0;
    }
    f.Death_Countdown -= Scaled(*this, kStep_Milliseconds);
    if (f.Death_Countdown > 0) return;
    TSpace_Object_List* list = Object_List(*this);
    // A ship already on its way out is not destroyed, spilled and reported a
    // second time should it step again before the purge.
    if (list && list->Deletion_Queue().Index_Of(Get_ID()) >= 0) return;
    // The ring, the cargo and the deletion all happen before the kill event is raised.
    Final_Explosion();
    Drop_Cargo();
    if (list) list->Queue_Deletion(Get_ID());
    if (TEvent_Port* events = Context() ? Context()->Events : nullptr) events->Event_Ship_Killed(f.Event_ID);
}

void TShip::Death_Explosions() {
    TSpace_Object_List* list = Object_List(*this);
    if (!list || !Context()->Random) return;
    Game_Random& random = Context()->Generator();
    // Five to ten explosions, each offset on every axis by −1 to 1 times half the radius, in
    // hundredths, with start delays of up to 500 ms spreading them across the interval.
    const int count = Random_Range(random, 5, 10);
    const double spread = Radius() * 0.5;
    for (int i = 0; i < count; ++i) {
        auto explosion = std::make_unique<TExplosion>(Context());
        const D3DVECTOR& p = Position();
        const double x = p.x + (Random_Range(random, 0, 200) - 100) / 100.0 * spread;
        const double y = p.y + (Random_Range(random, 0, 200) - 100) / 100.0 * spread;
        const double z = p.z + (Random_Range(random, 0, 200) - 100) / 100.0 * spread;
        explosion->Set_Position(x, y, z);
        explosion->Set_Start_Delay(Random_Range(random, 1, 500));
        list->Add_Object(std::move(explosion));
    }
}

void TShip::Final_Explosion() {
    TSpace_Object_List* list = Object_List(*this);
    // An empty effect name or a non-positive radius gives no ring.
    if (!list || Explosion_Effect().empty() || Explosion_Radius() <= 0.0) return;
    auto ring = std::make_unique<TRing_Explosion>(Context());
    ring->Set_Ring(Explosion_Effect(), Explosion_Centre_Colour(), Explosion_Radius(), Radius() / 2.0);
    ring->Set_Position(Position().x, Position().y, Position().z);
    list->Add_Object(std::move(ring));
}

// ---- A fighter coming home

void TShip::Land_On_Carrier() {
    const TShip_Fields& f = fields_;
    TSpace_Object_List* list = Object_List(*this);
    if (!f.Linked || f.Order != Fighter_Order_Return || !list) return;
    TShip* carrier = As_Ship(list->Find_By_ID(f.Carrier_ID));
    TShip_Behaviour_Port* behaviour = Behaviour(*this);
    if (!carrier || !behaviour) return;
    const double d = Distance_To_Object(carrier);
    // Within twice its own radius, the fighter is taken aboard; farther out but within reach, it
    // is queued for recovery.
    if (d <= 2.0 * Radius())
        behaviour->Take_Fighter_Aboard(*carrier, *this);
    else if (d <= kLanding_Reach)
        behaviour->Queue_For_Recovery(*carrier, *this);
}

}  // namespace vantorex
