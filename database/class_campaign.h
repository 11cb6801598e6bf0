#pragma once
// A campaign's own file, "CampaignData.txt": record 1 names every other data
// file of the campaign and sets the map geometry, the scaling factors, the
// races with their speech files, the restricted sites, the target-type
// offsets, the music, the lighting and the start location; every later record
// is one star system of the campaign with its warp connections.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/campaign_file_names.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"
#include "foundation/value_lists.h"

namespace vantorex {

// One connection of a system: from this system's entrance Entrance_ID to the
// entrance Destination_Entrance_ID of the system whose Map ID is
// Destination_Map_Number.
struct TCampaign_Connection {
    std::uint16_t Entrance_ID = 0;
    std::uint16_t Destination_Map_Number = 0;
    std::uint16_t Destination_Entrance_ID = 0;
    std::string Connection_Type;
};

// One star system of the campaign.
class TClass_Campaign_Map {
public:
    virtual ~TClass_Campaign_Map() = default;

    std::uint16_t Map_ID = 0;  // the number connections and "Starting Map Number" use
    std::string Map_Name;
    std::string Map_Display_Name;
    std::string Map_Map_Filename;  // the system map file
    std::string Map_System_Type;
    std::string Map_Enemy_Appearance_Group;
    std::string Map_Music_Filename;
    // The number of connections the file announced. Connections with an ID of
    // 0 are dropped, so walk the lists by Connection_Count(), not by this.
    std::uint16_t Map_Number_of_Connections = 0;
    // Four parallel lists, always appended together.
    TWordList Entrance_IDs;
    TWordList Destination_Map_Numbers;
    TWordList Destination_Entrance_IDs;
    std::vector<std::string> Connection_Types;

    // Connections readable from the lists (the shortest list).
    int Connection_Count() const;
    // Connection 1 .. Connection_Count(); EListError outside.
    TCampaign_Connection Get_Connection(int index) const;
};

// One race of the campaign as its numbered fields give it.
struct TCampaign_Race {
    std::string Name;
    std::string Ship_Names_Filename;
    std::string Allies_List;
    std::string Random_Speech_Filename;
    std::uint32_t Random_Speech_Color = 0;  // Windows colour
};

struct TCampaign_Specific_Speech {
    std::string Identifier;
    std::string Filename;
};

struct TCampaign_Restricted_Site {
    std::string Site_Center_ID;  // lower-cased
    std::string Restriction;
    std::int32_t Amount = 0;
};

// The names of record 1 (the campaign's texts and data files) come from
// TCampaign_File_Names, each read from its field of Campaign_Name_Fields.
class TClass_Campaign : public TCampaign_File_Names {
public:
    virtual ~TClass_Campaign() = default;

    // The systems, 1 .. Maps.Count(), in file order (record n + 1 is map n).
    TDefinition_Set<TClass_Campaign_Map> Maps;

    std::int32_t Map_Size_Width = 1000;
    std::int32_t Map_Size_Height = 1000;
    std::int32_t Map_Square_Size = 10;
    double Map_Scaling_Factor = 1.0;
    double Weapon_Scaling_Factor = 1.0;
    double Job_Time_Scaling_Factor = 1.0;
    std::string Starting_Player_Race;

    // "Race i ..." fields. Each list receives a value only when its own field
    // is present, so the lists may differ in length; read them through
    // Race_Count and Get_Race.
    std::vector<std::string> Race_Names;
    std::vector<std::string> Race_Ship_Names_Filenames;
    std::vector<std::string> Race_Allies_Lists;
    std::vector<std::string> Race_Random_Speech_Filenames;
    TDWordList Race_Random_Speech_Colors;  // Windows colours
    std::int32_t Random_Speech_Check_Time_Interval = 0;  // milliseconds

    // "Specific Speech i ..." fields (read through Specific_Speech_Count).
    std::vector<std::string> Specific_Speech_Identifiers;
    std::vector<std::string> Specific_Speech_Filenames;

    // "Restricted Site i ..." fields (read through Restricted_Site_Count).
    std::vector<std::string> Restricted_Site_Center_IDs;  // lower-cased
    std::vector<std::string> Restricted_Site_Restrictions;
    TLongintList Restricted_Site_Amounts;

    // Indexed by Space_Object_Category 1 .. 19; position 0 is unused. Only
    // Ship, Base, Fighter, Satellite (and Torpedo for defence) are read.
    std::array<std::int32_t, 20> Target_Type_Defense_Offsets{};
    std::array<std::int32_t, 20> Target_Type_Attack_Offsets{};

    std::string Title_Music_Filename;
    std::string Death_Music_Filename;
    std::uint16_t Base_Ambient_Lighting_Percent = 5;
    std::uint16_t Ambient_Lighting_Percent_Increase_For_Ships = 35;
    std::uint16_t Starting_Map_Number = 0;
    std::uint16_t Starting_Map_Entrance_ID = 0;

    // The 33 names with their field names, in the order they are read.
    struct Name_Field {
        std::string_view Field;
        std::string* Value;
    };
    std::array<Name_Field, 33> Name_Fields();

    // Entries every list of the group holds (the shortest list), and entry
    // 1 .. that count; EListError outside.
    int Race_Count() const;
    TCampaign_Race Get_Race(int index) const;
    int Specific_Speech_Count() const;
    TCampaign_Specific_Speech Get_Specific_Speech(int index) const;
    int Restricted_Site_Count() const;
    TCampaign_Restricted_Site Get_Restricted_Site(int index) const;

    // The target-type offsets of a Space_Object_Category; 0 outside 1 .. 19.
    std::int32_t Target_Type_Defense_Offset(int category) const;
    std::int32_t Target_Type_Attack_Offset(int category) const;
};

// The campaign being played; created and loaded by the campaign start, the
// game load and the move to the next campaign.
extern std::unique_ptr<TClass_Campaign> Current_Campaign_Class;

// Reads a campaign file into the campaign it is given. Record 1 is the
// campaign record, every later record one system. Every field is asked for
// with the missing-field report.
class TClass_Campaign_Data_File_Loader : public TData_File_Loader {
public:
    TClass_Campaign_Data_File_Loader(std::string file_name, TClass_Campaign& campaign)
        : TData_File_Loader(std::move(file_name)), campaign_(campaign) {}

    // Content the game loads on but that a campaign author should look at:
    // parallel lists of different lengths and dropped connections, each at
    // the line of the field it is about.
    const std::vector<TLoad_Error>& Get_Suspect_Content() const { return suspect_; }

protected:
    void Begin_Load() override { suspect_.clear(); }
    void Process_Record(int record_number) override;

private:
    void Read_Campaign_Record();
    void Read_Map_Record();
    void Note(std::string_view field_name, std::string message);

    TClass_Campaign& campaign_;
    std::vector<TLoad_Error> suspect_;
};

// Sets every field of the campaign to its default, frees every map.
void Clear_Campaign(TClass_Campaign& campaign);
// Appends a map at Maps.Count() + 1; the campaign owns it.
void Add_Campaign_Map(TClass_Campaign& campaign, std::unique_ptr<TClass_Campaign_Map> map);

// Clears the campaign and reads the campaign file (full path) into it. On
// errors shows them under "Map Class Data File Errors: " and gives false.
bool Load_Campaign_Data_File(TClass_Campaign& campaign, const std::string& file_name);

// Frees Current_Campaign_Class (game shutdown).
void Free_Current_Campaign_Class();

}  // namespace vantorex
