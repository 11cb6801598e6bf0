// What a ship does with its components outside combat: using carried items,
// repairs and their price, the cargo hold, and spilling it all when the ship
// is destroyed.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/enumerations.h"
#include "foundation/general_routines.h"
#include "space/ship.h"
#include "space/ship_behaviour_port.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/sound_port.h"

namespace vantorex {
namespace {

constexpr int kMine_Weapon_Type = 5;
constexpr std::size_t kMost_Repaired_Per_Priority = 100;
constexpr int kLowest_Priority = 9;
constexpr int kEvery_Priority = 10;
constexpr int kInstalled_Drop_Chance = 11;  // Random_Range(1, 100) below this
constexpr std::size_t kDamaged_On_Stack = 64;

struct TDamaged_Part {
    std::uint8_t Priority = 0;
    TShip_Component* Component = nullptr;
};

constexpr int E(Effect_Type type) { return static_cast<int>(type); }

std::int32_t Whole(double value) {
    if (!(value == value)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// The interface sound of a used item: the first of its kinds that has one.
const char* Use_Sound(const TShip_Component& c) {
    const TEffect_List& e = c.Effects;
    if (e.Has_Effect_Type(E(Effect_Type::Armor_Amount))) return "Use Armor Plating";
    if (e.Has_Effect_Type(E(Effect_Type::Hull_Amount))) return "Use Armor Plating";
    if (e.Has_Effect_Type(E(Effect_Type::Energy_Amount))) return "Use Energy Core";
    if (e.Has_Effect_Type(E(Effect_Type::Shields_Amount))) return "Use Shield Capacitor";
    if (e.Has_Effect_Type(E(Effect_Type::Crew_Amount))) return "Use Armor Plating";
    return nullptr;
}

}  // namespace

// ---- Using carried items

bool TShip::Use_Item(std::uint16_t component_id, int slot) {
    TShip_Component_List* registry = Components();
    if (!registry) return false;
    TShip_Component* c = registry->Get_Ship_Component(component_id);
    // The item must be the one in that slot, or the wrong one would leave it.
    if (!c || fields_.Inventory.Get_Component_In_Slot(*registry, slot) != c) return false;
    TShip_Behaviour_Port* behaviour = Context()->Ship_Behaviour;

    // A mine or a fighter unit goes out into space and takes its component
    // with it; it leaves the hold only when it really went.
    if (c->Weapon_Type == kMine_Weapon_Type || c->Has_Working_Effect(E(Effect_Type::Is_Unit))) {
        const bool went = behaviour && (c->Weapon_Type == kMine_Weapon_Type ? behaviour->Lay_Mine(*this, *c)
                                                                            : behaviour->Launch_Fighter(*this, *c));
        if (!went) return false;
        fields_.Inventory.Remove_From_Slot(slot);
        Recalculate_Ship_Stats();
        return true;
    }

    bool used = false;
    const TEffect_List& effects = c->Effects;
    for (int i = 1; i <= effects.Get_Effect_Count(); ++i) {
        const int type = effects.Get_Effect_Type(i);
        const std::int32_t amount = Whole(effects.Get_Effect_Amount(i, c->Level, c->Get_Damage_Percent()));
        if (type == E(Effect_Type::Energy_Amount)) {
            Add_Energy(amount);
        } else if (type == E(Effect_Type::Hull_Amount)) {
            Repair_Section(Inventory_Section_Hull, amount);
        } else if (type == E(Effect_Type::Shields_Amount)) {
            // One point at a time round the facings, so the weakest sides
            // share what the capacitor holds.
            std::int32_t left = amount;
            bool gave = true;
            while (left > 0 && gave) {
                gave = false;
                for (std::size_t f = 0; f < 4 && left > 0; ++f) {
                    if (fields_.Shields[f] < fields_.Max_Shields[f]) {
                        fields_.Shields[f] = std::min<double>(fields_.Shields[f] + 1.0, fields_.Max_Shields[f]);
                        --left;
                        gave = true;
                    }
                }
            }
        } else if (type == E(Effect_Type::Crew_Amount)) {
            Add_Crew(amount);
        } else if (type == E(Effect_Type::Armor_Amount)) {
            Repair_Section(Inventory_Section_Armor, amount);
        } else {
            continue;
        }
        used = true;
    }
    if (!used) return false;

    // A used-up item is gone for good: out of the hold and out of the
    // registry, so saved systems do not carry it for the rest of the career.
    const char* sound = Use_Sound(*c);
    fields_.Inventory.Remove_From_Slot(slot);
    registry->Release_Component(component_id);
    Recalculate_Ship_Stats();
    if (sound && Context()->Sound) Context()->Sound->Play_UI_Sound(sound);
    return true;
}

void TShip::Get_Comps_For_Use(std::vector<std::uint16_t>& ids, std::vector<int>& slots) const {
    ids.clear();
    slots.clear();
    const TShip_Component_List* registry = Components();
    if (!registry) return;
    const bool bay_has_room = fields_.Launched_Fighters.size() < fields_.Fighter_Bay;
    for (int i = 1; i <= fields_.Inventory.Get_Inventory_Count(); ++i) {
        const int slot = fields_.Inventory.Get_Inventory_Slot(i);
        if (slot <= Slot_Count()) continue;
        const TShip_Component* c = fields_.Inventory.Get_Inventory_Component(*registry, i);
        if (!c) continue;
        const bool usable = c->Effects.Has_Amount_Effect() ||
                            (c->Weapon_Type == kMine_Weapon_Type && fields_.Lays_Mines) ||
                            (c->Has_Working_Effect(E(Effect_Type::Is_Unit)) && bay_has_room);
        if (!usable) continue;
        ids.push_back(c->ID);
        slots.push_back(slot);
    }
}

// ---- The cargo hold

bool TShip::Add_To_Cargo(std::uint16_t component_id) {
    const int first = Slot_Count() + 1;
    std::set<int> taken;
    for (int i = 1; i <= fields_.Inventory.Get_Inventory_Count(); ++i) taken.insert(fields_.Inventory.Get_Inventory_Slot(i));
    for (int slot = first; slot < first + kCargo_Slot_Count; ++slot) {
        if (taken.count(slot)) continue;
        fields_.Inventory.Inventory_Add(component_id, static_cast<std::uint16_t>(slot), 0, 0.0, 0,
                                        Inventory_Section_Cargo);
        Recalculate_Ship_Stats();
        return true;
    }
    return false;
}

int TShip::Count_Free_Cargo_Slots() const {
    const int first = Slot_Count() + 1;
    std::set<int> taken;
    for (int i = 1; i <= fields_.Inventory.Get_Inventory_Count(); ++i) {
        const int slot = fields_.Inventory.Get_Inventory_Slot(i);
        if (slot >= first && slot < first + kCargo_Slot_Count) taken.insert(slot);
    }
    return kCargo_Slot_Count - static_cast<int>(taken.size());
}

void TShip::Get_Drop_Point(D3DVECTOR& point) const {
    const double behind = fields_.Heading - std::numbers::pi;
    const D3DVECTOR& p = Position();
    point = D3DVECTOR{static_cast<float>(p.x - std::sin(behind) * Radius()),
                      static_cast<float>(p.y + std::cos(behind) * Radius()), p.z};
}

bool TShip::Has_Event_Components(std::int32_t event_id, int n) const {
    const TShip_Component_List* registry = Components();
    return registry && fields_.Inventory.Count_Event_Components_At_Least(*registry, event_id, n);
}

void TShip::Remove_Event_Components(std::int32_t event_id) {
    TShip_Component_List* registry = Components();
    if (!registry) return;
    fields_.Inventory.Remove_Event_Records(*registry, event_id);
    Recalculate_Ship_Stats();
}

// ---- Repairs

void TShip::Repair_Ship_Fully() {
    if (TShip_Component_List* registry = Components())
        for (int i = 1; i <= fields_.Inventory.Get_Inventory_Count(); ++i)
            if (fields_.Inventory.Get_Inventory_Slot(i) <= Slot_Count())
                if (TShip_Component* c = fields_.Inventory.Get_Inventory_Component(*registry, i)) c->Repair_Fully();
    // Filled after the recalculation: repaired energy and crew components
    // raise the maxima, and a fully repaired ship is full.
    Recalculate_Ship_Stats();
    Fill_Crew();
    Fill_Energy();
}

void TShip::Repair_Section(std::uint8_t section, double amount) {
    if (!(amount > 0.0)) return;
    TShip_Component_List* registry = Components();
    if (!registry) return;
    Repair_Section_Points(*registry, section, amount);
    Recalculate_Ship_Stats();
}

bool TShip::Repair_Section_Points(TShip_Component_List& registry, std::uint8_t section, double amount) {
    // The damaged components of the section, by priority and then in
    // inventory order, the first so many of each priority: gathered in one
    // walk, as repairing those of one priority changes none of another. A
    // ship has few installed parts, so they are gathered on the stack; only
    // a longer list asks for memory (every damaged ship repairs every 200 ms).
    std::array<TDamaged_Part, kDamaged_On_Stack> near{};
    std::vector<TDamaged_Part> spilled;
    std::size_t count = 0;
    const TInventory_List& inventory = fields_.Inventory;
    for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i) {
        const TInventory_Record& record = inventory.Record(i);
        if (record.Section != section) continue;
        TShip_Component* c = registry.Get_Ship_Component(record.Component_ID);
        if (!c || !(c->Damage > 0.0) || c->Repair_Priority < 1 || c->Repair_Priority > kLowest_Priority) continue;
        const TDamaged_Part part{c->Repair_Priority, c};
        if (count < near.size()) {
            near[count] = part;
        } else {
            if (spilled.empty()) spilled.assign(near.begin(), near.end());
            spilled.push_back(part);
        }
        ++count;
    }
    TDamaged_Part* damaged = count <= near.size() ? near.data() : spilled.data();
    // By priority, keeping inventory order within one (a stable insertion:
    // the lists are short, and a merge sort would ask for memory each time).
    for (std::size_t k = 1; k < count; ++k)
        for (std::size_t j = k; j > 0 && damaged[j - 1].Priority > damaged[j].Priority; --j)
            std::swap(damaged[j - 1], damaged[j]);
    bool whole_changed = false;
    for (std::size_t first = 0; first < count && amount > 0.0;) {
        std::size_t end = first;
        while (end < count && damaged[end].Priority == damaged[first].Priority) ++end;
        const std::size_t last = std::min(end, first + kMost_Repaired_Per_Priority);
        bool repaired = true;
        while (repaired && amount > 0.0) {
            repaired = false;
            for (std::size_t k = first; k < last; ++k) {
                TShip_Component* c = damaged[k].Component;
                if (!(c->Damage > 0.0) || amount <= 0.0) continue;
                const double share = amount >= 1.0 ? 1.0 : amount;
                const std::int32_t whole_before = c->Whole_Damage();
                c->Repair_Component(share);
                whole_changed = whole_changed || c->Whole_Damage() != whole_before;
                amount -= share;
                repaired = true;
            }
        }
        first = end;
    }
    return whole_changed;
}

void TShip::Repair_By_Priority(int mode, std::int32_t budget, double cost_per_damage_point) {
    if (mode == 1) {
        Fill_Crew();
        Fill_Energy();
    }
    TShip_Component_List* registry = Components();
    if (registry) {
        const TInventory_List& inventory = fields_.Inventory;
        for (int priority = 1; priority <= kEvery_Priority; ++priority) {
            for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i) {
                TShip_Component* c = inventory.Get_Inventory_Component(*registry, i);
                if (!c || !(c->Damage > 0.0)) continue;
                if (priority != kEvery_Priority && c->Repair_Priority != priority) continue;
                const int section = inventory.Get_Record_Section(i);
                const bool in_mode = mode == 1 ? section == Inventory_Section_Armor || section == Inventory_Section_Hull
                                               : mode == 2 && section == Inventory_Section_Cargo;
                if (!in_mode) continue;
                const std::int32_t cost = Whole(cost_per_damage_point * c->Damage);
                if (budget > cost) {
                    budget -= cost;
                    c->Repair_Fully();
                }
            }
        }
    }
    Recalculate_Ship_Stats();
}

std::int32_t TShip::Get_Repair_Cost(int mode, std::int32_t funds, double hull_unit_cost, double energy_unit_cost,
                                    double crew_unit_cost, double cargo_unit_cost, bool& affordable) const {
    std::int64_t internal = 0, cargo = 0, supplies = 0;
    if (const TShip_Component_List* registry = Components()) {
        const TInventory_List& inventory = fields_.Inventory;
        for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i) {
            const TShip_Component* c = inventory.Get_Inventory_Component(*registry, i);
            if (!c) continue;
            const int section = inventory.Get_Record_Section(i);
            if (section == Inventory_Section_Armor || section == Inventory_Section_Hull)
                internal += Whole(hull_unit_cost * c->Damage);
            else
                cargo += Whole(cargo_unit_cost * c->Damage);
        }
    }
    if (fields_.Energy < fields_.Max_Energy) supplies += Whole((fields_.Max_Energy - fields_.Energy) * energy_unit_cost);
    if (fields_.Crew < fields_.Max_Crew) supplies += Whole((fields_.Max_Crew - fields_.Crew) * crew_unit_cost);
    const std::int64_t total = mode == 1 ? internal + supplies : mode == 2 ? cargo : 0;
    affordable = total <= funds;
    return affordable ? static_cast<std::int32_t>(total) : funds;
}

