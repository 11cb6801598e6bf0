// A ship's abilities: the sums of its installed components' effects, its
// class's base values and, for the player's ship, the character's ratings.
//
// The recalculation runs on every hit (a held beam hits on every step), so
// it walks the inventory once: each installed component's effects are summed
// by type into one table, in the order the one-type sums would add them, so
// the table holds exactly what Sum_Ability gives for every type.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "foundation/effect_list.h"
#include "foundation/enumerations.h"
#include "foundation/text.h"
#include "space/character_port.h"
#include "space/player_port.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"

namespace vantorex {
namespace {

constexpr int kEffect_Types = 54;  // 1 .. 53; 0 for an unknown type text
constexpr int kMost_Resistance = 95;

constexpr int E(Effect_Type type) { return static_cast<int>(type); }

std::int32_t Trunc_Int(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(value);  // toward zero
}

// What one walk over the installed components gives.
struct TAbility_Sums {
    std::array<double, kEffect_Types> Sum{};
    // Shields and phased shields by facing (index facing - 1).
    std::array<double, 4> Shields{};
    std::array<double, 4> Phased_Shields{};
    std::array<bool, kEffect_Types> Working{};
};

// Case-insensitive whole-text and part-text comparisons without building a
// lower-case copy. The whole-text one is asked for every component of a ship
// at every recalculation, so it compares eight characters at a time: a
// letter of the lower-case word matches itself in either case (its case bit
// is set in both before they are compared), any other character only itself,
// just as comparing the lower-case forms one by one.
// A word of 4 to 16 characters is read as two windows of four or eight
// characters, one from its start and one from its end (they overlap when the
// word is shorter than both): each window is one load, whatever its length.
struct TKind_Word {
    std::size_t Size = 0;
    std::array<std::uint64_t, 2> Want{};
    std::array<std::uint64_t, 2> Fold{};
};

constexpr std::size_t Window_Of(std::size_t size) { return size < 8 ? 4 : 8; }

template <std::size_t N>
consteval TKind_Word Kind_Word(const char (&lower)[N]) {
    static_assert(N - 1 >= 4 && N - 1 <= 16, "a slot kind of four to sixteen characters");
    TKind_Word word;
    word.Size = N - 1;
    const std::size_t width = Window_Of(word.Size);
    const std::size_t starts[2] = {0, word.Size - width};
    for (std::size_t w = 0; w < 2; ++w)
        for (std::size_t i = 0; i < width; ++i) {
            const char c = lower[starts[w] + i];
            const unsigned shift = std::endian::native == std::endian::little ? 8 * i : 8 * (width - 1 - i);
            word.Want[w] |= std::uint64_t{static_cast<unsigned char>(c)} << shift;
            if (c >= 'a' && c <= 'z') word.Fold[w] |= std::uint64_t{0x20} << shift;
        }
    return word;
}

template <std::size_t Width>
std::uint64_t Window_At(const char* at) {
    if constexpr (Width == 4) {
        std::uint32_t window;
        std::memcpy(&window, at, sizeof window);
        return window;
    } else {
        std::uint64_t window;
        std::memcpy(&window, at, sizeof window);
        return window;
    }
}

#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline bool Kind_Is(const std::string& kind, const TKind_Word& word) {
    if (kind.size() != word.Size) return false;
    const char* text = kind.data();
    // Both windows are always compared: one test of the two results, no
    // branch between them.
    if (word.Size < 8)
        return (((Window_At<4>(text) | word.Fold[0]) ^ word.Want[0]) |
                ((Window_At<4>(text + word.Size - 4) | word.Fold[1]) ^ word.Want[1])) == 0;
    return (((Window_At<8>(text) | word.Fold[0]) ^ word.Want[0]) |
            ((Window_At<8>(text + word.Size - 8) | word.Fold[1]) ^ word.Want[1])) == 0;
}

constexpr TKind_Word kArmor_Kind = Kind_Word("armor");
constexpr TKind_Word kEngine_Kind = Kind_Word("engine");
constexpr TKind_Word kShield_Kind = Kind_Word("shield");
constexpr TKind_Word kLight_Weapon_Kind = Kind_Word("weapon (light)");
constexpr TKind_Word kHeavy_Weapon_Kind = Kind_Word("weapon (heavy)");

// Whether the kind holds "engine" in any letter case. Only an 'e' or an 'E'
// (the only characters that give 'e' with their case bit set) can start it,
// so every other place is passed over with one test: the recalculation asks
// it of every slot of the layout.
bool Kind_Holds_Engine(const std::string& kind) {
    constexpr std::string_view word = "engine";
    const std::size_t size = kind.size();
    if (size < word.size()) return false;
    const char* text = kind.data();
    for (std::size_t at = 0; at <= size - word.size(); ++at) {
        if ((text[at] | 0x20) != 'e') continue;
        std::size_t i = 1;
        while (i < word.size() && Lower_Char(text[at + i]) == word[i]) ++i;
        if (i == word.size()) return true;
    }
    return false;
}

// The amount of one effect of a component at its level and damage.
double Amount_At(const TEffect& effect, int level, int percent) {
    return Effect_Amount(effect.Base_Amount, effect.Amount_Per_Level, level, percent);
}

// Adds one component's effects to the table: each type once, with every
// effect of that type in the component, as Sum_Ability adds them.
void Add_Effects(const TShip_Component& component, int percent, bool working, int facing, TAbility_Sums& sums) {
    const TEffect_List& effects = component.Effects;
    const int n = effects.Get_Effect_Count();
    const int level = component.Level;
    for (int i = 1; i <= n; ++i) {
        const TEffect& effect = effects.Get_Effect(i);
        const int type = effect.Type;
        if (type >= kEffect_Types) continue;
        if (working) sums.Working[static_cast<std::size_t>(type)] = true;
        bool seen = false;
        for (int j = 1; j < i && !seen; ++j) seen = effects.Get_Effect(j).Type == type;
        if (seen) continue;
        double amount = Amount_At(effect, level, percent);
        for (int j = i + 1; j <= n; ++j) {
            const TEffect& later = effects.Get_Effect(j);
            if (later.Type == type) amount += Amount_At(later, level, percent);
        }
        sums.Sum[static_cast<std::size_t>(type)] += amount;
        if (facing >= 1 && facing <= 4) {
            if (type == E(Effect_Type::Shields_Maximum))
                sums.Shields[static_cast<std::size_t>(facing - 1)] += amount;
            else if (type == E(Effect_Type::Phased_Shields_Maximum))
                sums.Phased_Shields[static_cast<std::size_t>(facing - 1)] += amount;
        }
    }
}

void Zero_Counts(TShip_Fields& f) {
    f.Armor_Tonnage = f.Shield_Tonnage = f.Weapon_Tonnage = f.Engine_Tonnage = f.Other_Tonnage = 0;
    f.Installed_Tonnage = f.Cargo_Tonnage_Used = f.Total_Structure = 0;
    f.Energy_Use = f.Component_Sum = 0.0;
    f.Max_Hull = 0;
    f.Hull = 0.0;
    f.Max_Armor = {};
    f.Armor = {};
}

// The tonnage field a slot's kind counts toward.
std::int32_t& Kind_Tonnage(TShip_Fields& f, std::size_t slot) {
    const std::vector<std::string>& kinds = f.Slot_Lists[1];
    if (slot < 1 || slot > kinds.size()) return f.Other_Tonnage;
    const std::string& kind = kinds[slot - 1];
    switch (kind.size()) {
        case 5: return Kind_Is(kind, kArmor_Kind) ? f.Armor_Tonnage : f.Other_Tonnage;
        case 6:
            return Kind_Is(kind, kEngine_Kind)   ? f.Engine_Tonnage
                   : Kind_Is(kind, kShield_Kind) ? f.Shield_Tonnage
                                                 : f.Other_Tonnage;
        case 14:
            return Kind_Is(kind, kLight_Weapon_Kind) || Kind_Is(kind, kHeavy_Weapon_Kind) ? f.Weapon_Tonnage
                                                                                          : f.Other_Tonnage;
        default: return f.Other_Tonnage;
    }
}

// One record's share of the counts by section, facing and slot kind.
void Count_Record(TShip_Fields& f, const TInventory_Record& record, const TShip_Component& component,
                  bool destroyed) {
    const bool armor = record.Section == Inventory_Section_Armor;
    if (!armor && record.Section != Inventory_Section_Hull) {
        f.Cargo_Tonnage_Used += component.Tonnage_Space;
        return;
    }
    const std::int32_t structure = component.Tonnage_Structure;
    const std::int32_t remaining = destroyed ? 0 : structure - component.Whole_Damage();
    f.Total_Structure += structure;
    f.Installed_Tonnage += component.Tonnage_Space;
    if (armor) {
        // An armor record always names its facing; one that does not has
        // nowhere to add its plates.
        if (record.Facing >= 1 && record.Facing <= 4) {
            const auto facing = static_cast<std::size_t>(record.Facing - 1);
            f.Max_Armor[facing] += structure;
            f.Armor[facing] += remaining;
        }
    } else {
        f.Max_Hull += structure;
        f.Hull += remaining;
    }
    // Only a weapon's reload (or a destroyed part's) draws energy.
    if (destroyed || component.Reload_Time > 0) f.Energy_Use += component.Get_Energy_Per_Second();
    f.Component_Sum += component.Energy;
    Kind_Tonnage(f, record.Slot) += component.Tonnage_Space;
}

std::uint8_t Clamped_Resistance(double value) {
    if (!(value > 0.0)) return 0;
    if (value > kMost_Resistance) return kMost_Resistance;
    return static_cast<std::uint8_t>(value);
}

// The layout's slots whose kind names an engine.
int Engine_Slot_Count(const TShip_Fields& f) {
    int engines = 0;
    for (const std::string& kind : f.Slot_Lists[1])
        if (Kind_Holds_Engine(kind)) ++engines;
    return engines;
}

double Engine_Propulsion_Of(const TShip_Fields& f, double propulsion_base) {
    const int engines = Engine_Slot_Count(f);
    return engines == 0 ? 0.0 : propulsion_base / engines;
}

}  // namespace

