// The campaign file's body: every saved part of the campaign, one section
// after another, in a fixed order that the reader follows value for value.
// The reader checks that parallel lists stay parallel and that counts fit the
// tables they fill, and names the section where a damaged file broke off.

#include <memory>
#include <string>

#include "campaign/campaign.h"
#include "foundation/game_error.h"

namespace vantorex {

namespace {

void Write_Count(TValue_Writer& writer, int count, const char* what) {
    if (count < 0 || count > 65535) throw ERange_Error(std::string("Too many ") + what + " to save");
    Write_Word(writer, static_cast<std::uint16_t>(count));
}

// The small records list their fields once, in file order: the same list
// writes and reads them, so the writer and the reader cannot drift apart.
// A field of a type the file has no value for does not compile.
struct TField_Writer {
    TValue_Writer& Writer;
    void operator()(const bool& value) { Write_Bool(Writer, value); }
    void operator()(const std::uint8_t& value) { Write_Byte(Writer, value); }
    void operator()(const std::uint16_t& value) { Write_Word(Writer, value); }
    void operator()(const std::int32_t& value) { Write_Integer(Writer, value); }
    void operator()(const double& value) { Write_Float(Writer, value); }
    void operator()(const std::string& value) { Write_String(Writer, value); }
    void operator()(const D3DVECTOR& value) { Write_Vector(Writer, value); }
};

struct TField_Reader {
    TValue_Reader& Reader;
    void operator()(bool& value) { value = Read_Bool(Reader); }
    void operator()(std::uint8_t& value) { value = Read_Byte(Reader); }
    void operator()(std::uint16_t& value) { value = Read_Word(Reader); }
    void operator()(std::int32_t& value) { value = Read_Integer(Reader); }
    void operator()(double& value) { value = Read_Float(Reader); }
    void operator()(std::string& value) { value = Read_String(Reader); }
    void operator()(D3DVECTOR& value) { value = Read_Vector(Reader); }
};

template <class Location, class Field>
void Location_Fields(Location& location, Field&& field) {
    field(location.Map_Number);
    field(location.Map_Name);
    field(location.Map_Display_Name);
    field(location.X);
    field(location.Y);
    field(location.Z);
}

template <class Planet, class Field>
void Planet_Fields(Planet& planet, Field&& field) {
    field(planet.Site_Id);
    field(planet.Site_Type);
    field(planet.Name);
    field(planet.Second_Name);
    field(planet.Position);
    field(planet.Radius);
}

template <class Site, class Field>
void Site_Fields(Site& site, Field&& field) {
    Planet_Fields(site, field);
    field(site.Colony_Type);
    field(site.Landing_Site_Name);
}

template <class Connection, class Field>
void Connection_Fields(Connection& connection, Field&& field) {
    field(connection.Connection_Number);
    field(connection.Destination_Map_Number);
    field(connection.First_X);
    field(connection.First_Y);
    field(connection.First_Z);
    field(connection.Second_X);
    field(connection.Second_Y);
    field(connection.Second_Z);
    field(connection.Warp_Link_Type);
    field(connection.Flag);
}

// All but the kind, which is kept in a word for all that it fits a byte.
template <class Appearance, class Field>
void Appearance_Fields(Appearance& appearance, Field&& field) {
    field(appearance.Map_Name);
    field(appearance.Mode);
    field(appearance.Location);
    field(appearance.Number);
    for (auto& parameter : appearance.Parameters) field(parameter);
    field(appearance.Delay);
    field(appearance.Elapsed);
    field(appearance.Value_1);
    field(appearance.Value_2);
}

void Write_Location(TValue_Writer& writer, const TCampaign_Location& location) {
    Location_Fields(location, TField_Writer{writer});
}

TCampaign_Location Read_Location(TValue_Reader& reader) {
    TCampaign_Location location;
    Location_Fields(location, TField_Reader{reader});
    return location;
}

void Write_Map(TValue_Writer& writer, const TCampaign_Map& map) {
    Write_Word(writer, map.Map_Number);
    Write_String(writer, map.Name);
    Write_String(writer, map.Display_Name);
    Write_String(writer, map.System_Type);
    Write_String(writer, map.Enemy_Appearance_Group);
    Write_String(writer, map.Music_Filename);
    Write_String(writer, map.Physical_Type);
    for (const std::int32_t color : map.Star_Colors) Write_Color(writer, color);
    Write_String(writer, map.Portrait_Name);
    for (const std::string& name : map.Skybox_Names) Write_String(writer, name);

    Write_Count(writer, map.Connection_Count(), "warp connections");
    for (int c = 1; c <= map.Connection_Count(); ++c) Connection_Fields(map.Connections.At(c), TField_Writer{writer});
    Write_Count(writer, map.Site_Count(), "sites");
    for (int s = 1; s <= map.Site_Count(); ++s) Site_Fields(map.Sites.At(s), TField_Writer{writer});
    Write_Count(writer, map.Planet_Count(), "planets");
    for (int p = 1; p <= map.Planet_Count(); ++p) Planet_Fields(map.Planets.At(p), TField_Writer{writer});
}

std::unique_ptr<TCampaign_Map> Read_Map(TValue_Reader& reader) {
    auto map = std::make_unique<TCampaign_Map>();
    map->Map_Number = Read_Word(reader);
    map->Name = Read_String(reader);
    map->Display_Name = Read_String(reader);
    map->System_Type = Read_String(reader);
    map->Enemy_Appearance_Group = Read_String(reader);
    map->Music_Filename = Read_String(reader);
    map->Physical_Type = Read_String(reader);
    for (std::int32_t& color : map->Star_Colors) color = Read_Color(reader);
    map->Portrait_Name = Read_String(reader);
    for (std::string& name : map->Skybox_Names) name = Read_String(reader);

    const int connections = Read_Word(reader);
    for (int c = 1; c <= connections; ++c) {
        auto connection = std::make_unique<TCampaign_Map_Connection>();
        Connection_Fields(*connection, TField_Reader{reader});
        map->Connections.Add(std::move(connection));
    }
    const int sites = Read_Word(reader);
    for (int s = 1; s <= sites; ++s) {
        auto site = std::make_unique<TCampaign_Map_Site>();
        Site_Fields(*site, TField_Reader{reader});
        map->Sites.Add(std::move(site));
    }
    const int planets = Read_Word(reader);
    for (int p = 1; p <= planets; ++p) {
        auto planet = std::make_unique<TCampaign_Map_Planet>();
        Planet_Fields(*planet, TField_Reader{reader});
        map->Planets.Add(std::move(planet));
    }
    return map;
}

void Write_Appearance(TValue_Writer& writer, const TEnemy_Specific_Appearance& appearance) {
    Write_Word(writer, appearance.Kind);
    Appearance_Fields(appearance, TField_Writer{writer});
}

std::unique_ptr<TEnemy_Specific_Appearance> Read_Appearance(TValue_Reader& reader) {
    auto appearance = std::make_unique<TEnemy_Specific_Appearance>();
    const std::uint16_t kind = Read_Word(reader);
    if (kind > 255) throw ERange_Error("an enemy appearance of kind " + std::to_string(kind));
    appearance->Kind = static_cast<std::uint8_t>(kind);
    Appearance_Fields(*appearance, TField_Reader{reader});
    return appearance;
}

// Runs one section's reading; any failure in it is reported under the
// section's name.
template <class Read>
void Section(const char* name, Read read) {
    try {
        read();
    } catch (const Game_Error& error) {
        throw Game_Error(std::string("The campaign file is damaged in its ") + name + " section: " + error.what());
    }
}

[[noreturn]] void Damaged(const std::string& what) { throw Game_Error(what); }

void Check_Same_Length(std::size_t a, std::size_t b, const char* what) {
    if (a != b) Damaged(std::string(what) + " lists differ in length");
}

// The last part of a path written with either separator.
std::string Last_Path_Part(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

bool TCampaign::Save_To_Stream(TValue_Writer& w) const {
    for (const std::string* text : Definition_Strings()) Write_String(w, *text);
    for (const std::int32_t value : {Map_Width, Map_Height, Square_Size, Grid_Columns, Grid_Rows})
        Write_Integer(w, value);
    Write_Float(w, Map_Scaling_Factor);
    Write_Float(w, Weapon_Scaling_Factor);
    Write_Float(w, Job_Time_Scaling_Factor);
    Write_String(w, Starting_Player_Race);

    Write_Strings(w, Races.Names);
    Write_Strings(w, Races.Ship_Names_Files);
    Write_Strings(w, Races.Allies_Texts);
    Write_Strings(w, Races.Random_Speech_Files);
    Write_DWord_List(w, Races.Speech_Colors);
    Write_Integer(w, Random_Speech_Check_Interval);
    Write_Strings(w, Specific_Speech_Identifiers);
    Write_Strings(w, Specific_Speech_Files);
    for (int a = 1; a <= kMax_Campaign_Races; ++a)
        for (int b = 1; b <= kMax_Campaign_Races; ++b) Write_Bool(w, Races.Allies_Entry(a, b));

    Write_Strings(w, Restricted_Site_Centre_Ids);
    Write_Strings(w, Restricted_Site_Restrictions);
    Write_Longint_List(w, Restricted_Site_Amounts);
    for (int t = 1; t <= kTarget_Types; ++t) {
        Write_Integer(w, Target_Type_Defense_Offset(t));
        Write_Integer(w, Target_Type_Attack_Offset(t));
    }
    Write_Location(w, Starting_Location);
    Write_Location(w, Current_Location);

    Write_Count(w, Map_Count(), "systems");
    for (int i = 1; i <= Map_Count(); ++i) Write_Map(w, Maps.At(i));
    Write_String(w, Campaign_File_Name);

    Missions.Save_To_Stream(w);
    Events.Save_To_Stream(w);
    Galaxy_Map.Save_To_Stream(w);
    Presets.Save_Presets(w);
    Speech.Save_Speech_Class(w);

    Write_Strings(w, Queued_Objects.Map_Names);
    Write_Byte_List(w, Queued_Objects.Kinds);
    for (const auto& parameters : Queued_Objects.Parameters) Write_Strings(w, parameters);

    Write_Count(w, Appearances.Count(), "enemy appearances");
    for (int i = 1; i <= Appearances.Count(); ++i) Write_Appearance(w, Appearances.Records.At(i));

    Write_Strings(w, Site_Texts.Texts);
    Write_Strings(w, Site_Texts.Site_Centre_Names);
    Write_Strings(w, Site_Texts.System_Names);
    Write_Strings(w, Site_Texts.Site_Names);

    Write_Integer(w, Last_Job_Id);
    Write_Integer(w, Last_Appearance_Number);
    Write_Count(w, Accepted_Jobs.Count(), "accepted jobs");
    for (int i = 1; i <= Accepted_Jobs.Count(); ++i) Accepted_Jobs.At(i).Save_To_Stream(w);

    Write_String(w, Title_Music_Filename);
    Write_String(w, Death_Music_Filename);
    Write_Word(w, Base_Ambient_Lighting_Percent);
    Write_Word(w, Ship_Ambient_Lighting_Increase_Percent);
    return true;
}

bool TCampaign::Load_From_Stream(TValue_Reader& r, const std::string& file_name) {
    TCampaign c(Presets.Model_Reader());

    Section("definition names", [&] {
        for (std::string* text : c.Definition_Strings()) *text = Read_String(r);
    });
    Section("map geometry", [&] {
        for (std::int32_t* value : {&c.Map_Width, &c.Map_Height, &c.Square_Size, &c.Grid_Columns, &c.Grid_Rows})
            *value = Read_Integer(r);
    });
    Section("scaling factors", [&] {
        c.Map_Scaling_Factor = Read_Float(r);
        c.Weapon_Scaling_Factor = Read_Float(r);
        c.Job_Time_Scaling_Factor = Read_Float(r);
    });
    Section("starting race", [&] { c.Starting_Player_Race = Read_String(r); });
    Section("races", [&] {
        TCampaign_Races& races = c.Races;
        Read_Strings(r, races.Names);
        Read_Strings(r, races.Ship_Names_Files);
        Read_Strings(r, races.Allies_Texts);
        Read_Strings(r, races.Random_Speech_Files);
        Read_DWord_List(r, races.Speech_Colors);
        const std::size_t count = races.Names.size();
        Check_Same_Length(count, races.Ship_Names_Files.size(), "race");
        Check_Same_Length(count, races.Allies_Texts.size(), "race");
        Check_Same_Length(count, races.Random_Speech_Files.size(), "race");
        Check_Same_Length(count, static_cast<std::size_t>(races.Speech_Colors.Count()), "race");
        if (count > static_cast<std::size_t>(kMax_Campaign_Races))
            Damaged(std::to_string(count) + " races where the most is " + std::to_string(kMax_Campaign_Races));
    });
    Section("speech interval", [&] { c.Random_Speech_Check_Interval = Read_Integer(r); });
    Section("specific speech", [&] {
        Read_Strings(r, c.Specific_Speech_Identifiers);
        Read_Strings(r, c.Specific_Speech_Files);
        Check_Same_Length(c.Specific_Speech_Identifiers.size(), c.Specific_Speech_Files.size(), "specific speech");
    });
    Section("allies", [&] {
        for (int a = 1; a <= kMax_Campaign_Races; ++a)
            for (int b = 1; b <= kMax_Campaign_Races; ++b) c.Races.Set_Allies_Entry(a, b, Read_Bool(r));
    });
    Section("restricted sites", [&] {
        Read_Strings(r, c.Restricted_Site_Centre_Ids);
        Read_Strings(r, c.Restricted_Site_Restrictions);
        Read_Longint_List(r, c.Restricted_Site_Amounts);
        const std::size_t count = c.Restricted_Site_Centre_Ids.size();
        Check_Same_Length(count, c.Restricted_Site_Restrictions.size(), "restricted site");
        Check_Same_Length(count, static_cast<std::size_t>(c.Restricted_Site_Amounts.Count()), "restricted site");
    });
    Section("target type offsets", [&] {
        for (int t = 1; t <= kTarget_Types; ++t) {
            c.Set_Target_Type_Defense_Offset(t, Read_Integer(r));
            c.Set_Target_Type_Attack_Offset(t, Read_Integer(r));
        }
    });
    Section("starting location", [&] { c.Starting_Location = Read_Location(r); });
    Section("current location", [&] { c.Current_Location = Read_Location(r); });
    Section("systems", [&] {
        const int count = Read_Word(r);
        for (int i = 1; i <= count; ++i) c.Maps.Add(Read_Map(r));
    });
    Section("campaign file name", [&] { c.Campaign_File_Name = Read_String(r); });
    Section("missions", [&] { c.Missions.Load_From_Stream(r); });
    Section("events", [&] { c.Events.Load_From_Stream(r); });
    Section("galaxy map", [&] { c.Galaxy_Map.Load_From_Stream(r); });
    Section("model presets", [&] { c.Presets.Load_Presets(r); });
    Section("speech", [&] { c.Speech.Load_Speech_Class(r); });
    Section("queued job objects", [&] {
        TQueued_Map_Objects& queued = c.Queued_Objects;
        Read_Strings(r, queued.Map_Names);
        Read_Byte_List(r, queued.Kinds);
        for (auto& parameters : queued.Parameters) Read_Strings(r, parameters);
        queued.Pad_Fourth_Parameters();
        if (!queued.Lists_Parallel()) Damaged("queued object lists differ in length");
    });
    Section("enemy appearances", [&] {
        const int count = Read_Word(r);
        for (int i = 1; i <= count; ++i) c.Appearances.Records.Add(Read_Appearance(r));
    });
    Section("site texts", [&] {
        TCampaign_Site_Texts& texts = c.Site_Texts;
        Read_Strings(r, texts.Texts);
        Read_Strings(r, texts.Site_Centre_Names);
        Read_Strings(r, texts.System_Names);
        Read_Strings(r, texts.Site_Names);
        if (!texts.Lists_Parallel()) Damaged("site text lists differ in length");
    });
    Section("counters", [&] {
        c.Last_Job_Id = Read_Integer(r);
        c.Last_Appearance_Number = Read_Integer(r);
    });
    Section("accepted jobs", [&] {
        const int count = Read_Word(r);
        if (count > kMax_Accepted_Jobs)
            Damaged(std::to_string(count) + " accepted jobs where the most is " + std::to_string(kMax_Accepted_Jobs));
        for (int i = 1; i <= count; ++i) {
            auto job = std::make_unique<TSpecific_Job>();
            job->Load_From_Stream(r);
            c.Accepted_Jobs.Add(std::move(job));
        }
    });
    Section("music", [&] {
        c.Title_Music_Filename = Read_String(r);
        c.Death_Music_Filename = Read_String(r);
    });
    Section("ambient lighting", [&] {
        c.Base_Ambient_Lighting_Percent = Read_Word(r);
        c.Ship_Ambient_Lighting_Increase_Percent = Read_Word(r);
    });

    // The name the file goes by now wins over the one it was saved under.
    c.Campaign_File_Name = Last_Path_Part(file_name);
    c.Campaign_Folder = std::move(Campaign_Folder);
    *this = std::move(c);
    return true;
}

}  // namespace vantorex
