#pragma once
// A star system's map file, "<map number>.map": key header, the path it was
// written to (ignored on reading), "1.00", the stardate (a 32-bit integer; 0
// when written at campaign creation), the object section, then the component
// registry section.

#include <cstdint>
#include <filesystem>
#include <string>

#include "campaign/save_ports.h"

namespace vantorex {

class TValue_Writer;
class TValue_Reader;
class TSpace_Object_List;
class TShip_Component_List;

// "<n>.map".
std::string Map_File_Name(int map_number);

void Write_Map_File(TValue_Writer& writer, const std::string& path, std::int32_t stardate,
                    const TSpace_Object_List& objects, const TShip_Component_List& registry);
// Reads into the list and registry; returns the stardate. A damaged file
// raises Game_Error; the list and the registry are then in no fit state to
// play, so the caller reads into fresh ones.
std::int32_t Read_Map_File(TValue_Reader& reader, const std::string& map_path, TSpace_Object_List& objects,
                           TShip_Component_List& registry);

// The file on disk, written atomically. Raise Game_Error
// ("Unable to save map \"...\"." / "Unable to load map \"...\".").
void Save_Map_File(const std::filesystem::path& file, std::int32_t stardate, const TSpace_Object_List& objects,
                   const TShip_Component_List& registry, const Save_File_Check& check = {});
std::int32_t Load_Map_File(const std::filesystem::path& file, TSpace_Object_List& objects,
                           TShip_Component_List& registry);

}  // namespace vantorex