// ---- Sums

double TShip::Sum_Ability(int effect_type) const {
    const TShip_Component_List* registry = Components();
    return registry ? fields_.Inventory.Sum_Ability(*registry, effect_type, Slot_Count()) : 0.0;
}

double TShip::Sum_Ability_For_Facing(int effect_type, int facing) const {
    const TShip_Component_List* registry = Components();
    return registry ? fields_.Inventory.Sum_Ability_For_Facing(*registry, effect_type, Slot_Count(), facing) : 0.0;
}

bool TShip::Has_Installed_Effect(int effect_type) const {
    const TShip_Component_List* registry = Components();
    return registry && fields_.Inventory.Has_Installed_Effect(*registry, effect_type, Slot_Count());
}

int TShip::Get_Shield_Kind() const {
    return Sum_Ability(E(Effect_Type::Phased_Shields_Maximum)) > 0.0 &&
                   Sum_Ability(E(Effect_Type::Shields_Maximum)) == 0.0
               ? 2
               : 1;
}

double TShip::Engine_Propulsion() const {
    return Engine_Propulsion_Of(fields_, Sum_Ability(E(Effect_Type::Propulsion_Base)));
}

bool TShip::Is_Player_Ship() const {
    const TSimulation_Context* context = Context();
    return context && context->Player && Get_ID() != 0 && context->Player->Player_Ship_ID() == Get_ID();
}

