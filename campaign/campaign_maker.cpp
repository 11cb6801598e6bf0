/*
 * Makes a new campaign's systems and the player's ship. Make_System_Maps reads the definition
 * files, then takes each map in order: loads its definition, instantiates it into one scratch
 * object list, checks its entrances, records the start on the starting map and writes the map
 * file. The first failed map stops the loop, and the map definitions are freed on every path.
 * Make_Player_Ship reads the starting hulls and mesh classes, picks the hull by name and hands it
 * to Build_Player_Ship.
 */
#include "campaign/campaign_maker.h"

#include <memory>

#include "campaign/campaign.h"
#include "campaign/campaign_map_registration.h"
#include "campaign/campaign_port_adapter.h"
#include "campaign/definition_files.h"
#include "campaign/map_entrances.h"
#include "campaign/map_file.h"
#include "database/class_campaign.h"
#include "database/class_map.h"
#include "database/enemy_classes.h"
#include "database/enemy_rand_comps_carried.h"
#include "database/stellar_obj_types.h"
#include "database/xfile_class.h"
#include "foundation/game_error.h"
#include "foundation/path_settings.h"
#include "space/enemy_ship_maker.h"
#include "space/map_instantiation.h"
#include "space/ship.h"
#include "space/ship_build.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_list.h"

