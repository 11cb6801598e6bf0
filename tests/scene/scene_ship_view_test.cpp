// The HUD's views over the live simulation: a ship of the sample campaign and
// the scenery of a system, seen through the scene views, read the same values
// as the objects themselves and follow them as they change; and the HUD on a
// real display draws what a real hit did to the ship.

#include <gtest/gtest.h>

// Before the simulation's test helpers, whose namespace shadows GoogleTest's.
#include "shell/hud_display_fixture.h"
#include "shell/shell_fixture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "database/comp_classes.h"
#include "database/ship_classes.h"
#include "database/xfile_class.h"
#include "engine/direct_x.h"
#include "foundation/d3d_math.h"
#include "foundation/game_options.h"
#include "foundation/hud_settings.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"
#include "scene/scene_object_view.h"
#include "scene_fixtures.h"
#include "shell/display_object.h"
#include "space/make_component.h"
#include "space/nebulae.h"
#include "space/planet.h"
#include "space/ship.h"
#include "space/ship_build.h"
#include "space/ship_component_list.h"
#include "support/display_window.h"
#include "ui/screen_query.h"

namespace vantorex {
namespace {

std::string Sample_Path(const std::string& relative) {
    return (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / relative).string();
}

const TShip_Build_Files kSample_Files{true, Sample_Path("Components.txt"), true, Sample_Path("SlotsPlayer.txt")};

const TClass_Starting_Player_Ship& Sample_Hull(const std::string& name) {
    EXPECT_TRUE(Load_Starting_Player_Ships(Sample_Path("ShipsStarting.txt")));
    for (int i = 1; i <= Starting_Player_Ships.Count(); ++i)
        if (const TClass_Starting_Player_Ship* hull = Starting_Player_Ships.Get(i))
            if (hull->Ship_Class_Name == name) return *hull;
    throw std::runtime_error("no hull " + name);
}

// The player's Wayfarer Scout heading up the map at (500, 500) and a hostile
// one of another race, both built from the sample content with their mesh
// class (so they have firing points), seen through the scene's list view.
struct Sample_System {
    Sample_System() {
        scene.World.Context.Components = &registry;
        scene.World.Campaign.Races = {"Halden", "Oru", "Skarn"};
        own = &Build("Oru", 500, 500, "Wayfarer");
        enemy = &Build("Skarn", 500, 530, "Marauder");
        enemy->Fields().AI_Controlled = true;
        scene.World.Player.Ship_ID = own->Get_ID();
        view = std::make_unique<TScene_List_View>(*scene.World.List, scene.Drawers, scene.Context);
    }

    TShip& Build(const std::string& race, double x, double y, const std::string& name) {
        auto ship = std::make_unique<TShip>(&scene.World.Context);
        Build_Ship_From_Class(Sample_Hull("Wayfarer Scout"), *ship, kSample_Files, race);
        ship->Fields().Class_Texts[0] = name;
        TClass_XFile_List meshes;
        EXPECT_TRUE(Load_XFile_Class_List(meshes, Sample_Path("XFiles.txt")));
        if (const TClass_XFile* mesh = Find_XFile_Class_By_Name(meshes, "Wayfarer Hull"))
            Apply_XFile_Class_To_Object(*ship, *mesh);
        ship->Set_Position(x, y, 0);
        return scene.Add(std::move(ship));
    }

    TSpace_Object_View& View_Of(const TSpace_Object& object) const {
        TSpace_Object_View* found = view->Find_By_ID(object.Get_ID());
        if (!found) throw std::runtime_error("no view");
        return *found;
    }
    const TShip_View& Own() const { return *View_Of(*own).As_Ship(); }

    // A carried item of the sample content in the ship's hold.
    std::uint16_t Carry(TShip& ship, const std::string& class_name) {
        const TComp_Class* comp_class = Find_Comp_Class_By_Name(*Comp_Class_List, class_name);
        if (!comp_class) throw std::runtime_error("no class " + class_name);
        TShip_Component component;
        Make_Component_From_Class(component, *comp_class, *Comp_Class_List, 1, 1, scene.World.Random);
        const std::uint16_t id = registry.Add_Component(component);
        EXPECT_TRUE(ship.Add_To_Cargo(id));
        return id;
    }

    // The first installed weapon in bank 1.
    int Bank_One_Record() const {
        for (int i = 1; i <= own->Inventory().Get_Inventory_Count(); ++i)
            if (own->Inventory().Get_Record_Weapon_Bank(i) == 1) return i;
        throw std::runtime_error("no weapon in bank 1");
    }

