/*
 * Holds the quadrant map header, its systems and the file name, and reads a quadrant map file into
 * them. Load_Quadrant_Map records the name, clears the old map and runs a loader whose
 * Process_Record sends record 1 to Read_Header and every later record to Read_System. Read_Header
 * creates the header, and Read_System adds its offsets to each position, or 0 when no header
 * exists. Counted lists keep only present entries, so the accessors bound indexes by the Usable_*
 * counts, and shortfalls become load notes.
 */
#include "database/quadrant_map.h"

#include <algorithm>

#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {

std::unique_ptr<TClass_Quadrant_Map> Quadrant_Map;
TDefinition_Set<TClass_Quadrant_Map_System> Quadrant_Map_Systems;
std::string Quadrant_Map_File_Name;

int TClass_Quadrant_Map::Usable_Legend_Item_Count() const {
    // A type is added for every legend item but a description only when present, so the shorter
    // list decides: 4 types and 3 descriptions give 3 usable items.
    return std::min(Legend_System_Types.Count(), static_cast<int>(Legend_Descriptions.size()));
}

std::uint8_t TClass_Quadrant_Map::Legend_System_Type(int item) const {
    // Bounded by the usable count, not Legend_Item_Count, so no index reaches past either list.
    if (item < 1 || item > Usable_Legend_Item_Count()) throw EListError();
    return Legend_System_Types.Get_Item(item);
}

const std::string& TClass_Quadrant_Map::Legend_Description(int item) const {
    if (item < 1 || item > Usable_Legend_Item_Count()) throw EListError();
    return Legend_Descriptions[static_cast<std::size_t>(item - 1)];
}

int TClass_Quadrant_Map_System::Usable_Link_Count() const {
    // IDs are added only when present while a type is added for every link, so the shorter list
    // bounds the usable links.
    return std::min(Link_System_IDs.Count(), Link_Types.Count());
}

std::uint16_t TClass_Quadrant_Map_System::Link_System_ID(int link) const {
    if (link < 1 || link > Usable_Link_Count()) throw EListError();
    return Link_System_IDs.Get_Item(link);
}

std::uint8_t TClass_Quadrant_Map_System::Link_Type(int link) const {
    if (link < 1 || link > Usable_Link_Count()) throw EListError();
    return Link_Types.Get_Item(link);
}

// Only usable links are scanned, so an ID without a matching type is not found; a repeated ID
// answers its first position.
int TClass_Quadrant_Map_System::Find_Link(std::uint16_t system_id) const {
    for (int link = 1; link <= Usable_Link_Count(); ++link)
        if (Link_System_IDs.Get_Item(link) == system_id) return link;
    return 0;
}

std::uint8_t TClass_Quadrant_Map_System_Data_File_Loader::Read_Colour(const std::string& field_name) {
    std::string text;
    Get_Field(field_name, text, true);
    // An unrecognised text is reported and gives 0, the code System_Type keeps for unknown types.
    if (const auto code = Quadrant_System_Type_Names.Code_Of(text)) return static_cast<std::uint8_t>(*code);
    Report_Unknown_Value(text, field_name);
    return 0;
}

std::uint16_t TClass_Quadrant_Map_System_Data_File_Loader::Offset_Position(const char* field_name,
                                                                           std::uint16_t offset) {
    std::uint16_t position = 0;
    Get_Word(field_name, position);
    // Added in 32 bits so overflow shows: 65000 plus an offset of 600 is 65600, which stops the
    // load instead of wrapping to 64.
    const std::uint32_t placed = std::uint32_t{position} + offset;
    if (placed > 0xFFFF) {
        // A wrapped position would put the system somewhere else on the map.
        notes_.Add(*this, field_name,
                   std::to_string(position) + " plus the map's offset " + std::to_string(offset) +
                       " is beyond 65535; the load stops here",
                   true);
        throw ERange_Error(std::string(field_name) + " plus its offset is beyond 65535");
    }
    return static_cast<std::uint16_t>(placed);
}

