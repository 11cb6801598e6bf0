#pragma once
// The preset port of the running game: the simulation's mines and cargo pods
// choose their models among the running campaign's presets, and the drawing
// shows the same presets, so a pod is drawn with the model it was given.
// Without a campaign there are no presets.

#include "space/preset_port.h"

namespace vantorex {

class TCampaign;

class TScene_Preset_Port : public TPreset_Port {
public:
    // The campaign outlives the port (or is replaced before it goes).
    void Set_Campaign(const TCampaign* campaign) { campaign_ = campaign; }

    int Find_Preset(std::string_view name) const override;
    const TCD3DFileObject* Get_Preset_Mesh(int index) const override;
    double Get_Preset_Radius(int index) const override;

private:
    const TCampaign* campaign_ = nullptr;
};

}  // namespace vantorex
