/*
 * Writes and reads the exported character record through one field order shared by both
 * directions: Export_Parts is instantiated once with a parts writer and once with a parts reader,
 * so the two sides walk the same steps. Write_Export_Character checks the size of the carried list
 * and then runs the writer. Save_Export_Character adds the game-file write and turns any
 * Game_Error into one message that names the file. Read_Export_Character fills a fresh
 * TImported_Character, and Load_Export_Character finds the file first.
 * Register_Imported_Components then gives each read component to the registry and returns the ID
 * mapping.
 */
#include "campaign/export_character.h"

#include "campaign/game_folder.h"
#include "campaign/saved_parts.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "space/ship_component_list.h"
#include "space/space_object.h"
#include "space/space_object_kinds.h"

namespace vantorex {

namespace {

// The file in file order. The carried places are a count and then, per
// place, whether it holds a component and, when it does, the component.
template <class Path, class Character, class Ship, class Carried, class Parts>
void Export_Parts(Path& path, Character& character, Ship& ship, Carried& carried, Parts& parts) {
    // The written path comes before every other part; on reading it lands in a local string that
    // the caller throws away.
    Written_Path_Head(parts, path);
    parts.Record(character);
    parts.Part(
        ship, [](TValue_Writer& writer, const TSpace_Object& saved) { saved.Save_To_Stream(writer); },
        [](TValue_Reader& reader, std::unique_ptr<TSpace_Object>& read) {
            // On reading, the record is always made as the Ship kind before its fields load. A
            // factory that yields nothing for that kind ends the read with Game_Error.
            read = Create_Space_Object(static_cast<int>(Space_Object_Kind::Ship));
            if (!read) throw Game_Error("No ship can be made");
            read->Load_From_Stream(reader);
        });
    // On writing this is the caller's list size. On reading it starts at 0 from the empty vector
    // and is replaced by the stored count, with kMost_Record_List_Items as the limit.
    std::size_t count = carried.size();
    parts.Fields([&](auto& io) { count = io.Count(count, kMost_Record_List_Items); });
    // Grown as places are read, so a damaged count asks for nothing up front.
    for (std::size_t i = 0; i < count; ++i) {
        // Reading appends one empty place per step, so carried[i] exists and starts null; writing
        // uses the caller's list as it stands.
        if constexpr (Parts::Reading) carried.emplace_back();
        // Writing takes the flag from the pointer; reading overwrites it with the stored flag.
        bool present = carried[i] != nullptr;
        parts.Fields([&](auto& io) { io.Bool(present); });
        // A false flag means no record follows, so the place stays null.
        if (!present) continue;
        // Reading makes the component first, so its fields have something to load into.
        if constexpr (Parts::Reading) carried[i] = std::make_unique<TShip_Component>();
        parts.Part(
            *carried[i], [](TValue_Writer& writer, const TShip_Component& saved) { saved.Save_Ship_Component(writer); },
            [](TValue_Reader& reader, TShip_Component& read) { read.Load_Ship_Component(reader); });
    }
}

}  // namespace

void Write_Export_Character(TValue_Writer& writer, const std::string& path, const TCharacter& character,
                            const TSpace_Object& ship, const std::vector<const TShip_Component*>& carried) {
    // The check comes before anything is written, so an oversized list fails with nothing in the
    // writer.
    if (carried.size() > kMost_Record_List_Items) throw ERange_Error("Too many carried components to export");
    TParts_Writer parts(writer);
    Export_Parts(path, character, ship, carried, parts);
}

void Save_Export_Character(const std::filesystem::path& file, const TCharacter& character, const TSpace_Object& ship,
                           const std::vector<const TShip_Component*>& carried, const Save_File_Check& check) {
    try {
        TValue_Writer writer;
        // Everything is written into memory first; the file is touched only when Write_Game_File
        // runs after the whole record is built.
        Write_Export_Character(writer, file.string(), character, ship, carried);
        Write_Game_File(writer, file, check);
    } catch (const Game_Error& error) {
        // Any Game_Error, including one from the file write, becomes one message: the file name,
        // then the cause in brackets.
        throw Game_Error("Unable to save Character \"" + file.string() + "\". (" + error.what() + ")");
    }
}

TImported_Character Read_Export_Character(TValue_Reader& reader) {
    TImported_Character imported;
    std::string written_path;  // where it was written: not needed to read it
    TParts_Reader parts(reader);
    // The record is filled in place in imported. If any part throws, the partly filled object is
    // destroyed during unwinding and nothing reaches the caller.
    Export_Parts(written_path, imported.Character, imported.Ship, imported.Carried, parts);
    return imported;
}

TImported_Character Load_Export_Character(const std::filesystem::path& file) {
    try {
        // The file is looked up by its name inside its own folder; an empty result means no match.
        const std::filesystem::path found = Find_Game_File(file.parent_path(), file.filename().string());
        // The handler below turns this into "Unable to load Character ... (no such file)".
        if (found.empty()) throw Game_Error("no such file");
        TValue_Reader reader = TValue_Reader::Load_From_File(found);
        return Read_Export_Character(reader);
    } catch (const Game_Error& error) {
        throw Game_Error("Unable to load Character \"" + file.string() + "\". (" + error.what() + ")");
    }
}

std::map<std::uint16_t, std::uint16_t> Register_Imported_Components(TImported_Character& imported,
                                                                    TShip_Component_List& registry) {
    std::map<std::uint16_t, std::uint16_t> mapping;
    for (const auto& component : imported.Carried) {
        if (!component) continue;
        const std::uint16_t old_id = component->ID;
        // Empty places are skipped. When two components share an old ID, both are added, but the
        // map keeps the later one's new ID.
        mapping[old_id] = registry.Add_Component(*component);
    }
    return mapping;
}

}  // namespace vantorex
