// The shipyard: its offer kept per shipyard and forgotten with the game,
// the price test, the trade of the player's ship for a new one (every
// component into the new hold, the credits settled, and a trade whose
// components would not fit refused with nothing lost), and the dialog
// driven without a window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "campaign/save_slots.h"
#include "campaign/ship_purchase.h"
#include "foundation/game_random.h"
#include "screens/dlg_ship_purchase.h"
#include "screens/game_offers.h"
#include "screens/ship_purchase_info.h"
#include "platform/key_codes.h"
#include "ui/display_fonts.h"
#include "screens_fixture.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds a hull whose mesh and layout names come from its class name ("Scout" gives "Scout Hull"
// and "Scout Layout"), offered by each listed seller with the paired chance.
std::unique_ptr<TClass_Starting_Player_Ship> Hull(const std::string& name,
                                                  std::vector<std::pair<std::string, int>> sellers, int buy = 0,
                                                  int sell = 0) {
    auto hull = std::make_unique<TClass_Starting_Player_Ship>();
    hull->Ship_Class_Name = name;
    hull->Space_Object_XFile_Name = name + " Hull";
    hull->Component_Configuration_Slots_Name = name + " Layout";
    hull->Short_Description = "A ship called " + name + ".";
    // Seller IDs and chances are parallel lists: the chance at a position belongs to the seller at
    // the same position.
    for (const auto& [seller, chance] : sellers) {
        hull->Seller_IDs.push_back(seller);
        hull->Seller_Chances.Add(static_cast<std::uint16_t>(chance));
    }
    hull->Ship_Buy_Credit_Value = buy;
    hull->Ship_Sell_Credit_Value = sell;
    return hull;
}

// Port yard sells the Scout always and the Hauler twice over; the Frigate
// is never there; Far yard sells the Frigate.
TShip_Class_Set Yard_Hulls() {
    TShip_Class_Set hulls;
    // The Scout's figures set below are the ones the drawing test reads back: speed 0.9 drawn as
    // 900, turn rate 0.0912 as 91, acceleration 0.02 as 20, crew 12 and 1200kT.
    hulls.Add(Hull("Scout", {{"PORT YARD", 100}, {"far yard", 0}}, 3000, 1800));
    TClass_Starting_Player_Ship& scout = hulls.At(1);
    scout.Base_Maximum_Speed = 0.9;
    scout.Base_Turn_Rate = 0.0912;
    scout.Base_Acceleration = 0.02;
    scout.Base_Crew_Compliment = 12;
    scout.Base_Hull_Tonnage = 1200;
    // The same yard listed twice in different letter cases makes the Hauler appear twice in Port
    // Yard's offer.
    hulls.Add(Hull("Hauler", {{"port yard", 100}, {"Port Yard", 100}}, 9000, 5400));
    // A chance of 0 keeps the Frigate out of Port Yard on every roll, while Far yard's 100 always
    // offers it.
    hulls.Add(Hull("Frigate", {{"port yard", 0}, {"far yard", 100}}, 20000, 12000));
    return hulls;
}

// The visit key used throughout: every one of its five parts must match for a kept offer to be
// reused.
const TShip_Purchase_Visit kPort{"Port Yard", 1, "port yard", "Sol", "Lysa"};

