// The outfitting screen's geometry and the hand's rules: slot and cargo
// numbering, hit tests at the edges of their 41-pixel cells, the tabs, the
// display option group, the fading message; picking up, putting down and
// swapping with the reasons the screen shows, and the popup's placement,
// range table and prices.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/comp_config_class.h"
#include "database/requirements.h"
#include "screens/component_popup.h"
#include "screens/dlg_inventory.h"
#include "screens/dlg_inventory_layout.h"
#include "screens/held_component.h"
#include "screens/held_component_rules.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/support/test_world.h"
#include "ui/interface_sounds.h"

namespace vantorex {
namespace {

// ---- Numbering and hit tests

TEST(Inventory_Layout, CargoCellsNumberOnFromTheInstalledSlotsPageByPage) {
    // Each case gives the installed slot count, a page, a row and a column with the slot number
    // expected. The cases fit slot = slots + 36 × (page − 1) + 6 × row + column + 1, so a page is
    // six columns by six rows. With 10 slots, page 3 cell (5, 5) is 10 + 72 + 30 + 5 + 1 = 118;
    // with none, page 1 cell (0, 0) is slot 1.
    struct Case {
        int slots, page, row, column, slot;
    };
    for (const Case& c : std::vector<Case>{{10, 1, 0, 0, 11},
                                           {10, 1, 0, 5, 16},
                                           {10, 1, 1, 0, 17},
                                           {10, 2, 0, 0, 47},
                                           {10, 3, 5, 5, 118},
                                           {0, 1, 0, 0, 1},
                                           {0, 3, 5, 5, 108}})
        EXPECT_EQ(Cargo_Cell_Slot(c.slots, c.page, c.row, c.column), c.slot)
            << c.slots << " slots, page " << c.page << " (" << c.row << ", " << c.column << ")";
}

// Cells are 41 pixels square with both edges inside. Installed slot 1 here spans x 172 to 212 and
// y 34 to 74. Cargo cell (0, 0) of page 1 spans x 722 to 762 and y 440 to 480, so the next cargo
// column starts at 763 on a 41-pixel pitch.
TEST(Inventory_Layout, EveryCellAnswersForFortyOnePixelsEachWayEdgesIncluded) {
    // Two installed slots overlapping by a pixel: the later one wins there.
    const std::vector<std::uint16_t> columns{0, 40};
    // Both slots sit in row 0, so only their columns differ; slot 2's 40-pixel offset puts it at x
    // 212 to 252.
    const std::vector<std::uint16_t> rows{0, 0};
    struct Case {
        int x, y, page, slot;
    };
    // The expected cargo numbers follow from the two installed slots. Page 1 starts at 3, the next
    // row adds 6 (9), and the last cell of the page is 2 + 36 = 38. Pages 2 and 3 start at 39 and
    // 75, and points just past the page's far corner answer 0.
    for (const Case& c : std::vector<Case>{
             {172, 34, 1, 1},    // slot 1's corner
             {211, 74, 1, 1},    // inside slot 1
             {212, 74, 1, 2},    // the shared column goes to slot 2
             {252, 74, 1, 2},    // slot 2's far edge
             {253, 74, 1, 0},    // one past it
             {172, 75, 1, 0},    // below slot 1
             {171, 34, 1, 0},    // left of it
             {722, 440, 1, 3},   // cargo (0, 0) of page 1
             {762, 480, 1, 3},   // its far corner
             {763, 440, 1, 4},   // the next column starts at once
             {722, 481, 1, 9},   // the next row
             {967, 685, 1, 38},  // the far corner of (5, 5)
             {968, 685, 1, 0},
             {967, 686, 1, 0},
             {722, 440, 2, 39},
             {722, 440, 3, 75},
         })
        EXPECT_EQ(Slot_At(columns, rows, c.page, c.x, c.y), c.slot) << "(" << c.x << ", " << c.y << ") page " << c.page;
}

// Jettison cells start at (48, 70) with the same 41-pixel pitch, three to a row and numbered
// across the row first: x 89 is cell 2, and y 111 is the next row's first cell, 4.
TEST(Inventory_Layout, JettisonCellsRunInThreeColumnsDownTheLeftPanel) {
    struct Case {
        int x, y, cell;
    };
    for (const Case& c : std::vector<Case>{{48, 70, 1},
                                           {88, 110, 1},
                                           {89, 70, 2},
                                           {130, 70, 3},
                                           {170, 110, 3},
                                           {171, 70, 0},
                                           {48, 111, 4},
                                           {48, 684, 43},
                                           {130, 684, 45},
                                           {48, 685, 0},
                                           {47, 70, 0},
                                           {48, 69, 0}})
        EXPECT_EQ(Jettison_Cell_At(c.x, c.y), c.cell) << "(" << c.x << ", " << c.y << ")";
    // Fifteen rows of three make 45 cells. Row 14 starts at 70 + 14 × 41 = 644 and column 2 at 48
    // + 2 × 41 = 130, so y 685 already lies past the panel.
    EXPECT_EQ(Jettison_Cell_Position(45), (TCell_Point{130, 644}));
}

// The three cargo page tabs lie side by side in the strip from y 416 to 439, 82 pixels each from x
// 722: tab 1 ends at 803, tab 2 at 885 and tab 3 at 967.
TEST(Inventory_Layout, TabsAnswerAcrossTheirWholeStripsBothEdgesIncluded) {
    EXPECT_EQ(Cargo_Page_Tab_At(722, 416), 1);
    EXPECT_EQ(Cargo_Page_Tab_At(803, 439), 1);
    EXPECT_EQ(Cargo_Page_Tab_At(804, 439), 2);
    EXPECT_EQ(Cargo_Page_Tab_At(885, 420), 2);
    EXPECT_EQ(Cargo_Page_Tab_At(886, 420), 3);
    EXPECT_EQ(Cargo_Page_Tab_At(967, 420), 3);
    EXPECT_EQ(Cargo_Page_Tab_At(968, 420), 0);
    // Just above the strip, and at y 440 where the first row of cargo cells begins, no tab
    // answers.
    EXPECT_EQ(Cargo_Page_Tab_At(722, 415), 0);
    EXPECT_EQ(Cargo_Page_Tab_At(722, 440), 0);
    // The two panel tabs meet between x 844 and 845; y 76 lies below them.
    EXPECT_EQ(Panel_Tab_At(844, 52), 1);
    EXPECT_EQ(Panel_Tab_At(845, 75), 2);
    EXPECT_EQ(Panel_Tab_At(968, 60), 0);
    EXPECT_EQ(Panel_Tab_At(722, 76), 0);
    // Option toggles in the same column step down 40 pixels apiece.
    EXPECT_EQ(Option_Toggle_Position(4), (TCell_Point{934, 190}));
    EXPECT_EQ(Option_Toggle_Position(5), (TCell_Point{934, 230}));
    EXPECT_TRUE(In_Slot_Key_Area(172, 734));
    EXPECT_FALSE(In_Slot_Key_Area(721, 100));
}

TEST(Inventory_Layout, SlotFiltersAndTheFigureGroup) {
    // The nine flags are the options numbered 1 to 9, held at indices 0 to 8.
    TDisplay_Option_Flags options{true, false, true, false, false, false, false, false, false};
    // Slot kinds match whatever their capitals, as "Armor" and "shield" show; "Weapon (Heavy)" is
    // shown with these flags while "engine" and "hull" are not.
    EXPECT_TRUE(Slot_Kind_Shown("Armor", options));
    EXPECT_TRUE(Slot_Kind_Shown("shield", options));
    EXPECT_FALSE(Slot_Kind_Shown("engine", options));
    EXPECT_TRUE(Slot_Kind_Shown("Weapon (Heavy)", options));
    EXPECT_FALSE(Slot_Kind_Shown("hull", options));
    // Even with the first four flags set, a "bridge" slot stays hidden.
    EXPECT_FALSE(Slot_Kind_Shown("bridge", TDisplay_Option_Flags{true, true, true, true}));

    // Options 5 to 9 form a group in which checking one unchecks the others.
    Check_Display_Option(options, 5, true);
    Check_Display_Option(options, 9, true);
    EXPECT_FALSE(options[4]) << "checking 9 unchecks 5";
    EXPECT_TRUE(options[8]);
    Check_Display_Option(options, 2, true);
    EXPECT_TRUE(options[8]) << "the filters are no part of the group";
    // Unchecking the checked member leaves the group with none checked at all.
    Check_Display_Option(options, 9, false);
    for (int k = 5; k <= 9; ++k) EXPECT_FALSE(options[static_cast<std::size_t>(k - 1)]) << k;
}

TEST(Inventory_Layout, TheMessageFadesFrom255ToNothingIn51StepsOfMoreThan100Ms) {
    // A fresh message holds no text.
    TInventory_Message message;
    EXPECT_EQ(message.Text(), "");
    message.Show(kMessage_Spacedock_Only);
    EXPECT_EQ(message.Text(), "(Components can only be changed at spacedock)");
    // Time adds up between ticks. The tick of 100 leaves the level at 255, and one more
    // millisecond makes 101, more than 100, so the level drops by 5.
    message.Tick(100);
    EXPECT_EQ(message.Level(), 255) << "100 ms is not yet more than 100";
    message.Tick(1);
    EXPECT_EQ(message.Level(), 250);
    int steps = 1;
    // Each later tick of 101 takes off another 5, so 255 / 5 = 51 steps reach 0, counting the one
    // above. The cap of 100 ends the loop if the level never reaches 0.
    while (message.Level() > 0 && steps < 100) {
        message.Tick(101);
        ++steps;
    }
    EXPECT_EQ(steps, 51);
    // At level 0 the message clears itself: no number and no text.
    EXPECT_EQ(message.Number(), 0);
    EXPECT_EQ(message.Text(), "");
    // Showing a message again after the fade starts a new one.
    message.Show(kMessage_Vehicle_Type);
    EXPECT_EQ(message.Text(), "(This component cannot be placed on this vehicle type)");
}

// ---- The hand

class Hand_Rules : public ::testing::Test {
protected:
    // Builds one ship with three installed slots on a test world, with a captain of level 3, for
    // the placement and hand tests below.
    Hand_Rules() {
        // The registry goes into the world's context before the ship is built from that context.
        world.Context.Components = &registry;
        auto made = std::make_unique<TShip>(&world.Context);
        ship = made.get();
        // The world's object list takes ownership of the ship; the fixture keeps only a raw
        // pointer to it.
        world.List->Add_Object(std::move(made));
        TShip_Fields& f = ship->Fields();
        // Slot 1 a light weapon mount facing forward, 2 an armor plate on the
        // left in the armor section, 3 a shield generator.
        const char* kinds[] = {"weapon (light)", "armor", "shield"};
        // The second byte list gives each slot's section and the third gives its facing. A record
        // put into a slot takes these values: facing 1 for slot 1, and the armor section with
        // facing 4 for slot 2, as the swap test checks.
        const std::uint8_t sections[] = {2, Ship_Section_Armor, 2};
        const std::uint8_t facings[] = {1, 4, 0};
        for (int i = 0; i < 3; ++i) {
            // Columns 0, 41 and 82 place the three 41-pixel slots side by side without overlap.
            f.Slot_Columns.push_back(static_cast<std::uint16_t>(41 * i));
            f.Slot_Rows.push_back(0);
            f.Slot_Lists[0].push_back("");
            // The second layout list names each slot's location, which is matched against a
            // component's placement text.
            f.Slot_Lists[1].push_back(kinds[i]);
            f.Slot_Lists[2].push_back("");
            f.Slot_Byte_Lists[0].push_back(0);
            f.Slot_Byte_Lists[1].push_back(sections[i]);
            f.Slot_Byte_Lists[2].push_back(facings[i]);
            // Mount 0 names no firing point, so no slot has an arc until a test sets the mounts.
            f.Slot_Mounts.push_back(0);
        }
        // Level 3 falls short of the level 5 requirement that the placement test puts on the
        // reactor.
        world.Character.Level = 3;
        // Sounds are collected by name instead of played, so the tests can check which one a move
        // made. The earlier player is kept here and put back by the destructor.
        previous_player_ = Set_Interface_Sound_Player([this](const std::string& name) { sounds.push_back(name); });
    }
    ~Hand_Rules() override { Set_Interface_Sound_Player(previous_player_); }

