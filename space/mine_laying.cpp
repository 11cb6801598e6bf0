/*
 * Builds a mine from a carried component at the ship's position and hands it to the ship's object
 * list; the drop sound plays only once the list has taken the mine.
 */
#include "space/mine_laying.h"

#include <memory>

#include "database/xfile_class.h"
#include "foundation/game_error.h"
#include "space/mine.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/simulation_context.h"
#include "space/sound_port.h"
#include "space/space_object_list.h"

namespace vantorex {

bool Lay_Mine(TShip& ship, const TShip_Component& component) {
    const TSimulation_Context* context = ship.Context();
    if (!context || !context->Objects || component.ID == 0) return false;

    auto mine = std::make_unique<TMine>(context);
    mine->Set_Displayed_Name(component.Name);
    // The lights sit where the component's mesh class puts them.
    if (XFile_Class_List)
        if (const TClass_XFile* mesh_class = Find_XFile_Class_By_Name(*XFile_Class_List, component.Model_File))
            for (int i = 1; i <= mesh_class->Number_Of_Lights && i < static_cast<int>(mesh_class->Light_Points.size()); ++i) {
                const TXFile_Light_Point& p = mesh_class->Light_Points[static_cast<std::size_t>(i)];
                mine->Add_Blinking_Light(p.X, p.Y, p.Z);
            }
    const D3DVECTOR at = ship.Position();
    mine->Set_Position(at.x, at.y, at.z);
    // The laying ship's ID becomes the mine's layer ID, which the blast passes along with its
    // damage.
    mine->Set_Mine(component.ID, ship.Get_ID());
    // A system with no free object ID keeps the mine in the hold.
    try {
        context->Objects->Add_Object(std::move(mine));
    } catch (const Game_Error&) {
        // On this failure no sound plays, and the caller sees false.
        return false;
    }
    if (context->Sound) context->Sound->Play_Sound_At_Position("Put Down Item In Space", at);
    return true;
}

}  // namespace vantorex
