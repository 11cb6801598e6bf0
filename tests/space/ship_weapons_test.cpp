// Ships at war with real components: each weapon fired from a bank reaches
// and damages its target, point defence shoots down a torpedo, a mine laid
// from the hold arms and blasts a passing ship, and a dying ship's hold spills
// into pods that the player's ship picks up.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/xfile_class.h"
#include "foundation/enumerations.h"
#include "space/cargo_drop.h"
#include "space/cargo_pod.h"
#include "space/mine.h"
#include "space/mine_laying.h"
#include "space/ship.h"
#include "space/weapon_behaviour.h"
#include "space/weapon_fixtures.h"

namespace vantorex {
namespace {

using namespace testing;

constexpr std::uint8_t kPod_Kind = 11;
constexpr std::uint8_t kMine_Kind = 17;

// The weapon work, also keeping each line a ship asks to say.
class TChatty_Behaviour : public TWeapon_Behaviour {
public:
    void Say_Chatter(TShip&, Speech_Situation situation, std::uint16_t other_id) override {
        Said.push_back(static_cast<int>(situation));
        Others.push_back(other_id);
    }
    std::vector<int> Said;
    std::vector<std::uint16_t> Others;
};

struct Ship_Weapons_World : TWeapon_World {
    Ship_Weapons_World() { Context.Ship_Behaviour = &Behaviour; }

    // A ship at (x, y) heading 0 (its front toward +y) with 200 shield points
    // on each facing and one mount covering every bearing.
    TShip& Add_Ship(double x, double y, std::uint16_t race, bool ai) {
        auto made = std::make_unique<TShip>(&Context);
        TShip& ship = *made;
        ship.Set_Position(x, y, 0.0);
        ship.Set_Radius(2.0);
        TShip_Fields& f = ship.Fields();
        f.Race = race;
        f.AI_Controlled = ai;
        f.Level = 1;
        f.Base_Max_Shields = {200, 200, 200, 200};
        f.Base_Max_Crew = 50;
        f.Base_Max_Energy = 1000;
        for (int i = 0; i < 3; ++i) {
            f.Slot_Columns.push_back(static_cast<std::uint16_t>(10 * i));
            f.Slot_Rows.push_back(0);
            for (auto& list : f.Slot_Lists) list.push_back("");
            for (auto& bytes : f.Slot_Byte_Lists) bytes.push_back(0);
            f.Slot_Mounts.push_back(1);
        }
        ship.Add_Firing_Point(D3DVECTOR{0, 0, 0}, 0, 3600);
        ship.Recalculate_Ship_Stats();
        f.Shields = {200, 200, 200, 200};
        f.Crew = 50;
        f.Energy = 1000;
        f.Hull = 100;
        List->Add_Object(std::move(made));
        return ship;
    }

    // A weapon of the type installed in the slot, in bank 1.
    std::uint16_t Arm(TShip& ship, int slot, std::uint8_t type, const std::string& effect, bool autofires = false) {
        const std::uint16_t id = Add_Weapon(type, effect);
        TShip_Component& c = *Registry.Get_Ship_Component(id);
        c.Level = 1;
        c.Tonnage_Structure = 50;
        c.Reload_Time = 1000;
        c.Autofires = autofires;
        c.Set_Target_Flag(Ship_Category_Ship, true);
        ship.Inventory().Inventory_Add(id, static_cast<std::uint16_t>(slot), 1, 0.0, 1, Inventory_Section_Hull);
        ship.Recalculate_Ship_Stats();
        return id;
    }

    std::uint16_t Mine_Component(double seconds = 0.5, double blast = 10.0) {
        const std::uint16_t id = Add_Weapon(kMine_Weapon, "", blast);
        TShip_Component& c = *Registry.Get_Ship_Component(id);
        c.Name = "Proximity Mine";
        c.Model_File = "mine_x.x";
        c.Mine_Activation_Time = seconds;
        c.Explosion_Effect_Name = "Mine Blast";
        return id;
    }

    static double Shields(const TShip& ship) {
        double total = 0;
        for (double s : ship.Fields().Shields) total += s;
        return total;
    }

