/*
 * Tests the flight commands, the fighter panel and player targeting against Fake_Flight_Port, a
 * fake that holds ship, session and camera state and records each effect it receives as a text
 * line in its log. Command tests are tables run by Run_Command_Cases: each row gets a fresh fake,
 * an optional setup, one command number and a check of the whole log in order. Targeting tests
 * share one fake per test through the Flight_Targeting fixture. The fake's cycle index therefore
 * carries from one Select call to the next, and successive key presses continue a single walk
 * through the near list.
 */
#include "screens/flight_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "flight_port_fake.h"

namespace vantorex::test {
namespace {

using Lines = std::vector<std::string>;

// One table row: a label for failure output, the command number, an optional setup of the fake,
// and the exact log lines expected; an empty list means the command must leave no trace at all.
struct Command_Case {
    const char* what;
    int command;
    std::function<void(Fake_Flight_Port&)> prepare;
    Lines expected;
};

// A new fake for each row keeps state such as speed, radar or target from leaking into the next
// row; a null prepare runs the command on the fake's defaults.
void Run_Command_Cases(const std::vector<Command_Case>& cases) {
    for (const Command_Case& c : cases) {
        Fake_Flight_Port port;
        if (c.prepare) c.prepare(port);
        Execute_Command(port, c.command);
        EXPECT_EQ(port.log, c.expected) << c.what << " (command " << c.command << ")";
    }
}

// The speed rows imply a default of 0.5 with steps of 0.25 clamped to 0 and 1: from 0.9 a step
// clamps to 1.0 and is still announced, but from 1.0 the speed is unchanged and nothing is said.
// Time rate level n is announced as 2^(n-1)X, so level 3 says 4X and levels 4 and 1 are the ends.
// The turn rows show a step of 0.0873 rad wrapped into one turn: 6.25 + 0.0873 - 6.2832 = 0.0541.
TEST(Flight_Commands, EachKindOfCommandActsOnShipSessionCameraAndDialogs) {
    // With no item the use is still logged but its success message is not.
    const auto no_item = [](Fake_Flight_Port& p) { p.item_available = false; };
    // Returns a setup lambda that captures the level by value, so each row gets its own rate.
    const auto rate = [](int level) { return [level](Fake_Flight_Port& p) { p.time_rate = level; }; };
    Run_Command_Cases({
        {"weapon bank", 3, nullptr, {"fire 3"}},
        {"a quarter more speed", 5, nullptr, {"speed 0.7500", "\"Speed increased 25%\""}},
        {"a quarter less speed", 6, nullptr, {"speed 0.2500", "\"Speed decreased 25%\""}},
        {"more speed at full: nothing changed, nothing said", 5, [](Fake_Flight_Port& p) { p.desired_speed = 1.0; },
         {"speed 1.0000"}},
        {"less speed when stopped: nothing changed, nothing said", 6,
         [](Fake_Flight_Port& p) { p.desired_speed = 0.0; }, {"speed 0.0000"}},
        {"the last step to full is still said", 5, [](Fake_Flight_Port& p) { p.desired_speed = 0.9; },
         {"speed 1.0000", "\"Speed increased 25%\""}},
        {"full speed", 7, nullptr, {"speed 1.0000", "\"Speed set to full\""}},
        {"zero speed", 8, nullptr, {"speed 0.0000", "\"Speed set to zero\""}},
        {"repair item used", 9, nullptr, {"use kind 1", "\"Shields energized\""}},
        {"no repair item: no message", 10, no_item, {"use kind 2"}},
        {"hull repair", 11, nullptr, {"use kind 3", "\"Hull repaired\""}},
        {"clear targeting", 16, [](Fake_Flight_Port& p) { p.target = 9; }, {"target 0"}},
        {"time rate up", 17, rate(2), {"time rate 3", "\"Time Rate set to 4X\""}},
        {"time rate up at 8X: nothing, no message", 17, rate(4), {}},
        {"time rate down", 18, rate(2), {"time rate 1", "\"Time Rate set to 1X\""}},
        {"time rate down at 1X: nothing, no message", 18, rate(1), {}},
        {"radar mode next", 19, nullptr, {"radar 2", "\"Radar set to 300 ls range\""}},
        {"radar mode wraps after 4", 19, [](Fake_Flight_Port& p) { p.radar = 4; },
         {"radar 1", "\"Radar set to entire system\""}},
        {"game menu", 20, nullptr, {"game menu"}},
        {"quadrant map", 21, nullptr, {"galaxy map"}},
        {"system map", 22, nullptr, {"system map"}},
        {"missions", 23, nullptr, {"mission status"}},
        {"inventory", 24, nullptr, {"inventory"}},
        {"ship status", 25, nullptr, {"ship status"}},
        {"first view", 26, nullptr, {"camera 1"}},
        {"last view", 33, nullptr, {"camera 8"}},
        {"grid flips", 34, [](Fake_Flight_Port& p) { p.grid = true; }, {"grid off"}},
        {"pause flips", 35, nullptr, {"paused"}},
        {"pause flips back", 35, [](Fake_Flight_Port& p) { p.paused = true; }, {"running"}},
        {"brighter", 36, nullptr, {"brightness 1"}},
        {"darker", 37, nullptr, {"brightness -1"}},
        {"readout horizontal", 38, nullptr, {"readout 2", "\"Ship Readout set to horizontal\""}},
        {"readout wraps to vertical", 38, [](Fake_Flight_Port& p) { p.readout = 2; },
         {"readout 1", "\"Ship Readout set to vertical\""}},
        {"shuttle hidden or disabled", 39, nullptr, {}},
        {"shuttle", 39, [](Fake_Flight_Port& p) { p.shuttle = true; }, {"shuttle"}},
        {"turn left", 40, nullptr, {"heading 1.0873"}},
        {"turn left past a full turn", 40, [](Fake_Flight_Port& p) { p.heading = p.facing = 6.25; },
         {"heading 0.0541"}},
        {"turn right below zero", 41, [](Fake_Flight_Port& p) { p.heading = p.facing = 0.0; }, {"heading 6.1959"}},
        {"lay mine", 42, nullptr, {"use kind 4", "\"Mine away!\""}},
        {"recover all", 43, nullptr, {"order all 1", "\"All fighters are returning to our ship\""}},
        {"recover this fighter", 44, [](Fake_Flight_Port& p) { p.own_fighter = "Wasp 2"; },
         {"order target 1", "\"Wasp 2 is returning to its bay\""}},
        {"recover a fighter of another carrier: nothing", 44, nullptr, {}},
        {"attack my target", 45, nullptr, {"order all 2", "\"All fighters have received new target\""}},
        {"form up", 46, nullptr, {"order all 3", "\"All fighters are forming up on us\""}},
        {"break and attack", 47, nullptr, {"order all 0", "\"To all fighters - Break and Attack!\""}},
        {"launch fighter", 48, nullptr, {"use kind 5", "\"Fighter launched!\""}},
        {"no launch while the bay is empty", 48, no_item, {"use kind 5"}},
        {"number below the table", 0, nullptr, {}},
        {"number past the table", 49, nullptr, {}},
    });
}

// The wanted heading never leads the ship by half a turn: past that the ship
// would steer the short way round, against the key.
TEST(Flight_Commands, ATurnKeyNeverLeadsTheShipByHalfATurn) {
    // Sets facing and heading separately so the wanted heading can lead the ship. With facing 1.0
    // and heading 4.1 the lead is 3.1 rad; one more step would make it 3.1873, past pi, so left is
    // held while right goes back to 4.0127. The 0.1 and 3.2832 rows are the same geometry measured
    // the other way round. The last row's facing is two full turns plus 0.1, so facing must be
    // reduced by whole turns before the lead is judged.
    const auto lead = [](double facing, double heading) {
        return [facing, heading](Fake_Flight_Port& p) {
            p.facing = facing;
            p.heading = heading;
        };
    };
    Run_Command_Cases({
        {"left at 177.6 degrees ahead: held", 40, lead(1.0, 4.1), {}},
        {"right from there comes back", 41, lead(1.0, 4.1), {"heading 4.0127"}},
        {"left at 172.6 degrees ahead still turns", 40, lead(1.0, 4.0127), {"heading 4.1000"}},
        {"right at 177.6 degrees ahead across north: held", 41, lead(0.1, 3.2832), {}},
        {"left from there comes back", 40, lead(0.1, 3.2832), {"heading 3.3705"}},
        {"left with the ship's heading past two full turns", 40, lead(6.3832 + 6.2832, 3.1), {"heading 3.1873"}},
    });
}

// A key held for ten seconds repeats every 20 ms step; a heavy hull turning
// 0.05 rad a step falls behind, yet turns the way of the key all the time.
TEST(Flight_Commands, AHeldTurnKeyTurnsASlowShipOneWayOnly) {
    constexpr double kTwo_Pi = 6.283185307179586, kPi = 3.141592653589793;
    // std::remainder gives the lead in [-pi, pi], so a heading just across zero counts as a small
    // lead and not as nearly a full turn.
    const auto lead = [&](double to, double from) { return std::remainder(to - from, kTwo_Pi); };
    for (const int command : {40, 41}) {
        Fake_Flight_Port port;
        double turned = 0.0;
        for (int step = 0; step < 500; ++step) {
            Execute_Command(port, command);
            const double d = lead(port.heading, port.facing);
            // The simulated hull turns at most 0.05 rad a step toward the heading, or the whole
            // lead if that is smaller.
            const double swing = std::abs(d) <= 0.05 ? d : (d > 0 ? 0.05 : -0.05);
            ASSERT_LT(std::abs(d), kPi) << command << " step " << step;
            // The swing's sign must match the key: positive for 40 (left) and negative for 41
            // (right).
            ASSERT_GT(swing * (command == 40 ? 1.0 : -1.0), 0.0) << command << " step " << step;
            // Adding a full turn before fmod keeps facing in [0, 2pi) when a right swing passes
            // zero.
            port.facing = std::fmod(port.facing + swing + kTwo_Pi, kTwo_Pi);
            turned += swing;
        }
        // 500 steps of 0.05 give 25 rad only if the heading stayed at least 0.05 ahead in the
        // key's direction on every step, so the ship never slowed or reversed.
        EXPECT_NEAR(std::abs(turned), 500 * 0.05, 1e-9) << command;
    }
}

// Without the ship, commands that act on it log nothing, while the game menu and pause, which do
// not need it, still act.
TEST(Flight_Commands, WithoutThePlayersShipOnlyTheShipCommandsStayQuiet) {
    const auto no_ship = [](Fake_Flight_Port& p) { p.ship_exists = false; };
    Run_Command_Cases({
        {"fire", 1, no_ship, {}},
        {"speed", 5, no_ship, {}},
        {"target", 12, no_ship, {}},
        {"turn", 40, no_ship, {}},
        {"fighters", 43, no_ship, {}},
        {"the game menu still opens", 20, no_ship, {"game menu"}},
        {"the pause still flips", 35, no_ship, {"paused"}},
    });
}

// Seven rows from -1 to 5 are clicked, but only five orders are logged, in panel order; the other
// two rows log nothing.
TEST(Flight_Commands, FighterPanelRowsRunTheFiveFighterOrders) {
    Fake_Flight_Port port;
    port.own_fighter = "Wasp 1";
    for (int row = -1; row <= 5; ++row) Fighter_Control_Click(port, row);
    EXPECT_EQ(port.log, (Lines{"order all 1", "\"All fighters are returning to our ship\"", "order target 1",
                               "\"Wasp 1 is returning to its bay\"", "order all 2",
                               "\"All fighters have received new target\"", "order all 3",
                               "\"All fighters are forming up on us\"", "order all 0",
                               "\"To all fighters - Break and Attack!\""}));
}

// ---- Targeting

TTarget_Candidate Object(std::uint16_t id) { return {id, false, false, 50.0}; }
// The distance defaults to 50, so only the nearest-enemy tests need to give one.
TTarget_Candidate Ship(std::uint16_t id, bool hostile, double distance = 50.0) {
    return {id, true, hostile, distance};
}

// Select returns the port's target after the call so a test can chain picks.
struct Flight_Targeting : testing::Test {
    Fake_Flight_Port port;
    // Selects and answers the target; the cycle index is in the port.
    std::uint16_t Select(int mode) {
        Select_Player_Target(port, mode);
        return port.target;
    }
};

// The cycle index is the 1-based position of the last pick: 7 is entry 2. After 8 the walk wraps
// and skips own ship 1 again. The walk's query range is recorded as 400.
TEST_F(Flight_Targeting, NextAnyCyclesPastTheOwnShipAndWraps) {
    port.near = {Ship(1, false), Object(7), Ship(8, true)};
    EXPECT_EQ(Select(1), 7);
    EXPECT_EQ(port.cycle_index, 2);
    EXPECT_EQ(Select(1), 8);
    EXPECT_EQ(Select(1), 7);
    EXPECT_DOUBLE_EQ(port.last_range, 400.0);
}

// Mode 2 picks non-hostile ships and mode 3 picks hostile ones, and both skip objects and the own
// ship. The index is shared between modes: mode 3 starts after 7 at entry 4, so it finds 8 and
// then wraps to 6.
TEST_F(Flight_Targeting, NextAllyAndEnemyPickShipsByHostility) {
    port.near = {Ship(1, false), Object(5), Ship(6, true), Ship(7, false), Ship(8, true)};
    EXPECT_EQ(Select(2), 7);
    EXPECT_EQ(Select(2), 7) << "the only ally comes round again";
    EXPECT_EQ(Select(3), 8);
    EXPECT_EQ(Select(3), 6);
}

// The walk moves the index to the own ship's entry but never selects it, so the old target 42
// stays.
TEST_F(Flight_Targeting, OnlyTheOwnShipInRangeLeavesTheTargetAsItWas) {
    port.target = 42;
    port.near = {Ship(1, false)};
    EXPECT_EQ(Select(1), 42);
    EXPECT_EQ(port.cycle_index, 1) << "the index still moves to where the walk stopped";
    EXPECT_EQ(Select(3), 42);
}

// With an empty list no mode moves the index or the target.
TEST_F(Flight_Targeting, NothingInRangeChangesNothing) {
    port.target = 42;
    port.cycle_index = 3;
    for (int mode = 1; mode <= 4; ++mode) EXPECT_EQ(Select(mode), 42) << "mode " << mode;
    EXPECT_EQ(port.cycle_index, 3);
}

// A target that left the system is let go: each frame, and by a target key
// even when the key finds nothing new. One still in the system stays.
TEST_F(Flight_Targeting, ATargetNoLongerInTheSystemIsLetGo) {
    // The ids in gone mark targets no longer in the system. A target that is merely absent from
    // the near list, the far-off row, is kept.
    const struct {
        const char* what;
        bool gone;
        std::vector<TTarget_Candidate> near;
        int mode;  // 0: the frame's check alone
        std::uint16_t after;
    } cases[] = {
        {"the frame, target gone", true, {}, 0, 0},
        {"the frame, target still there", false, {}, 0, 42},
        {"nearest enemy with nothing near, target gone", true, {}, 4, 0},
        {"nearest enemy with nothing near, target far off", false, {}, 4, 42},
        {"next of any with only the own ship near, target gone", true, {Ship(1, false)}, 1, 0},
        {"next enemy finds one, target gone", true, {Ship(1, false), Ship(9, true)}, 3, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        port = Fake_Flight_Port{};
        port.target = 42;
        if (c.gone) port.gone.insert(42);
        port.near = c.near;
        if (c.mode == 0)
            Forget_Vanished_Target(port);
        else
            Select_Player_Target(port, c.mode);
        EXPECT_EQ(port.target, c.after);
    }
    // Without the player's ship nothing is touched.
    port = Fake_Flight_Port{};
    port.target = 42;
    port.gone.insert(42);
    port.ship_exists = false;
    Forget_Vanished_Target(port);
    EXPECT_EQ(port.target, 42);
}

// Own ship 1 is skipped although hostile and at distance 0, and non-hostile ship 6 is skipped
// although at 10. Ships 7 and 8 tie at 80, and only a strictly nearer one replaces the earlier, so
// 7 wins.
TEST_F(Flight_Targeting, NearestEnemyIsStrictlyNearestAndAnEarlierTieStays) {
    port.target = 42;
    port.near = {Ship(1, true, 0.0), Ship(5, true, 120.0), Ship(6, false, 10.0), Ship(7, true, 80.0),
                 Ship(8, true, 80.0)};
    EXPECT_EQ(Select(4), 7);
    port.near = {Ship(1, true, 0.0), Ship(6, false, 10.0), Object(9)};
    EXPECT_EQ(Select(4), 7) << "no enemy: the target is unchanged";
}

// A stale index is reduced modulo the list's length before the walk steps on from it.
TEST_F(Flight_Targeting, AnIndexLeftFromALongerListIsReducedToTheShorterOne) {
    port.near = {Ship(1, false), Object(7), Object(8)};
    port.cycle_index = 7;  // 7 mod 3 = 1: the walk starts at entry 2
    EXPECT_EQ(Select(1), 7);
    EXPECT_EQ(port.cycle_index, 2);
    port.cycle_index = -1;  // -1 mod 3 = 2: entry 3
    EXPECT_EQ(Select(1), 8);
    EXPECT_EQ(port.cycle_index, 3);
}

}  // namespace
}  // namespace vantorex::test