TEST(Ship_Purchase_Info, TheOfferIsKeptOnlyForTheSameShipyard) {
    const TShip_Class_Set hulls = Yard_Hulls();
    Game_Random random(7);
    TShip_Purchase_Info info;
    // Visit returns false when it rolls a fresh offer and true when it keeps the one already made
    // for the same key.
    EXPECT_FALSE(info.Visit(kPort, hulls, random)) << "the first visit rolls";
    // Offer entries are 1-based indexes into the hull set: the Scout is 1, the Hauler 2 (listed
    // twice), and the Frigate, 3, never rolls here.
    EXPECT_THAT(info.Offer(), ElementsAre(1, 2, 2)) << "sellers match in any case; a hull sold twice shows twice";
    EXPECT_TRUE(info.Visit(kPort, hulls, random)) << "coming back keeps it";
    EXPECT_THAT(info.Offer(), ElementsAre(1, 2, 2));

    // Any part of the key differing is another shipyard.
    struct Case { const char* what; std::function<void(TShip_Purchase_Visit&)> change; };
    // Each case changes exactly one part of the key; the section key case differs only in letter
    // case, so that comparison is exact even though seller matching is not.
    const Case cases[] = {
        {"section name", [](TShip_Purchase_Visit& v) { v.Section_Name = "Old Yard"; }},
        {"section type", [](TShip_Purchase_Visit& v) { v.Section_Type = 2; }},
        {"section key", [](TShip_Purchase_Visit& v) { v.Section_Key = "PORT YARD"; }},
        {"system", [](TShip_Purchase_Visit& v) { v.System_Name = "Vega"; }},
        {"planet", [](TShip_Purchase_Visit& v) { v.Planet_Name = "Lysa II"; }},
    };
    for (const Case& c : cases) {
        TShip_Purchase_Visit other = kPort;
        c.change(other);
        // Each case starts from a kept Port Yard offer, since the previous pass ended by rolling
        // Port Yard again.
        ASSERT_TRUE(info.Visit(kPort, hulls, random));
        EXPECT_FALSE(info.Visit(other, hulls, random)) << c.what;
        EXPECT_EQ(info.Last_Visit(), other) << c.what;
        // Only the latest visit is remembered, so returning to Port Yard after another yard rolls
        // a new offer.
        EXPECT_FALSE(info.Visit(kPort, hulls, random)) << c.what << ": returning rolls again";
    }

    // At Far yard the Scout's chance is 0 and the Frigate's 100, so the offer is the Frigate
    // alone.
    EXPECT_FALSE(info.Visit({"Far", 1, "far yard", "Sol", "Lysa"}, hulls, random));
    EXPECT_THAT(info.Offer(), ElementsAre(3));
    // Clear forgets both the visit and its offer, so the same key rolls again afterwards.
    info.Clear();
    EXPECT_FALSE(info.Has_Visit());
    EXPECT_TRUE(info.Offer().empty());
    EXPECT_FALSE(info.Visit({"Far", 1, "far yard", "Sol", "Lysa"}, hulls, random)) << "forgotten: rolled anew";
}

// With a chance of 50 over 400 fresh rolls about 200 offers are expected; the bounds of 120 and
// 280 leave room for the random draw.
TEST(Ship_Purchase_Info, AChanceIsAChanceInAHundred) {
    TShip_Class_Set hulls;
    hulls.Add(Hull("Coin", {{"yard", 50}}));
    Game_Random random(3);
    TShip_Purchase_Info info;
    int offered = 0;
    for (int i = 0; i < 400; ++i) {
        // Clearing before each visit forces a new roll; without it every later visit would keep
        // the first offer.
        info.Clear();
        info.Visit({"Yard", 1, "yard", "Sol", "Lysa"}, hulls, random);
        offered += static_cast<int>(info.Offer().size());
    }
    EXPECT_GT(offered, 120);
    EXPECT_LT(offered, 280);
}

// The shipyard's offer goes with the game it was made in.
TEST_F(TSession_Fixture, TheShipyardOfferIsForgottenOnNewGameLoadAndDeath) {
    // The session is rebuilt around an offers holder of its own before the fixture's shipyard info
    // is taken.
    TGame_Offers offers;
    TGame_Session_Setup setup = Setup;
    setup.Offers = &offers;
    Session = std::make_unique<TGame_Session>(setup);
    const TShip_Class_Set hulls = Yard_Hulls();
    Game_Random random(1);
    TShip_Purchase_Info& info = Ship_Purchase_Info();

    // Every case starts with a kept visit, so there is an offer for the event to clear.
    const auto visit = [&] {
        info.Visit(kPort, hulls, random);
        ASSERT_TRUE(info.Has_Visit());
    };
    // The cases run in order on one session: the new game starts the career that the death case
    // ends, and the load case starts its own.
    struct Case { const char* what; std::function<void()> act; };
    const Case cases[] = {
        {"new game", [&] { Start_Career(); }},
        {"death",
         [&] {
             // Deleting and purging the player's ship, then running a frame, is what has the
             // session report the player dead.
             Frames(2);
             State().Objects->Queue_Deletion(State().Player_Ship_ID);
             State().Objects->Purge_Deleted();
             Frames(1);
             ASSERT_TRUE(Session->Player_Dead());
         }},
        {"load",
         [&] {
             std::string error;
             ASSERT_TRUE(Session->Load_Last_Game(error)) << error;
         }},
    };
    for (const Case& c : cases) {
        // Loading needs a saved game: a career is started, saved into slot 3 and slot 3 marked
        // last, so Load_Last_Game finds it.
        if (std::string(c.what) == "load") {
            Start_Career();
            Save_Game_To_Slot(Game_Folder(), Slot(3), State(), "Slot three", {});
            Last_Slot = 3;
        }
        visit();
        c.act();
        EXPECT_FALSE(info.Has_Visit()) << c.what;
        EXPECT_TRUE(info.Offer().empty()) << c.what;
    }
}

