#pragma once
// The campaign in play: its star systems with their warp connections,
// planets and sites, the races and who is allied with whom, the data files
// the campaign names, where the player is, what accepted jobs have arranged
// (objects waiting for a system to load, enemies due to appear, texts left at
// site centres), the jobs themselves, and the campaign's mission log, events,
// galaxy map, model presets and ship chatter.
//
// One instance lives while a game runs. Campaign creation fills it from the
// campaign definition; the saved game writes and reads it as the campaign
// file's body (campaign_body.h).
//
// Look-ups by name compare without letter case and answer the last match;
// 0, empty or false mean none. Operations by index ignore an index outside
// their range.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/campaign_events.h"
#include "campaign/campaign_map.h"
#include "campaign/campaign_races.h"
#include "campaign/enemy_appearances.h"
#include "campaign/galaxy_map_state.h"
#include "campaign/mission_log.h"
#include "campaign/model_presets.h"
#include "campaign/queued_map_objects.h"
#include "campaign/site_texts.h"
#include "campaign/specific_job.h"
#include "database/campaign_file_names.h"
#include "database/speech_class.h"
#include "foundation/d3d_types.h"
#include "foundation/definition_set.h"
#include "foundation/value_lists.h"
#include "foundation/value_stream.h"

namespace vantorex {

// A place in the campaign: a system and a point in it.
struct TCampaign_Location {
    std::uint16_t Map_Number = 0;
    std::string Map_Name;
    std::string Map_Display_Name;
    double X = 0, Y = 0, Z = 0;
    friend bool operator==(const TCampaign_Location&, const TCampaign_Location&) = default;
};

// Target types 1 .. 19 (the space-object categories) carry hit-chance offsets.
inline constexpr int kTarget_Types = 19;
// The most jobs a player may have accepted at once.
inline constexpr int kMax_Accepted_Jobs = 3;

class TCampaign : public TCampaign_File_Names {
public:
    explicit TCampaign(TPreset_Model_Reader model_reader = {}) : Presets(std::move(model_reader)) {}
    TCampaign(TCampaign&&) = default;
    TCampaign& operator=(TCampaign&&) = default;
    virtual ~TCampaign() = default;

    // The names (TCampaign_File_Names) are taken from the campaign definition
    // when the campaign is created. The missions, events and galaxy-map files
    // are read only then: the body does not save them, and a loaded game has
    // them empty.
    static constexpr int kDefinition_Strings = kSaved_Campaign_Names;
    // The saved names in their saved order.
    std::array<std::string*, kDefinition_Strings> Definition_Strings();
    std::array<const std::string*, kDefinition_Strings> Definition_Strings() const;

    // The play area of every system and its grid of squares.
    std::int32_t Map_Width = 1000;
    std::int32_t Map_Height = 1000;
    std::int32_t Square_Size = 10;
    std::int32_t Grid_Columns = 100;  // width div square size
    std::int32_t Grid_Rows = 100;     // height div square size

    double Map_Scaling_Factor = 1.0;
    double Weapon_Scaling_Factor = 1.0;    // handed to every load of the component classes
    double Job_Time_Scaling_Factor = 1.0;  // multiplies the job time limits

    std::string Starting_Player_Race;
    TCampaign_Races Races;
    std::int32_t Random_Speech_Check_Interval = 0;  // milliseconds

    // Parallel lists.
    std::vector<std::string> Specific_Speech_Identifiers;
    std::vector<std::string> Specific_Speech_Files;

    // Site centres that charge to enter: parallel lists of centre ids,
    // restriction kinds and amounts.
    std::vector<std::string> Restricted_Site_Centre_Ids;
    std::vector<std::string> Restricted_Site_Restrictions;
    TLongintList Restricted_Site_Amounts;

    std::string Title_Music_Filename;
    std::string Death_Music_Filename;
    std::uint16_t Base_Ambient_Lighting_Percent = 0;
    std::uint16_t Ship_Ambient_Lighting_Increase_Percent = 35;

