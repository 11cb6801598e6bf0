// The sample campaign's weapons as a new captain finds them aboard: a gun
// hits for something all the way out to the range its description lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/comp_classes.h"
#include "foundation/enumerations.h"
#include "foundation/game_random.h"
#include "session_fixture.h"
#include "space/make_component.h"
#include "space/ship.h"

namespace vantorex::test {
namespace {

class Sample_Weapons : public TLive_Sample_Session {};

TEST_F(Sample_Weapons, ThePulseLaserHitsOutToItsListedRange) {
    Start_Career();
    if (HasFatalFailure()) return;
    TGame_State& state = *Live.State();
    const auto* ship = dynamic_cast<const TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
    ASSERT_NE(ship, nullptr);
    const TShip_Component* laser = nullptr;
    for (int i = 1; i <= ship->Inventory().Get_Inventory_Count() && !laser; ++i) {
        const TShip_Component* component = ship->Inventory().Get_Inventory_Component(state.Registry, i);
        if (component && component->Name == "Pulse Laser") laser = component;
    }
    ASSERT_NE(laser, nullptr) << "the starting scout carries a pulse laser";
    ASSERT_GT(laser->Maximum_Range, 0.0);
    EXPECT_GT(laser->Get_Damage_At_Range(0.0), 0);
    EXPECT_GT(laser->Get_Damage_At_Range(laser->Maximum_Range), 0) << "at its listed range of " << laser->Maximum_Range;
    EXPECT_EQ(laser->Get_Damage_At_Range(laser->Maximum_Range + 1.0), 0) << "and nothing beyond it";
}

// Every weapon of the sample campaign (a mine's range is its blast), made at
// level 1 where its damage is least, still hits for at least 1 at the range it lists, and for nothing
// beyond it: a range past the point where the damage runs out would promise
// hits that do nothing (and keep a flak gun hunting targets it cannot hurt).
TEST(Sample_Weapon_Classes, EveryWeaponHitsOutToItsListedRange) {
    const std::string file =
        (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / "Components.txt").string();
    ASSERT_TRUE(Load_Comp_Classes(file));
    Game_Random random(1);
    int weapons = 0;
    for (int i = 1; i <= Comp_Class_List->Classes.Count(); ++i) {
        const TComp_Class* weapon_class = Comp_Class_List->Classes.Get(i);
        if (!weapon_class || weapon_class->Weapon_Type == 0) continue;
        SCOPED_TRACE(weapon_class->Class_Name);
        ++weapons;
        TShip_Component weapon;
        Make_Component_From_Class(weapon, *weapon_class, *Comp_Class_List, 1, 1, random);
        ASSERT_GT(weapon.Maximum_Range, 0.0);
        EXPECT_GT(weapon.Get_Damage_At_Range(weapon.Maximum_Range), 0) << "at its listed range of " << weapon.Maximum_Range;
        EXPECT_EQ(weapon.Get_Damage_At_Range(weapon.Maximum_Range + 1.0), 0);
    }
    EXPECT_GE(weapons, 16);  // the guns and the two mine layers
}


// Toxins and psychic attacks go through shields and armour to the crew: one
// hit from a seasoned raider (level 5, point blank) takes no more than a
// quarter of the smallest starting crew (the Wayfarer Scout's 12), so a new
// captain sees the crew fall and has time to fight or flee. A Toxin Lance
// once took 14 of a Lancer's 16 hands a hit, through full shields.
TEST(Sample_Weapon_Classes, NoHitTakesMostOfAStartingCrewAtOnce) {
    const std::string file =
        (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / "Components.txt").string();
    ASSERT_TRUE(Load_Comp_Classes(file));
    Game_Random random(1);
    constexpr int kSmallest_Starting_Crew = 12;
    int crew_weapons = 0;
    for (int i = 1; i <= Comp_Class_List->Classes.Count(); ++i) {
        const TComp_Class* weapon_class = Comp_Class_List->Classes.Get(i);
        if (!weapon_class || weapon_class->Weapon_Type == 0) continue;
        TShip_Component weapon;
        Make_Component_From_Class(weapon, *weapon_class, *Comp_Class_List, 5, 5, random);
        const auto type = static_cast<Damage_Type>(weapon.Damage_Type);
        if (type != Damage_Type::Crew_Toxins && type != Damage_Type::Psychic) continue;
        ++crew_weapons;
        EXPECT_LE(weapon.Get_Damage_At_Range(0.0) * 4, kSmallest_Starting_Crew) << weapon_class->Class_Name;
    }
    EXPECT_GE(crew_weapons, 1);
}

}  // namespace
}  // namespace vantorex::test
