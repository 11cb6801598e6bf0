#pragma once
// The names a campaign file's first record gives: the campaign's own texts
// and every data file of the campaign. They are declared here once, with the
// field each is read from; the campaign definition reads them through the
// table, the campaign in play takes them over whole and saves the ones it
// keeps in the order the table numbers them, and `vantorex-data check` finds,
// checks and reports every data file the table gives a kind.
//
// A new data-file kind is one member here and one row of the table, which
// names its kind.

#include <array>
#include <string>
#include <string_view>

namespace vantorex {

struct TCampaign_File_Names {
    std::string Name;
    std::string Description;
    std::string Intro_Text_Name;
    std::string Conclusion_Text_Name;
    std::string Character_Data_Set_Identifier;
    std::string AI_Script;
    std::string Character_Stats_Filename;
    std::string Components_Filename;
    std::string Display_Text_Filename;
    std::string Missions_Filename;
    std::string Communications_Filename;
    std::string Events_Filename;
    std::string Sites_Filename;
    std::string Stores_Filename;
    std::string Jobs_Filename;
    std::string Sound_Effects_Filename;
    std::string Quadrant_Map_Filename;
    std::string Starting_Player_Ships_Filename;
    std::string Purchase_Ships_Player_Filename;
    std::string Purchase_Ships_Enemy_Filename;
    std::string Component_Configuration_Slots_Player_Filename;
    std::string Component_Configuration_Slots_Enemy_Filename;
    std::string Master_Space_Objects_XFile_Filename;
    std::string Preset_XFiles_Filename;
    std::string Stellar_Object_Type_Asteroids_Low_Detail_Filename;
    std::string Stellar_Object_Type_Asteroids_High_Detail_Filename;
    std::string Stellar_Object_Type_Nebulae_Low_Detail_Filename;
    std::string Stellar_Object_Type_Nebulae_High_Detail_Filename;
    std::string Bitmap_Effects_Filename;
    std::string Master_Enemies_Filename;
    std::string Master_Enemy_Groups_Filename;
    std::string Master_Enemy_Appearance_Filename;
    std::string Master_Enemy_Random_Comps_Carried_Filename;
};

// What kind of data file a field names: the kind `vantorex-data check-file`
// reads it as ("components", "layouts", ...), and the group of fields whose
// kinds share one check of a file (two fields of a group naming one file have
// it checked once).
struct TCampaign_File_Kind {
    std::string_view Check_Kind = {};
    std::string_view Checked_Once_In = {};
};

struct TCampaign_Name_Field {
    std::string_view Field;  // as written in the campaign file
    std::string TCampaign_File_Names::*Value;
    // The name's place among the thirty the campaign body saves; 0 for the
    // missions, events and galaxy-map files, which are read only while a
    // campaign is made and are not saved.
    int Saved_Position;
    // The kind of the data file the field names; none for the campaign's own
    // texts and for the communications file, which nothing in the game reads.
    TCampaign_File_Kind Kind = {};

