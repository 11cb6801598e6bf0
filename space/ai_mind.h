#pragma once
// The computer pilot of one ship: its AI type, the current state of that
// type with its movement, the state's time left and distance band, and its
// progress along a movement pattern. The ship owns it and saves it with its
// own record. What the mind does with these (states chosen by time and
// distance, destinations by movement type) belongs to the ship's behaviour.

#include <cstdint>
#include <string>

#include "space/ai_mind_behaviour.h"
#include "space/ai_movement.h"

namespace vantorex {

class TValue_Reader;
class TValue_Writer;

// The values themselves are the behaviour's (TAI_Mind_State), so what the mind
// does works on exactly what it saves.
class TAI_Mind : public TAI_Mind_State {
public:
    // Destinations stay within 0 .. width and 0 .. height (the system's size,
    // truncated).
    TAI_Mind(double width = 0.0, double height = 0.0);

    // Saved record, in this order. Reading fills the mind only when the whole
    // record was read: a damaged one (a movement word above 255, a short
    // stream) raises Game_Error and leaves the mind as it was. Both answer true.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.String(self.AI_Type_Name);
        io.Word(self.AI_Type, self.State);
        io.Integer(self.Width_Bound, self.Height_Bound);
        io.Word(self.Movement_Type);  // an AI_Movement code 0 .. 255, kept in a word
        io.Word(self.Pattern);
        io.String(self.Pattern_Name);
        io.Word(self.Pattern_Step);
        io.Float(self.Minimum_Distance, self.Maximum_Distance);
        io.Integer(self.Time_Left, self.Random_Timer);
        io.Float(self.Last_Destination_X, self.Last_Destination_Y, self.Last_Position_X, self.Last_Position_Y);
    }
    bool Save_AI_Mind(TValue_Writer& writer) const;
    bool Load_AI_Mind(TValue_Reader& reader);

    friend bool operator==(const TAI_Mind&, const TAI_Mind&) = default;
};

}  // namespace vantorex
