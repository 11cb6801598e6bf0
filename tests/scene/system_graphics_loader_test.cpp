// Loading a star system's graphics: where pictures are looked for, what a
// missing one does, what removal lets go, and the map's backdrop, lights and
// AI script.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "campaign/campaign.h"
#include "engine/texture_list.h"
#include "foundation/error_reports.h"
#include "platform/pixel_surface.h"
#include "scene/scene_texture_port.h"
#include "scene/system_graphics_loader.h"
#include "space/nebulae.h"
#include "scene_fixtures.h"

namespace vantorex {
namespace {

using testing::Add_Test_Effect;
using testing::TScene_World;
using testing::TTest_Model;

// Loads the files named in `present`, handing out surface entries from 0.
class Recording_Uploader : public Texture_Uploader {
public:
    // Load_Texture succeeds only for names in this set, and the fixture's File_Exists reads it
    // too, so one set stands for both the disk and the uploader.
    std::set<std::string> present;
    // Every name asked for is recorded in order, failed attempts included, so a test can count how
    // often a file was tried and prove another folder was never tried.
    std::vector<std::string> loads;
    int releases = 0;
    // Owns the 1x1 surfaces by surface index; erasing an entry on release destroys the surface the
    // handle pointed at.
    std::map<int, std::unique_ptr<platform::Pixel_Surface>> surfaces;
    // Only ever grows, so released indices are not handed out again: the first success gets 0, the
    // next 1, and a reload after removal gets 2 and up.
    int next_index = 0;

    // The name is recorded before the presence check, so misses show up in loads; on a miss only
    // error is set and the handle is left as it was.
    bool Load_Texture(const std::string& file_name, Td3dTextr, Texture_Handle& texture, std::string& error) override {
        loads.push_back(file_name);
        if (!present.contains(file_name)) {
            error = "no such file";
            return false;
        }
        texture.Surface_Index = next_index++;
        surfaces[texture.Surface_Index] = std::make_unique<platform::Pixel_Surface>(1, 1);
        texture.Surface = surfaces[texture.Surface_Index].get();
        return true;
    }
    // Counts every call, and the erase does nothing if the index is already gone.
    void Release_Texture(const Texture_Handle& texture) override {
        ++releases;
        surfaces.erase(texture.Surface_Index);
    }
};

class System_Graphics : public ::testing::Test {
protected:
    // Members are built in declaration order, so uploader exists before textures is given a
    // reference to it.
    System_Graphics() : textures(uploader) {
        // Silences the texture list's own log so that only the scene's log, w.Log, is checked.
        textures.Log = [](const std::string&) {};
        sources.Textures = &textures;
        sources.Objects = w.World.List.get();
        sources.Context = &w.Context;
        sources.Campaign_Images_Folder = "campaign/";
        sources.Images_Folder = "base/";
        // Captures this and reads uploader.present at call time, so a test that sets present after
        // construction is still seen.
        sources.File_Exists = [this](const std::string& path) { return uploader.present.contains(path); };
        // Effect pictures are looked for in their own folder, apart from the campaign and base
        // folders.
        sources.Effect_Image_Path = [](const std::string& name) { return "effects/" + name; };
        // Each model file is a single square naming one bitmap, which the loader must find in the
        // campaign folder or the base folder.
        w.Files["Hull.x"] = testing::Square_Model("Hull.bmp");
        w.Files["Rock.x"] = testing::Square_Model("Rock.bmp");
        w.Files["Odd.x"] = testing::Square_Model("Odd.bmp");
    }
    // Bitmap_Effects is shared across tests, so effects added by one test are cleared here, or
    // they would load in the next.
    void TearDown() override { Clear_Bitmap_Effects(); }

    // Reads the texture index of group 0 two levels down the object's drawable tree; it assumes
    // the tree has that depth, as the square models built in the constructor do.
    static int Group_Texture(const TScene_World& world, const TXFile_Object& object) {
        return world.Meshes.Drawable_Tree(object.Mesh())->GetFirstChild()->GetFirstChild()->Group(0).TextureIndex;
    }