// ---- Getters

std::int32_t TShip::Get_Resistance_Bonus(Ship_Resistance resistance) const {
    return Trunc_Int(Sum_Ability(E(Effect_Type::Resist_Shield_Piercing) + static_cast<int>(resistance)) +
                     Sum_Ability(E(Effect_Type::Resist_All)) - Sum_Ability(E(Effect_Type::Reduce_Resist_All)));
}
std::int32_t TShip::Get_Facing_Shield_Capacity(int facing) const {
    return Trunc_Int(Sum_Ability_For_Facing(E(Effect_Type::Shields_Maximum), facing) +
                     Sum_Ability_For_Facing(E(Effect_Type::Phased_Shields_Maximum), facing));
}
std::int32_t TShip::Get_Energy_Capacity() const { return Trunc_Int(Sum_Ability(E(Effect_Type::Energy_Maximum))); }
std::int32_t TShip::Get_Crew_Capacity() const { return Trunc_Int(Sum_Ability(E(Effect_Type::Crew_Maximum))); }
std::int32_t TShip::Get_Attack_Bonus() const { return Trunc_Int(Sum_Ability(E(Effect_Type::Attack_Rating))); }
std::int32_t TShip::Get_Defense_Bonus() const { return Trunc_Int(Sum_Ability(E(Effect_Type::Defense_Rating))); }
std::int32_t TShip::Get_Negotiation() const { return Trunc_Int(Sum_Ability(E(Effect_Type::Negotiation))); }
std::int32_t TShip::Get_Reduce_Target_Attack() const {
    return Trunc_Int(Sum_Ability(E(Effect_Type::Reduce_Target_Attack_Rating)));
}
std::int32_t TShip::Get_Reduce_Target_Defense() const {
    return Trunc_Int(Sum_Ability(E(Effect_Type::Reduce_Target_Defense_Rating)));
}
double TShip::Get_Hull_Regeneration() const { return Sum_Ability(E(Effect_Type::Hull_Regeneration)); }
double TShip::Get_Armor_Regeneration() const { return Sum_Ability(E(Effect_Type::Armor_Regeneration)); }
double TShip::Get_Shield_Regeneration() const { return Sum_Ability(E(Effect_Type::Shields_Regeneration)); }
double TShip::Get_Energy_Regeneration() const { return Sum_Ability(E(Effect_Type::Energy_Regeneration)); }
double TShip::Get_Crew_Regeneration() const { return Sum_Ability(E(Effect_Type::Crew_Regeneration)); }
double TShip::Get_Crew_Death_Rate() const {
    const double rate = fields_.Base_Crew_Death_Rate - Sum_Ability(E(Effect_Type::Prevent_Crew_Death));
    return rate > 0.0 ? rate : 0.0;
}
double TShip::Get_Propulsion_Bonus() const { return Sum_Ability(E(Effect_Type::Propulsion_Bonus)); }
double TShip::Get_Acceleration_Bonus() const { return Sum_Ability(E(Effect_Type::Acceleration_Bonus)); }
double TShip::Get_Turn_Rate_Bonus() const { return Sum_Ability(E(Effect_Type::Turn_Rate_Bonus)); }
std::int32_t TShip::Get_Damage_Resistance() const {
    return std::clamp(Trunc_Int(Sum_Ability(E(Effect_Type::Damage_Resistance))), 0, kMost_Resistance);
}
double TShip::Get_Radar_Range_Bonus() const { return Sum_Ability(E(Effect_Type::Radar_Map_Range)); }
std::int32_t TShip::Get_Hull_Tonnage_Bonus() const { return Trunc_Int(Sum_Ability(E(Effect_Type::Hull_Tonnage))); }
std::int32_t TShip::Get_Cargo_Tonnage_Bonus() const {
    return Trunc_Int(Sum_Ability(E(Effect_Type::Cargo_Hold_Tonnage)));
}
double TShip::Get_Scan_Distance() const { return Sum_Ability(E(Effect_Type::Long_Range_Scan_Distance)); }

