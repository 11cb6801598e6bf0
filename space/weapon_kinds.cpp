/*
 * Hands the kind factory one maker for each of seven weapon object kinds. Each maker is an
 * instance of Make.
 */
#include "space/weapon_kinds.h"

#include <memory>

#include "space/beam.h"
#include "space/bolt.h"
#include "space/cargo_pod.h"
#include "space/directed_torpedo.h"
#include "space/mine.h"
#include "space/shield_hit.h"
#include "space/space_object_kinds.h"
#include "space/torpedo.h"

namespace vantorex {
namespace {

// Builds the object with its default constructor and returns it as an owning TSpace_Object
// pointer.
template <class Weapon>
std::unique_ptr<TSpace_Object> Make() {
    return std::make_unique<Weapon>();
}

}  // namespace

// Each kind number comes from Space_Object_Kind and is cast to the int the factory takes.
void Register_Weapon_Kinds() {
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Torpedo), &Make<TTorpedo>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Directed_Torpedo), &Make<TDirected_Torpedo>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Beam), &Make<TBeam>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Bolt), &Make<TBolt>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Cargo), &Make<TCargo>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Shield_Hit), &Make<TShield_Hit>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Mine), &Make<TMine>);
}

}  // namespace vantorex