    Recording_Uploader uploader;
    TTexture_List textures;
    TScene_World w;
    TSystem_Graphics_Sources sources;
};

// A picture in neither folder: one "Texture Error" box for its name, however
// many objects wear it, and one log line.
TEST_F(System_Graphics, ModelTexturesComeFromTheCampaignFirstAndAMissingOneIsShownOnce) {
    TCollecting_Error_Reporter reports;
    // Reports go to the collector for as long as this object lives.
    TScoped_Error_Reporter scoped(reports);
    // Hull is in both folders, Rock only in base, Odd in neither, and Paint only in the campaign
    // folder.
    uploader.present = {"campaign/Hull.bmp", "base/Hull.bmp", "base/Rock.bmp", "campaign/Paint.bmp"};
    TTest_Model& ship = w.Add_Model(4, "Hull.x", 0, 0);
    TTest_Model& rock = w.Add_Model(2, "Rock.x", 5, 0);
    TTest_Model& odd_1 = w.Add_Model(1, "Odd.x", 9, 0);
    // A second object with the missing picture, so the test can show the error comes once per
    // name, not once per object.
    w.Add_Model(14, "Odd.x", 12, 0);
    // This model uses Hull.x but is given its own picture, Paint.bmp.
    auto painted = std::make_unique<TTest_Model>(1, &w.World.Context);
    painted->Set_Model("Hull.x", "Paint.bmp", "", true);
    TTest_Model& paint = w.Add(std::move(painted));
    // Dropped so that only lines written by the loader are counted.
    w.Log.clear();

    TSystem_Graphics_Loader loader(sources);
    loader.Load_XFile_Texture_Graphics();

    // Two objects use Hull.x, yet the campaign copy is loaded once and the base copy is never
    // tried.
    EXPECT_EQ(std::count(uploader.loads.begin(), uploader.loads.end(), "campaign/Hull.bmp"), 1);
    EXPECT_EQ(std::count(uploader.loads.begin(), uploader.loads.end(), "base/Hull.bmp"), 0);
    // The group holds a surface index, so it is compared with the surface behind slot 1, not with
    // the slot number.
    EXPECT_EQ(Group_Texture(w, ship), textures.Get_Slot_Surface_Index(1));
    EXPECT_NE(Group_Texture(w, rock), kNo_Surface);
    // A missing picture gives no surface at all: surface entry 0 is another
    // picture, and the model would wear it.
    EXPECT_EQ(Group_Texture(w, odd_1), kNo_Surface);
    // Two objects use Odd.x but only one line is logged.
    ASSERT_EQ(w.Log.size(), 1u);
    EXPECT_EQ(w.Log[0], "Error loading texture Odd.bmp");
    ASSERT_EQ(reports.Messages().size(), 1u);
    EXPECT_EQ(reports.Messages()[0].Caption, "Texture Error");
    EXPECT_EQ(reports.Messages()[0].Text, "Error loading texture Odd.bmp");
    // The object's own picture covers that object only.
    ASSERT_TRUE(w.Context.Override_Surface.contains(paint.Get_ID()));
    // The ship uses the same Hull.x as the painted model but gets no override of its own.
    EXPECT_FALSE(w.Context.Override_Surface.contains(ship.Get_ID()));
}

TEST_F(System_Graphics, RemovalLetsGoOfEverySystemPictureAndEveryReferenceToIt) {
    uploader.present = {"campaign/Hull.bmp", "effects/Blast.bmp", "base/Stars.bmp"};
    TTest_Model& ship = w.Add_Model(4, "Hull.x", 0, 0);
    const std::uint16_t blast = Add_Test_Effect(3, "Ship Explosion", "Blast", 1, 2, 2, 0);
    TSystem_Graphics_Loader loader(sources);
    loader.Load_XFile_Texture_Graphics();
    loader.Load_Bitmap_Effect_Graphics();
    // Loaded straight through the texture list, not by the loader, so removal must leave it alone.
    const int background = textures.Find_Or_Load_Texture("base/Stars.bmp", 7, 1);  // stays for the run
    ASSERT_NE(Group_Texture(w, ship), kNo_Surface);
    ASSERT_NE(Bitmap_Effects.Get(blast)->Texture_Handle, 0);
    // A stale override entry is planted so removal can be seen to clear it.
    w.Context.Override_Surface[ship.Get_ID()] = 0;

    loader.Remove_All_Loaded_Graphics();
    // Three pictures were loaded, Hull, Blast and Stars, but only the loader's two are released.
    EXPECT_EQ(uploader.releases, 2);
    EXPECT_EQ(Bitmap_Effects.Get(blast)->Texture_Handle, 0);
    EXPECT_EQ(Group_Texture(w, ship), kNo_Surface);
    EXPECT_TRUE(w.Context.Override_Surface.empty());
    EXPECT_TRUE(textures.Get_Slot_Texture(background));

    // The next system loads its pictures again rather than trusting old entries.
    loader.Load_XFile_Texture_Graphics();
    // Removal cleared the group, so this value can only come from a fresh load, which the uploader
    // gives a new surface index.
    EXPECT_NE(Group_Texture(w, ship), kNo_Surface);
}

TEST_F(System_Graphics, EffectBitmapsGetTheirSlotsAndAMissingOneIsLoggedOnce) {
    uploader.present = {"effects/Blast.bmp"};
    const std::uint16_t blast = Add_Test_Effect(3, "Ship Explosion", "Blast", 1, 2, 2, 0);
    // Two effects share the missing bitmap Gone, so one log line proves the failure is reported
    // once per name.
    const std::uint16_t gone_1 = Add_Test_Effect(3, "Ship Explosion", "Gone", 1, 2, 2, 0);
    Add_Test_Effect(6, "Smoke Standard", "Gone", 1, 2, 2, 0);
    w.Log.clear();
    TSystem_Graphics_Loader loader(sources);
    loader.Load_Bitmap_Effect_Graphics();
    const int slot = Bitmap_Effects.Get(blast)->Texture_Handle;
    EXPECT_TRUE(textures.Get_Slot_Texture(slot));
    // Effect pictures are filed under their own group, apart from model textures.
    EXPECT_EQ(textures.Get_Slot_Group(slot), kEffect_Texture_Group);
    // The missing bitmap leaves the effect a handle with no texture behind it.
    EXPECT_FALSE(textures.Get_Slot_Texture(Bitmap_Effects.Get(gone_1)->Texture_Handle));
    EXPECT_EQ(w.Log.size(), 1u);
}

TEST_F(System_Graphics, AnObjectJoiningLaterGetsItsTextures) {
    uploader.present = {"base/Rock.bmp"};
    TSystem_Graphics_Loader loader(sources);
    loader.Load_XFile_Texture_Graphics();
    TTest_Model& rock = w.Add_Model(2, "Rock.x", 5, 0);
    // The graphics were loaded before this object existed, so it has none yet.
    EXPECT_EQ(Group_Texture(w, rock), kNo_Surface);
    loader.Load_XFile_Textures(rock.Get_ID());
    EXPECT_NE(Group_Texture(w, rock), kNo_Surface);
    // An id that names no object must pass with no error.
    loader.Load_XFile_Textures(999);  // no such object: nothing happens
    // One joining later without its picture goes without it in silence.
    TCollecting_Error_Reporter reports;
    TScoped_Error_Reporter scoped(reports);
    TTest_Model& odd = w.Add_Model(1, "Odd.x", 9, 0);
    loader.Load_XFile_Textures(odd.Get_ID());
    EXPECT_EQ(Group_Texture(w, odd), kNo_Surface);
    // Unlike a full load, the per-object load shows no error box.
    EXPECT_TRUE(reports.Messages().empty());
}

TEST_F(System_Graphics, TheMapGivesLightsAndTheScaledAIScript) {
    TCampaign campaign;
    auto map = std::make_unique<TCampaign_Map>();
    // Handed on as the three arguments of Set_Light_Colors, in this order.
    map->Star_Colors = {0x101010, 0x202020, 0x303030};
    campaign.Maps.Add(std::move(map));
    campaign.AI_Script = "AIScript.txt";
    campaign.Map_Scaling_Factor = 2.5;
    // With one map added, map number 1 picks it.
    campaign.Current_Location.Map_Number = 1;
    std::vector<std::int32_t> lights;
    std::vector<std::pair<std::string, double>> scripts;
    sources.Campaign = &campaign;
    sources.Campaign_File_Path = [](const std::string& name) { return "campaign/" + name; };
    sources.Set_Light_Colors = [&](std::int32_t a, std::int32_t d, std::int32_t s) { lights = {a, d, s}; };
    // The script path is built by Campaign_File_Path and the map scaling factor is passed along
    // with it unchanged.
    sources.Load_AI_Script = [&](const std::string& path, double scale) { scripts.emplace_back(path, scale); };
    TSystem_Graphics_Loader loader(sources);
    loader.Load_Campaign_Map_Graphics();
    EXPECT_EQ(lights, (std::vector<std::int32_t>{0x101010, 0x202020, 0x303030}));
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0].first, "campaign/AIScript.txt");
    EXPECT_DOUBLE_EQ(scripts[0].second, 2.5);

