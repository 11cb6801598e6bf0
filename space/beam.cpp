/*
 * Runs a beam weapon shot from firing to removal. Set_Weapon_Effect picks the beam effect and the
 * firing flare and takes speed and width from them. Fire_Beam then records the shooter, target and
 * component, chooses a hit or miss life, works out where the beam ends and starts its sound. Each
 * step of Update deals the damage share set by the step before, advances the count by the time
 * rate, and lays out an extend, hold and retract timeline that deals no damage while extending.
 * The beam ends when its life runs out, the shooter is gone or another object blocks the line; it
 * then queues its own deletion and stops its flash and sound.
 */
#include "space/beam.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "foundation/matrix_functions.h"
#include "foundation/record_fields.h"
#include "space/effect_support.h"
#include "space/projectile.h"
#include "space/shield_hit.h"
#include "space/ship_component.h"
#include "space/simulation_context.h"
#include "space/sound_port.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"
#include "space/state_hash.h"
#include "space/xfile_object.h"

namespace vantorex {
namespace {

// A beam that hits lives 50 counts; a miss lives a quarter of that, 12.5.
constexpr double kHit_Life = 50.0;
constexpr double kMiss_Life = kHit_Life / 4.0;
// The longest life a saved beam may claim: its counts stay small numbers.
constexpr double kMost_Life = 1000.0;
// Below this speed the extend and retract phases would fill the whole life
// and leave no holding phase to share the damage over.
constexpr double kLeast_Beam_Speed = 0.1;
// The number of points along the line that Obstructed tests.
constexpr int kObstruction_Samples = 20;
// Percent chance per step that a hitting beam throws a spark.
constexpr int kSpark_Chance = 20;
constexpr std::uint8_t kShip_Kind = static_cast<std::uint8_t>(Space_Object_Kind::Ship);

// Cycles through 1 .. n. Past the last frame, or when the effect is 0 or not loaded (taken as 0
// frames), it returns 1. With 4 frames, 4 gives 1 and 2 gives 3.
int Next_Frame(int frame, std::uint16_t effect) {
    const TBitmap_Effect* definition = effect ? Bitmap_Effects.Get(effect) : nullptr;
    return frame + 1 > (definition ? definition->Number_Of_Frames : 0) ? 1 : frame + 1;
}

// Straight-line point between from and to: t 0 is from, 1 is to, 0.5 the midpoint.
D3DVECTOR Along(const D3DVECTOR& from, const D3DVECTOR& to, double t) {
    return VectorAdd(from, VectorScale(VectorSubtract(to, from), static_cast<float>(t)));
}

}  // namespace

// Stops a sound still playing when the beam is destroyed; a handle of 0 or below means none was
// started.
TBeam::~TBeam() {
    const TSimulation_Context* context = Context();
    if (sound_handle_ > 0 && context && context->Sound) context->Sound->Stop_Sound(sound_handle_);
}

TSpace_Object_List* TBeam::List() const { return Context() ? Context()->Objects : nullptr; }

void TBeam::Set_Weapon_Effect(const std::string& effect_name) {
    effect_ = Find_Bitmap_Effect_Specific(kWeapon_Effect_Type, "Beam", effect_name);
    Refresh_Effects();
    // Only the report of an effect that cannot fly reads the name: a beam
    // that can fly does not copy it (a beam's name is mostly too long to sit
    // in the string itself, and beams are fired by the thousand).
    const TBitmap_Effect* effect = effect_ ? Bitmap_Effects.Get(effect_) : nullptr;
    // This runs after Refresh_Effects, so speed_ is already the new effect's speed.
    if (effect && speed_ > kLeast_Beam_Speed)
        effect_name_.clear();
    else
        effect_name_ = effect_name;
}

void TBeam::Refresh_Effects() {
    if (const TBitmap_Effect* effect = effect_ ? Bitmap_Effects.Get(effect_) : nullptr) {
        speed_ = effect->Speed;
        Set_Radius(effect->Width);
    }
    // The flare is looked up whichever beam effect was chosen. Its radius is half the larger of
    // width and height: 40 by 24 gives 20.
    flare_effect_ = Find_Bitmap_Effect_Specific(kFiring_Flare_Effect_Type, "Firing Flare Standard", "Main Firing Flare");
    if (const TBitmap_Effect* flare = flare_effect_ ? Bitmap_Effects.Get(flare_effect_) : nullptr)
        flare_radius_ = std::max(flare->Width / 2.0, flare->Height / 2.0);
    flare_frame_ = 1;
}

// The counts spent extending, and again retracting, are life over ten divided by speed. A hit
// (life 50) at speed 0.5 extends over 10 counts; at 0.1 it would take all 50, which is why speeds
// at or below kLeast_Beam_Speed are refused.
double TBeam::Extend_Length() const { return (1.0 / speed_) * (life_ / 10.0); }

bool TBeam::Fire_Beam(std::uint16_t shooter_id, std::uint16_t target_id, std::uint16_t component_id, bool hits) {
    const TBitmap_Effect* effect = effect_ ? Bitmap_Effects.Get(effect_) : nullptr;
    if (!Context()) return false;
    // The negated comparison refuses a NaN speed as well.
    if (!effect || !(speed_ > kLeast_Beam_Speed)) {
        // When the name was cleared because the effect could fly, the report names the effect by
        // its number.
        Report_Unflyable_Effect(Context(), effect_name_.empty() ? "effect " + std::to_string(effect_) : effect_name_,
                                "Beam");
        return false;
    }
    shooter_id_ = shooter_id;
    target_id_ = target_id;
    component_id_ = component_id;
    hits_ = hits;
    life_ = hits ? kHit_Life : kMiss_Life;

    TSpace_Object_List* list = List();
    const TSpace_Object* shooter = list ? list->Find_By_ID(shooter_id) : nullptr;
    const TSpace_Object* target = list ? list->Find_By_ID(target_id) : nullptr;
    // Without a target the bounds stay zero, so the miss z offset is +2 or -2, and target_radius_
    // keeps its earlier value.
    D3DVECTOR low{}, high{};
    if (target) {
        target->Get_Bounds(low, high);
        target_radius_ = target->Radius();
    }
    Game_Random& random = Context()->Generator();
    // Each axis picks its side on its own: x and y sit just outside the target radius, and z sits
    // 2 beyond the top or bottom of the bounds.
    const double side = 1.001 * target_radius_;
    miss_offset_.x = static_cast<float>(Random_Range(random, 1, 2) == 1 ? -side : side);
    miss_offset_.y = static_cast<float>(Random_Range(random, 1, 2) == 1 ? -side : side);
    miss_offset_.z = Random_Range(random, 1, 2) == 1 ? high.z + 2.0f : low.z - 2.0f;
    // A miss flies past its aim point by twice the target radius.
    overshoot_ = 2.0 * target_radius_;

    if (shooter && target) {
        firing_distance_ = shooter->Distance_To_Object(target);
        // Only a ship shooter that is a mesh object lends its firing flash colour to the beam.
        if (shooter->Get_Kind() == kShip_Kind)
            if (const auto* mesh_object = dynamic_cast<const TXFile_Object*>(shooter))
                beam_colour_ = mesh_object->Firing_Flash_Colour();
        // A beam stops on a shield of half a point or more toward the shooter.
        if (target->Get_Kind() == kShip_Kind && hits)
            on_shield_ = target->Shield_Strength_Toward(shooter->Position()) >= 0.5;
        // The first layout; Update recomputes the start from the mount's firing point at every
        // step.
        start_ = shooter->Position();
        end_ = Beam_End(start_, target);
        midpoint_ = Vector_Midpoint(start_, end_);
    }

    const TSimulation_Context* context = Context();
    if (context->Sound) {
        std::string name = effect->Sound_Filename;
        // A component's own sound overrides the effect's sound.
        if (const TShip_Component* component = Weapon_Component(*this, component_id); component && !component->Sound.empty())
            name = component->Sound;
        // Played once; the handle is kept to follow the mount and to cut the
        // sound off when the beam ends before it does.
        if (!name.empty()) sound_handle_ = context->Sound->Play_Sound_At_Position(name, Position());
    }
    return true;
}

D3DVECTOR TBeam::Beam_End(const D3DVECTOR& start, const TSpace_Object* target) const {
    // With no target the beam collapses to its start point.
    if (!target) return start;
    const D3DVECTOR centre = target->Position();
    // A miss aims at the centre shifted by the chosen z offset, then runs on along that line by
    // overshoot_.
    if (!hits_) {
        D3DVECTOR d = VectorSubtract(centre, start);
        d.z += miss_offset_.z;
        const D3DVECTOR u = VectorNormalize(d);
        return VectorAdd(VectorAdd(start, d), VectorScale(u, static_cast<float>(overshoot_)));
    }
    // A shielded hit stops one target radius short of the centre, along the line from the start.
    if (on_shield_) {
        const D3DVECTOR d = VectorSubtract(centre, start);
        const D3DVECTOR u = VectorNormalize(d);
        return VectorSubtract(VectorAdd(start, d), VectorScale(u, static_cast<float>(target->Radius())));
    }
    return centre;
}

void TBeam::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    const TSimulation_Context* context = Context();
    // A finished beam only makes sure its sound is stopped while it waits for deletion.
    if (finished_) {
        if (sound_handle_ > 0 && context && context->Sound) context->Sound->Stop_Sound(sound_handle_);
        return;
    }
    if (Age() < kStep_Milliseconds) return;
    TSpace_Object_List* list = List();
    D3DVECTOR position = Position();
    bool ended = false, blocked = false;

