/*
 * Turns a TWeapon_Shot into a weapon object in the list. It finds the firing component and chooses
 * the class by the component's weapon type. It then places the object at the launch point with the
 * component's effect and runs that class's launch call. The object is added only if that call
 * succeeds; the answer is the list's id for it, or 0.
 */
#include "space/weapon_launch.h"

#include <memory>

#include "foundation/enumerations.h"
#include "space/beam.h"
#include "space/bolt.h"
#include "space/directed_torpedo.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_list.h"
#include "space/torpedo.h"

namespace vantorex {
namespace {

// Position and effect are set before the launch call, so the launch sees both.
template <class Shot>
std::unique_ptr<Shot> Make_At(const TSimulation_Context& context, const TWeapon_Shot& shot,
                              const TShip_Component& component) {
    auto object = std::make_unique<Shot>(&context);
    object->Set_Position(shot.Launch_Point.x, shot.Launch_Point.y, shot.Launch_Point.z);
    object->Set_Weapon_Effect(component.Display_Effect_Name);
    return object;
}

}  // namespace

std::uint16_t Launch_Weapon_Object(TSpace_Object_List& list, const TWeapon_Shot& shot) {
    const TSimulation_Context& context = list.Context();
    // A component id of 0, or a context without a component registry, gives no component and so no
    // shot.
    const TShip_Component* component =
        context.Components && shot.Component_ID ? context.Components->Get_Ship_Component(shot.Component_ID) : nullptr;
    if (!component) return 0;
    switch (static_cast<Weapon_Type>(component->Weapon_Type)) {
        case Weapon_Type::Torpedo: {
            auto torpedo = Make_At<TTorpedo>(context, shot, *component);
            // On a failed launch the object is freed when the unique_ptr goes out of scope, and
            // nothing joins the list.
            if (!torpedo->Launch_Torpedo(shot.Shooter_ID, shot.Target_ID, shot.Component_ID)) return 0;
            return list.Add_Object(std::move(torpedo));
        }
        case Weapon_Type::Directed_Torpedo: {
            auto torpedo = Make_At<TDirected_Torpedo>(context, shot, *component);
            if (!torpedo->Launch_Directed_Torpedo(shot.Shooter_ID, shot.Target_ID, shot.Component_ID)) return 0;
            return list.Add_Object(std::move(torpedo));
        }
        case Weapon_Type::Beam: {
            auto beam = Make_At<TBeam>(context, shot, *component);
            if (!beam->Fire_Beam(shot.Shooter_ID, shot.Target_ID, shot.Component_ID, shot.Beam_Hits)) return 0;
            // The mount is recorded only after Fire_Beam succeeds.
            beam->Set_Firing_Mount(shot.Mount_Point, shot.Mount);
            return list.Add_Object(std::move(beam));
        }
        case Weapon_Type::Bolt: {
            auto bolt = Make_At<TBolt>(context, shot, *component);
            if (!bolt->Launch_Bolt(shot.Shooter_ID, shot.Target_ID, shot.Component_ID)) return 0;
            return list.Add_Object(std::move(bolt));
        }
        // Any other weapon type launches nothing.
        default:
            return 0;
    }
}

}  // namespace vantorex