    TShip_Component_List registry;
    testing::TScene_World scene;
    TShip* own = nullptr;
    TShip* enemy = nullptr;
    std::unique_ptr<TScene_List_View> view;
};

// Every value the HUD reads, from the view and from the ship itself.
void Expect_View_Equals_Ship(const TShip_View& v, const TShip& s) {
    const TShip_Fields& f = s.Fields();
    EXPECT_EQ(v.Heading(), f.Heading);
    EXPECT_EQ(v.Get_Target_ID(), s.Get_Target_ID());
    EXPECT_EQ(v.Ship_Category(), f.Category);
    EXPECT_EQ(v.Ship_Name(), f.Class_Texts[0]);
    EXPECT_EQ(v.Is_AI_Controlled(), f.AI_Controlled);
    EXPECT_EQ(v.Allow_Radar_Display(), f.Allow_Radar_Display);
    EXPECT_EQ(v.Radar_Map_Range(), f.Radar_Map_Range);
    EXPECT_EQ(v.Allow_Self_Readout(), f.Allow_Self_Readout);
    EXPECT_EQ(v.Allow_Target_Readout(), f.Allow_Target_Readout);
    EXPECT_EQ(v.Shield_Layout_Bitmap(), f.Class_Texts[6]);
    for (int facing = kFacing_Front; facing <= kFacing_Left; ++facing) {
        EXPECT_EQ(v.Get_Facing_Shield(facing), s.Get_Facing_Shield(facing)) << facing;
        EXPECT_EQ(v.Get_Facing_Max_Shield(facing), s.Get_Facing_Max_Shield(facing)) << facing;
        EXPECT_EQ(v.Get_Facing_Armor(facing), s.Get_Facing_Armor(facing)) << facing;
        EXPECT_EQ(v.Get_Facing_Max_Armor(facing), s.Get_Facing_Max_Armor(facing)) << facing;
    }
    EXPECT_EQ(v.Hull(), f.Hull);
    EXPECT_EQ(v.Max_Hull(), f.Max_Hull);
    EXPECT_EQ(v.Energy(), f.Energy);
    EXPECT_EQ(v.Max_Energy(), f.Max_Energy);
    EXPECT_EQ(v.Crew(), f.Crew);
    EXPECT_EQ(v.Max_Crew(), f.Max_Crew);
    EXPECT_EQ(v.Speed(), f.Speed);
    EXPECT_EQ(v.Max_Speed(), f.Max_Speed);
    EXPECT_EQ(v.Desired_Speed(), f.Desired_Speed);
    EXPECT_EQ(v.Speed_Limited(), f.Speed_Limited);
    EXPECT_EQ(v.Get_Launched_Fighter_Count(), static_cast<int>(f.Launched_Fighters.size()));
    for (int bank = 1; bank <= 4; ++bank) EXPECT_EQ(v.Weapon_Bank_Can_Fire(bank), s.Weapon_Bank_Can_Fire(bank));
    ASSERT_EQ(v.Get_Inventory_Count(), s.Inventory().Get_Inventory_Count());
    for (int i = 1; i <= v.Get_Inventory_Count(); ++i) {
        const TInventory_Record_View record = v.Get_Inventory_Record(i);
        const TShip_Component* component = s.Inventory().Get_Inventory_Component(*s.Components(), i);
        ASSERT_EQ(record.Has_Component, component != nullptr) << i;
        if (component) {
            EXPECT_EQ(record.Damage_Percent, component->Get_Damage_Percent()) << i;
        }
        const int slot = s.Inventory().Get_Inventory_Slot(i);
        EXPECT_EQ(record.Installed, slot <= s.Slot_Count()) << i;
        if (record.Installed) {
            EXPECT_EQ(record.Slot_X, f.Slot_Columns[static_cast<std::size_t>(slot - 1)]) << i;
            EXPECT_EQ(record.Slot_Y, f.Slot_Rows[static_cast<std::size_t>(slot - 1)]) << i;
        }
    }
}

TEST(Scene_Ship_View, A_built_ship_reads_the_same_through_its_view) {
    Sample_System system;
    system.own->Set_Target_ID(system.enemy->Get_ID());
    system.own->Fields().Desired_Speed = 0.3;
    const TShip_View& own = system.Own();
    EXPECT_EQ(own.Ship_Name(), "Wayfarer");
    EXPECT_EQ(own.Shield_Layout_Bitmap(), "shields_light.bmp");
    EXPECT_GT(own.Get_Facing_Max_Shield(kFacing_Front), 0);
    EXPECT_EQ(own.Get_Inventory_Count(), 8);
    Expect_View_Equals_Ship(own, *system.own);
    Expect_View_Equals_Ship(*system.View_Of(*system.enemy).As_Ship(), *system.enemy);
    // Outside the four facings, and past the inventory, the view answers
    // nothing rather than raise in the middle of a frame.
    EXPECT_EQ(own.Get_Facing_Shield(0), 0.0);
    EXPECT_EQ(own.Get_Facing_Max_Armor(5), 0);
    EXPECT_FALSE(own.Get_Inventory_Record(9).Has_Component);
    // No captain's name is kept on a ship.
    EXPECT_EQ(own.Captain_Name(), "");
}

TEST(Scene_Ship_View, Friend_or_foe_is_the_ships_own_judgement) {
    Sample_System system;
    TSpace_Object_View& own = system.View_Of(*system.own);
    TSpace_Object_View& enemy = system.View_Of(*system.enemy);
    EXPECT_TRUE(enemy.As_Ship()->Is_Hostile_To(own));
    EXPECT_EQ(enemy.As_Ship()->Is_Hostile_To(own), system.enemy->Is_Hostile_To(*system.own));
    // Allied races are at peace.
    system.scene.World.Campaign.Allies.insert({2, 3});
    EXPECT_FALSE(enemy.As_Ship()->Is_Hostile_To(own));
    // What is not a ship is no one's enemy, nor is the ship itself.
    testing::TTest_Model& rock = system.scene.Add_Model(2, "Square.x", 0, 0);
    system.scene.World.Campaign.Allies.clear();
    EXPECT_FALSE(enemy.As_Ship()->Is_Hostile_To(system.View_Of(rock)));
    EXPECT_FALSE(enemy.As_Ship()->Is_Hostile_To(enemy));
    EXPECT_EQ(system.View_Of(rock).As_Ship(), nullptr);
}

TEST(Scene_Ship_View, A_hit_shows_at_once) {
    Sample_System system;
    const TShip_View& own = system.Own();
    const double shield = own.Get_Facing_Shield(kFacing_Front);
    const double armour = own.Get_Facing_Armor(kFacing_Front);
    const double hull = own.Hull();
    // Enough from straight ahead to go through the front shield and armour
    // into the components.
    system.own->Take_Hit(system.enemy->Get_ID(), 1, shield + armour + 40, D3DVECTOR{500, 520, 0});
    EXPECT_EQ(own.Get_Facing_Shield(kFacing_Front), 0.0);
    EXPECT_LT(own.Get_Facing_Armor(kFacing_Front), armour);
    EXPECT_EQ(own.Get_Facing_Shield(kFacing_Back), system.own->Get_Facing_Shield(kFacing_Back));
    EXPECT_GT(own.Get_Facing_Shield(kFacing_Back), 0.0);
    bool damaged = false;
    for (int i = 1; i <= own.Get_Inventory_Count(); ++i) damaged |= own.Get_Inventory_Record(i).Damage_Percent > 0;
    EXPECT_TRUE(damaged);
    EXPECT_LE(own.Hull(), hull);
    Expect_View_Equals_Ship(own, *system.own);
}

TEST(Scene_Ship_View, Weapon_banks_follow_the_reload_and_the_target) {
    Sample_System system;
    const TShip_View& own = system.Own();
    TInventory_List& inventory = system.own->Inventory();
    std::vector<int> records;
    for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i)
        if (inventory.Get_Record_Weapon_Bank(i) == 1) records.push_back(i);
    ASSERT_EQ(records.size(), 2u);  // the scout's two light guns
    const auto weapon = [&](int record) { return inventory.Get_Inventory_Component(system.registry, record); };
    const double quick = std::min(weapon(records[0])->Get_Reload_Time(), weapon(records[1])->Get_Reload_Time());
    const double slow = std::max(weapon(records[0])->Get_Reload_Time(), weapon(records[1])->Get_Reload_Time());
    ASSERT_LT(quick, slow);

