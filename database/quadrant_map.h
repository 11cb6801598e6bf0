#pragma once
// The quadrant map: the campaign's galaxy map of star systems drawn as
// coloured icons, the links between them, a legend, and per system a few text
// lines and icons. Record 1 of the file is the map's header; every later
// record is one system.
//
// Counted lists keep only the entries whose fields were present, so a list
// can be shorter than its count, and a system's link IDs and link types (or
// the legend's types and descriptions) can differ in length. Read them through
// the Usable_* counts and the checked accessors, never up to the file's count.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/load_notes.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"
#include "foundation/value_lists.h"

namespace vantorex {

class TClass_Quadrant_Map {
public:
    std::uint16_t Systems_X_Offset = 0;  // added to every system's position
    std::uint16_t Systems_Y_Offset = 0;
    std::uint16_t Legend_Item_Count = 0;           // as the file gives it
    TbyteList Legend_System_Types;                 // Quadrant_System_Type codes, one per legend item
    std::vector<std::string> Legend_Descriptions;  // only the descriptions present

    // Legend items that have both a type and a description.
    int Usable_Legend_Item_Count() const;
    // Item 1 .. Usable_Legend_Item_Count; raises EListError outside that.
    std::uint8_t Legend_System_Type(int item) const;
    const std::string& Legend_Description(int item) const;
};

class TClass_Quadrant_Map_System {
public:
    std::uint16_t System_ID = 0;
    std::string System_Name;
    std::uint8_t System_Type = 0;  // Quadrant_System_Type code 1 .. 8; 0 when unrecognised
    std::uint16_t X = 0;           // the file's position plus the header's offsets
    std::uint16_t Y = 0;
    bool Visible = false;
    std::uint16_t Link_Count = 0;       // as the file gives it
    TWordList Link_System_IDs;          // only the IDs present
    TbyteList Link_Types;               // Quadrant_Link_Type codes, one per link
    std::uint16_t Text_Line_Count = 0;  // as the file gives it
    std::vector<std::string> Text_Lines;
    std::uint16_t Icon_Count = 0;    // as the file gives it
    std::vector<std::string> Icons;  // picture names

    // Links that have both an ID and a type.
    int Usable_Link_Count() const;
    // Link 1 .. Usable_Link_Count; raises EListError outside that.
    std::uint16_t Link_System_ID(int link) const;
    std::uint8_t Link_Type(int link) const;
    // Position (1-based) of the first usable link to that system; 0 when none.
    int Find_Link(std::uint16_t system_id) const;
};

// The map's header (null until a map is loaded) and its systems: record n of
// the file (n >= 2) is system n - 1.
extern std::unique_ptr<TClass_Quadrant_Map> Quadrant_Map;
extern TDefinition_Set<TClass_Quadrant_Map_System> Quadrant_Map_Systems;
// The file the map was last loaded from, whether or not that load succeeded.
extern std::string Quadrant_Map_File_Name;

// Reads a quadrant map file: record 1 into a new `map` header, later records
// into `systems` (which it does not empty first). A system position that does
// not fit 16 bits after the offset is added abandons the load.
class TClass_Quadrant_Map_System_Data_File_Loader : public TData_File_Loader {
public:
    TClass_Quadrant_Map_System_Data_File_Loader(std::string file_name, std::unique_ptr<TClass_Quadrant_Map>& map,
                                                TDefinition_Set<TClass_Quadrant_Map_System>& systems)
        : TData_File_Loader(std::move(file_name)), map_(map), systems_(systems) {}

    // Counted lists that came out shorter than announced or out of step.
    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override { notes_.Clear(); }
    void Process_Record(int record_number) override;

private:
    void Read_Header();
    void Read_System(int record_number);
    // The colour code of the field's text; 0 after an unknown-value line.
    std::uint8_t Read_Colour(const std::string& field_name);
    std::uint16_t Offset_Position(const char* field_name, std::uint16_t offset);

    std::unique_ptr<TClass_Quadrant_Map>& map_;
    TDefinition_Set<TClass_Quadrant_Map_System>& systems_;
    TLoad_Notes notes_;
};

// Clears the map and loads the file (full path). Errors are shown under
// "Quadrant Map Data File Errors: "; what was read stays.
bool Load_Quadrant_Map(const std::string& file_name, const std::function<void(const std::string&)>& warning_log = {});
// Frees every system and the header.
void Clear_Quadrant_Map();

// Position in Quadrant_Map_Systems of the first system with that ID; 0 when none.
int Find_Quadrant_Map_System_By_ID(std::uint16_t system_id);

}  // namespace vantorex
