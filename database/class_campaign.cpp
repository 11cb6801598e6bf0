/*
 * Holds a campaign's definition and reads it from its data file. Process_Record sends record 1 to
 * Read_Campaign_Record, which fills the TClass_Campaign given to the loader, and each later record
 * to Read_Map_Record, which builds one TClass_Campaign_Map and hands it to Add_Campaign_Map.
 * Numbered race, speech, restricted-site and connection fields fill parallel lists that can end up
 * unequal. The Count/Get pairs read these lists only up to the shortest, and Note records each
 * mismatch or dropped connection in suspect_. Load_Campaign_Data_File resets the campaign with
 * Clear_Campaign before loading.
 */
#include "database/class_campaign.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {

// Owned here; Free_Current_Campaign_Class resets it to null.
std::unique_ptr<TClass_Campaign> Current_Campaign_Class;

namespace {

// Length of the shortest given list, as an int; every caller here passes at least two lengths.
int Shortest(std::initializer_list<std::size_t> lengths) {
    return static_cast<int>(std::min(lengths));
}

// Turns a 1-based index into a vector position. Index 3 with count 3 gives 2, while 0 or 4 throws
// EListError, so vectors and the 1-based value lists are checked against the same count.
std::size_t Checked_Position(int index, int count) {
    if (index < 1 || index > count) throw EListError();
    return static_cast<std::size_t>(index - 1);
}

// The target-type offset fields: the array and the category position each fills.
struct Offset_Field {
    std::string_view Field;
    bool Defense;
    int Category;
};
// Nine fields in reading order: five defence offsets and four attack offsets, with no torpedo
// attack field. Categories are Ship 1, Base 2, Fighter 3, Satellite 4 and Torpedo 5, so the
// Satellite field, read before Fighter, fills position 4.
constexpr Offset_Field Offset_Fields[] = {
    {"Target Type Ship Defense Offset", true, 1},       {"Target Type Base Defense Offset", true, 2},
    {"Target Type Satellite Defense Offset", true, 4},  {"Target Type Fighter Defense Offset", true, 3},
    {"Target Type Torpedo Defense Offset", true, 5},    {"Target Type Ship Attack Offset", false, 1},
    {"Target Type Base Attack Offset", false, 2},       {"Target Type Satellite Attack Offset", false, 4},
    {"Target Type Fighter Attack Offset", false, 3},
};

}  // namespace

// ---- TClass_Campaign_Map ---------------------------------------------------

int TClass_Campaign_Map::Connection_Count() const {
    // Read_Map_Record appends to all four lists together, so they normally match; the minimum
    // guards against lists filled any other way.
    return Shortest({static_cast<std::size_t>(Entrance_IDs.Count()),
                     static_cast<std::size_t>(Destination_Map_Numbers.Count()),
                     static_cast<std::size_t>(Destination_Entrance_IDs.Count()), Connection_Types.size()});
}

TCampaign_Connection TClass_Campaign_Map::Get_Connection(int index) const {
    // Checked against the shortest list, not any single one, so no list is read past its end.
    const std::size_t at = Checked_Position(index, Connection_Count());
    // The word lists take the 1-based index itself; only the vector takes the 0-based position.
    return {Entrance_IDs.Get_Item(index), Destination_Map_Numbers.Get_Item(index),
            Destination_Entrance_IDs.Get_Item(index), Connection_Types.at(at)};
}

// ---- TClass_Campaign -------------------------------------------------------

std::array<TClass_Campaign::Name_Field, 33> TClass_Campaign::Name_Fields() {
    // Pairs each field name with a pointer to that string in this object, found by applying the
    // table's member pointer to this. The pointers are valid only while this campaign lives.
    // Clear_Campaign and Read_Campaign_Record both walk this array, so every name that is read is
    // also cleared.
    std::array<Name_Field, 33> fields{};
    for (std::size_t k = 0; k < fields.size(); ++k)
        fields[k] = {Campaign_Name_Fields[k].Field, &(this->*Campaign_Name_Fields[k].Value)};
    return fields;
}

