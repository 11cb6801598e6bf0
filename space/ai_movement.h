#pragma once
// The movement types an AI state can name. A state of the AI script names
// its movement type by the exact text below; the ship's mind keeps the code.
// Only the first four move the ship: the others hold the destination it has.

#include <cstdint>
#include <string_view>

namespace vantorex {

enum class AI_Movement : std::uint8_t {
    None = 0,
    Chase = 1,
    Evade = 2,
    Random = 3,
    Pattern = 4,
    Wait = 5,
    Parallel = 6,
    Behind = 7,
    Group = 8,
    Hide = 9,
};

inline constexpr int Most_AI_Movement_Code = 9;

// "Chase" for 1 ... "Hide" for 9; empty for any other code.
std::string_view AI_Movement_Type_Name(int code);

// The code whose name is exactly the text (letter case counts); 0 for any
// other text.
int AI_Movement_Type_Code(std::string_view name);

}  // namespace vantorex