    // Registers a level-1 component of tonnage 10 with the given placement text, allowed vehicle
    // types and weapon type, and returns its new ID.
    std::uint16_t Make(const std::string& name, const std::string& placement, const std::string& vehicles = "Ship",
                       std::uint8_t weapon_type = 0) {
        TShip_Component c;
        c.Name = name;
        c.Level = 1;
        c.Placement_Locations = placement;
        c.Allowed_Vehicle_Types = vehicles;
        c.Weapon_Type = weapon_type;
        c.Tonnage_Structure = 10;
        return registry.Add_Component(c);
    }
    // Returns the ID of the component in a slot, or 0 when the slot is empty.
    std::uint16_t In_Slot(int slot) const {
        const TShip_Component* c = ship->Inventory().Get_Component_In_Slot(registry, slot);
        return c ? c->ID : 0;
    }

    testing::TTest_World world;
    TShip_Component_List registry;
    TShip* ship = nullptr;
    THeld_Component hand;
    std::vector<std::string> sounds;

private:
    TInterface_Sound_Player previous_player_;
};

TEST_F(Hand_Rules, PlacementAnswersWithTheReasonTheScreenShows) {
    // The laser fits light or heavy weapon slots on ships and bases; the drone bay fits a light
    // weapon slot but only on fighters.
    const std::uint16_t laser = Make("Laser", "Weapon (Light), Weapon (Heavy)", "Ship, Base", 4);
    const std::uint16_t plate = Make("Plate", "armor");
    const std::uint16_t drone_bay = Make("Drone Bay", "weapon (light)", "Fighter");
    const std::uint16_t reactor = Make("Reactor", "hull");
    TShip_Component& heavy = *registry.Get_Ship_Component(reactor);
    // The four requirement lists are parallel; together their one entry each gives a level
    // requirement of 5.
    heavy.Requirements.Types.Add(static_cast<std::uint8_t>(Requirement_Type::Level_Required));
    heavy.Requirements.Amounts.Add(5);
    heavy.Requirements.Modifier_Types.Add(1);
    heavy.Requirements.Modifier_Amounts.Add(0);
    // With three installed slots, slot 4 is the first cargo slot.
    const int cargo = ship->Slot_Count() + 1;
    struct Case {
        std::uint16_t id;
        int slot;
        bool at_spacedock, placed;
        int reason;
        const char* what;
    };
    // A refusal can come with or without a reason. A wrong location, an unmet requirement or a
    // slot past the hold only return false. The spacedock rule and the vehicle type also set the
    // reason the screen shows.
    for (const Case& c : std::vector<Case>{
             {laser, 1, true, true, kHand_Reason_None, "a weapon in a light weapon slot"},
             {laser, 1, false, false, kHand_Reason_Spacedock_Only, "installed slots change only at a spacedock"},
             {plate, 2, true, true, kHand_Reason_None, "armor in an armor slot"},
             {plate, 3, true, false, kHand_Reason_None, "armor never in a shield slot"},
             {drone_bay, 1, true, false, kHand_Reason_Vehicle_Type, "made for fighters only"},
             {laser, cargo, false, true, kHand_Reason_None, "the hold takes anything anywhere"},
             {reactor, cargo, true, false, kHand_Reason_None, "a level 5 requirement for a level 3 captain"},
             {plate, cargo + kCargo_Slot_Count, true, false, kHand_Reason_None, "past the last cargo slot"},
         }) {
        int reason = -1;
        reason = kHand_Reason_None;
        // The reason is reset before each case, so a reason left over from an earlier case cannot
        // pass for this one.
        EXPECT_EQ(DisplayInv_Can_Place(*registry.Get_Ship_Component(c.id), c.slot, *ship, reason, c.at_spacedock),
                  c.placed)
            << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
    // Raising the captain to level 5 meets the reactor's requirement, and no spacedock is needed
    // for the hold.
    world.Character.Level = 5;
    int reason = kHand_Reason_None;
    EXPECT_TRUE(DisplayInv_Can_Place(heavy, cargo, *ship, reason, false)) << "the captain now meets it";
}

// A slot whose layout names no location: an empty name occurs in every
// placement text, so any component the vehicle allows goes in.
TEST_F(Hand_Rules, ASlotWithoutALocationNameTakesAnyComponent) {
    // Slot 3 is the shield slot; this clears its location name.
    ship->Fields().Slot_Lists[1][2] = "";
    const std::uint16_t plate = Make("Plate", "armor");
    const std::uint16_t drone_bay = Make("Drone Bay", "weapon (light)", "Fighter");
    int reason = kHand_Reason_None;
    EXPECT_TRUE(DisplayInv_Can_Place(*registry.Get_Ship_Component(plate), 3, *ship, reason, true));
    // The empty name lets the plate in, but the vehicle type still keeps out the fighter-only
    // drone bay, with its reason.
    EXPECT_FALSE(DisplayInv_Can_Place(*registry.Get_Ship_Component(drone_bay), 3, *ship, reason, true));
    EXPECT_EQ(reason, kHand_Reason_Vehicle_Type);
}

// The weapon arcs shown on the slots are those of the firing points the
// slots fire from (the arcs the shots keep to), not the layout's own figures.
TEST_F(Hand_Rules, TheArcShownOnASlotIsThatOfItsFiringPoint) {
    TShip_Fields& f = ship->Fields();
    // These are the layout's own arc figures, set to values no case expects, so a result taken
    // from them would show up.
    f.Word_Lists[0] = {100, 200, 300};
    f.Word_Lists[1] = {900, 900, 900};
    // Firing point 1 covers 3150 to 450, an arc that wraps past 0; point 2 covers 1350 to 2250.
    ship->Add_Firing_Point({0, 1, 0}, 3150, 450);
    ship->Add_Firing_Point({0, -1, 0}, 1350, 2250);
    // Mounts count firing points from 1, with 0 for none: slot 1 fires from point 2, slot 2 from
    // none and slot 3 from point 1.
    f.Slot_Mounts = {2, 0, 1};
    std::uint16_t start = 0, end = 0;
    ASSERT_TRUE(Slot_Weapon_Arc(*ship, 1, start, end));
    EXPECT_EQ(start, 1350);
    EXPECT_EQ(end, 2250);
    EXPECT_FALSE(Slot_Weapon_Arc(*ship, 2, start, end)) << "no firing point";
    ASSERT_TRUE(Slot_Weapon_Arc(*ship, 3, start, end));
    EXPECT_EQ(start, 3150);
    EXPECT_EQ(end, 450);
    f.Slot_Mounts = {3, 0, 0};
    // Mount 3 asks for a third firing point, but the ship has only two.
    EXPECT_FALSE(Slot_Weapon_Arc(*ship, 1, start, end)) << "a mount past the mesh's firing points";
    // Slot 4 lies past the three installed slots.
    EXPECT_FALSE(Slot_Weapon_Arc(*ship, 4, start, end)) << "not an installed slot";
}

TEST_F(Hand_Rules, InstalledSlotsGiveUpTheirComponentsOnlyAtASpacedockTheHoldAnywhere) {
    const std::uint16_t laser = Make("Laser", "weapon (light)", "Ship", 4);
    const std::uint16_t crate = Make("Crate", "");
    // The laser goes into installed slot 1; Add_To_Cargo then puts the crate in the first cargo
    // slot, slot 4.
    ship->Inventory().Inventory_Add(laser, 1, 1, 0.0, 1, Inventory_Section_Hull);
    ASSERT_TRUE(ship->Add_To_Cargo(crate));
    const int crate_slot = ship->Slot_Count() + 1;
    ASSERT_EQ(In_Slot(crate_slot), crate);

    int reason = kHand_Reason_None;
    // In flight, a press on an installed slot is refused with the spacedock reason.
    DisplayInv_Slot_Click(hand, THand_Press::Left, 1, reason, false, ship);
    EXPECT_EQ(reason, kHand_Reason_Spacedock_Only);
    EXPECT_FALSE(hand.Is_Holding());
    EXPECT_EQ(In_Slot(1), laser) << "a refusal changes nothing";

    reason = kHand_Reason_None;
    // The hold gives up its contents in flight, and the pick-up sound plays.
    DisplayInv_Slot_Click(hand, THand_Press::Left, crate_slot, reason, false, ship);
    EXPECT_EQ(reason, kHand_Reason_None);
    EXPECT_EQ(hand.Held_ID(), crate);
    EXPECT_EQ(In_Slot(crate_slot), 0);
    EXPECT_EQ(sounds.back(), "Pick Up Item From Inventory");

    // Back into another cargo slot in flight.
    DisplayInv_Slot_Click(hand, THand_Press::Left, crate_slot + 5, reason, false, ship);
    EXPECT_FALSE(hand.Is_Holding());
    EXPECT_EQ(In_Slot(crate_slot + 5), crate);
    EXPECT_EQ(sounds.back(), "Put Down Item In Inventory");

    // At a spacedock the same press on slot 1 takes the laser, which leaves only the crate's
    // record aboard.
    DisplayInv_Slot_Click(hand, THand_Press::Left, 1, reason, true, ship);
    EXPECT_EQ(hand.Held_ID(), laser) << "at a spacedock the mount gives it up";
    EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 1);
}

TEST_F(Hand_Rules, PuttingDownOnAnOccupiedSlotSwapsAndTheNewRecordTakesTheSlotsLayout) {
    const std::uint16_t old_laser = Make("Old Laser", "weapon (light)", "Ship", 4);
    const std::uint16_t new_laser = Make("New Laser", "weapon (light)", "Ship", 4);
    const std::uint16_t plate = Make("Plate", "armor");
    // The old laser starts out in slot 1.
    ship->Inventory().Inventory_Add(old_laser, 1, 3, 0.0, 1, Inventory_Section_Hull);
    ASSERT_TRUE(hand.Hold(new_laser));

    int reason = kHand_Reason_None;
    // On the occupied slot, the held component and the installed one trade places in a single
    // put-down.
    ASSERT_TRUE(DisplayInv_Put_Down(hand, 1, *ship, true, reason));
    EXPECT_EQ(In_Slot(1), new_laser);
    EXPECT_EQ(hand.Held_ID(), old_laser) << "the old one ends in the hand";
    ASSERT_EQ(ship->Inventory().Get_Inventory_Count(), 1);
    // Records are numbered from 1. The new laser's record takes slot 1's layout: bank 1 as a
    // weapon in a weapon slot, and facing 1 from the slot's third byte list.
    const TInventory_Record& weapon = ship->Inventory().Record(1);
    EXPECT_EQ(weapon.Weapon_Bank, 1) << "a weapon in a weapon slot starts in bank 1";
    EXPECT_EQ(weapon.Facing, 1);
    EXPECT_EQ(weapon.Section, Inventory_Section_Hull);

    // The old laser into the hold: no bank, no facing, the cargo section.
    const int cargo = ship->Slot_Count() + 7;
    // Slot 10 is the seventh cargo slot.
    ASSERT_TRUE(DisplayInv_Put_Down(hand, cargo, *ship, true, reason));
    const TInventory_Record& carried = ship->Inventory().Record(2);
    EXPECT_EQ(carried.Slot, cargo);
    EXPECT_EQ(carried.Weapon_Bank, 0);
    EXPECT_EQ(carried.Facing, 0);
    EXPECT_EQ(carried.Section, Inventory_Section_Cargo);

    // The plate's record, the third, takes slot 2's armor section and facing 4.
    ASSERT_TRUE(hand.Hold(plate));
    ASSERT_TRUE(DisplayInv_Put_Down(hand, 2, *ship, true, reason));
    EXPECT_EQ(ship->Inventory().Record(3).Section, Inventory_Section_Armor);
    EXPECT_EQ(ship->Inventory().Record(3).Facing, 4);
}

TEST_F(Hand_Rules, ARefusedPutDownKeepsTheComponentInTheHand) {
    const std::uint16_t plate = Make("Plate", "armor");
    // The drone bay's placement matches the shield slot, so only its fighter-only vehicle type
    // refuses it.
    const std::uint16_t drone_bay = Make("Drone Bay", "shield", "Fighter");
    ASSERT_TRUE(hand.Hold(plate));
    int reason = kHand_Reason_None;
    // Armor in the shield slot is refused with no reason to show, so the refusal sound plays
    // instead.
    EXPECT_FALSE(DisplayInv_Put_Down(hand, 3, *ship, true, reason));
    EXPECT_EQ(reason, kHand_Reason_None);
    EXPECT_EQ(hand.Held_ID(), plate);
    EXPECT_EQ(sounds.back(), "Cannot Place Component") << "a silent refusal sounds";
    EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 0);

