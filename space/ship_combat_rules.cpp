#include "space/ship_combat_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantorex {

namespace {

constexpr double kTwo_Pi = 2.0 * std::numbers::pi;

int Trunc_To_Int(double value) {
    if (!std::isfinite(value)) return 0;
    value = std::clamp(value, -2.0e9, 2.0e9);
    return static_cast<int>(std::trunc(value));
}

}  // namespace

double Wrap_Angle(double angle) {
    if (!std::isfinite(angle)) return 0.0;
    double wrapped = std::fmod(angle, kTwo_Pi);
    if (wrapped < 0.0) wrapped += kTwo_Pi;
    if (wrapped >= kTwo_Pi) wrapped = 0.0;  // -tiny + 2π rounds up to 2π
    return wrapped;
}

double Bearing_Between(double from_x, double from_y, double to_x, double to_y) {
    const double b = Wrap_Angle(std::atan2((to_y - from_y) / 10.0, (to_x - from_x) / 10.0));
    return Wrap_Angle(b - std::numbers::pi / 2.0);
}

bool Bearing_In_Range(double b, double lo, double hi) {
    if (hi >= lo) return lo <= b && b <= hi;
    return b >= lo || b <= hi;
}

void Firing_Arc_Limits(std::uint16_t arc_start, std::uint16_t arc_end, double heading, double& lo, double& hi) {
    constexpr double kRadians_Per_Tenth = std::numbers::pi / 180.0 / 10.0;
    // A full circle or more would wrap both ends onto one bearing; it covers
    // every bearing instead.
    if (arc_end >= arc_start && arc_end - arc_start >= 3600) {
        lo = 0.0;
        hi = kTwo_Pi;
        return;
    }
    lo = Wrap_Angle(kTwo_Pi - arc_end * kRadians_Per_Tenth + heading);
    hi = Wrap_Angle(kTwo_Pi - arc_start * kRadians_Per_Tenth + heading);
}

int Facing_Of_Bearing(double bearing, double heading) {
    constexpr double q = std::numbers::pi / 4.0;
    struct Sector {
        int Facing;
        double From, To;  // in eighths of a turn past the heading, as multiples of π/4
    };
    // Later matches win, so the lower-numbered side takes the boundary.
    constexpr Sector sectors[] = {{4, 1, 3}, {3, 3, 5}, {2, 5, 7}, {1, 7, 9}};
    int facing = 1;
    for (const Sector& s : sectors)
        if (Bearing_In_Range(bearing, Wrap_Angle(heading + s.From * q), Wrap_Angle(heading + s.To * q)))
            facing = s.Facing;
    return facing;
}

bool Damage_Reaches_Shields(int damage_type, int shield_kind) {
    const auto is = [damage_type](Damage_Type type) { return Is_Damage_Type(damage_type, type); };
    if (is(Damage_Type::Normal) || is(Damage_Type::Shields_Only) || is(Damage_Type::Armor_Piercing)) return true;
    return is(Damage_Type::Normal_Shield_Piercing) && shield_kind == 2;
}

bool Damage_Reaches_Armor(int damage_type) {
    const auto is = [damage_type](Damage_Type type) { return Is_Damage_Type(damage_type, type); };
    return is(Damage_Type::Normal) || is(Damage_Type::Normal_Shield_Piercing) || is(Damage_Type::Shield_Piercing);
}

bool Damage_Reaches_Internals(int damage_type) {
    const auto is = [damage_type](Damage_Type type) { return Is_Damage_Type(damage_type, type); };
    return Damage_Reaches_Armor(damage_type) || is(Damage_Type::Armor_Piercing) ||
           is(Damage_Type::Shield_And_Armor_Piercing);
}

double Resisted(double damage, double percent) { return damage * (100.0 - percent) / 100.0; }

int Hit_Chance_Percent(int attack, int defense, double distance, int shooter_level, int target_level) {
    long long a = attack;
    long long d = static_cast<long long>(defense) + Trunc_To_Int(distance / 2.0) - 30;
    if (d < 1) {
        a -= d;
        d = 1;
    }
    if (a < 1) {
        d -= a;
        a = 1;
    }
    const double l1 = shooter_level;
    const double l2 = target_level;
    // Two ships of level 0 would divide 0 by 0: they meet as equals, as two
    // ships of one level do. One level of 0 is no fault: the other side
    // takes the whole weight.
    const double levels = l1 + l2 != 0.0 ? l1 / (l1 + l2) * 2.0 : 1.0;
    int chance = 50;
    if (a + d != 0) chance = Trunc_To_Int(static_cast<double>(a) / static_cast<double>(a + d) * 100.0 * levels);
    return std::clamp(chance, 5, 95);
}

std::int32_t Kill_Experience_Points(int victim_level, int killer_level, std::int32_t victim_max_hull) {
    const double victim = victim_level;
    // A killer of level 0 would divide by 0: it counts as the lowest level
    // a ship is built with.
    const double killer = killer_level != 0 ? killer_level : 1;
    const double worth = std::trunc(victim * 50.0 + victim_max_hull);
    return Trunc_To_Int(victim / killer * worth);
}

}  // namespace vantorex
