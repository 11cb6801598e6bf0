/*
 * Passes what map instantiation reports about one system on to the campaign. The system's look is
 * copied into the campaign map found by the index given at construction. Planets and sites are
 * forwarded to the campaign with the map index each call names, not the one held here.
 */
#include "campaign/campaign_map_registration.h"

#include "campaign/campaign.h"
#include "database/class_map.h"

namespace vantorex {

void TCampaign_Map_Registration::Set_System_Look(const TClass_Map& map) {
    // A null record means map_index_ names no map of the campaign; the look is then dropped and no
    // error is raised.
    TCampaign_Map* record = campaign_.Get_Campaign_Map(map_index_);
    if (!record) return;
    record->Physical_Type = map.System_Physical_Type;
    // The three colours are cast to signed 32-bit values and stored as ambient, diffuse and
    // specular, the order Star_Colors keeps.
    record->Star_Colors = {static_cast<std::int32_t>(map.Star_Ambient_Color),
                           static_cast<std::int32_t>(map.Star_Diffuse_Color),
                           static_cast<std::int32_t>(map.Star_Specular_Color)};
    record->Portrait_Name = map.Job_System_Portrait_Filename;
    // The six bitmaps must follow the order of Skybox_Names; swapping two would put an image on
    // the wrong face of the backdrop.
    record->Skybox_Names = {map.Skybox_Left_Bitmap,   map.Skybox_Right_Bitmap, map.Skybox_Top_Bitmap,
                            map.Skybox_Bottom_Bitmap, map.Skybox_Front_Bitmap, map.Skybox_Back_Bitmap};
}

void TCampaign_Map_Registration::Add_Map_Planet(int map_index, std::uint16_t id, std::uint8_t kind,
                                                const std::string& name, const std::string& displayed_name,
                                                const D3DVECTOR& position, double size) {
    campaign_.Add_Map_Planet(map_index, id, kind, name, displayed_name, position, size);
}

void TCampaign_Map_Registration::Add_Map_Site(int map_index, std::uint16_t id, std::uint8_t kind,
                                              const std::string& name, const std::string& displayed_name,
                                              const D3DVECTOR& position, double size, const std::string& colony_type,
                                              const std::string& landing_site_name) {
    campaign_.Add_Map_Site(map_index, id, kind, name, displayed_name, position, size, colony_type, landing_site_name);
}

}  // namespace vantorex