    bool Exists(std::uint16_t id) const { return List->Find_By_ID(id) != nullptr; }

    TChatty_Behaviour Behaviour;
};

// ---- Firing

// Each weapon type leaves its mount, crosses the gap and takes shield points
// off the target's facing toward the shooter. The beam's hit roll is made certain.
TEST(Ship_Weapons, Every_weapon_type_fired_from_a_bank_damages_the_target) {
    struct Case {
        const char* Name;
        std::uint8_t Type;
        const char* Effect;
    };
    for (const Case c : {Case{"bolt", kBolt_Weapon, "Red Bolt"}, Case{"torpedo", kTorpedo_Weapon, "Photon"},
                         Case{"directed torpedo", kDirected_Weapon, "Seeker"},
                         Case{"beam", kBeam_Weapon, "Laser"}}) {
        SCOPED_TRACE(c.Name);
        Ship_Weapons_World w;
        TShip& shooter = w.Add_Ship(0, 0, 1, false);
        TShip& target = w.Add_Ship(0, 30, 2, true);
        w.Player.Ship_ID = shooter.Get_ID();
        w.Arm(shooter, 1, c.Type, c.Effect);
        shooter.Fields().Attack_Rating = 1000;  // the beam's roll: 95 %, and seed 1 rolls under it
        target.Fields().Defense_Rating = 1;
        shooter.Set_Target_ID(target.Get_ID());
        ASSERT_TRUE(shooter.Weapon_Bank_Can_Fire(1));
        const int before = w.List->Count();
        shooter.Fire_Weapon_Bank(1);
        ASSERT_EQ(w.List->Count(), before + 1) << "the shot is in the system";

        for (int step = 0; step < 200 && w.Shields(target) == 800.0; ++step) w.Step();
        EXPECT_LT(w.Shields(target), 800.0);
        const int facing = target.Facing_Of_Point(shooter.Position());
        EXPECT_LT(target.Fields().Shields[static_cast<std::size_t>(facing - 1)], 200.0)
            << "the facing toward the shooter takes it";
        EXPECT_EQ(w.Shields(shooter), 800.0);
    }
}

// A shot is talked about at its target: 8 for a torpedo, 7 for a beam, then
// 2 whatever was fired, even when nothing flies: a shot whose effect cannot
// carry it, or a mine, which is laid and never fired.
TEST(Ship_Weapons, A_shot_tells_the_pilot_what_was_fired) {
    struct Case {
        const char* Name;
        std::uint8_t Type;
        const char* Effect;
        std::vector<int> Said;
    };
    for (const Case& c : {Case{"bolt", kBolt_Weapon, "Red Bolt", {2}}, Case{"torpedo", kTorpedo_Weapon, "Photon", {8, 2}},
                          Case{"directed torpedo", kDirected_Weapon, "Seeker", {8, 2}},
                          Case{"beam", kBeam_Weapon, "Laser", {7, 2}},
                          Case{"no display effect", kBolt_Weapon, "No Such Effect", {2}},
                          Case{"a mine", kMine_Weapon, "", {2}}}) {
        SCOPED_TRACE(c.Name);
        Ship_Weapons_World w;
        TShip& shooter = w.Add_Ship(0, 0, 1, true);
        TShip& target = w.Add_Ship(0, 30, 2, true);
        const std::uint16_t weapon = w.Arm(shooter, 1, c.Type, c.Effect);
        shooter.Fire_Weapon(*w.Registry.Get_Ship_Component(weapon), target.Get_ID(), 1);
        EXPECT_EQ(w.Behaviour.Said, c.Said);
        EXPECT_EQ(w.Behaviour.Others, std::vector<std::uint16_t>(c.Said.size(), target.Get_ID()));
    }
}

// A beam whose roll fails sweeps past: over many seeds the roll's odds show
// in how many beams land, high with a strong attacker and low with a weak one.
TEST(Ship_Weapons, A_beam_lands_as_often_as_its_hit_roll_allows) {
    auto landed = [](int attack, int defense) {
        int hits = 0;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            Ship_Weapons_World w;
            w.Random.Seed(seed);
            TShip& shooter = w.Add_Ship(0, 0, 1, false);
            TShip& target = w.Add_Ship(0, 30, 2, true);
            w.Player.Ship_ID = shooter.Get_ID();
            w.Arm(shooter, 1, kBeam_Weapon, "Laser");
            shooter.Fields().Attack_Rating = attack;
            target.Fields().Defense_Rating = defense;
            shooter.Set_Target_ID(target.Get_ID());
            shooter.Fire_Weapon_Bank(1);
            for (int step = 0; step < 100; ++step) w.Step();
            hits += w.Shields(target) < 800.0;
        }
        return hits;
    };
    EXPECT_GE(landed(1000, 1), 16);
    EXPECT_LE(landed(1, 1000), 4);
}

// The player's ship carries an autofiring bolt that may aim at torpedoes; an
// enemy's torpedo flying at it is shot down before it arrives. Torpedo and
// bolt fly at the same speed head-on, so the bolt's lead point falls on its
// own muzzle: it must still leave.
TEST(Ship_Weapons, Autofire_shoots_down_an_incoming_torpedo) {
    Ship_Weapons_World w;
    TShip& player = w.Add_Ship(0, 0, 1, false);
    TShip& enemy = w.Add_Ship(0, 80, 2, true);
    w.Player.Ship_ID = player.Get_ID();
    const std::uint16_t guard = w.Arm(player, 1, kBolt_Weapon, "Red Bolt", true);
    TShip_Component& g = *w.Registry.Get_Ship_Component(guard);
    g.Set_Target_Flag(Ship_Category_Ship, false);  // only shots: it must pick the torpedo
    g.Set_Target_Flag(5, true);
    w.Arm(enemy, 1, kTorpedo_Weapon, "Photon");
    enemy.Set_Target_ID(player.Get_ID());
    enemy.Fire_Weapon_Bank(1);
    ASSERT_EQ(w.Count_Kind(static_cast<std::uint8_t>(Space_Object_Kind::Torpedo)), 1);

    w.Step();
    EXPECT_EQ(player.Inventory().Get_Record_Reload(1), 1000.0) << "the guard fired at once";
    for (int step = 0; step < 100; ++step) w.Step();
    EXPECT_EQ(w.Count_Kind(static_cast<std::uint8_t>(Space_Object_Kind::Torpedo)), 0);
    EXPECT_EQ(w.Shields(player), 800.0) << "the torpedo never arrived";
}

// ---- Mines

// The mine goes out from the hold through the ship's behaviour, arms after its
// activation time, and blasts the first ship to pass; it then leaves play with
// its component.
TEST(Ship_Weapons, A_mine_laid_from_the_hold_arms_and_blasts_a_passing_ship) {
    Ship_Weapons_World w;
    TShip& layer = w.Add_Ship(0, 0, 1, false);
    TShip& passer = w.Add_Ship(200, 200, 2, true);
    w.Player.Ship_ID = layer.Get_ID();
    const std::uint16_t mine_id = w.Mine_Component(0.5, 10.0);
    ASSERT_TRUE(layer.Add_To_Cargo(mine_id));
    const int slot = layer.Inventory().Get_Inventory_Slot(1);

    ASSERT_TRUE(layer.Use_Item(mine_id, slot));
    EXPECT_EQ(layer.Inventory().Get_Inventory_Count(), 0) << "it left the hold";
    ASSERT_EQ(w.Count_Kind(kMine_Kind), 1);
    TMine* mine = nullptr;
    for (int i = 1; i <= w.List->Count(); ++i)
        if (TSpace_Object* o = w.List->Get_Object_At(i); o && o->Get_Kind() == kMine_Kind) mine = static_cast<TMine*>(o);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Component_ID(), mine_id);
    EXPECT_EQ(mine->Layer_ID(), layer.Get_ID());
    EXPECT_EQ(mine->Displayed_Name(), "Proximity Mine");
    EXPECT_EQ(mine->Arming_Delay(), 500);
    EXPECT_EQ(mine->Position().x, 0.0f);
    EXPECT_EQ(w.Sounds("play", "Put Down Item In Space"), 1);
    const std::uint16_t mine_object = mine->Get_ID();

