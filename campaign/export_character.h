#pragma once
// The career carried from one campaign into the next, "ExportCharacter.dat"
// in the temporary folder: key header; the path it was written to (ignored
// on reading); "1.00"; the character; the player's ship's own record; the
// count of carried-component places (a word, written also when 0); then per
// place a "present" boolean and, when true, the component's record.
//
// The importer hands back the pieces; the game adds the components to its
// registry (Register_Imported_Components gives the ID mapping), remaps the
// ship's inventory with it all at once, and adds the ship to its system.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/character.h"
#include "campaign/save_ports.h"
#include "space/ship_component.h"

namespace vantorex {

class TSpace_Object;
class TShip_Component_List;

inline constexpr std::string_view Export_Character_File_Name = "ExportCharacter.dat";

// `carried` holds the ship's carried places in order; nullptr for an empty one.
void Write_Export_Character(TValue_Writer& writer, const std::string& path, const TCharacter& character,
                            const TSpace_Object& ship, const std::vector<const TShip_Component*>& carried);
// Raises Game_Error ("Unable to save Character \"...\".").
void Save_Export_Character(const std::filesystem::path& file, const TCharacter& character, const TSpace_Object& ship,
                           const std::vector<const TShip_Component*>& carried, const Save_File_Check& check = {});

struct TImported_Character {
    TCharacter Character;
    std::unique_ptr<TSpace_Object> Ship;
    // The carried places in order; empty pointers for empty places.
    std::vector<std::unique_ptr<TShip_Component>> Carried;
};

// Reads everything into fresh objects; a damaged file raises Game_Error and
// nothing is half-made.
TImported_Character Read_Export_Character(TValue_Reader& reader);
TImported_Character Load_Export_Character(const std::filesystem::path& file);

// Adds every imported component to the registry; answers old ID -> new ID,
// to be applied to the ship's inventory as one simultaneous mapping.
std::map<std::uint16_t, std::uint16_t> Register_Imported_Components(TImported_Character& imported,
                                                                    TShip_Component_List& registry);

}  // namespace vantorex
