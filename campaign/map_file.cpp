/*
 * Reads and writes a star system's map file through one shared description of its layout.
 * Map_File_Parts lists the parts in file order and runs with either a TParts_Writer or a
 * TParts_Reader, so saving and loading follow the same sequence. Save_Map_File and Load_Map_File
 * wrap the stream versions with file access and rethrow any Game_Error as one that names the file.
 */
#include "campaign/map_file.h"

#include "campaign/game_folder.h"
#include "campaign/save_file_limits.h"
#include "campaign/saved_parts.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "space/ship_component_list.h"
#include "space/space_object_list.h"

namespace vantorex {

std::string Map_File_Name(int map_number) { return std::to_string(map_number) + ".map"; }

namespace {

// A system's file in file order: the path it was written to (read back only
// to check which system a file holds), the version, the stardate, the
// system's objects, the component registry.
template <class Path, class Stardate, class Objects, class Registry, class Parts>
void Map_File_Parts(Path& path, Stardate& stardate, Objects& objects, Registry& registry, const std::string& map_path,
                    Parts& parts) {
    // Reading passes a local string here, so the stored path is read but discarded; the object
    // list loader receives map_path instead.
    Written_Path_Head(parts, path);
    parts.Fields([&](auto& io) { io.Integer(stardate); });
    parts.Part(
        objects, [](TValue_Writer& writer, const TSpace_Object_List& list) { list.Save_Space_Object_List(writer); },
        [&](TValue_Reader& reader, TSpace_Object_List& list) { list.Load_Space_Object_List(reader, map_path); });
    parts.Part(
        registry,
        [](TValue_Writer& writer, const TShip_Component_List& list) { list.Save_Ship_Component_List(writer); },
        [](TValue_Reader& reader, TShip_Component_List& list) { list.Load_Ship_Component_List(reader); });
    parts.Nothing_Follows("map");
}

}  // namespace

void Write_Map_File(TValue_Writer& writer, const std::string& path, std::int32_t stardate,
                    const TSpace_Object_List& objects, const TShip_Component_List& registry) {
    TParts_Writer parts(writer);
    // `path` serves both as the written path field and as map_path, which only the reading lambda
    // uses.
    Map_File_Parts(path, stardate, objects, registry, path, parts);
}

std::int32_t Read_Map_File(TValue_Reader& reader, const std::string& map_path, TSpace_Object_List& objects,
                           TShip_Component_List& registry) {
    std::string written_path;
    std::int32_t stardate = 0;
    TParts_Reader parts(reader);
    // The stardate starts at 0 and is returned as the stardate field set it.
    Map_File_Parts(written_path, stardate, objects, registry, map_path, parts);
    return stardate;
}

void Save_Map_File(const std::filesystem::path& file, std::int32_t stardate, const TSpace_Object_List& objects,
                   const TShip_Component_List& registry, const Save_File_Check& check) {
    try {
        TValue_Writer writer;
        Write_Map_File(writer, file.string(), stardate, objects, registry);
        Write_Game_File(writer, file, check);
    } catch (const Game_Error& error) {
        // The caught message is kept in parentheses after the file name, so the inner cause is not
        // lost.
        throw Game_Error("Unable to save map \"" + file.string() + "\". (" + error.what() + ")");
    }
}

std::int32_t Load_Map_File(const std::filesystem::path& file, TSpace_Object_List& objects,
                           TShip_Component_List& registry) {
    try {
        // The size check runs before the file is read, so an oversized file is refused without
        // loading it.
        Check_Save_File_Size(file, Map_File_Limit, "map");
        TValue_Reader reader = TValue_Reader::Load_From_File(file);
        return Read_Map_File(reader, file.string(), objects, registry);
    } catch (const Game_Error& error) {
        throw Game_Error("Unable to load map \"" + file.string() + "\". (" + error.what() + ")");
    }
}

}  // namespace vantorex
