/*
 * Creates the game layer's global objects in a fixed order and tears them down again. Objects
 * owned by later layers are made and freed through the hook functions passed to Game_Startup. A
 * copy of those hooks is kept so that Game_Shutdown, which takes no argument, can run their Free
 * steps. Shutdown frees objects in its own order, not in the reverse of startup, then empties
 * every definition set and the current campaign and map classes.
 */
#include "database/game_startup.h"

#include <memory>

#include "database/bitmap_effect.h"
#include "database/character_class.h"
#include "database/class_campaign.h"
#include "database/class_map.h"
#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/display_texts.h"
#include "database/enemy_appearance_group.h"
#include "database/enemy_classes.h"
#include "database/enemy_group.h"
#include "database/enemy_rand_comps_carried.h"
#include "database/event_classes.h"
#include "database/job_classes.h"
#include "database/mission_classes.h"
#include "database/quadrant_map.h"
#include "database/site_classes.h"
#include "database/store_classes.h"
#include "database/ship_classes.h"
#include "database/stellar_obj_types.h"
#include "database/xfile_class.h"
#include "foundation/game_options.h"

namespace vantorex {

namespace {

// Holds the running game's hooks from Game_Startup until Game_Shutdown takes them. Until then it
// is the only place the Free hooks can be found.
TGame_Startup_Hooks Running_Hooks;

// Calling an empty std::function throws std::bad_function_call, so empty steps are skipped. A
// caller can therefore leave any hook unset.
void Run(const std::function<void()>& step) {
    if (step) step();
}

}  // namespace

bool Game_Startup(const TGame_Startup_Hooks& hooks) {
    // The copy is stored before any step runs, so Game_Shutdown sees the same hooks even if a
    // Create step throws.
    Running_Hooks = hooks;
    // Replaces any existing options object and destroys the old one.
    Game_Options = std::make_unique<TGame_Options>();
    Run(hooks.Texture_List.Create);
    Run(hooks.Display_Object.Create);
    Run(hooks.Space_Object_List.Create);
    Run(hooks.Component_Registry.Create);
    Run(hooks.Character.Create);
    Run(hooks.Campaign.Create);
    Run(hooks.Store_Info.Create);
    Run(hooks.Ship_Purchase_Info.Create);
    Enemy_Class_List = std::make_unique<TEnemy_Class_List>();
    Comp_Class_List = std::make_unique<TComp_Class_List>();
    XFile_Class_List = std::make_unique<TClass_XFile_List>();
    Run(hooks.Start_Sound_System);
    return true;
}

bool Game_Shutdown() {
    // The moved-from std::function values are in an unspecified state, so the hooks are reset
    // explicitly. After that, a second Game_Shutdown calls no hook and only clears the sets again.
    const TGame_Startup_Hooks hooks = std::move(Running_Hooks);
    Running_Hooks = {};

    Run(hooks.Store_Info.Free);
    Run(hooks.Ship_Purchase_Info.Free);
    Run(hooks.Campaign.Free);
    Run(hooks.Character.Free);

    Clear_Bitmap_Effects();

    Run(hooks.Space_Object_List.Free);
    Run(hooks.Component_Registry.Free);
    Run(hooks.Texture_List.Free);
    Game_Options.reset();
    Run(hooks.Display_Object.Free);
    Free_Enemy_Class_List();
    Free_Comp_Class_List();
    Free_XFile_Class_List();

    Clear_Starting_Player_Ships();
    Clear_Comp_Config_Classes();

    Run(hooks.Stop_Sound_System);

    // Every other set a game filled goes too, so nothing of one game leaks
    // into the next or outlives the program.
    Clear_Event_Classes();
    Clear_Mission_Classes();
    Clear_Quadrant_Map();
    Clear_Character_Class();
    Clear_Stellar_Obj_Type_Asteroids();
    Clear_Stellar_Obj_Type_Nebulae();
    Clear_Enemy_Groups();
    Clear_Enemy_Appearance_Groups();
    Clear_Enemy_Rand_Comps_Carried();
    Clear_Job_Classes();
    Clear_Site_Classes();
    Clear_Store_Classes();
    Clear_Display_Texts();
    Free_Current_Campaign_Class();
    Free_Current_Class_Map();
    return true;
}

}  // namespace vantorex
