// The campaign file's body: every saved part of the campaign, one section
// after another, declared once in Body_Parts below in the order the file
// keeps them; saving and loading both run it. A section that reads more than
// fields says so beside them: lists that must stay parallel, counts that must
// fit their tables. A damaged file is reported by the section it broke off
// in.

#include <memory>
#include <string>
#include <type_traits>

#include "campaign/campaign.h"
#include "campaign/saved_parts.h"
#include "foundation/game_error.h"

namespace vantorex {

namespace {

[[noreturn]] void Damaged(const std::string& what) { throw Game_Error(what); }

void Check_Same_Length(std::size_t a, std::size_t b, const char* what) {
    if (a != b) Damaged(std::string(what) + " lists differ in length");
}

// A counted list of records the campaign holds one by one (a definition
// set): a word count, then each record's fields as `item_fields(item, io)`
// lists them; reading makes each record anew, and refuses more than `most`.
template <class Io, class Set, class Item_Fields>
void Owned_Records(Io& io, Set& set, const char* what, Item_Fields item_fields,
                   std::size_t most = kMost_Record_List_Items) {
    using Item = std::remove_cvref_t<decltype(set.At(1))>;
    std::size_t count = static_cast<std::size_t>(set.Count());
    if constexpr (!Io::Reading)
        if (count > kMost_Record_List_Items) throw ERange_Error(std::string("Too many ") + what + " to save");
    count = io.Count(count, kMost_Record_List_Items);
    io.Check([&] {
        if (count > most) Damaged(std::to_string(count) + " " + what + " where the most is " + std::to_string(most));
    });
    for (std::size_t i = 1; i <= count; ++i) {
        if constexpr (Io::Reading) set.Add(std::make_unique<Item>());
        item_fields(set.At(static_cast<int>(i)), io);
    }
}

template <class Location, class Io>
void Location_Fields(Location& location, Io& io) {
    io.Word(location.Map_Number);
    io.String(location.Map_Name, location.Map_Display_Name);
    io.Float(location.X, location.Y, location.Z);
}

template <class Planet, class Io>
void Planet_Fields(Planet& planet, Io& io) {
    io.Word(planet.Site_Id);
    io.Byte(planet.Site_Type);
    io.String(planet.Name, planet.Second_Name);
    io.Vector(planet.Position);
    io.Float(planet.Radius);
}

template <class Site, class Io>
void Site_Fields(Site& site, Io& io) {
    Planet_Fields(site, io);
    io.String(site.Colony_Type, site.Landing_Site_Name);
}

template <class Connection, class Io>
void Connection_Fields(Connection& connection, Io& io) {
    io.Word(connection.Connection_Number, connection.Destination_Map_Number);
    io.Float(connection.First_X, connection.First_Y, connection.First_Z);
    io.Float(connection.Second_X, connection.Second_Y, connection.Second_Z);
    io.Byte(connection.Warp_Link_Type);
    io.Bool(connection.Flag);
}

template <class Map, class Io>
void Map_Fields(Map& map, Io& io) {
    io.Word(map.Map_Number);
    io.String(map.Name, map.Display_Name, map.System_Type, map.Enemy_Appearance_Group, map.Music_Filename,
              map.Physical_Type);
    // Windows colours: red, green and blue, a byte each.
    for (auto& colour : map.Star_Colors) {
        if constexpr (!Io::Reading)
            if (colour < 0) throw ERange_Error();
        std::uint8_t red = static_cast<std::uint8_t>(colour), green = static_cast<std::uint8_t>(colour >> 8),
                     blue = static_cast<std::uint8_t>(colour >> 16);
        io.Byte(red, green, blue);
        if constexpr (Io::Reading) colour = red + green * 256 + blue * 65536;
    }
    io.String(map.Portrait_Name, map.Skybox_Names);
    Owned_Records(io, map.Connections, "warp connections",
                  [](auto& connection, Io& item) { Connection_Fields(connection, item); });
    Owned_Records(io, map.Sites, "sites", [](auto& site, Io& item) { Site_Fields(site, item); });
    Owned_Records(io, map.Planets, "planets", [](auto& planet, Io& item) { Planet_Fields(planet, item); });
}

// The kind is kept in a word for all that it fits a byte: a larger one is
// refused.
template <class Appearance, class Io>
void Appearance_Fields(Appearance& appearance, Io& io) {
    std::uint16_t kind = appearance.Kind;
    io.Word(kind);
    io.Check([&] {
        if (kind > 255) throw ERange_Error("an enemy appearance of kind " + std::to_string(kind));
    });
    if constexpr (Io::Reading) appearance.Kind = static_cast<std::uint8_t>(kind);
    io.String(appearance.Map_Name);
    io.Byte(appearance.Mode);
    io.String(appearance.Location);
    io.Integer(appearance.Number);
    io.String(appearance.Parameters);
    io.Integer(appearance.Delay, appearance.Elapsed, appearance.Value_1, appearance.Value_2);
}

// The body in file order. Each section is a run of fields, or a part the
// section's own family keeps (the presets' mesh classes, the chatter).
template <class Campaign, class Parts>
void Body_Parts(Campaign& c, Parts& parts) {
    const auto fields = [&](const char* section, auto list) {
        parts.Section(section, [&] { parts.Fields(list); });
    };
    fields("definition names", [&](auto& io) {
        for (auto* text : c.Definition_Strings()) io.String(*text);
    });
    fields("map geometry",
           [&](auto& io) { io.Integer(c.Map_Width, c.Map_Height, c.Square_Size, c.Grid_Columns, c.Grid_Rows); });
    fields("scaling factors",
           [&](auto& io) { io.Float(c.Map_Scaling_Factor, c.Weapon_Scaling_Factor, c.Job_Time_Scaling_Factor); });
    fields("starting race", [&](auto& io) { io.String(c.Starting_Player_Race); });
    fields("races", [&](auto& io) {
        auto& races = c.Races;
        io.String(races.Names, races.Ship_Names_Files, races.Allies_Texts, races.Random_Speech_Files);
        io.Integer(races.Speech_Colors);
        io.Check([&] {
            const std::size_t count = races.Names.size();
            Check_Same_Length(count, races.Ship_Names_Files.size(), "race");
            Check_Same_Length(count, races.Allies_Texts.size(), "race");
            Check_Same_Length(count, races.Random_Speech_Files.size(), "race");
            Check_Same_Length(count, static_cast<std::size_t>(races.Speech_Colors.Count()), "race");
            if (count > static_cast<std::size_t>(kMax_Campaign_Races))
                Damaged(std::to_string(count) + " races where the most is " + std::to_string(kMax_Campaign_Races));
        });
    });
    fields("speech interval", [&](auto& io) { io.Integer(c.Random_Speech_Check_Interval); });
    fields("specific speech", [&](auto& io) {
        io.String(c.Specific_Speech_Identifiers, c.Specific_Speech_Files);
        io.Check([&] {
            Check_Same_Length(c.Specific_Speech_Identifiers.size(), c.Specific_Speech_Files.size(), "specific speech");
        });
    });
    fields("allies", [&](auto& io) { TCampaign_Races::Allies_Fields(c.Races, io); });
    fields("restricted sites", [&](auto& io) {
        io.String(c.Restricted_Site_Centre_Ids, c.Restricted_Site_Restrictions);
        io.Integer(c.Restricted_Site_Amounts);
        io.Check([&] {
            const std::size_t count = c.Restricted_Site_Centre_Ids.size();
            Check_Same_Length(count, c.Restricted_Site_Restrictions.size(), "restricted site");
            Check_Same_Length(count, static_cast<std::size_t>(c.Restricted_Site_Amounts.Count()), "restricted site");
        });
    });
    fields("target type offsets", [&](auto& io) { TCampaign::Offset_Fields(c, io); });
    fields("starting location", [&](auto& io) { Location_Fields(c.Starting_Location, io); });
    fields("current location", [&](auto& io) { Location_Fields(c.Current_Location, io); });
    fields("systems", [&](auto& io) {
        Owned_Records(io, c.Maps, "systems", [](auto& map, auto& item) { Map_Fields(map, item); });
    });
    fields("campaign file name", [&](auto& io) { io.String(c.Campaign_File_Name); });
    fields("missions", [&](auto& io) { io.Record(c.Missions); });
    fields("events", [&](auto& io) { io.Record(c.Events); });
    fields("galaxy map", [&](auto& io) { io.Record(c.Galaxy_Map); });
    parts.Section("model presets", [&] {
        parts.Part(
            c.Presets, [](TValue_Writer& writer, const TCampaign_Presets& presets) { presets.Save_Presets(writer); },
            [](TValue_Reader& reader, TCampaign_Presets& presets) { presets.Load_Presets(reader); });
    });
    parts.Section("speech", [&] {
        parts.Part(
            c.Speech, [](TValue_Writer& writer, const TSpeech_Class& speech) { speech.Save_Speech_Class(writer); },
            [](TValue_Reader& reader, TSpeech_Class& speech) { speech.Load_Speech_Class(reader); });
    });
    fields("queued job objects", [&](auto& io) {
        auto& queued = c.Queued_Objects;
        io.String(queued.Map_Names);
        io.Byte(queued.Kinds);
        io.String(queued.Parameters);
        // Files that kept no fourth parameter have one empty for each object.
        io.On_Read(queued, [](auto& read) { read.Pad_Fourth_Parameters(); });
        io.Check([&] {
            if (!queued.Lists_Parallel()) Damaged("queued object lists differ in length");
        });
    });
    fields("enemy appearances", [&](auto& io) {
        Owned_Records(io, c.Appearances.Records, "enemy appearances",
                      [](auto& appearance, auto& item) { Appearance_Fields(appearance, item); });
    });
    fields("site texts", [&](auto& io) {
        auto& texts = c.Site_Texts;
        io.String(texts.Texts, texts.Site_Centre_Names, texts.System_Names, texts.Site_Names);
        io.Check([&] {
            if (!texts.Lists_Parallel()) Damaged("site text lists differ in length");
        });
    });
    fields("counters", [&](auto& io) { io.Integer(c.Last_Job_Id, c.Last_Appearance_Number); });
    fields("accepted jobs", [&](auto& io) {
        Owned_Records(
            io, c.Accepted_Jobs, "accepted jobs", [](auto& job, auto& item) { item.Record(job); }, kMax_Accepted_Jobs);
    });
    fields("music", [&](auto& io) { io.String(c.Title_Music_Filename, c.Death_Music_Filename); });
    fields("ambient lighting",
           [&](auto& io) { io.Word(c.Base_Ambient_Lighting_Percent, c.Ship_Ambient_Lighting_Increase_Percent); });
}

// The last part of a path written with either separator.
std::string Last_Path_Part(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

bool TCampaign::Save_To_Stream(TValue_Writer& w) const {
    TParts_Writer parts(w);
    Body_Parts(*this, parts);
    return true;
}

bool TCampaign::Load_From_Stream(TValue_Reader& r, const std::string& file_name) {
    TCampaign c(Presets.Model_Reader());
    TParts_Reader parts(r, "The campaign file is damaged in its ");
    Body_Parts(c, parts);

    // The name the file goes by now wins over the one it was saved under.
    c.Campaign_File_Name = Last_Path_Part(file_name);
    c.Campaign_Folder = std::move(Campaign_Folder);
    *this = std::move(c);
    return true;
}

}  // namespace vantorex
