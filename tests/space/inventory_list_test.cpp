/*
 * Tests a list of component records, each holding a component ID, a slot, a weapon bank, a reload
 * countdown, a facing and one more small number, numbered from 1 and read against a separate
 * registry of components. Methods that need component data look each ID up in that registry, and a
 * record whose ID is not there is passed over. The tests cover energy-limited reloading, random
 * weapon delay, bank reload bounds, ability sums over installed slots, slot lookups, event
 * component removal, ID remapping and the saved record's round trip.
 */
#include "space/inventory_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "component_fixtures.h"
#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "foundation/value_lists.h"
#include "space/simulation_context.h"

namespace vantorex {
namespace {

constexpr int Shields_Maximum = 2;
constexpr int Attack_Rating = 10;
constexpr int Last_Layout_Slot = 4;

// Structure 10 is the scale that Damage is measured against: a weapon with Damage 10 counts as
// destroyed in the bank test.
TShip_Component Weapon(std::uint8_t type, std::int32_t reload, std::int32_t energy) {
    TShip_Component c;
    c.Weapon_Type = type;
    c.Reload_Time = reload;
    c.Energy = energy;
    c.Tonnage_Structure = 10;
    c.Level = 1;
    return c;
}

// A non-weapon whose one effect gives the Shields_Maximum ability the given value, so sums over
// shields can be checked by adding these values.
TShip_Component Shield(double maximum) {
    TShip_Component c;
    c.Tonnage_Structure = 10;
    c.Level = 1;
    c.Effects.Add_Effect(Shields_Maximum, maximum, 0.0);
    return c;
}

struct Context_Fixture {
    Game_Random random{17};
    TGame_Options options;
    TSimulation_Context context{&random, &options};
    TShip_Component_List registry;
};

// Gives the reload countdown of every record in record order, so one vector comparison checks all
// records at once.
std::vector<double> Reloads(const TInventory_List& inventory) {
    std::vector<double> reloads;
    for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i) reloads.push_back(inventory.Get_Record_Reload(i));
    return reloads;
}

// With reload time 1000 and energy 10, a 20 ms step costs 10 * 20 / 1000 = 0.2 from the pool. Time
// rate n multiplies both the countdown drop and the cost by 2^(n-1): rate 3 gives 80 and 0.8.
TEST(Inventory_List, ReloadSpendsEnergyAtTheTimeRate) {
    const struct {
        const char* name;
        std::uint8_t time_rate;
        double countdown;
        double damage;  // of the weapon's structure of 10
        std::int32_t energy;
        double pool;
        double expected_countdown, expected_pool;
    } cases[] = {
        {"ready weapon is left alone", 1, 0.0, 0.0, 10, 100.0, 0.0, 100.0},
        {"countdown drops by the step", 1, 500.0, 0.0, 10, 100.0, 480.0, 99.8},
        {"never below zero", 1, 15.0, 0.0, 10, 100.0, 0.0, 99.8},
        {"x2", 2, 500.0, 0.0, 10, 100.0, 460.0, 99.6},
        {"x4 lowers by 80", 3, 500.0, 0.0, 10, 100.0, 420.0, 99.2},
        {"x8", 4, 500.0, 0.0, 10, 100.0, 340.0, 98.4},
        {"a damaged weapon spreads its energy over a longer reload", 1, 500.0, 5.0, 15, 100.0, 480.0, 99.8},
        {"pool equal to the cost: no reload", 1, 500.0, 0.0, 10, 0.2, 500.0, 0.2},
        {"empty pool, free weapon: no reload", 1, 500.0, 0.0, 0, 0.0, 500.0, 0.0},
        {"any energy reloads a free weapon", 1, 500.0, 0.0, 0, 0.001, 480.0, 0.001},
    };
    // A fresh fixture and registry for each case, so the component is always registry ID 1 and no
    // case's time rate leaks into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Context_Fixture f;
        f.options.Time_Rate = c.time_rate;
        // The component is added as slot 1, bank 1, with the case's countdown, facing 1, and a
        // last argument of 2.
        TShip_Component weapon = Weapon(4, 1000, c.energy);
        weapon.Damage = c.damage;
        TInventory_List inventory;
        inventory.Inventory_Add(f.registry.Add_Component(weapon), 1, 1, c.countdown, 1, 2);
        double pool = c.pool;
        // The pool is passed by reference; the weapon reloads only if the pool is strictly above
        // its step cost. A pool of exactly 0.2 leaves both values alone, and a free weapon still
        // needs a pool above zero.
        inventory.Update_Reload_Timers(f.context, f.registry, 20, pool);
        EXPECT_DOUBLE_EQ(inventory.Get_Record_Reload(1), c.expected_countdown);
        EXPECT_NEAR(pool, c.expected_pool, 1e-12);
    }
}

