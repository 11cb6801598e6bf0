/*
 * Holds the behaviour every system object shares: placement, saving and rolled-back loading,
 * distances, the sight and radar rules by kind, and the per-step collision search. Find_Collision
 * walks the list's candidates into Collides_With, which widens the reach by the scaled step and
 * then defers to shields or the target's Precise_Hit.
 */
#include "space/space_object.h"

#include <cmath>

#include "foundation/d3d_math.h"
#include "foundation/general_routines.h"
#include "foundation/record_fields.h"
#include "foundation/value_stream.h"
#include "space/player_port.h"
#include "space/simulation_context.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"

namespace vantorex {
namespace {

// The differences are taken in double before squaring; for example, (0,0,0) and (3,4,0) give 5.
double Length(const D3DVECTOR& a, const D3DVECTOR& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// These kinds show in both the sight and the radar tests at any range.
bool Is_Scenery(std::uint8_t kind) {
    switch (static_cast<Space_Object_Kind>(kind)) {
        case Space_Object_Kind::Planet:
        case Space_Object_Kind::Asteroid:
        case Space_Object_Kind::Nebulae:
        case Space_Object_Kind::Warp_Point:
        case Space_Object_Kind::Star:
            return true;
        default:
            return false;
    }
}

// The category of ship that Is_On_Radar shows at any range, as it does scenery.
constexpr std::uint8_t kBase_Category = 2;

}  // namespace

TSpace_Object::TSpace_Object(const TSimulation_Context* context) : context_(context) {
    // With kStep_Milliseconds at 20 the start age falls in 0..19, so objects made together reach
    // 20 in different frames; without a generator it stays 0.
    if (context && context->Random) age_ = Random_Range(*context->Random, 0, kStep_Milliseconds - 1);
}

void TSpace_Object::Set_Position(double x, double y, double z) {
    position_ = D3DVECTOR{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    // The list's range index follows the objects it tracks; the shots and
    // sparks it never asked for need not tell it.
    if (followed_ && id_ != 0 && context_ && context_->Objects) context_->Objects->Object_Moved(*this);
}

const TSpace_Object::TNames& TSpace_Object::No_Names() {
    static const TNames none;
    return none;
}

void TSpace_Object::Set_Landing_Site(const std::string& site_name, const std::string& landscape_bitmap,
                                     double distance) {
    TNames& names = Names();
    names.Landing_Site_Name = site_name;
    names.Landscape_Bitmap = landscape_bitmap;
    landing_distance_ = distance;
}

void TSpace_Object::Get_Object_Position(double& x, double& y, double& z) const {
    x = position_.x, y = position_.y, z = position_.z;
}

bool TSpace_Object::Save_To_Stream(TValue_Writer& writer) const {
    TRecord_Writer io(writer);
    Base_Fields(*this, io);
    Write_Fields(io);
    return true;
}

bool TSpace_Object::Load_From_Stream(TValue_Reader& reader) {
    // An object cannot be read into a new one and moved over: it is read in
    // place, and what it held goes aside first as its own saved record, read
    // back over it when the read fails.
    TValue_Writer before;
    // The copy gets a key header so that the restore below can strip it with Read_Key_Header
    // before reading the record.
    Write_Key_Header(before, 1);
    Save_To_Stream(before);
    try {
        TRecord_Reader io(reader);
        Base_Fields(*this, io);
        Read_Fields(io);
        // This runs inside the try, so a record the class refuses after reading is rolled back
        // just as a damaged one is.
        Check_Read_Fields();
    } catch (...) {
        // Reads the kept copy back over the object, then rethrows the original error.
        TValue_Reader again(before.Bytes());
        Read_Key_Header(again);
        TRecord_Reader io(again);
        Base_Fields(*this, io);
        Read_Fields(io);
        throw;
    }
    // Reached only on success, so derived state is never built from a rolled-back record.
    Fields_Taken();
    return true;
}

void TSpace_Object::Save_Base_Record(TValue_Writer& writer) const {
    TRecord_Writer io(writer);
    Base_Fields(*this, io);
}

double TSpace_Object::Distance_To_Object(const TSpace_Object* other) const {
    return other ? Length(other->position_, position_) : 0.0;
}

double TSpace_Object::Distance_To_Point(const D3DVECTOR& point) const { return Length(point, position_); }

double TSpace_Object::Distance_Between(const D3DVECTOR& point, const D3DVECTOR& position) {
    return Length(point, position);
}

bool TSpace_Object::Is_In_Sight_Range(const D3DVECTOR& point, double range) const {
    const std::uint8_t kind = Get_Kind();
    if (Is_Scenery(kind)) return true;
    if (kind != static_cast<std::uint8_t>(Space_Object_Kind::Ship)) return false;
    // The player's own ship is always in sight and other ships only within range; any kind that is
    // neither scenery nor a ship never is.
    if (context_ && context_->Player && context_->Player->Player_Ship_ID() == id_) return true;
    return Distance_To_Point(point) <= range;
}

bool TSpace_Object::Is_On_Radar(const D3DVECTOR& point, double range) const {
    const std::uint8_t kind = Get_Kind();
    if (Is_Scenery(kind)) return true;
    switch (static_cast<Space_Object_Kind>(kind)) {
        case Space_Object_Kind::Ship:
            if (context_ && context_->Player && context_->Player->Player_Ship_ID() == id_) return true;
            if (Get_Category() == kBase_Category) return true;
            return Distance_To_Point(point) <= range;
        // Projectiles and cargo show only within range; any kind not listed stays off the radar.
        case Space_Object_Kind::Torpedo:
        case Space_Object_Kind::Directed_Torpedo:
        case Space_Object_Kind::Bolt:
        case Space_Object_Kind::Cargo:
            return Distance_To_Point(point) <= range;
        default:
            return false;
    }
}

double TSpace_Object::Step_Displacement() const {
    const double speed = Get_Speed();
    return context_ ? context_->Scale_Float_By_Time_Rate(speed) : speed;
}

bool TSpace_Object::Find_Collision(const TSpace_Object_List& list, std::uint16_t& hit_id, D3DVECTOR& hit_point,
                                   std::uint16_t excluded_id, bool shield_flag, bool& shielded) const {
    // The list fills a fixed buffer of kCollision_Candidate_Limit IDs, and the first candidate
    // that collides, in the list's order, wins.
    std::uint16_t candidates[kCollision_Candidate_Limit];
    int count = 0;
    list.Collision_Candidates(*this, count, candidates);
    shielded = false;
    for (int i = 0; i < count; ++i) {
        const std::uint16_t id = candidates[i];
        if (id == id_ || id == excluded_id) continue;
        const TSpace_Object* other = list.Find_By_ID(id);
        if (!other || !other->Can_Collide()) continue;
        // A carrier never collides with the fighters coming home to it.
        if (other->Get_Kind() == static_cast<std::uint8_t>(Space_Object_Kind::Ship) && other->Is_Returning_To(id_))
            continue;
        if (Collides_With(*other, hit_point, shield_flag, shielded)) {
            hit_id = id;
            return true;
        }
    }
    return false;
}

bool TSpace_Object::Collides_With(const TSpace_Object& other, D3DVECTOR& hit_point, bool shield_flag,
                                  bool& shielded) const {
    shielded = false;
    const double step = Step_Displacement();
    // For example, a step of 3 with radii 2 and 5 gives a reach of 10, so centres 11 apart cannot
    // touch in this step.
    const double reach = step + radius_ + other.radius_;
    if (Distance_To_Object(&other) > reach) return false;
    // With shield_flag set, a ship whose facing toward the mover holds more than 0.5 stops it at
    // the mover's own position, and its shape is never tested.
    if (shield_flag && other.Get_Kind() == static_cast<std::uint8_t>(Space_Object_Kind::Ship) &&
        other.Shield_Strength_Toward(position_) > 0.5) {
        shielded = true;
        hit_point = position_;
        return true;
    }
    // Otherwise one step's segment from the mover, at scale 1, is tested against the target's
    // shape.
    return other.Precise_Hit(position_, hit_point, step, 1.0);
}

}  // namespace vantorex
