// The ship status dialog over a running game: its plus buttons follow the
// captain's points and maxima, a press spends a point on its rating only,
// and Escape closes it.

#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "foundation/machine_options.h"
#include "screens/dlg_ship_status.h"
#include "session_fixture.h"
#include "support/close_key_cases.h"

namespace vantorex::test {
namespace {

TEST_F(TSession_Fixture, ShipStatusPlusButtonsSpendPointsAndHideWhenSpent) {
    Start_Career();
    TCharacter& captain = State().Character;
    captain.Rating_Maxima.fill(3.0);
    captain.Rating_Steps.fill(1.0);
    captain.Ratings[6] = 3.0;
    captain.Unspent_Command_Points = 2;
    int raised = 0;
    captain.On_Ratings_Changed = [&raised] { ++raised; };

    TDC_Dlg_Ship_Status dialog(nullptr, nullptr, Session->Game_State());
    dialog.Setup_At("Dlg Ship Status", 10, 10, true);
    EXPECT_TRUE(dialog.Plus_Button(1).Visible);
    EXPECT_FALSE(dialog.Plus_Button(7).Visible) << "at its maximum";

    dialog.Plus_Button(2).OnClick("Plus Button 2");
    EXPECT_DOUBLE_EQ(captain.Ratings[1], 1.0);
    EXPECT_EQ(captain.Unspent_Command_Points, 1);
    EXPECT_EQ(raised, 1) << "the ship's figures follow the rating";
    dialog.Plus_Button(1).OnClick("Plus Button 1");
    EXPECT_EQ(captain.Unspent_Command_Points, 0);
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(dialog.Plus_Button(k).Visible) << k;
    dialog.Plus_Button(3).OnClick("Plus Button 3");  // a press left over from before
    EXPECT_DOUBLE_EQ(captain.Ratings[2], 0.0);
    dialog.Draw();  // no device: draws nothing, and does not fail

    std::uint16_t key = VK_ESCAPE;
    EXPECT_TRUE(dialog.On_Key_Down(key, {}));
    EXPECT_TRUE(dialog.Closed);
    EXPECT_EQ(dialog.Get_Result(), 1);
}

// Escape, or the key bound to "Display Ship Status" as the key commands
// match it, closes the screen; any other key leaves it open.
TEST_F(TSession_Fixture, ShipStatusClosesByEscapeOrItsOwnKey) {
    Start_Career();
    auto saved = std::move(Machine_Options);
    Machine_Options = std::make_unique<TMachine_Options>();
    Machine_Options->Set_Default_Keys(true);
    const int command = TDC_Dlg_Ship_Status::kShip_Status_Key_Command;
    const std::int32_t own = Machine_Options->Key(command);
    const auto cases = Close_Key_Cases(own, 'Q', 'P');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Machine_Options->Set_Key(command, c.binding);
        TDC_Dlg_Ship_Status dialog(nullptr, nullptr, Session->Game_State());
        dialog.Setup_At("Dlg Ship Status", 10, 10, true);
        std::uint16_t key = c.key;
        EXPECT_EQ(dialog.On_Key_Down(key, c.shift), c.closes);
        EXPECT_EQ(dialog.Closed, c.closes);
    }
    Machine_Options = std::move(saved);
}

}  // namespace
}  // namespace vantorex::test
