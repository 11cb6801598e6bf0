/*
 * Collects small helpers the scenery classes call. Turn_About builds a matrix from the identity
 * with one turn and applies it about a centre. A range check turns a bad saved value into
 * Game_Error, naming where it came from. The remaining helpers look up a picture path, play and
 * stop sounds, and draw random numbers through the simulation context. Both sound starters return
 * 0 when there is no context or no sound port, and Stop_Scenery_Sound ignores a 0 handle, so 0 can
 * mean "no sound" all the way through.
 */
#include "space/scenery_support.h"

#include "foundation/d3d_math.h"
#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "foundation/path_settings.h"
#include "foundation/value_stream.h"
#include "space/simulation_context.h"
#include "space/sound_port.h"
#include "space/space_object.h"

namespace vantorex {

D3DVECTOR Turn_About(const D3DVECTOR& point, const D3DVECTOR& centre, Scenery_Turn turn, double angle) {
    D3DMATRIX m = IdentityMatrix;
    switch (turn) {
        case Scenery_Turn::Turn_Right: TurnRight(m, angle); break;
        case Scenery_Turn::Turn_Left: TurnLeft(m, angle); break;
        case Scenery_Turn::Roll_Left: RollLeft(m, angle); break;
        case Scenery_Turn::Roll_Right: RollRight(m, angle); break;
        case Scenery_Turn::Pitch_Up: PitchUp(m, angle); break;
        case Scenery_Turn::Pitch_Down: PitchDown(m, angle); break;
    }
    const D3DVECTOR p = VectorSubtract(point, centre);
    // The offset is used as a row vector times the matrix (row i, column j), then shifted back by
    // the centre; a point on the centre comes back unchanged.
    return D3DVECTOR{p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + centre.x,
                     p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + centre.y,
                     p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + centre.z};
}

void Check_Read_Value_In(std::string_view record, std::string_view field, long long value, long long low,
                         long long high) {
    // Both ends count as inside: with low 0 and high 5, a value of 5 passes and 6 raises the
    // error.
    if (value < low || value > high)
        throw Game_Error(std::string(record) + " record: " + std::string(field) + " " + std::to_string(value) +
                         " is outside " + std::to_string(low) + ".." + std::to_string(high));
}

std::string Stellar_Picture_Path(std::string_view name) {
    // Without path settings the name passes through unchanged.
    return Path_Settings ? Path_Settings->Stellar_Image_Path(name) : std::string(name);
}

int Play_Scenery_Sound(const TSpace_Object& object, const std::string& name) {
    const TSimulation_Context* context = object.Context();
    return context && context->Sound ? context->Sound->Play_Sound_At_Position(name, object.Position()) : 0;
}

int Loop_Scenery_Sound(const TSpace_Object& object, const std::string& name) {
    const TSimulation_Context* context = object.Context();
    return context && context->Sound ? context->Sound->Loop_Sound_At_Position(name, object.Position()) : 0;
}

void Stop_Scenery_Sound(const TSimulation_Context* context, int handle) {
    // A handle of 0 or below is never passed to the port, matching the 0 the sound starters return
    // when nothing started.
    if (handle > 0 && context && context->Sound) context->Sound->Stop_Sound(handle);
}

int Scenery_Random_Range(const TSimulation_Context& context, int low, int high) {
    return Random_Range(context.Generator(), low, high);
}

}  // namespace vantorex
