/*
 * Implements the shared flight step of the three shot kinds and the weapon helpers that beams and
 * mines also call. A shot's display effect, chosen by name, supplies its speed, turn rate and
 * radius. Each step, Update first decides whether the shot expires: its target is gone, it has no
 * weapon, it is past its range, or it has no speed. It then tests collisions, skipping the shooter
 * early in flight, and falls back to a direct test when hunting another shot. On a hit it deals
 * damage for the distance flown; otherwise it moves by the subclass's Fly. A shot that hits or
 * expires explodes and queues its own deletion once, guarded by spent_.
 */
#include "space/projectile.h"

#include <cmath>
#include <memory>
#include <set>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "foundation/value_stream.h"
#include "space/effect_support.h"
#include "space/explosion.h"
#include "space/shield_hit.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/sound_port.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"
#include "space/state_hash.h"

namespace vantorex {
namespace {

// A shot leaves its shooter alone for this share of its range.
constexpr double kShooter_Pass_Share = 0.4;
// The frame advances after this many steps: every 6th step.
constexpr std::int32_t kSteps_Per_Frame_Less_One = 5;
// The largest speed or turn rate a saved shot may carry.
constexpr double kMost_Flight_Value = 1.0e6;

// True only for the three shot kinds; Set_Point_Defence_From uses it, so point defence is on only
// when a shot is aimed at another shot.
bool Is_Shot(std::uint8_t kind) {
    switch (static_cast<Space_Object_Kind>(kind)) {
        case Space_Object_Kind::Torpedo:
        case Space_Object_Kind::Directed_Torpedo:
        case Space_Object_Kind::Bolt:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---- Shared weapon helpers

const TShip_Component* Weapon_Component(const TSpace_Object& object, std::uint16_t component_id) {
    const TSimulation_Context* context = object.Context();
    // Component ID 0 means no component, so the registry is not consulted for it.
    if (!context || !context->Components || component_id == 0) return nullptr;
    return context->Components->Get_Ship_Component(component_id);
}

void Add_Weapon_Explosion(const TSpace_Object& maker, std::string_view name, const D3DVECTOR& point,
                          const D3DVECTOR* drift) {
    const TSimulation_Context* context = maker.Context();
    if (!context || !context->Objects) return;
    // Once added, the explosion belongs to the object list; without a context or a list, nothing
    // is made.
    auto explosion = std::make_unique<TExplosion>(context);
    explosion->Set_Explosion(name);
    explosion->Set_Position(point.x, point.y, point.z);
    if (drift) explosion->Set_Drift(*drift);
    explosion->Set_Start_Delay(0);
    context->Objects->Add_Object(std::move(explosion));
}

void Add_Shield_Flash(const TSpace_Object& maker, std::uint16_t ship_id, const D3DVECTOR& point) {
    const TSimulation_Context* context = maker.Context();
    if (!context || !context->Objects) return;
    // The flash, like the explosion, passes to the object list.
    auto flash = std::make_unique<TShield_Hit>(context);
    flash->Set_Shield_Hit(0, ship_id, point, kShield_Flash_Red, false, false);
    flash->Set_Start_Delay(0);
    context->Objects->Add_Object(std::move(flash));
}

int Play_Launch_Sound(const TSpace_Object& shot, std::uint16_t effect, const TShip_Component* component) {
    const TSimulation_Context* context = shot.Context();
    if (!context || !context->Sound) return 0;
    std::string name;
    // Order matters: the effect's sound is taken first and the component's own sound overwrites
    // it. When both name a file, the component's file plays.
    if (const TBitmap_Effect* definition = effect ? Bitmap_Effects.Get(effect) : nullptr)
        name = definition->Sound_Filename;
    if (component && !component->Sound.empty()) name = component->Sound;
    // Neither names a sound, so nothing plays and the handle is 0.
    if (name.empty()) return 0;
    return context->Sound->Play_Sound_At_Position(name, shot.Position());
}

void Report_Unflyable_Effect(const TSimulation_Context* context, const std::string& effect_name,
                             const std::string& weapon_type) {
    static std::set<std::string> reported;
    // The set is shared by every context for the whole run. The key joins weapon type and effect
    // name, so each pair is reported at most once. The pair is marked before the reporter is
    // checked, so a pair first met without a reporter is never shown later.
    if (!reported.insert(weapon_type + "\n" + effect_name).second) return;
    if (!context || !context->Errors) return;
    context->Errors->Display_Error_List(
        "Weapon Effect Errors: ", effect_name,
        {"The " + weapon_type + " display effect \"" + effect_name +
         "\" is missing or has no usable Speed; its shots are not fired."});
}

// ---- TProjectile

TSpace_Object_List* TProjectile::List() const { return Context() ? Context()->Objects : nullptr; }

void TProjectile::Set_Weapon_Effect(const std::string& effect_name) {
    effect_name_ = effect_name;
    // The lookup is made under the subclass's weapon type, so bolts and torpedoes may use
    // different effects that share a name. When nothing is found, effect_ stays 0 and the name is
    // kept for the report.
    effect_ = Find_Bitmap_Effect_Specific(kWeapon_Effect_Type, Weapon_Type_Name(), effect_name);
    Refresh_From_Effect();
}

void TProjectile::Refresh_From_Effect() {
    const TBitmap_Effect* effect = effect_ ? Bitmap_Effects.Get(effect_) : nullptr;
    // Without an effect, speed, turn rate and radius keep their values; a new shot's speed of 0
    // then makes Effect_Can_Fly refuse it.
    if (!effect) return;
    speed_ = effect->Speed;
    turn_rate_ = effect->Turn_Rate;
    Set_Radius(Effect_Radius(effect_, Radius()));
}

bool TProjectile::Effect_Can_Fly() {
    const TBitmap_Effect* effect = effect_ ? Bitmap_Effects.Get(effect_) : nullptr;
    if (effect && speed_ > 0.0) return true;
    std::string name = effect_name_;
    // Names the report after the name asked for, else the effect's own name, else its number, as
    // in "effect 12".
    if (name.empty()) name = effect ? effect->Effect_Name : "effect " + std::to_string(effect_);
    Report_Unflyable_Effect(Context(), name, Weapon_Type_Name());
    return false;
}

void TProjectile::Store_Launch(std::uint16_t shooter_id, std::uint16_t target_id, std::uint16_t component_id) {
    shooter_id_ = shooter_id;
    target_id_ = target_id;
    component_id_ = component_id;
}

bool TProjectile::Store_Launch_Between(std::uint16_t shooter_id, std::uint16_t target_id,
                                       std::uint16_t component_id, const TSpace_Object*& shooter,
                                       const TSpace_Object*& target) {
    TSpace_Object_List* list = List();
    shooter = list ? list->Find_By_ID(shooter_id) : nullptr;
    target = list ? list->Find_By_ID(target_id) : nullptr;
    // Either ship missing leaves the stored IDs unchanged; the found pointers are still handed
    // back through the references.
    if (!shooter || !target) return false;
    Store_Launch(shooter_id, target_id, component_id);
    return true;
}

void TProjectile::Set_Point_Defence_From(const TSpace_Object& target) { point_defence_ = Is_Shot(target.Get_Kind()); }

bool TProjectile::Precise_Hit(const D3DVECTOR& start, D3DVECTOR& hit_point, double length, double scale) const {
    (void)hit_point;
    // The hit point is not touched. Example: a start 10 units away, length 3, scale 5 and radius 2
    // gives 10 <= 10, so it is a hit.
    return Distance_To_Point(start) <= length + scale + Radius();
}

void TProjectile::Take_Hit(std::uint16_t attacker_id, std::uint8_t damage_type, double damage,
                           const D3DVECTOR& point) {
    (void)attacker_id, (void)damage_type, (void)damage, (void)point;
    // Setting spent_ in Explode_And_Go stops a second hit in the same pass from adding a second
    // explosion or queueing a second deletion.
    if (spent_) return;
    Explode_And_Go();
}

void TProjectile::Explode_And_Go() {
    spent_ = true;
    Add_Weapon_Explosion(*this, "Weapon Explosion", Position());
    Queue_Own_Deletion(*this);
}

void TProjectile::Animate() {
    // Steps one to five only count; the sixth resets the count and advances the frame. With four
    // frames, the frames run 1, 2, 3, 4, 1. With no effect or no frames, the frame always falls
    // back to 1.
    if (++frame_steps_ > kSteps_Per_Frame_Less_One) {
        frame_steps_ = 0;
        const TBitmap_Effect* effect = effect_ ? Bitmap_Effects.Get(effect_) : nullptr;
        if (++frame_ > (effect ? effect->Number_Of_Frames : 0)) frame_ = 1;
    }
}

const TShip_Component* TProjectile::Weapon() {
    // The same component in the same cell since it was read: a stamp is
    // never handed out twice, so it tells a component stored afresh in the
    // cell (even at the address of a freed one) apart, and the registry's
    // cells and the component itself are read only when it changes.
    const TSimulation_Context* context = Context();
    if (!context || !context->Components || component_id_ == 0) return nullptr;
    const std::uint32_t stamp = context->Components->Cell_Stamp(component_id_);
    // Stamp 0 is an empty cell: no weapon, and the cached pointer is left alone.
    if (stamp == 0) return nullptr;
    if (stamp != range_stamp_ || !range_of_) {
        range_of_ = context->Components->Get_Ship_Component(component_id_);
        range_stamp_ = stamp;
        // The range is cached with the component, so Update reads range_ without touching the
        // component while the stamp holds.
        range_ = range_of_ ? range_of_->Maximum_Range : 0.0;
    }
    return range_of_;
}

void TProjectile::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    // A shot brought down earlier in this pass neither hits nor flies.
    if (spent_ || Age() < kStep_Milliseconds) return;
    TSpace_Object_List* list = List();
    D3DVECTOR p = Position();
    bool expired = false, hit = false, shielded = false;
    std::uint16_t hit_id = 0;

    const TShip_Component* weapon = Weapon();
    const double range = weapon ? range_ : 0.0;
    // The target is looked up only by the shots that need it: a torpedo
    // each step, a bolt for point defence.
    const bool needs_target = Needs_Target();
    const TSpace_Object* target =
        list && target_id_ && (needs_target || point_defence_) ? list->Find_By_ID(target_id_) : nullptr;
    // A torpedo whose target is gone expires first. The range test is strict: with range 100, a
    // shot at exactly 100 still flies one more step.
    if (needs_target && !target)
        expired = true;
    else if (!weapon || travelled_ > range)
        expired = true;
    else if (!(speed_ > 0.0))
        expired = true;  // an effect without speed never reaches its range

    if (!expired && list) {
        // The shooter is skipped while the shot has flown no more than 40% of its range; with
        // range 500, that is up to 200. After that, 0 excludes no object.
        const std::uint16_t excluded = travelled_ <= kShooter_Pass_Share * range ? shooter_id_ : 0;
        D3DVECTOR hit_point{};
        hit = Find_Collision(*list, hit_id, hit_point, excluded, true, shielded);
        if (!hit && point_defence_ && target) {
            // The shot's whole step is tested, as for any other target, so a
            // fast time rate does not carry it past the shot it hunts.
            hit = target->Precise_Hit(p, hit_point, Radius(), Step_Displacement());
            if (hit) hit_id = target_id_;
        }
    }

    if (hit) {
        if (shielded) Add_Shield_Flash(*this, hit_id, p);
        expired = true;
        // The victim is looked up again to get a changeable object. Damage is taken at the
        // distance flown before this step.
        TSpace_Object* victim = list->Find_By_ID(hit_id);
        if (victim && weapon)
            victim->Take_Hit(shooter_id_, weapon->Damage_Type, weapon->Get_Damage_At_Range(travelled_), p);
    } else if (!expired) {
        Fly(p, Step_Displacement());
    }

    Animate();
    // The position is written back even on a hit; the flash and damage use p as it was before the
    // step.
    Set_Position(p.x, p.y, p.z);
    Reset_Age();
    // The explosion comes after the position is set, so it appears where the shot ended.
    if (expired && !spent_) Explode_And_Go();
}

void TProjectile::Write_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TProjectile::Read_Fields(TRecord_Reader& io) { Fields(*this, io); }

void TProjectile::Check_Read_Fields() const {
    const std::string what = Record_Name();
    const TBitmap_Effect* effect = effect_ ? Bitmap_Effects.Get(effect_) : nullptr;
    // The frame must be at least 1. The upper bound is checked only when the effect is known and
    // has frames: with four frames, frame 5 is refused.
    if (frame_ < 1 || (effect && effect->Number_Of_Frames > 0 && frame_ > effect->Number_Of_Frames))
        throw Game_Error(what + " record: frame " + std::to_string(frame_) +
                         " is not a frame of effect " + std::to_string(effect_));
    // Flight values a step multiplies and adds up must be plain numbers.
    if (!std::isfinite(travelled_) || !std::isfinite(speed_) || !std::isfinite(turn_rate_) ||
        std::abs(speed_) > kMost_Flight_Value || std::abs(turn_rate_) > kMost_Flight_Value)
        throw Game_Error(what + " record: speed, turn rate or distance flown out of range");
}

void TProjectile::Hash_State(TState_Hasher& hasher) const {
    // Speed, turn rate and point defence are not hashed; speed and turn rate follow from the
    // effect once it is read.
    hasher.Add_Word(effect_);
    hasher.Add_Word(target_id_);
    hasher.Add_Word(shooter_id_);
    hasher.Add_Double(travelled_);
    hasher.Add_Integer(frame_);
}

}  // namespace vantorex