    // The frame advances every third step: the counter goes 1, 2, then 3, where it advances and
    // resets.
    if (++frame_steps_ > 2) {
        frame_steps_ = 0;
        frame_ = Next_Frame(frame_, effect_);
        flare_frame_ = static_cast<std::uint16_t>(Next_Frame(flare_frame_, flare_effect_));
    }

    TSpace_Object* target = list && target_id_ ? list->Find_By_ID(target_id_) : nullptr;
    // The share set by the last step is dealt now.
    if (fraction_ > 0.0 && hits_) {
        const TShip_Component* weapon = Weapon_Component(*this, component_id_);
        if (target && weapon)
            target->Take_Hit(shooter_id_, weapon->Damage_Type, weapon->Get_Damage_At_Range(firing_distance_) * fraction_,
                             position);
        if (list) target = list->Find_By_ID(target_id_);  // the hit may have ended it
    }

    // The count added this step, scaled by the time rate. It is also the numerator of the share,
    // so faster rates advance and damage more per step.
    const int k = context ? context->Scale_By_Time_Rate(1) : 1;
    count_ += k;
    // With life 50 the beam ends on the step where count_ passes 50.
    if (count_ > life_) ended = true;
    const double length = Extend_Length();
    // A loaded beam whose effect lost its speed cannot run its timeline.
    if (!(speed_ > kLeast_Beam_Speed)) ended = true;