// ---- Counting by kind

void TShip::Count_Component_Kinds() {
    TShip_Fields& f = fields_;
    Zero_Counts(f);
    const TShip_Component_List* registry = Components();
    if (!registry) return;
    const int count = f.Inventory.Get_Inventory_Count();
    for (int r = 1; r <= count; ++r) {
        const TInventory_Record& record = f.Inventory.Record(r);
        if (const TShip_Component* component = registry->Get_Ship_Component(record.Component_ID))
            Count_Record(f, record, *component, component->Is_Destroyed());
    }
}

// ---- The recalculation

void TShip::Prefetch_For_Recalculation() const {
#if defined(__GNUC__)
    const TShip_Component_List* registry = Components();
    if (!registry) return;
    const TShip_Fields& f = fields_;
    const std::vector<std::string>& kinds = f.Slot_Lists[1];
    const int count = f.Inventory.Get_Inventory_Count();
    for (int r = 1; r <= count; ++r) {
        const TInventory_Record& record = f.Inventory.Record(r);
        const TShip_Component* component = registry->Get_Ship_Component(record.Component_ID);
        if (!component) continue;
        __builtin_prefetch(&component->Damage);
        __builtin_prefetch(&component->Effects);
        if (record.Slot >= 1 && record.Slot <= kinds.size()) __builtin_prefetch(&kinds[record.Slot - 1u]);
    }
    // The abilities lie apart from their component: their place is known once
    // the lines asked for above have come.
    for (int r = 1; r <= count; ++r) {
        const TShip_Component* component = registry->Get_Ship_Component(f.Inventory.Record(r).Component_ID);
        if (component && component->Effects.Get_Effect_Count() > 0) __builtin_prefetch(&component->Effects.Get_Effect(1));
    }
#endif
}