// Each weapon costs 0.2 per step from a pool of 0.5. Record 1 takes it down to 0.3, record 3 to
// 0.1, and record 4 finds 0.1 not enough and stays at 100. The shield's countdown is already 0.
TEST(Inventory_List, ReloadDrawsOnOnePoolInRecordOrder) {
    Context_Fixture f;
    TInventory_List inventory;
    const std::uint16_t weapon = f.registry.Add_Component(Weapon(4, 1000, 10));  // 0.2 per 20 ms
    inventory.Inventory_Add(weapon, 1, 1, 100, 1, 2);
    inventory.Inventory_Add(f.registry.Add_Component(Shield(5)), 2, 0, 0, 1, 1);
    inventory.Inventory_Add(weapon, 3, 1, 100, 1, 2);
    inventory.Inventory_Add(weapon, 4, 1, 100, 1, 2);
    inventory.Inventory_Add(9999, 5, 1, 100, 1, 2);  // its component is gone: left alone
    double pool = 0.5;
    inventory.Update_Reload_Timers(f.context, f.registry, 20, pool);
    EXPECT_EQ(Reloads(inventory), (std::vector<double>{80, 0, 80, 100, 100}));
    EXPECT_NEAR(pool, 0.1, 1e-12);
}

// Only records whose component is a weapon and whose bank is non-zero can be delayed. The first
// three records fail one of these tests each.
TEST(Inventory_List, DelayRandomWeaponPicksOneWeaponOrNothing) {
    Context_Fixture f;
    TInventory_List inventory;
    const std::uint16_t shield = f.registry.Add_Component(Shield(5));
    const std::uint16_t weapon = f.registry.Add_Component(Weapon(3, 1000, 0));
    inventory.Inventory_Add(shield, 1, 1, 10, 1, 1);   // in a bank but no weapon
    inventory.Inventory_Add(weapon, 2, 0, 10, 1, 2);   // a weapon in no bank
    inventory.Inventory_Add(9999, 3, 2, 10, 1, 2);     // its component is gone

    // No weapon to hold back: nothing changes and nothing is drawn.
    const Game_Random before = f.random;
    inventory.Delay_Random_Weapon(f.context, f.registry, 500);
    EXPECT_EQ(Reloads(inventory), (std::vector<double>{10, 10, 10}));
    // Comparing the next draw of a copy taken before the call shows that the call drew nothing
    // from the generator.
    Game_Random untouched = before;
    EXPECT_EQ(f.random.Next(), untouched.Next());

    inventory.Inventory_Add(weapon, 4, 1, 0, 1, 2);
    inventory.Inventory_Add(weapon, 5, 3, 7, 1, 2);
    // A copy of the generator predicts the one draw Delay_Random_Weapon makes over its two
    // candidates. The chosen record gets 500 added to its countdown: 0 becomes 500, or 7 becomes
    // 507.
    Game_Random expected = f.random;
    const int pick = Random_Range(expected, 1, 2);
    inventory.Delay_Random_Weapon(f.context, f.registry, 500);
    EXPECT_EQ(Reloads(inventory), (std::vector<double>{10, 10, 10, pick == 1 ? 500.0 : 0.0, pick == 2 ? 507.0 : 7.0}));
}

