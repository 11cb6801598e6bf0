// The outfitting screen over a running game: the jettison cells take and
// give components, what they hold floats out when the screen closes, a
// target's inventory is read-only, the tabs and the options switch.

#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "screens/component_popup.h"
#include "screens/dlg_inventory.h"
#include "session_fixture.h"
#include "ui/screen_query.h"

namespace vantorex::test {
namespace {

constexpr auto kLeft = TMouseButton::Left;

// The screen at (10, 10): presses are made in screen pixels.
struct TScreen_At {
    explicit TScreen_At(TSession_Fixture& fixture, int mode)
        : Dialog(nullptr, nullptr, mode == kInventory_Mode_Spacedock, fixture.Session->Game_State(),
                 &fixture.Session->Hand()) {
        Dialog.Setup_At("Dlg Inventory", 10, 10, true);
        Dialog.Setup_Inventory_Mode(mode);
    }
    void Press(int x, int y, TMouseButton button = kLeft) { Dialog.On_Mouse_Down(button, 0, 10 + x, 10 + y); }
    TDC_Dlg_Inventory Dialog;
};

TEST_F(TSession_Fixture, JettisonCellsSwapWithTheHandAndFloatOutWhenTheScreenCloses) {
    Start_Career();  // Ore (3) in the hand; the Kestrel has no layout, so its records are all in the hold
    TScreen_At screen(*this, kInventory_Mode_Jettison);
    ASSERT_EQ(screen.Dialog.Ship(), Player());

    screen.Press(48, 70);
    EXPECT_EQ(screen.Dialog.Jettison_Cell(1), 3);
    EXPECT_FALSE(Session->Hand().Is_Holding());

    // The laser from cargo cell (0, 0) of page 1, then onto the occupied
    // jettison cell: the two change places.
    screen.Press(762, 480);
    EXPECT_EQ(Held_Name(), "Laser");
    screen.Press(88, 110);
    EXPECT_EQ(screen.Dialog.Jettison_Cell(1), 1);
    EXPECT_EQ(Held_Name(), "Ore");

    // Outside the screen, a held component goes into the first free cell.
    screen.Dialog.On_Mouse_Down(kLeft, 0, 5, 5);
    EXPECT_EQ(screen.Dialog.Jettison_Cell(2), 3);
    EXPECT_FALSE(Session->Hand().Is_Holding());

    const int objects = State().Objects->Count();
    std::uint16_t key = VK_ESCAPE;
    EXPECT_TRUE(screen.Dialog.On_Key_Down(key, 0));
    EXPECT_TRUE(screen.Dialog.Closed());
    EXPECT_EQ(screen.Dialog.Get_Result(), 1);
    EXPECT_EQ(State().Objects->Count(), objects + 2) << "a cargo pod for each";
    EXPECT_EQ(screen.Dialog.Jettison_Cell(1), 0);
    EXPECT_EQ(screen.Dialog.Jettison_Cell(2), 0);
    ASSERT_EQ(Aboard().size(), 2u) << "the laser left the hold";
    EXPECT_EQ(Aboard()[0], "Shield");
}

TEST_F(TSession_Fixture, ATargetsInventoryIsShownButNoPressMovesAnything) {
    Start_Career();
    Player()->Set_Target_ID(State().Player_Ship_ID);
    TScreen_At screen(*this, kInventory_Mode_Target);
    ASSERT_NE(screen.Dialog.Ship(), nullptr);
    Session->Hand().Take();
    screen.Press(722, 440);
    EXPECT_FALSE(Session->Hand().Is_Holding());
    EXPECT_EQ(Aboard().size(), 3u);
    screen.Press(48, 70);
    EXPECT_EQ(screen.Dialog.Jettison_Cell(1), 0);

    // The tabs still answer.
    screen.Press(810, 420);
    EXPECT_EQ(screen.Dialog.Cargo_Page(), 2);
    screen.Press(845, 60);
    EXPECT_TRUE(screen.Dialog.Options_Shown());
    EXPECT_TRUE(screen.Dialog.Option_Button(9).Visible);
    screen.Press(844, 60);
    EXPECT_FALSE(screen.Dialog.Options_Shown());
    EXPECT_FALSE(screen.Dialog.Option_Button(9).Visible);
}

TEST_F(TSession_Fixture, WithoutATargetTheTargetScreenShowsNoShip) {
    Start_Career();
    TScreen_At screen(*this, kInventory_Mode_Target);
    EXPECT_EQ(screen.Dialog.Ship(), nullptr);
    screen.Press(722, 440);
    EXPECT_EQ(Held_Name(), "Ore");
    screen.Dialog.Draw();  // no device: draws nothing, and does not fail
}

TEST_F(TSession_Fixture, TheFigureOptionsAreAGroupAndTheKeysFollowTheMouse) {
    Start_Career();
    TScreen_At screen(*this, kInventory_Mode_Jettison);
    screen.Dialog.Option_Button(5).Set_Checked(true);
    screen.Dialog.Option_Button(5).OnClick("Opt Button 5");
    screen.Dialog.Option_Button(9).Set_Checked(true);
    screen.Dialog.Option_Button(9).OnClick("Opt Button 9");
    EXPECT_FALSE(screen.Dialog.Display_Options()[4]);
    EXPECT_TRUE(screen.Dialog.Display_Options()[8]);

    // A number key away from the slots is not the screen's.
    TFixed_Screen_Query query(1024, 768);
    Set_Screen_Query(&query);
    query.Set_Mouse_Pos(900, 100);
    std::uint16_t key = '3';
    EXPECT_FALSE(screen.Dialog.On_Key_Down(key, 0));
    query.Set_Mouse_Pos(300, 300);
    EXPECT_TRUE(screen.Dialog.On_Key_Down(key, 0)) << "over the slots it sets the repair priority";
    Set_Screen_Query(nullptr);

    // The bound inventory key closes it like Escape.
    screen.Dialog.Key_Binding = [](int command) { return command == 24 ? 'I' : -1; };
    key = 'I';
    EXPECT_TRUE(screen.Dialog.On_Key_Down(key, 0));
    EXPECT_TRUE(screen.Dialog.Closed());
}

// The popup names what is under the mouse, but not while a message box is
// open over the screen; nor does the screen take a press then.
TEST_F(TSession_Fixture, AMessageBoxOverTheScreenHidesThePopupAndTakesThePresses) {
    Start_Career();
    TScreen_At screen(*this, kInventory_Mode_Jettison);
    screen.Press(48, 70);  // the Ore out of the hand
    ASSERT_FALSE(Session->Hand().Is_Holding());
    bool message_open = false;
    screen.Dialog.Message_Open = [&] { return message_open; };
    TFixed_Screen_Query query(1024, 768);
    Set_Screen_Query(&query);
    query.Set_Mouse_Pos(10 + 762, 10 + 480);  // cargo cell (0, 0): the laser
    screen.Dialog.Draw();
    EXPECT_EQ(Component_Popup().Report_ID(), 1);
    message_open = true;
    screen.Dialog.Draw();
    EXPECT_EQ(Component_Popup().Report_ID(), 0);
    screen.Press(762, 480);
    EXPECT_FALSE(Session->Hand().Is_Holding());
    message_open = false;
    screen.Press(762, 480);
    EXPECT_EQ(Held_Name(), "Laser");
    Set_Screen_Query(nullptr);
}

}  // namespace
}  // namespace vantorex::test