    layer.Set_Position(-300, -300, 0);  // away before it arms
    for (int step = 0; step < 30; ++step) w.Step();
    ASSERT_TRUE(mine->Armed());
    ASSERT_TRUE(w.Exists(mine_object)) << "nothing in reach yet";

    passer.Set_Position(0, 5, 0);
    w.Step();
    w.Step();
    EXPECT_FALSE(w.Exists(mine_object));
    EXPECT_LT(w.Shields(passer), 800.0);
    EXPECT_EQ(w.Shields(layer), 800.0);
    EXPECT_EQ(w.Registry.Get_Ship_Component(mine_id), nullptr) << "the spent mine's component leaves play";
}

// A component without a registry entry lays nothing; the lights come from the
// mine's mesh class.
TEST(Ship_Weapons, Laying_a_mine_needs_a_registered_component_and_takes_the_mesh_lights) {
    Ship_Weapons_World w;
    TShip& layer = w.Add_Ship(0, 0, 1, false);

    TShip_Component orphan;  // never registered: ID 0
    EXPECT_FALSE(Lay_Mine(layer, orphan));

    auto saved = std::move(XFile_Class_List);
    XFile_Class_List = std::make_unique<TClass_XFile_List>();
    auto mesh_class = std::make_unique<TClass_XFile>();
    mesh_class->Name = "mine_x.x";
    mesh_class->Number_Of_Lights = 2;
    mesh_class->Light_Points = {{}, {1, 0, 0}, {0, 1, 0.5}};
    Add_XFile_Class(*XFile_Class_List, std::move(mesh_class));
    const std::uint16_t id = w.Mine_Component();
    const bool laid = Lay_Mine(layer, *w.Registry.Get_Ship_Component(id));
    XFile_Class_List = std::move(saved);
    ASSERT_TRUE(laid);
    for (int i = 1; i <= w.List->Count(); ++i)
        if (const TSpace_Object* o = w.List->Get_Object_At(i); o && o->Get_Kind() == kMine_Kind) {
            const auto& lights = static_cast<const TMine*>(o)->Lights();
            ASSERT_EQ(lights.size(), 2u);
            EXPECT_EQ(lights[1], (TLight_Point{0, 1, 0.5}));
        }
}

