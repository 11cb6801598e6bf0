/*
 * Supplies the default culling and distance for every drawer, the kind-indexed drawer registry,
 * and the standard wiring. Is_In_View tests the object's position and radius as a world-space
 * sphere through the device. Distance_To_Camera measures from the camera eye. The registry is a
 * fixed array indexed by kind code. Register_Standard_Drawers fills it, and some instances are
 * shared between kinds.
 */
#include "scene/object_drawer.h"

#include "foundation/d3d_math.h"
#include "scene/billboard_geometry.h"
#include "scene/effect_drawers.h"
#include "scene/mesh_drawer.h"
#include "scene/pod_drawer.h"
#include "scene/scenery_drawers.h"
#include "scene/shot_drawers.h"
#include "scene/scene_context.h"
#include "scene/scene_device.h"
#include "scene/ship_drawer.h"
#include "space/space_object.h"

namespace vantorex {

bool Is_World_Sphere_Visible(const D3DVECTOR& centre, double radius, const TScene_Context& context) {
    // With no device every sphere counts as out of view, so nothing is drawn.
    return context.Device && context.Device->Is_World_Sphere_Visible(centre, radius);
}

bool TObject_Drawer::Is_In_View(const TSpace_Object& object, const TScene_Context& context) const {
    return Is_World_Sphere_Visible(object.Position(), object.Radius(), context);
}

double TObject_Drawer::Distance_To_Camera(const TSpace_Object& object, const TScene_Context& context) const {
    // Without a device every object gives 0, so the far-first order cannot separate them.
    return context.Device ? Distance_Between(context.Device->Camera_Eye(), object.Position()) : 0.0;
}

void TDrawer_Registry::Register(int kind, std::shared_ptr<const TObject_Drawer> drawer) {
    // The range check comes before indexing. The array has kLast_Space_Object_Kind + 1 slots, so
    // every accepted kind is a valid index. A second registration replaces the slot's shared
    // pointer.
    if (kind < kFirst_Space_Object_Kind || kind > kLast_Space_Object_Kind) return;
    drawers_[static_cast<std::size_t>(kind)] = std::move(drawer);
}

const TObject_Drawer* TDrawer_Registry::Find(int kind) const {
    // An in-range kind that was never registered holds an empty pointer and gives nullptr.
    if (kind < kFirst_Space_Object_Kind || kind > kLast_Space_Object_Kind) return nullptr;
    return drawers_[static_cast<std::size_t>(kind)].get();
}

void Register_Standard_Drawers(TDrawer_Registry& registry) {
    // One TMesh_Drawer serves both planets and asteroids. Shared ownership keeps it alive as long
    // as either slot holds it.
    auto mesh = std::make_shared<TMesh_Drawer>();
    registry.Register(static_cast<int>(Space_Object_Kind::Planet), mesh);
    registry.Register(static_cast<int>(Space_Object_Kind::Asteroid), mesh);
    registry.Register(static_cast<int>(Space_Object_Kind::Star), std::make_shared<TStar_Drawer>());
    registry.Register(static_cast<int>(Space_Object_Kind::Nebulae), std::make_shared<TNebula_Drawer>());
    registry.Register(static_cast<int>(Space_Object_Kind::Warp_Point), std::make_shared<TWarp_Point_Drawer>());
    registry.Register(static_cast<int>(Space_Object_Kind::Bolt), std::make_shared<TBolt_Drawer>());
    registry.Register(static_cast<int>(Space_Object_Kind::Torpedo), std::make_shared<TTorpedo_Drawer>());
    registry.Register(static_cast<int>(Space_Object_Kind::Directed_Torpedo),
                      std::make_shared<TDirected_Torpedo_Drawer>());
    registry.Register(static_cast<int>(Space_Object_Kind::Beam), std::make_shared<TBeam_Drawer>());
    // Mines and cargo share one pod drawer in the same way.
    auto pod = std::make_shared<TPod_Drawer>();
    registry.Register(static_cast<int>(Space_Object_Kind::Mine), pod);
    registry.Register(static_cast<int>(Space_Object_Kind::Cargo), pod);
    registry.Register(static_cast<int>(Space_Object_Kind::Shield_Hit), std::make_shared<TShield_Hit_Drawer>());
    registry.Register(static_cast<int>(Space_Object_Kind::Ship), std::make_shared<TShip_Drawer>());
    registry.Register(static_cast<int>(Space_Object_Kind::Explosion), std::make_shared<TExplosion_Drawer>());
    registry.Register(static_cast<int>(Space_Object_Kind::Ring_Explosion), std::make_shared<TRing_Explosion_Drawer>());
    registry.Register(static_cast<int>(Space_Object_Kind::Smoke), std::make_shared<TSmoke_Drawer>());
    registry.Register(static_cast<int>(Space_Object_Kind::Ember), std::make_shared<TEmber_Drawer>());
}

}  // namespace vantorex
