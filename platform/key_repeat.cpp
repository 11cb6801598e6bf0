#include "platform/key_repeat.h"

#include <algorithm>

namespace vantorex::platform {

namespace {

// True when the repeat is due; the next one then lies a pace on, or a pace
// from now after a stall.
bool Take(std::uint64_t& due, std::uint64_t now, std::uint64_t interval) {
    if (now < due) return false;
    due += interval;
    if (due <= now) due = now + interval;
    return true;
}

}  // namespace

void Key_Repeat::Press(int key, std::uint32_t shift, std::uint64_t now) {
    Release(key);
    held_.push_back({key, shift, now + kSteady_Interval_Ms, now + kTyping_Delay_Ms});
}

void Key_Repeat::Release(int key) {
    std::erase_if(held_, [key](const Entry& entry) { return entry.Key == key; });
}

bool Key_Repeat::Is_Down(int key) const {
    return std::any_of(held_.begin(), held_.end(), [key](const Entry& entry) { return entry.Key == key; });
}

std::vector<Key_Repeat::Held_Key> Key_Repeat::Due(std::uint64_t now) {
    std::vector<Held_Key> due;
    for (std::size_t i = 0; i < held_.size(); ++i) {
        Entry& entry = held_[i];
        Held_Key key{entry.Key, entry.Shift, i + 1 == held_.size()};
        key.Steady = Take(entry.Steady_Due, now, kSteady_Interval_Ms);
        key.Typing = Take(entry.Typing_Due, now, kTyping_Interval_Ms);
        if (key.Steady || key.Typing) due.push_back(key);
    }
    return due;
}

}  // namespace vantorex::platform