    constexpr bool Names_A_Data_File() const { return !Kind.Check_Kind.empty(); }
};

inline constexpr int kSaved_Campaign_Names = 30;

// In the order the campaign file's fields are read.
inline constexpr std::array<TCampaign_Name_Field, 33> Campaign_Name_Fields = {{
    {"Name", &TCampaign_File_Names::Name, 1},
    {"Description", &TCampaign_File_Names::Description, 2},
    {"Intro Text Name", &TCampaign_File_Names::Intro_Text_Name, 3},
    {"Conclusion Text Name", &TCampaign_File_Names::Conclusion_Text_Name, 4},
    {"Character Data Set Identifier", &TCampaign_File_Names::Character_Data_Set_Identifier, 5},
    {"AI Script", &TCampaign_File_Names::AI_Script, 6, {"ai-script"}},
    {"Character Stats Filename", &TCampaign_File_Names::Character_Stats_Filename, 7, {"character"}},
    {"Components Filename", &TCampaign_File_Names::Components_Filename, 30, {"components"}},
    {"Display Text Filename", &TCampaign_File_Names::Display_Text_Filename, 8, {"texts"}},
    {"Missions Filename", &TCampaign_File_Names::Missions_Filename, 0, {"missions"}},
    {"Communications Filename", &TCampaign_File_Names::Communications_Filename, 22},
    {"Events Filename", &TCampaign_File_Names::Events_Filename, 0, {"events"}},
    {"Sites Filename", &TCampaign_File_Names::Sites_Filename, 29, {"sites"}},
    {"Stores Filename", &TCampaign_File_Names::Stores_Filename, 27, {"stores"}},
    {"Jobs Filename", &TCampaign_File_Names::Jobs_Filename, 28, {"jobs"}},
    {"Sound Effects Filename", &TCampaign_File_Names::Sound_Effects_Filename, 21, {"sounds"}},
    {"Quadrant Map Filename", &TCampaign_File_Names::Quadrant_Map_Filename, 0, {"quadrant"}},
    {"Starting Player Ships Filename", &TCampaign_File_Names::Starting_Player_Ships_Filename, 9, {"ships"}},
    {"Purchase Ships Player Filename", &TCampaign_File_Names::Purchase_Ships_Player_Filename, 10, {"ships"}},
    {"Purchase Ships Enemy Filename", &TCampaign_File_Names::Purchase_Ships_Enemy_Filename, 11, {"ships"}},
    {"Component Configuration Slots Player Filename",
     &TCampaign_File_Names::Component_Configuration_Slots_Player_Filename, 12, {"layouts", "layouts"}},
    {"Component Configuration Slots Enemy Filename",
     &TCampaign_File_Names::Component_Configuration_Slots_Enemy_Filename, 13, {"layouts", "layouts"}},
    {"Master Space Objects XFile Filename",
     &TCampaign_File_Names::Master_Space_Objects_XFile_Filename, 14, {"xfile-classes", "xfile-classes"}},
    {"Preset XFiles Filename", &TCampaign_File_Names::Preset_XFiles_Filename, 15, {"xfile-classes", "xfile-classes"}},
    {"Stellar Object Type Asteroids Low Detail Filename",
     &TCampaign_File_Names::Stellar_Object_Type_Asteroids_Low_Detail_Filename, 16, {"asteroids", "stellar"}},
    {"Stellar Object Type Asteroids High Detail Filename",
     &TCampaign_File_Names::Stellar_Object_Type_Asteroids_High_Detail_Filename, 17, {"asteroids", "stellar"}},
    {"Stellar Object Type Nebulae Low Detail Filename",
     &TCampaign_File_Names::Stellar_Object_Type_Nebulae_Low_Detail_Filename, 18, {"nebulae", "stellar"}},
    {"Stellar Object Type Nebulae High Detail Filename",
     &TCampaign_File_Names::Stellar_Object_Type_Nebulae_High_Detail_Filename, 19, {"nebulae", "stellar"}},
    {"Bitmap Effects Filename", &TCampaign_File_Names::Bitmap_Effects_Filename, 20, {"bitmap-effects"}},
    {"Master Enemies Filename", &TCampaign_File_Names::Master_Enemies_Filename, 23, {"enemies"}},
    {"Master Enemy Groups Filename", &TCampaign_File_Names::Master_Enemy_Groups_Filename, 25, {"groups"}},
    {"Master Enemy Appearance Filename", &TCampaign_File_Names::Master_Enemy_Appearance_Filename, 26, {"appearances"}},
    {"Master Enemy Random Comps Carried Filename",
     &TCampaign_File_Names::Master_Enemy_Random_Comps_Carried_Filename, 24, {"carried"}},
}};

// Whether the member's field names a data file of a kind. A loop of its own
// rather than a look at Campaign_Name_Field_For: the compiler cannot compare
// a row's address with null while it checks a table at compile time under
// the sanitizers.
constexpr bool Names_A_Data_File(std::string TCampaign_File_Names::*value) {
    for (const auto& field : Campaign_Name_Fields)
        if (field.Value == value) return field.Names_A_Data_File();
    return false;
}

// The row of the field a name is read from; none for a member the table lacks.
constexpr const TCampaign_Name_Field* Campaign_Name_Field_For(std::string TCampaign_File_Names::*value) {
    for (const auto& field : Campaign_Name_Fields)
        if (field.Value == value) return &field;
    return nullptr;
}

}  // namespace vantorex