// Check_Ship_Purchase takes the credits, the old ship's sell value, the new ship's price and the
// number of components to move.
TEST(Ship_Purchase, ThePriceCountsTheOldShipAndTheHoldMustTakeEverything) {
    struct Case {
        std::int64_t credits;
        std::int32_t sell, buy;
        int components;
        TPurchase_Check expected;
    };
    // Credits plus sell value must reach the price: 600 + 5,400 = 6,000 is enough, 599 falls one
    // short. More than kCargo_Slot_Count components is refused, and when both fail the credit
    // answer is the one returned.
    const Case cases[] = {
        {1000, 5400, 6000, 3, TPurchase_Check::Ask},  // trading up with fewer credits than the price
        {600, 5400, 6000, 3, TPurchase_Check::Ask},   // exactly enough
        {599, 5400, 6000, 3, TPurchase_Check::Not_Enough_Credits},
        {0, 0, 0, 0, TPurchase_Check::Ask},
        {100000, 0, 10, kCargo_Slot_Count, TPurchase_Check::Ask},
        {100000, 0, 10, kCargo_Slot_Count + 1, TPurchase_Check::Hold_Too_Small},
        {0, 0, 10, kCargo_Slot_Count + 1, TPurchase_Check::Not_Enough_Credits},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check_Ship_Purchase(c.credits, c.sell, c.buy, c.components), c.expected)
            << c.credits << " + " << c.sell << " for " << c.buy << " with " << c.components;
}

TEST_F(TSession_Fixture, AShipIsWorthItsHullsSellValue) {
    Start_Career();
    TShip_Class_Set sold = Yard_Hulls();
    // Two Scouts in the sold set: the later one's 2,100 is the value used rather than the earlier
    // 1,800.
    sold.Add(Hull("Scout", {}, 3000, 2100));  // the last of a name counts
    TShip_Class_Set starting;
    starting.Add(Hull("Cutter", {}, 1000, 600));
    // The sold set's Scout at 2,100 wins over the 999 here; the Cutter, only in this set, is worth
    // 600; lookup is exact, so "scout" and an unknown class are worth 0.
    starting.Add(Hull("Scout", {}, 1000, 999));
    const struct {
        const char* class_name;
        std::int32_t value;
    } cases[] = {{"Scout", 2100}, {"Cutter", 600}, {"scout", 0}, {"Unknown", 0}};
    for (const auto& c : cases) {
        Player()->Set_Object_Name(c.class_name);
        EXPECT_EQ(Ship_Sell_Value(*Player(), sold, starting), c.value) << c.class_name;
    }
}

// A trade over the session's career: Kestrel at (95, 0) carries the Laser
// (slot 1), the Shield (slot 2) and a record of a component that is gone.
struct Ship_Trade : TSession_Fixture {
    // Heading, angles and target are set to values away from their defaults so the trade can be
    // seen to carry them over.
    void SetUp() override {
        Start_Career();
        Old_ID = State().Player_Ship_ID;
        Player()->Fields().Heading = 1.25;
        Player()->Fields().Bank_Angle = 0.5;
        Player()->Fields().Third_Angle = 0.25;
        Player()->Fields().Target_ID = 2;
    }

    // A new ship built with a starting component, and its hold filled
    // but for `free_slots`.
    TNew_Ship_Builder Builder(int free_slots = kCargo_Slot_Count - 1) {
        // Stands in for the game's ship creation: names the ship "Hauler", keeps the given name in
        // its first class text, places it and fills its hold so only `free_slots` stay empty. With
        // the default, one component is made: "Starter".
        return [this, free_slots](const std::string& name, double x, double y, double z,
                                  std::vector<std::string>&) -> std::uint16_t {
            // Counts every call, so tests can tell whether a ship was built at all.
            ++Builds;
            auto ship = std::make_unique<TShip>(&Live.World.Context);
            ship->Set_Object_Name("Hauler");
            ship->Fields().Class_Texts[0] = name;
            ship->Set_Position(x, y, z);
            const int filled = kCargo_Slot_Count - free_slots;
            for (int i = 0; i < filled; ++i) {
                // Each component is new in the registry and its ID recorded, so a refusal can be
                // checked to have removed it again.
                const std::uint16_t id = State().Registry.Add_Component(Named_Component(i == 0 ? "Starter" : "Crate"));
                ship->Inventory().Inventory_Add(id, static_cast<std::uint16_t>(i + 1), 0, 0, 0, Inventory_Section_Cargo);
                Built_Components.push_back(id);
            }
            return State().Objects->Add_Object(std::move(ship));
        };
    }

