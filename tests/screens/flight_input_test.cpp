// The flight commands through the root controller's key handler and over a
// game state with real ships.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "campaign/saved_game.h"
#include "flight_port_fake.h"
#include "foundation/machine_options.h"
#include "platform/input_event.h"
#include "platform/key_codes.h"
#include "screens/flight_command_adapter.h"
#include "screens_fixture.h"
#include "space/ship.h"
#include "space/support/test_world.h"

namespace vantorex::test {
namespace {

// The machine options with the default keys for the test's length.
struct Default_Keys {
    // The constructor moves the global Machine_Options into saved before putting a fresh options
    // object with its keys set to their defaults in its place, so the test runs on known keys
    // whatever an earlier test left behind.
    Default_Keys() : saved(std::move(Machine_Options)) {
        Machine_Options = std::make_unique<TMachine_Options>();
        Machine_Options->Set_Default_Keys(true);
    }
    // The saved options go back when the fixture is destroyed, so no later test sees this test's
    // keys.
    ~Default_Keys() { Machine_Options = std::move(saved); }
    std::unique_ptr<TMachine_Options> saved;
};

// The base Screens is constructed before keys and port, and destroyed after them, so the saved
// options are already back by the time the Screens destructor runs.
struct Main_Keys : Screens {
    Default_Keys keys;
    Fake_Flight_Port port;
};

// Key returns whether the press ran a flight command; the same 'R' is refused before the game
// starts and again once a dialog is open.
TEST_F(Main_Keys, KeysRunCommandsOnlyInFlightWithNoDialogOpen) {
    Make_Main();
    // Pointing Flight at the fake sends every command into port.log instead of into a real ship.
    main->Flight = &port;
    EXPECT_FALSE(Key('R')) << "not in game";
    Into_Flight();
    ASSERT_TRUE(main->In_Game);
    // The fake's radar starts at 1, so this press logs "radar 2" and its message, and Ctrl+R then
    // logs the order to all fighters and its message.
    EXPECT_TRUE(Key('R'));
    EXPECT_TRUE(Key('R', ssCtrl));
    EXPECT_EQ(port.log, (std::vector<std::string>{"radar 2", "\"Radar set to 300 ls range\"", "order all 1",
                                                  "\"All fighters are returning to our ship\""}));
    port.log.clear();
    // After Escape the game menu is open, and from then on the same key reaches no command, so the
    // cleared log stays empty.
    EXPECT_FALSE(Key(VK_ESCAPE)) << "Escape opens the menu but reports no command";
    EXPECT_NE(main->Dialog("Dlg Game Menu"), nullptr);
    EXPECT_FALSE(Key('R')) << "the menu is open";
    EXPECT_TRUE(port.log.empty());
}

// With the fake's camera mode set to 1, the arrow and '+' keys each log one camera offset but
// return false, and only F2 (VK_F1 + 1) counts as a command.
TEST_F(Main_Keys, FreeCameraKeysMoveTheCamera) {
    Make_Main();
    main->Flight = &port;
    Into_Flight();
    port.camera_mode = 1;
    EXPECT_FALSE(Key(VK_UP));
    EXPECT_FALSE(Key(VK_ADD));
    EXPECT_TRUE(Key(VK_F1 + 1));
    // The offsets are distance then height, printed by Number with four decimals: Up moves the
    // height by 1, '+' moves the distance by 1.
    EXPECT_EQ(port.log, (std::vector<std::string>{"camera offset 0.0000 1.0000", "camera offset 1.0000 0.0000",
                                                  "camera 2"}));
}

// ---- The adapter over a game state

struct Flight_Adapter : Screens {
    // world supplies the context that state and every ship are built on; player points at a ship
    // owned by state->Objects and is valid only while state lives.
    testing::TTest_World world;
    std::unique_ptr<TGame_State> state;
    TShip* player = nullptr;
    std::unique_ptr<TFlight_Command_Adapter> adapter;

