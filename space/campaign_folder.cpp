/*
 * Serves a campaign from its folder to the simulation's mesh and campaign ports. Models are read
 * from the xfiles subfolder on first request and cached by name. Map size, scales, races and
 * alliances are answered from a campaign record held by reference, so that record must outlive the
 * port. A free function loads the definition files the record names, then the enemy classes.
 */
#include "space/campaign_folder.h"

#include <fstream>
#include <iterator>

#include "database/bitmap_effect.h"
#include "database/class_campaign.h"
#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/enemy_classes.h"
#include "database/enemy_rand_comps_carried.h"
#include "database/ship_classes.h"
#include "database/stellar_obj_types.h"
#include "database/xfile_class.h"
#include "foundation/text.h"
#include "meshes/xfile_frame.h"
#include "meshes/xfile_loader.h"

namespace vantorex {

const TCD3DFileObject* TFolder_Mesh_Port::Find_Mesh(const std::string& name) {
    // operator[] inserts an empty slot for a new name; a slot left empty by a failed build is read
    // again on the next request.
    auto& slot = meshes_[name];
    if (!slot) {
        std::ifstream in(folder_ / "xfiles" / name, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        slot = Build_XFile_Frames(text, {}, error);
    }
    // The map owns the model, so the pointer stays valid while this port lives.
    return slot.get();
}

TFolder_Campaign_Port::TFolder_Campaign_Port(const TClass_Campaign& campaign, int width, int height)
    : campaign_(campaign),
      width_(width > 0 ? width : campaign.Map_Size_Width),
      height_(height > 0 ? height : campaign.Map_Size_Height) {}

double TFolder_Campaign_Port::Map_Scale() const { return campaign_.Map_Scaling_Factor; }
double TFolder_Campaign_Port::Weapon_Scaling_Factor() const { return campaign_.Weapon_Scaling_Factor; }

std::uint16_t TFolder_Campaign_Port::Find_Race(std::string_view name) const {
    for (std::size_t i = 0; i < campaign_.Race_Names.size(); ++i)
        if (Same_Text(campaign_.Race_Names[i], name)) return static_cast<std::uint16_t>(i + 1);
    return 0;
}

bool TFolder_Campaign_Port::Races_Are_Allies(std::uint16_t a, std::uint16_t b) const {
    if (a < 1 || a > 20 || b < 1 || b > 20) return false;
    if (a == b) return true;
    // A race past the end of either table has no allies other than itself.
    if (a > campaign_.Race_Allies_Lists.size() || b > campaign_.Race_Names.size()) return false;
    const std::string& allies = campaign_.Race_Allies_Lists[a - 1u];
    std::size_t start = 0;
    // Splits the list on commas and trims each entry. Alliances run one way: a naming b does not
    // need b to name a. With "Terran, Vex" and b named Vex, the first entry ends at 6, the next
    // starts at 7, and " Vex" trims to a match.
    while (start <= allies.size()) {
        std::size_t end = allies.find(',', start);
        if (end == std::string::npos) end = allies.size();
        if (Same_Text(Trim(std::string_view(allies).substr(start, end - start)), campaign_.Race_Names[b - 1u]))
            return true;
        start = end + 1;
    }
    return false;
}

bool Load_Campaign_Ship_Definitions(const std::filesystem::path& folder, const TClass_Campaign& campaign,
                                    TEnemy_Class_List& enemies, std::vector<std::string>& errors) {
    const auto file = [&](const std::string& name) { return (folder / name).string(); };
    // The && chain loads these in order and stops at the first that fails.
    const bool loaded =
        Load_XFile_Classes(file(campaign.Master_Space_Objects_XFile_Filename)) &&
        Load_Stellar_Obj_Type_Asteroids(file(campaign.Stellar_Object_Type_Asteroids_Low_Detail_Filename)) &&
        Load_Stellar_Obj_Type_Nebulae(file(campaign.Stellar_Object_Type_Nebulae_Low_Detail_Filename)) &&
        Load_Bitmap_Effects(file(campaign.Bitmap_Effects_Filename)) && Load_Comp_Classes(file(campaign.Components_Filename)) &&
        Load_Comp_Config_Classes(file(campaign.Component_Configuration_Slots_Enemy_Filename)) &&
        Load_Starting_Player_Ships(file(campaign.Purchase_Ships_Enemy_Filename)) &&
        Load_Enemy_Rand_Comps_Carried(file(campaign.Master_Enemy_Random_Comps_Carried_Filename));
    // Only the enemy class loader writes its own reasons into errors; any failure adds one general
    // line after them.
    if (!loaded || !Load_Enemy_Class_List(enemies, file(campaign.Master_Enemies_Filename), &errors)) {
        errors.push_back("Could not load the campaign's definitions");
        return false;
    }
    return true;
}

}  // namespace vantorex