// ---- Cargo pods

TEST(Ship_Weapons, Dropping_a_component_makes_a_pod_with_the_colour_of_the_mode) {
    struct Case {
        int Mode;
        std::int32_t Colour;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{7, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.Mode);
        Ship_Weapons_World w;
        TShip& ship = w.Add_Ship(0, 0, 1, false);
        const std::uint16_t id = w.Add_Weapon(kBolt_Weapon, "Red Bolt");
        w.Registry.Get_Ship_Component(id)->Name = "Crate";
        ASSERT_TRUE(Drop_Component_In_Space(ship, id, D3DVECTOR{4, 5, 0}, c.Mode));
        const TCargo* pod = nullptr;
        for (int i = 1; i <= w.List->Count(); ++i)
            if (const TSpace_Object* o = w.List->Get_Object_At(i); o && o->Get_Kind() == kPod_Kind)
                pod = static_cast<const TCargo*>(o);
        ASSERT_NE(pod, nullptr);
        EXPECT_EQ(pod->Item_ID(), id);
        EXPECT_EQ(pod->Light_Colour(), c.Colour);
        EXPECT_EQ(pod->Displayed_Name(), "Crate");
        EXPECT_EQ(pod->Position().x, 4.0f);
        EXPECT_EQ(pod->Position().y, 5.0f);
    }
    Ship_Weapons_World w;
    TShip& ship = w.Add_Ship(0, 0, 1, false);
    EXPECT_FALSE(Drop_Component_In_Space(ship, 0, D3DVECTOR{}, 1));
    EXPECT_FALSE(Drop_Component_In_Space(ship, 999, D3DVECTOR{}, 1)) << "no such component";
    EXPECT_EQ(w.Count_Kind(kPod_Kind), 0);
}