    // Empties the hand before it takes the drone bay.
    hand.Take();
    ASSERT_TRUE(hand.Hold(drone_bay));
    // Clears the recorded sounds so the next check sees only what the second refusal plays.
    sounds.clear();
    EXPECT_FALSE(DisplayInv_Put_Down(hand, 3, *ship, true, reason));
    EXPECT_EQ(reason, kHand_Reason_Vehicle_Type);
    EXPECT_TRUE(sounds.empty()) << "a refusal with a reason is shown, not sounded";
    EXPECT_EQ(hand.Held_ID(), drone_bay);
}

TEST_F(Hand_Rules, ADroppedComponentFloatsOutInACargoPodBehindTheShip) {
    const std::uint16_t crate = Make("Crate", "");
    ASSERT_TRUE(hand.Hold(crate));
    const int before = world.List->Count();
    // The drop adds one object, the cargo pod, to the world's list and empties the hand.
    ASSERT_TRUE(DisplayInv_Drop_Comp_In_Space(hand, *ship, 2));
    EXPECT_FALSE(hand.Is_Holding());
    EXPECT_EQ(world.List->Count(), before + 1);
    EXPECT_NE(registry.Get_Ship_Component(crate), nullptr) << "the pod holds it; it stays in the registry";
    // With the hand empty, the drop fails and adds nothing.
    EXPECT_FALSE(DisplayInv_Drop_Comp_In_Space(hand, *ship, 2)) << "nothing in the hand";
}

TEST_F(Hand_Rules, WhileAGameIsWrittenTheHeldComponentRidesInTheHoldAndComesBackToTheHand) {
    const std::uint16_t plate = Make("Plate", "armor");
    const std::uint16_t crate = Make("Crate", "");
    ASSERT_TRUE(ship->Add_To_Cargo(crate));
    ASSERT_TRUE(hand.Hold(plate));
    const int first_cargo = ship->Slot_Count() + 1;
    {
        // While this object lives, the held plate sits in the hold as a record, so a game written
        // now would include it. At the end of the scope the plate goes back to the hand.
        const THeld_In_Hold_For_Save stowed(&hand, ship);
        // The crate fills the first cargo slot, so the plate takes the next one, slot 5.
        EXPECT_EQ(In_Slot(first_cargo + 1), plate) << "the first free cell of the hold, as the file sees it";
        EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 2);
    }
    EXPECT_EQ(hand.Held_ID(), plate) << "the game goes on with it in the hand";
    EXPECT_EQ(In_Slot(first_cargo + 1), 0);
    EXPECT_EQ(In_Slot(first_cargo), crate);
    EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 1);

    // A full hold has no cell for it: the hand keeps it, the hold is untouched.
    for (int i = 1; i < 108; ++i) ASSERT_TRUE(ship->Add_To_Cargo(Make("Crate", "")));
    {
        // One crate plus 107 more fill all 108 cargo cells, so there is no free cell and the hold
        // stays as it is.
        const THeld_In_Hold_For_Save stowed(&hand, ship);
        EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 108);
    }
    EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 108);
    EXPECT_EQ(hand.Held_ID(), plate);

    // Empties the hand, so the last stowing has nothing to put in.
    hand.Clear();
    const THeld_In_Hold_For_Save nothing(&hand, ship);
    EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 108) << "an empty hand stows nothing";
}

