/*
 * Tests the pure key rules that turn a situation (in game, dialog open, camera number), a key, its
 * shift state and a binding lookup into a decision or a repeat pace. Bindings builds each lookup
 * from the default keys with a few commands moved, so every case states only what it changes.
 * Decide_Key is checked for the action, the command, whether the key is consumed and handled, and
 * any camera change. Key_Repeat_Pace is checked for which held keys repeat and how fast, and
 * Find_Bound_Command and Decide_Key for an empty lookup.
 */
#include "screens/key_commands.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/machine_options.h"
#include "platform/input_event.h"
#include "platform/key_codes.h"

namespace vantorex::test {
namespace {

// The default bindings with some changed.
TKey_Binding_Lookup Bindings(std::map<int, std::int32_t> changed = {}) {
    // The map is captured by value, so the lookup still works after the argument is gone; any
    // command number not in it falls back to its default key.
    return [changed](int n) {
        const auto it = changed.find(n);
        return it != changed.end() ? it->second : TMachine_Options::Default_Key(n);
    };
}

// Each case's expected decision; distance and height default to 0, so only the free camera's
// offset cases need to give them.
struct Key_Case {
    const char* what;
    TKey_Situation situation;
    std::uint16_t key;
    TShiftState shift;
    std::map<int, std::int32_t> changed;
    TKey_Action action;
    int command;
    bool consumed;
    bool handled;
    double distance = 0.0;
    double height = 0.0;
};

TEST(Key_Commands, DispatchRules) {
    // Camera 1 is the free camera, whose plus, minus, Up and Down keys move the view; camera 7
    // stands for any other.
    const TKey_Situation flying{true, false, 7};
    const TKey_Situation free_camera{true, false, 1};
    // In the "higher of two commands" case, Q keeps its default command and command 30 is moved
    // onto Q as well, so the lookup must prefer 30. The camera cases report neither consumed nor
    // handled even when the key is also bound to a command.
    const std::vector<Key_Case> cases = {
        {"a bound key runs its command", flying, 'R', 0, {}, TKey_Action::Command, 19, true, true},
        {"Ctrl + R runs the Ctrl binding, not R's", flying, 'R', ssCtrl, {}, TKey_Action::Command, 43, true, true},
        {"Ctrl with a key bound only without Ctrl", flying, 'Q', ssCtrl, {}, TKey_Action::None, 0, false, false},
        {"Shift runs nothing", flying, 'R', ssShift, {}, TKey_Action::None, 0, false, false},
        {"Ctrl wins over Shift", flying, 'R', ssCtrl | ssShift, {}, TKey_Action::Command, 43, true, true},
        {"an unbound key", flying, 'J', 0, {}, TKey_Action::None, 0, false, false},
        {"the higher of two commands on one key runs", flying, 'Q', 0, {{30, 'Q'}}, TKey_Action::Command, 30,
         true, true},
        // Both ends of the command numbers are looked up.
        {"command 1", flying, 'J', 0, {{1, 'J'}}, TKey_Action::Command, 1, true, true},
        {"the last command", flying, 'J', 0, {{kKey_Command_Count, 'J'}}, TKey_Action::Command, kKey_Command_Count,
         true, true},
        {"not in game", {false, false, 7}, 'R', 0, {}, TKey_Action::None, 0, false, false},
        {"a dialog open", {true, true, 7}, 'R', 0, {}, TKey_Action::None, 0, false, false},
        {"a dialog open hides Escape too", {true, true, 7}, VK_ESCAPE, 0, {}, TKey_Action::None, 0,
         false, false},
        {"Escape opens the game menu over any binding and reports nothing ran", flying, VK_ESCAPE, 0,
         {{5, VK_ESCAPE}}, TKey_Action::Game_Menu, 0, true, false},
        {"key 192 runs nothing even when bound", flying, VK_OEM_3, 0, {{5, VK_OEM_3}},
         TKey_Action::None, 0, false, false},
        {"free camera: numeric-pad plus moves away", free_camera, VK_ADD, 0, {{5, VK_ADD}},
         TKey_Action::Camera_Offset, 0, false, false, 1.0, 0.0},
        {"free camera: numeric-pad minus", free_camera, VK_SUBTRACT, 0, {}, TKey_Action::Camera_Offset, 0,
         false, false, -1.0, 0.0},
        {"free camera: Up never reaches its command", free_camera, VK_UP, 0, {{40, VK_UP}},
         TKey_Action::Camera_Offset, 0, false, false, 0.0, 1.0},
        {"free camera: Down", free_camera, VK_DOWN, 0, {}, TKey_Action::Camera_Offset, 0, false, false,
         0.0, -1.0},
        {"free camera: other keys run their commands", free_camera, VK_LEFT, 0, {},
         TKey_Action::Command, 40, true, true},
        {"another camera: Up runs its command", flying, VK_UP, 0, {{40, VK_UP}},
         TKey_Action::Command, 40, true, true},
        // The key editor leaves a command whose key was taken with 0, and Ctrl
        // with a key it cannot bind gives 1000: neither is a working key, so a
        // key the keyboard map has no code for must not run them.
        {"a key with no code never runs a command left with no key", flying, 0, 0, {{10, 0}},
         TKey_Action::None, 0, false, false},
        {"nor Ctrl with it a command bound to Ctrl alone", flying, 0, ssCtrl, {{10, 1000}}, TKey_Action::None, 0,
         false, false},
    };
    // Each case builds its own lookup, so one case's changed keys never reach the next.
    for (const Key_Case& c : cases) {
        const TKey_Decision d = Decide_Key(c.situation, c.key, c.shift, Bindings(c.changed));
        EXPECT_EQ(d.Action, c.action) << c.what;
        EXPECT_EQ(d.Command, c.command) << c.what;
        EXPECT_EQ(d.Consume, c.consumed) << c.what;
        EXPECT_EQ(d.Handled, c.handled) << c.what;
        EXPECT_DOUBLE_EQ(d.Distance_Change, c.distance) << c.what;
        EXPECT_DOUBLE_EQ(d.Height_Change, c.height) << c.what;
    }
}

// The latest flag says whether the key was the one pressed last. In flight, a bank or free-camera
// key repeats Steady whether or not it was last, and a turn repeats at Typing pace. Speed, time
// rate, shield repair, pause and unbound keys fire only once per press. With a dialog open or at
// the title, only the key pressed last repeats.
TEST(Key_Commands, InFlightHeldFireAndCameraKeysRepeatEveryStepTurnsAtTheKeyboardsPaceTheRestOncePerPress) {
    const TKey_Situation flying{true, false, 7};
    const TKey_Situation free_camera{true, false, 1};
    constexpr auto Steady = Key_Pace::Steady, Typing = Key_Pace::Typing,
                   Once = Key_Pace::None;
    const struct {
        const char* what;
        TKey_Situation situation;
        std::uint16_t key;
        TShiftState shift;
        std::map<int, std::int32_t> changed;
        bool latest;
        Key_Pace pace;
    } cases[] = {
        {"bank 1, not the key pressed last", flying, '1', 0, {}, false, Steady},
        {"bank 4", flying, '4', 0, {}, false, Steady},
        {"turn left, not the key pressed last", flying, VK_LEFT, 0, {}, false, Typing},
        {"turn right", flying, VK_RIGHT, 0, {}, true, Typing},
        {"a turn rebound to A", flying, 'A', 0, {{40, 'A'}}, false, Typing},
        {"a bank rebound to the Left key", flying, VK_LEFT, 0, {{1, VK_LEFT}, {40, 0}}, false, Steady},
        {"speed up steps once a press", flying, VK_OEM_6, 0, {}, true, Once},
        {"full speed", flying, VK_OEM_5, 0, {}, true, Once},
        {"time rate up", flying, VK_OEM_PLUS, 0, {}, true, Once},
        {"time rate down", flying, VK_OEM_MINUS, 0, {}, true, Once},
        {"a shield repair uses one item a press", flying, 'Q', 0, {}, true, Once},
        {"pause", flying, VK_SPACE, 0, {}, true, Once},
        {"an unbound key", flying, 'J', 0, {}, true, Once},
        {"Ctrl with a bank key runs no bank", flying, '1', ssCtrl, {}, true, Once},
        {"the free camera's height", free_camera, VK_UP, 0, {}, false, Steady},
        {"the free camera's distance", free_camera, VK_SUBTRACT, 0, {}, false, Steady},
        {"a dialog open: the key pressed last", {true, true, 7}, VK_BACK, 0, {}, true, Typing},
        {"a dialog open: a bank key held before", {true, true, 7}, '1', 0, {}, false, Once},
        {"the title: the key pressed last", {false, false, 0}, 'A', 0, {}, true, Typing},
        {"the title: another held key", {false, false, 0}, 'B', 0, {}, false, Once},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Key_Repeat_Pace(c.situation, c.key, c.shift, Bindings(c.changed), c.latest), c.pace) << c.what;
}

// A default-constructed lookup is empty; with it nothing is found and no key does anything,
// instead of the call failing.
TEST(Key_Commands, WithoutBindingsNothingRuns) {
    EXPECT_EQ(Find_Bound_Command({}, 'R'), 0);
    const TKey_Decision d = Decide_Key({true, false, 7}, 'R', 0, {});
    EXPECT_EQ(d.Action, TKey_Action::None);
}

}  // namespace
}  // namespace vantorex::test
