/*
 * Steers a torpedo that keeps its own heading. On each step, Fly turns that heading toward the
 * target's bearing by at most the scaled turn rate, going the shorter way round, and then moves s
 * along (−sin h, cos h). Heading_Toward gives that bearing in the same convention, and
 * Wrap_Heading keeps headings in [0, 2π). Get_Velocity instead reports a vector aimed straight at
 * the target. The heading is saved together with speed and turn rate, and must be finite when read
 * back.
 */
#include "space/directed_torpedo.h"

#include <cmath>
#include <numbers>

#include "foundation/d3d_math.h"
#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "space/space_object_list.h"

namespace vantorex {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwo_Pi = 2.0 * std::numbers::pi;

double Wrap_Heading(double heading) {
    // fmod keeps the sign, so a negative result is shifted up. Example: −π/2 becomes 3π/2.
    double wrapped = std::fmod(heading, kTwo_Pi);
    if (wrapped < 0.0) wrapped += kTwo_Pi;
    // Adding 2π to a tiny negative value can round to exactly 2π, which is folded back to 0.
    return wrapped >= kTwo_Pi ? 0.0 : wrapped;
}

}  // namespace

double Heading_Toward(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double d = std::sqrt(dx * dx + dy * dy);
    // a is the angle from the x axis, between 0 and π/2.
    const double a = d > 0 ? std::asin(std::abs(dy) / d) : 0.0;
    // Example: a target straight up at (0, 1) gives 3π/2 + π/2, which wraps to 0, and (−sin 0, cos
    // 0) = (0, 1). A target at (1, 0) gives 3π/2.
    if (dx >= 0 && dy >= 0) return Wrap_Heading(3 * kPi / 2 + a);
    if (dx >= 0) return 3 * kPi / 2 - a;
    if (dy >= 0) return kPi / 2 - a;
    return kPi / 2 + a;
}

D3DVECTOR TDirected_Torpedo::Get_Velocity() const {
    const TSpace_Object_List* list = List();
    const TSpace_Object* target = list && target_id_ ? list->Find_By_ID(target_id_) : nullptr;
    // Without a target the velocity is zero. Otherwise it has length Step_Displacement.
    if (!target) return {};
    const D3DVECTOR toward = VectorNormalize(VectorSubtract(target->Position(), Position()));
    return VectorScale(toward, static_cast<float>(Step_Displacement()));
}

bool TDirected_Torpedo::Launch_Directed_Torpedo(std::uint16_t shooter_id, std::uint16_t target_id,
                                                std::uint16_t component_id) {
    // A display effect that cannot fly is the only case that returns false.
    if (!Effect_Can_Fly()) return false;
    const TSpace_Object *shooter, *target;
    if (!Store_Launch_Between(shooter_id, target_id, component_id, shooter, target)) return true;
    Set_Point_Defence_From(*target);
    // The torpedo leaves along the shooter's heading and turns toward the target from there.
    heading_ = Wrap_Heading(shooter->Get_Heading());
    Play_Launch_Sound(*this, effect_, Weapon_Component(*this, component_id));
    return true;
}

void TDirected_Torpedo::Fly(D3DVECTOR& p, double s) {
    const TSpace_Object* target = List()->Find_By_ID(target_id_);
    // Kept in one turn, so the shorter-way rule below always holds, however
    // long the torpedo has circled its target or whatever a record held.
    heading_ = Wrap_Heading(heading_);
    const double bearing = Heading_Toward(p.x, p.y, target->Position().x, target->Position().y);
    double diff = bearing - heading_;
    // Folds the difference into (−π, π]. Example: bearing 0.1 and heading 6.2 give −6.1, which
    // becomes about +0.18, so the torpedo turns up through 0.
    if (std::abs(diff) > kPi) diff = -std::copysign(kTwo_Pi - std::abs(diff), diff);
    const double r = Scaled_Turn_Rate();
    // Snapping to the bearing when it is within one turn avoids swinging past it.
    if (std::abs(diff) <= r)
        heading_ = bearing;
    else
        heading_ += diff > 0 ? r : -r;
    heading_ = Wrap_Heading(heading_);
    p.x = static_cast<float>(p.x - std::sin(heading_) * s);
    p.y = static_cast<float>(p.y + std::cos(heading_) * s);
    travelled_ += s;
}

void TDirected_Torpedo::Flight_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TDirected_Torpedo::Flight_Fields(TRecord_Reader& io) { Fields(*this, io); }

void TDirected_Torpedo::Check_Read_Fields() const {
    TProjectile::Check_Read_Fields();
    // Checked after the base record checks.
    if (!std::isfinite(heading_)) throw Game_Error("Directed torpedo record: the heading is not a number");
}

}  // namespace vantorex