namespace vantorex {

namespace {

// Releases the tables filled by the definition reading; called after failure and success alike so
// the next making starts empty.
void Free_Map_Definitions() {
    Clear_Enemy_Rand_Comps_Carried();
    Clear_Stellar_Obj_Type_Asteroids();
    Clear_Stellar_Obj_Type_Nebulae();
}

}  // namespace

bool TSpace_Campaign_Maker::Make_System_Maps(TCampaign& campaign, const TClass_Campaign& definition,
                                             const std::filesystem::path& game_folder, TProgress_Port* progress,
                                             std::vector<std::string>& errors) {
    // What making the systems reads, each file in turn; the first that fails
    // ends the step.
    TEnemy_Class_List enemies;
    // The enemy classes read here feed every map's enemy ship maker.
    TDefinition_Reading into{campaign, &enemies};
    if (!Read_Campaign_Data_Files(System_Making_Files(), campaign, paths_, into, TData_File_Failure::Ends_The_Reading,
                                  &errors)) {
        Free_Map_Definitions();
        return false;
    }
    // The systems are made over a context of their own: the campaign being
    // made, a scratch registry and list, the game's generator.
    TCampaign_Port_Adapter campaign_port(campaign);
    // A copy: the nulls and the scratch registry set below leave the game's context untouched.
    TSimulation_Context context = context_;
    context.Campaign = &campaign_port;
    context.Objects = nullptr;
    context.Player = nullptr;
    context.Events = nullptr;
    TShip_Component_List registry;
    context.Components = &registry;
    TSpace_Object_List objects(context);
    // One grid, sized from the campaign's map width and height, serves every map.
    objects.Setup_Grid(campaign.Map_Width, campaign.Map_Height);

    const int count = definition.Maps.Count();
    bool ok = true;
    // Maps are 1-based; ok also ends the loop after a failed map-file save, which sets it without
    // a break.
    for (int i = 1; i <= count && ok; ++i) {
        const TClass_Campaign_Map* defined = definition.Maps.Get(i);
        // A missing definition is named by its number in the error line.
        const std::string name = defined ? defined->Map_Name : std::to_string(i);
        if (progress)
            progress->Show_Progress("Map " + std::to_string(i) + " creation in progress...", 10 + 80 * (i - 1) / count);
        TClass_Map map;
        if (!defined ||
            !Load_Class_Map(map, paths_.Campaign_File_Path(defined->Map_Map_Filename), definition.Map_Scaling_Factor)) {
            errors.push_back("Could not generate map: " + name);
            ok = false;
            break;
        }
        // Made per map so planets, sites and ships are registered under map number i.
        TCampaign_Map_Registration registration(campaign, i);
        TEnemy_Ship_Maker ships(objects, TEnemy_Outfit_Settings{&enemies, difficulty_}, &registration);
        TMap_Instantiation with(objects);
        with.Components = &registry;
        with.Campaign_Map = &registration;
        with.Ships = &ships;
        with.Ship_Level = ship_level_;
        std::vector<TMap_Entrance_Position> entrances;
        if (!Create_Map_Space_Objects(map, errors, with, entrances)) {
            errors.push_back("Could not generate map: " + name);
            ok = false;
            break;
        }
        // Its outcome is not tested: the making goes on whatever it reports.
        Check_Map_Entrances(definition, i, campaign, errors, entrances);
        // The starting entrance is looked up only among this map's entrances; not finding it adds
        // an error line but does not make the step fail.
        if (i == definition.Starting_Map_Number) {
            double x = 0, y = 0, z = 0;
            if (Find_Entrance_Position(entrances, definition.Starting_Map_Entrance_ID, x, y, z))
                campaign.Starting_Location = {static_cast<std::uint16_t>(i), defined->Map_Name,
                                              defined->Map_Display_Name, x, y, z};
            else
                errors.push_back("Cannot find campaign starting position.");
        }
        try {
            // Each map goes to its own numbered file in the game folder, stamped with stardate 0.
            Save_Map_File(game_folder / Map_File_Name(i), 0, objects, registry);
        } catch (const Game_Error& error) {
            errors.push_back(error.what());
            ok = false;
        }
        if (progress)
            progress->Show_Progress("Map " + std::to_string(i) + " creation in progress...", 10 + 80 * i / count);
    }
    objects.Clear();
    Free_Map_Definitions();
    return ok;
}

bool Read_Starting_Ships(const TPath_Settings& paths, const std::string& file_name, TShip_Class_Set& ships) {
    // Cleared first so only this file's hulls are in the set; any loader error fails the read even
    // if some hulls were read.
    ships.Clear();
    TClass_Starting_Plr_Ship_Data_File_Loader loader(paths.Campaign_File_Path(file_name), ships);
    loader.Load_File();
    return loader.Get_Error_List().empty();
}

std::uint16_t Build_Player_Ship(const TCampaign& campaign, const TPath_Settings& paths,
                                const TClass_Starting_Player_Ship& hull, const std::string& ship_name,
                                TSpace_Object_List& objects, double x, double y, double z,
                                std::vector<std::string>& errors) {
    // Without a loaded mesh class list there is no mesh, which gives the same error as an unknown
    // name.
    const TClass_XFile* mesh =
        XFile_Class_List ? Find_XFile_Class_By_Name(*XFile_Class_List, hull.Space_Object_XFile_Name) : nullptr;
    if (!mesh) {
        errors.push_back("Cannot find ship model class: " + hull.Space_Object_XFile_Name);
        return 0;
    }
    auto ship = std::make_unique<TShip>(&objects.Context());
    TShip_Build_Files files;
    files.Load_Component_Classes = true;
    files.Component_Class_File = paths.Campaign_File_Path(campaign.Components_Filename);
    files.Load_Slot_Layouts = true;
    files.Slot_Layout_File = paths.Campaign_File_Path(campaign.Component_Configuration_Slots_Player_Filename);
    // Components and slot layouts come from the campaign's files, fitted for the starting race.
    Build_Ship_From_Class(hull, *ship, files, campaign.Starting_Player_Race);
    Apply_XFile_Class_To_Object(*ship, *mesh);
    // The first class text carries the ship's name.
    ship->Fields().Class_Texts[0] = ship_name;
    ship->Set_Position(x, y, z);
    // Set_Model is given the names the ship holds after the mesh class was applied.
    ship->Set_Model(ship->Get_XFile_Name(), ship->Get_Texture_Name(), ship->Get_Extra_Name(), true);
    // The list takes ownership; its answer is the new ship's ID.
    return objects.Add_Object(std::move(ship));
}

std::uint16_t TSpace_Campaign_Maker::Make_Player_Ship(TCampaign& campaign, const std::string& hull_class_name,
                                                      const std::string& ship_name, TSpace_Object_List& objects,
                                                      std::vector<std::string>& errors) {
    TShip_Class_Set hulls;
    if (!Read_Starting_Ships(paths_, campaign.Starting_Player_Ships_Filename, hulls)) {
        errors.push_back("Cannot load " + paths_.Campaign_File_Path(campaign.Starting_Player_Ships_Filename));
        return 0;
    }
    const std::string mesh_file = paths_.Campaign_File_Path(campaign.Master_Space_Objects_XFile_Filename);
    if (!Load_XFile_Classes(mesh_file)) {
        errors.push_back("Cannot load " + mesh_file);
        return 0;
    }
    // The last hull of that exact name.
    const TClass_Starting_Player_Ship* hull = nullptr;
    // Exact, case-sensitive match; a later hull of the same name replaces an earlier one.
    for (int i = 1; i <= hulls.Count(); ++i)
        if (const TClass_Starting_Player_Ship* h = hulls.Get(i); h && h->Ship_Class_Name == hull_class_name) hull = h;
    if (!hull) {
        errors.push_back("Cannot find starting ship class: " + hull_class_name);
        return 0;
    }
    // The ship goes to the start Make_System_Maps recorded; when no start was found, it is
    // whatever Starting_Location holds.
    const TCampaign_Location& start = campaign.Starting_Location;
    return Build_Player_Ship(campaign, paths_, *hull, ship_name, objects, start.X, start.Y, start.Z, errors);
}

}  // namespace vantorex
