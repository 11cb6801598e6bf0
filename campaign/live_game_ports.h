#pragma once
// The smaller ports of the game in play, each over one part of the saved
// state: who the player is, what the campaign's events hear of the system,
// and the campaign's model presets.

#include <cstdint>
#include <string>

#include "campaign/campaign.h"
#include "space/event_port.h"
#include "space/player_port.h"
#include "space/preset_port.h"

namespace vantorex {

// The player ship's ID as the state holds it (0 while there is none).
class TState_Player_Port : public TPlayer_Port {
public:
    explicit TState_Player_Port(const std::uint16_t& player_ship_id) : id_(player_ship_id) {}
    std::uint16_t Player_Ship_ID() const override { return id_; }

private:
    const std::uint16_t& id_;
};

// Kills and approaches fire the campaign's triggers; an approach names the
// system the player is in.
class TCampaign_Event_Port : public TEvent_Port {
public:
    explicit TCampaign_Event_Port(TCampaign& campaign) : campaign_(campaign) {}
    void Event_Ship_Killed(const std::string& ship_event_id) override {
        campaign_.Events.Event_Ship_Killed(ship_event_id);
    }
    void Event_Player_Within_Range_Of_Space_Obj(const std::string& object_name, std::int32_t distance) override {
        campaign_.Events.Event_Player_Within_Range_Of_Space_Obj(campaign_.Current_Location.Map_Name, object_name,
                                                                 distance);
    }

private:
    TCampaign& campaign_;
};

class TCampaign_Preset_Port : public TPreset_Port {
public:
    explicit TCampaign_Preset_Port(const TCampaign_Presets& presets) : presets_(presets) {}
    int Find_Preset(std::string_view name) const override { return presets_.Find_Preset(name); }
    const TCD3DFileObject* Get_Preset_Mesh(int index) const override { return presets_.Get_Preset_Mesh(index); }
    double Get_Preset_Radius(int index) const override { return presets_.Get_Preset_Radius(index); }

private:
    const TCampaign_Presets& presets_;
};

}  // namespace vantorex
