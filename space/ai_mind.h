#pragma once
// The computer pilot of one ship: its AI type, the current state of that
// type with its movement, the state's time left and distance band, and its
// progress along a movement pattern. The ship owns it and saves it with its
// own record. What the mind does with these (states chosen by time and
// distance, destinations by movement type) belongs to the ship's behaviour.

#include <cstdint>
#include <string>

namespace vantorex {

class TValue_Reader;
class TValue_Writer;

// Movement types of an AI state.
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

class TAI_Mind {
public:
    // Destinations stay within 0 .. width and 0 .. height (the system's size,
    // truncated).
    TAI_Mind(double width = 0.0, double height = 0.0);

    // Saved record: the type name, type and state (words), the bounds
    // (integers), the movement type (a word 0 .. 255), the pattern (word),
    // pattern name (string), pattern step (word), the distance band (floats),
    // time left and random timer (integers), the last destination and last
    // position (floats). Reading fills the mind only when the whole record was
    // read: a damaged one (a movement word above 255, a short stream) raises
    // Game_Error and leaves the mind as it was. Both answer true.
    bool Save_AI_Mind(TValue_Writer& writer) const;
    bool Load_AI_Mind(TValue_Reader& reader);

    friend bool operator==(const TAI_Mind&, const TAI_Mind&) = default;

    std::string AI_Type_Name;
    std::uint16_t AI_Type = 0;  // 0 none
    std::uint16_t State = 0;    // 0 none
    std::int32_t Width_Bound = 0;
    std::int32_t Height_Bound = 0;
    std::uint8_t Movement_Type = 0;  // AI_Movement
    std::uint16_t Pattern = 0;
    std::string Pattern_Name;
    std::uint16_t Pattern_Step = 0;
    double Minimum_Distance = 0.0;
    double Maximum_Distance = 0.0;
    std::int32_t Time_Left = 0;     // ms left in the state
    std::int32_t Random_Timer = 0;  // ms since the last random destination
    double Last_Destination_X = 0.0;
    double Last_Destination_Y = 0.0;
    double Last_Position_X = 0.0;
    double Last_Position_Y = 0.0;
};

}  // namespace vantorex
