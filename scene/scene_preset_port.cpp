/*
 * Forwards each preset lookup to the running campaign's preset list, and answers index 0, a null
 * mesh or radius 0.0 while no campaign is set.
 */
#include "scene/scene_preset_port.h"

#include "campaign/campaign.h"

namespace vantorex {

int TScene_Preset_Port::Find_Preset(std::string_view name) const {
    return campaign_ ? campaign_->Presets.Find_Preset(name) : 0;
}

const TCD3DFileObject* TScene_Preset_Port::Get_Preset_Mesh(int index) const {
    return campaign_ ? campaign_->Presets.Get_Preset_Mesh(index) : nullptr;
}

double TScene_Preset_Port::Get_Preset_Radius(int index) const {
    return campaign_ ? campaign_->Presets.Get_Preset_Radius(index) : 0.0;
}

}  // namespace vantorex
