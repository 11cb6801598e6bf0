// vantorex-data system [--data DIR] [--seed N] [--save FILE] CAMPAIGN MAP
// vantorex-data system [--data DIR] [--seed N] --load FILE [--save FILE2] CAMPAIGN
//
// Makes the system MAP (the campaign file's Map Name, or its number) of the
// campaign at stardate 0 as campaign creation does, headless, or reads a
// saved system file of the campaign as it stands. Prints one line per object
// in list order, `object ID KIND "NAME" X Y Z`, then (made systems only) one
// line per entrance position, `entrance K X Y Z`, then
// `system "NAME" objects N ships S`. --save writes the system's map file.
// A system that cannot be made: its error lines on standard error, exit 1.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/checker/campaign_check.h"
#include "campaign/map_file.h"
#include "database/bitmap_effect.h"
#include "database/class_campaign.h"
#include "database/class_map.h"
#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/enemy_classes.h"
#include "database/enemy_rand_comps_carried.h"
#include "database/ship_classes.h"
#include "database/stellar_obj_types.h"
#include "database/xfile_class.h"
#include "foundation/d3d_types.h"
#include "foundation/game_error.h"
#include "foundation/game_random.h"
#include "foundation/text.h"
#include "foundation/user_folders.h"
#include "meshes/xfile_frame.h"
#include "meshes/xfile_loader.h"
#include "space/campaign_folder.h"
#include "space/enemy_ship_maker.h"
#include "space/map_instantiation.h"
#include "space/map_record_port.h"
#include "space/mesh_port.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_kinds.h"
#include "space/space_object_kinds_registration.h"
#include "space/space_object_list.h"
#include "tools/data_command.h"

