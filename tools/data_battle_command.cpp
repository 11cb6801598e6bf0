// vantorex-data battle [--data DIR] [--seed N] [--ships N] [--steps K] [--rate R] [CAMPAIGN]:
// a headless battle between two computer fleets, for measuring the
// simulation and checking that one seed always plays out alike. The last line
// on standard output is
//   battle steps K ships N survivors A peak-objects P peak-projectiles Q hash H step-ms M
//
// This first cut flies fleets of its own making (bolt-armed warships,
// carriers with fighters, mine layers) in an empty 4000 x 4000 system; the
// campaign's enemy classes, star, planets and asteroid field join once the
// enemy outfitting and system population are in. --data and CAMPAIGN are
// accepted and not yet read.

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "database/bitmap_effect.h"
#include "foundation/enumerations.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "space/ai_script.h"
#include "space/ai_script_cache.h"
#include "space/campaign_port.h"
#include "space/computer_ship_behaviour.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"
#include "space/state_hash.h"
#include "space/world_tick.h"
#include "tools/data_command.h"

namespace vantorex::tools {
namespace {

constexpr const char* kUsage =
    "usage: vantorex-data battle [--data DIR] [--seed N] [--ships N] [--steps K] [--rate R] [CAMPAIGN]\n";
constexpr int kMap_Size = 4000;
constexpr double kFleet_Gap = 300.0;
constexpr double kFleet_Spread = 120.0;

class TBattle_Campaign : public TCampaign_Port {
public:
    int Map_Width() const override { return kMap_Size; }
    int Map_Height() const override { return kMap_Size; }
    double Map_Scale() const override { return 1.0; }
};

// The look of the fleets' bolts (a display effect with a speed, which the
// launch needs).
void Add_Bolt_Effect() {
    auto effect = std::make_unique<TBitmap_Effect>();
    effect->Effect_Type = 4;
    effect->Specific_Type = "Bolt";
    effect->Effect_Name = "Battle Bolt";
    effect->Number_Of_Frames = 1;
    effect->Frames.resize(2);
    effect->Width = 2.0;
    effect->Height = 1.0;
    effect->Speed = 2.0;
    TBitmap_Effect& added = *effect;
    added.ID = static_cast<std::uint16_t>(Bitmap_Effects.Add(std::move(effect)));
}

bool Whole_Number(const std::string& text, long long lo, long long hi, long long& value) {
    if (text.empty() || text.size() > 18) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    value = std::stoll(text);
    return value >= lo && value <= hi;
}

TAI_Script Battle_Script() {
    TAI_State chase;
    chase.Name = "Chase";
    chase.Chance = 100;
    chase.Min_Time = 2000;
    chase.Max_Time = 4000;
    chase.Min_Distance = 0;
    chase.Max_Distance = 100000;
    TAI_Script script;
    script.AI_Types.push_back({"Battle", {chase}});
    return script;
}

struct TBattle {
    explicit TBattle(std::uint64_t seed) : random(seed) {
        context.Random = &random;
        context.Options = &options;
        context.Campaign = &campaign;
        context.Components = &registry;
        scripts.Use_Script(Battle_Script());
        context.AI_Scripts = &scripts;
        context.Ship_Behaviour = &behaviour;
        list = std::make_unique<TSpace_Object_List>(context);
        list->Setup_Grid(kMap_Size, kMap_Size);
        behaviour.Set_Fighter_Maker([this](const TShip& carrier, const TShip_Component&, const std::string& name) {
            auto fighter = Make_Ship(carrier.Fields().Race, 1.0);
            fighter->Fields().Class_Texts[0] = name;
            fighter->Fields().Category = Ship_Category_Fighter;
            return fighter;
        });
    }

    void Add_Slot(TShip& ship) {
        TShip_Fields& f = ship.Fields();
        f.Slot_Columns.push_back(0);
        f.Slot_Rows.push_back(0);
        for (auto& names : f.Slot_Lists) names.push_back("");
        for (auto& bytes : f.Slot_Byte_Lists) bytes.push_back(0);
        f.Slot_Mounts.push_back(1);
    }

