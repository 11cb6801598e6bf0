#pragma once
// The campaign's record of one system as map instantiation sees it: the
// system's look goes into the campaign map, planets and sites are registered
// on the campaign.

#include "space/map_record_port.h"

namespace vantorex {

class TCampaign;

class TCampaign_Map_Registration : public TMap_Record_Port {
public:
    TCampaign_Map_Registration(TCampaign& campaign, int map_index) : campaign_(campaign), map_index_(map_index) {}

    int Map_Index() const override { return map_index_; }
    // Nothing when the index names no map of the campaign.
    void Set_System_Look(const TClass_Map& map) override;
    void Add_Map_Planet(int map_index, std::uint16_t id, std::uint8_t kind, const std::string& name,
                        const std::string& displayed_name, const D3DVECTOR& position, double size) override;
    void Add_Map_Site(int map_index, std::uint16_t id, std::uint8_t kind, const std::string& name,
                      const std::string& displayed_name, const D3DVECTOR& position, double size,
                      const std::string& colony_type, const std::string& landing_site_name) override;

private:
    TCampaign& campaign_;
    int map_index_;
};

}  // namespace vantorex