    const TSpace_Object* shooter = list && shooter_id_ ? list->Find_By_ID(shooter_id_) : nullptr;
    if (!shooter) {
        ended = true;
    } else {
        // A shooter whose target is gone, or whose mount no longer bears on it, blocks the beam.
        blocked = !(target && shooter->In_Firing_Arc(*target, mount_));
    }
    // A blocked beam is not cut off but jumped to the start of its retract phase. With life 50 and
    // extend 10, count_ moves up to 40 unless it is already past that.
    if (blocked && !ended) {
        const auto retract_from = static_cast<std::int32_t>(std::trunc(life_ - length));
        if (count_ < retract_from) count_ = retract_from;
    }

    // Cleared each step and set again only while the shooter is present.
    flare_shown_ = shooter_present_ = damaging_ = false;
    if (shooter && speed_ > kLeast_Beam_Speed) {
        shooter_present_ = true;
        damaging_ = hits_;
        // The start follows the mount, so the beam moves with the shooter.
        start_ = shooter->Transform_Point(firing_point_);
        end_ = Beam_End(start_, target);
        flare_shown_ = true;
        fraction_ = k / (life_ - length);
        // While extending, the end reaches out by (count_+1)/length. With extend 10 and count_ 4
        // the beam covers half the line and deals nothing.
        if (count_ + 1 < length) {
            end_ = Along(start_, end_, (count_ + 1) / length);
            damaging_ = false;
            fraction_ = 0.0;
        }
        // While retracting, the start moves toward the end. With life 50, extend 10 and count_ 45,
        // t is 0.5, so the start sits halfway and the flare is hidden.
        if (count_ > life_ - length) {
            const double t = 1.0 - (count_ - (life_ - length)) / length;
            start_ = Along(end_, start_, t);
            flare_shown_ = false;
        }
        midpoint_ = Vector_Midpoint(start_, end_);
        // One shield flash per beam, made on the first step a shielded hit damages. Its id keeps
        // it from being made twice and lets the beam's end stop its loop.
        if (on_shield_ && damaging_ && shield_flash_id_ == 0 && list) {
            auto flash = std::make_unique<TShield_Hit>(context);
            D3DCOLOR colour = 0;
            if (const TShip_Component* weapon = Weapon_Component(*this, component_id_)) colour = weapon->Beam_Colour;
            flash->Set_Shield_Hit(shooter_id_, target_id_, firing_point_, colour, true, true);
            flash->Set_Start_Delay(0);
            shield_flash_id_ = list->Add_Object(std::move(flash));
        }
        // The object sits at the beam's start, and the sound follows it there.
        position = start_;
    }