int TClass_Campaign::Race_Count() const {
    // A race counts only when all five lists hold its entry: with 3 names but 2 colours,
    // Race_Count is 2.
    return Shortest({Race_Names.size(), Race_Ship_Names_Filenames.size(), Race_Allies_Lists.size(),
                     Race_Random_Speech_Filenames.size(), static_cast<std::size_t>(Race_Random_Speech_Colors.Count())});
}

TCampaign_Race TClass_Campaign::Get_Race(int index) const {
    const std::size_t at = Checked_Position(index, Race_Count());
    // The colour list takes the 1-based index; the vectors take the 0-based position.
    return {Race_Names.at(at), Race_Ship_Names_Filenames.at(at), Race_Allies_Lists.at(at),
            Race_Random_Speech_Filenames.at(at), Race_Random_Speech_Colors.Get_Item(index)};
}

int TClass_Campaign::Specific_Speech_Count() const {
    // Only two lists, so the count is simply the smaller size.
    return Shortest({Specific_Speech_Identifiers.size(), Specific_Speech_Filenames.size()});
}

TCampaign_Specific_Speech TClass_Campaign::Get_Specific_Speech(int index) const {
    const std::size_t at = Checked_Position(index, Specific_Speech_Count());
    return {Specific_Speech_Identifiers.at(at), Specific_Speech_Filenames.at(at)};
}

int TClass_Campaign::Restricted_Site_Count() const {
    // A site counts only when its centre ID, restriction and amount are all present.
    return Shortest({Restricted_Site_Center_IDs.size(), Restricted_Site_Restrictions.size(),
                     static_cast<std::size_t>(Restricted_Site_Amounts.Count())});
}

TCampaign_Restricted_Site TClass_Campaign::Get_Restricted_Site(int index) const {
    const std::size_t at = Checked_Position(index, Restricted_Site_Count());
    return {Restricted_Site_Center_IDs.at(at), Restricted_Site_Restrictions.at(at),
            Restricted_Site_Amounts.Get_Item(index)};
}

std::int32_t TClass_Campaign::Target_Type_Defense_Offset(int category) const {
    // The category indexes the 20-entry array directly, leaving position 0 unused. Category 3
    // reads entry 3, while 0, 20 or a negative category gives 0 without touching the array.
    return category >= 1 && category <= 19 ? Target_Type_Defense_Offsets[static_cast<std::size_t>(category)] : 0;
}

std::int32_t TClass_Campaign::Target_Type_Attack_Offset(int category) const {
    // Same range rule as the defence offset.
    return category >= 1 && category <= 19 ? Target_Type_Attack_Offsets[static_cast<std::size_t>(category)] : 0;
}

void Clear_Campaign(TClass_Campaign& campaign) {
    // Each value set below matches the default the class declares, so a cleared campaign looks
    // like a newly built one.
    campaign.Maps.Clear();
    // Clears the 33 names through the same table Read_Campaign_Record reads them with.
    for (const auto& name : campaign.Name_Fields()) name.Value->clear();
    campaign.Map_Size_Width = 1000;
    campaign.Map_Size_Height = 1000;
    campaign.Map_Square_Size = 10;
    campaign.Map_Scaling_Factor = 1.0;
    campaign.Weapon_Scaling_Factor = 1.0;
    campaign.Job_Time_Scaling_Factor = 1.0;
    campaign.Starting_Player_Race.clear();
    campaign.Race_Names.clear();
    campaign.Race_Ship_Names_Filenames.clear();
    campaign.Race_Allies_Lists.clear();
    campaign.Race_Random_Speech_Filenames.clear();
    campaign.Race_Random_Speech_Colors.Clear();
    campaign.Random_Speech_Check_Time_Interval = 0;
    campaign.Specific_Speech_Identifiers.clear();
    campaign.Specific_Speech_Filenames.clear();
    campaign.Restricted_Site_Center_IDs.clear();
    campaign.Restricted_Site_Restrictions.clear();
    campaign.Restricted_Site_Amounts.Clear();
    // fill also zeroes position 0, which the accessors never read.
    campaign.Target_Type_Defense_Offsets.fill(0);
    campaign.Target_Type_Attack_Offsets.fill(0);
    campaign.Title_Music_Filename.clear();
    campaign.Death_Music_Filename.clear();
    campaign.Base_Ambient_Lighting_Percent = 5;
    campaign.Ambient_Lighting_Percent_Increase_For_Ships = 35;
    campaign.Starting_Map_Number = 0;
    campaign.Starting_Map_Entrance_ID = 0;
}

