// Weapons under load: 4,000 shots (bolts, torpedoes and directed torpedoes
// in equal shares) in flight among 400 stand-in ships that fire on a fixed
// rhythm, one whole step at a time (grid rebuild, update pass, purge), with
// the hits, explosions and shield flashes the shots make. Reported as time
// per projectile-step; the grid, not a scan of the list, finds each shot's
// candidates.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "database/bitmap_effect.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "space/effect_kinds.h"
#include "space/projectile.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object.h"
#include "space/space_object_list.h"
#include "space/weapon_kinds.h"
#include "space/weapon_launch.h"

namespace {

using namespace vantorex;

// The system is kSystem_Size square. This size is used both for the object grid and for the bounds
// that the ships keep inside.
constexpr int kShips = 400;
constexpr int kShots = 4000;
constexpr int kSystem_Size = 1000;

// A ship stand-in: drifts slowly, is struck wherever its sphere is reached,
// and has shields on every tenth of them.
class TStand_In_Ship : public TSpace_Object {
public:
    using TSpace_Object::TSpace_Object;
    // Shots_In_Flight counts only kinds 5, 6 and 10, so a ship reporting kind 4 is never counted
    // as a shot.
    std::uint8_t Get_Kind() const override { return 4; }
    std::uint8_t Get_Category() const override { return 1; }
    double Get_Heading() const override { return heading_; }
    double Get_Speed() const override { return 0.2; }
    // The same shield value applies in every direction, so every tenth ship deflects whatever
    // reaches it.
    double Shield_Strength_Toward(const D3DVECTOR&) const override { return shield_; }
    // The test is a generous sphere check around the shot's start point, and the hit point is
    // simply that start. For example, with radius 3, length 2 and scale 1, any start within 6 of
    // the centre hits.
    bool Precise_Hit(const D3DVECTOR& start, D3DVECTOR& hit_point, double length, double scale) const override {
        hit_point = start;
        return Distance_To_Point(start) <= length + scale + Radius();
    }
    // Damage only lowers hull_, and nothing here removes the ship. The hull starts at 1e9, so
    // every ship stays in play for the whole run.
    void Take_Hit(std::uint16_t, std::uint8_t, double damage, const D3DVECTOR&) override { hull_ -= damage; }
    // The ship moves only once its age reaches one step. It moves 0.2 along its heading, so
    // heading 0 adds 0.2 to y. Reset_Age then starts the count again.
    void Update(int elapsed_ms) override {
        TSpace_Object::Update(elapsed_ms);
        if (Age() < kStep_Milliseconds) return;
        const D3DVECTOR& p = Position();
        double x = p.x - std::sin(heading_) * 0.2, y = p.y + std::cos(heading_) * 0.2;
        // If the move would cross the 10-unit margin, the ship turns half a circle and stays where
        // it is for this step.
        if (x < 10 || y < 10 || x > kSystem_Size - 10 || y > kSystem_Size - 10) heading_ += 3.14159265358979, x = p.x, y = p.y;
        Set_Position(x, y, 0.0);
        Reset_Age();
    }
    double heading_ = 0.0;
    double shield_ = 0.0;
    double hull_ = 1.0e9;
};

// The effect is registered in Bitmap_Effects and given the index that Add returns as its ID. The
// reference `added` is taken before the move because `effect` no longer owns the object
// afterwards.
void Add_Effect(int type, const char* specific, const char* name, int frames, double size, double speed,
                double turn_rate = 0.0) {
    auto effect = std::make_unique<TBitmap_Effect>();
    effect->Effect_Type = static_cast<std::uint8_t>(type);
    effect->Specific_Type = specific;
    effect->Effect_Name = name;
    effect->Number_Of_Frames = static_cast<std::uint16_t>(frames);
    effect->Frames.resize(static_cast<std::size_t>(frames) + 1);
    effect->Width = effect->Height = size;
    effect->Speed = speed;
    effect->Turn_Rate = turn_rate;
    TBitmap_Effect& added = *effect;
    added.ID = static_cast<std::uint16_t>(Bitmap_Effects.Add(std::move(effect)));
}

struct World {
    // The order matters: effects are registered first, then the context is wired, then the list is
    // created with the grid set up, and only then are ships added to it.
    explicit World(std::uint64_t seed) : random(seed) {
        Clear_Bitmap_Effects();
        Add_Effect(4, "Bolt", "Bolt", 2, 1.0, 3.0);
        Add_Effect(4, "Torpedo", "Torpedo", 2, 1.5, 2.0);
        Add_Effect(4, "Directed Torpedo", "Seeker", 2, 1.5, 2.0, 0.05);
        Add_Effect(3, "Weapon Explosion", "Spark", 3, 1.0, 0.0);
        Add_Effect(10, "Shield Hit Standard", "Shield Hit 1", 3, 2.0, 0.0);
        context.Random = &random;
        context.Options = &options;
        context.Components = &registry;
        list = std::make_unique<TSpace_Object_List>(context);
        list->Setup_Grid(kSystem_Size, kSystem_Size);
        const char* effects[] = {"Torpedo", "Seeker", "", "Bolt"};
        // Weapon types 1, 2 and 4 get the effects Torpedo, Seeker and Bolt. Type 3 gets an empty
        // name and is never fired.
        for (std::uint8_t type = 1; type <= 4; ++type) {
            TShip_Component weapon;
            weapon.Weapon_Type = type;
            weapon.Display_Effect_Name = effects[type - 1];
            weapon.Damage_Point_Blank = 50;
            weapon.Damage_Decrease_Per_10 = 1;
            weapon.Maximum_Range = 200;
            weapon.Damage_Type = 1;
            weapons[type] = registry.Add_Component(weapon);
        }
        for (int i = 0; i < kShips; ++i) {
            auto ship = std::make_unique<TStand_In_Ship>(&context);
            // Ships start at least 20 from each edge, which is inside the 10-unit margin that
            // Update keeps.
            ship->Set_Position(Random_Range(random, 20, kSystem_Size - 20), Random_Range(random, 20, kSystem_Size - 20), 0);
            ship->Set_Radius(3.0);
            // The heading is drawn in hundredths from 0 to 6.28 radians.
            ship->heading_ = Random_Range(random, 0, 628) / 100.0;
            // Ships 0, 10, 20 and so on, forty in all, get a shield.
            ship->shield_ = i % 10 == 0 ? 1.0 : 0.0;
            ship_ids.push_back(list->Add_Object(std::move(ship)));
        }
    }
    // The list is emptied first and the effect registry afterwards, so the next World starts from
    // an empty registry.
    ~World() {
        list->Clear();
        Clear_Bitmap_Effects();
    }

