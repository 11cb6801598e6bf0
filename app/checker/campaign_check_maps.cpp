// Campaign checker rules for the systems: Map IDs 1..n in file order, the
// entrances every connection uses (in both maps), the start map and entrance,
// the quadrant map's names, and the names each map object uses (enemy
// classes, mesh classes, stellar object types, landing sites).

#include <string>
#include <utility>

#include "app/checker/campaign_check.h"
#include "foundation/enumerations.h"
#include "foundation/text.h"

namespace vantorex::tools {

using N = TCampaign_File_Names;

namespace {

// Whether some object of the map carries the name exactly: an entrance's
// position comes from the objects of that name.
bool Map_Has_Object(const TClass_Map& map, std::string_view name) {
    // Objects are numbered from 1, and an empty slot (Get gives null) is skipped. The match is
    // exact and case-sensitive, so "Gate" does not match "gate".
    for (int i = 1; i <= map.Objects.Count(); ++i)
        if (const auto* object = map.Objects.Get(i); object && object->Obj_Name == name) return true;
    return false;
}

// Works for any definition set with Count, Get and a Stellar_Object_Type_Name. The name is
// compared exactly as given: this function does no case folding, so any lower-casing has to happen
// before the call.
template <class Types>
bool Stellar_Type_Exists(const Types& types, std::string_view lower_name) {
    for (int i = 1; i <= types.Count(); ++i)
        if (const auto* type = types.Get(i); type && type->Stellar_Object_Type_Name == lower_name) return true;
    return false;
}

// Both sides are lower-cased, so the site "Outpost" matches a landing site written as "OUTPOST".
// The scan stops at the first match.
bool Site_Exists(const Campaign_Contents& c, std::string_view name) {
    const std::string lower = Lower_Case(name);
    for (int i = 1; i <= c.Sites.Count(); ++i)
        if (const auto* site = c.Sites.Get(i); site && Lower_Case(site->Site_Name) == lower) return true;
    return false;
}

// Map number n is the n-th entry of c.Maps, which Load_Maps sized to the campaign's map count.
// With 3 maps, 0 or 4 gives null. A non-null entry may still have Loaded false when its file was
// missing, so callers check Loaded before using Map.
const Campaign_Map_File* Map_File(const Campaign_Contents& c, int map_number) {
    if (map_number < 1 || map_number > static_cast<int>(c.Maps.size())) return nullptr;
    return &c.Maps[static_cast<std::size_t>(map_number - 1)];
}

// The checks run against the CampaignData records: record k+1 describes map k. They cover its Map
// ID, each connection's type and the entrance IDs at both ends, and finally the starting map and
// entrance from record 1.
void Check_Map_Numbers(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& data = c.Campaign_Data;
    const int count = c.Campaign.Maps.Count();
    for (int k = 1; k <= count; ++k) {
        const TClass_Campaign_Map* map = c.Campaign.Maps.Get(k);
        if (map == nullptr) continue;
        // Record 1 holds the campaign's own fields, so map 1 sits in record 2.
        const int record = k + 1;
        if (map->Map_ID != k)
            report.Add_Error(data.Path, data.Line(record, "Map ID"), "Map ID",
                             "map \"" + map->Map_Name + "\" is system " + std::to_string(k) + " of the file but has Map ID " +
                                 std::to_string(map->Map_ID) + " (Map IDs count 1, 2, 3 ... in file order)");

        const Campaign_Map_File* own = Map_File(c, k);
        for (int j = 1; j <= map->Connection_Count(); ++j) {
            const TCampaign_Connection connection = map->Get_Connection(j);
            const std::string prefix = "Map Conn " + std::to_string(j);
            const std::string what = "map " + std::to_string(k) + " connection " + std::to_string(j);
            // Code_Of yields nothing for a type name that is not in Warp_Link_Type_Names, and that
            // case is reported.
            if (!Warp_Link_Type_Names.Code_Of(connection.Connection_Type))
                report.Add_Error(data.Path, data.Line(record, prefix + " Connection Type"), prefix + " Connection Type",
                                 what + ": unknown connection type \"" + connection.Connection_Type + "\"");
            // The entrance count is known only once the map's own file has been read. If it was
            // not loaded, this check is skipped and nothing is reported. Only the upper bound is
            // tested here.
            if (own && own->Loaded && connection.Entrance_ID > own->Map->Number_of_Entrances)
                report.Add_Error(data.Path, data.Line(record, prefix + " Entrance ID"), prefix + " Entrance ID",
                                 what + ": entrance " + std::to_string(connection.Entrance_ID) + " not in " +
                                     own->File.Name + " (it has " + std::to_string(own->Map->Number_of_Entrances) +
                                     ")");
            // A destination outside 1..count has no map to compare its entrance with. So after the
            // error, continue skips the destination-entrance check for this connection.
            const Campaign_Map_File* destination = Map_File(c, connection.Destination_Map_Number);
            if (destination == nullptr) {
                report.Add_Error(data.Path, data.Line(record, prefix + " Destination Map Number"),
                                 prefix + " Destination Map Number",
                                 what + ": no map " + std::to_string(connection.Destination_Map_Number) +
                                     " (the campaign has " + std::to_string(count) + ")");
                continue;
            }
            // As above, the far entrance is only checked when the destination's file was loaded.
            if (destination->Loaded && connection.Destination_Entrance_ID > destination->Map->Number_of_Entrances)
                report.Add_Error(data.Path, data.Line(record, prefix + " Dest Entrance ID"), prefix + " Dest Entrance ID",
                                 what + ": entrance " + std::to_string(connection.Destination_Entrance_ID) +
                                     " not in " + destination->File.Name + " (it has " +
                                     std::to_string(destination->Map->Number_of_Entrances) + ")");
        }
    }

    // The start: the map and its entrance must both be there.
    const int start = c.Campaign.Starting_Map_Number;
    // When the start map exists but its file was not loaded, the entrance cannot be checked and no
    // finding is made.
    const Campaign_Map_File* start_map = Map_File(c, start);
    if (start_map == nullptr)
        report.Add_Error(data.Path, data.Line(1, "Starting Map Number"), "Starting Map Number",
                         "no map " + std::to_string(start) + " (the campaign has " + std::to_string(count) + ")");
    else if (start_map->Loaded) {
        const int entrance = c.Campaign.Starting_Map_Entrance_ID;
        // Entrances count from 1. An entrance of 0, or one above Number_of_Entrances, is reported
        // against the starting map's file.
        if (entrance < 1 || entrance > start_map->Map->Number_of_Entrances)
            report.Add_Error(data.Path, data.Line(1, "Starting Map Entrance ID"), "Starting Map Entrance ID",
                             "entrance " + std::to_string(entrance) + " not in " + start_map->File.Name +
                                 " (it has " + std::to_string(start_map->Map->Number_of_Entrances) + ")");
    }
}

// Called only for loaded entries, so entry.Map is filled. Line numbers point into the map file
// itself, not CampaignData.
void Check_Map_File(const Campaign_Contents& c, const Campaign_Map_File& entry, Campaign_Check_Report& report) {
    const Campaign_File& file = entry.File;
    const Campaign_File& meshes = c.File(&N::Master_Space_Objects_XFile_Filename);
    const Campaign_File& enemies = c.File(&N::Master_Enemies_Filename);
    const Campaign_File& sites = c.File(&N::Sites_Filename);
    const TClass_Map& map = *entry.Map;
    // Every entrance is listed in record 1, and each must name an object of the same map.
    for (int i = 1; i <= map.Number_of_Entrances; ++i) {
        const std::string field = "Entrance " + std::to_string(i) + " Obj Name";
        const std::string& name = map.Entrance(i).Obj_Name;
        if (!Map_Has_Object(map, name))
            report.Add_Error(file.Path, file.Line(1, field), field,
                             "entrance " + std::to_string(i) + ": no object named \"" + name +
                                 "\" in the map (names compare exactly)");
    }

    // Object id sits in record id+1, after the system record.
    for (int id = 1; id <= map.Objects.Count(); ++id) {
        const TClass_Map_Object* object = map.Objects.Get(id);
        if (object == nullptr) continue;
        const int record = id + 1;  // record 1 is the system
        const std::string who = "object \"" + object->Obj_Name + "\"";
        // The type is trimmed and lower-cased, so " Planet " takes the planet branch. The error
        // message still quotes the type as written.
        const std::string type = Lower_Case(Trim(object->Type));
        if (type == "planet" || type == "star") {
            // When the mesh file was not found it was never read and Mesh_Classes stays empty.
            // Without this guard, every planet and star would be reported against a file that is
            // absent.
            if (meshes.Found && !Find_XFile_Class_By_Name(c.Mesh_Classes, object->Space_Object_XFile_Name))
                report.Add_Error(file.Path, file.Line(record, "Space Object XFile Name"), "Space Object XFile Name",
                                 who + ": no mesh class \"" + object->Space_Object_XFile_Name + "\" in " + meshes.Name +
                                     " (the map cannot be made)");
        } else if (type == "ship") {
            if (enemies.Found && !Enemy_Class_Exists(c, object->Enemy_Class_Name))
                report.Add_Error(file.Path, file.Line(record, "Enemy Class Name"), "Enemy Class Name",
                                 who + ": no enemy class \"" + object->Enemy_Class_Name + "\" in " + enemies.Name +
                                     " (the map cannot be made)");
        } else if (type == "asteroid field" || type == "nebulae") {
            const bool asteroids = type == "asteroid field";
            // An asteroid field looks in the asteroid sets and a nebula in the nebula sets. The
            // name must be in both the low- and the high-detail file.
            const bool low = asteroids ? Stellar_Type_Exists(c.Asteroid_Types_Low, object->Stellar_Object_Type)
                                       : Stellar_Type_Exists(c.Nebula_Types_Low, object->Stellar_Object_Type);
            const bool high = asteroids ? Stellar_Type_Exists(c.Asteroid_Types_High, object->Stellar_Object_Type)
                                        : Stellar_Type_Exists(c.Nebula_Types_High, object->Stellar_Object_Type);
            // This is a warning, not an error. The message names the file that lacks the type. For
            // example, "ice" found only in the low-detail file gives "the high-detail file".
            if (!low || !high)
                report.Add_Warning(file.Path, file.Line(record, "Stellar Object Type"), "Stellar Object Type",
                                   who + ": no " + (asteroids ? "asteroid" : "nebula") + " type \"" +
                                       object->Stellar_Object_Type + "\" in the " +
                                       (!low && !high ? "low- and high" : !low ? "low" : "high") +
                                       "-detail file (the field stays empty)");
        } else if (type != "warp point") {
            // A warp point needs no name check. Any type outside the five handled here is an
            // error.
            report.Add_Error(file.Path, file.Line(record, "Type"), "Type",
                             who + ": type \"" + object->Type + "\" cannot be made (the map cannot be made)");
        }
        // An empty landing site is not checked. The lookup is skipped when the sites file was not
        // found, for the same reason as the mesh check.
        if (!object->Landing_Site_Name.empty() && sites.Found && !Site_Exists(c, object->Landing_Site_Name))
            report.Add_Warning(file.Path, file.Line(record, "Landing Site Name"), "Landing Site Name",
                               who + ": no site \"" + object->Landing_Site_Name + "\" in " + sites.Name +
                                   " (the site \"default\" is shown instead)");
        // "none" in any letter case means no offset. The lookup itself then uses the name as
        // written, which is an exact match.
        const std::string offset = Lower_Case(object->Offset_Name);
        if (!offset.empty() && offset != "none" && !Map_Has_Object(map, object->Offset_Name))
            report.Add_Warning(file.Path, file.Line(record, "Offset Name"), "Offset Name",
                               who + ": no object named \"" + object->Offset_Name + "\" to place it by");
    }
}

// Every link of the galaxy map must lead to a system of the map: the chart
// silently leaves out a link whose far end it cannot find.
void Check_Quadrant_Links(const Campaign_Contents& c, Campaign_Check_Report& report) {
    // Each system's links are checked against the System IDs of all systems. A link to itself
    // counts as found.
    const Campaign_File& file = c.File(&N::Quadrant_Map_Filename);
    // This is a linear search over the systems for each link, so the cost grows with systems times
    // links.
    const auto system_exists = [&](std::uint16_t id) {
        for (int s = 1; s <= c.Quadrant_Systems.Count(); ++s)
            if (const auto* system = c.Quadrant_Systems.Get(s); system && system->System_ID == id) return true;
        return false;
    };
    for (int s = 1; s <= c.Quadrant_Systems.Count(); ++s) {
        const TClass_Quadrant_Map_System* system = c.Quadrant_Systems.Get(s);
        if (system == nullptr) continue;
        const int record = s + 1;  // record 1 is the map's header
        // Only links up to Usable_Link_Count are checked.
        for (int link = 1; link <= system->Usable_Link_Count(); ++link) {
            const std::uint16_t id = system->Link_System_ID(link);
            if (system_exists(id)) continue;
            // The field that holds the ID as written; its numbered name when
            // the text differs ("07").
            std::string field;
            // Value_Line looks in the record for a field starting with "Link " whose text equals
            // the ID's decimal form, and fills field with that field's name.
            int line = file.Lines.Value_Line(record, std::to_string(id), field, "Link ");
            // When no field's text matched, the finding is placed by position instead, on "Link N
            // System ID" for the link's number N.
            if (field.empty()) {
                field = "Link " + std::to_string(link) + " System ID";
                line = file.Line(record, field);
            }
            report.Add_Error(file.Path, line, field,
                             "system \"" + system->System_Name + "\": link " + std::to_string(link) +
                                 " leads to System ID " + std::to_string(id) + ", which no system of " + file.Name +
                                 " has (the galaxy map leaves the link out)");
        }
    }
}

// The galaxy map's grid holds positions 1 to 60 (each system a block of two
// by two cells of 121); a system placed elsewhere is left off the chart.
void Check_Quadrant_Positions(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& file = c.File(&N::Quadrant_Map_Filename);
    constexpr int kLargest = 60;
    for (int s = 1; s <= c.Quadrant_Systems.Count(); ++s) {
        const TClass_Quadrant_Map_System* system = c.Quadrant_Systems.Get(s);
        if (system == nullptr) continue;
        const int record = s + 1;
        // Each axis is checked on its own. A system out of range on both X and Y gets two
        // findings.
        const std::pair<const char*, int> axes[] = {{"System Xloc", system->X}, {"System Yloc", system->Y}};
        for (const auto& [field, value] : axes) {
            if (value >= 1 && value <= kLargest) continue;
            report.Add_Error(file.Path, file.Line(record, field), field,
                             "system \"" + system->System_Name + "\" is placed at " + std::to_string(value) +
                                 " (with the map's offset), outside 1 to 60: the galaxy map leaves it out");
        }
    }
}

// Without the quadrant file there is nothing to compare, and every map would otherwise be
// reported.
void Check_Quadrant(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& quadrant = c.File(&N::Quadrant_Map_Filename);
    if (!quadrant.Found) return;
    Check_Quadrant_Links(c, report);
    Check_Quadrant_Positions(c, report);
    const Campaign_File& data = c.Campaign_Data;
    for (int k = 1; k <= c.Campaign.Maps.Count(); ++k) {
        const TClass_Campaign_Map* map = c.Campaign.Maps.Get(k);
        if (map == nullptr) continue;
        // found is the 1-based index of the first system whose System ID equals the map's Map ID.
        // 0 means none, and it also ends the loop early.
        int found = 0;
        for (int s = 1; s <= c.Quadrant_Systems.Count() && found == 0; ++s)
            if (const auto* system = c.Quadrant_Systems.Get(s); system && system->System_ID == map->Map_ID) found = s;
        if (found == 0) {
            // The missing system is reported on the map's record in CampaignData. A name mismatch
            // below is reported in the quadrant file instead, on record found+1.
            report.Add_Error(data.Path, data.Line(k + 1, "Map Name"), "Map Name",
                             "map \"" + map->Map_Name + "\": no system with System ID " + std::to_string(map->Map_ID) +
                                 " in " + quadrant.Name);
            continue;
        }
        const auto& system = c.Quadrant_Systems.At(found);
        // Names compare exactly, so "Sol" and "sol" differ.
        if (system.System_Name != map->Map_Name)
            report.Add_Error(quadrant.Path, quadrant.Line(found + 1, "System Name"), "System Name",
                             "system " + std::to_string(system.System_ID) + " is named \"" + system.System_Name +
                                 "\" but map " + std::to_string(map->Map_ID) + " is \"" + map->Map_Name + "\"");
    }
}

// Maps that name no appearance group are skipped. The group names compare case-insensitively.
void Check_Appearance_Groups(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& appearances = c.File(&N::Master_Enemy_Appearance_Filename);
    if (!appearances.Found) return;
    for (int k = 1; k <= c.Campaign.Maps.Count(); ++k) {
        const TClass_Campaign_Map* map = c.Campaign.Maps.Get(k);
        if (map == nullptr || map->Map_Enemy_Appearance_Group.empty()) continue;
        bool found = false;
        for (int g = 1; g <= c.Appearance_Groups.Count() && !found; ++g)
            if (const auto* group = c.Appearance_Groups.Get(g))
                found = Lower_Case(group->Appearance_Group_Name) == Lower_Case(map->Map_Enemy_Appearance_Group);
        if (!found)
            report.Add_Error(c.Campaign_Data.Path, c.Campaign_Data.Line(k + 1, "Map Enemy Appearance Group"),
                             "Map Enemy Appearance Group",
                             "map \"" + map->Map_Name + "\": no appearance group \"" + map->Map_Enemy_Appearance_Group +
                                 "\" in " + appearances.Name);
    }
}

// Each asteroid type lists its mesh names, and each one must be a mesh class. A finding is made
// per missing name, placed by the type's id and name through Add_Name_Finding.
void Check_Asteroid_Meshes(const Campaign_Contents& c, const Campaign_File& file,
                           const TDefinition_Set<TStellarObjType_Asteroids>& types, Campaign_Check_Report& report) {
    const Campaign_File& meshes = c.File(&N::Master_Space_Objects_XFile_Filename);
    if (!file.Found || !meshes.Found) return;
    for (int id = 1; id <= types.Count(); ++id) {
        const auto* type = types.Get(id);
        if (type == nullptr) continue;
        for (const auto& name : type->Field_Space_Object_XFile_Names)
            if (!Find_XFile_Class_By_Name(c.Mesh_Classes, name))
                Add_Name_Finding(report, file, id, name, "Stellar Object Type Name",
                                 "asteroid type \"" + type->Stellar_Object_Type_Name + "\": no mesh class \"" + name +
                                     "\" in " + meshes.Name);
    }
}

}  // namespace

// The map numbers are checked first. Then only maps whose files loaded are checked. After that
// come the galaxy map, the appearance groups and the asteroid meshes.
void Check_Map_References(const Campaign_Contents& c, Campaign_Check_Report& report) {
    Check_Map_Numbers(c, report);
    for (int k = 1; k <= c.Campaign.Maps.Count(); ++k) {
        const Campaign_Map_File* entry = Map_File(c, k);
        if (entry && entry->Loaded) Check_Map_File(c, *entry, report);
    }
    Check_Quadrant(c, report);
    Check_Appearance_Groups(c, report);
    const Campaign_File& asteroids_low = c.File(&N::Stellar_Object_Type_Asteroids_Low_Detail_Filename);
    const Campaign_File& asteroids_high = c.File(&N::Stellar_Object_Type_Asteroids_High_Detail_Filename);
    Check_Asteroid_Meshes(c, asteroids_low, c.Asteroid_Types_Low, report);
    // When both detail fields name the same file, its types are checked once. This way each
    // missing mesh is not reported twice.
    if (asteroids_high.Path != asteroids_low.Path)
        Check_Asteroid_Meshes(c, asteroids_high, c.Asteroid_Types_High, report);
}

}  // namespace vantorex::tools
