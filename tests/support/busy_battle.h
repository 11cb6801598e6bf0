/*
 * Builds a repeatable crowded battle and the scene objects that draw it. Battle_Plan holds the
 * counts and positions. Battle points one simulation context at its own random source, options,
 * mesh and texture ports and component registry, fills a space object list with ships, shots,
 * effects and scenery, then steps it four times. Battle_Scene then points a scene context at that
 * battle's meshes and list, loads the system's pictures into the caller's textures and builds the
 * list view last. The scene holds pointers into the battle, so the battle must outlive it.
 */
#pragma once
// A busy battle from the sample content, for the drawing test that compares
// its pictures and the benchmark that times it: ships of the campaign's
// models in a grid with glowing engines, bolts, torpedoes, directed
// torpedoes and beams between them, explosions, smoke and rings crowded over
// each other, a star, a nebula and a warp point; all real simulation
// objects, run a few steps, then drawn by the scene's views. How much of
// each, and where, is the plan's.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "database/bitmap_effect.h"
#include "engine/texture_list.h"
#include "foundation/d3d_math.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "scene/object_drawer.h"
#include "scene/scene_context.h"
#include "scene/scene_mesh_port.h"
#include "scene/scene_object_view.h"
#include "scene/scene_texture_port.h"
#include "scene/system_graphics_loader.h"
#include "space/explosion.h"
#include "space/nebulae.h"
#include "space/ring_explosion.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/smoke.h"
#include "space/space_object_list.h"
#include "space/star.h"
#include "space/warp_point.h"
#include "space/weapon_launch.h"

