// A warship carrying 40 components, each with two or three abilities:
//  - Recalculate_Ship_Stats, which every hit runs (a held beam hits on every
//    step), reported as nanoseconds per recalculation;
//  - the same values the slow way, one walk over the inventory per ability
//    (about thirty walks), as the baseline the one-walk table is measured
//    against;
//  - Take_Hit on that ship, which runs the recalculation it causes: a light
//    hit on the shields, and a piercing hit that reaches the hull components.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/enumerations.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"

namespace {

using namespace vantorex;

constexpr int kComponents = 40;

std::uint8_t T(Effect_Type type) { return static_cast<std::uint8_t>(type); }

struct Armed_Ship {
    Armed_Ship() : random(7) {
        context.Random = &random;
        context.Options = &options;
        context.Components = &registry;
        ship = std::make_unique<TShip>(&context);
        TShip_Fields& f = ship->Fields();
        const char* kinds[] = {"armor", "engine", "shield", "weapon (light)", "weapon (heavy)", "sensor"};
        for (int slot = 1; slot <= kComponents; ++slot) {
            const char* kind = kinds[slot % 6];
            f.Slot_Columns.push_back(static_cast<std::uint16_t>(slot * 10));
            f.Slot_Rows.push_back(static_cast<std::uint16_t>(slot % 5));
            f.Slot_Lists[0].push_back("Slot " + std::to_string(slot));
            f.Slot_Lists[1].push_back(kind);
            f.Slot_Lists[2].push_back("");
            for (auto& bytes : f.Slot_Byte_Lists) bytes.push_back(0);
            f.Slot_Mounts.push_back(0);

            TShip_Component c;
            c.Level = static_cast<std::uint16_t>(1 + slot % 4);
            c.Tonnage_Space = 10;
            c.Tonnage_Structure = 40;
            c.Damage = slot % 3 == 0 ? 12.0 : 0.0;
            c.Reload_Time = slot % 6 >= 3 ? 1500 : 0;
            c.Energy = 20;
            switch (slot % 6) {
                case 0: c.Effects.Add_Effect(T(Effect_Type::Resist_Armor_Piercing), 5, 1); break;
                case 1: c.Effects.Add_Effect(T(Effect_Type::Propulsion_Base), 0.3, 0.02); break;
                case 2: c.Effects.Add_Effect(T(Effect_Type::Shields_Maximum), 40, 5); break;
                case 3: c.Effects.Add_Effect(T(Effect_Type::Attack_Rating), 3, 1); break;
                case 4: c.Effects.Add_Effect(T(Effect_Type::Energy_Regeneration), 2, 0.5); break;
                default: c.Effects.Add_Effect(T(Effect_Type::Long_Range_Scan_Distance), 300, 10); break;
            }
            c.Effects.Add_Effect(T(Effect_Type::Energy_Maximum), 15, 2);
            if (slot % 4 == 0) c.Effects.Add_Effect(T(Effect_Type::Allow_Radar_Display), 1, 0);
            const std::uint16_t id = registry.Add_Component(c);
            const auto section = slot % 6 == 0 ? Inventory_Section_Armor : Inventory_Section_Hull;
            f.Inventory.Inventory_Add(id, static_cast<std::uint16_t>(slot), 0, 0.0,
                                      static_cast<std::uint8_t>(1 + slot % 4), section);
        }
        f.Base_Max_Shields = {20, 20, 20, 20};
        f.Base_Max_Energy = 100;
        f.Base_Max_Crew = 50;  // a ship without crew dies at the first hit
        f.Speed_Cap = 2.0;
        ship->Recalculate_Ship_Stats();
        ship->Fill_Shields();
        ship->Fill_Energy();
        ship->Fill_Crew();
    }

    Game_Random random;
    TGame_Options options;
    TShip_Component_List registry;
    TSimulation_Context context;
    std::unique_ptr<TShip> ship;
};

void BM_Recalculate_Ship_Stats(benchmark::State& state) {
    Armed_Ship armed;
    for (auto _ : state) {
        armed.ship->Recalculate_Ship_Stats();
        benchmark::DoNotOptimize(armed.ship->Fields().Max_Energy);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["components"] = kComponents;
}
BENCHMARK(BM_Recalculate_Ship_Stats);

// The same sums, one inventory walk per ability.
void BM_Recalculate_One_Walk_Per_Ability(benchmark::State& state) {
    Armed_Ship armed;
    const TShip& ship = *armed.ship;
    for (auto _ : state) {
        double total = 0.0;
        for (int type = 1; type <= 53; ++type) {
            if (type == 2 || type == 28)
                for (int facing = 1; facing <= 4; ++facing) total += ship.Sum_Ability_For_Facing(type, facing);
            else if (type >= 36 && type <= 40)
                total += ship.Has_Installed_Effect(type) ? 1.0 : 0.0;
            else if (type <= 23 || type == 29 || type == 30 || type == 33 || type == 34 || type == 41 ||
                     (type >= 43 && type <= 52 && type != 45 && type != 46))
                total += ship.Sum_Ability(type);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Recalculate_One_Walk_Per_Ability);

// A light hit on the front shield; the ship's shields are topped up now and
// then so it never dies.
void BM_Take_Hit(benchmark::State& state) {
    Armed_Ship armed;
    TShip& ship = *armed.ship;
    const D3DVECTOR front{0.0f, 5.0f, 0.0f};
    int hits = 0;
    for (auto _ : state) {
        ship.Take_Hit(0, 1, 0.5, front);
        if (++hits % 64 == 0) {
            state.PauseTiming();
            ship.Fill_Shields();
            ship.Fields().Hull = ship.Fields().Max_Hull;
            if (ship.Fields().Dying) state.SkipWithError("the ship died");
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Take_Hit);

// A hit that pierces shields and armor and goes to the hull components: the
// internal sweep over the layout's lines, then the recalculation. The
// components are repaired now and then so the ship never dies.
void BM_Take_Hit_Internal(benchmark::State& state) {
    Armed_Ship armed;
    TShip& ship = *armed.ship;
    const D3DVECTOR side{5.0f, 0.0f, 0.0f};
    int hits = 0;
    for (auto _ : state) {
        ship.Take_Hit(0, 6, 3.0, side);
        if (++hits % 64 == 0) {
            state.PauseTiming();
            for (int i = 1; i <= ship.Inventory().Get_Inventory_Count(); ++i)
                if (TShip_Component* c = ship.Inventory().Get_Inventory_Component(armed.registry, i)) c->Repair_Fully();
            ship.Recalculate_Ship_Stats();
            if (ship.Fields().Dying) state.SkipWithError("the ship died");
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Take_Hit_Internal);

}  // namespace