// Bank 1 holds countdowns 300 and 100 with reload times 1000 and 2000. The destroyed record would
// bring a countdown of 0 and a reload time of 500, and it is skipped.
TEST(Inventory_List, BankReloadSkipsDestroyedWeapons) {
    Context_Fixture f;
    TInventory_List inventory;
    TShip_Component destroyed = Weapon(4, 500, 0);
    destroyed.Damage = 10;
    inventory.Inventory_Add(f.registry.Add_Component(Weapon(4, 1000, 0)), 1, 1, 300, 1, 2);
    inventory.Inventory_Add(f.registry.Add_Component(Weapon(3, 2000, 0)), 2, 1, 100, 1, 2);
    inventory.Inventory_Add(f.registry.Add_Component(destroyed), 3, 1, 0, 1, 2);
    inventory.Inventory_Add(f.registry.Add_Component(destroyed), 4, 2, 0, 1, 2);

    // least answers the smallest countdown in the bank and greatest the longest reload time.
    double least = 0, greatest = 0;
    EXPECT_TRUE(inventory.Get_Weapon_Bank_Reload(f.registry, 1, least, greatest));
    EXPECT_EQ(least, 100);
    EXPECT_EQ(greatest, 2000);
    // A bank with only destroyed weapons answers false and leaves least at its 99999999 start and
    // greatest at 0.
    EXPECT_FALSE(inventory.Get_Weapon_Bank_Reload(f.registry, 2, least, greatest));
    EXPECT_EQ(least, 99999999.0);
    EXPECT_EQ(greatest, 0);
}

// The registry gives IDs 1 to 5 in the order these components are added, so ID 3 is the broken
// shield used again below.
TEST(Inventory_List, AbilitiesCountOnlyInstalledComponents) {
    Context_Fixture f;
    TInventory_List inventory;
    TShip_Component broken = Shield(1000);
    broken.Damage = 10;
    TShip_Component gunnery = Weapon(4, 1000, 0);
    gunnery.Effects.Add_Effect(Attack_Rating, 3, 0);
    inventory.Inventory_Add(f.registry.Add_Component(Shield(50)), 1, 0, 0, 1, 1);
    inventory.Inventory_Add(f.registry.Add_Component(Shield(30)), 2, 0, 0, 2, 1);
    inventory.Inventory_Add(f.registry.Add_Component(broken), 3, 0, 0, 1, 1);
    inventory.Inventory_Add(f.registry.Add_Component(Shield(70)), Last_Layout_Slot + 1, 0, 0, 0, 0);  // carried
    inventory.Inventory_Add(f.registry.Add_Component(gunnery), Last_Layout_Slot + 2, 0, 0, 0, 0);     // carried

    // The last argument is the highest slot counted as installed. With 4, the carried slot-5
    // shield is left out and the broken one adds nothing: 50 + 30 = 80. With 5 the total is 80 +
    // 70 = 150.
    EXPECT_EQ(inventory.Sum_Ability(f.registry, Shields_Maximum, Last_Layout_Slot), 80);
    // The facing filter uses the fifth argument of Inventory_Add: the 50 shield has facing 1 and
    // the 30 shield has facing 2.
    EXPECT_EQ(inventory.Sum_Ability_For_Facing(f.registry, Shields_Maximum, Last_Layout_Slot, 1), 50);
    EXPECT_EQ(inventory.Sum_Ability_For_Facing(f.registry, Shields_Maximum, Last_Layout_Slot, 2), 30);
    EXPECT_EQ(inventory.Sum_Ability(f.registry, Shields_Maximum, Last_Layout_Slot + 1), 150);
    EXPECT_TRUE(inventory.Has_Installed_Effect(f.registry, Shields_Maximum, Last_Layout_Slot));
    EXPECT_FALSE(inventory.Has_Installed_Effect(f.registry, Attack_Rating, Last_Layout_Slot));
    EXPECT_TRUE(inventory.Has_Installed_Effect(f.registry, Attack_Rating, Last_Layout_Slot + 2));

    // The destroyed shield in slot 3 is no working ability.
    TInventory_List only_broken;
    only_broken.Inventory_Add(3, 3, 0, 0, 1, 1);
    EXPECT_FALSE(only_broken.Has_Installed_Effect(f.registry, Shields_Maximum, Last_Layout_Slot));
    EXPECT_EQ(only_broken.Sum_Ability(f.registry, Shields_Maximum, Last_Layout_Slot), 0);
}

