// What an event's results do: to missions, the character, the galaxy map,
// the campaign's systems and races, the player's ship and cargo, jobs and
// messages. Anything a result names that does not exist is ignored; a
// parameter that should be a number and is not leaves the result undone
// with a log line.

#include <limits>

#include "campaign/campaign.h"
#include "campaign/campaign_events.h"
#include "campaign/character.h"
#include "campaign/event_world_port.h"
#include "campaign/jobs_port.h"
#include "campaign/message_port.h"
#include "foundation/text.h"
#include "space/ship_component.h"

namespace vantorex {

namespace {

bool Yes(const std::string& text) { return Same_Text(text, "true") || Same_Text(text, "yes"); }

bool Fits(std::int64_t value, std::int64_t low, std::int64_t high) { return value >= low && value <= high; }

constexpr std::int64_t kInt32_Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32_Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

void TCampaign_Events_List::Execute_Event_Result(const TCampaign_Event_Result& result) {
    const TEvent_Context* c = context_;
    if (c == nullptr) return;
    TCampaign* campaign = c->Campaign;
    TCharacter* character = c->Character;
    const std::string& p1 = result.Param(1);
    const std::string& p2 = result.Param(2);
    const std::string& p3 = result.Param(3);
    const std::string& p4 = result.Param(4);
    std::int64_t n = 0;
    switch (result.Type) {
        case 1:  // Change Mission Description
            if (campaign && Number(p2, n, "Change Mission Description") && Fits(n, 0, 0xFFFF))
                campaign->Missions.Set_Mission_Description_Index(p1, static_cast<std::uint16_t>(n));
            break;
        case 3:  // Display Site Text
            if (campaign) campaign->Add_Site_Text(p1, p2, p3, p4);
            break;
        case 4:  // Display Text
            if (c->Messages) c->Messages->Show_Game_Message(p1, p2);
            break;
        case 6:  // Event Enable
            Set_Event_Enabled(p1, Yes(p2));
            break;
        case 7:  // Job Completed
            if (character) character->Count_Completed_Job(p2);
            Event_Job_Completed(p3);
            break;
        case 8:  // Job Failed
            Event_Job_Failed(p3);
            break;
        case 9:  // Job Execute
            if (c->Jobs) c->Jobs->Execute_Job(p1);
            break;
        case 10:  // Mission Completed
            if (campaign) campaign->Missions.Complete_Mission(p1, c);
            break;
        case 11:  // Mission Failed
            if (campaign) campaign->Missions.Fail_Mission(p1, c);
            break;
        case 12:  // Mission Set Visible
            if (campaign) campaign->Missions.Set_Mission_Visible(p1, Yes(p2), c);
            break;
        case 18:  // Quadrant Map System Visible
            if (campaign)
                if (auto* system = campaign->Galaxy_Map.Find_Quadrant_System(p1)) system->Set_System_Visible(true);
            break;
        case 19:  // Change Player Credits
            if (character && Number(p1, n, "Change Player Credits") && Fits(n, kInt32_Min, kInt32_Max))
                character->Change_Credits(static_cast<std::int32_t>(n));
            break;
        case 20:  // Remove Player Cargo
            if (c->World && c->World->Player_Ship_Exists() && Number(p1, n, "Remove Player Cargo") &&
                Fits(n, kInt32_Min, kInt32_Max))
                c->World->Remove_Player_Cargo(static_cast<std::int32_t>(n));
            break;
        case 21:  // Remove Player Job
            if (c->Jobs && Number(p1, n, "Remove Player Job") && Fits(n, kInt32_Min, kInt32_Max)) {
                // Jobs name their appearance number second, so what they arranged goes with them.
                std::int64_t number = 0;
                if (!p2.empty() && Number(p2, number, "Remove Player Job") && Fits(number, 1, kInt32_Max))
                    c->Jobs->Remove_Player_Job(static_cast<std::int32_t>(n), static_cast<std::int32_t>(number));
                else
                    c->Jobs->Remove_Player_Job(static_cast<std::int32_t>(n));
            }
            break;
        case 22:  // Delete Event Group ID
            if (Number(p1, n, "Delete Event Group ID") && Fits(n, 0, 0xFFFF))
                Delete_Event_Group(static_cast<std::uint16_t>(n));
            break;
        case 23: {  // Add Player Cargo
            std::int64_t count = 0;
            std::int64_t event_id = 0;
            if (p1.empty() || !Number(p2, count, "Add Player Cargo") || count <= 0) break;
            if (!p3.empty() && !Number(p3, event_id, "Add Player Cargo")) break;
            if (count > 0xFFFF || !Fits(event_id, 0, 0xFFFF)) {
                Log("Event result Add Player Cargo: count " + p2 + " or event id " + p3 +
                    " is outside 0 .. 65535; nothing given");
                break;
            }
            if (c->World == nullptr || !c->World->Player_Ship_Exists()) break;
            for (std::int64_t i = 0; i < count; ++i) {
                TShip_Component component;
                if (!c->World->Make_Component(p1, component)) {
                    Log("Event result Add Player Cargo: no component class \"" + p1 + "\"");
                    break;
                }
                component.Set_Component_Event_ID(static_cast<std::int32_t>(event_id));
                // A full hold leaves the component beside the ship, never nowhere.
                if (!c->World->Put_Into_Player_Cargo(component)) c->World->Drop_Cargo_Pod_Beside_Player(component);
            }
            break;
        }
        case 24:  // Change Race Allies
            if (campaign) campaign->Set_Race_Allies(p1, p2);
            break;
        case 25:  // Change Enemy Appearance Group
            if (campaign) campaign->Set_Map_Enemy_Appearance_Group(p1, p2);
            break;
        case 26:  // Change Map System Type
            if (campaign) campaign->Set_Map_System_Type(p1, p2);
            break;
        case 27:  // Change Quad Map System Type
            if (campaign) campaign->Galaxy_Map.Set_Quad_System_Type(p1, p2);
            break;
        case 28:  // Change Quad Map Link Types
            if (campaign) campaign->Galaxy_Map.Set_Quad_Link_Types(p1, p2);
            break;
        case 29:  // Go To Next Campaign
            if (c->Messages) c->Messages->Ask_Next_Campaign(p1);
            break;
        case 30:  // Change Player Experience
            if (character && Number(p1, n, "Change Player Experience") && Fits(n, kInt32_Min, kInt32_Max))
                character->Change_Experience(static_cast<std::int32_t>(n));
            break;
        default:  // 0, 2, 5, 13 .. 17 and unknown numbers do nothing
            break;
    }
}

}  // namespace vantorex
