#pragma once
// A campaign read straight from its folder, for the headless tools and
// benchmarks: its models read from the xfiles folder when first asked for,
// its values (map size, scales, races and their allies) from the campaign
// file, and the definition sets a star system with computer ships needs.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "space/campaign_port.h"
#include "meshes/xfile_frame.h"
#include "space/mesh_port.h"

namespace vantorex {

class TClass_Campaign;
class TEnemy_Class_List;

class TFolder_Mesh_Port : public TMesh_Port {
public:
    explicit TFolder_Mesh_Port(std::filesystem::path folder) : folder_(std::move(folder)) {}
    const TCD3DFileObject* Find_Mesh(const std::string& name) override;

private:
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<TCD3DFileObject>> meshes_;
};

class TFolder_Campaign_Port : public TCampaign_Port {
public:
    // A system of the campaign's own size, or of the size given.
    explicit TFolder_Campaign_Port(const TClass_Campaign& campaign, int width = 0, int height = 0);
    int Map_Width() const override { return width_; }
    int Map_Height() const override { return height_; }
    double Map_Scale() const override;
    double Weapon_Scaling_Factor() const override;
    std::uint16_t Find_Race(std::string_view name) const override;
    // Every race is allied with itself and with the races its allies list
    // names.
    bool Races_Are_Allies(std::uint16_t a, std::uint16_t b) const override;

private:
    const TClass_Campaign& campaign_;
    int width_, height_;
};

// Loads the definition sets a system of computer ships is made from (mesh
// classes, rock and nebula types, display effects, components, enemy slot
// layouts, enemy hulls, random carried components) and the enemy classes.
// False with the reasons in `errors` when one cannot be read.
bool Load_Campaign_Ship_Definitions(const std::filesystem::path& folder, const TClass_Campaign& campaign,
                                    TEnemy_Class_List& enemies, std::vector<std::string>& errors);

}  // namespace vantorex