void TShip::Recalculate_Ship_Stats() {
    TShip_Fields& f = fields_;
    // One walk: the ability table over the installed slots and the counts of
    // what is carried over every record (nothing before the counts reads them).
    TAbility_Sums sums;
    Zero_Counts(f);
    if (const TShip_Component_List* registry = Components()) {
        const int last_slot = Slot_Count();
        const int count = f.Inventory.Get_Inventory_Count();
        for (int r = 1; r <= count; ++r) {
            const TInventory_Record& record = f.Inventory.Record(r);
            const TShip_Component* component = registry->Get_Ship_Component(record.Component_ID);
            if (!component) continue;
            const bool destroyed = component->Is_Destroyed();
            if (record.Slot <= last_slot)
                Add_Effects(*component, component->Get_Damage_Percent(), !destroyed, record.Facing, sums);
            Count_Record(f, record, *component, destroyed);
        }
    }
    auto sum = [&sums](Effect_Type type) { return sums.Sum[static_cast<std::size_t>(type)]; };
    auto has = [&sums](Effect_Type type) { return sums.Working[static_cast<std::size_t>(type)]; };

    // Resistances.
    for (std::size_t i = 0; i < 6; ++i)
        f.Resistances[i] =
            Clamped_Resistance(sums.Sum[E(Effect_Type::Resist_Shield_Piercing) + i] + sum(Effect_Type::Resist_All) -
                               sum(Effect_Type::Reduce_Resist_All) + f.Base_Resistances[i]);
    f.Damage_Resistance =
        static_cast<std::uint8_t>(std::clamp(Trunc_Int(sum(Effect_Type::Damage_Resistance)), 0, kMost_Resistance));

    // Capacities.
    f.Max_Energy = Trunc_Int(sum(Effect_Type::Energy_Maximum)) + f.Base_Max_Energy;
    f.Max_Crew = Trunc_Int(sum(Effect_Type::Crew_Maximum)) + f.Base_Max_Crew;
    f.Hull_Tonnage_Capacity = Trunc_Int(sum(Effect_Type::Hull_Tonnage)) + f.Base_Hull_Tonnage;
    f.Cargo_Tonnage_Capacity = Trunc_Int(sum(Effect_Type::Cargo_Hold_Tonnage)) + f.Base_Cargo_Tonnage;

    // What is carried: counted in the walk above.

    // Shields by facing.
    for (std::size_t i = 0; i < 4; ++i)
        f.Max_Shields[i] = Trunc_Int(sums.Shields[i] + sums.Phased_Shields[i]) + f.Base_Max_Shields[i];

    // Ratings.
    f.Attack_Rating = Trunc_Int(sum(Effect_Type::Attack_Rating)) + Trunc_Int(f.Base_Attack);
    f.Defense_Rating = Trunc_Int(sum(Effect_Type::Defense_Rating)) + Trunc_Int(f.Base_Defense);
    f.Reduce_Target_Attack = Trunc_Int(sum(Effect_Type::Reduce_Target_Attack_Rating));
    f.Reduce_Target_Defense = Trunc_Int(sum(Effect_Type::Reduce_Target_Defense_Rating));
    f.Negotiation = Trunc_Int(sum(Effect_Type::Negotiation));

    // Rates and ranges.
    f.Scan_Distance = sum(Effect_Type::Long_Range_Scan_Distance);
    f.Hull_Regeneration = sum(Effect_Type::Hull_Regeneration) + f.Base_Hull_Regeneration;
    f.Armor_Regeneration = sum(Effect_Type::Armor_Regeneration) + f.Base_Armor_Regeneration;
    f.Shield_Regeneration = sum(Effect_Type::Shields_Regeneration) + f.Base_Shield_Regeneration;
    f.Energy_Regeneration = sum(Effect_Type::Energy_Regeneration) + f.Base_Energy_Regeneration;
    f.Crew_Regeneration = sum(Effect_Type::Crew_Regeneration) + f.Base_Crew_Regeneration;
    const double prevented = sum(Effect_Type::Prevent_Crew_Death);
    f.Crew_Death_Rate = prevented < f.Base_Crew_Death_Rate ? f.Base_Crew_Death_Rate - prevented : 0.0;
    f.Radar_Map_Range = sum(Effect_Type::Radar_Map_Range) + f.Base_Radar_Map_Range;

    // Flight.
    f.Max_Speed = Engine_Propulsion_Of(f, sum(Effect_Type::Propulsion_Base)) + sum(Effect_Type::Propulsion_Bonus);
    f.Acceleration = sum(Effect_Type::Acceleration_Bonus) + f.Base_Acceleration;
    f.Turn_Rate = sum(Effect_Type::Turn_Rate_Bonus) + f.Base_Turn_Rate;
    if (f.Max_Speed > f.Speed_Cap) f.Max_Speed = f.Speed_Cap;

    // What the installed components allow.
    f.Allow_System_Map = has(Effect_Type::Allow_System_Map);
    f.Allow_Galaxy_Map = has(Effect_Type::Allow_Galaxy_Map);
    f.Allow_Target_Readout = has(Effect_Type::Allow_Target_Readout_Display);
    f.Allow_Self_Readout = has(Effect_Type::Allow_Self_Readout_Display);
    f.Allow_Radar_Display = has(Effect_Type::Allow_Radar_Display);
    f.Lays_Mines = has(Effect_Type::Lays_Mines);

    // Fighters and regeneration from damage taken.
    f.Fighter_Bay = static_cast<std::uint16_t>(std::clamp(Trunc_Int(sum(Effect_Type::Launches_Recovers_Fighters)), 0, 65535));
    f.Shield_Regeneration_From_Damage = sum(Effect_Type::Regenerate_Shields_From_Damage);
    f.Energy_Regeneration_From_Damage = sum(Effect_Type::Regenerate_Energy_From_Damage);

    // The character's ratings.
    if (Is_Player_Ship()) {
        const TSimulation_Context* context = Context();
        if (context->Character) {
            const TCharacter_Ship_Bonuses bonus = context->Character->Ship_Bonuses();
            f.Attack_Rating += Trunc_Int(bonus.Attack_Rating);
            f.Defense_Rating += Trunc_Int(bonus.Defense_Rating);
            f.Negotiation += Trunc_Int(bonus.Negotiation);
            f.Hull_Regeneration += bonus.Hull_Regeneration;
            f.Armor_Regeneration += bonus.Armor_Regeneration;
            f.Shield_Regeneration += bonus.Shield_Regeneration;
            f.Energy_Regeneration += bonus.Energy_Regeneration;
        }
        Limit_Desired_Speed();
    }

    // Nothing above its maximum.
    if (f.Crew > f.Max_Crew) f.Crew = f.Max_Crew;
    if (f.Hull > f.Max_Hull) f.Hull = f.Max_Hull;
    if (f.Energy > f.Max_Energy) f.Energy = f.Max_Energy;
    for (std::size_t i = 0; i < 4; ++i)
        if (f.Shields[i] > f.Max_Shields[i]) f.Shields[i] = f.Max_Shields[i];
    if (f.Speed > f.Max_Speed) f.Speed = f.Max_Speed;
    if (f.Desired_Speed > f.Max_Speed) f.Desired_Speed = f.Max_Speed;
}

void TShip::Limit_Desired_Speed() {
    TShip_Fields& f = fields_;
    double s = f.Desired_Speed;
    f.Speed_Limited = false;
    if (f.Cargo_Tonnage_Used > f.Cargo_Tonnage_Capacity) {
        f.Speed_Limited = true;
        const double ratio = f.Cargo_Tonnage_Capacity > 0
                                 ? static_cast<double>(f.Cargo_Tonnage_Used) / f.Cargo_Tonnage_Capacity
                                 : f.Cargo_Tonnage_Used / 10.0;
        const double share = ratio > 2.0 ? 0.25 : ratio > 1.5 ? 0.5 : 0.75;
        s = std::min(s, share * f.Max_Speed);
    }
    if (f.Slow_Level > 0.0) {
        f.Speed_Limited = true;
        s = std::min(s, (100.0 - f.Slow_Level) / 100.0 * f.Max_Speed);
    }
    f.Desired_Speed = s < 0.0 ? 0.0 : s;
}

}  // namespace vantorex