    // ---- The systems.
    TDefinition_Set<TCampaign_Map> Maps;  // 1 .. Map_Count
    int Map_Count() const { return Maps.Count(); }
    TCampaign_Map* Get_Campaign_Map(int index) const { return Maps.Get(index); }

    TCampaign_Location Starting_Location;
    TCampaign_Location Current_Location;

    // The folder the body was last read from; not saved.
    std::string Campaign_Folder;
    std::string Campaign_File_Name;

    // ---- Owned parts, each with its own section of the body.
    TCampaign_Missions_List Missions;
    TCampaign_Events_List Events;
    TQuadrant_Map_System_List Galaxy_Map;
    TCampaign_Presets Presets;
    TSpeech_Class Speech;

    // ---- What accepted jobs arranged.
    TQueued_Map_Objects Queued_Objects;
    TEnemy_Appearance_List Appearances;
    TCampaign_Site_Texts Site_Texts;

    // The last job id and appearance number handed out (0 at start).
    std::int32_t Last_Job_Id = 0;
    std::int32_t Last_Appearance_Number = 0;

    TDefinition_Set<TSpecific_Job> Accepted_Jobs;  // at most kMax_Accepted_Jobs; saved
    TDefinition_Set<TSpecific_Job> Offered_Jobs;   // not saved

    // ---- Location.
    void Set_Current_Location(std::uint16_t map_number, std::string map_name, std::string map_display_name,
                              double x, double y, double z);
    void Set_Campaign_Folder(std::string folder) { Campaign_Folder = std::move(folder); }
    // The music of the current system; empty when there is none.
    std::string Get_Current_Map_Music() const;

    // ---- Systems.
    int Find_Campaign_Map(std::string_view name) const;
    // The last connection of the map that leads to the named system; 0 when none.
    int Find_Map_Connection_To(const TCampaign_Map& map, std::string_view destination_name) const;
    void Set_Map_Enemy_Appearance_Group(std::string_view map_name, std::string group);
    void Set_Map_System_Type(std::string_view map_name, std::string system_type);
    // Register a planet or a site of the map at that index; nothing when the
    // index is outside 1 .. Map_Count.
    void Add_Map_Planet(int map_index, std::uint16_t id, std::uint8_t type, std::string name, std::string second_name,
                        const D3DVECTOR& position, double radius);
    void Add_Map_Site(int map_index, std::uint16_t id, std::uint8_t type, std::string name, std::string second_name,
                      const D3DVECTOR& position, double radius, std::string colony_type,
                      std::string landing_site_name);

    // ---- Races.
    std::uint16_t Find_Race(std::string_view name) const { return Races.Find_Race(name); }
    std::string Get_Race_Ship_Names_File(std::string_view name) const { return Races.Get_Race_Ship_Names_File(name); }
    void Get_Race_Speech(std::string_view name, std::string& speech_file, std::uint32_t& color) const {
        Races.Get_Race_Speech(name, speech_file, color);
    }
    bool Races_Are_Allies(int a, int b) const { return Races.Races_Are_Allies(a, b); }
    void Rebuild_Race_Allies() { Races.Rebuild_Race_Allies(); }
    void Set_Race_Allies(std::string_view race_name, const std::string& allies_text) {
        Races.Set_Race_Allies(race_name, allies_text);
    }

    // ---- Hit-chance offsets by target type 1 .. 19; 0 (and nothing set)
    // for any other type.
    std::int32_t Target_Type_Defense_Offset(int target_type) const;
    std::int32_t Target_Type_Attack_Offset(int target_type) const;
    void Set_Target_Type_Defense_Offset(int target_type, std::int32_t offset);
    void Set_Target_Type_Attack_Offset(int target_type, std::int32_t offset);

    // ---- Counters: add 1 and answer the new value (the first is 1).
    std::int32_t Next_Job_Id() { return ++Last_Job_Id; }
    std::int32_t Next_Appearance_Number() { return ++Last_Appearance_Number; }

