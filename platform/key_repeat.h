#pragma once
// The repeat of held keys, made by the game rather than by the keyboard.
// The keyboard's own repeat goes to the last key pressed only: holding the
// fire key and then pressing a turn key stops the fire, and the turn key's
// repeat stops when the fire key is pressed in its turn. Here every key that
// is down repeats, each on its own clock, at one of two paces; whoever takes
// the repeats says which pace a key goes at:
//
//  - steady: one repeat every 20 ms from the press, the length of one step
//    of the simulation, for keys that act for as long as they are held
//    (firing): a held key then acts once a step, as if the game looked at
//    it every step;
//  - typing: the keyboard's own pace, the first repeat half a second after
//    the press and then one every 40 ms (25 a second), so that a tap types
//    one letter, or turns the ship one step.
//
// The clock is whatever the game loop runs on: real time in play, the 20 ms
// step of scripted play, where a key pressed before a frame's clock step
// repeats steadily before each later frame, and a script replays exactly.

#include <cstdint>
#include <vector>

#include "foundation/key_pace.h"

namespace vantorex::platform {

class Key_Repeat {
public:
    static constexpr std::uint64_t kSteady_Interval_Ms = 20;
    static constexpr std::uint64_t kTyping_Delay_Ms = 500;
    static constexpr std::uint64_t kTyping_Interval_Ms = 40;

    struct Held_Key {
        int Key = 0;
        std::uint32_t Shift = 0;  // as the press had it
        // The key pressed last of those down: the one the keyboard itself
        // would repeat, and the one typing wants repeated.
        bool Latest = false;
        // Which of the two paces has a repeat due now.
        bool Steady = false;
        bool Typing = false;
        bool Due(Key_Pace pace) const {
            return pace == Key_Pace::Steady ? Steady : pace == Key_Pace::Typing ? Typing : false;
        }
    };

    // A key goes down at `now` (milliseconds). A key already down starts
    // over, and becomes the latest.
    void Press(int key, std::uint32_t shift, std::uint64_t now);
    // A key comes up; nothing when it is not down.
    void Release(int key);
    // Every key comes up (the window lost the keyboard, and the releases
    // would go elsewhere).
    void Release_All() { held_.clear(); }
    bool Is_Down(int key) const;
    bool Any_Down() const { return !held_.empty(); }

    // The keys with a repeat of either pace due at `now`, in the order they
    // were pressed. Each pace gives a key at most one repeat a call: after a
    // stall (a long frame, a load) a key repeats once and keeps its pace
    // from then on, with no burst of the repeats it missed.
    std::vector<Held_Key> Due(std::uint64_t now);

private:
    struct Entry {
        int Key = 0;
        std::uint32_t Shift = 0;
        std::uint64_t Steady_Due = 0;
        std::uint64_t Typing_Due = 0;
    };
    std::vector<Entry> held_;  // in the order pressed; the last is the latest
};

}  // namespace vantorex::platform
