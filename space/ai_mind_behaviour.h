#pragma once
// What a computer ship's mind does: it picks a state of its AI type by the
// distance to its target, and every AI update (every 300 ms of the ship's
// behaviour) turns the ship's and the target's positions into a destination
// on the play plane, choosing a new state when the state's time runs out or
// the target leaves the state's distance band.
//
// The functions work on the mind's values (TAI_Mind_State) and draw on the
// simulation context: its random generator, its AI script cache (none: no
// AI types) and its error reporter (none: no report).

#include <cstdint>
#include <string>
#include <string_view>

namespace vantorex {

struct TSimulation_Context;

// The values of a ship's mind, as the ship saves them.
struct TAI_Mind_State {
    std::string AI_Type_Name;
    std::uint16_t AI_Type = 0;  // index into the AI script, 0 none
    std::uint16_t State = 0;    // 0 none
    std::int32_t Width_Bound = 0;   // destinations stay within 0 .. width
    std::int32_t Height_Bound = 0;  // and 0 .. height
    std::uint8_t Movement_Type = 0;  // AI_Movement code
    std::uint16_t Pattern = 0;
    std::string Pattern_Name;
    std::uint16_t Pattern_Step = 0;
    double Minimum_Distance = 0.0;
    double Maximum_Distance = 0.0;
    std::int32_t Time_Left = 0;     // ms left in the state
    std::int32_t Random_Timer = 0;  // ms since the last random destination
    double Last_Destination_X = 0.0;  // the last pattern destination, (0, 0) off a pattern
    double Last_Destination_Y = 0.0;
    double Last_Position_X = 0.0;  // the ship's position at the last update
    double Last_Position_Y = 0.0;

    friend bool operator==(const TAI_Mind_State&, const TAI_Mind_State&) = default;
};

// Once the elapsed time of a random-movement state passes this, the ship
// heads for a new random point.
inline constexpr std::int32_t AI_Random_Retarget_Ms = 1000;
// An evading ship heads this many of its own radii away from the target.
inline constexpr double AI_Evade_Radii = 5.0;

// A new name is stored and looked up in the script, and a state chosen at
// once as if ship and target stood at the origin (distance 0). The same name
// as now changes nothing. A name the script lacks gives AI type 0 (no state
// ever fits) and is reported once per name.
void Set_AI_Type(TAI_Mind_State& mind, std::string_view name, const TSimulation_Context& context);

// A weighted draw of a state for the distance between the two points, with
// its random time and distance band; the random timer restarts and the
// pattern name empties. A pattern state also draws its pattern, and the step
// starts at the pattern point nearest the ship (0 for a pattern flown round
// the ship).
void Choose_New_State(TAI_Mind_State& mind, const TSimulation_Context& context, double target_x, double target_y,
                      double ship_x, double ship_y);

// One AI update. The destination arrives holding the ship's current one and
// is changed by the movement type: Chase heads for the target while the two
// are farther apart than their radii together; Evade heads five own radii
// away on each axis where ship and target differ; Random heads for a random
// point of the system once the elapsed times pass 1000 ms; Pattern follows
// the pattern; the others keep it. The destination is then kept within the
// system's bounds. Afterwards the state's time runs down by the elapsed time,
// and a new state is chosen when it is below 0 or the distance has left the
// state's band (this update's destination stands).
void Update_Destination(TAI_Mind_State& mind, const TSimulation_Context& context, std::int32_t elapsed, double ship_x,
                        double ship_y, double target_x, double target_y, double own_radius, double target_radius,
                        double& destination_x, double& destination_y);

}  // namespace vantorex