    // The ship is placed at (x, y, 0) with radius 2, a name, and a maximum speed and cap of 2,
    // then handed to the object list; the returned reference is to the object the list now holds.
    TShip& Add_Ship(double x, double y, const std::string& name) {
        auto made = std::make_unique<TShip>(&world.Context);
        TShip& ship = *made;
        ship.Set_Position(x, y, 0.0);
        ship.Set_Radius(2.0);
        ship.Fields().Class_Texts[0] = name;
        ship.Fields().Max_Speed = ship.Fields().Speed_Cap = 2.0;
        state->Objects->Add_Object(std::move(made));
        return ship;
    }

    // state must exist before Add_Ship, which adds to state->Objects. The player's ID goes into
    // both the state and the world's player, and with_state false leaves the session with no game,
    // which is the case for commands run between games.
    void Make(bool with_state = true) {
        Make_Main();
        state = std::make_unique<TGame_State>(world.Context);
        player = &Add_Ship(0, 0, "Kestrel");
        state->Player_Ship_ID = player->Get_ID();
        world.Player.Ship_ID = player->Get_ID();
        if (with_state) session.state = state.get();
        adapter = std::make_unique<TFlight_Command_Adapter>(*main);
    }
    // The last line the HUD shows, or an empty string when it shows none.
    std::string Last_Message() const {
        return main->HUD().Lines().empty() ? std::string() : main->HUD().Lines().back().Text;
    }
};

// Command 7 sets the desired speed to the ship's maximum of 2.0, and command 5 leaves it there.
// The remaining commands land in the state's options, in the session's pause, or in no dialog when
// there is no shuttle.
TEST_F(Flight_Adapter, CommandsReachThePlayersShipOptionsAndSession) {
    Make();
    Execute_Command(*adapter, 7);
    EXPECT_DOUBLE_EQ(player->Fields().Desired_Speed, 2.0);
    EXPECT_EQ(Last_Message(), "Speed set to full");
    Execute_Command(*adapter, 5);
    EXPECT_DOUBLE_EQ(player->Fields().Desired_Speed, 2.0) << "the ship holds it to its maximum";
    Execute_Command(*adapter, 17);
    EXPECT_EQ(state->Options.Time_Rate, 2);
    Execute_Command(*adapter, 38);
    EXPECT_EQ(state->Options.Ship_Readout_Layout, 2);
    Execute_Command(*adapter, 34);
    EXPECT_TRUE(state->Options.Show_Background_Grid);
    Execute_Command(*adapter, 35);
    EXPECT_TRUE(session.paused) << "the pause is the session's";
    Execute_Command(*adapter, 39);
    EXPECT_EQ(main->Dialog("Dlg Planet"), nullptr) << "the Shuttle button is hidden";
}

// The grid is rebuilt after the ships are placed and before the cycle looks them up. The ship at
// 100 units is the only candidate, so two presses land on it both times, and command 16 clears the
// target back to 0.
TEST_F(Flight_Adapter, TargetingCyclesAmongShipsNearThePlayer) {
    Make();
    TShip& near = Add_Ship(100, 0, "Heron");
    Add_Ship(1000, 0, "Far Away");
    state->Objects->Rebuild_Grid();
    Execute_Command(*adapter, 12);
    EXPECT_EQ(player->Fields().Target_ID, near.Get_ID());
    Execute_Command(*adapter, 12);
    EXPECT_EQ(player->Fields().Target_ID, near.Get_ID()) << "the far ship is out of range";
    EXPECT_GE(session.cycle_index, 1);
    Execute_Command(*adapter, 16);
    EXPECT_EQ(player->Fields().Target_ID, 0);
}

// The cycle reaches 400 units and no further, also for what lies in the
// grid cells that straddle that circle.
TEST_F(Flight_Adapter, TargetingReachesFourHundredUnitsAndNoFurther) {
    // The distances are 100, 390 and about 396 (280·√2) for the three ships inside the range, and
    // 430, 410, about 424 and about 430 (√185000) for the four outside it, all in cells near the
    // circle. Twelve presses over three candidates reach each of them, and the set equality also
    // shows the target is never left at 0.
    Make();
    const std::set<std::uint16_t> within = {Add_Ship(100, 0, "Heron").Get_ID(), Add_Ship(0, 390, "Tern").Get_ID(),
                                            Add_Ship(280, 280, "Skua").Get_ID()};
    for (const auto& [x, y] : {std::pair{0.0, 430.0}, {410.0, 0.0}, {300.0, 300.0}, {350.0, 250.0}})
        Add_Ship(x, y, "Rock");
    state->Objects->Rebuild_Grid();
    std::set<std::uint16_t> cycled;
    for (int press = 0; press < 12; ++press) {
        Execute_Command(*adapter, 12);
        cycled.insert(player->Fields().Target_ID);
    }
    EXPECT_EQ(cycled, within);
    // The adapter's own list must hold nothing past the range, not merely leave it out of the
    // cycle.
    for (const TTarget_Candidate& c : adapter->Objects_Near(kTarget_Cycle_Range))
        EXPECT_LE(c.Distance, kTarget_Cycle_Range) << "object " << c.ID;
}

// Command 44 acts only when the target is linked and its Carrier_ID is the player's ship; for
// another carrier's fighter the order stays 0 and the HUD shows nothing.
TEST_F(Flight_Adapter, RecoverThisFighterOnlyForAFighterOfThisCarrier) {
    Make();
    TShip& other_carrier = Add_Ship(300, 0, "Osprey");
    TShip& theirs = Add_Ship(50, 0, "Wasp 9");
    theirs.Fields().Linked = true;
    theirs.Fields().Carrier_ID = other_carrier.Get_ID();
    TShip& ours = Add_Ship(40, 0, "Wasp 1");
    ours.Fields().Linked = true;
    ours.Fields().Carrier_ID = player->Get_ID();

    player->Set_Target_ID(theirs.Get_ID());
    Execute_Command(*adapter, 44);
    EXPECT_EQ(theirs.Fields().Order, 0);
    EXPECT_EQ(Last_Message(), "");
    player->Set_Target_ID(ours.Get_ID());
    Execute_Command(*adapter, 44);
    EXPECT_EQ(ours.Fields().Order, Fighter_Order_Return);
    EXPECT_EQ(Last_Message(), "Wasp 1 is returning to its bay");
}

TEST_F(Flight_Adapter, RepairKeysUseTheFirstItemOfTheirKindNotTheFirstItem) {
    Make();
    // The world's context gets the state's registry, so the ship can look up what its cargo IDs
    // are.
    world.Context.Components = &state->Registry;
    // Each item is a level-1 component with one effect of strength 10, registered and put in the
    // player's cargo; its registry ID is returned so the test can check whether it was used up.
    const auto item = [&](std::uint8_t effect) {
        TShip_Component c;
        c.Level = 1;
        c.Effects.Add_Effect(effect, 10.0, 0.0);
        const std::uint16_t id = state->Registry.Add_Component(c);
        EXPECT_TRUE(player->Add_To_Cargo(id));
        return id;
    };
    const std::uint16_t hull = item(35);
    const std::uint16_t shields = item(25);
    TShip_Component mine;
    mine.Weapon_Type = 5;
    EXPECT_TRUE(player->Add_To_Cargo(state->Registry.Add_Component(mine)));

    // Command 9 uses the item named shields and removes it from the registry, while the item named
    // hull stays; a command with nothing to use leaves the last message unchanged.
    Execute_Command(*adapter, 9);
    EXPECT_EQ(Last_Message(), "Shields energized");
    EXPECT_EQ(state->Registry.Get_Ship_Component(shields), nullptr) << "the shield item is used up";
    EXPECT_NE(state->Registry.Get_Ship_Component(hull), nullptr);
    Execute_Command(*adapter, 10);
    EXPECT_EQ(Last_Message(), "Shields energized") << "no armor item: no message";
    Execute_Command(*adapter, 42);
    EXPECT_EQ(Last_Message(), "Shields energized") << "a ship that does not lay mines keeps its mine";
}

// With no game in play, all commands 0 to 49 and target modes 1 to 5 run without a player ship.
TEST_F(Flight_Adapter, EveryCommandIsHarmlessBetweenGames) {
    Make(false);
    for (int n = 0; n <= 49; ++n) Execute_Command(*adapter, n);
    for (int mode = 1; mode <= 5; ++mode) Select_Player_Target(*adapter, mode);
    EXPECT_FALSE(adapter->Has_Player_Ship());
}

}  // namespace
}  // namespace vantorex::test