// ---- The popup

TEST(Component_Popup, TheBoxGoesBelowTheCellOrAboveItNearTheBottomAndStaysWholeAtTheSides) {
    // Each case gives a cell's corner, the popup text's height and the box expected on a 1024 ×
    // 768 screen.
    struct Case {
        int cell_x, cell_y, text_height, x, y, height;
        const char* what;
    };
    // The cases fit a box placed 108 left of the cell and 44 below it, at least 256 tall and
    // growing in steps of 34. Text 257 needs one step (290), and text 324 exactly two (256 + 68).
    // From 500 the box would pass the bottom (500 + 44 + 256 = 800 > 768), so it goes above the
    // cell at 240. From 468 it ends at 768 and fits. At the sides, 50 − 108 = −58 is pulled in to
    // 1, and 980 − 108 = 872 is pulled back to 767.
    for (const Case& c : std::vector<Case>{
             {500, 100, 200, 392, 144, 256, "below the cell, 108 to the left"},
             {500, 100, 257, 392, 144, 290, "one step of 34 taller"},
             {500, 100, 324, 392, 144, 324, "exactly two steps"},
             {500, 500, 200, 392, 240, 256, "near the bottom: above the cell"},
             {500, 468, 200, 392, 512, 256, "512 + 256 = 768 still fits below"},
             {50, 100, 200, 1, 144, 256, "pulled in from the left"},
             {980, 100, 200, 767, 144, 256, "pulled in from the right"},
         }) {
        const TPopup_Box box = Popup_Box_For(c.cell_x, c.cell_y, c.text_height, 1024, 768);
        EXPECT_EQ(box.X, c.x) << c.what;
        EXPECT_EQ(box.Y, c.y) << c.what;
        EXPECT_EQ(box.Height, c.height) << c.what;
    }
}

