#pragma once
// The camera block of a saved game: where the camera is, which object it
// follows and how. The display owns the camera and makes and takes this
// record (Save_Camera_State, Load_Camera_State); the campaign carries it to
// and from game.id. Its fields are the block's one layout.

#include <array>
#include <cstdint>

#include "foundation/record_fields.h"

namespace vantorex {

struct TCamera_Record {
    std::array<double, 5> Camera{};  // position x, y, z, then the two angles
    std::uint16_t Followed_Object_ID = 0;
    std::uint16_t Camera_Mode = 0;
    bool Following = false;
    friend bool operator==(const TCamera_Record&, const TCamera_Record&) = default;

    template <class Self, class Io>
    static void Fields(Self& record, Io& io) {
        io.Float(record.Camera);
        io.Word(record.Followed_Object_ID, record.Camera_Mode);
        io.Bool(record.Following);
    }
};

void Write_Camera_Record(TValue_Writer& writer, const TCamera_Record& record);
// A damaged record raises Game_Error.
TCamera_Record Read_Camera_Record(TValue_Reader& reader);

}  // namespace vantorex
