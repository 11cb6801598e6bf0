/*
 * Builds computer ships from an enemy class and its hull. Apply_Enemy_Class_To_Ship empties the
 * old inventory, rebuilds the hull and sets identity, level, AI and resistances. It then installs
 * either the class's listed components or those Outfit_Enemy_Ship picks from the race's rules,
 * adds loot as cargo, and recalculates the ship. Every install passes through
 * Install_Enemy_Component, which charges tonnage to a shared TOutfit and adds the class's energy
 * use there, so reactors are placed last to cover that total. Slots are numbered from 1: kind from
 * Slot_Lists[1], facing from Slot_Byte_Lists[2], weapon group from Slot_Mounts.
 */
#include "space/enemy_outfitting.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/enemy_classes.h"
#include "database/enemy_rand_comps_carried.h"
#include "database/ship_classes.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"
#include "foundation/value_lists.h"
#include "space/campaign_port.h"
#include "space/make_component.h"
#include "space/ship.h"
#include "space/ship_build.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"

namespace vantorex {
namespace {

// Effect number whose total amount on a reactor class, at the low component level, is taken as the
// energy one such reactor adds.
constexpr int kEffect_Energy_Regeneration = 8;
// Weapon cap used when the enemy class does not override it; large enough that only budget,
// tonnage and slots limit the count.
constexpr int kUnlimited_Weapons = 99999;
// Tonnage given to Remaining when components are listed rather than budgeted, so the tonnage check
// only stops a class heavier than this.
constexpr std::int32_t kListed_Component_Tonnage = 100000;

// Case-insensitive substring test. An empty word is found in any text, so callers that must not
// match everything test for empty first.
bool Contains_Word(const std::string& text, const std::string& word) {
    return Lower_Case(text).find(Lower_Case(word)) != std::string::npos;
}

// Reads element i, counted from 0, from either a list read by Get_Item from 1 (so item i + 1) or
// an indexable container; past the end it yields 0, so a missing chance or count entry acts as 0.
template <class List>
int Word_At(const List& list, std::size_t i) {
    if constexpr (requires { list.Get_Item(1); })
        return static_cast<int>(i) < list.Count() ? static_cast<int>(list.Get_Item(static_cast<int>(i) + 1)) : 0;
    else
        return i < list.size() ? static_cast<int>(list[i]) : 0;
}

// What one outfitting works with.
struct TOutfit {
    // Both references are bound by aggregate initialisation and must outlive the outfitting.
    TShip& Ship;
    Game_Random& Random;
    int Level_Low = 1;
    int Level_High = 1;
    int X = 0;   // difficulty - 2, at least 0
    int L1 = 0;  // ship level - 1
    // Sum of the per-second energy of every class installed through Install_Enemy_Component,
    // reactors included.
    double Energy_Use = 0.0;
    // Only what Install_Hull_Components adds, so it starts at 0 each outfitting.
    double Energy_Generation = 0.0;
    // Tonnage left; each successful install subtracts its class's tonnage, while cargo does not.
    std::int32_t Remaining = 0;

