#include "space/ai_mind.h"

#include <cmath>
#include <limits>

#include "foundation/game_error.h"
#include "foundation/value_stream.h"

namespace vantorex {
namespace {

std::int32_t Truncated_Bound(double size) {
    if (!(size > 0.0)) return 0;  // also not-a-number
    if (size >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(size));
}

}  // namespace

TAI_Mind::TAI_Mind(double width, double height) {
    Width_Bound = Truncated_Bound(width);
    Height_Bound = Truncated_Bound(height);
}

bool TAI_Mind::Save_AI_Mind(TValue_Writer& writer) const {
    Write_String(writer, AI_Type_Name);
    Write_Word(writer, AI_Type);
    Write_Word(writer, State);
    Write_Integer(writer, Width_Bound);
    Write_Integer(writer, Height_Bound);
    Write_Word(writer, Movement_Type);
    Write_Word(writer, Pattern);
    Write_String(writer, Pattern_Name);
    Write_Word(writer, Pattern_Step);
    Write_Float(writer, Minimum_Distance);
    Write_Float(writer, Maximum_Distance);
    Write_Integer(writer, Time_Left);
    Write_Integer(writer, Random_Timer);
    Write_Float(writer, Last_Destination_X);
    Write_Float(writer, Last_Destination_Y);
    Write_Float(writer, Last_Position_X);
    Write_Float(writer, Last_Position_Y);
    return true;
}

bool TAI_Mind::Load_AI_Mind(TValue_Reader& reader) {
    TAI_Mind read;
    Read_String(reader, read.AI_Type_Name);
    read.AI_Type = Read_Word(reader);
    read.State = Read_Word(reader);
    read.Width_Bound = Read_Integer(reader);
    read.Height_Bound = Read_Integer(reader);
    const std::uint16_t movement = Read_Word(reader);
    if (movement > 255) throw Game_Error("AI mind record: movement type " + std::to_string(movement) + " is not a byte");
    read.Movement_Type = static_cast<std::uint8_t>(movement);
    read.Pattern = Read_Word(reader);
    Read_String(reader, read.Pattern_Name);
    read.Pattern_Step = Read_Word(reader);
    read.Minimum_Distance = Read_Float(reader);
    read.Maximum_Distance = Read_Float(reader);
    read.Time_Left = Read_Integer(reader);
    read.Random_Timer = Read_Integer(reader);
    read.Last_Destination_X = Read_Float(reader);
    read.Last_Destination_Y = Read_Float(reader);
    read.Last_Position_X = Read_Float(reader);
    read.Last_Position_Y = Read_Float(reader);
    *this = std::move(read);
    return true;
}

}  // namespace vantorex