namespace vantorex::tools {
namespace {

// Printed to standard error, with exit 2, whenever Parse rejects the arguments.
constexpr const char* kUsage =
    "usage: vantorex-data system [--data DIR] [--seed N] [--save FILE] CAMPAIGN MAP\n"
    "       vantorex-data system [--data DIR] [--seed N] --load FILE [--save FILE2] CAMPAIGN\n";

// The campaign's record of the system: only its position is needed here.
class TTool_Map_Record : public TMap_Record_Port {
public:
    // Map_Index returns the 1-based number given here; the Set_ and Add_ calls do nothing, so
    // nothing the map reports back is stored.
    explicit TTool_Map_Record(int index) : index_(index) {}
    int Map_Index() const override { return index_; }
    void Set_System_Look(const TClass_Map&) override {}
    void Add_Map_Planet(int, std::uint16_t, std::uint8_t, const std::string&, const std::string&, const D3DVECTOR&,
                        double) override {}
    void Add_Map_Site(int, std::uint16_t, std::uint8_t, const std::string&, const std::string&, const D3DVECTOR&,
                      double, const std::string&, const std::string&) override {}

private:
    int index_;
};

// Escapes only double quotes and backslashes; every other byte, newlines included, is printed as
// it is.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Parsed arguments: the seed defaults to 1, an empty save or load means the flag was not given,
// and positional holds CAMPAIGN and, when not loading, MAP.
struct Options {
    std::filesystem::path data;
    std::uint64_t seed = 1;
    std::string save, load;
    std::vector<std::string> positional;
};

// A flag given as the last argument has no value and falls to the rejecting branch; a flag given
// twice keeps its last value.
std::optional<Options> Parse(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == "--data" && has_value) o.data = args[++i];
        else if (a == "--save" && has_value) o.save = args[++i];
        else if (a == "--load" && has_value) o.load = args[++i];
        else if (a == "--seed" && has_value) {
            const std::string& n = args[++i];
            // Only decimal digits are accepted, at most 19 of them, so std::stoull cannot overflow
            // 64 bits (19 nines is below 2^64); "-5" and "1e3" are rejected.
            if (n.empty() || n.size() > 19 || n.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            o.seed = std::stoull(n);
        } else if (!a.starts_with("-")) o.positional.push_back(a);
        else return std::nullopt;
    }
    // With --load the system comes from the file, so only CAMPAIGN is wanted, otherwise CAMPAIGN
    // and MAP: "X Y" passes and "--load a.map X Y" fails.
    const std::size_t wanted = o.load.empty() ? 2 : 1;
    if (o.positional.size() != wanted) return std::nullopt;
    return o;
}

int Run_System(const std::vector<std::string>& args) {
    const auto parsed = Parse(args);
    if (!parsed) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const Options& o = *parsed;
    const std::filesystem::path data = o.data.empty() ? Default_Content_Folder(Executable_Folder()) : o.data;
    std::string problem;
    const auto folder_name = Choose_Campaign(data, o.positional[0], problem);
    if (!folder_name) {
        std::fprintf(stderr, "vantorex-data system: %s\n", problem.c_str());
        // An unknown campaign exits 1 here, unlike the usage errors, which exit 2.
        return 1;
    }
    // Campaign files are looked up under data/Campaigns/<folder>, and file() joins a name onto
    // that folder.
    const std::filesystem::path folder = data / "Campaigns" / *folder_name;
    const auto file = [&](const std::string& name) { return (folder / name).string(); };

    std::vector<std::string> errors;
    TClass_Campaign campaign;
    if (!Load_Campaign_Data_File(campaign, file("CampaignData.txt"))) {
        std::fprintf(stderr, "Could not load campaign: %s\n", file("CampaignData.txt").c_str());
        return 1;
    }
    // The context gets its random source, campaign port, meshes and component registry before the
    // object list is built on it; the same registry is later handed to the map loader and saver.
    Register_Space_Object_Kinds();
    Game_Random random(o.seed);
    TFolder_Campaign_Port campaign_port(campaign);
    TFolder_Mesh_Port meshes(folder);
    TSimulation_Context context;
    context.Random = &random;
    context.Campaign = &campaign_port;
    context.Meshes = &meshes;
    TShip_Component_List registry;
    context.Components = &registry;
    TSpace_Object_List objects(context);
    // The grid is sized from the campaign before any object is made or read.
    objects.Setup_Grid(campaign.Map_Size_Width, campaign.Map_Size_Height);

    TEnemy_Class_List enemies;
    // Ship definitions are loaded for both modes; a failure prints every collected error line and
    // exits 1.
    if (!Load_Campaign_Ship_Definitions(folder, campaign, enemies, errors)) {
        for (const std::string& line : errors) std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }

    std::string system_name;
    std::vector<TMap_Entrance_Position> entrances;
    std::int32_t stardate = 0;  // a made system is written as at campaign creation
    if (!o.load.empty()) {
        try {
            // A loaded file gives back its own stardate, which --save writes out again unchanged.
            stardate = Load_Map_File(o.load, objects, registry);
        } catch (const Game_Error& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        // A saved game keeps each system as "<number>.map": name it as the
        // campaign does; any other file goes by its own name.
        system_name = std::filesystem::path(o.load).stem().string();
        // A file "3.map" has the stem "3", which names map 3 and so prints that map's Map Name;
        // "home.map" stays "home", as does "9.map" when the campaign has fewer than 9 maps.
        for (int m = 1; m <= campaign.Maps.Count(); ++m)
            if (std::to_string(m) == system_name) {
                system_name = campaign.Maps.At(m).Map_Name;
                break;
            }
    } else {
        int index = 0;
        // There is no break, so when several maps match, by Same_Text on the name or by number,
        // the last one wins: MAP "2" picks map 2 unless a later map is named "2".
        for (int m = 1; m <= campaign.Maps.Count(); ++m)
            if (Same_Text(campaign.Maps.At(m).Map_Name, o.positional[1]) || std::to_string(m) == o.positional[1])
                index = m;
        if (index == 0) {
            std::fprintf(stderr, "No system \"%s\" in the campaign\n", o.positional[1].c_str());
            return 1;
        }
        TClass_Map map;
        // The map file is read with the campaign's scaling factor applied.
        if (!Load_Class_Map(map, file(campaign.Maps.At(index).Map_Map_Filename), campaign.Map_Scaling_Factor)) {
            std::fprintf(stderr, "Could not load map: %s\n", campaign.Maps.At(index).Map_Map_Filename.c_str());
            return 1;
        }
        // The record, the ship maker and the instantiation live only in this block and are used
        // only by Create_Map_Space_Objects, which also fills the entrances.
        TTool_Map_Record record(index);
        TEnemy_Ship_Maker ships(objects, {&enemies, 2}, &record);
        TMap_Instantiation with(objects);
        with.Components = &registry;
        with.Campaign_Map = &record;
        with.Ships = &ships;
        if (!Create_Map_Space_Objects(map, errors, with, entrances)) {
            for (const std::string& line : errors) std::fprintf(stderr, "%s\n", line.c_str());
            return 1;
        }
        system_name = campaign.Maps.At(index).Map_Name;
    }

    // The list is 1-based and may have empty slots, which are skipped; ships are the objects whose
    // kind is Ship.
    int ships = 0;
    for (int i = 1; i <= objects.Count(); ++i) {
        const TSpace_Object* object = objects.Get_Object_At(i);
        if (!object) continue;
        if (object->Get_Kind() == static_cast<std::uint8_t>(Space_Object_Kind::Ship)) ++ships;
        const D3DVECTOR p = object->Position();
        std::printf("object %u %u %s %.1f %.1f %.1f\n", static_cast<unsigned>(object->Get_ID()),
                    static_cast<unsigned>(object->Get_Kind()), Quoted(object->Object_Name()).c_str(),
                    static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
    }
    // Entrances stay empty for a loaded file, so only made systems print entrance lines.
    for (const TMap_Entrance_Position& e : entrances)
        std::printf("entrance %u %.1f %.1f %.1f\n", static_cast<unsigned>(e.Entrance), e.X, e.Y, e.Z);
    // Counts the same non-empty objects as the object lines printed above.
    int count = 0;
    for (int i = 1; i <= objects.Count(); ++i) count += objects.Get_Object_At(i) != nullptr;
    std::printf("system %s objects %d ships %d\n", Quoted(system_name).c_str(), count, ships);
    // Saving comes after the listing, so a failed save still leaves the full listing on standard
    // output but exits 1.
    if (!o.save.empty()) {
        try {
            Save_Map_File(o.save, stardate, objects, registry);
        } catch (const Game_Error& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    return 0;
}

const Data_Command_Registration registration{
    {"system", "[--data DIR] [--seed N] [--save FILE] CAMPAIGN MAP | [--load FILE [--save FILE2]] CAMPAIGN",
     "make a star system of a campaign (or read a saved one) headless; list its objects", Run_System}};

}  // namespace
}  // namespace vantorex::tools