    TWeapon_Bank_Reload bank = own.Get_Weapon_Bank_Reload(1);
    EXPECT_TRUE(bank.Has_Weapons);
    EXPECT_EQ(bank.Remaining, 0.0);
    EXPECT_EQ(bank.Full, slow);
    EXPECT_FALSE(own.Get_Weapon_Bank_Reload(4).Has_Weapons);
    // No target, nothing to fire at; the enemy ahead in range, it can.
    EXPECT_FALSE(own.Weapon_Bank_Can_Fire(1));
    system.own->Set_Target_ID(system.enemy->Get_ID());
    EXPECT_EQ(own.Weapon_Bank_Can_Fire(1), system.own->Weapon_Bank_Can_Fire(1));
    EXPECT_TRUE(own.Weapon_Bank_Can_Fire(1));

    // Fired: each gun's whole reload ahead; the bar follows the quicker one,
    // and the bank cannot fire until one is done.
    for (int record : records) inventory.Set_Record_Reload(record, weapon(record)->Get_Reload_Time());
    bank = own.Get_Weapon_Bank_Reload(1);
    EXPECT_EQ(bank.Remaining, quick);
    EXPECT_EQ(bank.Full, slow);
    EXPECT_FALSE(own.Weapon_Bank_Can_Fire(1));
    double energy = 1000000;
    inventory.Update_Reload_Timers(system.scene.World.Context, system.registry, 100, energy);
    EXPECT_EQ(own.Get_Weapon_Bank_Reload(1).Remaining,
              std::min(inventory.Get_Record_Reload(records[0]), inventory.Get_Record_Reload(records[1])));
    EXPECT_LT(own.Get_Weapon_Bank_Reload(1).Remaining, quick);

