#include "space/ai_movement.h"

#include <array>

namespace vantorex {
namespace {

constexpr std::array<std::string_view, Most_AI_Movement_Code + 1> kNames = {
    "", "Chase", "Evade", "Random", "Pattern", "Wait", "Parallel", "Behind", "Group", "Hide"};

}  // namespace

std::string_view AI_Movement_Type_Name(int code) {
    if (code < 1 || code > Most_AI_Movement_Code) return {};
    return kNames[static_cast<std::size_t>(code)];
}

int AI_Movement_Type_Code(std::string_view name) {
    for (int code = 1; code <= Most_AI_Movement_Code; ++code)
        if (kNames[static_cast<std::size_t>(code)] == name) return code;
    return 0;
}

}  // namespace vantorex