// Slot 2 is given two records, 1 and 3, to show that lookups take the last one.
TEST(Inventory_List, SlotLookUpsTakeTheLastRecordOfTheSlot) {
    Context_Fixture f;
    TInventory_List inventory;
    const std::uint16_t first = f.registry.Add_Component(Weapon(4, 1000, 0));
    const std::uint16_t second = f.registry.Add_Component(Weapon(3, 1000, 0));
    inventory.Inventory_Add(first, 2, 1, 0, 1, 2);
    inventory.Inventory_Add(f.registry.Add_Component(Shield(5)), 3, 0, 0, 1, 1);
    inventory.Inventory_Add(second, 2, 3, 0, 4, 2);

    EXPECT_EQ(inventory.Get_Component_In_Slot(f.registry, 2)->ID, second);
    EXPECT_EQ(inventory.Get_Component_In_Slot(f.registry, 9), nullptr);
    EXPECT_EQ(inventory.Get_Slot_Weapon_Bank(2), 3);
    EXPECT_EQ(inventory.Get_Slot_Weapon_Bank(9), 0);
    // Setting a slot's bank changes every record of that slot, not just the last one.
    EXPECT_TRUE(inventory.Set_Slot_Weapon_Bank(2, 4));
    EXPECT_EQ(inventory.Get_Record_Weapon_Bank(1), 4);
    EXPECT_EQ(inventory.Get_Record_Weapon_Bank(3), 4);
    EXPECT_FALSE(inventory.Set_Slot_Weapon_Bank(9, 1));

    // Only the slot's last record (record 3) is removed, so the first weapon remains at record 1.
    // An unknown slot removes nothing.
    inventory.Remove_From_Slot(2);
    ASSERT_EQ(inventory.Get_Inventory_Count(), 2);
    EXPECT_EQ(inventory.Get_Inventory_Component_ID(1), first);
    EXPECT_EQ(inventory.Get_Inventory_Slot(2), 3);
    inventory.Remove_From_Slot(9);
    EXPECT_EQ(inventory.Get_Inventory_Count(), 2);

    // Record getters answer 0 or null outside the records.
    for (const int i : {0, 3}) {
        EXPECT_EQ(inventory.Get_Inventory_Component(f.registry, i), nullptr);
        EXPECT_EQ(inventory.Get_Inventory_Component_ID(i), 0);
        EXPECT_EQ(inventory.Get_Inventory_Slot(i), 0);
        EXPECT_EQ(inventory.Get_Record_Facing(i), 0);
        EXPECT_EQ(inventory.Get_Record_Section(i), 0);
        EXPECT_EQ(inventory.Get_Record_Reload(i), 0.0);
    }
    // Setting or deleting past the last record leaves the list as it was.
    inventory.Set_Record_Reload(3, 5);
    inventory.Delete_Record(3);
    EXPECT_EQ(inventory.Get_Inventory_Count(), 2);
}

TEST(Inventory_List, EventComponentsAreCountedAndRemovedFromTheLast) {
    Context_Fixture f;
    TInventory_List inventory;
    TShip_Component cargo = Shield(1);
    cargo.Event_ID = 5;
    const std::uint16_t a = f.registry.Add_Component(cargo);
    const std::uint16_t plain = f.registry.Add_Component(Shield(1));
    const std::uint16_t b = f.registry.Add_Component(cargo);
    inventory.Inventory_Add(a, 5, 0, 0, 0, 0);
    inventory.Inventory_Add(plain, 6, 0, 0, 0, 0);
    inventory.Inventory_Add(b, 7, 0, 0, 0, 0);
    // Two records carry event 5, so asking for at least 2 answers true and asking for at least 3
    // answers false.
    EXPECT_TRUE(inventory.Count_Event_Components_At_Least(f.registry, 5, 2));
    EXPECT_FALSE(inventory.Count_Event_Components_At_Least(f.registry, 5, 3));

    // The ship's own removal is called for each, last first.
    TInventory_List copy = inventory;
    std::vector<int> removed;
    // The callback gets record indexes from last to first, so deleting record 3 inside it does not
    // shift record 1 out from under the next call.
    copy.Remove_Event_Records(f.registry, 5, [&](int i) {
        removed.push_back(i);
        copy.Delete_Record(i);
    });
    EXPECT_EQ(removed, (std::vector<int>{3, 1}));
    EXPECT_EQ(copy.Get_Inventory_Count(), 1);

    // Without one, the records go and their components leave the registry.
    inventory.Remove_Event_Records(f.registry, 5);
    ASSERT_EQ(inventory.Get_Inventory_Count(), 1);
    EXPECT_EQ(inventory.Get_Inventory_Component_ID(1), plain);
    EXPECT_EQ(f.registry.Get_Ship_Component(a), nullptr);
    EXPECT_EQ(f.registry.Get_Component_Count(), 2);  // b's cell at the end is dropped
}

