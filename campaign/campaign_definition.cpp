/*
 * Copies a campaign definition into a live campaign: its file names, map geometry, scaling
 * factors, races, speeches, restricted sites, target offsets, music, lighting, and one map per
 * defined system with its warp connections. The two checks at the top run before anything is
 * assigned, so a refused definition leaves the campaign untouched. Each list is cleared before it
 * is refilled, so a campaign taken over twice keeps no entries from the first time.
 */
#include "campaign/campaign_definition.h"

#include <memory>

#include "foundation/enumerations.h"

namespace vantorex {

namespace {

// The name is matched in any letter case; a name the table lacks gives type 0 rather than a
// failure.
std::uint8_t Warp_Link_Type_Of(const std::string& name) {
    if (const auto code = Warp_Link_Type_Names.Code_Of_Any_Case(name)) return static_cast<std::uint8_t>(*code);
    return 0;
}

}  // namespace

bool Take_Over_Campaign_Definition(TCampaign& campaign, const TClass_Campaign& d,
                                   std::vector<std::string>& error_lines) {
    bool refused = false;
    // Both checks run before returning, so the error lines carry every reason at once rather than
    // only the first.
    if (d.Race_Count() > kMax_Campaign_Races) {
        error_lines.push_back("The campaign has " + std::to_string(d.Race_Count()) + " races; at most " +
                              std::to_string(kMax_Campaign_Races) + " are allowed.");
        refused = true;
    }
    if (d.Map_Square_Size <= 0) {
        error_lines.push_back("The campaign's map square size is " + std::to_string(d.Map_Square_Size) +
                              "; it must be above 0.");
        refused = true;
    }
    if (refused) return false;

    TCampaign& c = campaign;
    // Assigning through the TCampaign_File_Names base replaces only the campaign's file-name
    // fields with the definition's; the rest of the campaign is set field by field below.
    static_cast<TCampaign_File_Names&>(c) = d;

    c.Map_Width = d.Map_Size_Width;
    c.Map_Height = d.Map_Size_Height;
    c.Square_Size = d.Map_Square_Size;
    // Integer division, safe because the square size was checked above 0: width 1000 with square
    // 300 gives 3 columns, and the leftover 100 fits no column.
    c.Grid_Columns = d.Map_Size_Width / d.Map_Square_Size;
    c.Grid_Rows = d.Map_Size_Height / d.Map_Square_Size;
    c.Map_Scaling_Factor = d.Map_Scaling_Factor;
    c.Weapon_Scaling_Factor = d.Weapon_Scaling_Factor;
    c.Job_Time_Scaling_Factor = d.Job_Time_Scaling_Factor;
    c.Starting_Player_Race = d.Starting_Player_Race;

    // Only the races every list of the definition gives are taken, so the
    // campaign's lists stay parallel.
    c.Races.Clear();
    for (int race = 1; race <= d.Race_Count(); ++race) {
        TCampaign_Race r = d.Get_Race(race);
        c.Races.Add_Race(std::move(r.Name), std::move(r.Ship_Names_Filename), std::move(r.Allies_List),
                         std::move(r.Random_Speech_Filename), r.Random_Speech_Color);
    }
    c.Races.Rebuild_Race_Allies();
    c.Random_Speech_Check_Interval = d.Random_Speech_Check_Time_Interval;

    c.Specific_Speech_Identifiers.clear();
    c.Specific_Speech_Files.clear();
    for (int k = 1; k <= d.Specific_Speech_Count(); ++k) {
        TCampaign_Specific_Speech speech = d.Get_Specific_Speech(k);
        c.Specific_Speech_Identifiers.push_back(std::move(speech.Identifier));
        c.Specific_Speech_Files.push_back(std::move(speech.Filename));
    }
    c.Restricted_Site_Centre_Ids.clear();
    c.Restricted_Site_Restrictions.clear();
    c.Restricted_Site_Amounts.Clear();
    for (int k = 1; k <= d.Restricted_Site_Count(); ++k) {
        TCampaign_Restricted_Site site = d.Get_Restricted_Site(k);
        c.Restricted_Site_Centre_Ids.push_back(std::move(site.Site_Center_ID));
        c.Restricted_Site_Restrictions.push_back(std::move(site.Restriction));
        c.Restricted_Site_Amounts.Add(site.Amount);
    }
    // Target types are numbered from 1 through kTarget_Types, and both offsets are copied for
    // each.
    for (int t = 1; t <= kTarget_Types; ++t) {
        c.Set_Target_Type_Defense_Offset(t, d.Target_Type_Defense_Offset(t));
        c.Set_Target_Type_Attack_Offset(t, d.Target_Type_Attack_Offset(t));
    }
    c.Title_Music_Filename = d.Title_Music_Filename;
    c.Death_Music_Filename = d.Death_Music_Filename;
    c.Base_Ambient_Lighting_Percent = d.Base_Ambient_Lighting_Percent;
    c.Ship_Ambient_Lighting_Increase_Percent = d.Ambient_Lighting_Percent_Increase_For_Ships;

    c.Maps.Clear();
    // Each map's number is its 1-based position in the definition. A slot that yields no defined
    // map still adds an empty map with that number, so later map numbers keep matching their
    // positions.
    for (int i = 1; i <= d.Maps.Count(); ++i) {
        auto map = std::make_unique<TCampaign_Map>();
        map->Map_Number = static_cast<std::uint16_t>(i);
        if (const TClass_Campaign_Map* defined = d.Maps.Get(i)) {
            map->Name = defined->Map_Name;
            map->Display_Name = defined->Map_Display_Name;
            map->System_Type = defined->Map_System_Type;
            map->Enemy_Appearance_Group = defined->Map_Enemy_Appearance_Group;
            map->Music_Filename = defined->Map_Music_Filename;
            for (int k = 1; k <= defined->Connection_Count(); ++k) {
                const TCampaign_Connection defined_connection = defined->Get_Connection(k);
                auto connection = std::make_unique<TCampaign_Map_Connection>();
                // The definition's entrance ID becomes the connection number; the connection's
                // coordinates are not set here.
                connection->Connection_Number = defined_connection.Entrance_ID;
                connection->Destination_Map_Number = defined_connection.Destination_Map_Number;
                connection->Warp_Link_Type = Warp_Link_Type_Of(defined_connection.Connection_Type);
                map->Connections.Add(std::move(connection));
            }
        }
        c.Maps.Add(std::move(map));
    }
    return true;
}

}  // namespace vantorex