    int Shots_In_Flight() const {
        int shots = 0;
        // The list is indexed from 1 through Count inclusive.
        for (int i = 1; i <= list->Count(); ++i) {
            const int kind = list->Get_Object_At(i)->Get_Kind();
            shots += kind == 5 || kind == 6 || kind == 10;
        }
        return shots;
    }

    // The fixed rhythm: ships take turns to fire at the ship 37 places on in
    // the list (a target somewhere else in the system) until the shots in
    // flight are back at the mark.
    void Fire_Up_To(int shots) {
        // The shortfall is measured once, and that many shots are launched in one go.
        for (int missing = shots - Shots_In_Flight(); missing > 0; --missing) {
            const std::uint16_t shooter = ship_ids[static_cast<std::size_t>(next_shooter % kShips)];
            const std::uint16_t target = ship_ids[static_cast<std::size_t>((next_shooter + 37) % kShips)];
            // The type cycles 1, 2, 4 as next_shooter modulo 3 goes 0, 1, 2. For example, shooter
            // index 5 fires type 4 at the ship at index 42.
            const std::uint8_t type = static_cast<std::uint8_t>(next_shooter % 3 == 0 ? 1 : next_shooter % 3 == 1 ? 2 : 4);
            ++next_shooter;
            // Each shot starts at the shooter's current position.
            TWeapon_Shot shot{shooter, target, weapons[type], list->Find_By_ID(shooter)->Position()};
            Launch_Weapon_Object(*list, shot);
        }
    }

    void Step() {
        // The grid is rebuilt from the current positions before the update pass, so each shot
        // finds candidates where ships are now. Objects marked during the update are removed
        // afterwards.
        list->Rebuild_Grid();
        list->Update_All(kStep_Milliseconds);
        list->Purge_Deleted();
    }

    Game_Random random;
    TGame_Options options;
    TShip_Component_List registry;
    TSimulation_Context context;
    std::unique_ptr<TSpace_Object_List> list;
    // This array is indexed by weapon type 1 .. 4 and holds registry ids. Slot 0 stays 0.
    std::uint16_t weapons[5] = {};
    std::vector<std::uint16_t> ship_ids;
    int next_shooter = 0;
};

void BM_Weapons_Step(benchmark::State& state) {
    Register_Weapon_Kinds();
    Register_Effect_Kinds();
    World world(20);
    // The time rate comes from the benchmark argument and is set after the World is built, so the
    // warm-up runs at that rate too.
    world.options.Time_Rate = static_cast<std::uint8_t>(state.range(0));
    // Warm up until the shots fill the system.
    for (int i = 0; i < 100; ++i) {
        // One hundred fill-and-step rounds bring the shot count up to kShots before measuring
        // starts.
        world.Fire_Up_To(kShots);
        world.Step();
    }
    double projectile_steps = 0;
    for (auto _ : state) {
        // Refilling and counting are left out of the timing, so only Step is measured. Each
        // iteration adds the shots that are about to step.
        state.PauseTiming();
        world.Fire_Up_To(kShots);
        projectile_steps += world.Shots_In_Flight();
        state.ResumeTiming();
        world.Step();
    }
    // kIsRate together with kInvert reports time divided by projectile-steps. For example, 10
    // iterations of 4,000 shots taking 2 s gives 50 µs.
    state.counters["time_per_projectile_step"] =
        benchmark::Counter(projectile_steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["live_objects"] = world.list->Count();
    // Grid_Entries_Dropped is reported as a counter so that results from runs that dropped grid
    // entries can be told apart.
    state.counters["grid_entries_dropped"] = static_cast<double>(world.list->Grid().Entries_Dropped());
}
// Time rate 1 (x1) and 4 (x8).
BENCHMARK(BM_Weapons_Step)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