    // A location with no map loads nothing and says so once.
    campaign.Current_Location.Map_Number = 7;
    w.Log.clear();
    // Map 7 does not exist: two calls still give one log line and no further script load.
    loader.Load_Campaign_Map_Graphics();
    loader.Load_Campaign_Map_Graphics();
    EXPECT_EQ(scripts.size(), 1u);
    EXPECT_EQ(w.Log.size(), 1u);
}

TEST_F(System_Graphics, PresetModelsGetTheirTexturesAndProgressOnlyGrowsToTheEnd) {
    uploader.present = {"base/Hull.bmp", "campaign/Pod.bmp", "effects/Blast.bmp"};
    w.Files["Pod.x"] = testing::Square_Model("Pod.bmp");
    // The campaign reads model files from w.Files, so the preset's Pod.x can be found.
    TCampaign campaign([this](const std::string& name, std::string& bytes) {
        const auto found = w.Files.find(name);
        if (found == w.Files.end()) return false;
        bytes = found->second;
        return true;
    });
    auto map = std::make_unique<TCampaign_Map>();
    campaign.Maps.Add(std::move(map));
    campaign.Current_Location.Map_Number = 1;
    TClass_XFile pod;
    pod.Name = "Cargo";
    pod.XFile = "Pod.x";
    ASSERT_TRUE(campaign.Presets.Add_Preset(pod));
    w.Add_Model(4, "Hull.x", 0, 0);
    Add_Test_Effect(3, "Ship Explosion", "Blast", 1, 2, 2, 0);
    sources.Campaign = &campaign;
    std::vector<int> percents;
    // Each report must carry text; the percents are kept to check their order and end points.
    sources.Progress = [&](const std::string& text, int percent) {
        EXPECT_FALSE(text.empty());
        percents.push_back(percent);
    };

    TSystem_Graphics_Loader loader(sources);
    // Calls run in the order of a real system load, removal first, then map, textures and effects.
    loader.Remove_All_Loaded_Graphics();
    loader.Load_Campaign_Map_Graphics();
    loader.Load_XFile_Texture_Graphics();
    loader.Load_Bitmap_Effect_Graphics();

    // Preset 1 is the Cargo pod added above; its mesh needs Pod.bmp from the campaign folder.
    const TMesh_Group& group = campaign.Presets.Get_Preset_Mesh(1)->GetFirstChild()->GetFirstChild()->Group(0);
    EXPECT_NE(group.TextureIndex, kNo_Surface);
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    // Non-decreasing: equal values may repeat, but no report goes back.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));

    // Leaving the system takes the presets' pictures away with the rest.
    loader.Remove_All_Loaded_Graphics();
    // Removal clears preset meshes as well as the objects in the scene.
    EXPECT_EQ(campaign.Presets.Get_Preset_Mesh(1)->GetFirstChild()->GetFirstChild()->Group(0).TextureIndex,
              kNo_Surface);
}

