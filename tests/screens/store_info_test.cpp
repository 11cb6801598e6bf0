// The spacedock store over a running game: prices rounded half to even,
// bargaining that never makes a price worse, buying into the hand or the
// hold, selling from the hand or a slot, selling back at the buying price,
// settling on close, the stock kept per visit, and a store that will not take
// illegal goods refusing them rather than taking them for nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "database/comp_classes.h"
#include "database/store_classes.h"
#include "foundation/error_reports.h"
#include "screens/store_info.h"
#include "session_fixture.h"
#include "ui/interface_sounds.h"

namespace vantorex::test {
namespace {

TEST(Store_Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        std::int32_t rounded;
    };
    const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},  {3.5, 4},   {-2.5, -2}, {-3.5, -4},
                          {2.4, 2},   {2.6, 3},   {-2.6, -3}, {7.0, 7},  {1e12, std::numeric_limits<std::int32_t>::max()},
                          {-1e12, std::numeric_limits<std::int32_t>::min()}, {std::nan(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(Round_Half_Even(c.value), c.rounded) << c.value;
}

// The cases show a bargaining amount a = (negotiation - 100) / 2, truncated. The buy price drops
// by a but not below 100, and the sell price rises by a but not above 100. Example at 140: a = 20,
// so buy 130 becomes 110 and sell 60 becomes 80. A price already past 100 on its good side is left
// alone.
TEST(Store_Negotiation, BargainingNeverMakesAPriceWorse) {
    struct Case {
        int negotiation, buy, sell, buy_after, sell_after;
    };
    const Case cases[] = {
        {101, 120, 80, 120, 80},   // a = 0: nothing
        {50, 120, 80, 120, 80},    // a below 0: nothing
        {102, 120, 80, 119, 81},   // a = 1
        {103, 120, 80, 119, 81},   // a = 1.5 truncated
        {140, 110, 90, 100, 100},  // stops at 100
        {140, 130, 60, 110, 80},
        {140, 90, 110, 90, 110},   // already better than 100 on both sides: kept
        {140, 100, 100, 100, 100},
        {300, 95, 105, 95, 105},
    };
    for (const Case& c : cases) {
        int buy = c.buy, sell = c.sell;
        Apply_Negotiation(c.negotiation, buy, sell);
        EXPECT_EQ(buy, c.buy_after) << c.negotiation << " " << c.buy;
        EXPECT_EQ(sell, c.sell_after) << c.negotiation << " " << c.sell;
    }
}

// Cells are 41 pixels square, starting at (48, 316), three to a row and nine rows deep, giving
// cells 1 to 27. x = 171 would be a fourth column and y = 685 is past row nine, so both give 0.
TEST(Store_Cells, CellsAnswerFor41PixelsEachWay) {
    struct Case {
        int x, y, cell;
    };
    const Case cases[] = {{48, 316, 1},  {88, 356, 1},  {89, 316, 2},  {130, 316, 3}, {171, 316, 0},
                          {47, 316, 0},  {48, 315, 0},  {48, 357, 4},  {130, 684, 27}, {131, 685, 0}};
    for (const Case& c : cases) EXPECT_EQ(Store_Cell_At(c.x, c.y), c.cell) << c.x << "," << c.y;
    EXPECT_EQ(Store_Cell_X(27), 130);
    // Cell 27 is in column 3 and row 9: x = 48 + 2*41 = 130 and y = 316 + 8*41 = 644.
    EXPECT_EQ(Store_Cell_Y(27), 644);
}

// A career in Sol (session fixture) at a planet "Harbor", with component
// classes of fixed values and a store named "dock" (buy and sell percentages
// given by the test, three groups of stock).
struct Store_Test : TSession_Fixture {
    // The store info is global, so it is cleared here before each case and again in the
    // destructor. The sound player is swapped for one that records sound names, so cases can check
    // Sounds.back().
    Store_Test() {
        Start_Career();
        Hand().Take();  // the test decides what is held
        Comp_Class_List = std::make_unique<TComp_Class_List>();
        Add_Class("Laser", 100);
        Add_Class("Shield", 25);
        Add_Class("Ore", 35);
        Add_Class("Contraband", 200, true);
        // Thirty filler classes let one group offer more than the 27 cells can hold.
        for (int i = 1; i <= 30; ++i) Add_Class("Spare " + std::to_string(i), 10);
        Store_Info().Clear_Store();
        previous_sounds_ = Set_Interface_Sound_Player([this](const std::string& name) { Sounds.push_back(name); });
        // Every planet gets the displayed name "Harbor", and Planet_ID keeps the last planet
        // found; event triggers and visits go by that name.
        for (int i = 1; i <= State().Objects->Count(); ++i)
            if (TSpace_Object* object = State().Objects->Get_Object_At(i); object->Get_Kind() == kPlanet_Kind) {
                Planet_ID = object->Get_ID();
                object->Set_Displayed_Name("Harbor");
            }
    }
    // The saved sound player goes back first. The store info is cleared before the store and
    // component class lists are freed, so no later case sees this career's stock.
    ~Store_Test() override {
        Set_Interface_Sound_Player(previous_sounds_);
        Store_Info().Clear_Store();
        Clear_Store_Classes();
        Free_Comp_Class_List();
    }

    // The given value becomes Base_Credit_Value. The tonnage of 10 is the same for every class.
    void Add_Class(const std::string& name, std::int32_t value, bool illegal = false) {
        TComp_Class component;
        component.Class_Name = name;
        component.Name = name;
        component.Base_Credit_Value = value;
        component.Tonnage_Structure = 10;
        component.Illegal_Cargo = illegal;
        Add_Comp_Class(*Comp_Class_List, component, 0);
    }

    // Appends a store definition; its stock entries are (group, class, chance).
    TStore_Class& Add_Store(const std::string& name, int buy, int sell,
                            const std::vector<std::tuple<std::string, std::string, int>>& entries) {
        // Min and max are set to the same percentage, so the draw on a visit has only one outcome
        // and the prices are fixed.
        auto store = std::make_unique<TStore_Class>();
        store->Store_Name = name;
        store->Buy_Cost_Modifier_Percentage_Min = store->Buy_Cost_Modifier_Percentage_Max =
            static_cast<std::uint16_t>(buy);
        store->Sell_Cost_Modifier_Percentage_Min = store->Sell_Cost_Modifier_Percentage_Max =
            static_cast<std::uint16_t>(sell);
        store->Hull_Repair_Cost_Per_Unit = 3.0;
        for (const auto& [group, class_name, chance] : entries) {
            store->Group_Names.push_back(group);
            store->Comp_Class_Names.push_back(class_name);
            store->Appearance_Chances.Add(static_cast<std::uint8_t>(chance));
        }
        // The reference is taken before the unique_ptr is moved into the list; the object stays on
        // the heap, so the reference still names it after the move.
        TStore_Class& added = *store;
        Store_Classes.Add(std::move(store));
        return added;
    }
    // "shields" and "SHIELDS" differ only by case and merge into one category. Weapons is listed
    // twice, giving two lasers. Armor's chance of 0 leaves it empty.
    TStore_Class& Dock(int buy = 120, int sell = 50) {
        return Add_Store("dock", buy, sell,
                         {{"Weapons", "Laser", 100}, {"shields", "Shield", 100}, {"Weapons", "Laser", 100},
                          {"Armor", "Ore", 0}, {"SHIELDS", "Shield", 100}});
    }

    // Every visit is to Planet_ID in the current system. The site name, key and type are the parts
    // that can differ between visits.
    void Visit(const std::string& key = "dock", const std::string& name = "Spacedock", std::uint8_t type = 2) {
        Store().Load_Store(State(), Planet_ID, name, key, type);
    }
    TStore_Info& Store() { return Store_Info(); }
    THeld_Component& Hand() { return Session->Hand(); }
    TCharacter& Captain() { return State().Character; }
    TShip_Component* Component(std::uint16_t id) { return State().Registry.Get_Ship_Component(id); }
    // A component of the class, registered, not in any inventory.
    std::uint16_t Loose(const std::string& class_name, bool illegal = false) {
        TShip_Component component = Named_Component(class_name);
        component.Value = 35;
        component.Level = 3;
        component.Illegal = illegal;
        return State().Registry.Add_Component(component);
    }
    // The point at the middle of store cell i.
    static int X(int cell) { return Store_Cell_X(cell) + 20; }
    static int Y(int cell) { return Store_Cell_Y(cell) + 20; }
    TStore_Result Left(int cell) { return Store().Inventory_Store_Cell_Click(State(), Hand(), true, X(cell), Y(cell)); }
    TStore_Result Right(int cell) {
        return Store().Inventory_Store_Cell_Click(State(), Hand(), false, X(cell), Y(cell));
    }
    // A cell that names a class but has no component ID is marked "(not made)". Cells with an
    // empty class name are skipped, so the list has no gaps.
    std::vector<std::string> Stock_Names(int category) {
        std::vector<std::string> names;
        for (int cell = 1; cell <= kStore_Cells; ++cell)
            if (!Store().Stock_Class_Name(category, cell).empty())
                names.push_back(Store().Stock_Class_Name(category, cell) +
                                (Store().Stock_ID(category, cell) ? "" : " (not made)"));
        return names;
    }

    std::uint16_t Planet_ID = 0;
    std::vector<std::string> Sounds;

private:
    TInterface_Sound_Player previous_sounds_;
};

// The event's trigger names the site key, system and planet, so it fires only on this visit. Its
// result adds 7 credits to the starting 1000, and that is how the firing is seen.
TEST_F(Store_Test, AVisitFiresItsTriggerDrawsThePricesAndFillsTheStockByGroup) {
    TCampaign_Event entered;
    entered.Name = "Docked";
    entered.Enabled = true;
    entered.Add_Trigger(13, "dock", "Sol", "Harbor");
    entered.Add_Result(19, "7");
    State().Campaign.Events.Add_Event_Copy(entered);
    // A store with the same key but no stock, placed first, so Store_Class_Index 2 shows the later
    // definition won.
    Add_Store("dock", 150, 40, {});  // an earlier store of the same name: the last one counts
    Dock(130, 60);
    // Negotiation 110 gives a = 5, so buy 130 becomes 125 and sell 60 becomes 65, as checked
    // below.
    Player()->Fields().Negotiation = 110;  // a = 5

    Visit();
    EXPECT_EQ(Captain().Credits, 1007) << "\"Player Enters Site Center\" fired";
    EXPECT_EQ(Store().Store_Class_Index(), 2);
    EXPECT_EQ(Store().Buy_Percentage(), 125);
    EXPECT_EQ(Store().Sell_Percentage(), 65);
    EXPECT_DOUBLE_EQ(Store().Hull_Repair_Cost(), 3.0);
    // Categories sort without regard to case, and the first spelling met ("shields") is the one
    // kept.
    EXPECT_EQ(Store().Categories(), (std::vector<std::string>{"Armor", "shields", "Weapons"}))
        << "case-blind order, each group once";
    EXPECT_EQ(Store().Selected_Category(), 1);
    EXPECT_TRUE(Stock_Names(1).empty()) << "a chance of 0 never stocks";
    EXPECT_EQ(Stock_Names(2), (std::vector<std::string>{"Shield", "Shield"}));
    EXPECT_EQ(Stock_Names(3), (std::vector<std::string>{"Laser", "Laser"}));
    const TShip_Component* laser = Component(Store().Stock_ID(3, 1));
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->Store_Item);
    // New stock is made at the captain's level and marked Store_Item, so it sells back at its
    // buying price.
    EXPECT_EQ(laser->Level, Captain().Level);
    EXPECT_EQ(Store().Title(), "Spacedock");
    EXPECT_EQ(Sounds.back(), "Space Yard Window");
}

// Thirty "Parts" entries and 32 single-Ore groups make 33 groups in all. After the sort only the
// first 30 survive, so Groups 131 and 132 and "Parts" are dropped and the scroll arrows show.
TEST_F(Store_Test, AGroupKeepsItsFirst27AndAStoreKeepsItsFirst30Groups) {
    std::vector<std::tuple<std::string, std::string, int>> entries;
    for (int i = 1; i <= 30; ++i) entries.push_back({"Parts", "Spare " + std::to_string(i), 100});
    for (int g = 1; g <= 32; ++g) entries.push_back({"Group " + std::to_string(100 + g), "Ore", 100});
    Add_Store("dock", 100, 100, entries);
    Visit();
    ASSERT_EQ(Store().Categories().size(), 30u);
    EXPECT_EQ(Store().Categories().front(), "Group 101");
    EXPECT_EQ(Store().Categories().back(), "Group 130");
    EXPECT_TRUE(Store().Category_Scroll_Arrows());
    // "Parts" sorts after the groups and falls off the list with the last two.
    for (const std::string& name : Store().Categories()) EXPECT_NE(name, "Parts");

    Store().Clear_Store();
    Clear_Store_Classes();
    // Only the Parts entries remain, 30 in one group. The 27 cells keep the first 27 in order.
    entries.resize(30);
    Add_Store("dock", 100, 100, entries);
    Visit();
    const std::vector<std::string> names = Stock_Names(1);
    ASSERT_EQ(names.size(), 27u);
    EXPECT_EQ(names.front(), "Spare 1");
    EXPECT_EQ(names.back(), "Spare 27");
}

// Each case rebuilds the store so its percentages apply. Example: 25 at 110% is 27.5, which rounds
// to 28, and at 10% it is 2.5, which rounds to 2.
TEST_F(Store_Test, PricesAreTheSaleValueTimesThePercentageRoundedHalfToEven) {
    struct Case {
        std::int32_t value;
        int buy, sell;
        std::int32_t buy_price, sell_price;
    };
    const Case cases[] = {
        {25, 110, 10, 28, 2},   // 27.5 -> 28, 2.5 -> 2
        {35, 110, 10, 38, 4},   // 38.5 -> 38, 3.5 -> 4
        {1, 150, 50, 2, 0},     // 1.5 -> 2, 0.5 -> 0
        {3, 150, 50, 4, 2},     // 4.5 -> 4, 1.5 -> 2
        {1005, 101, 99, 1015, 995},
        {0, 120, 80, 0, 0},
    };
    for (const Case& c : cases) {
        Store().Clear_Store();
        Clear_Store_Classes();
        Add_Store("dock", c.buy, c.sell, {});
        Visit();
        TShip_Component component;
        component.Value = c.value;
        EXPECT_EQ(Store().Store_Price(component, true), c.buy_price) << c.value << " at " << c.buy;
        EXPECT_EQ(Store().Store_Price(component, false), c.sell_price) << c.value << " at " << c.sell;
        // Stock made on this visit sells at the buy percentage, so buying and selling it back
        // costs nothing.
        component.Store_Item = true;
        EXPECT_EQ(Store().Store_Price(component, false), c.buy_price) << "stock of this visit sells back at cost";
    }
}

// The laser is worth 100 at 120%, so buying it costs 120 and 1000 becomes 880. Selling it back
// into an empty cell returns the same 120, because it is still stock of this visit.
TEST_F(Store_Test, BuyingIntoTheHandAndSellingBackReturnsTheWholePrice) {
    Dock(120, 50);
    Visit();
    Store().Select_Category(3);  // Weapons: two lasers worth 100
    const std::uint16_t laser = Store().Stock_ID(3, 1);

    EXPECT_EQ(Left(1), TStore_Result::Bought);
    EXPECT_EQ(Captain().Credits, 880);
    EXPECT_EQ(Hand().Held_ID(), laser);
    EXPECT_EQ(Store().Stock_ID(3, 1), 0);
    EXPECT_EQ(Store().Stock_Class_Name(3, 1), "");
    EXPECT_EQ(Sounds.back(), "Pick Up Item From Inventory");

    EXPECT_EQ(Left(2), TStore_Result::None) << "a full hand on a full cell does nothing";
    EXPECT_EQ(Left(5), TStore_Result::Sold);
    EXPECT_EQ(Captain().Credits, 1000) << "sold back at the buying price";
    EXPECT_FALSE(Hand().Is_Holding());
    EXPECT_EQ(Store().Stock_ID(3, 5), laser);
    EXPECT_EQ(Store().Stock_Class_Name(3, 5), "Laser");
    EXPECT_EQ(Sounds.back(), "Put Down Item In Inventory");

    // 119 is one credit short of the 120 price, so nothing moves and only the refusal sound plays.
    Captain().Credits = 119;
    EXPECT_EQ(Left(2), TStore_Result::Cannot_Afford);
    EXPECT_EQ(Captain().Credits, 119);
    EXPECT_FALSE(Hand().Is_Holding());
    EXPECT_NE(Store().Stock_ID(3, 2), 0);
    EXPECT_EQ(Sounds.back(), "Cannot Afford Component");

    Store().Select_Category(0);
    Captain().Credits = 1000;
    EXPECT_EQ(Left(2), TStore_Result::None) << "no category: the cells ignore presses";
    // (10, 10) is outside every cell, so Store_Cell_At gives 0.
    EXPECT_EQ(Store().Inventory_Store_Cell_Click(State(), Hand(), true, 10, 10), TStore_Result::None);
}

// A right click puts the purchase into the hold as the last inventory entry. Once there are no
// free cargo slots the purchase is refused, and neither credits nor stock change.
TEST_F(Store_Test, RightClickBuysIntoTheHoldUnlessItIsFull) {
    Dock(120, 50);
    Visit();
    Store().Select_Category(3);
    const std::uint16_t laser = Store().Stock_ID(3, 2);
    EXPECT_EQ(Right(2), TStore_Result::Bought);
    EXPECT_EQ(Captain().Credits, 880);
    EXPECT_EQ(Store().Stock_ID(3, 2), 0);
    EXPECT_EQ(Aboard().back(), "Laser");
    EXPECT_EQ(Player()->Inventory().Get_Inventory_Component_ID(Player()->Inventory().Get_Inventory_Count()), laser);

    while (Player()->Count_Free_Cargo_Slots() > 0) Player()->Add_To_Cargo(Loose("Ore"));
    const int aboard = Player()->Inventory().Get_Inventory_Count();
    EXPECT_EQ(Right(1), TStore_Result::Hold_Full);
    EXPECT_EQ(Captain().Credits, 880);
    EXPECT_NE(Store().Stock_ID(3, 1), 0) << "the component stays in its cell";
    EXPECT_EQ(Player()->Inventory().Get_Inventory_Count(), aboard);
    EXPECT_EQ(Right(3), TStore_Result::None) << "an empty cell";
}

// Slot 1 holds component 1, a Laser. Its value of 35 at 50% is 17.5, which rounds to the even 18.
// It goes into cell 27, the last empty cell of the category.
TEST_F(Store_Test, ASlotSellsIntoTheLastEmptyCellAndLeavesTheShip) {
    Dock(120, 50);
    Visit();
    Store().Select_Category(3);
    Component(1)->Value = 35;  // the Laser installed in slot 1
    EXPECT_EQ(Store().Sell_Slot_To_Store(State(), 1), TStore_Result::Sold);
    EXPECT_EQ(Captain().Credits, 1018) << "17.5 rounds to 18";
    EXPECT_EQ(Store().Stock_ID(3, 27), 1);
    EXPECT_EQ(Store().Stock_Class_Name(3, 27), "Laser");
    // The emptied slot reads "(none)" while the Shield in the other slot stays.
    EXPECT_EQ(Aboard(), (std::vector<std::string>{"Shield", "(none)"}));
    EXPECT_EQ(Store().Sell_Slot_To_Store(State(), 1), TStore_Result::None) << "the slot is empty now";
    EXPECT_EQ(Store().Sell_Slot_To_Store(State(), 3), TStore_Result::None) << "a record of a component that is gone";
    // With no category selected there is no cell to sell into, so slot 2 keeps its Shield.
    Store().Select_Category(0);
    EXPECT_EQ(Store().Sell_Slot_To_Store(State(), 2), TStore_Result::None);
    EXPECT_EQ(Aboard().front(), "Shield");
}

// A store that does not buy illegal goods refuses them: the component stays
// where it was and no credits change hands, rather than going for nothing.
TEST_F(Store_Test, IllegalGoodsAreRefusedByAStoreThatDoesNotBuyThem) {
    // The store is loaded once and its class is not marked Buys_Illegal_Cargo, so illegal goods
    // price at 0 both ways.
    Dock(120, 50);
    Visit();
    Store().Select_Category(3);
    const std::uint16_t contraband = Loose("Contraband", true);
    EXPECT_EQ(Store().Store_Price(State(), contraband, true), 0);
    EXPECT_EQ(Store().Store_Price(State(), contraband, false), 0);

    // The held contraband stays in the hand, cell 4 stays empty and the credits stay at 1000.
    Hand().Hold(contraband);
    EXPECT_EQ(Left(4), TStore_Result::Refused);
    EXPECT_EQ(Store_Result_Message(TStore_Result::Refused), "Cannot Place Component");
    EXPECT_EQ(Sounds.back(), "Cannot Place Component");
    EXPECT_EQ(Hand().Held_ID(), contraband);
    EXPECT_EQ(Store().Stock_ID(3, 4), 0);
    EXPECT_EQ(Captain().Credits, 1000);
    EXPECT_FALSE(Store().Sell_To_Store(State(), contraband));

    Hand().Take();
    // The contraband goes into cargo, and its slot is found from the last inventory entry, where
    // Add_To_Cargo appended it.
    Player()->Add_To_Cargo(contraband);
    const int slot = Player()->Inventory().Get_Inventory_Slot(Player()->Inventory().Get_Inventory_Count());
    EXPECT_EQ(Store().Sell_Slot_To_Store(State(), slot), TStore_Result::Refused);
    EXPECT_EQ(Aboard().back(), "Contraband");

    // A store that buys them pays for them.
    Store().Clear_Store();
    // Only the store info is cleared, not the classes, so this adds a second "dock". The first one
    // is renamed so that only the new one, which buys illegal cargo, matches the key.
    Dock(120, 50).Buys_Illegal_Cargo = true;
    Store_Classes.At(1).Store_Name = "old";
    Visit();
    Store().Select_Category(3);
    EXPECT_EQ(Store().Sell_Slot_To_Store(State(), slot), TStore_Result::Sold);
    // Contraband worth 35 at 50% is 17.5, which rounds to 18.
    EXPECT_EQ(Captain().Credits, 1018);
}

// One laser is bought into the hand and one into the hold before closing. Settle_On_Close is given
// the hand here so the held one is settled too.
TEST_F(Store_Test, SettlingFreesTheStockAndEndsSellingBackAtCost) {
    Dock(120, 50);
    Visit();
    Store().Select_Category(3);
    const std::uint16_t held = Store().Stock_ID(3, 1);
    const std::uint16_t carried = Store().Stock_ID(3, 2);
    ASSERT_EQ(Left(1), TStore_Result::Bought);
    ASSERT_EQ(Right(2), TStore_Result::Bought);
    Store().Select_Category(2);
    const std::uint16_t shelf = Store().Stock_ID(2, 1);

    Store().Settle_On_Close(State(), &Hand());
    // Stock still on the shelves leaves the registry, but its cell keeps the class name, and the
    // level per Stock_Level, so the visit can remake it.
    EXPECT_EQ(Component(shelf), nullptr) << "the stock leaves the registry";
    EXPECT_EQ(Store().Stock_ID(2, 1), 0);
    EXPECT_EQ(Store().Stock_Class_Name(2, 1), "Shield") << "and is kept by class and level";
    ASSERT_NE(Component(held), nullptr);
    ASSERT_NE(Component(carried), nullptr);
    EXPECT_FALSE(Component(held)->Store_Item);
    EXPECT_FALSE(Component(carried)->Store_Item);
    // Once settled, a bought laser is no longer stock of the visit, so it sells at 50%: 100 gives
    // 50, not the 120 paid.
    EXPECT_EQ(Store().Store_Price(State(), carried, false), 50) << "the sell percentage now";
}

// One way of making the second visit, named for the test parameter.
struct Visit_Change {
    const char* name;
    std::function<void(Store_Test&)> change;
};

class Store_Visits : public Store_Test, public ::testing::WithParamInterface<Visit_Change> {};

// The stock a player left (here, Ore sold into it) is there again on a
// return to the same section of the same planet in the same system, at the
// same prices; any difference in the five makes another visit, and coming
// back after it is a new visit with a new stock.
TEST_P(Store_Visits, TheSameVisitKeepsItsStockAnyOtherStartsAfresh) {
    // The buy percentage now ranges from 120 to 180, so a remade visit is checked for keeping its
    // first draw rather than drawing again. "yard" is a second store with a different key.
    TStore_Class& dock = Dock(120, 50);
    dock.Buy_Cost_Modifier_Percentage_Max = 180;
    Dock(110, 60).Store_Name = "yard";
    Visit();
    const int buy = Store().Buy_Percentage();
    const std::vector<std::string> shields = Stock_Names(2);
    // Ore from Loose is sold into Armor cell 1, which the dock's chance of 0 left empty, so it is
    // the only thing that can be there on return.
    Store().Select_Category(1);  // Armor: nothing stocked
    Hand().Hold(Loose("Ore"));
    ASSERT_EQ(Left(1), TStore_Result::Sold);
    Store().Settle_On_Close(State());

    GetParam().change(*this);
    // The changed visit is settled before the original one is loaded again, so the stock kept is
    // the one for the last visit.
    Store().Settle_On_Close(State());
    Store().Load_Store(State(), Planet_ID, "Spacedock", "dock", 2);
    // Only "Same" repeats all five parts of the visit. Every other case made a different visit in
    // between, so the Armor category comes back empty.
    if (std::string(GetParam().name) == "Same") {
        EXPECT_EQ(Stock_Names(1), (std::vector<std::string>{"Ore"}));
        EXPECT_EQ(Stock_Names(2), shields);
        const TShip_Component* ore = Component(Store().Stock_ID(1, 1));
        ASSERT_NE(ore, nullptr);
        EXPECT_FALSE(ore->Store_Item) << "remade stock does not sell back at cost";
        EXPECT_EQ(Store().Stock_Level(1, 1), 3);
        EXPECT_EQ(ore->Level, 3) << "at the level it was sold at";
        EXPECT_EQ(Store().Buy_Percentage(), buy) << "the prices of the first visit";
    } else {
        EXPECT_TRUE(Stock_Names(1).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Store_Visits,
    ::testing::Values(
        Visit_Change{"Same", [](Store_Test& t) { t.Visit(); }},
        Visit_Change{"SiteName", [](Store_Test& t) { t.Visit("dock", "Lower Dock"); }},
        Visit_Change{"SiteType", [](Store_Test& t) { t.Visit("dock", "Spacedock", 3); }},
        Visit_Change{"SiteKey", [](Store_Test& t) { t.Visit("yard"); }},
        Visit_Change{"NoStoreThere", [](Store_Test& t) { t.Visit("nowhere"); }},
        Visit_Change{"System",
                     [](Store_Test& t) {
                         // The system name is changed only for that visit and put back before the
                         // original visit is loaded again.
                         t.State().Campaign.Current_Location.Map_Name = "Vega";
                         t.Visit();
                         t.State().Campaign.Current_Location.Map_Name = "Sol";
                     }},
        Visit_Change{"Planet",
                     [](Store_Test& t) {
                         TSpace_Object* planet = t.State().Objects->Find_By_ID(t.Planet_ID);
                         // A name differing only by case counts as another planet, unlike
                         // categories, which merge case-blind.
                         planet->Set_Displayed_Name("harbor");
                         t.Visit();
                         planet->Set_Displayed_Name("Harbor");
                     }}),
    [](const ::testing::TestParamInfo<Visit_Change>& info) { return std::string(info.param.name); });

// The key matches no store class. The window sound still plays, but there are no categories, and
// presses and slot sales change nothing.
TEST_F(Store_Test, ASiteWithoutAStoreHasNoCategoriesAndIgnoresPresses) {
    Dock();
    Visit("nowhere");
    EXPECT_FALSE(Store().Has_Store());
    EXPECT_TRUE(Store().Categories().empty());
    EXPECT_EQ(Store().Selected_Category(), 0);
    Hand().Hold(Loose("Ore"));
    EXPECT_EQ(Left(1), TStore_Result::None);
    EXPECT_EQ(Store().Sell_Slot_To_Store(State(), 1), TStore_Result::None);
    EXPECT_TRUE(Hand().Is_Holding());
    EXPECT_EQ(Sounds.back(), "Space Yard Window");
}

// The components file holds no records. Loading the stock reports one error list with the store
// header and the file's full path, and no category gets stock.
TEST_F(Store_Test, AComponentsFileThatFailsShowsItsErrorsAndLeavesTheStoreEmpty) {
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scoped(reporter);
    const std::filesystem::path folder = Scratch.Path() / "content" / "Campaigns" / "Frontier";
    std::filesystem::create_directories(folder);
    {
        std::ofstream file(folder / "Broken.txt");
        file << "no records here\n";
    }
    // The path settings are swapped only for the visit and put back before the checks, so later
    // cases use the fixture's paths.
    auto previous = std::move(Path_Settings);
    Path_Settings = std::make_unique<TPath_Settings>(Scratch.Path() / "content", Scratch.Path() / "user");
    Path_Settings->Set_Campaign_Folder("Frontier");
    State().Campaign.Components_Filename = "Broken.txt";
    Dock();
    Visit();
    const std::string path = Path_Settings->Campaign_File_Path("Broken.txt");
    Path_Settings = std::move(previous);

    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Errors loading store: ");
    EXPECT_EQ(reporter.Error_Lists()[0].File_Name, path);
    for (int c = 1; c <= kStore_Categories; ++c) EXPECT_TRUE(Stock_Names(c).empty()) << c;
}

struct Clearing_Case {
    const char* name;
    std::function<void(Store_Test&)> act;
};

class Store_Cleared_On : public Store_Test, public ::testing::WithParamInterface<Clearing_Case> {};

// After each way the game can end or be replaced, the store, its last visit and all stock must be
// gone, so nothing can carry into another game.
TEST_P(Store_Cleared_On, TheStoreIsForgottenWithTheGame) {
    Dock();
    Visit();
    ASSERT_TRUE(Store().Has_Store());
    GetParam().act(*this);
    EXPECT_FALSE(Store().Has_Store());
    EXPECT_EQ(Store().Last_Visit(), TStore_Visit{});
    for (int c = 1; c <= kStore_Categories; ++c) EXPECT_TRUE(Stock_Names(c).empty()) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Events, Store_Cleared_On,
    ::testing::Values(Clearing_Case{"NewGame",
                                    [](Store_Test& t) {
                                        // A new campaign is created over the running one, and the
                                        // game it builds comes from Make_Game.
                                        t.Live.Next_Created = t.Make_Game();
                                        std::vector<std::string> errors;
                                        ASSERT_TRUE(t.Session->Create_Campaign(
                                            {"Frontier", 2, "Scout", "Kestrel", "Ada"}, errors));
                                    }},
                      Clearing_Case{"Load",
                                    [](Store_Test& t) {
                                        // One tick, then a save to slot 3 that is loaded back as
                                        // the last game.
                                        t.Session->Game_Tick(false);
                                        Save_Game_To_Slot(t.Game_Folder(), t.Slot(3), t.State(), "Three", {});
                                        t.Last_Slot = 3;
                                        std::string error;
                                        ASSERT_TRUE(t.Session->Load_Last_Game(error)) << error;
                                    }},
                      Clearing_Case{"Death",
                                    [](Store_Test& t) {
                                        // The player's ship is deleted and purged, and one frame
                                        // lets the session notice that the player is dead.
                                        t.Session->Game_Tick(false);
                                        t.State().Objects->Queue_Deletion(t.State().Player_Ship_ID);
                                        t.State().Objects->Purge_Deleted();
                                        t.Frames(1);
                                        ASSERT_TRUE(t.Session->Player_Dead());
                                    }}),
    [](const ::testing::TestParamInfo<Clearing_Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantorex::test
