#include "campaign/map_file.h"

#include "campaign/game_folder.h"
#include "campaign/save_file_limits.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "space/ship_component_list.h"
#include "space/space_object_list.h"

namespace vantorex {

std::string Map_File_Name(int map_number) { return std::to_string(map_number) + ".map"; }

void Write_Map_File(TValue_Writer& writer, const std::string& path, std::int32_t stardate,
                    const TSpace_Object_List& objects, const TShip_Component_List& registry) {
    Write_Key_Header(writer);
    Write_String(writer, path);
    Write_Version(writer);
    Write_Integer(writer, stardate);
    objects.Save_Space_Object_List(writer);
    registry.Save_Ship_Component_List(writer);
}

std::int32_t Read_Map_File(TValue_Reader& reader, const std::string& map_path, TSpace_Object_List& objects,
                           TShip_Component_List& registry) {
    Read_Key_Header(reader);
    std::string written_path;
    Read_String(reader, written_path);
    Read_Version(reader);
    const std::int32_t stardate = Read_Integer(reader);
    objects.Load_Space_Object_List(reader, map_path);
    registry.Load_Ship_Component_List(reader);
    Check_Nothing_Follows(reader.Bytes_Left(), "map");
    return stardate;
}

void Save_Map_File(const std::filesystem::path& file, std::int32_t stardate, const TSpace_Object_List& objects,
                   const TShip_Component_List& registry, const Save_File_Check& check) {
    try {
        TValue_Writer writer;
        Write_Map_File(writer, file.string(), stardate, objects, registry);
        Write_Game_File(writer, file, check);
    } catch (const Game_Error& error) {
        throw Game_Error("Unable to save map \"" + file.string() + "\". (" + error.what() + ")");
    }
}

std::int32_t Load_Map_File(const std::filesystem::path& file, TSpace_Object_List& objects,
                           TShip_Component_List& registry) {
    try {
        Check_Save_File_Size(file, Map_File_Limit, "map");
        TValue_Reader reader = TValue_Reader::Load_From_File(file);
        return Read_Map_File(reader, file.string(), objects, registry);
    } catch (const Game_Error& error) {
        throw Game_Error("Unable to load map \"" + file.string() + "\". (" + error.what() + ")");
    }
}

}  // namespace vantorex