    // Adds the difficulty and level bonuses before comparing with a 1..100 roll. Example: chance
    // 30, 5 per difficulty with X 2, 2 per level with L1 3 gives 46, so it passes when the roll is
    // at most 46.
    bool Passes(int chance, int per_difficulty, int per_level) {
        return chance + per_difficulty * X + per_level * L1 >= Random_Range(Random, 1, 100);
    }
    // The first entry whose chance roll passes, each rolled once; empty when none.
    std::string First_Passing(const TEnemy_Component_Choices& choices) {
        // Entries roll in order and stop at the first pass, so a later entry only gets a roll when
        // all earlier ones failed.
        for (std::size_t i = 0; i < choices.Classes.size(); ++i)
            if (Passes(Word_At(choices.Chance, i), Word_At(choices.Inc_Chance_Per_Difficulty, i),
                       Word_At(choices.Inc_Chance_Per_Level, i)))
                return choices.Classes[i];
        return {};
    }
};

// Linear scan of the inventory from record 1; a slot counts as taken when any record names it.
bool Slot_Taken(const TShip& ship, int slot) {
    const TInventory_List& inventory = ship.Fields().Inventory;
    for (int r = 1; r <= inventory.Get_Inventory_Count(); ++r)
        if (inventory.Get_Inventory_Slot(r) == slot) return true;
    return false;
}

// No range check: slot must lie in 1 .. Slot_Count.
const std::string& Slot_Kind(const TShip& ship, int slot) {
    return ship.Fields().Slot_Lists[1][static_cast<std::size_t>(slot - 1)];
}

// A slot with no facing entry reads as facing 0.
int Slot_Facing(const TShip& ship, int slot) {
    return Word_At(ship.Fields().Slot_Byte_Lists[2], static_cast<std::size_t>(slot - 1));
}

}  // namespace

int Find_Free_Slot(const TShip& ship, const std::string& word, int facing) {
    // Without this test the empty word would match the first free slot of any kind.
    if (word.empty()) return 0;
    for (int s = 1; s <= ship.Slot_Count(); ++s) {
        // Facing 0 accepts every slot; otherwise only slots of that exact facing.
        if (facing != 0 && Slot_Facing(ship, s) != facing) continue;
        if (Contains_Word(Slot_Kind(ship, s), word) && !Slot_Taken(ship, s)) return s;
    }
    return 0;
}

int Find_Free_Weapon_Slot(const TShip& ship, const std::string& category) {
    if (category.empty()) return 0;
    constexpr int kGroups = 20;
    // Indexed by group number 1..20; element 0 stays unused.
    std::array<int, kGroups + 1> occupied{};
    std::array<bool, kGroups + 1> offers{};
    const TShip_Fields& f = ship.Fields();
    const auto group_of = [&](int s) { return Word_At(f.Slot_Mounts, static_cast<std::size_t>(s - 1)); };
    for (int s = 1; s <= ship.Slot_Count(); ++s) {
        const std::string& kind = Slot_Kind(ship, s);
        const int group = group_of(s);
        // Non-weapon slots and slots outside groups 1..20 count neither as occupied nor as
        // offering.
        if (!Contains_Word(kind, "weapon") || group < 1 || group > kGroups) continue;
        if (Slot_Taken(ship, s)) ++occupied[static_cast<std::size_t>(group)];
        if (Contains_Word(kind, category)) offers[static_cast<std::size_t>(group)] = true;
    }
    int best = 0;
    // The strict comparison keeps the lowest-numbered group among equally occupied ones. Example:
    // groups 2 and 5 offer the category with 3 and 1 slots taken, so group 5 wins.
    for (int g = 1; g <= kGroups; ++g)
        if (offers[static_cast<std::size_t>(g)] &&
            (best == 0 || occupied[static_cast<std::size_t>(g)] < occupied[static_cast<std::size_t>(best)]))
            best = g;
    if (best == 0) return 0;
    // Second pass: the first free slot of the chosen group that takes both "weapon" and the
    // category.
    for (int s = 1; s <= ship.Slot_Count(); ++s) {
        const std::string& kind = Slot_Kind(ship, s);
        if (group_of(s) == best && Contains_Word(kind, "weapon") && Contains_Word(kind, category) &&
            !Slot_Taken(ship, s))
            return s;
    }
    return 0;
}

namespace {

// Installs a component of the class into the slot `chosen` when that slot
// is empty and of kind `slot_type` exactly, else into the first empty slot
// of that kind. Kinds repeat over facings and weapon groups: the slot a
// facing's share or a group was chosen for must be the one that receives
// it, not the first of its kind. A component made for a slot that turns out
// not to exist leaves the registry again instead of staying there, held by
// nothing.
bool Install_Enemy_Component(TOutfit& o, const std::string& class_name, const std::string& slot_type,
                             int chosen = 0) {
    TShip& ship = o.Ship;
    TShip_Component_List* registry = ship.Components();
    // Refuses without a registry, a class list or a slot kind, before anything is made.
    if (!registry || !Comp_Class_List || slot_type.empty()) return false;
    const TComp_Class* component_class = Find_Comp_Class_By_Name(*Comp_Class_List, class_name);
    if (!component_class || !Comp_Class_Allows_Vehicle_Type(*component_class, ship.Get_Category())) return false;
    // Tonnage is checked before the component is made, so a too-heavy class draws no random
    // numbers.
    if (component_class->Tonnage_Space_Taken > o.Remaining) return false;
    TShip_Component made;
    // The component is made and registered before a slot is known, so its random draws happen even
    // when no slot is then found.
    Make_Component_From_Class(made, *component_class, *Comp_Class_List, o.Level_Low, o.Level_High, o.Random);
    const std::uint16_t id = registry->Add_Component(made);
    // The chosen slot is used only when it is in range, its kind equals slot_type exactly and it
    // is free; callers pass Slot_Kind of the chosen slot, so the exact test holds for them.
    int slot = chosen >= 1 && chosen <= ship.Slot_Count() && Slot_Kind(ship, chosen) == slot_type &&
                       !Slot_Taken(ship, chosen)
                   ? chosen
                   : 0;
    // Fallback: first free slot whose kind equals slot_type exactly, not merely contains it.
    for (int s = 1; s <= ship.Slot_Count() && slot == 0; ++s)
        if (Slot_Kind(ship, s) == slot_type && !Slot_Taken(ship, s)) slot = s;
    if (slot == 0) {
        // Without this release the new id would stay registered with no inventory record holding
        // it.
        registry->Release_Component(id);
        return false;
    }
    TShip_Fields& f = ship.Fields();
    const auto at = static_cast<std::size_t>(slot - 1);
    // Slots marked as armor section go into the armor inventory section; every other slot goes
    // into the hull section.
    const std::uint8_t section =
        Word_At(f.Slot_Byte_Lists[1], at) == Ship_Section_Armor ? Inventory_Section_Armor : Inventory_Section_Hull;
    const bool weapon_slot = Contains_Word(slot_type, "weapon");
    // Bank 1 only when a weapon component lands in a weapon slot; otherwise bank 0.
    const std::uint16_t bank = made.Weapon_Type > 0 && weapon_slot ? 1 : 0;
    f.Inventory.Inventory_Add(id, static_cast<std::uint16_t>(slot), bank, 0.0,
                              static_cast<std::uint8_t>(Slot_Facing(ship, slot)), section);
    // Bookkeeping happens only after the inventory record exists, so failed installs cost nothing.
    o.Remaining -= component_class->Tonnage_Space_Taken;
    o.Energy_Use += Get_Comp_Class_Energy_Per_Second(*component_class);
    return true;
}

// Places up to `number` weapons of the class, each within what is left of
// the weapon budget and the tonnage, in the weapon slots that take the race's
// category it was chosen for ("light" finds "weapon (light)"), not by the
// class's own placement text, which may name several kinds of slot; true
// when at least one was placed.
bool Install_Enemy_Weapon(TOutfit& o, const std::string& class_name, const std::string& category,
                          double& weapon_budget, int& weapons_left, int number) {
    if (!Comp_Class_List) return false;
    const TComp_Class* component_class = Find_Comp_Class_By_Name(*Comp_Class_List, class_name);
    if (!component_class || weapons_left < 1 ||
        !Comp_Class_Allows_Vehicle_Type(*component_class, o.Ship.Get_Category()))
        return false;
    const double tonnage = component_class->Tonnage_Space_Taken;
    int placed = 0;
    // Both comparisons are strict. Example: budget 100 and remaining tonnage above 100, class 40
    // tons: two are placed (40 < 100, then 40 < 60), the third stops at 40 < 20.
    while (placed < number && weapons_left > 0 && tonnage < weapon_budget && tonnage < o.Remaining) {
        const int slot = Find_Free_Weapon_Slot(o.Ship, category);
        // When the least occupied group offering the category has no free slot, the loop stops
        // here even if other groups still have room.
        if (slot == 0 || !Install_Enemy_Component(o, class_name, Slot_Kind(o.Ship, slot), slot)) break;
        ++placed;
        weapon_budget -= tonnage;
        --weapons_left;
    }
    return placed > 0;
}

// Reactors until the ship makes the energy its components use.
void Install_Hull_Components(TOutfit& o, const TEnemy_Race_Settings& race) {
    // Skips reactors entirely when generation already covers use.
    if (o.Energy_Generation >= o.Energy_Use || !Comp_Class_List) return;
    const std::string word = o.First_Passing(race.Reactors);
    if (word.empty()) return;
    // The smallest class whose name contains the chosen word, so the ship gets many small reactors
    // rather than one large one.
    const std::string class_name = Choose_Smallest_Comp_Class(word, o.Ship.Get_Category());
    const TComp_Class* component_class = Find_Comp_Class_By_Name(*Comp_Class_List, class_name);
    if (!component_class) return;
    const double generation =
        component_class->Effects.Get_Total_Effect_Amount(kEffect_Energy_Regeneration, o.Level_Low, 0.0);
    // A reactor adding nothing would never close the gap, so none is placed.
    if (generation <= 0.0) return;
    // Each reactor also adds its own energy use, so the gap narrows by generation minus that use;
    // the loop also ends when no Inner Hull or Outer Hull slot is free or the install fails.
    while (o.Energy_Generation < o.Energy_Use) {
        int slot = Find_Free_Slot(o.Ship, "Inner Hull", 0);
        if (slot == 0) slot = Find_Free_Slot(o.Ship, "Outer Hull", 0);
        if (slot == 0 || !Install_Enemy_Component(o, class_name, Slot_Kind(o.Ship, slot), slot)) return;
        o.Energy_Generation += generation;
    }
}

// Fills the slots of one kind per facing with the heaviest classes of the
// word that fit each facing's share of the budget.
void Install_By_Facing(TOutfit& o, const std::string& word, double percent, std::int32_t budget_total,
                       const std::array<double, 4>& ratios, const std::string& slot_word) {
    // Example budget per facing: 20 percent of 500 tons with ratio 0.25 gives 25 tons for that
    // facing.
    if (word.empty()) return;
    for (int facing = 1; facing <= 4; ++facing) {
        double budget = percent / 100.0 * budget_total * ratios[static_cast<std::size_t>(facing - 1)];
        for (;;) {
            // Heaviest class of the word that still fits the facing's remaining share; when
            // nothing fits, the facing is done.
            const std::string class_name = Choose_Comp_Class_For_Tonnage(word, o.Ship.Get_Category(), budget);
            if (class_name.empty()) break;
            const int slot = Find_Free_Slot(o.Ship, slot_word, facing);
            if (slot == 0 || !Install_Enemy_Component(o, class_name, Slot_Kind(o.Ship, slot), slot)) break;
            // The class list is non-null here because Choose_Comp_Class_For_Tonnage returned a
            // name.
            budget -= Find_Comp_Class_By_Name(*Comp_Class_List, class_name)->Tonnage_Space_Taken;
        }
    }
}

// Cargo bypasses slots and the tonnage budget; Remaining and Energy_Use are not touched.
void Give_Cargo_Component(TOutfit& o, const std::string& class_name) {
    TShip_Component_List* registry = o.Ship.Components();
    if (!registry || !Comp_Class_List) return;
    const TComp_Class* component_class = Find_Comp_Class_By_Name(*Comp_Class_List, class_name);
    if (!component_class) return;
    TShip_Component made;
    Make_Component_From_Class(made, *component_class, *Comp_Class_List, o.Level_Low, o.Level_High, o.Random);
    const std::uint16_t id = registry->Add_Component(made);
    // A full hold turns the component away; it then belongs to nobody.
    if (!o.Ship.Add_To_Cargo(id)) registry->Release_Component(id);
}

void Install_Wanted(TOutfit& o, const TEnemy_Class& enemy, const TEnemy_Race_Settings& race,
                    const TEnemy_Wanted_Components& wanted, std::uint16_t pass, std::int32_t budget_total) {
    for (int e = 0; e < wanted.Count(); ++e) {
        const auto i = static_cast<std::size_t>(e);
        // In the class-wanted pass only entries naming this enemy class, in any letter case,
        // apply; entries without a ship name are skipped.
        if (pass == Cargo_Owner_Class_Wanted_Component &&
            (i >= wanted.Ship_Names.size() || !Same_Text(wanted.Ship_Names[i], enemy.Name)))
            continue;
        const std::string& class_name = wanted.Classes[i];
        int chance = Word_At(wanted.Chance, i) + Word_At(wanted.Inc_Chance_Per_Difficulty, i) * o.X +
                     Word_At(wanted.Inc_Chance_Per_Level, i) * o.L1;
        int count_override = 0;
        // With race overrides, a cargo hold entry follows the class's own percent: 0 turns it off,
        // any other value forces it and sets the count. Example: 10 percent of 800 tons is 80,
        // divided by 20 gives 4 holds.
        if (Lower_Case(class_name) == "cargo hold" && enemy.Override_Tonnage_Usage_Percent_For_Race) {
            const int percent = enemy.Override_Cargo_Hold_Tonnage_Usage_Percent;
            if (percent == 0) {
                chance = 0;
            } else {
                chance = 100;
                count_override = static_cast<int>(std::trunc(percent / 100.0 * budget_total / 20.0));
            }
        }
        // The entry is skipped when the roll exceeds its chance.
        if (chance < Random_Range(o.Random, 1, 100)) continue;
        // One per so many tons of hull; a size of 0 means one.
        const int per = Word_At(wanted.One_Per_Hull_Tonnage, i);
        // Example: hull budget 600 with one per 200 tons gives 3; a result below 1 is raised to 1.
        int n = per > 0 ? budget_total / per : 1;
        n = std::max(n, 1);
        if (count_override > 0) n = count_override;
        const std::string section = i < wanted.Sections.size() ? wanted.Sections[i] : std::string();
        bool installed = false;
        // Each attempt stands alone: a failed slot or install is skipped and the rest are still
        // tried.
        for (int k = 0; k < n; ++k) {
            const int slot = Find_Free_Slot(o.Ship, section, 0);
            if (slot != 0 && Install_Enemy_Component(o, class_name, Slot_Kind(o.Ship, slot), slot)) installed = true;
        }
        // Cargo follows an entry only when at least one of its components went in and its cargo
        // count is non-zero.
        if (!installed || Word_At(wanted.Num_Cargo_Comps, i) == 0) continue;
        const TEnemy_Cargo_Components& cargo = race.Cargo_Components;
        for (int c = 0; c < cargo.Count(); ++c) {
            const auto j = static_cast<std::size_t>(c);
            // Cargo entries link to this entry by owner kind equal to the pass and owner number
            // equal to its position counted from 1.
            if (Word_At(cargo.Owner_Kind, j) != pass || Word_At(cargo.Owner_Number, j) != e + 1) continue;
            const int amount =
                Random_Range(o.Random, Word_At(cargo.Min_Amounts, j), Word_At(cargo.Max_Amounts, j));
            for (int a = 0; a < amount; ++a) Give_Cargo_Component(o, cargo.Names[j]);
        }
    }
}

// Difficulty 2 and any value other than 1, 3 or 4 use the average percent.
int Tonnage_Percent(const TEnemy_Class_List& settings, int difficulty) {
    switch (difficulty) {
        case 1: return settings.Tonnage_Percent_For_Easy_Difficulty;
        case 3: return settings.Tonnage_Percent_For_Advanced_Difficulty;
        case 4: return settings.Tonnage_Percent_For_Expert_Difficulty;
        default: return settings.Tonnage_Percent_For_Average_Difficulty;
    }
}

// Empties the ship's inventory before it is outfitted again: every component
// leaves the registry except those an event tagged, which are handed back.
std::vector<std::uint16_t> Empty_Inventory(TShip& ship) {
    // Components tagged with a non-zero Event_ID are kept by id, everything else is released;
    // without a registry nothing is released and nothing is kept.
    std::vector<std::uint16_t> kept;
    TShip_Component_List* registry = ship.Components();
    TInventory_List& inventory = ship.Fields().Inventory;
    for (int r = 1; r <= inventory.Get_Inventory_Count(); ++r) {
        const int id = inventory.Get_Inventory_Component_ID(r);
        const TShip_Component* component = registry ? registry->Get_Ship_Component(id) : nullptr;
        if (component && component->Event_ID != 0)
            kept.push_back(static_cast<std::uint16_t>(id));
        else if (registry)
            registry->Release_Component(id);
    }
    // Cleared after the loop so every record is read first.
    inventory.Inventory_Clear();
    return kept;
}

}  // namespace

int Arm_Empty_Weapon_Slots(TShip& ship, const std::vector<std::string>& weapon_classes, std::size_t first) {
    const TSimulation_Context* context = ship.Context();
    // Nothing is placed without a random generator, a class list or any weapon class.
    if (!context || !context->Random || !Comp_Class_List || weapon_classes.empty()) return 0;
    TOutfit o{ship, *context->Random};
    // Components get the ship's level, raised to 1 when it is 0.
    o.Level_Low = o.Level_High = std::max(1, static_cast<int>(ship.Fields().Level));
    o.Remaining = kListed_Component_Tonnage;
    const TShip_Fields& f = ship.Fields();
    int placed = 0;
    std::size_t next = first;
    for (int s = 1; s <= ship.Slot_Count(); ++s) {
        const std::string& kind = Slot_Kind(ship, s);
        // Only free weapon slots with a mount group of 1 or more are armed.
        if (!Contains_Word(kind, "weapon") || Word_At(f.Slot_Mounts, static_cast<std::size_t>(s - 1)) < 1 ||
            Slot_Taken(ship, s))
            continue;
        // Tries each class at most once per slot, starting where the last slot stopped. Example:
        // A, B, C from 0: A arms slot 1, so slot 2 starts at B; if B cannot go, C is next.
        for (std::size_t tried = 0; tried < weapon_classes.size(); ++tried, ++next) {
            const std::string& name = weapon_classes[next % weapon_classes.size()];
            const TComp_Class* component_class = Find_Comp_Class_By_Name(*Comp_Class_List, name);
            // A class qualifies only with weapon type 1..4 and placement text that contains this
            // slot's kind.
            if (!component_class || component_class->Weapon_Type == 0 || component_class->Weapon_Type > 4 ||
                !Contains_Word(component_class->Placement_Locations, kind))
                continue;
            // Reset before each try so the tonnage check never stops it.
            o.Remaining = kListed_Component_Tonnage;
            // No chosen slot is passed, so the weapon goes into the first free slot of exactly
            // this kind, which need not be slot s.
            if (Install_Enemy_Component(o, name, kind)) {
                ++placed;
                // The loop's own increment is skipped on break, so this moves the turn past the
                // class just used.
                ++next;
                break;
            }
        }
    }
    // Stats and energy are refreshed only when something was placed.
    if (placed > 0) {
        ship.Recalculate_Ship_Stats();
        ship.Fill_Energy();
    }
    return placed;
}

namespace {
template <class Better>
std::string Choose_Class(const std::string& word, int vehicle_type, Better better) {
    if (!Comp_Class_List) return {};
    const TComp_Class* chosen = nullptr;
    // The class list is counted from 1; classes with no tonnage, not allowed on the vehicle or not
    // naming the word are never candidates.
    for (int i = 1; i <= Comp_Class_List->Classes.Count(); ++i) {
        const TComp_Class* c = Comp_Class_List->Classes.Get(i);
        if (!c || c->Tonnage_Space_Taken == 0 || !Comp_Class_Allows_Vehicle_Type(*c, vehicle_type) ||
            !Contains_Word(c->Class_Name, word))
            continue;
        if (better(*c, chosen)) chosen = c;
    }
    return chosen ? chosen->Class_Name : std::string();
}
}  // namespace

std::string Choose_Comp_Class_For_Tonnage(const std::string& word, int vehicle_type, double limit) {
    return Choose_Class(word, vehicle_type, [limit](const TComp_Class& c, const TComp_Class* chosen) {
        // Strictly heavier replaces the choice, so the first in list order wins among equal
        // tonnages.
        return c.Tonnage_Space_Taken <= limit && (!chosen || c.Tonnage_Space_Taken > chosen->Tonnage_Space_Taken);
    });
}

std::string Choose_Smallest_Comp_Class(const std::string& word, int vehicle_type) {
    return Choose_Class(word, vehicle_type, [](const TComp_Class& c, const TComp_Class* chosen) {
        // Strictly lighter replaces the choice, so the first among equals stays.
        return !chosen || c.Tonnage_Space_Taken < chosen->Tonnage_Space_Taken;
    });
}

int Outfit_Enemy_Ship(TShip& ship, const TEnemy_Class& enemy, const TClass_Starting_Player_Ship& hull,
                      int ship_level, int level_low, int level_high, const TEnemy_Outfit_Settings& outfit) {
    if (!ship.Context() || !outfit.Settings) return 0;
    const TEnemy_Class_List& settings = *outfit.Settings;
    // The rest of the outfit fields keep their defaults until set below.
    TOutfit o{ship, ship.Context()->Generator(), level_low, level_high};
    // Example: expert difficulty 4 gives X 2; easy and average give 0, so their chance bonuses per
    // difficulty vanish.
    o.X = std::max(outfit.Difficulty - 2, 0);
    o.L1 = ship_level - 1;
    // 1. The budget.
    const auto budget_total =
        static_cast<std::int32_t>(std::trunc(Tonnage_Percent(settings, outfit.Difficulty) / 100.0 *
                                             hull.Base_Hull_Tonnage));
    o.Remaining = budget_total;
    // 2. The slot layout.
    if (!Find_Last_Comp_Config_Class_By_Name(Comp_Config_Classes, hull.Component_Configuration_Slots_Name))
        return budget_total;
    // 3. What every ship of its kind must have.
    const TEnemy_Must_Have_Components& must =
        ship.Get_Category() == Ship_Category_Fighter     ? settings.Must_Have_Fighter_Components
        : ship.Get_Category() == Ship_Category_Satellite ? settings.Must_Have_Satellite_Components
                                                          : settings.Must_Have_Ship_Components;
    // Classes and sections pair by index; the shorter list sets how many entries are read.
    for (std::size_t i = 0; i < must.Classes.size() && i < must.Sections.size(); ++i) {
        if (must.Classes[i].empty() || must.Sections[i].empty()) continue;
        const int slot = Find_Free_Slot(ship, must.Sections[i], 0);
        if (slot != 0) Install_Enemy_Component(o, must.Classes[i], Slot_Kind(ship, slot), slot);
    }
    // 4. The race.
    const TEnemy_Race_Settings* race = nullptr;
    // Race names must match exactly, letter case included.
    for (const TEnemy_Race_Settings& r : settings.Races)
        if (r.Name == enemy.Race_Group) {
            race = &r;
            break;
        }
    if (!race) return budget_total;
    // 5. Engines into every free engine slot; an engine that will not go in
    // (not for this vehicle, too heavy, no engine chosen at all) ends the fill.
    const std::string engine = o.First_Passing(race->Engines);
    for (;;) {
        const int slot = Find_Free_Slot(ship, "Engine", 0);
        if (slot == 0 || engine.empty() || !Install_Enemy_Component(o, engine, Slot_Kind(ship, slot), slot)) break;
    }
    // 6-7. Shields and armor per facing.
    const bool overrides = enemy.Override_Tonnage_Usage_Percent_For_Race;
    // An empty word, when no shield generator passed its roll, makes Install_By_Facing do nothing.
    Install_By_Facing(o, Lower_Case(o.First_Passing(race->Shield_Generators)),
                      overrides ? enemy.Override_Shield_Tonnage_Usage_Percent : race->Shield_Tonnage_Usage_Percent,
                      budget_total, race->Shield_Strength_Ratios, "Shield");
    Install_By_Facing(o, Lower_Case(o.First_Passing(race->Armor)),
                      overrides ? enemy.Override_Armor_Tonnage_Usage_Percent : race->Armor_Tonnage_Usage_Percent,
                      budget_total, race->Armor_Strength_Ratios, "Armor");
    // 8. Weapons.
    double weapon_budget =
        (overrides ? enemy.Override_Weapon_Tonnage_Usage_Percent : race->Weapon_Tonnage_Usage_Percent) / 100.0 *
        budget_total;
    int weapons_left = overrides ? enemy.Override_Max_Weapons : kUnlimited_Weapons;
    if (!race->Weapon_Categories.empty() && !race->Weapon_Preferences.empty()) {
        std::vector<std::pair<std::string, std::string>> chosen;  // category (lower case), class
        // Each category contributes at most its first class whose roll passes.
        for (const TEnemy_Weapon_Category& category : race->Weapon_Categories)
            for (std::size_t i = 0; i < category.Comp_Classes.size(); ++i)
                if (o.Passes(Word_At(category.Chances, i), Word_At(category.Inc_Chances_Per_Difficulty, i),
                             Word_At(category.Inc_Chances_Per_Level, i))) {
                    chosen.emplace_back(Lower_Case(category.Name), category.Comp_Classes[i]);
                    break;
                }
        const TEnemy_Weapon_Preference* preference = nullptr;
        // No break: the last preference whose name matches wins.
        for (const TEnemy_Weapon_Preference& p : race->Weapon_Preferences)
            if (Same_Text(p.Name, enemy.Weapon_Preference_Name)) preference = &p;
        if (preference)
            for (std::size_t t = 0; t < preference->Categories.size() && weapons_left > 0; ++t) {
                const std::string category = Lower_Case(preference->Categories[t]);
                std::string class_name;
                // The last chosen class for the category is taken.
                for (const auto& [name, cls] : chosen)
                    if (name == category) class_name = cls;
                if (!class_name.empty())
                    Install_Enemy_Weapon(o, class_name, category, weapon_budget, weapons_left,
                                         Word_At(preference->Num_To_Place, t));
            }
    }
    // 9-11. Reactors, wanted components, reactors for what those use.
    Install_Hull_Components(o, *race);
    Install_Wanted(o, enemy, *race, race->Class_Wanted_Components, Cargo_Owner_Class_Wanted_Component, budget_total);
    Install_Wanted(o, enemy, *race, race->Wanted_Components, Cargo_Owner_Wanted_Component, budget_total);
    Install_Hull_Components(o, *race);
    return budget_total;
}

void Apply_Enemy_Class_To_Ship(TShip& ship, const TEnemy_Class& enemy, const TClass_Starting_Player_Ship& hull,
                               int minimum_level, int maximum_level, int level_low, int level_high,
                               const std::string& race_override, const TEnemy_Outfit_Settings& outfit) {
    const TSimulation_Context* context = ship.Context();
    if (!context) return;
    Game_Random& random = context->Generator();
    // 1-2.
    const std::string race_name = race_override.empty() ? enemy.Race_Group : race_override;
    // Emptied before the hull is rebuilt, while the old inventory records still exist.
    const std::vector<std::uint16_t> kept = Empty_Inventory(ship);
    Build_Ship_From_Class(hull, ship, TShip_Build_Files{}, race_name);
    TShip_Fields& f = ship.Fields();
    f.AI_Controlled = true;
    // 3.
    const int level = Random_Range(random, minimum_level, maximum_level);
    // The drawn level is kept within what the 16-bit field holds.
    f.Level = static_cast<std::uint16_t>(std::clamp(level, 0, 65535));
    // 4.
    f.Class_Texts[0] = enemy.Name;
    ship.Set_Object_Name(enemy.Name);
    ship.Set_Displayed_Name(enemy.Displayed_Name);
    f.Event_ID = enemy.Event_ID;
    f.Intelligence_Category = enemy.Intelligence_Category;
    f.Race_Name = race_name;
    f.Does_Attack_Player = enemy.Does_Attack_Player;
    // Race number 0 when there is no campaign.
    f.Race = context->Campaign ? context->Campaign->Find_Race(race_name) : 0;
    f.AI_Script_Names = {enemy.AI_Script_Name_Outside_Response_Range, enemy.AI_Script_Name_Within_Range};
    f.Talk_Group = enemy.Communication_Talk_Group_Name;
    f.Store_ID = enemy.Store_ID;
    // 5.
    f.Response_Range = 20.0;
    if (outfit.Settings)
        if (const auto distance = Find_Response_Range_Distance(*outfit.Settings, enemy.Response_Range))
            f.Response_Range = *distance;
    // 6. The enemy bonus goes to the first five resistances; speed reduction
    // keeps the hull's value (the game has always done so).
    if (outfit.Settings) {
        // Example: base 5, 2 per level, level 4 gives 5 + 2 * 3 = 11 added to each of the first
        // five resistances, each kept within 0..95.
        const int bonus = outfit.Settings->Enemy_Base_Resist_All_Start +
                          outfit.Settings->Enemy_Resist_All_Modifier_Per_Level_Added_Amount * (level - 1);
        for (std::size_t r = 0; r < 5; ++r)
            f.Base_Resistances[r] = static_cast<std::uint8_t>(std::clamp(f.Base_Resistances[r] + bonus, 0, 95));
    }
    TShip_Component_List* registry = ship.Components();
    // Event components come back as cargo; any the hold turns away leave the registry.
    for (const std::uint16_t id : kept)
        if (!ship.Add_To_Cargo(id) && registry) registry->Release_Component(id);
    // 7. Carried components.
    TOutfit o{ship, random, level_low, level_high};
    // Listed and carried components are not limited by tonnage.
    o.Remaining = kListed_Component_Tonnage;
    for (const TEnemy_Comps_Carried& carried : enemy.Components_Carried)
        if (Comp_Class_List && Find_Comp_Class_By_Name(*Comp_Class_List, carried.Class))
            Give_Cargo_Component(o, carried.Class);
    // 8. Components for use.
    if (!enemy.Randomly_Generate_Components_For_Use) {
        if (Find_Last_Comp_Config_Class_By_Name(Comp_Config_Classes, hull.Component_Configuration_Slots_Name))
            for (const TEnemy_Comps_For_Use& use : enemy.Components_For_Use)
                Install_Enemy_Component(o, use.Class, use.Location);
    } else {
        // The drawn ship level, not the range, sets the chance bonuses per level.
        Outfit_Enemy_Ship(ship, enemy, hull, level, level_low, level_high, outfit);
    }
    // 9. Random loot from the class's carried-components table.
    const TCampaign_Enemy_Rand_Comps_Carried* table = nullptr;
    // No break: the last table with a matching grouping name is used.
    for (int t = 1; t <= Enemy_Rand_Comps_Tables.Count(); ++t)
        if (Same_Text(Enemy_Rand_Comps_Tables.At(t).Ship_Grouping_Name, enemy.Comps_Carried_Grouping_Name))
            table = &Enemy_Rand_Comps_Tables.At(t);
    if (table && !enemy.Comps_Carried_Grouping_Name.empty())
        for (int k = 1; k <= table->Sections.Count(); ++k) {
            const TCampaign_Enemy_Rand_Comps_Section& section = table->Sections.At(k);
            const auto& classes = section.Possible_Component_Classes;
            // Each section rolls separately; the chance grows by its amount for each level above
            // 1.
            if (section.Base_Chance + section.Chance_Per_Enemy_Level * (level - 1) < Random_Range(random, 1, 100) ||
                classes.empty())
                continue;
            // One class per passing section, each equally likely.
            const int pick = Random_Range(random, 1, static_cast<int>(classes.size()));
            Give_Cargo_Component(o, classes[static_cast<std::size_t>(pick - 1)]);
        }
    // 10.
    ship.Recalculate_Ship_Stats();
    ship.Fill_Crew();
    ship.Fill_Shields();
    ship.Fill_Energy();
}

}  // namespace vantorex