TEST(Component_Popup, TheRangeTableStepsWithTheWeaponsReach) {
    struct Case {
        double range;
        int step;
    };
    // The step is 10 below a range of 90 and grows by 10 for each further 90 of range, up to 50
    // from 360 on.
    for (const Case& c : std::vector<Case>{
             {0, 10}, {89, 10}, {90, 20}, {179, 20}, {180, 30}, {269, 30}, {270, 40}, {359, 40}, {360, 50}, {2000, 50}})
        EXPECT_EQ(Range_Table_Step(c.range), c.step) << c.range;
}

TEST(Component_Popup, PricesRoundHalvesToEvenAndIllegalCargoIsWorthNothingToAStoreThatWillNotBuyIt) {
    // A price is the value times the percentage over 100, with halves rounded to even.
    EXPECT_EQ(Price_At_Percent(250, 101), 252) << "252.5 goes to 252";
    EXPECT_EQ(Price_At_Percent(350, 101), 354) << "353.5 goes to 354";
    EXPECT_EQ(Price_At_Percent(1000, 75), 750);
    EXPECT_EQ(Price_At_Percent(3, 50), 2) << "1.5 goes to 2";
    EXPECT_EQ(Price_At_Percent(5, 50), 2) << "2.5 goes to 2";

    // The two components differ only in Illegal; both are worth 1000.
    TShip_Component_List registry;
    TShip_Component goods;
    goods.Value = 1000;
    goods.Tonnage_Structure = 10;
    const std::uint16_t id = registry.Add_Component(goods);
    goods.Illegal = true;
    const std::uint16_t contraband = registry.Add_Component(goods);
    TComponent_Popup popup;
    // The buy percentage is 120 and the sell percentage 80; the last argument says whether the
    // store buys illegal cargo, and here it does not.
    popup.Set_Store_Prices(120, 80, false);
    EXPECT_EQ(popup.Trade_Value(registry, id), 800) << "the hold sells at the sell percentage";
    // Reporting a store cell switches the price to the buy percentage.
    popup.Set_Report_Store_Component(id, 0, 0, true);
    EXPECT_EQ(popup.Trade_Value(registry, id), 1200) << "a store cell costs the buy percentage";
    EXPECT_EQ(popup.Trade_Value(registry, contraband), 0);
    EXPECT_EQ(popup.Trade_Value(registry, 999), 0) << "no such component";
    // Once the store takes illegal cargo and the report no longer names a store cell, the
    // contraband sells at 80 percent like other goods.
    popup.Set_Store_Prices(120, 80, true);
    popup.Clear_Report();
    EXPECT_EQ(popup.Trade_Value(registry, contraband), 800);
    popup.Clear_Store_Prices();
    // Clearing the prices closes the store.
    EXPECT_FALSE(popup.Store_Open());
}

}  // namespace
}  // namespace vantorex
