// Repairs at a spacedock: the outfitting screen quotes both repairs, hands
// the quotes to "Repair Options", which the root controller opens by name,
// and pays for what the box's choice asks; an overloaded hull keeps the
// screen open.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/general_routines.h"
#include "screens/dc_main.h"
#include "screens/dlg_inventory.h"
#include "screens/dlg_inventory_repairs.h"
#include "screens/dlg_repair_options.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

// Builds a started career whose laser (registry id 1) carries damage, then a root controller whose
// dialog factory makes only "Repair Options" and keeps a raw pointer to it in box while the
// controller owns it, and an inventory screen in spacedock mode wired to that controller, whose
// messages are recorded instead of shown.
class Inventory_Repairs : public TSession_Fixture {
protected:
    void SetUp() override {
        TSession_Fixture::SetUp();
        Start_Career();
        Session->Hand().Take();
        // Damage 4 on the installed laser makes the hull repair quote, Cost[0], greater than zero,
        // which the first test needs before the box can carry it.
        Laser().Tonnage_Structure = 20;
        Laser().Damage = 4;  // installed in the hull section
        main = std::make_unique<TDC_Main>(nullptr, nullptr, *Session,
                                          [this](const std::string& name, TDC_Main&) -> std::unique_ptr<TDC_Screen_Dialog> {
                                              // Any other dialog name gets no dialog, so box stays
                                              // null unless the repair box was the one asked for.
                                              if (name != "Repair Options") return nullptr;
                                              auto made = std::make_unique<TDC_Dlg_Repair_Options>(nullptr, nullptr);
                                              box = made.get();
                                              return made;
                                          });
        screen = std::make_unique<TDC_Dlg_Inventory>(nullptr, nullptr, true, Session->Game_State(), &Session->Hand());
        screen->Setup_At("Dlg Inventory", 0, 0, true);
        screen->Setup_Inventory_Mode(kInventory_Mode_Spacedock);
        // Each message is kept as "caption: text" so the tests can compare the whole line, as in
        // "Repair All: ...".
        screen->Show_Message = [this](const std::string& caption, const std::string& text) {
            messages.push_back(caption + ": " + text);
        };
        Connect_Repair_Options(*screen, *main);
    }
    // Both objects were built over the session's state and hand, so they are released before the
    // session fixture tears down.
    void TearDown() override {
        screen.reset();
        main.reset();
        TSession_Fixture::TearDown();
    }
    TShip_Component& Laser() { return *State().Registry.Get_Ship_Component(1); }
    // "Button 1" cancels, "Button 2" is OK.
    void Close_Box(const std::string& button) {
        // ASSERT_NE here only leaves this helper; the calling test goes on, so a missing box still
        // shows up as a failure in its own checks.
        ASSERT_NE(box, nullptr);
        (button == "Button 2" ? box->OK_Button() : box->Cancel_Button()).OnClick(button);
        // The click only marks the box dead; this sweep removes it, and box is cleared so no later
        // step touches the freed dialog.
        main->m_Kill_Any_Dead_Controls();
        box = nullptr;
    }

    std::unique_ptr<TDC_Main> main;
    std::unique_ptr<TDC_Dlg_Inventory> screen;
    TDC_Dlg_Repair_Options* box = nullptr;
    std::vector<std::string> messages;
};

TEST_F(Inventory_Repairs, TheQuotesGoIntoTheBoxAndTheChosenRepairIsPaidFor) {
    const std::int32_t credits = State().Character.Credits;
    screen->Repair_Button_Click();
    ASSERT_NE(box, nullptr) << "the root opened the box by its name";
    // The box's option 1 carries the hull quote and option 2 the cargo quote, which is 0 here
    // because only the laser was damaged.
    const std::int32_t quote = screen->Repair_Quotes().Cost[0];
    EXPECT_GT(quote, 0);
    EXPECT_EQ(box->Cost(1), quote);
    EXPECT_EQ(box->Cost(2), 0) << "no cargo damage";
    EXPECT_TRUE(box->Affordable(1));
    EXPECT_TRUE(box->Option(1).Get_Checked());
    // A press over the cargo area, which with no box up puts an item in the hand, as the check
    // after the box closes shows.
    screen->On_Mouse_Down(TMouseButton::Left, 0, 762, 480);
    EXPECT_FALSE(Session->Hand().Is_Holding()) << "no press acts while the box is up";

    Close_Box("Button 2");
    EXPECT_EQ(State().Character.Credits, credits - quote);
    EXPECT_DOUBLE_EQ(Laser().Damage, 0.0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Repair All: Repairs completed at a cost of " + Format_Thousands(quote) + " credits.");
    screen->On_Mouse_Down(TMouseButton::Left, 0, 762, 480);
    EXPECT_TRUE(Session->Hand().Is_Holding()) << "presses act again once it closed";
}

TEST_F(Inventory_Repairs, ACancelledBoxSpendsNothingAndAQuoteThatNoLongerFitsIsRefused) {
    const std::int32_t credits = State().Character.Credits;
    screen->Repair_Button_Click();
    Close_Box("Button 1");
    EXPECT_EQ(State().Character.Credits, credits);
    EXPECT_TRUE(messages.empty());
    EXPECT_DOUBLE_EQ(Laser().Damage, 4.0);

    // Credits drop to 1 only after the box has opened with the full quote, so the OK press meets a
    // quote that no longer fits and must change nothing.
    screen->Repair_Button_Click();
    State().Character.Credits = 1;
    Close_Box("Button 2");
    EXPECT_EQ(State().Character.Credits, 1);
    EXPECT_DOUBLE_EQ(Laser().Damage, 4.0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Repair All: You do not have enough credits to proceed with the repairs.");
}

TEST_F(Inventory_Repairs, AnOverloadedHullKeepsTheSpacedockScreenOpen) {
    TShip_Fields& f = Player()->Fields();
    // 11 tons in a 10-ton hull is refused, while 10 in 10 closes the screen: only a load strictly
    // above capacity keeps the spacedock screen open.
    f.Hull_Tonnage_Capacity = 10;
    f.Installed_Tonnage = 11;
    screen->Close_Inventory();
    EXPECT_FALSE(screen->Closed());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Tonnage Exceeded: Your ship's total hull tonnage exceeds its capacity.");
    f.Installed_Tonnage = 10;
    screen->Close_Inventory();
    EXPECT_TRUE(screen->Closed());
    EXPECT_EQ(screen->Get_Result(), 1);
}

}  // namespace
}  // namespace vantorex::test