void Add_Campaign_Map(TClass_Campaign& campaign, std::unique_ptr<TClass_Campaign_Map> map) {
    // A null map is refused before it is stored, so every entry of Maps can be dereferenced.
    if (!map) throw EListError();
    campaign.Maps.Add(std::move(map));
}

void Free_Current_Campaign_Class() { Current_Campaign_Class.reset(); }

// ---- The campaign file -----------------------------------------------------

void TClass_Campaign_Data_File_Loader::Note(std::string_view field_name, std::string message) {
    // Places the note at the named field's line, or at the record's first line when the record
    // lacks that field.
    const TData_Field* field = Current_Record().Find(field_name);
    suspect_.push_back({field ? field->Line : Current_Record().First_Line(), std::string(field_name),
                        std::move(message)});
}

void TClass_Campaign_Data_File_Loader::Process_Record(int record_number) {
    // Record n + 1 becomes map n, since each map record appends to Maps.
    if (record_number == 1)
        Read_Campaign_Record();
    else
        Read_Map_Record();
}

namespace {

// For {{"Name", 3}, {"Amount", 2}} this gives "Name 3, Amount 2"; a comma goes before every entry
// but the first.
std::string Lengths_Text(std::initializer_list<std::pair<const char*, std::size_t>> lists) {
    std::string text;
    for (const auto& [name, length] : lists) {
        if (!text.empty()) text += ", ";
        text += name;
        text += ' ';
        text += std::to_string(length);
    }
    return text;
}

// "no race", "the first race", "the first 3 races".
std::string First_Text(int count, const char* singular, const char* plural) {
    if (count == 0) return std::string("no ") + singular;
    if (count == 1) return std::string("the first ") + singular;
    return "the first " + std::to_string(count) + " " + plural;
}

}  // namespace

