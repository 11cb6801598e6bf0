#pragma once
// What the short-lived bitmap-effect objects (explosions, rings, smoke,
// embers) share: the effect definitions they show, the effect choice drawn
// from the simulation's generator, their sound, their size and their own
// deletion.

#include <cstdint>
#include <string_view>

#include "foundation/d3d_types.h"
#include "foundation/enumerations.h"

namespace vantorex {

class TBitmap_Effect;
class TSpace_Object;
struct TSimulation_Context;

// Effect types of the bitmap-effect definitions the simulation looks up.
inline constexpr int kExplosion_Effect_Type = static_cast<int>(Bitmap_Effect_Type::Explosion);
inline constexpr int kSmoke_Effect_Type = static_cast<int>(Bitmap_Effect_Type::Smoke);

// The loaded definition of an effect index, or nullptr: index 0, an index
// the loaded definitions lack, or an effect without a frame to show.
const TBitmap_Effect* Showable_Effect(std::uint16_t effect);

// One of the effects of the type and specific type, drawn with the context's
// generator (the game's own without one); 0 when none matches.
std::uint16_t Choose_Bitmap_Effect(const TSimulation_Context* context, int effect_type,
                                   std::string_view specific_type);

// Half the larger of the effect's width and height; `radius` when the effect
// is 0 or not loaded.
double Effect_Radius(std::uint16_t effect, double radius);

// Plays the effect's sound once at the object's position (nothing without a
// sound port or a sound name).
void Play_Effect_Sound(const TSpace_Object& object, std::uint16_t effect);
// The same the first time only: `played` notes that it was.
void Play_Effect_Sound_Once(const TSpace_Object& object, std::uint16_t effect, bool& played);

// Queues the object's own deletion in the list of its context (the object
// goes at the purge after the update pass).
void Queue_Own_Deletion(const TSpace_Object& object);

// A start delay counted down by a step's milliseconds, without wrapping
// past the smallest 32-bit value.
std::int32_t Count_Down(std::int32_t delay, std::int32_t milliseconds);

// 20 ms scaled by the time rate of the object's context (x1 without one).
std::int32_t Scaled_Step(const TSpace_Object& object);
double Scaled_Float(const TSpace_Object& object, double value);

// The position moved by a drift.
void Drift_Object(TSpace_Object& object, const D3DVECTOR& drift);

// Counts a step of an effect shown once through: past `steps_per_frame_less_one`
// steps the frame advances; past the effect's last frame it stays on the last
// and the object queues its own deletion.
void Step_Effect_Frame(const TSpace_Object& object, const TBitmap_Effect& effect,
                       std::int32_t steps_per_frame_less_one, std::int32_t& step_count, std::int32_t& frame);

// Throws unless `frame` is a frame of the effect (any frame from 1 when the
// effect is not loaded); `record` names the record in the message.
void Check_Effect_Frame(std::string_view record, std::uint16_t effect, std::uint16_t frame);

}  // namespace vantorex
