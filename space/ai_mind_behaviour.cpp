/*
 * Drives a ship's mind. Set_AI_Type stores a type and picks its first state. Choose_New_State
 * draws a state from the script, with its time, band and pattern. Update_Destination runs on every
 * AI update: it moves the destination by the movement type, then calls Choose_New_State when the
 * time runs out or the target leaves the band. Every script read goes through Script_Of, so a
 * context without a script cache acts as an empty script.
 */
#include "space/ai_mind_behaviour.h"

#include <algorithm>
#include <limits>

#include "foundation/general_routines.h"
#include "space/ai_movement.h"
#include "space/ai_script.h"
#include "space/ai_script_cache.h"
#include "space/simulation_context.h"
#include "space/space_object.h"

namespace vantorex {
namespace {

// The empty script has no AI types, so every lookup gives 0 and every choice comes back with
// nothing chosen.
const TAI_Script& Script_Of(const TSimulation_Context& context) {
    static const TAI_Script no_script;
    return context.AI_Scripts ? context.AI_Scripts->Script() : no_script;
}

// a - b without leaving the 32-bit range (a state time read as -2147483647
// must not wrap round to a long positive time).
std::int32_t Saturated_Sum(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Keeps the low 16 bits: 65537 would be stored as 1.
std::uint16_t Word_Of(int value) { return static_cast<std::uint16_t>(value); }

}  // namespace

void Set_AI_Type(TAI_Mind_State& mind, std::string_view name, const TSimulation_Context& context) {
    // Returning here keeps a repeated call with the same name from redrawing the state.
    if (name == mind.AI_Type_Name) return;
    mind.AI_Type_Name = std::string(name);
    const int type = Script_Of(context).Find_AI_Type(name);
    mind.AI_Type = Word_Of(type);
    // Type 0 is reported only when a cache exists; the empty fallback script stays silent.
    if (type == 0 && context.AI_Scripts) context.AI_Scripts->Report_Unknown_AI_Type(name, context.Errors);
    Choose_New_State(mind, context, 0.0, 0.0, 0.0, 0.0);
}

void Choose_New_State(TAI_Mind_State& mind, const TSimulation_Context& context, double target_x, double target_y,
                      double ship_x, double ship_y) {
    const TAI_Script& script = Script_Of(context);
    Game_Random& random = context.Generator();
    const double distance = Distance_2D(target_x, target_y, ship_x, ship_y);

    const TAI_State_Choice choice = script.Choose_State(mind.AI_Type, distance, random);
    mind.State = Word_Of(choice.State);
    // Choose_State takes its code from AI_Movement_Type_Code, 0 .. 9, so the byte holds it.
    mind.Movement_Type = static_cast<std::uint8_t>(choice.Movement_Type);
    mind.Time_Left = script.Random_State_Time(mind.AI_Type, mind.State, random);
    script.Get_State_Distance_Range(mind.AI_Type, mind.State, mind.Minimum_Distance, mind.Maximum_Distance);
    mind.Random_Timer = 0;
    // For a state that is not a pattern, Pattern and Pattern_Step keep their old values; only the
    // name is emptied.
    mind.Pattern_Name.clear();

    if (mind.Movement_Type == static_cast<std::uint8_t>(AI_Movement::Pattern)) {
        TAI_Pattern_Choice pattern = script.Choose_Pattern(mind.AI_Type, mind.State, random);
        mind.Pattern_Name = std::move(pattern.Name);
        mind.Pattern = Word_Of(pattern.Index);
        mind.Pattern_Step =
            Word_Of(script.Nearest_Pattern_Point(mind.Pattern, {target_x, target_y}, {ship_x, ship_y}));
    }
}

void Update_Destination(TAI_Mind_State& mind, const TSimulation_Context& context, std::int32_t elapsed, double ship_x,
                        double ship_y, double target_x, double target_y, double own_radius, double target_radius,
                        double& destination_x, double& destination_y) {
    const double distance = Distance_2D(ship_x, ship_y, target_x, target_y);

    switch (static_cast<AI_Movement>(mind.Movement_Type)) {
        case AI_Movement::Chase:
            // While the ships touch or overlap, the destination stays where it was, so the chaser
            // is not sent further in.
            if (distance > own_radius + target_radius) {
                destination_x = target_x;
                destination_y = target_y;
            }
            break;
        case AI_Movement::Evade: {
            const auto away = [own_radius](double ship, double target, double& destination) {
                const double difference = ship - target;
                if (difference == 0.0) return;
                // Example: own radius 10, ship x 100 and target x 50 give a difference of 50 and a
                // destination x of 100 + 5 * 10 = 150.
                destination = ship + (difference > 0.0 ? 1.0 : -1.0) * AI_Evade_Radii * own_radius;
            };
            away(ship_x, target_x, destination_x);
            away(ship_y, target_y, destination_y);
            break;
        }
        case AI_Movement::Random:
            mind.Random_Timer = Saturated_Sum(mind.Random_Timer, elapsed);
            // The timer must pass 1000, not just reach it. With 300 ms updates it reads 300, 600,
            // 900 and 1200, so it retargets on the fourth update and then restarts at 0.
            if (mind.Random_Timer > AI_Random_Retarget_Ms) {
                mind.Random_Timer = 0;
                Game_Random& random = context.Generator();
                destination_x = Random_Range(random, 1, mind.Width_Bound);
                destination_y = Random_Range(random, 1, mind.Height_Bound);
            }
            break;
        case AI_Movement::Pattern: {
            // The step goes through an int copy and is written back only when a destination was
            // given, so a failed call leaves it unchanged.
            int step = mind.Pattern_Step;
            TAI_Point destination{destination_x, destination_y};
            if (Script_Of(context).Next_Pattern_Destination(
                    mind.Pattern, step, {ship_x, ship_y}, {target_x, target_y}, own_radius,
                    {mind.Last_Destination_X, mind.Last_Destination_Y}, {mind.Last_Position_X, mind.Last_Position_Y},
                    destination)) {
                mind.Pattern_Step = Word_Of(step);
                destination_x = destination.X;
                destination_y = destination.Y;
            }
            break;
        }
        default:  // waiting, the movements flown elsewhere, no state: the destination stays
            break;
    }

    // A ship with nowhere to go keeps nowhere: the "no destination" mark
    // pulled into the map would be its corner, and a waiting ship that was
    // never sent anywhere would set off for it.
    const bool none = destination_x == kNo_Destination && destination_y == kNo_Destination;
    // Clamping runs after every movement type, so a destination outside the map, whether held or
    // newly given, is pulled to its edge: x -20 becomes 0.
    if (!none) {
        if (destination_x < 0.0) destination_x = 0.0;
        if (destination_y < 0.0) destination_y = 0.0;
        if (destination_x > mind.Width_Bound) destination_x = mind.Width_Bound;
        if (destination_y > mind.Height_Bound) destination_y = mind.Height_Bound;
    }

    const bool on_pattern = mind.Movement_Type == static_cast<std::uint8_t>(AI_Movement::Pattern);
    // Off a pattern the last destination is set to (0, 0), which Next_Pattern_Destination reads as
    // no last destination.
    mind.Last_Destination_X = on_pattern ? destination_x : 0.0;
    mind.Last_Destination_Y = on_pattern ? destination_y : 0.0;
    mind.Last_Position_X = ship_x;
    mind.Last_Position_Y = ship_y;

    // Elapsed is negated in 64 bits, so the subtraction clamps instead of wrapping.
    mind.Time_Left = Saturated_Sum(mind.Time_Left, -static_cast<std::int64_t>(elapsed));
    const bool in_band = mind.Minimum_Distance <= distance && distance <= mind.Maximum_Distance;
    // Choose_New_State takes the target before the ship, unlike this function's own arguments.
    if (mind.Time_Left < 0 || !in_band) Choose_New_State(mind, context, target_x, target_y, ship_x, ship_y);
}

}  // namespace vantorex
