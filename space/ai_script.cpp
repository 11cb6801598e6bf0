/*
 * Answers the AI mind's questions from the loaded script. It gives 1-based lookups of patterns, AI
 * types and states, which return null outside their range. It makes weighted random draws of a
 * state by distance and of a used pattern, and it walks along a pattern's offsets. Pattern, type
 * and state indices all pass through Item_At.
 */
#include "space/ai_script.h"

#include <cmath>
#include <limits>

#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "space/ai_movement.h"

namespace vantorex {
namespace {

// Random_Range(1, sum) for a sum that may pass the 32-bit range (65535
// states of chance 65535 each): the same draw where the sum fits.
std::int64_t Draw_Up_To(Game_Random& random, std::int64_t sum) { return 1 + random.Below(sum); }

template <class Item>
const Item* Item_At(const std::vector<Item>& items, int index) {
    // Example: with three items, 1 .. 3 map to [0] .. [2], while 0, 4 and negatives give null.
    if (index < 1 || index > static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(index - 1)];
}

template <class Item>
int Last_Named(const std::vector<Item>& items, std::string_view name) {
    // Searching from the end makes the last of duplicate names win.
    for (std::size_t i = items.size(); i > 0; --i)
        if (items[i - 1].Name == name) return static_cast<int>(i);
    return 0;
}

}  // namespace

double Distance_2D(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

const TAI_Pattern* TAI_Script::Get_Pattern(int pattern) const { return Item_At(Patterns, pattern); }

const TAI_Type* TAI_Script::Get_AI_Type(int type) const { return Item_At(AI_Types, type); }

const TAI_State* TAI_Script::Get_State(int type, int state) const {
    const TAI_Type* ai_type = Get_AI_Type(type);
    return ai_type ? Item_At(ai_type->States, state) : nullptr;
}

int TAI_Script::Find_AI_Type(std::string_view name) const { return Last_Named(AI_Types, name); }

int TAI_Script::Find_Pattern(std::string_view name) const { return Last_Named(Patterns, name); }

TAI_State_Choice TAI_Script::Choose_State(int type, double distance, Game_Random& random) const {
    const TAI_Type* ai_type = Get_AI_Type(type);
    if (ai_type == nullptr) return {};
    const auto in_band = [distance](const TAI_State& state) {
        return state.Min_Distance <= distance && distance <= state.Max_Distance;
    };
    std::int64_t sum = 0;
    for (const TAI_State& state : ai_type->States)
        if (in_band(state)) sum += state.Chance;
    // A sum below 1 means no state lies in the band, or the chances sum to zero or less; nothing
    // is drawn, so the generator is left untouched.
    if (sum < 1) return {};

    const std::int64_t r = Draw_Up_To(random, sum);
    std::int64_t running = 0;
    bool reached = false;
    for (std::size_t s = 0; s < ai_type->States.size(); ++s) {
        const TAI_State& state = ai_type->States[s];
        if (!in_band(state)) continue;
        running += state.Chance;
        // Once reached, the flag stays set, so a state without a movement name passes the choice
        // on to the next state in the band; if none follows, nothing is chosen. Example: with
        // in-band chances 30 and 70 and r = 45, 30 falls short, 100 reaches it, and state 2 is
        // taken.
        if (running >= r) reached = true;
        if (!reached) continue;
        if (const int movement = AI_Movement_Type_Code(state.Name); movement != 0)
            return {static_cast<int>(s + 1), movement};
    }
    return {};
}

std::int32_t TAI_Script::Random_State_Time(int type, int state, Game_Random& random) const {
    const TAI_State* ai_state = Get_State(type, state);
    return ai_state ? Random_Range(random, ai_state->Min_Time, ai_state->Max_Time) : 0;
}

void TAI_Script::Get_State_Distance_Range(int type, int state, double& minimum, double& maximum) const {
    const TAI_State* ai_state = Get_State(type, state);
    minimum = ai_state ? ai_state->Min_Distance : 0.0;
    maximum = ai_state ? ai_state->Max_Distance : 0.0;
}

TAI_Pattern_Choice TAI_Script::Choose_Pattern(int type, int state, Game_Random& random) const {
    const TAI_State* ai_state = Get_State(type, state);
    if (ai_state == nullptr) return {};
    // Chances are read as percentages: used patterns with chances 40 and 40 choose nothing for any
    // r from 81 to 100.
    const int r = Random_Range(random, 1, 100);
    std::int64_t running = 0;
    for (const TAI_Used_Pattern& used : ai_state->Used_Patterns) {
        running += used.Chance;
        if (running >= r) return {used.Name, Find_Pattern(used.Name)};
    }
    return {};
}

int TAI_Script::Nearest_Pattern_Point(int pattern, TAI_Point target, TAI_Point ship) const {
    const TAI_Pattern* ai_pattern = Get_Pattern(pattern);
    if (ai_pattern == nullptr || ai_pattern->Center != AI_Pattern_Target_Centre) return 0;
    int nearest = 0;
    // A point farther than 9999999 from the ship is never taken, and if all points are, 0 is
    // returned.
    double best = 9999999.0;
    for (int k = 1; k <= ai_pattern->Point_Count(); ++k) {
        const double distance =
            Distance_2D(target.X + ai_pattern->X_Offsets[static_cast<std::size_t>(k - 1)],
                        target.Y + ai_pattern->Y_Offsets[static_cast<std::size_t>(k - 1)], ship.X, ship.Y);
        if (distance < best) {
            best = distance;
            nearest = k;
        }
    }
    return nearest;
}

bool TAI_Script::Next_Pattern_Destination(int pattern, int& step, TAI_Point ship, TAI_Point target,
                                          double arrival_radius, TAI_Point last_destination,
                                          TAI_Point last_ship_position, TAI_Point& destination) const {
    const TAI_Pattern* ai_pattern = Get_Pattern(pattern);
    if (ai_pattern == nullptr || ai_pattern->Point_Count() == 0) return false;
    TAI_Point centre;
    if (ai_pattern->Center == AI_Pattern_Target_Centre)
        centre = target;
    else if (ai_pattern->Center == AI_Pattern_Source_Centre)
        centre = ship;
    else
        return false;

    // Example: an own radius of 2.5 is raised to 4.
    const double radius = arrival_radius < 4.0 ? 4.0 : arrival_radius;
    const bool has_last = !(last_destination.X == 0.0 && last_destination.Y == 0.0);
    // A ship that has not moved since the last update advances to the next point, even when it is
    // still short of the kept destination.
    if (has_last && Distance_2D(ship.X, ship.Y, last_destination.X, last_destination.Y) > radius &&
        ship != last_ship_position) {
        destination = last_destination;
        return true;
    }

    // Example: with 4 points, step 2 becomes 3, step 4 wraps to 1, and the step 0 from
    // Nearest_Pattern_Point becomes 1.
    step = (step >= 0 && step < ai_pattern->Point_Count()) ? step + 1 : 1;
    const auto k = static_cast<std::size_t>(step - 1);
    destination = {centre.X + ai_pattern->X_Offsets[k], centre.Y + ai_pattern->Y_Offsets[k]};
    return true;
}

}  // namespace vantorex