// ---- A destroyed ship's cargo

void TShip::Drop_Cargo() {
    TShip_Component_List* registry = Components();
    const TSimulation_Context* context = Context();
    TShip_Behaviour_Port* behaviour = context ? context->Ship_Behaviour : nullptr;
    Game_Random* random = context ? context->Random : nullptr;
    const int mode = Is_Player_Ship() ? 2 : 1;
    TInventory_List& inventory = fields_.Inventory;
    std::vector<bool> dropped(static_cast<std::size_t>(inventory.Get_Inventory_Count()) + 1, false);
    const auto drop = [&](int i) {
        const double dx = (Random_Range(*random, 1, 100) - 50) / 20.0;
        const double dy = (Random_Range(*random, 1, 100) - 50) / 20.0;
        const D3DVECTOR at{static_cast<float>(Position().x + dx), static_cast<float>(Position().y + dy), 0.0f};
        const auto id = static_cast<std::uint16_t>(inventory.Get_Inventory_Component_ID(i));
        dropped[static_cast<std::size_t>(i)] = behaviour && behaviour->Drop_Component_In_Space(*this, id, at, mode);
    };
    // The whole hold spills first, then each installed part by its chance.
    if (random) {
        for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i)
            if (inventory.Get_Inventory_Slot(i) > Slot_Count()) drop(i);
        for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i)
            if (inventory.Get_Inventory_Slot(i) <= Slot_Count() && Random_Range(*random, 1, 100) < kInstalled_Drop_Chance)
                drop(i);
    }
    // What no pod holds is lost with the ship and leaves the registry.
    for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i)
        if (!dropped[static_cast<std::size_t>(i)] && registry)
            registry->Release_Component(static_cast<std::uint16_t>(inventory.Get_Inventory_Component_ID(i)));
    inventory.Inventory_Clear();
}

}  // namespace vantorex