    // Everything the refusal must leave as it was.
    void Expect_Nothing_Lost(const std::vector<std::string>& aboard_before) {
        // 1,000 is the credits the career starts with, the same figure the trade test's arithmetic
        // begins from.
        EXPECT_EQ(State().Player_Ship_ID, Old_ID);
        EXPECT_EQ(State().Character.Credits, 1000);
        EXPECT_EQ(Aboard(), aboard_before);
        // Registry components 1 and 2 must survive a refused trade.
        for (const std::uint16_t id : {1, 2}) EXPECT_NE(State().Registry.Get_Ship_Component(id), nullptr) << id;
        for (const std::uint16_t id : Built_Components)
            EXPECT_EQ(State().Registry.Get_Ship_Component(id), nullptr) << "the new ship's own components went with it";
        // Counting ships confirms the built ship was removed and only the player's remains.
        int ships = 0;
        for (int i = 1; i <= State().Objects->Count(); ++i)
            if (dynamic_cast<TShip*>(State().Objects->Get_Object_At(i))) ++ships;
        EXPECT_EQ(ships, 1) << "the new ship was taken away";
    }

    std::uint16_t Old_ID = 0;
    int Builds = 0;
    std::vector<std::uint16_t> Built_Components;
};

TEST_F(Ship_Trade, EveryComponentGoesIntoTheNewHoldAndTheCreditsAreSettled) {
    std::vector<std::string> errors;
    // Price 9,000 and sell value 8,500, so credits go from 1,000 to 1,000 + 8,500 - 9,000 = 500.
    const std::uint16_t id = Replace_Player_Ship(State(), Builder(), 9000, 8500, errors);
    ASSERT_NE(id, 0) << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(State().Player_Ship_ID, id);
    EXPECT_EQ(State().Objects->Find_By_ID(Old_ID), nullptr) << "the old ship is gone";
    EXPECT_EQ(State().Character.Credits, 1000 + 8500 - 9000);

    TShip* ship = Player();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Get_Ship_Name(), "Kestrel");
    EXPECT_FLOAT_EQ(ship->Position().x, 95);
    EXPECT_DOUBLE_EQ(ship->Fields().Heading, 1.25);
    // The desired heading follows the copied heading, so the new ship keeps its course instead of
    // steering back.
    EXPECT_DOUBLE_EQ(ship->Fields().Desired_Heading, 1.25) << "it does not turn away on its own";
    EXPECT_DOUBLE_EQ(ship->Fields().Bank_Angle, 0.5);
    EXPECT_DOUBLE_EQ(ship->Fields().Third_Angle, 0.25);
    EXPECT_EQ(ship->Fields().Target_ID, 2);
    // "Starter" is the builder's own item in slot 1; the old ship's components follow in inventory
    // order, and the record whose component is gone is dropped.
    EXPECT_THAT(Aboard(), ElementsAre("Starter", "Laser", "Shield")) << "in inventory order, the empty record dropped";
    const TInventory_List& inventory = ship->Inventory();
    // Starting at 2 skips the builder's "Starter" and checks only the moved items.
    for (int i = 2; i <= inventory.Get_Inventory_Count(); ++i) {
        EXPECT_GT(inventory.Get_Inventory_Slot(i), ship->Slot_Count()) << "carried, not installed";
        EXPECT_EQ(inventory.Get_Record_Weapon_Bank(i), 0);
        EXPECT_EQ(inventory.Get_Record_Section(i), Inventory_Section_Cargo);
    }
}

TEST_F(Ship_Trade, ATradeWhoseComponentsWouldNotFitIsRefusedWithNothingLost) {
    const std::vector<std::string> before = Aboard();
    std::vector<std::string> errors;
    // The new hold has room for one of the two components.
    EXPECT_EQ(Replace_Player_Ship(State(), Builder(1), 9000, 8500, errors), 0);
    EXPECT_THAT(errors, ElementsAre(kPurchase_Hold_Too_Small));
    // The builder ran exactly once: the hold was found too small only after the new ship existed.
    EXPECT_EQ(Builds, 1);
    Expect_Nothing_Lost(before);

    // More components than any hold takes: refused before a ship is made.
    for (int i = 0; i < kCargo_Slot_Count - 1; ++i) {
        const std::uint16_t id = State().Registry.Add_Component(Named_Component("Ore"));
        Player()->Inventory().Inventory_Add(id, static_cast<std::uint16_t>(10 + i), 0, 0, 0, Inventory_Section_Cargo);
    }
    const std::vector<std::string> full = Aboard();
    // Clearing the recorded IDs leaves Expect_Nothing_Lost checking only components of this
    // attempt, of which there are none.
    Built_Components.clear();
    errors.clear();
    EXPECT_EQ(Replace_Player_Ship(State(), Builder(), 9000, 8500, errors), 0);
    EXPECT_THAT(errors, ElementsAre(kPurchase_Hold_Too_Small));
    EXPECT_EQ(Builds, 1) << "no ship was built";
    Expect_Nothing_Lost(full);
}

