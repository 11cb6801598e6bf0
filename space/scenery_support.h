#pragma once
// What the scenery objects (planets, stars, asteroids, nebulae, warp points)
// share: turning a point about a centre by one of the six matrix turns,
// refusing saved counts and values their records cannot hold, the path of a
// stellar picture, and their sounds.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/d3d_types.h"

namespace vantorex {

class TSpace_Object;
struct TSimulation_Context;

// The six turns of a matrix about an object's own axes.
enum class Scenery_Turn : std::uint8_t { Turn_Right, Turn_Left, Roll_Left, Roll_Right, Pitch_Up, Pitch_Down };

// The point turned by `angle` radians about `centre`: the identity matrix
// turned once, applied to the offset from the centre.
D3DVECTOR Turn_About(const D3DVECTOR& point, const D3DVECTOR& centre, Scenery_Turn turn, double angle);

// A value read that must lie in low .. high (Game_Error naming record and
// field).
void Check_Read_Value_In(std::string_view record, std::string_view field, long long value, long long low,
                         long long high);

// The file of a stellar picture (the "Images\Stellar\" folder of the game's
// paths; the name alone while there are none).
std::string Stellar_Picture_Path(std::string_view name);

// Plays a sound once / starts a looping one at the object's position through
// its context's sound port; 0 without one.
int Play_Scenery_Sound(const TSpace_Object& object, const std::string& name);
int Loop_Scenery_Sound(const TSpace_Object& object, const std::string& name);
void Stop_Scenery_Sound(const TSimulation_Context* context, int handle);

// A draw of the context's generator in low .. high (both ends).
int Scenery_Random_Range(const TSimulation_Context& context, int low, int high);

}  // namespace vantorex
