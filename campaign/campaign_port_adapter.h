#pragma once
// The running campaign as the simulation sees it: the size and the scale of
// its star systems.

#include "campaign/campaign.h"
#include "space/campaign_port.h"

namespace vantorex {

class TCampaign_Port_Adapter : public TCampaign_Port {
public:
    explicit TCampaign_Port_Adapter(const TCampaign& campaign) : campaign_(campaign) {}
    int Map_Width() const override { return campaign_.Map_Width; }
    int Map_Height() const override { return campaign_.Map_Height; }
    double Map_Scale() const override { return campaign_.Map_Scaling_Factor; }

private:
    const TCampaign& campaign_;
};

}  // namespace vantorex