// The progress box says what the game says at each point, whatever the
// loader's own steps are: a change of system keeps "Loading Map..." on a bar
// that runs on from 70, a loaded game names each of the four steps.
TEST_F(System_Graphics, TheProgressBoxSpeaksTheGamesWordsWhileASystemLoads) {
    uploader.present = {"base/Hull.bmp", "campaign/Pod.bmp", "effects/Blast.bmp"};
    w.Files["Pod.x"] = testing::Square_Model("Pod.bmp");
    TCampaign campaign([this](const std::string& name, std::string& bytes) {
        const auto found = w.Files.find(name);
        if (found == w.Files.end()) return false;
        bytes = found->second;
        return true;
    });
    campaign.Maps.Add(std::make_unique<TCampaign_Map>());
    campaign.Current_Location.Map_Number = 1;
    TClass_XFile pod;
    pod.Name = "Cargo";
    pod.XFile = "Pod.x";
    ASSERT_TRUE(campaign.Presets.Add_Preset(pod));
    w.Add_Model(4, "Hull.x", 0, 0);
    Add_Test_Effect(3, "Ship Explosion", "Blast", 1, 2, 2, 0);
    sources.Campaign = &campaign;

    struct Shown {
        // Only a repeat of the text just before is dropped, so a text shown twice with another in
        // between would be listed twice.
        std::vector<std::string> texts;  // each text once, in the order shown
        std::vector<int> percents;
    };
    // Each call builds a new loader and a new Shown, and runs the whole sequence under the
    // reporter for the given reason.
    const auto load = [&](TGraphics_Reload_Reason reason) {
        Shown shown;
        // The reason picks the text and percent range shown; the loader's own reports are mapped
        // onto them.
        sources.Progress = Reload_Progress_Reporter(reason, [&](const std::string& text, int percent) {
            if (shown.texts.empty() || shown.texts.back() != text) shown.texts.push_back(text);
            shown.percents.push_back(percent);
        });
        TSystem_Graphics_Loader loader(sources);
        loader.Remove_All_Loaded_Graphics();
        loader.Load_Campaign_Map_Graphics();
        loader.Load_XFile_Texture_Graphics();
        loader.Load_Bitmap_Effect_Graphics();
        EXPECT_TRUE(std::is_sorted(shown.percents.begin(), shown.percents.end()));
        return shown;
    };

    const Shown change = load(TGraphics_Reload_Reason::Change_Of_System);
    EXPECT_EQ(change.texts, std::vector<std::string>{"Loading Map..."});
    // A change of system starts its bar at 70 and ends it at 100.
    EXPECT_EQ(change.percents.front(), 70);
    EXPECT_EQ(change.percents.back(), 100);

    const Shown created = load(TGraphics_Reload_Reason::New_Campaign);
    EXPECT_EQ(created.texts, std::vector<std::string>{"Setting Up Player Ship..."});
    // A new campaign shows one text, starting its bar at 98.
    EXPECT_EQ(created.percents.front(), 98);

    const Shown loaded = load(TGraphics_Reload_Reason::Loaded_Game);
    EXPECT_EQ(loaded.texts, (std::vector<std::string>{"Clearing Space...", "Loading Map Graphics...",
                                                      "Loading Texture Graphics...", "Loading Bitmap Effects..."}));
    EXPECT_EQ(loaded.percents.front(), 60);
    // A loaded game ends its bar at 80 or more but below 100, passing 70, 75 and 80 along the way.
    EXPECT_GE(loaded.percents.back(), 80);
    EXPECT_LT(loaded.percents.back(), 100);
    EXPECT_NE(std::find(loaded.percents.begin(), loaded.percents.end(), 70), loaded.percents.end());
    EXPECT_NE(std::find(loaded.percents.begin(), loaded.percents.end(), 75), loaded.percents.end());
    EXPECT_NE(std::find(loaded.percents.begin(), loaded.percents.end(), 80), loaded.percents.end());
}

