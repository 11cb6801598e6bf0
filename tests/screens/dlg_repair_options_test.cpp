// The repair options box: which repairs it answers for each way of closing
// it (Escape spends nothing), options with nothing to repair that cannot be
// chosen, the quotes it is given and the payment for the repairs chosen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/bmp_reader.h"
#include "platform/key_codes.h"
#include "screens/dlg_repair_options.h"
#include "screens/store_info.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

// The box has no parent or device. Click_Centre sends the whole move, press and release through
// the box at the control's centre, not to the control directly, so the box's own mouse routing
// decides what is hit.
struct Repair_Box : ::testing::Test {
    Repair_Box() {
        box.Setup_At("Repair Options", 100, 50, true);
        box.Set_Visible(true);
    }
    void Click_Centre(TDisplay_Class& control) {
        const int x = control.Left + control.Width / 2, y = control.Top + control.Height / 2;
        box.MouseMove(0, x, y);
        box.MouseDown(TMouseButton::Left, 0, x, y);
        box.MouseUp(TMouseButton::Left, 0, x, y, false);
    }
    // Both outputs start true, so a false answer shows that Get_Repair_Choice wrote it.
    std::pair<bool, bool> Choice() const {
        bool one = true, two = true;
        box.Get_Repair_Choice(one, two);
        return {one, two};
    }
    TDC_Dlg_Repair_Options box{nullptr, nullptr};
};

TEST_F(Repair_Box, TheControlsSitWhereThePictureLeavesRoomForThem) {
    EXPECT_EQ(box.OK_Button().Left, 192);
    EXPECT_EQ(box.OK_Button().Top, 502);
    EXPECT_EQ(box.Cancel_Button().Left, 333);
    EXPECT_EQ(box.Option(1).Left, 140);
    EXPECT_EQ(box.Option(1).Top, 120);
    EXPECT_EQ(box.Option(2).Top, 156);
    EXPECT_EQ(box.OK_Button().Caption, "OK");
    EXPECT_EQ(box.Cancel_Button().Caption, "Cancel");
    // Option 1 starts checked and option 2 unchecked. The Closing_Case rows rely on this: OK alone
    // answers (true, false).
    EXPECT_TRUE(box.Option(1).Get_Checked());
    EXPECT_FALSE(box.Option(2).Get_Checked());
    EXPECT_EQ(box.Option(1).Name, "Opt 1");
    box.Draw();  // no device: draws nothing, and does not fail
}

// One row per way of closing: the cost given to each option, the clicks or keys that close the
// box, the result expected (2 after OK, 1 after Escape or Cancel) and the choice expected
// afterwards.
struct Closing_Case {
    const char* name;
    std::int32_t cost_1, cost_2;
    std::function<void(Repair_Box&)> act;
    int result;
    bool option_1, option_2;
};

class Repair_Choice : public Repair_Box, public ::testing::WithParamInterface<Closing_Case> {};

TEST_P(Repair_Choice, TheBoxAnswersTheOptionsAcceptedAndNothingElse) {
    const Closing_Case& c = GetParam();
    box.Set_Repair_Option(1, c.cost_1, true);
    box.Set_Repair_Option(2, c.cost_2, false);
    // While the box is still open, the choice answers false for both options whatever is checked.
    EXPECT_EQ(Choice(), std::make_pair(false, false)) << "nothing while open";
    c.act(*this);
    EXPECT_EQ(box.Get_Result(), c.result);
    EXPECT_EQ(Choice(), std::make_pair(c.option_1, c.option_2));
}

