#pragma once
// The campaign's AI script: the movement patterns and the AI types computer
// ships fly by. An AI type is a set of weighted states; each state names a
// movement type, holds within a band of distances to the target and lasts a
// random time; a pattern state also picks one of its used patterns, a closed
// list of offsets flown round the target or round the ship itself.
//
// Patterns, AI types, states and used patterns are numbered from 1 in the
// file and in every call below; 0 means none. Any index outside its range,
// an empty pattern, a pattern name the script lacks: each gives "nothing
// chosen" or leaves the destination alone, never a read outside the lists.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantorex {

class Game_Random;

// The two centres a pattern can be flown round.
inline constexpr std::string_view AI_Pattern_Target_Centre = "Target Position";
inline constexpr std::string_view AI_Pattern_Source_Centre = "Source Position";

struct TAI_Pattern {
    std::string Name;
    std::string Center;  // "Target Position" or "Source Position"; any other text yields no point
    // Point k (1 .. Point_Count) at [k - 1], already multiplied by the map
    // scale. The two lists are always of the same length.
    std::vector<float> X_Offsets;
    std::vector<float> Y_Offsets;

    int Point_Count() const { return static_cast<int>(X_Offsets.size()); }
};

struct TAI_Used_Pattern {
    std::string Name;
    int Chance = 0;
};

struct TAI_State {
    std::string Name;  // a movement type name
    int Chance = 0;
    std::int32_t Min_Time = 0;  // ms
    std::int32_t Max_Time = 0;
    float Min_Distance = 0.0f;
    float Max_Distance = 0.0f;
    std::vector<TAI_Used_Pattern> Used_Patterns;  // used pattern u at [u - 1]
};

struct TAI_Type {
    std::string Name;
    std::vector<TAI_State> States;  // state s at [s - 1]
};

// A point of the play plane.
struct TAI_Point {
    double X = 0.0;
    double Y = 0.0;
    friend bool operator==(const TAI_Point&, const TAI_Point&) = default;
};

struct TAI_State_Choice {
    int State = 0;          // 0: no state fitted
    int Movement_Type = 0;  // AI_Movement code, 0 with no state
};

struct TAI_Pattern_Choice {
    std::string Name;  // empty when no used pattern was drawn
    int Index = 0;     // 0 also when the script has no pattern of that name
};

class TAI_Script {
public:
    std::vector<TAI_Pattern> Patterns;  // pattern p at [p - 1]
    std::vector<TAI_Type> AI_Types;     // AI type t at [t - 1]

    int Get_Pattern_Count() const { return static_cast<int>(Patterns.size()); }
    int Get_AI_Type_Count() const { return static_cast<int>(AI_Types.size()); }
    bool Empty() const { return Patterns.empty() && AI_Types.empty(); }

    // Null outside 1 .. count.
    const TAI_Pattern* Get_Pattern(int pattern) const;
    const TAI_Type* Get_AI_Type(int type) const;
    const TAI_State* Get_State(int type, int state) const;

    // The index of the AI type with exactly that name (letter case counts),
    // the last of several; 0 when none.
    int Find_AI_Type(std::string_view name) const;
    // The same for patterns.
    int Find_Pattern(std::string_view name) const;

    // A weighted draw among the type's states whose band holds the distance
    // (minimum <= distance <= maximum): r = Random_Range(1, sum of their
    // chances), and the first of them at which the running sum reaches r
    // and whose name is a movement type name is chosen; states whose name is
    // none are passed over for the next one in the band. Nothing is drawn
    // and nothing chosen when the chances in the band sum below 1.
    TAI_State_Choice Choose_State(int type, double distance, Game_Random& random) const;

    // Random_Range(minimum time, maximum time) of the state; 0 for no state.
    std::int32_t Random_State_Time(int type, int state, Game_Random& random) const;

    // The state's distance band; (0, 0) for no state.
    void Get_State_Distance_Range(int type, int state, double& minimum, double& maximum) const;

    // r = Random_Range(1, 100); the first used pattern whose running sum of
    // chances reaches r gives the name, and the index is the pattern of
    // exactly that name (the last of several). Chances falling short of r
    // choose nothing. No state: nothing drawn, nothing chosen.
    TAI_Pattern_Choice Choose_Pattern(int type, int state, Game_Random& random) const;

    // For a pattern flown round the target: the step (1 .. point count)
    // whose point is nearest the ship, the first of equals. 0 for a pattern
    // flown round the ship, an empty one and no pattern, so the first
    // advance takes point 1.
    int Nearest_Pattern_Point(int pattern, TAI_Point target, TAI_Point ship) const;

    // The next destination along a pattern. The arrival radius is at least
    // 4. While a last destination exists (not both coordinates 0), the ship
    // is still farther from it than the arrival radius and has moved since
    // the last update, that destination is kept. Otherwise the step advances
    // (wrapping from the point count, or from any step out of range, to 1)
    // and the destination becomes the centre plus that point's offsets.
    // No pattern, an empty one, or one with an unknown centre leaves the
    // destination and the step as they were; the result says whether a
    // destination was given.
    bool Next_Pattern_Destination(int pattern, int& step, TAI_Point ship, TAI_Point target, double arrival_radius,
                                  TAI_Point last_destination, TAI_Point last_ship_position,
                                  TAI_Point& destination) const;
};

// Straight-line distance on the play plane.
double Distance_2D(double x1, double y1, double x2, double y2);

}  // namespace vantorex
