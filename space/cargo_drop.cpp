/*
 * Turns a registered component into a cargo pod at a given point, fitted with the Cargo model's
 * blinking lights, and adds it to the simulation's object list with a drop sound.
 */
#include "space/cargo_drop.h"

#include <memory>

#include "database/xfile_class.h"
#include "foundation/game_error.h"
#include "space/cargo_pod.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/sound_port.h"
#include "space/space_object_list.h"

namespace vantorex {

bool Drop_Component_In_Space(TShip& ship, std::uint16_t component_id, const D3DVECTOR& point, int mode) {
    const TSimulation_Context* context = ship.Context();
    // With no object list or component registry there is nowhere to put the pod, and ID 0 names no
    // component.
    if (!context || !context->Objects || !context->Components || component_id == 0) return false;
    const TShip_Component* component = context->Components->Get_Ship_Component(component_id);
    if (!component) return false;

    auto pod = std::make_unique<TCargo>(context);
    if (XFile_Class_List)
        if (const TClass_XFile* mesh_class = Find_XFile_Class_By_Name(*XFile_Class_List, "Cargo"))
            for (int i = 1; i <= mesh_class->Number_Of_Lights && i < static_cast<int>(mesh_class->Light_Points.size()); ++i) {
                const TXFile_Light_Point& p = mesh_class->Light_Points[static_cast<std::size_t>(i)];
                pod->Add_Blinking_Light(p.X, p.Y, p.Z);
            }
    pod->Set_Displayed_Name(component->Name);
    pod->Set_Position(point.x, point.y, point.z);
    // Only the four light colours exist; anything else shows red.
    const std::uint8_t colour = mode >= 1 && mode <= 4 ? static_cast<std::uint8_t>(mode) : 1;
    pod->Set_Cargo(component_id, colour);
    // A Game_Error from the list becomes false, and the drop sound plays only on success.
    try {
        context->Objects->Add_Object(std::move(pod));
    } catch (const Game_Error&) {
        return false;
    }
    if (context->Sound) context->Sound->Play_Sound_At_Position("Put Down Item In Space", point);
    return true;
}

}  // namespace vantorex