    // Sparks only for a hit that reaches the hull, from the step the beam is fully extended.
    if (hits_ && !on_shield_ && count_ + 1 >= length) Spark();
    if (sound_handle_ > 0 && context && context->Sound) context->Sound->Move_Sound(sound_handle_, position);
    // Tested only while the shooter is present and after the layout, so it checks this step's
    // line.
    if (!ended && shooter_present_ && Obstructed()) ended = true;

    if (ended) {
        finished_ = true;
        // A finished beam keeps a zero count and share, and later updates only stop its sound.
        count_ = 0;
        fraction_ = 0.0;
        shooter_present_ = false;
        Queue_Own_Deletion(*this);
        if (shield_flash_id_ != 0 && list)
            if (auto* flash = dynamic_cast<TShield_Hit*>(list->Find_By_ID(shield_flash_id_))) flash->Stop_Looping();
        shield_flash_id_ = 0;
        if (sound_handle_ > 0 && context && context->Sound) context->Sound->Stop_Sound(sound_handle_);
    }
    Set_Position(position.x, position.y, position.z);
    Reset_Age();
}

void TBeam::Spark() {
    if (!Context() || !Context()->Random) return;
    // A 20 percent chance per call, drawn from 1 .. 100.
    if (Random_Range(*Context()->Random, 1, 100) > kSpark_Chance) return;
    const D3DVECTOR back = VectorSubtract(start_, end_);
    if (VectorMagnitude(back) > 0.0f) {
        // The explosion drifts back toward the shooter at a thirtieth of the target radius. A
        // zero-length beam has no direction, so its explosion does not drift.
        const D3DVECTOR drift = VectorScale(VectorNormalize(back), static_cast<float>(target_radius_ / 30.0));
        Add_Weapon_Explosion(*this, "Weapon Explosion", end_, &drift);
    } else {
        Add_Weapon_Explosion(*this, "Weapon Explosion", end_);
    }
}

bool TBeam::Obstructed() const {
    const TSpace_Object_List* list = List();
    if (!list) return false;
    for (int i = 0; i < kObstruction_Samples; ++i) {
        // Samples the midpoints of 20 equal slices, 0.025, 0.075 .. 0.975 along the line, so
        // neither end point is tested.
        const D3DVECTOR q = Along(start_, end_, 0.025 + 0.05 * i);
        std::uint16_t ids[kCollision_Candidate_Limit];
        int count = 0;
        list->Get_Grid_IDs_Within(q, count, ids, Radius(), 0.0);
        for (int j = 0; j < count; ++j) {
            const std::uint16_t id = ids[j];
            // The beam itself, its shooter and its target never count as obstacles.
            if (id == Get_ID() || id == shooter_id_ || id == target_id_) continue;
            const TSpace_Object* other = list->Find_By_ID(id);
            // A quick distance check against both radii comes before the precise hit test.
            if (!other || other->Distance_To_Point(q) > Radius() + other->Radius()) continue;
            D3DVECTOR hit_point{};
            if (other->Precise_Hit(q, hit_point, 0.0, 1.0)) return true;
        }
    }
    return false;
}

void TBeam::Write_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TBeam::Read_Fields(TRecord_Reader& io) { Fields(*this, io); }

void TBeam::Check_Read_Fields() const {
    if (frame_ < 1) throw Game_Error("Beam record: frame 0");
    // Its life is what the timeline divides by: it must be a number above 0.
    if (!(life_ > 0.0) || life_ > kMost_Life || !std::isfinite(fraction_))
        throw Game_Error("Beam record: life " + std::to_string(life_) + " or damage share out of range");
}

// Hashes the effect, ids, count, share and finished flag; the layout points stay out.
void TBeam::Hash_State(TState_Hasher& hasher) const {
    hasher.Add_Word(effect_);
    hasher.Add_Word(shooter_id_);
    hasher.Add_Word(target_id_);
    hasher.Add_Integer(count_);
    hasher.Add_Double(fraction_);
    hasher.Add_Byte(finished_ ? 1 : 0);
}

}  // namespace vantorex