    void Install(TShip& ship, TShip_Component c, std::uint8_t section) {
        Add_Slot(ship);
        c.Level = 1;
        const std::uint16_t id = registry.Add_Component(c);
        ship.Inventory().Inventory_Add(id, static_cast<std::uint16_t>(ship.Slot_Count()), 1, 0.0, 1, section);
    }

    std::unique_ptr<TShip> Make_Ship(std::uint16_t race, double radius) {
        auto ship = std::make_unique<TShip>(&context);
        TShip_Fields& f = ship->Fields();
        f.Race = race;
        f.AI_Controlled = true;
        f.AI_Script_Names = {"Battle", "Battle"};
        f.Response_Range = 150;
        f.Max_Speed = f.Speed_Cap = 1.0;
        f.Base_Acceleration = f.Acceleration = 0.02;
        f.Base_Turn_Rate = f.Turn_Rate = 0.06;
        f.Base_Max_Crew = 20;
        ship->Set_Radius(radius);
        ship->Add_Firing_Point(D3DVECTOR{0, 0, 0}, 0, 3600);
        TShip_Component bolt;
        bolt.Name = "Bolt Cannon";
        bolt.Tonnage_Structure = 40;
        bolt.Weapon_Type = static_cast<std::uint8_t>(Weapon_Type::Bolt);
        bolt.Set_Target_Flag(Ship_Category_Ship, true);
        bolt.Set_Target_Flag(Ship_Category_Fighter, true);
        bolt.Damage_Point_Blank = 8;
        bolt.Damage_Decrease_Per_10 = 0.5;
        bolt.Maximum_Range = 90;
        bolt.Damage_Type = static_cast<std::uint8_t>(Damage_Type::Normal);
        bolt.Reload_Time = 1200;
        bolt.Display_Effect_Name = "Battle Bolt";
        Install(*ship, bolt, Inventory_Section_Hull);
        TShip_Component engine;
        engine.Name = "Drive";
        engine.Tonnage_Structure = 40;
        engine.Effects.Add_Effect(static_cast<std::uint8_t>(Effect_Type::Propulsion_Bonus), 0.8, 0);
        Install(*ship, engine, Inventory_Section_Hull);
        ship->Recalculate_Ship_Stats();
        ship->Fill_Crew();
        return ship;
    }

    // Every fifth ship of a fleet carries two fighters, every seventh lays mines.
    void Add_Fleet(std::uint16_t race, double centre_x, double centre_y, int count, double heading) {
        for (int i = 0; i < count; ++i) {
            auto ship = Make_Ship(race, 2.0);
            const double x = centre_x + Random_Float_Range(random, -kFleet_Spread, kFleet_Spread);
            const double y = centre_y + Random_Float_Range(random, -kFleet_Spread, kFleet_Spread);
            ship->Set_Position(x, y, 0.0);
            ship->Fields().Heading = heading;
            // Each fleet hunts the other, so ships beyond scanning range
            // still close in.
            ship->Fields().Own_Tag = race;
            ship->Fields().Hunt_Tag = race == 1 ? 2 : 1;
            if (i % 5 == 0) {
                TShip_Component bay;
                bay.Tonnage_Structure = 40;
                bay.Effects.Add_Effect(static_cast<std::uint8_t>(Effect_Type::Launches_Recovers_Fighters), 2, 0);
                Install(*ship, bay, Inventory_Section_Hull);
                ship->Recalculate_Ship_Stats();
                for (int u = 0; u < 2; ++u) {
                    TShip_Component unit;
                    unit.Name = "Fighter Unit";
                    unit.Level = 1;
                    unit.Tonnage_Structure = 10;
                    unit.Effects.Add_Effect(static_cast<std::uint8_t>(Effect_Type::Is_Unit), 1, 0);
                    ship->Add_To_Cargo(registry.Add_Component(unit));
                }
            }
            if (i % 7 == 3) {
                ship->Fields().Lays_Mines = true;
                TShip_Component mine;
                mine.Name = "Mine";
                mine.Level = 1;
                mine.Tonnage_Structure = 10;
                mine.Weapon_Type = static_cast<std::uint8_t>(Weapon_Type::Mine);
                ship->Add_To_Cargo(registry.Add_Component(mine));
            }
            ship->Fill_Crew();
            list->Add_Object(std::move(ship));
        }
    }

