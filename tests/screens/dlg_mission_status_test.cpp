// The mission status dialog over a running game: the filters start from
// the game options and go back to them on close, each click refills the
// list, and opening it clears the new-mission notice.

#include <gtest/gtest.h>

#include "foundation/enumerations.h"
#include "foundation/machine_options.h"
#include "platform/input_event.h"
#include "platform/key_codes.h"
#include "screens/dlg_mission_status.h"
#include "session_fixture.h"
#include "support/close_key_cases.h"

namespace vantorex::test {
namespace {

TEST_F(TSession_Fixture, MissionStatusFiltersRefillAndAreKeptInTheOptions) {
    Start_Career();
    TGame_State& state = State();
    state.Campaign.Missions.Clear();
    for (const auto& [name, completed, failed] :
         {std::tuple{"Run", false, false}, std::tuple{"Won", true, false}, std::tuple{"Lost", false, true}}) {
        TCampaign_Mission mission;
        mission.Name = name;
        mission.Visible = true;
        mission.Completed = completed;
        mission.Failed = failed;
        state.Campaign.Missions.Add_Mission_Copy(mission, nullptr);
    }
    state.Options.Missions_Show_Completed = false;
    state.Options.Missions_Show_Failed = true;
    state.Character.Set_New_Mission_Flag(true);

    TDC_Dlg_Mission_Status dialog(nullptr, nullptr, Session->Game_State());
    dialog.Setup_At("Dlg Mission Status", 0, 0, true);
    EXPECT_FALSE(state.Character.New_Mission_Flag);
    EXPECT_EQ(dialog.Row_Missions(), (std::vector<int>{1, 3}));

    dialog.Completed_Toggle().Set_Checked(true);
    dialog.Completed_Toggle().OnClick("Opt Completed Button");
    dialog.Failed_Toggle().Set_Checked(false);
    dialog.Failed_Toggle().OnClick("Opt Failed Button");
    EXPECT_EQ(dialog.Row_Missions(), (std::vector<int>{1, 2}));

    std::uint16_t key = VK_ESCAPE;
    EXPECT_TRUE(dialog.On_Key_Down(key, {}));
    EXPECT_TRUE(dialog.Closed);
    EXPECT_TRUE(state.Options.Missions_Show_Completed);
    EXPECT_FALSE(state.Options.Missions_Show_Failed);
}

// The key bound to "Display Missions" opens the screen, and pressed again it
// closes it, as Escape does.
TEST(Mission_Status_Keys, EscapeOrTheKeyThatOpensItClosesIt) {
    Machine_Options = std::make_unique<TMachine_Options>();
    Machine_Options->Set_Default_Keys(true);
    constexpr int kDisplay_Missions = static_cast<int>(Key_Command::Display_Missions);
    ASSERT_EQ(Machine_Options->Key(kDisplay_Missions), 'V');
    const auto cases = Close_Key_Cases('V', 'M', 'V');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Machine_Options->Set_Key(kDisplay_Missions, c.binding);
        TDC_Dlg_Mission_Status dialog(nullptr, nullptr, nullptr);
        dialog.Setup_At("Dlg Mission Status", 0, 0, true);
        std::uint16_t key = c.key;
        EXPECT_EQ(dialog.On_Key_Down(key, c.shift), c.closes);
        EXPECT_EQ(dialog.Closed, c.closes);
        EXPECT_EQ(dialog.Kill, c.closes);
    }
    Machine_Options.reset();
}

}  // namespace
}  // namespace vantorex::test