TEST(Inventory_List, ComponentFlagsAndIDs) {
    Context_Fixture f;
    TInventory_List inventory;
    TShip_Component contraband = Shield(1);
    contraband.Illegal = true;
    contraband.Store_Item = true;
    inventory.Inventory_Add(f.registry.Add_Component(Shield(1)), 5, 0, 0, 0, 0);
    EXPECT_FALSE(inventory.Has_Illegal_Cargo(f.registry));
    inventory.Inventory_Add(f.registry.Add_Component(contraband), 6, 0, 0, 0, 0);
    EXPECT_TRUE(inventory.Has_Illegal_Cargo(f.registry));
    inventory.Clear_Store_Item_Flags(f.registry);
    EXPECT_FALSE(f.registry.Get_Ship_Component(2)->Store_Item);

    // The 77 already in the list is gone afterwards: the IDs replace the list's contents rather
    // than adding to them.
    TWordList ids;
    ids.Add(77);
    inventory.Get_Inventory_Component_IDs(ids);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), (std::vector<int>{1, 2}));
}

TEST(Inventory_List, RemapMatchesEachRecordByItsOldID) {
    const auto words = [](std::initializer_list<int> values) {
        TWordList list;
        for (const int v : values) list.Add(static_cast<std::uint16_t>(v));
        return list;
    };
    TInventory_List inventory;
    // The slot is 1 for every record; only the component IDs matter to a remap.
    for (const int id : {3, 4, 3, 9, 10}) inventory.Inventory_Add(static_cast<std::uint16_t>(id), 1, 0, 0, 0, 0);
    // 3 appears twice (the last entry wins), and 10 is both a new ID and an
    // old one: a record that became 10 is not moved on to 20.
    inventory.Remap_Component_IDs(words({3, 4, 3, 10}), words({10, 11, 12, 20}));
    TWordList ids;
    inventory.Get_Inventory_Component_IDs(ids);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), (std::vector<int>{12, 11, 12, 9, 20}));

    const TInventory_List before = inventory;
    // Old and new lists of different lengths throw before any record changes, so the inventory
    // still equals its copy.
    EXPECT_THROW(inventory.Remap_Component_IDs(words({12, 11}), words({1})), EListError);
    EXPECT_EQ(inventory, before);
}

TEST(Inventory_List, RecordRoundTripsByteForByteAndDamagedRecordsFail) {
    TInventory_List inventory;
    inventory.Inventory_Add(1, 1, 1, 250.5, 1, 2);
    // 65535 and slot 112 put the largest word and a slot past the layout into the saved bytes.
    inventory.Inventory_Add(65535, 2, 4, 0, 4, 1);
    inventory.Inventory_Add(300, 112, 0, 0, 0, 0);
    const auto bytes = test::Saved_Bytes([&](TValue_Writer& w) { EXPECT_TRUE(inventory.Save_Inventory(w)); });

    TInventory_List loaded;
    // A load replaces any records already in the list; it does not add to them.
    loaded.Inventory_Add(5, 5, 5, 5, 5, 5);  // replaced by the load
    test::Load_Bytes(bytes, [&](TValue_Reader& r) { EXPECT_TRUE(loaded.Load_Inventory(r)); });
    EXPECT_EQ(loaded, inventory);
    // Saving the loaded list again must give the same bytes, so no field is changed by the round
    // trip.
    EXPECT_EQ(test::Saved_Bytes([&](TValue_Writer& w) { loaded.Save_Inventory(w); }), bytes);

    // A count past the records that follow, and a facing that is no byte.
    const std::vector<std::uint8_t> short_list(bytes.begin(), bytes.end() - 2);
    const auto bad_byte = test::Saved_Bytes([](TValue_Writer& w) {
        Write_Word(w, 1);
        Write_Word(w, 1);
        Write_Word(w, 1);
        Write_Word(w, 1);
        Write_Float(w, 0);
        w.Write_Integer_Record(300);
    });
    for (const auto* damaged : {&short_list, &bad_byte}) {
        TInventory_List kept = inventory;
        TValue_Reader reader(*damaged);
        // The key header is read first so that Load_Inventory starts at the list itself.
        Read_Key_Header(reader);
        // Both damaged inputs throw a Game_Error and leave the target list equal to its copy taken
        // before the load.
        EXPECT_THROW(kept.Load_Inventory(reader), Game_Error);
        EXPECT_EQ(kept, inventory);
    }
}

}  // namespace
}  // namespace vantorex
