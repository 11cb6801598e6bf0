#pragma once
// Which key command a key press runs in flight. The 48 bindings are Windows
// virtual-key codes (1000 + code for the key with Ctrl, -1 unbound); when
// several commands share a key the highest-numbered one runs, so a player's
// own binding added late in the list beats an old default. Escape always
// opens the game menu, and in the free camera the numeric-pad plus and minus
// and the Up and Down arrows steer the camera before any binding is looked
// at.

#include <cstdint>
#include <functional>

#include "foundation/key_pace.h"
#include "ui/display_class.h"

namespace vantorex {

inline constexpr int kKey_Command_Count = 48;
inline constexpr std::int32_t kCtrl_Key_Offset = 1000;

// The binding of command 1 .. 48.
using TKey_Binding_Lookup = std::function<std::int32_t(int command)>;
// The bindings of the machine options (every key unbound without them).
TKey_Binding_Lookup Machine_Key_Bindings();

// The binding value of a press: its code, with the Ctrl offset when Ctrl is
// down, as the bindings store it.
std::int32_t Key_Binding_Value(std::uint16_t key, TShiftState shift);
// Whether the press is the key bound to the command in the machine options;
// a key with no code never is, so an unbound (0) command is never pressed.
bool Is_Command_Key(int command, std::uint16_t key, TShiftState shift);

// The highest command bound to the value; 0 when none is.
int Find_Bound_Command(const TKey_Binding_Lookup& binding, std::int32_t value);

enum class TKey_Action { None, Command, Game_Menu, Camera_Offset };

struct TKey_Decision {
    TKey_Action Action = TKey_Action::None;
    int Command = 0;  // with Command
    // With Camera_Offset: what the free camera's distance and height gain.
    double Distance_Change = 0.0;
    double Height_Change = 0.0;
    // The key goes no further (no child control sees it).
    bool Consume = false;
    // What the key handler answers: a bound command ran.
    bool Handled = false;
};

struct TKey_Situation {
    bool In_Game = false;
    bool Dialog_Open = false;
    int Camera_Mode = 0;
};

TKey_Decision Decide_Key(const TKey_Situation& situation, std::uint16_t key, TShiftState shift,
                         const TKey_Binding_Lookup& binding);

// The commands that go on acting while their key is held: the four weapon
// banks and the two turns. The rest act once a press: a held speed or time
// rate key steps once, a held repair key uses one item.
bool Command_Repeats(int command);
// "Turn Left" and "Turn Right".
bool Command_Turns(int command);

// The pace of a held key's repeats (platform/key_repeat.h). In flight every
// held key whose press fires a bank or moves the free camera acts again at
// the steady pace, once a step, and every held turn key at the keyboard's
// own (typing) pace, however many keys are held; other keys do not repeat. Over a dialog, or out of a game, only the key pressed
// last repeats (`latest`), at the typing pace.
Key_Pace Key_Repeat_Pace(const TKey_Situation& situation, std::uint16_t key, TShiftState shift,
                                   const TKey_Binding_Lookup& binding, bool latest);

}  // namespace vantorex
