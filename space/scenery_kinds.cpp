/*
 * Binds each scenery kind number to a maker that builds a default-constructed object of the
 * matching class. The kind factory can then create an empty object before its record is read.
 */
#include "space/scenery_kinds.h"

#include <memory>

#include "space/asteroid.h"
#include "space/nebulae.h"
#include "space/planet.h"
#include "space/space_object_kinds.h"
#include "space/star.h"
#include "space/warp_point.h"

namespace vantorex {
namespace {

// Each instantiation is a plain function taking no arguments, so its address can be passed where
// registration expects a maker.
template <class Scenery>
std::unique_ptr<TSpace_Object> Make() {
    return std::make_unique<Scenery>();
}

}  // namespace

void Register_Scenery_Kinds() {
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Planet), &Make<TPlanet>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Asteroid), &Make<TAsteroid>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Nebulae), &Make<TNebulae>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Warp_Point), &Make<TWarp_Point>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Star), &Make<TStar>);
}

}  // namespace vantorex