    // A damaged gun reloads more slowly; destroyed guns are no weapons.
    for (int record : records) {
        TShip_Component& gun = *system.registry.Get_Ship_Component(weapon(record)->ID);
        gun.Damage = gun.Tonnage_Structure / 2.0;
    }
    EXPECT_GT(own.Get_Weapon_Bank_Reload(1).Full, slow);
    for (int record : records) {
        TShip_Component& gun = *system.registry.Get_Ship_Component(weapon(record)->ID);
        gun.Damage = gun.Tonnage_Structure;
    }
    EXPECT_FALSE(own.Get_Weapon_Bank_Reload(1).Has_Weapons);
}

TEST(Scene_Ship_View, Items_for_use_and_fighters_out_are_the_ships) {
    Sample_System system;
    const TShip_View& own = system.Own();
    EXPECT_TRUE(own.Comps_For_Use_Pictures().empty());
    const std::uint16_t cell = system.Carry(*system.own, "Energy Cell");
    const std::uint16_t patch = system.Carry(*system.own, "Hull Patch");
    system.Carry(*system.own, "Pulse Laser");  // carried, but not an item to use
    const std::vector<int> expected{system.registry.Get_Ship_Component(cell)->Picture_Index,
                                    system.registry.Get_Ship_Component(patch)->Picture_Index};
    EXPECT_EQ(own.Comps_For_Use_Pictures(), expected);
    EXPECT_GT(expected[0], 0);
    // Carried cargo is in the inventory but not installed.
    const TInventory_Record_View carried = own.Get_Inventory_Record(own.Get_Inventory_Count());
    EXPECT_TRUE(carried.Has_Component);
    EXPECT_FALSE(carried.Installed);

    // Used, it leaves the row.
    ASSERT_TRUE(system.own->Use_Item(cell, system.own->Inventory().Get_Inventory_Slot(9)));
    EXPECT_EQ(own.Comps_For_Use_Pictures(), std::vector<int>{expected[1]});

    EXPECT_EQ(own.Get_Launched_Fighter_Count(), 0);
    system.own->Fields().Launched_Fighters.push_back(system.enemy->Get_ID());
    EXPECT_EQ(own.Get_Launched_Fighter_Count(), 1);
}

TEST(Scene_Ship_View, Scenery_gives_its_names_colony_and_map_blobs) {
    testing::TScene_World scene;
    auto planet = std::make_unique<TPlanet>(&scene.World.Context);
    planet->Set_Displayed_Name("Veyra Prime");
    planet->Set_Description("A blue world.");
    planet->Set_Planet_Names("Mining Colony", "2.4 million");
    TPlanet& prime = scene.Add(std::move(planet));
    auto nebula = std::make_unique<TNebulae>(&scene.World.Context);
    nebula->Set_Cloud_Size(4);
    nebula->Set_Cloud_Orbit(30, 5, 0.2, 0.002);
    nebula->Set_Cloud_Count(3);
    nebula->Set_Position(200, 300, 0);
    TNebulae& cloud = scene.Add(std::move(nebula));
    TScene_List_View list(*scene.World.List, scene.Drawers, scene.Context);

    const TSpace_Object_View& p = *list.Find_By_ID(prime.Get_ID());
    EXPECT_EQ(p.Display_Name(), "Veyra Prime");
    EXPECT_EQ(p.Description(), "A blue world.");
    EXPECT_EQ(p.Colony_Type(), "Mining Colony");
    EXPECT_EQ(p.Population_Text(), "2.4 million");
    EXPECT_EQ(p.Map_Blob_Count(), 0);
    EXPECT_EQ(p.As_Ship(), nullptr);

    const TSpace_Object_View& n = *list.Find_By_ID(cloud.Get_ID());
    EXPECT_EQ(n.Colony_Type(), "");
    std::uint8_t r = 0, g = 0, b = 0;
    n.Map_Colour(r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{100, 35, 0}));
    ASSERT_EQ(n.Map_Blob_Count(), 3);
    for (int k = 1; k <= 3; ++k) {
        const TMap_Blob blob = n.Get_Map_Blob(k);
        const D3DVECTOR at = cloud.Clouds()[static_cast<std::size_t>(k - 1)].Position;
        EXPECT_EQ(blob.Position.x, at.x) << k;
        EXPECT_EQ(blob.Position.y, at.y) << k;
        EXPECT_EQ(blob.Radius, 4.0) << k;
        EXPECT_EQ((std::array<int, 3>{blob.R, blob.G, blob.B}), (std::array<int, 3>{100, 35, 0})) << k;
    }
    // The clouds drift; the blobs go with them.
    cloud.Clouds()[0].Position.x += 7;
    EXPECT_EQ(n.Get_Map_Blob(1).Position.x, cloud.Clouds()[0].Position.x);
}

