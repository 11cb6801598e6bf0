#pragma once
// The arithmetic of ship combat that needs no ship: bearings and facings,
// firing arcs, which stages a damage type reaches, the hit chance and the
// experience a kill is worth. The ship's combat operations are built on these.

#include <cstdint>

#include "foundation/enumerations.h"

namespace vantorex {

// An angle brought into [0, 2π).
double Wrap_Angle(double angle);

// The bearing of (to_x, to_y) seen from (from_x, from_y), measured the way
// headings are (0 along +y, growing toward -x), in [0, 2π).
double Bearing_Between(double from_x, double from_y, double to_x, double to_y);

// Whether bearing b lies in the arc from lo to hi (both in [0, 2π)); an arc
// whose start is above its end wraps through 0. The ends belong to the arc.
bool Bearing_In_Range(double b, double lo, double hi);

// The arc a firing point covers on a ship with that heading: its limits in
// tenths of a degree (model space, measured against the heading) become lo
// and hi in [0, 2π). An arc of a full circle or more covers every bearing
// (lo 0, hi 2π).
void Firing_Arc_Limits(std::uint16_t arc_start, std::uint16_t arc_end, double heading, double& lo, double& hi);

// The side of a ship with that heading that a bearing falls on: 1 front,
// 2 right, 3 rear, 4 left. A bearing on the line between two sides belongs
// to the lower-numbered one.
int Facing_Of_Bearing(double bearing, double heading);

// Which stages of a hit a damage type (1 .. 11) reaches. A "Normal Shield
// Piercing" hit is held by shields only when the ship's shields are phased
// alone (shield kind 2); an unknown type reaches nothing.
// Whether a weapon's damage type code is that type.
constexpr bool Is_Damage_Type(int damage_type, Damage_Type type) { return damage_type == static_cast<int>(type); }
bool Damage_Reaches_Shields(int damage_type, int shield_kind);
bool Damage_Reaches_Armor(int damage_type);
bool Damage_Reaches_Internals(int damage_type);

// x × (100 − percent) / 100.
double Resisted(double damage, double percent);

// The percent chance (5 .. 95) that a shot of attack rating `attack` hits a
// target of defense `defense` at `distance`, the two ships being of the
// given levels. Two ships of level 0 meet as equals rather than dividing 0
// by 0.
int Hit_Chance_Percent(int attack, int defense, double distance, int shooter_level, int target_level);

// The experience a kill earns: the victim's level over the killer's times
// (victim level × 50 + maximum hull). A killer of level 0 counts as level 1
// rather than dividing by 0.
std::int32_t Kill_Experience_Points(int victim_level, int killer_level, std::int32_t victim_max_hull);

}  // namespace vantorex