    Game_Random random;
    TGame_Options options;
    TBattle_Campaign campaign;
    TShip_Component_List registry;
    TAI_Script_Cache scripts;
    TComputer_Ship_Behaviour behaviour;
    TSimulation_Context context;
    std::unique_ptr<TSpace_Object_List> list;
};

bool Is_Projectile(std::uint8_t kind) {
    using K = Space_Object_Kind;
    for (const K k : {K::Torpedo, K::Directed_Torpedo, K::Beam, K::Bolt, K::Mine})
        if (kind == static_cast<std::uint8_t>(k)) return true;
    return false;
}

int Run_Battle(const std::vector<std::string>& args) {
    long long seed = 1, ships = 400, steps = 3000, rate = 1;
    bool campaign_named = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool has_value = i + 1 < args.size();
        bool ok = true;
        if (arg == "--data") {
            ok = has_value;
            ++i;
        } else if (arg == "--seed") {
            ok = has_value && Whole_Number(args[++i], 0, 0x7FFFFFFFFFFFFFFF, seed);
        } else if (arg == "--ships") {
            ok = has_value && Whole_Number(args[++i], 2, 10000, ships);
        } else if (arg == "--steps") {
            ok = has_value && Whole_Number(args[++i], 1, 10000000, steps);
        } else if (arg == "--rate") {
            ok = has_value && Whole_Number(args[++i], 1, 8, rate) && (rate == 1 || rate == 2 || rate == 4 || rate == 8);
        } else if (!arg.empty() && arg[0] != '-' && !campaign_named) {
            campaign_named = true;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }

    Add_Bolt_Effect();
    TBattle battle(static_cast<std::uint64_t>(seed));
    battle.options.Time_Rate = static_cast<std::uint8_t>(rate == 1 ? 1 : rate == 2 ? 2 : rate == 4 ? 3 : 4);
    const double centre = kMap_Size / 2.0;
    battle.Add_Fleet(1, centre, centre - kFleet_Gap / 2.0, static_cast<int>(ships / 2), 0.0);
    battle.Add_Fleet(2, centre, centre + kFleet_Gap / 2.0, static_cast<int>(ships - ships / 2), 3.14159265358979);

    TWorld_Tick tick(*battle.list);
    int peak_objects = 0, peak_projectiles = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long long step = 1; step <= steps; ++step) {
        tick.Step();
        int projectiles = 0;
        for (int i = 1; i <= battle.list->Count(); ++i)
            if (const TSpace_Object* object = battle.list->Get_Object_At(i); object && Is_Projectile(object->Get_Kind()))
                ++projectiles;
        peak_objects = std::max(peak_objects, battle.list->Count());
        peak_projectiles = std::max(peak_projectiles, projectiles);
        if (step % 500 == 0)
            std::fprintf(stderr, "step %lld of %lld: %d objects, %d projectiles\n", step, steps, battle.list->Count(),
                         projectiles);
    }
    const double elapsed_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    int survivors = 0;
    for (int i = 1; i <= battle.list->Count(); ++i)
        if (const auto* ship = dynamic_cast<const TShip*>(battle.list->Get_Object_At(i));
            ship && !ship->Fields().Dying && !ship->Fields().Linked)
            ++survivors;
    std::printf("battle steps %lld ships %lld survivors %d peak-objects %d peak-projectiles %d hash %016" PRIx64
                " step-ms %.2f\n",
                steps, ships, survivors, peak_objects, peak_projectiles, Space_State_Hash(*battle.list),
                elapsed_ms / static_cast<double>(steps));
    return 0;
}

const Data_Command_Registration kBattle{
    {"battle", "[--data DIR] [--seed N] [--ships N] [--steps K] [--rate R] [CAMPAIGN]",
     "a headless battle of two computer fleets: survivors, peaks, state hash and time per step", Run_Battle}};

}  // namespace
}  // namespace vantorex::tools