TEST_F(System_Graphics, TheTexturePortLoadsIntoTheAskedGroupAndAMissingPictureGivesNoSlot) {
    uploader.present = {"stellar/Cloud.bmp"};
    std::vector<std::string> log;
    TScene_Texture_Port port(&textures);
    port.Log = [&](const std::string& line) { log.push_back(line); };
    // The group asked for is kept on the slot, as the next check shows.
    const int cloud = port.Find_Or_Load_Texture("stellar/Cloud.bmp", 3);
    // A slot number above zero means the picture loaded; zero means no slot.
    ASSERT_GT(cloud, 0);
    EXPECT_EQ(textures.Get_Slot_Group(cloud), 3);
    EXPECT_EQ(port.Find_Or_Load_Texture("stellar/Cloud.bmp", 3), cloud);  // once per picture
    // Missing: slot 0 every time, one line by name.
    EXPECT_EQ(port.Find_Or_Load_Texture("stellar/Gone.bmp", 4), 0);
    EXPECT_EQ(port.Find_Or_Load_Texture("stellar/Gone.bmp", 4), 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("stellar/Gone.bmp"), std::string::npos);

    // A nebula given the port keeps no slot for a picture that is not there.
    w.World.Context.Textures = &port;
    TNebulae nebula(&w.World.Context);
    nebula.Set_Nebula_Texture("Gone.bmp", true);
    // A missing picture leaves the nebula with slot 0, not a slot with nothing in it.
    EXPECT_EQ(nebula.Texture_Slot(), 0);

    // Without a texture list (a run without a display) nothing loads.
    TScene_Texture_Port headless(nullptr);
    headless.Log = [&](const std::string& line) { log.push_back(line); };
    EXPECT_EQ(headless.Find_Or_Load_Texture("stellar/Cloud.bmp", 3), 0);
    // One line before, three in all after the nebula and headless calls, so both add to the log.
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
}  // namespace vantorex