void TClass_Campaign_Data_File_Loader::Read_Campaign_Record() {
    TClass_Campaign& c = campaign_;
    for (const auto& name : c.Name_Fields()) Get_String(name.Field, *name.Value);

    Get_Integer("Map Size Width", c.Map_Size_Width);
    Get_Integer("Map Size Height", c.Map_Size_Height);
    Get_Integer("Map Square Size", c.Map_Square_Size);
    Get_Float("Map Scaling Factor", c.Map_Scaling_Factor);
    Get_Float("Weapon Scaling Factor", c.Weapon_Scaling_Factor);
    Get_Float("Job Time Scaling Factor", c.Job_Time_Scaling_Factor);
    Get_String("Starting Player Race", c.Starting_Player_Race);

    // Each list takes a value only when its own field is there: the lists are
    // not padded, and their readers stop at the shortest.
    std::uint16_t races = 0;
    // Read as a 16-bit word, so at most 65535 races are asked for.
    Get_Word("Number Of Races", races);
    for (int i = 1; i <= races; ++i) {
        const std::string prefix = "Race " + std::to_string(i);
        std::string text;
        // text is reused across fields, and only a successful read is pushed. A missing field
        // leaves its list one shorter instead of adding a stale or empty value.
        if (Get_String(prefix + " Name", text)) c.Race_Names.push_back(text);
        if (Get_String(prefix + " Ship Names Filename", text)) c.Race_Ship_Names_Filenames.push_back(text);
        if (Get_String(prefix + " Allies List", text)) c.Race_Allies_Lists.push_back(text);
        if (Get_String(prefix + " Random Speech Filename", text)) c.Race_Random_Speech_Filenames.push_back(text);
        std::uint32_t color = 0;
        // A list already at its limit raises into the load's handler.
        if (Get_Color(prefix + " Random Speech Color", color)) c.Race_Random_Speech_Colors.Add(color);
    }
    // Suppose Number Of Races is 3 and "Race 2 Allies List" is missing. Allies List holds 2
    // entries and the others 3, so Race_Count is 2 and the note says readers use the first 2
    // races. Race 3's allies list is then read as race 2's.
    const int race_count = c.Race_Count();
    if (static_cast<std::size_t>(race_count) != c.Race_Names.size() ||
        static_cast<std::size_t>(race_count) != c.Race_Ship_Names_Filenames.size() ||
        static_cast<std::size_t>(race_count) != c.Race_Allies_Lists.size() ||
        static_cast<std::size_t>(race_count) != c.Race_Random_Speech_Filenames.size() ||
        race_count != c.Race_Random_Speech_Colors.Count())
        Note("Number Of Races",
             "race lists differ in length (" +
                 Lengths_Text({{"Name", c.Race_Names.size()},
                               {"Ship Names Filename", c.Race_Ship_Names_Filenames.size()},
                               {"Allies List", c.Race_Allies_Lists.size()},
                               {"Random Speech Filename", c.Race_Random_Speech_Filenames.size()},
                               {"Random Speech Color", static_cast<std::size_t>(c.Race_Random_Speech_Colors.Count())}}) +
                 "): later entries move up to earlier races, and readers use " +
                 First_Text(race_count, "race", "races"));

    Get_Integer("Random Speech Check Time Interval (ms)", c.Random_Speech_Check_Time_Interval);

    std::uint16_t speeches = 0;
    Get_Word("Number Of Specific Speech Files", speeches);
    for (int i = 1; i <= speeches; ++i) {
        const std::string prefix = "Specific Speech " + std::to_string(i);
        std::string text;
        if (Get_String(prefix + " Identifier", text)) c.Specific_Speech_Identifiers.push_back(text);
        if (Get_String(prefix + " Filename", text)) c.Specific_Speech_Filenames.push_back(text);
    }
    // With only two lists, comparing their sizes is enough.
    if (c.Specific_Speech_Identifiers.size() != c.Specific_Speech_Filenames.size())
        Note("Number Of Specific Speech Files",
             "specific speech lists differ in length (" +
                 Lengths_Text({{"Identifier", c.Specific_Speech_Identifiers.size()},
                               {"Filename", c.Specific_Speech_Filenames.size()}}) +
                 "): readers use " +
                 First_Text(c.Specific_Speech_Count(), "specific speech file", "specific speech files"));

    std::uint16_t sites = 0;
    Get_Word("Number Of Restricted Sites", sites);
    for (int i = 1; i <= sites; ++i) {
        const std::string prefix = "Restricted Site " + std::to_string(i);
        std::string text;
        // Centre IDs are stored lower-cased; the restriction text keeps its case.
        if (Get_String(prefix + " Site Center ID", text)) c.Restricted_Site_Center_IDs.push_back(Lower_Case(text));
        if (Get_String(prefix + " Restriction", text)) c.Restricted_Site_Restrictions.push_back(text);
        std::int32_t amount = 0;
        if (Get_Integer(prefix + " Amount", amount)) c.Restricted_Site_Amounts.Add(amount);
    }
    // Same check as for races, over the three site lists.
    const int site_count = c.Restricted_Site_Count();
    if (static_cast<std::size_t>(site_count) != c.Restricted_Site_Center_IDs.size() ||
        static_cast<std::size_t>(site_count) != c.Restricted_Site_Restrictions.size() ||
        site_count != c.Restricted_Site_Amounts.Count())
        Note("Number Of Restricted Sites",
             "restricted site lists differ in length (" +
                 Lengths_Text({{"Site Center ID", c.Restricted_Site_Center_IDs.size()},
                               {"Restriction", c.Restricted_Site_Restrictions.size()},
                               {"Amount", static_cast<std::size_t>(c.Restricted_Site_Amounts.Count())}}) +
                 "): readers use " +
                 First_Text(site_count, "restricted site", "restricted sites"));

    // Each entry picks its array by Defense and writes at its Category. Positions not in the table
    // keep the 0 that Clear_Campaign set.
    for (const auto& offset : Offset_Fields) {
        auto& offsets = offset.Defense ? c.Target_Type_Defense_Offsets : c.Target_Type_Attack_Offsets;
        Get_Integer(offset.Field, offsets[static_cast<std::size_t>(offset.Category)]);
    }

    Get_String("Title Music Filename", c.Title_Music_Filename);
    Get_String("Death Music Filename", c.Death_Music_Filename);
    Get_Word("Base Ambient Lighting Percent For All Space Objects", c.Base_Ambient_Lighting_Percent);
    Get_Word("Ambient Lighting Percent Increase For All Ships", c.Ambient_Lighting_Percent_Increase_For_Ships);
    Get_Word("Starting Map Number", c.Starting_Map_Number);
    Get_Word("Starting Map Entrance ID", c.Starting_Map_Entrance_ID);
}