namespace vantorex::busy {

// Rooted at the VANTOREX_SOURCE_DIR macro, so the content is found in the source tree rather than
// beside the test binary.
inline const std::filesystem::path kContent = std::filesystem::path(VANTOREX_SOURCE_DIR) / "content";
inline const std::filesystem::path kCampaign_Folder = kContent / "Campaigns" / "VeyraReach";

// Loads a model file whole, in binary, from the campaign's xfiles folder; it is the mesh port's
// reader. When the file cannot be opened it returns false and leaves bytes as it was.
inline bool Read_Model(const std::string& name, std::string& bytes) {
    std::ifstream in(kCampaign_Folder / "xfiles" / name, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

struct Battle_Plan {
    std::uint32_t Seed = 7;
    // The ships stand in a square grid of this many columns and rows.
    int Columns = 20;
    // Distance between neighbouring ships on both axes; with the defaults the grid runs from 0 to
    // 19 * 12 = 228.
    float Spacing = 12;
    // Number of shots launched for each weapon kind; each shot picks its shooter and target at
    // random.
    int Bolts = 2000, Torpedoes = 600, Directed = 400, Beams = 100;
    int Explosions = 600, Smoke = 300, Rings = 40;
    D3DVECTOR Star{120, 300, 40}, Nebula{60, 60, 10}, Warp{200, 120, 0};
    float Cloud_Size = 20, Cloud_Orbit = 40;
    int Cloud_Count = 30;

    // 20 * 20 = 400 ships by default.
    int Ships() const { return Columns * Columns; }
    // Half the grid's width: 12 * 20 / 2 = 120 by default.
    float Middle() const { return Spacing * static_cast<float>(Columns) / 2; }
};

// The battle's objects over the scene's ports; the textures are the
// caller's (they need a device).
struct Battle {
    Battle_Plan Plan;
    // Seeded from the plan, so every random position and shot pick repeats for the same seed.
    Game_Random Random;
    TGame_Options Options;
    TScene_Mesh_Port Meshes{Read_Model};
    TScene_Texture_Port Pictures{nullptr};
    TShip_Component_List Registry;
    TSimulation_Context Context;
    // Created in the constructor body only after every Context pointer is set, since the list is
    // built over that context.
    std::unique_ptr<TSpace_Object_List> List;
    // In build order, so index i is grid slot i; Fire picks shooters and targets by index here.
    std::vector<std::uint16_t> Ship_IDs;

    // Both ports' logs are cleared before anything loads, and Build runs last, once the list
    // exists.
    Battle(const Battle_Plan& plan, TTexture_List& textures) : Plan(plan), Random(plan.Seed) {
        Meshes.Log = nullptr;
        Pictures.Set_Textures(&textures);
        Pictures.Log = nullptr;
        Context.Random = &Random;
        Context.Options = &Options;
        Context.Meshes = &Meshes;
        Context.Textures = &Pictures;
        Context.Components = &Registry;
        List = std::make_unique<TSpace_Object_List>(Context);
        Build();
    }

    D3DVECTOR Random_Point() {
        // Tenths of a unit over the grid's full width: 20 * 12 * 10 = 2400, so x and y fall
        // between 0 and 240 in steps of 0.1, always at z = 0.
        const int most = static_cast<int>(static_cast<float>(Plan.Columns) * Plan.Spacing * 10);
        const double x = Random_Range(Random, 0, most) / 10.0;
        const double y = Random_Range(Random, 0, most) / 10.0;
        return D3DVECTOR{static_cast<float>(x), static_cast<float>(y), 0};
    }

    // Registers a fresh component for this weapon kind, then launches count shots with it.
    // Ship_IDs must already be filled, so this runs after the ships are added.
    void Fire(std::uint8_t type, const char* effect, int count, bool beam) {
        TShip_Component weapon;
        weapon.Name = effect;
        weapon.Weapon_Type = type;
        weapon.Maximum_Range = 5000;
        weapon.Damage_Point_Blank = 1;
        weapon.Display_Effect_Name = effect;
        weapon.Beam_Colour = RGBA_MAKE(120, 255, 120, 0);
        const std::uint16_t component = Registry.Add_Component(weapon);
        const int ships = Plan.Ships();
        for (int i = 0; i < count; ++i) {
            const auto from = static_cast<std::size_t>(Random_Range(Random, 0, ships - 1));
            const auto to = static_cast<std::size_t>(Random_Range(Random, 0, ships - 1));
            TWeapon_Shot shot;
            shot.Shooter_ID = Ship_IDs[from];
            // A ship never targets itself: a matching pick moves to the next index and wraps, so
            // from = to = 399 targets ship 0.
            shot.Target_ID = Ship_IDs[to == from ? (to + 1) % Ship_IDs.size() : to];
            shot.Component_ID = component;
            // Beams start at the shooter's own position; every other shot starts at a random
            // point.
            shot.Launch_Point = beam ? List->Find_By_ID(Ship_IDs[from])->Position() : Random_Point();
            Launch_Weapon_Object(*List, shot);
        }
    }

    // Ships come first because every shot needs their IDs; the scenery comes last.
    void Build() {
        const char* const models[] = {"Fighter.x", "Freighter.x", "Cruiser.x"};
        for (int i = 0; i < Plan.Ships(); ++i) {
            auto ship = std::make_unique<TShip>(&Context);
            // Models cycle by index: slot 0 a fighter, 1 a freighter, 2 a cruiser, 3 a fighter
            // again.
            ship->Set_Model(models[i % 3], "", "", true);
            // Row-major placement: ship 21 goes to column 1, row 1, at (12, 12).
            ship->Set_Position(Plan.Spacing * static_cast<float>(i % Plan.Columns),
                               Plan.Spacing * static_cast<float>(i / Plan.Columns), 0);
            ship->Add_Engine_Point({0, -2, 0}, {0, -0.5f, 0}, RGBA_MAKE(120, 160, 255, 0), 1.0);
            ship->Fields().Engine_Glow_Effect =
                Find_Bitmap_Effect_Specific(5, "Engine Glow Standard", "Engine Glow Standard");
            ship->Fields().Max_Speed = 2;
            ship->Set_Desired_Speed(2);  // under way: every engine glows
            // The reference is taken before the move empties the pointer; the object itself lives
            // on in the list.
            const TShip& added = *ship;
            List->Add_Object(std::move(ship));
            Ship_IDs.push_back(added.Get_ID());
        }
        Fire(4, "Pulse Bolt Red", Plan.Bolts, false);
        Fire(1, "Dart Torpedo", Plan.Torpedoes, false);
        Fire(2, "Seeker Missile", Plan.Directed, false);
        Fire(3, "Cutter Beam Green", Plan.Beams, true);
        for (int i = 0; i < Plan.Explosions; ++i) {
            auto blast = std::make_unique<TExplosion>(&Context);
            // Odd indices get the weapon explosion, even ones the ship explosion.
            blast->Set_Explosion(i % 2 ? "Weapon Explosion" : "Ship Explosion");
            const D3DVECTOR p = Random_Point();
            blast->Set_Position(p.x, p.y, 0);
            List->Add_Object(std::move(blast));
        }
        for (int i = 0; i < Plan.Smoke; ++i) {
            auto smoke = std::make_unique<TSmoke>(&Context);
            const D3DVECTOR p = Random_Point();
            smoke->Set_Position(p.x, p.y, 0);
            List->Add_Object(std::move(smoke));
        }
        for (int i = 0; i < Plan.Rings; ++i) {
            auto ring = std::make_unique<TRing_Explosion>(&Context);
            ring->Set_Ring("Ring Orange", RGBA_MAKE(255, 160, 60, 0), 6, 2);
            const D3DVECTOR p = Random_Point();
            ring->Set_Position(p.x, p.y, 0);
            List->Add_Object(std::move(ring));
        }
        auto star = std::make_unique<TStar>(&Context);
        star->Set_Model("Planet.x", "star_yellow.bmp", "", true);
        star->Set_Position(Plan.Star.x, Plan.Star.y, Plan.Star.z);
        List->Add_Object(std::move(star));
        auto nebula = std::make_unique<TNebulae>(&Context);
        nebula->Set_Nebula_Texture((kContent / "Images" / "Stellar" / "nebula_red.bmp").string(), true);
        nebula->Set_Cloud_Size(Plan.Cloud_Size);
        nebula->Set_Cloud_Orbit(Plan.Cloud_Orbit, 5, 0.2, 0.002);
        nebula->Set_Cloud_Count(Plan.Cloud_Count);
        nebula->Set_Position(Plan.Nebula.x, Plan.Nebula.y, Plan.Nebula.z);
        List->Add_Object(std::move(nebula));
        auto warp = std::make_unique<TWarp_Point>(&Context);
        warp->Set_Warp_Cloud_Texture((kContent / "Images" / "Stellar" / "warp_cloud.bmp").string(), true);
        warp->Set_Center_Texture((kContent / "Images" / "Stellar" / "warp_center.bmp").string(), true);
        warp->Set_Position(Plan.Warp.x, Plan.Warp.y, Plan.Warp.z);
        List->Add_Object(std::move(warp));
        // A few steps of the battle: the beams reach out, the engines push.
        for (int step = 0; step < 4; ++step) {
            // Each step rebuilds the grid before updating with the same 20, then drops objects
            // marked deleted, so the drawn list holds only what survived.
            List->Rebuild_Grid();
            List->Update_All(20);
            List->Purge_Deleted();
        }
    }
};

// What draws the battle: the scene's context, drawers and list view, with
// the system's pictures loaded. The scene device is the caller's.
struct Battle_Scene {
    TScene_Context Context;
    TDrawer_Registry Drawers;
    std::unique_ptr<TScene_List_View> View;

    // Uses the battle's mesh port and object list, and loads into the same textures the battle's
    // picture port uses.
    Battle_Scene(Battle& battle, TTexture_List& textures, TScene_Device& device) {
        Context.Device = &device;
        Context.Meshes = &battle.Meshes;
        Context.Objects = battle.List.get();
        // Scene messages are discarded.
        Context.Log = [](const std::string&) {};
        Register_Standard_Drawers(Drawers);
        TSystem_Graphics_Sources sources;
        sources.Textures = &textures;
        sources.Objects = battle.List.get();
        sources.Context = &Context;
        // Only regular files count as present, so a directory of the same name is not taken for a
        // picture.
        sources.File_Exists = [](const std::string& path) { return std::filesystem::is_regular_file(path); };
        // Both image folders are given with a trailing slash.
        sources.Campaign_Images_Folder = (kCampaign_Folder / "images").string() + "/";
        sources.Images_Folder = (kContent / "Images" / "Stellar").string() + "/";
        sources.Effect_Image_Path = [](const std::string& name) {
            return (kContent / "Images" / "Effects" / name).string();
        };
        TSystem_Graphics_Loader loader(sources);
        // Model textures load first, then bitmap effect graphics; the view is built only after
        // both.
        loader.Load_XFile_Texture_Graphics();
        loader.Load_Bitmap_Effect_Graphics();
        View = std::make_unique<TScene_List_View>(*battle.List, Drawers, Context);
    }
};

}  // namespace vantorex::busy
