/*
 * Checks that Game_Startup builds the game's global objects and calls the per-object hooks in a
 * fixed order, and that Game_Shutdown frees them in its own fixed order. The first test passes
 * hooks that append to a log and compares the whole log after each call. The second test passes no
 * hooks and puts one entry into each global definition set. It then checks that shutdown clears
 * every pointer and leaves every set with a count of 0. Game_Shutdown takes no argument yet still
 * logs "free" entries, so the hooks given to Game_Startup are kept until shutdown.
 */
#include "database/game_startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Hooks that record the order in which the later layers' objects come and go.
TGame_Startup_Hooks Recording_Hooks(std::vector<std::string>& log) {
    // Each call builds a make/free pair that captures the log by reference and the name pointer,
    // so the log must outlive Game_Shutdown as well as Game_Startup; here it is a local of the
    // test that spans both.
    auto object = [&log](const char* name) {
        return TGame_Object_Hooks{[&log, name] { log.push_back(std::string("make ") + name); },
                                  [&log, name] { log.push_back(std::string("free ") + name); }};
    };
    TGame_Startup_Hooks hooks;
    hooks.Texture_List = object("textures");
    hooks.Display_Object = object("display");
    hooks.Space_Object_List = object("objects");
    hooks.Component_Registry = object("components");
    hooks.Character = object("character");
    hooks.Campaign = object("campaign");
    hooks.Store_Info = object("store");
    hooks.Ship_Purchase_Info = object("ship purchase");
    // Sound has separate start and stop callbacks instead of a make/free pair, and each logs a
    // single fixed line.
    hooks.Start_Sound_System = [&log] { log.push_back("start sound"); };
    hooks.Stop_Sound_System = [&log] { log.push_back("stop sound"); };
    return hooks;
}

TEST(Game_Startup, MakesAndFreesTheGameObjectsInOrder) {
    std::vector<std::string> log;
    Game_Startup(Recording_Hooks(log));
    // These four globals are created by Game_Startup itself rather than through a hook, so they
    // are checked directly instead of through the log.
    EXPECT_TRUE(Game_Options && Enemy_Class_List && Comp_Class_List && XFile_Class_List);
    // Sound is started only after every hooked object has been made.
    const std::vector<std::string> started{"make textures",  "make display",  "make objects",
                                           "make components", "make character", "make campaign",
                                           "make store",     "make ship purchase", "start sound"};
    EXPECT_EQ(log, started);

    // Cleared so the next comparison sees only what shutdown logs.
    log.clear();
    Game_Shutdown();
    // Shutdown is not the reverse of startup: store goes before ship purchase, objects before
    // components, textures before display, and sound stops last.
    const std::vector<std::string> stopped{"free store",   "free ship purchase", "free campaign", "free character",
                                           "free objects", "free components",    "free textures", "free display",
                                           "stop sound"};
    EXPECT_EQ(log, stopped);
}

TEST(Game_Startup, ShutdownLeavesEverySetAndGlobalEmpty) {
    // Without hooks, startup still has to create the globals that shutdown later resets.
    Game_Startup();
    // One entry per set means that a shutdown which skipped any set would leave a count of 1 and
    // fail below.
    Event_Classes.Add(std::make_unique<TEvent_Class>());
    Mission_Classes.Add(std::make_unique<TMission_Class>());
    Quadrant_Map_Systems.Add(std::make_unique<TClass_Quadrant_Map_System>());
    Character_Class = std::make_unique<TCharacter_Class>();
    Asteroid_Field_Types.Add(std::make_unique<TStellarObjType_Asteroids>());
    Nebula_Types.Add(std::make_unique<TStellarObjType_Nebulae>());
    Enemy_Groups.Add(std::make_unique<TCampaign_Enemy_Group>());
    Enemy_Appearance_Groups.Add(std::make_unique<TCampaign_Enemy_Appearance_Group>());
    Enemy_Rand_Comps_Tables.Add(std::make_unique<TCampaign_Enemy_Rand_Comps_Carried>());
    Bitmap_Effects.Add(std::make_unique<TBitmap_Effect>());
    Comp_Config_Classes.Add(std::make_unique<TComp_Config_Class>());
    Current_Campaign_Class = std::make_unique<TClass_Campaign>();
    Current_Class_Map = std::make_unique<TClass_Map>();
    Job_Classes.Add(std::make_unique<TJob_Class>());
    Site_Classes.Add(std::make_unique<TSite_Class>());
    Store_Classes.Add(std::make_unique<TStore_Class>());
    Display_Texts.Add(std::make_unique<TDisplay_Text_Class>());

    Game_Shutdown();
    EXPECT_FALSE(Game_Options);
    EXPECT_FALSE(Enemy_Class_List);
    EXPECT_FALSE(Comp_Class_List);
    EXPECT_FALSE(XFile_Class_List);
    EXPECT_FALSE(Character_Class);
    EXPECT_FALSE(Current_Campaign_Class);
    EXPECT_FALSE(Current_Class_Map);
    // Starting_Player_Ship_Count is a function rather than a set's Count, but it must also read 0
    // after shutdown.
    for (int count : {Event_Classes.Count(), Mission_Classes.Count(), Quadrant_Map_Systems.Count(),
                      Asteroid_Field_Types.Count(), Nebula_Types.Count(), Enemy_Groups.Count(),
                      Enemy_Appearance_Groups.Count(), Enemy_Rand_Comps_Tables.Count(), Bitmap_Effects.Count(),
                      Comp_Config_Classes.Count(), Starting_Player_Ship_Count(), Job_Classes.Count(),
                      Site_Classes.Count(), Store_Classes.Count(), Display_Texts.Count()})
        EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace vantorex