// The HUD on a real display, reading the live ships through the scene views.
class Scene_Ship_HUD : public test::HUD_Display_Test {
protected:
    void SetUp() override {
        test::HUD_Display_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        system_ = std::make_unique<Sample_System>();
        display_->Set_Space_Objects(system_->view.get());
        display_->Set_Camera_Object(system_->own->Get_ID());
        SX = display_->Get_HUD_Left() + HUD_Settings->Self_Readout_Display.X;
        SY = display_->Get_HUD_Top() + HUD_Settings->Self_Readout_Display.Y;
    }
    // The display lets go of the views before the system that backs them goes.
    void Before_Display_Goes() override {
        if (display_) display_->Set_Space_Objects(nullptr);
        system_.reset();
    }

    std::unique_ptr<Sample_System> system_;
    int SX = 0, SY = 0;
};

TEST_F(Scene_Ship_HUD, A_real_hit_shows_on_the_ships_readout) {
    constexpr std::uint32_t kGreen = 0x00FF00, kGrey = 0x505050, kYellow = 0xFFFF00, kRed = 0xFF0000;
    const TShip_View& own = system_->Own();
    ASSERT_TRUE(own.Allow_Self_Readout());
    // The front shield's first segment, right of the middle.
    auto shown = Frame();
    EXPECT_TRUE(Near(shown->Pixel(SX + 84, SY + 5), kGreen));

    const double front = own.Get_Facing_Shield(kFacing_Front) + own.Get_Facing_Armor(kFacing_Front);
    system_->own->Take_Hit(system_->enemy->Get_ID(), 1, front + 40, D3DVECTOR{500, 520, 0});
    // The component the hit reached last marks the shield picture where its
    // slot lies, red above half damage.
    int last = 0;
    for (int i = 1; i <= own.Get_Inventory_Count(); ++i) {
        const TInventory_Record_View record = own.Get_Inventory_Record(i);
        if (record.Installed && record.Damage_Percent > 0) last = i;
    }
    ASSERT_GT(last, 0);
    const TInventory_Record_View marked = own.Get_Inventory_Record(last);
    const int px = SX + 32 + static_cast<int>(marked.Slot_X * 0.145985401459854) + 2;
    const int py = SY + 16 + static_cast<int>(marked.Slot_Y * 0.1457142857142857) + 2;
    const std::uint32_t before = shown->Pixel(px, py);

    shown = Frame();
    EXPECT_TRUE(Near(shown->Pixel(SX + 84, SY + 5), kGrey));  // the front shield is down
    EXPECT_TRUE(Near(shown->Pixel(px, py), marked.Damage_Percent > 50 ? kRed : kYellow))
        << std::hex << shown->Pixel(px, py);
    EXPECT_FALSE(Near(before, shown->Pixel(px, py)));
}

}  // namespace
}  // namespace vantorex
