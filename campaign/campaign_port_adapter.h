#pragma once
// The running campaign as the simulation sees it: the size and the scale of
// its star systems, its races and who is allied with whom, the weapon
// scaling and the hit-chance offsets by target type.

#include "campaign/campaign.h"
#include "space/campaign_port.h"

namespace vantorex {

class TCampaign_Port_Adapter : public TCampaign_Port {
public:
    explicit TCampaign_Port_Adapter(const TCampaign& campaign) : campaign_(campaign) {}
    int Map_Width() const override { return campaign_.Map_Width; }
    int Map_Height() const override { return campaign_.Map_Height; }
    double Map_Scale() const override { return campaign_.Map_Scaling_Factor; }
    std::uint16_t Find_Race(std::string_view name) const override { return campaign_.Find_Race(name); }
    double Weapon_Scaling_Factor() const override { return campaign_.Weapon_Scaling_Factor; }
    bool Races_Are_Allies(std::uint16_t a, std::uint16_t b) const override {
        return campaign_.Races_Are_Allies(a, b);
    }
    int Target_Type_Defense_Offset(int category) const override {
        return campaign_.Target_Type_Defense_Offset(category);
    }
    int Target_Type_Attack_Offset(int category) const override {
        return campaign_.Target_Type_Attack_Offset(category);
    }

private:
    const TCampaign& campaign_;
};

}  // namespace vantorex