void TClass_Quadrant_Map_System_Data_File_Loader::Read_Header() {
    // map_ refers to the caller's pointer, so this replaces Quadrant_Map itself with a fresh
    // header.
    map_ = std::make_unique<TClass_Quadrant_Map>();
    TClass_Quadrant_Map& map = *map_;
    Get_Word("Systems Xloc Offset", map.Systems_X_Offset);
    Get_Word("Systems Yloc Offset", map.Systems_Y_Offset);
    Get_Word("Number of Legend Items", map.Legend_Item_Count);
    // Each item adds a type unconditionally and a description only when its field is present,
    // which is how the two lists can differ in length.
    for (int i = 1; i <= map.Legend_Item_Count; ++i) {
        const std::string stem = "Legend " + std::to_string(i);
        map.Legend_System_Types.Add(Read_Colour(stem + " System Type"));
        std::string description;
        if (Get_String(stem + " Description", description)) map.Legend_Descriptions.push_back(std::move(description));
    }
    notes_.Check_Count(*this, "Number of Legend Items", map.Legend_Item_Count,
                       static_cast<int>(map.Legend_Descriptions.size()), "legend descriptions");
}

void TClass_Quadrant_Map_System_Data_File_Loader::Read_System(int record_number) {
    // Record 2 is the first system, so it goes to position 1; record n lands at n - 1.
    TClass_Quadrant_Map_System& system =
        systems_.Place(record_number - 1, std::make_unique<TClass_Quadrant_Map_System>());
    Get_Word("System ID", system.System_ID);
    Get_String("System Name", system.System_Name);
    Set_Record_Name(system.System_Name);
    system.System_Type = Read_Colour("System Type");
    // With no header, map_ is null and the position is taken as read, with no offset.
    system.X = Offset_Position("System Xloc", map_ ? map_->Systems_X_Offset : 0);
    system.Y = Offset_Position("System Yloc", map_ ? map_->Systems_Y_Offset : 0);
    Get_Bool("Is Visible", system.Visible);

    Get_Word("Number Of Links", system.Link_Count);
    for (int i = 1; i <= system.Link_Count; ++i) {
        const std::string stem = "Link " + std::to_string(i);
        std::uint16_t id = 0;
        if (Get_Word(stem + " System ID", id)) system.Link_System_IDs.Add(id);
        system.Link_Types.Add(Read_Colour(stem + " Type"));
    }
    // Types are added for every link, so a mismatch means missing IDs: with 3 links and link 2's
    // ID absent, IDs 1 and 3 pair with types 1 and 2.
    if (system.Link_System_IDs.Count() != system.Link_Types.Count())
        notes_.Add(*this, "Number Of Links",
                   "only " + std::to_string(system.Link_System_IDs.Count()) + " of " +
                       std::to_string(system.Link_Types.Count()) +
                       " links have a system ID; the IDs after a missing one pair with the wrong link types");

    Get_Word("Number Of Text Lines", system.Text_Line_Count);
    for (int i = 1; i <= system.Text_Line_Count; ++i) {
        std::string line;
        if (Get_String("Text Line " + std::to_string(i), line)) system.Text_Lines.push_back(std::move(line));
    }
    notes_.Check_Count(*this, "Number Of Text Lines", system.Text_Line_Count,
                       static_cast<int>(system.Text_Lines.size()), "text lines");

    Get_Word("Number Of Icons", system.Icon_Count);
    for (int i = 1; i <= system.Icon_Count; ++i) {
        std::string icon;
        if (Get_String("Icon " + std::to_string(i), icon)) system.Icons.push_back(std::move(icon));
    }
    notes_.Check_Count(*this, "Number Of Icons", system.Icon_Count, static_cast<int>(system.Icons.size()), "icons");
}

void TClass_Quadrant_Map_System_Data_File_Loader::Process_Record(int record_number) {
    if (record_number == 1)
        Read_Header();
    else
        Read_System(record_number);
}

bool Load_Quadrant_Map(const std::string& file_name, const std::function<void(const std::string&)>& warning_log) {
    // The name is kept whether or not the load succeeds: it is the file the
    // map now comes from.
    Quadrant_Map_File_Name = file_name;
    // Clearing first means that after a failed load only what this file supplied remains.
    Clear_Quadrant_Map();
    TClass_Quadrant_Map_System_Data_File_Loader loader(file_name, Quadrant_Map, Quadrant_Map_Systems);
    return Load_And_Report(loader, Error_Headers::Quadrant_Map, warning_log);
}

void Clear_Quadrant_Map() {
    Quadrant_Map_Systems.Clear();
    Quadrant_Map.reset();
}

int Find_Quadrant_Map_System_By_ID(std::uint16_t system_id) {
    // Linear scan in set order; positions where Get gives null are skipped.
    for (int index = 1; index <= Quadrant_Map_Systems.Count(); ++index)
        if (const auto* system = Quadrant_Map_Systems.Get(index); system && system->System_ID == system_id)
            return index;
    return 0;
}

}  // namespace vantorex
