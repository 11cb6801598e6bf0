/*
 * Registers makers for the four bitmap-effect kinds with the space-object kind factory, under
 * their Space_Object_Kind numbers.
 */
#include "space/effect_kinds.h"

#include <memory>

#include "space/ember.h"
#include "space/explosion.h"
#include "space/ring_explosion.h"
#include "space/smoke.h"
#include "space/space_object_kinds.h"

namespace vantorex {
namespace {

template <class Effect>
std::unique_ptr<TSpace_Object> Make() {
    return std::make_unique<Effect>();
}

}  // namespace

void Register_Effect_Kinds() {
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Explosion), &Make<TExplosion>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Ring_Explosion), &Make<TRing_Explosion>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Smoke), &Make<TSmoke>);
    Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Ember), &Make<TEmber>);
}

}  // namespace vantorex