TEST_F(Ship_Trade, ANewShipThatCannotBeMadeChangesNothing) {
    const std::vector<std::string> before = Aboard();
    std::vector<std::string> errors;
    // A builder returning 0 is a failed build; its error lines reach the caller unchanged.
    const TNew_Ship_Builder failing = [](const std::string&, double, double, double, std::vector<std::string>& lines) {
        lines.push_back("Cannot locate Space Object XFile \"Hauler Hull\".");
        return std::uint16_t{0};
    };
    EXPECT_EQ(Replace_Player_Ship(State(), failing, 9000, 8500, errors), 0);
    EXPECT_THAT(errors, ElementsAre("Cannot locate Space Object XFile \"Hauler Hull\"."));
    Expect_Nothing_Lost(before);

    // With the player's ship gone there is nothing to trade in: the builder is never called and an
    // error is reported.
    State().Objects->Queue_Deletion(Old_ID);
    State().Objects->Purge_Deleted();
    errors.clear();
    EXPECT_EQ(Replace_Player_Ship(State(), Builder(), 9000, 8500, errors), 0) << "no ship to trade in";
    EXPECT_EQ(Builds, 0);
    EXPECT_FALSE(errors.empty());
}

// ---- The dialog

std::unique_ptr<TComp_Config_Class> Layout(const std::string& name, int slots) {
    // Builds a layout of `slots` weapon slots at x = 40, 80, … and y = 40, each with an arc from
    // 3300 to 300.
    auto layout = std::make_unique<TComp_Config_Class>();
    layout->Layout_Name = name;
    for (int k = 1; k <= slots; ++k) {
        layout->X_Positions.Add(static_cast<std::uint16_t>(40 * k));
        layout->Y_Positions.Add(40);
        layout->Group_Names.push_back(std::to_string(k));
        layout->Comp_Types_Allowed.push_back("weapon");
        layout->Comp_Type_Abbreviations.push_back("W");
        layout->Comp_Box_Color_Indexes.Add(1);
        layout->Ship_Sections.Add(0);
        layout->Ship_Side_Facings.Add(1);
        // Only the first slot has a firing point, so only it draws an arc in the drawing test.
        layout->Weapon_Firing_Points.Add(static_cast<std::uint16_t>(k == 1 ? 1 : 0));
        layout->Weapon_Arc_Starts.Add(3300);
        layout->Weapon_Arc_Ends.Add(300);
    }
    return layout;
}

struct Shipyard_Dialog : Ship_Trade {
    void SetUp() override {
        Ship_Trade::SetUp();
        // Under the name "Scout" the player's ship takes the Scout's sell value from Yard_Hulls.
        Player()->Set_Object_Name("Scout");  // worth 1,800 here
        // The first object becomes the yard's planet, named "Lysa" so the event's trigger matches
        // it.
        planet = State().Objects->Get_Object_At(1);
        ASSERT_NE(planet, nullptr);
        planet->Set_Displayed_Name("Lysa");
        TCampaign_Event entered;
        entered.Name = "Entered the yard";
        entered.Enabled = true;
        entered.Permanent = true;
        // The trigger matches this yard's key in Sol on Lysa; its result with "1" raises credits
        // from 1,000 to 1,001, which the opening test checks.
        entered.Add_Trigger(13, "port yard", "Sol", "Lysa");
        entered.Add_Result(19, "1");
        State().Campaign.Events.Add_Event_Copy(entered);
        dialog = std::make_unique<TDC_Dlg_Ship_Purchase>(nullptr, nullptr, Session->Game_State(), nullptr, info);
        dialog->Setup_At("Dlg Ship Purchase", 0, 0, true);
        dialog->Set_Visible(true);
        TDefinition_Set<TComp_Config_Class> layouts;
        layouts.Add(Layout("scout layout", 2));
        // The Scout's layout name is "Scout Layout", and the dialog is expected to find the 3-slot
        // one, the later of the two.
        layouts.Add(Layout("Scout Layout", 3));  // the last of a name counts
        dialog->Use_Definitions(Yard_Hulls(), {}, std::move(layouts));
        // Records which hull was chosen, then builds through the fixture's builder so Builds and
        // Built_Components still count.
        dialog->Build_Ship = [this](const TClass_Starting_Player_Ship& hull, const std::string& name, double x,
                                    double y, double z, std::vector<std::string>& errors) {
            built_hull = hull.Ship_Class_Name;
            return Builder()(name, x, y, z, errors);
        };
        // Keeps the ID the dialog reports once a trade has gone through; it stays 0 otherwise.
        dialog->Ship_Replaced = [this](std::uint16_t id) { followed = id; };
    }
    void Open(const std::string& key = "port yard") {
        // Opens the shipyard on the named planet with section name "Port Yard" and section type 1.
        dialog->Open_Shipyard(planet->Get_ID(), "Port Yard", key, 1);
    }
    // "Purchase".
    void Purchase() { dialog->Purchase_Button().OnClick("Button 2"); }