// A destroyed enemy spills its hold and a chance share of its installed parts
// into red pods; the rest leaves the registry. The player's ship flies over
// the pods and takes their components aboard.
TEST(Ship_Weapons, A_dying_ship_spills_its_hold_into_pods_the_player_picks_up) {
    Ship_Weapons_World w;
    TShip& player = w.Add_Ship(0, 0, 1, false);
    TShip& victim = w.Add_Ship(0, 50, 2, true);
    w.Player.Ship_ID = player.Get_ID();
    std::set<std::uint16_t> carried, installed;
    for (int i = 0; i < 3; ++i) {
        const std::uint16_t id = w.Add_Weapon(kBolt_Weapon, "Red Bolt");
        ASSERT_TRUE(victim.Add_To_Cargo(id));
        carried.insert(id);
    }
    for (int slot = 1; slot <= 3; ++slot) installed.insert(w.Arm(victim, slot, kBolt_Weapon, "Red Bolt"));

    victim.Fields().Shields = {0, 0, 0, 0};
    victim.Take_Hit(player.Get_ID(), static_cast<std::uint8_t>(Damage_Type::Crew_Toxins), 1000, D3DVECTOR{0, 45, 0});
    ASSERT_TRUE(victim.Fields().Dying);
    const std::uint16_t victim_id = victim.Get_ID();
    for (int step = 0; step < 400 && w.Exists(victim_id); ++step) w.Step();
    ASSERT_FALSE(w.Exists(victim_id));

    std::set<std::uint16_t> in_pods;
    std::vector<D3DVECTOR> at;
    for (int i = 1; i <= w.List->Count(); ++i)
        if (const TSpace_Object* o = w.List->Get_Object_At(i); o && o->Get_Kind() == kPod_Kind) {
            const auto& pod = static_cast<const TCargo&>(*o);
            EXPECT_EQ(pod.Light_Colour(), 1) << "an enemy's spill is red";
            in_pods.insert(pod.Item_ID());
            at.push_back(pod.Position());
        }
    for (std::uint16_t id : carried) EXPECT_TRUE(in_pods.count(id)) << "every carried component floats out";
    for (std::uint16_t id : installed)
        EXPECT_EQ(in_pods.count(id) == 1, w.Registry.Get_Ship_Component(id) != nullptr)
            << "an installed component is in a pod or gone from the registry";

    for (const D3DVECTOR& p : at) {
        player.Set_Position(p.x, p.y, 0);
        w.Step();
        w.Step();
    }
    EXPECT_EQ(w.Count_Kind(kPod_Kind), 0);
    std::set<std::uint16_t> aboard;
    for (int i = 1; i <= player.Inventory().Get_Inventory_Count(); ++i)
        aboard.insert(static_cast<std::uint16_t>(player.Inventory().Get_Inventory_Component_ID(i)));
    for (std::uint16_t id : in_pods) {
        EXPECT_TRUE(aboard.count(id));
        EXPECT_NE(w.Registry.Get_Ship_Component(id), nullptr);
    }
}

// A component whose pod cannot be made (a system with no list to hold it)
// leaves the registry with the ship instead of lingering in it for good.
TEST(Ship_Weapons, A_component_no_pod_holds_leaves_the_registry) {
    Ship_Weapons_World w;
    TShip& victim = w.Add_Ship(0, 50, 2, true);
    const std::uint16_t id = w.Add_Weapon(kBolt_Weapon, "Red Bolt");
    ASSERT_TRUE(victim.Add_To_Cargo(id));
    TSpace_Object_List* list = w.Context.Objects;
    w.Context.Objects = nullptr;  // nowhere for a pod to go
    victim.Drop_Cargo();
    w.Context.Objects = list;
    EXPECT_EQ(w.Registry.Get_Ship_Component(id), nullptr);
    EXPECT_EQ(victim.Inventory().Get_Inventory_Count(), 0);
    EXPECT_EQ(w.Count_Kind(kPod_Kind), 0);
}

}  // namespace
}  // namespace vantorex