    // ---- Jobs.
    void Clear_Offered_Jobs() { Offered_Jobs.Clear(); }
    void Clear_Accepted_Jobs() { Accepted_Jobs.Clear(); }
    // Removes the last accepted job with that id; nothing when none has it.
    void Remove_Accepted_Job(std::int32_t job_id);

    // ---- Queued job objects.
    void Queue_Map_Object(std::string map_name, std::uint8_t kind, std::string p1, std::string p2, std::string p3,
                          std::string p4) {
        Queued_Objects.Queue_Map_Object(std::move(map_name), kind, std::move(p1), std::move(p2), std::move(p3),
                                        std::move(p4));
    }
    void Remove_Queued_Map_Object(int i) { Queued_Objects.Remove_Queued_Map_Object(i); }

    // ---- Enemy appearances.
    int Add_Enemy_Appearance(TEnemy_Specific_Appearance appearance) {
        return Appearances.Add_Enemy_Appearance(std::move(appearance));
    }
    bool Get_Enemy_Appearance(int i, TEnemy_Specific_Appearance& appearance) const {
        return Appearances.Get_Enemy_Appearance(i, appearance);
    }
    void Delete_Enemy_Appearance(int i) { Appearances.Delete_Enemy_Appearance(i); }
    void Clear_Enemy_Appearances() { Appearances.Clear_Enemy_Appearances(); }
    int Find_Immediate_Enemy_Appearance(std::string_view map_name) const {
        return Appearances.Find_Immediate_Enemy_Appearance(map_name);
    }
    int Find_Due_Enemy_Appearance(std::string_view map_name) const {
        return Appearances.Find_Due_Enemy_Appearance(map_name);
    }
    // Only the appearances of the system the player is in count on.
    void Advance_Enemy_Appearances(std::int32_t n) {
        Appearances.Advance_Enemy_Appearances(n, Current_Location.Map_Name);
    }
    bool Enemy_Appearance_Pending(std::string_view number_text) const {
        return Appearances.Enemy_Appearance_Pending(number_text, Current_Location.Map_Name);
    }

    // ---- Site texts.
    void Add_Site_Text(std::string text, std::string site_centre_name, std::string system_name,
                       std::string site_name) {
        Site_Texts.Add_Site_Text(std::move(text), std::move(site_centre_name), std::move(system_name),
                                 std::move(site_name));
    }
    void Take_Site_Texts(std::vector<std::string>& texts, std::string_view site_centre_name,
                         std::string_view system_name, std::string_view site_name) {
        Site_Texts.Take_Site_Texts(texts, site_centre_name, system_name, site_name);
    }

    // ---- The campaign file's body.
    // Writes the body; true. Raises Game_Error only for a campaign that
    // cannot be written (a list too long for its count).
    bool Save_To_Stream(TValue_Writer& writer) const;
    // Reads a body into a fresh campaign and takes it over only when all of
    // it was read: a damaged body raises Game_Error naming its section and
    // leaves this campaign exactly as it was. The campaign file name becomes
    // the last part of `file_name`; the folder stays, the offered jobs go.
    bool Load_From_Stream(TValue_Reader& reader, const std::string& file_name);

    // The offsets as the body keeps them: per target type 1 .. 19 its
    // defence offset, then its attack offset.
    template <class Self, class Io>
    static void Offset_Fields(Self& campaign, Io& io) {
        for (int t = 1; t <= kTarget_Types; ++t)
            io.Integer(campaign.defense_offsets_[static_cast<std::size_t>(t)],
                       campaign.attack_offsets_[static_cast<std::size_t>(t)]);
    }

private:
    std::array<std::int32_t, kTarget_Types + 1> defense_offsets_{};  // [0] unused
    std::array<std::int32_t, kTarget_Types + 1> attack_offsets_{};
};

}  // namespace vantorex