void Press_OK(Repair_Box& t) { t.Click_Centre(t.box.OK_Button()); }
void Press_Escape(Repair_Box& t) {
    std::uint16_t key = VK_ESCAPE;
    EXPECT_TRUE(t.box.On_Key_Down(key, {}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Repair_Choice,
    ::testing::Values(
        Closing_Case{"OKWithTheFirstChecked", 40, 20, Press_OK, 2, true, false},
        Closing_Case{"OKWithBoth",
                     40, 20,
                     [](Repair_Box& t) {
                         // The click toggles option 2 on before OK, so both repairs are answered.
                         t.Click_Centre(t.box.Option(2));
                         Press_OK(t);
                     },
                     2, true, true},
        Closing_Case{"OKWithNeither",
                     40, 20,
                     [](Repair_Box& t) {
                         // The click toggles the pre-checked option 1 off, so OK answers neither.
                         t.Click_Centre(t.box.Option(1));
                         Press_OK(t);
                     },
                     2, false, false},
        Closing_Case{"EscapeSpendsNothing", 40, 20, Press_Escape, 1, false, false},
        Closing_Case{"CancelWhateverIsChecked",
                     40, 20,
                     [](Repair_Box& t) {
                         // After Cancel nothing is answered, even with option 2 just checked.
                         t.Click_Centre(t.box.Option(2));
                         t.Click_Centre(t.box.Cancel_Button());
                     },
                     1, false, false},
        Closing_Case{"NothingOfTheSecondKindCannotBeChosen",
                     40, 0,
                     [](Repair_Box& t) {
                         // A cost of 0 disables option 2, so this click does not check it and OK
                         // answers only option 1.
                         t.Click_Centre(t.box.Option(2));
                         Press_OK(t);
                     },
                     2, true, false},
        Closing_Case{"NothingOfTheFirstKindIsUnchecked", 0, 20, Press_OK, 2, false, false}),
    [](const ::testing::TestParamInfo<Closing_Case>& info) { return std::string(info.param.name); });

TEST_F(Repair_Box, OtherKeysAreNotHandledAndTheLabelsSayAllOrSome) {
    // An unhandled key returns false and leaves the result at 0, meaning the box is still open.
    std::uint16_t key = 'A';
    EXPECT_FALSE(box.On_Key_Down(key, {}));
    EXPECT_EQ(box.Get_Result(), 0);
    box.Set_Repair_Option(1, 1500, true);
    box.Set_Repair_Option(2, 300, false);
    EXPECT_EQ(box.Option_Text(1), "Repair Internal Damage (All)");
    EXPECT_EQ(box.Option_Text(2), "Repair Cargo Damage (Some)");
    EXPECT_EQ(box.Cost(1), 1500);
    EXPECT_TRUE(box.Option(2).Enabled);
    // Setting an option again with cost 0 disables it even though it was enabled, whatever the
    // All/Some flag.
    box.Set_Repair_Option(2, 0, true);
    EXPECT_FALSE(box.Option(2).Enabled);
}

// Reads the dialog's picture from the source tree and checks that its size equals the box's kWidth
// and kHeight. It also counts pixels equal to the colour value this test treats as see-through,
// and that count must be zero.
TEST(Repair_Picture, HasTheBoxsSizeAndNoSeeThroughPixel) {
    std::ifstream in(std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Images" / "UI" /
                         "Dlg_RepairOptions.bmp",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const platform::Bitmap_Image image = platform::Read_Bmp(bytes);
    EXPECT_EQ(image.Width, TDC_Dlg_Repair_Options::kWidth);
    EXPECT_EQ(image.Height, TDC_Dlg_Repair_Options::kHeight);
    int see_through = 0;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) see_through += image.Pixel(x, y) == 0xFFFF00FFu;
    EXPECT_EQ(see_through, 0);
}

// The Kestrel of the session fixture: its Laser (hull, ID 1) and a cargo
// crate take damage; the store charges its default 10 a point for both.
struct Repair_Payment : TSession_Fixture {
    // Damage 4 at 10 a point quotes 40 and damage 2 quotes 20. The crate gets its ID from the
    // registry and is then put into the player's cargo.
    Repair_Payment() {
        Start_Career();
        Laser().Damage = 4;  // 40 to repair
        crate_ = State().Registry.Add_Component(Named_Component("Crate"));
        Player()->Add_To_Cargo(crate_);
        Crate().Damage = 2;  // 20 to repair
    }
    TShip_Component& Laser() { return *State().Registry.Get_Ship_Component(1); }
    TShip_Component& Crate() { return *State().Registry.Get_Ship_Component(crate_); }
    TRepair_Quotes Quote() { return Quote_Repairs(*Player(), State().Character.Credits, store); }

    TStore_Info store;
    std::uint16_t crate_ = 0;
};

TEST_F(Repair_Payment, QuotesAreTheWholeRepairOrWhatTheCreditsReach) {
    TRepair_Quotes quotes = Quote();
    EXPECT_EQ(quotes.Cost, (std::array<std::int32_t, 2>{40, 20}));
    EXPECT_EQ(quotes.Affordable, (std::array<bool, 2>{true, true}));
    // With 30 credits each quote is capped on its own against the whole balance: the laser's 40
    // becomes 30 and is marked unaffordable, while the crate's 20 fits and stays whole. It is not
    // reduced by what the laser would take.
    State().Character.Credits = 30;
    quotes = Quote();
    EXPECT_EQ(quotes.Cost, (std::array<std::int32_t, 2>{30, 20}));
    EXPECT_EQ(quotes.Affordable, (std::array<bool, 2>{false, true}));
}

TEST_F(Repair_Payment, TheChosenRepairsArePaidForAndDone) {
    const TRepair_Quotes quotes = Quote();
    // Choosing neither repair returns an empty message and leaves the starting 1000 credits as
    // they are.
    EXPECT_EQ(Do_Repairs(*Player(), State().Character, store, quotes, false, false), "");
    EXPECT_EQ(State().Character.Credits, 1000);

    EXPECT_EQ(Do_Repairs(*Player(), State().Character, store, quotes, false, true),
              "Repairs completed at a cost of 20 credits.");
    EXPECT_EQ(State().Character.Credits, 980);
    EXPECT_EQ(Crate().Damage, 0.0);
    EXPECT_EQ(Laser().Damage, 4.0) << "only the kind chosen";
}

TEST_F(Repair_Payment, TooFewCreditsForBothChangesNothing) {
    // Each quote fits in 50 credits on its own (40 and 20), but together they cost 60, so the call
    // refuses, charges nothing and repairs nothing.
    State().Character.Credits = 50;
    const TRepair_Quotes quotes = Quote();
    EXPECT_EQ(Do_Repairs(*Player(), State().Character, store, quotes, true, true),
              "You do not have enough credits to proceed with the repairs.");
    EXPECT_EQ(State().Character.Credits, 50);
    EXPECT_EQ(Laser().Damage, 4.0);
    EXPECT_EQ(Crate().Damage, 2.0);
}

// A repair that the credits cannot buy outright leaves the component as it
// was; the player is not charged for work that was not done.
TEST_F(Repair_Payment, OnlyTheWorkDoneIsPaidFor) {
    State().Character.Credits = 1040;
    // 1040 − 60 = 980: both repairs are done in full.
    EXPECT_EQ(Do_Repairs(*Player(), State().Character, store, Quote(), true, true),
              "Repairs completed at a cost of 60 credits.");
    EXPECT_EQ(State().Character.Credits, 980);

    Laser().Damage = 4;
    State().Character.Credits = 30;  // a quote cut short at 30: too little for the laser's 40
    const TRepair_Quotes quotes = Quote();
    EXPECT_FALSE(quotes.Affordable[0]);
    // The laser's quote is the capped 30 and marked unaffordable, so it is skipped. The message
    // reports 0, no credits are taken and the damage stays 4.
    EXPECT_EQ(Do_Repairs(*Player(), State().Character, store, quotes, true, false),
              "Repairs completed at a cost of 0 credits.");
    EXPECT_EQ(State().Character.Credits, 30);
    EXPECT_EQ(Laser().Damage, 4.0);
}

}  // namespace
}  // namespace vantorex::test