    TShip_Purchase_Info info;
    TSpace_Object* planet = nullptr;
    std::unique_ptr<TDC_Dlg_Ship_Purchase> dialog;
    std::string built_hull;
    std::uint16_t followed = 0;
};

TEST_F(Shipyard_Dialog, OpeningListsTheOfferAndShowsTheFirstHull) {
    Open();
    EXPECT_EQ(State().Character.Credits, 1001) << "\"Player Enters Site Center\" fired with the yard, system, planet";
    // Port Yard's offer: the Scout once and the Hauler twice, shown in hull order.
    EXPECT_THAT(dialog->Rows(), ElementsAre("Scout", "Hauler", "Hauler"));
    EXPECT_EQ(dialog->Hull_List().Get_Item_Index(), 1);
    ASSERT_NE(dialog->Selected_Hull(), nullptr);
    EXPECT_EQ(dialog->Selected_Hull()->Ship_Class_Name, "Scout");
    ASSERT_NE(dialog->Selected_Layout(), nullptr);
    EXPECT_EQ(dialog->Selected_Layout()->Slot_Count(), 3);
    EXPECT_EQ(dialog->Current_Sell_Value(), 1800);

    dialog->Hull_List().Set_Item_Index(2);
    dialog->Show_Selected_Hull();
    EXPECT_EQ(dialog->Selected_Hull()->Ship_Class_Name, "Hauler");
    // No layout is named "Hauler Layout", so the Hauler is shown without one.
    EXPECT_EQ(dialog->Selected_Layout(), nullptr) << "no layout of that name";
    dialog->Draw();  // no device: draws nothing, and does not fail

    // An empty offer: nothing shown, and "Purchase" does nothing.
    Open("nowhere");
    EXPECT_TRUE(dialog->Rows().empty());
    EXPECT_EQ(dialog->Selected_Hull(), nullptr);
    Purchase();
    EXPECT_EQ(dialog->Message(), nullptr);
    dialog->Draw();
}

TEST_F(Shipyard_Dialog, TheArcsGoWithTheSlots) {
    Open();
    // Option 1 shows the slots and option 2 their arcs; arcs are enabled only while slots are
    // checked, and unchecking slots unchecks them.
    TDC_Button_Toggle& slots = dialog->Option(1);
    TDC_Button_Toggle& arcs = dialog->Option(2);
    EXPECT_FALSE(slots.Get_Checked());
    EXPECT_FALSE(arcs.Enabled) << "no arcs without the slots";
    slots.Set_Checked(true);
    slots.OnClick(slots.Name);
    EXPECT_TRUE(arcs.Enabled);
    arcs.Set_Checked(true);
    arcs.OnClick(arcs.Name);
    dialog->Draw();
    slots.Set_Checked(false);
    slots.OnClick(slots.Name);
    EXPECT_FALSE(arcs.Get_Checked());
    EXPECT_FALSE(arcs.Enabled);
}

TEST_F(Shipyard_Dialog, APurchaseAskedAndConfirmedTradesTheShip) {
    Open();
    dialog->Hull_List().Set_Item_Index(2);
    // The Hauler costs 9,000 less the Scout's 1,800, so 7,200 is needed; 7,199 is one short and
    // gets the no-credits message.
    dialog->Show_Selected_Hull();  // the Hauler: 9,000 less 1,800 for the Scout
    State().Character.Credits = 7199;
    Purchase();
    ASSERT_NE(dialog->Message(), nullptr);
    EXPECT_EQ(dialog->Message()->Name, "General Message");
    EXPECT_EQ(dialog->Message()->Text, kPurchase_No_Credits);
    dialog->Message()->Button_Click("Button 1");
    dialog->m_Kill_Any_Dead_Controls();
    EXPECT_EQ(dialog->Message(), nullptr);
    EXPECT_FALSE(dialog->Purchase_Pending());

    State().Character.Credits = 7200;
    Purchase();
    ASSERT_NE(dialog->Message(), nullptr);
    EXPECT_EQ(dialog->Message()->Name, "Purchase Question");
    EXPECT_EQ(dialog->Message()->Caption, "Purchase Ship");
    // Cancelling leaves nothing pending, so the next timer changes nothing.
    dialog->Message()->Button_Click("Button 1");  // Cancel
    dialog->m_Kill_Any_Dead_Controls();
    EXPECT_FALSE(dialog->Purchase_Pending());
    dialog->TimerFired();
    EXPECT_EQ(State().Player_Ship_ID, Old_ID);

    Purchase();
    dialog->Message()->Button_Click("Button 2");  // OK
    dialog->m_Kill_Any_Dead_Controls();
    // Confirming only marks the purchase pending; the trade happens on the next timer.
    EXPECT_TRUE(dialog->Purchase_Pending());
    EXPECT_FALSE(dialog->Kill);
    dialog->TimerFired();
    EXPECT_EQ(built_hull, "Hauler");
    ASSERT_NE(dialog->New_Ship_ID(), 0);
    EXPECT_EQ(State().Player_Ship_ID, dialog->New_Ship_ID());
    EXPECT_EQ(followed, dialog->New_Ship_ID());
    // 7,200 less the 7,200 still owed leaves exactly zero.
    EXPECT_EQ(State().Character.Credits, 0);
    EXPECT_THAT(Aboard(), ElementsAre("Starter", "Laser", "Shield"));
    EXPECT_TRUE(dialog->Kill) << "the shipyard closes";
    EXPECT_EQ(dialog->Get_Result(), 1);
    // A second timer after the trade does not build again.
    dialog->TimerFired();
    EXPECT_EQ(Builds, 1) << "once";
}

