#include "campaign/export_character.h"

#include "campaign/game_folder.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "space/ship_component_list.h"
#include "space/space_object.h"
#include "space/space_object_kinds.h"

namespace vantorex {

void Write_Export_Character(TValue_Writer& writer, const std::string& path, const TCharacter& character,
                            const TSpace_Object& ship, const std::vector<const TShip_Component*>& carried) {
    if (carried.size() > 65535) throw ERange_Error("Too many carried components to export");
    Write_Key_Header(writer);
    Write_String(writer, path);
    Write_Version(writer);
    character.Save_To_Stream(writer);
    ship.Save_To_Stream(writer);
    Write_Word(writer, static_cast<std::uint16_t>(carried.size()));
    for (const TShip_Component* component : carried) {
        Write_Bool(writer, component != nullptr);
        if (component) component->Save_Ship_Component(writer);
    }
}

void Save_Export_Character(const std::filesystem::path& file, const TCharacter& character, const TSpace_Object& ship,
                           const std::vector<const TShip_Component*>& carried, const Save_File_Check& check) {
    try {
        TValue_Writer writer;
        Write_Export_Character(writer, file.string(), character, ship, carried);
        Write_Game_File(writer, file, check);
    } catch (const Game_Error& error) {
        throw Game_Error("Unable to save Character \"" + file.string() + "\". (" + error.what() + ")");
    }
}

TImported_Character Read_Export_Character(TValue_Reader& reader) {
    TImported_Character imported;
    Read_Key_Header(reader);
    std::string written_path;
    Read_String(reader, written_path);
    Read_Version(reader);
    imported.Character.Load_From_Stream(reader);
    imported.Ship = Create_Space_Object(static_cast<int>(Space_Object_Kind::Ship));
    if (!imported.Ship) throw Game_Error("No ship can be made");
    imported.Ship->Load_From_Stream(reader);
    const std::uint16_t count = Read_Word(reader);
    // Grown as places are read, so a damaged count asks for nothing up front.
    for (std::uint16_t i = 0; i < count; ++i) {
        if (!Read_Bool(reader)) {
            imported.Carried.emplace_back();
            continue;
        }
        auto component = std::make_unique<TShip_Component>();
        component->Load_Ship_Component(reader);
        imported.Carried.push_back(std::move(component));
    }
    return imported;
}

TImported_Character Load_Export_Character(const std::filesystem::path& file) {
    try {
        const std::filesystem::path found = Find_Game_File(file.parent_path(), file.filename().string());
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
        mapping[old_id] = registry.Add_Component(*component);
    }
    return mapping;
}

}  // namespace vantorex
