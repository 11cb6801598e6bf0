#pragma once
// The text of a play script, read into commands before the game starts, so
// that a mistyped line stops the run before anything was played. One command
// a line; "#" outside double quotes starts a comment; names in double quotes
// may hold spaces (\" and \\ inside them stand for " and \).
//
//   frames N | frames N unseen     wait "DIALOG" | wait flight
//   click "DIALOG" "CONTROL"       select "DIALOG" "LIST" N
//   click X Y | rclick X Y | move X Y
//   key NAME | hold KEYS N | hold KEYS N unseen | type "TEXT"
//   press KEYS | release KEYS
//   shot PATH | state PATH         expect "DIALOG" | expect flight
//   quit
//
// Key names are the game's virtual-key names (A-Z, 0-9, F1-F12, ESCAPE,
// RETURN, SPACE, TAB, BACK, LEFT, RIGHT, UP, DOWN, PRIOR, NEXT, HOME, END,
// INSERT, DELETE, ADD, SUBTRACT) or a code in decimal, after any of CTRL+,
// SHIFT+ and ALT+. KEYS is one such name or several joined by "+" and held
// together ("1+LEFT", "CTRL+1+2": the modifiers go with every key).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorex {

enum class TScript_Op {
    Frames,
    Wait_Dialog,
    Wait_Flight,
    Click_Control,
    Select_Row,
    Click_At,
    Right_Click_At,
    Move_To,
    Key,
    Hold,
    Press,
    Release,
    Type,
    Shot,
    State,
    Expect_Dialog,
    Expect_Flight,
    Quit,
};

// A key as the window reports it: a virtual-key code and the shift bits
// (platform/input_event.h).
struct TScript_Key {
    int Code = 0;
    std::uint32_t Shift = 0;
    friend bool operator==(const TScript_Key&, const TScript_Key&) = default;
};

struct TScript_Command {
    int Line = 0;  // from 1
    TScript_Op Op = TScript_Op::Quit;
    long long Count = 0;      // frames N, hold N, select's row N
    bool Unseen = false;      // frames N unseen, hold NAME N unseen: run, not drawn
    int X = 0, Y = 0;         // click, rclick, move
    std::string Dialog;       // wait, click, select, expect
    std::string Control;      // click, select
    std::string Path;         // shot, state
    std::vector<TScript_Key> Keys;  // key: one; hold, press, release: those held together; type: one a character
    std::string Key_Text;           // key, hold, press, release: the keys as written
};

struct TScript_Parse_Error {
    int Line = 0;
    std::string Message;
};

// The commands of a whole script; nothing and the first bad line's number
// and reason when a line cannot be read.
std::optional<std::vector<TScript_Command>> Parse_Play_Script(std::string_view text, TScript_Parse_Error& error);

// A key name with its CTRL+, SHIFT+ and ALT+ in front ("CTRL+S", "221");
// nothing and the reason when it names no key.
std::optional<TScript_Key> Parse_Key_Name(std::string_view name, std::string& error);

// Keys held together: the modifiers in front, then one or more key names
// joined by "+" ("1+LEFT", "CTRL+1+2"), each key once; nothing and the
// reason otherwise.
std::optional<std::vector<TScript_Key>> Parse_Key_Chord(std::string_view name, std::string& error);

// The key a player presses for a character (capitals and the upper signs of
// a US keyboard with Shift); nothing for a character no key gives.
std::optional<TScript_Key> Key_For_Character(char c);

}  // namespace vantorex
