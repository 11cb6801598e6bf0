#include "screens/key_commands.h"

#include "foundation/machine_options.h"
#include "foundation/virtual_keys.h"

namespace vantorex {

namespace {

// The key left of "1" on a US keyboard never runs a command, whatever is
// bound to it.
constexpr std::uint16_t kConsole_Key = VK_OEM_3;
// The free camera's view.
constexpr int kFree_Camera_Mode = 1;

}  // namespace

TKey_Binding_Lookup Machine_Key_Bindings() {
    return [](int command) -> std::int32_t {
        if (!Machine_Options) return TMachine_Options::Unbound_Key;
        return Machine_Options->Key(command);
    };
}

std::int32_t Key_Binding_Value(std::uint16_t key, TShiftState shift) {
    return key + ((shift & ssCtrl) ? kCtrl_Key_Offset : 0);
}

bool Is_Command_Key(int command, std::uint16_t key, TShiftState shift) {
    return Machine_Options && key != 0 && Machine_Options->Key(command) == Key_Binding_Value(key, shift);
}

int Find_Bound_Command(const TKey_Binding_Lookup& binding, std::int32_t value) {
    if (!binding) return 0;
    for (int n = kKey_Command_Count; n >= 1; --n) {
        if (binding(n) == value) return n;
    }
    return 0;
}

TKey_Decision Decide_Key(const TKey_Situation& situation, std::uint16_t key, TShiftState shift,
                         const TKey_Binding_Lookup& binding) {
    TKey_Decision decision;
    if (!situation.In_Game || situation.Dialog_Open) return decision;
    // A key the keyboard map gives no code names no key, so it never runs a
    // command the key editor left without one (0, or Ctrl with nothing).
    if (key == 0) return decision;
    const auto run = [&](std::int32_t value) {
        const int n = Find_Bound_Command(binding, value);
        if (n == 0) return;
        decision.Action = TKey_Action::Command;
        decision.Command = n;
        decision.Consume = true;
        decision.Handled = true;
    };
    if ((shift & ssCtrl) != 0) {
        run(kCtrl_Key_Offset + key);
        return decision;
    }
    if ((shift & ssShift) != 0) return decision;
    if (key == VK_ESCAPE) {
        decision.Action = TKey_Action::Game_Menu;
        decision.Consume = true;
        return decision;
    }
    if (key == kConsole_Key) return decision;
    if (situation.Camera_Mode == kFree_Camera_Mode) {
        double distance = 0.0, height = 0.0;
        switch (key) {
            case VK_ADD: distance = 1.0; break;
            case VK_SUBTRACT: distance = -1.0; break;
            case VK_UP: height = 1.0; break;
            case VK_DOWN: height = -1.0; break;
            default: break;
        }
        if (distance != 0.0 || height != 0.0) {
            decision.Action = TKey_Action::Camera_Offset;
            decision.Distance_Change = distance;
            decision.Height_Change = height;
            return decision;
        }
    }
    run(key);
    return decision;
}

bool Command_Repeats(int command) {
    constexpr int kLast_Bank = 4;
    return (command >= 1 && command <= kLast_Bank) || Command_Turns(command);
}

bool Command_Turns(int command) {
    constexpr int kTurn_Left = 40, kTurn_Right = 41;
    return command == kTurn_Left || command == kTurn_Right;
}

Key_Pace Key_Repeat_Pace(const TKey_Situation& situation, std::uint16_t key, TShiftState shift,
                                   const TKey_Binding_Lookup& binding, bool latest) {
    if (!situation.In_Game || situation.Dialog_Open) return latest ? Key_Pace::Typing : Key_Pace::None;
    const TKey_Decision decision = Decide_Key(situation, key, shift, binding);
    if (decision.Action == TKey_Action::Camera_Offset) return Key_Pace::Steady;
    if (decision.Action != TKey_Action::Command || !Command_Repeats(decision.Command)) return Key_Pace::None;
    // A turn moves the wanted heading 5 degrees a command. Once a step that
    // is 250 degrees a second, faster than the starting hulls turn, and a
    // tap of a tenth of a second turned the ship 25 degrees: players overshot
    // whatever they aimed at. At the keyboard's own pace a tap turns 5
    // degrees and a held key 125 degrees a second after half a second, as
    // players know it from the keyboard, but for every turn key that is
    // down, not only the last one pressed.
    return Command_Turns(decision.Command) ? Key_Pace::Typing : Key_Pace::Steady;
}

}  // namespace vantorex
