#pragma once
// The pace at which a held key goes in again as another press (the window's
// repeat of held keys, platform/key_repeat.h): not at all, steadily once a
// simulation step, or at the keyboard's typing pace.

namespace vantorex {

enum class Key_Pace { None, Steady, Typing };

}  // namespace vantorex