TEST_F(Shipyard_Dialog, APurchaseWhoseComponentsWouldNotFitIsRefusedWithAMessage) {
    // Brings the player's ship to kCargo_Slot_Count + 1 components, so the hold check refuses
    // before any question is asked.
    for (int i = 0; i < kCargo_Slot_Count - 1; ++i) {
        const std::uint16_t id = State().Registry.Add_Component(Named_Component("Ore"));
        Player()->Inventory().Inventory_Add(id, static_cast<std::uint16_t>(10 + i), 0, 0, 0, Inventory_Section_Cargo);
    }
    const std::vector<std::string> before = Aboard();
    Open();
    State().Character.Credits = 100000;
    Purchase();
    ASSERT_NE(dialog->Message(), nullptr);
    EXPECT_EQ(dialog->Message()->Name, "General Message");
    EXPECT_EQ(dialog->Message()->Text, kPurchase_Hold_Too_Small);
    dialog->Message()->Button_Click("Button 1");
    dialog->m_Kill_Any_Dead_Controls();
    dialog->TimerFired();
    EXPECT_EQ(Builds, 0);
    EXPECT_EQ(State().Player_Ship_ID, Old_ID);
    EXPECT_EQ(State().Character.Credits, 100000);
    EXPECT_EQ(Aboard(), before);
    EXPECT_FALSE(dialog->Kill);
}