void TClass_Campaign_Data_File_Loader::Read_Map_Record() {
    // Built locally and handed over only after all its fields are read. If anything throws first,
    // the unique_ptr frees it and Maps is untouched.
    auto map = std::make_unique<TClass_Campaign_Map>();
    Get_Word("Map ID", map->Map_ID);
    Get_String("Map Name", map->Map_Name);
    Get_String("Map Display Name", map->Map_Display_Name);
    Get_String("Map Map Filename", map->Map_Map_Filename);
    Get_String("Map System Type", map->Map_System_Type);
    Get_String("Map Enemy Appearance Group", map->Map_Enemy_Appearance_Group);
    Get_String("Map Music Filename", map->Map_Music_Filename);
    Get_Word("Map Number of Connections", map->Map_Number_of_Connections);
    // The announced count bounds the loop, and the map keeps it even when connections are dropped.
    const std::uint16_t connections = map->Map_Number_of_Connections;

    for (int i = 1; i <= connections; ++i) {
        const std::string prefix = "Map Conn " + std::to_string(i);
        // Fresh on each pass, so no value carries over from the previous connection.
        TCampaign_Connection connection;
        Get_Word(prefix + " Entrance ID", connection.Entrance_ID);
        Get_Word(prefix + " Destination Map Number", connection.Destination_Map_Number);
        Get_Word(prefix + " Dest Entrance ID", connection.Destination_Entrance_ID);
        Get_String(prefix + " Connection Type", connection.Connection_Type);
        // Any of the three IDs at 0 drops the whole connection. If map 7's Conn 2 has Destination
        // Map Number 0, it is skipped and the next accepted connection becomes entry 2 of the
        // lists.
        if (connection.Entrance_ID == 0 || connection.Destination_Map_Number == 0 ||
            connection.Destination_Entrance_ID == 0) {
            Note(prefix + " Entrance ID", "connection " + std::to_string(i) + " of map " +
                                              std::to_string(map->Map_ID) +
                                              " is dropped: its entrance, map and destination entrance IDs "
                                              "must all be above 0");
            continue;
        }
        // All four lists grow together only here, so Connection_Count equals the number of
        // accepted connections.
        map->Entrance_IDs.Add(connection.Entrance_ID);
        map->Destination_Map_Numbers.Add(connection.Destination_Map_Number);
        map->Destination_Entrance_IDs.Add(connection.Destination_Entrance_ID);
        map->Connection_Types.push_back(std::move(connection.Connection_Type));
    }
    // Appended at Maps.Count() + 1, with ownership moving to the campaign.
    Add_Campaign_Map(campaign_, std::move(map));
}

bool Load_Campaign_Data_File(TClass_Campaign& campaign, const std::string& file_name) {
    // Process_Record only appends maps, so without this clear the maps of an earlier load would
    // pile up.
    Clear_Campaign(campaign);
    TClass_Campaign_Data_File_Loader loader(file_name, campaign);
    // The campaign file's errors have always been shown under the map header.
    return Load_And_Report(loader, Error_Headers::Map_Class);
}

}  // namespace vantorex
