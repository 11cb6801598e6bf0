/*
 * Provides shared helpers for bitmap-effect objects. They look up definitions in the global
 * Bitmap_Effects table, choose effects with the context's generator when it has one, size objects
 * and play their sounds. They also count down start delays, step frames and queue an object's own
 * deletion through its context's object list. Most helpers accept a missing context and fall back
 * to default values.
 */
#include "space/effect_support.h"

#include <algorithm>
#include <limits>
#include <string>

#include "database/bitmap_effect.h"
#include "foundation/game_error.h"
#include "space/simulation_context.h"
#include "space/sound_port.h"
#include "space/space_object.h"
#include "space/space_object_list.h"

namespace vantorex {

const TBitmap_Effect* Showable_Effect(std::uint16_t effect) {
    if (effect == 0) return nullptr;
    const TBitmap_Effect* definition = Bitmap_Effects.Get(effect);
    // Needs more stored frames than Number_Of_Frames, so that index Number_Of_Frames exists.
    // Example: 8 frames need at least 9 entries.
    if (!definition || definition->Number_Of_Frames == 0 ||
        definition->Frames.size() <= static_cast<std::size_t>(definition->Number_Of_Frames))
        return nullptr;
    return definition;
}

std::uint16_t Choose_Bitmap_Effect(const TSimulation_Context* context, int effect_type,
                                   std::string_view specific_type) {
    if (context && context->Random)
        return Find_Bitmap_Effect(Bitmap_Effects, *context->Random, effect_type, specific_type);
    return Find_Bitmap_Effect(Bitmap_Effects, effect_type, specific_type);
}

double Effect_Radius(std::uint16_t effect, double radius) {
    if (effect == 0) return radius;
    const TBitmap_Effect* definition = Bitmap_Effects.Get(effect);
    // Example: a 64 by 32 effect gives a radius of 32.
    return definition ? std::max(definition->Width, definition->Height) / 2.0 : radius;
}

void Play_Effect_Sound(const TSpace_Object& object, std::uint16_t effect) {
    const TSimulation_Context* context = object.Context();
    const TBitmap_Effect* definition = effect ? Bitmap_Effects.Get(effect) : nullptr;
    if (!context || !context->Sound || !definition || definition->Sound_Filename.empty()) return;
    context->Sound->Play_Sound_At_Position(definition->Sound_Filename, object.Position());
}

void Play_Effect_Sound_Once(const TSpace_Object& object, std::uint16_t effect, bool& played) {
    if (played) return;
    Play_Effect_Sound(object, effect);
    // Marked as played even when no sound could be played, so it is never tried again.
    played = true;
}

void Queue_Own_Deletion(const TSpace_Object& object) {
    const TSimulation_Context* context = object.Context();
    if (context && context->Objects && object.Get_ID() != 0) context->Objects->Queue_Deletion(object.Get_ID());
}

std::int32_t Count_Down(std::int32_t delay, std::int32_t milliseconds) {
    // Done in 64 bits and clamped. Example: a delay 5 above the smallest 32-bit value, minus 20,
    // stays at that smallest value.
    const std::int64_t left = static_cast<std::int64_t>(delay) - milliseconds;
    return static_cast<std::int32_t>(std::max<std::int64_t>(left, std::numeric_limits<std::int32_t>::min()));
}

std::int32_t Scaled_Step(const TSpace_Object& object) {
    return object.Context() ? object.Context()->Scale_By_Time_Rate(kStep_Milliseconds) : kStep_Milliseconds;
}

double Scaled_Float(const TSpace_Object& object, double value) {
    return object.Context() ? object.Context()->Scale_Float_By_Time_Rate(value) : value;
}

void Drift_Object(TSpace_Object& object, const D3DVECTOR& drift) {
    const D3DVECTOR& p = object.Position();
    object.Set_Position(p.x + drift.x, p.y + drift.y, p.z + drift.z);
}

void Step_Effect_Frame(const TSpace_Object& object, const TBitmap_Effect& effect,
                       std::int32_t steps_per_frame_less_one, std::int32_t& step_count, std::int32_t& frame) {
    // With steps_per_frame_less_one at 2, the frame advances on every third call.
    if (++step_count <= steps_per_frame_less_one) return;
    step_count = 0;
    if (++frame > effect.Number_Of_Frames) {
        frame = effect.Number_Of_Frames;
        Queue_Own_Deletion(object);
    }
}

void Check_Effect_Frame(std::string_view record, std::uint16_t effect, std::uint16_t frame) {
    const TBitmap_Effect* shown = Showable_Effect(effect);
    // When the effect is not showable, only frame 0 is rejected.
    if (frame == 0 || (shown && frame > shown->Number_Of_Frames))
        throw Game_Error(std::string(record) + " record: frame " + std::to_string(frame) +
                         " is not a frame of effect " + std::to_string(effect));
}

}  // namespace vantorex