// What the picture labels, drawn where the labels are; the slots and
// their arcs only when asked for.
TEST_F(Shipyard_Dialog, TheFiguresSlotsAndArcsAreDrawnBesideThePicturesLabels) {
    // Records every text and blit the dialog draws, so positions can be checked without a window.
    Recorded_Interface ui;
    Install_Game_Fonts([](std::string_view name) { return VANTOREX_SOURCE_DIR "/content/Fonts/" + std::string(name); },
                       [](const std::string&) {});
    // Removes the installed fonts when the test ends, even if an assertion returns early.
    struct Fonts_Gone {
        ~Fonts_Gone() { Remove_Game_Fonts(); }
    } fonts_gone;
    Open();
    State().Character.Credits = 1234567;
    const auto texts_at = [&ui](int x, int y) {
        std::vector<std::string> texts;
        for (const Drawn_Text& t : ui.target.texts)
            if (t.x == x && t.y == y) texts.push_back(t.text);
        return texts;
    };
    const auto blits_from = [&ui](TUI_Bitmap which) {
        std::vector<TRect> drawn;
        for (const Drawn_Blit& b : ui.target.blits)
            if (b.source == ui.Source(which)) drawn.push_back(b.dest);
        return drawn;
    };
    dialog->Draw();
    const struct {
        int x, y;
        const char* text;
    } figures[] = {
        {49, 31, "Port Yard"}, {820, 94, "Scout"}, {820, 128, "3,000"}, {932, 161, "900"}, {932, 175, "91"},
        {932, 189, "20"},      {932, 204, "12"},   {820, 242, "1200kT"}, {820, 310, "1,800"}, {820, 346, "1,234,567"},
    };
    // Each position must hold exactly one text: the yard's name, the hull, its price, its figures,
    // the sell value and the credits with thousand separators.
    for (const auto& f : figures) EXPECT_THAT(texts_at(f.x, f.y), ElementsAre(f.text)) << f.x << "," << f.y;
    EXPECT_TRUE(blits_from(TUI_Bitmap::Comp_Inv_Boxes).empty());
    EXPECT_TRUE(blits_from(TUI_Bitmap::Misc_Backgrounds).empty());

    dialog->Option(1).Set_Checked(true);
    dialog->Option(1).OnClick("Opt Button 1");
    ui.target.Clear();
    dialog->Draw();
    const std::vector<TRect> boxes = blits_from(TUI_Bitmap::Comp_Inv_Boxes);
    ASSERT_EQ(boxes.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        // Each slot box is drawn at the picture's corner (256, 34) plus the layout's position.
        EXPECT_EQ(boxes[static_cast<std::size_t>(k - 1)].left, 256 + 40 * k);
        EXPECT_EQ(boxes[static_cast<std::size_t>(k - 1)].top, 34 + 40);
        // The slot's name, outlined: four black copies round a white one.
        EXPECT_THAT(texts_at(256 + 40 * k + 3, 34 + 40 - 1), ElementsAre("W")) << k;
        EXPECT_EQ(texts_at(256 + 40 * k + 2, 34 + 40 - 2).size(), 1u) << k;
    }
    EXPECT_TRUE(blits_from(TUI_Bitmap::Misc_Backgrounds).empty()) << "no arcs unless asked";

    dialog->Option(2).Set_Checked(true);
    dialog->Option(2).OnClick("Opt Button 2");
    ui.target.Clear();
    dialog->Draw();
    const std::vector<TRect> arcs = blits_from(TUI_Bitmap::Misc_Backgrounds);
    ASSERT_FALSE(arcs.empty());
    for (const TRect& cell : arcs) {
        // Every arc cell sits 8 inside the first slot's box, the only slot with a firing point.
        EXPECT_EQ(cell.left, 256 + 40 + 8) << "only the slot with a firing point";
        EXPECT_EQ(cell.top, 34 + 40 + 8);
    }

    Open("nowhere");
    ui.target.Clear();
    dialog->Draw();
    // An empty offer shows its notice and no hull figures.
    EXPECT_THAT(texts_at(456, 54), ElementsAre("No ships available at this time."));
    EXPECT_TRUE(texts_at(820, 94).empty());
}

TEST_F(Shipyard_Dialog, AShipThatCannotBeMadeIsReportedAndTheOldOneKept) {
    std::vector<std::string> shown;
    // Receives the builder's error lines so the test can see what would be shown.
    dialog->Show_Errors = [&shown](const std::vector<std::string>& errors) { shown = errors; };
    dialog->Build_Ship = [](const TClass_Starting_Player_Ship& hull, const std::string&, double, double, double,
                            std::vector<std::string>& errors) {
        errors.push_back("Cannot locate Space Object XFile \"" + hull.Space_Object_XFile_Name + "\".");
        return std::uint16_t{0};
    };
    const std::vector<std::string> before = Aboard();
    Open();
    // 5,000 plus the Scout's 1,800 covers the Scout's 3,000, so the purchase question is asked.
    State().Character.Credits = 5000;
    Purchase();
    dialog->Message()->Button_Click("Button 2");
    dialog->m_Kill_Any_Dead_Controls();
    dialog->TimerFired();
    EXPECT_THAT(shown, ElementsAre("Cannot locate Space Object XFile \"Scout Hull\"."));
    EXPECT_EQ(State().Player_Ship_ID, Old_ID);
    EXPECT_EQ(State().Character.Credits, 5000);
    EXPECT_EQ(Aboard(), before);
    EXPECT_EQ(followed, 0);
    EXPECT_TRUE(dialog->Kill) << "the shipyard closes all the same";
}

TEST_F(Shipyard_Dialog, EscapeCloses) {
    Open();
    std::uint16_t key = VK_ESCAPE;
    // Escape is reported as handled and closes the dialog with result 1.
    EXPECT_TRUE(dialog->On_Key_Down(key, {}));
    EXPECT_TRUE(dialog->Kill);
    EXPECT_EQ(dialog->Get_Result(), 1);
}

// The root opens the game's own shipyard for a planet section of type 1.
TEST_F(Screens, TheShipyardSectionOpensTheShipyard) {
    Make_Main(true);
    Into_Flight();
    // Planet 4 with section type 1, the type the root treats as a shipyard.
    main->Launch_Site_Dialog(4, "Port Yard", "port yard", 1);
    EXPECT_NE(dynamic_cast<TDC_Dlg_Ship_Purchase*>(main->Dialog("Dlg Ship Purchase")), nullptr);
    EXPECT_EQ(main->Message_Box(), nullptr) << "no stand-in message";
    EXPECT_TRUE(main->Is_Dialog_Open());
}

}  // namespace
}  // namespace vantorex::test
