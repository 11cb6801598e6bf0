#pragma once
// A saved game is a folder: "game.id" (what the game is and the state that
// belongs to no system), the campaign file, and one map file per system
// visited. This file writes and reads such a folder; the slot protocol that
// keeps the previous save whole is in save_slots.h.
//
// game.id: key header; description; "1.00"; the current system's map file
// name; the campaign file name; the player ship's ID (word); the campaign
// folder; the game options; the display's camera record; the character.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/camera_record.h"
#include "campaign/campaign.h"
#include "campaign/character.h"
#include "campaign/save_ports.h"
#include "database/site_classes.h"
#include "foundation/game_options.h"
#include "space/ship_component_list.h"
#include "space/space_object_list.h"

namespace vantorex {

struct TSimulation_Context;

inline constexpr std::string_view Game_Id_File_Name = "game.id";

struct TGame_Id {
    std::string Description;
    std::string Map_File_Name;
    std::string Campaign_File_Name;
    std::uint16_t Player_Ship_ID = 0;
    std::string Campaign_Folder;
    TGame_Options Options;
    TCamera_Record Camera;
    TCharacter Character;
};

void Write_Game_Id(TValue_Writer& writer, const TGame_Id& id);
// A damaged or foreign header raises Game_Error; `id` is then partly read.
void Read_Game_Id(TValue_Reader& reader, TGame_Id& id);

// The campaign file: key header, "1.00", the campaign's body. Reading
// refuses a campaign whose grid cell size is not positive (Game_Error); the
// campaign has then been read all the same, so a load reads into a fresh one.
void Write_Campaign_File(TValue_Writer& writer, const TCampaign& campaign);
void Read_Campaign_File(TValue_Reader& reader, TCampaign& campaign, const std::string& file_name);

// The description of the game in the folder, for the list of slots; empty
// when there is no readable game.id.
std::string Read_Game_Id_Description(const std::filesystem::path& folder);

// Everything a saved game holds, as one set of objects: a load fills a fresh
// set, and the game swaps it in whole only when the load succeeded.
struct TGame_State {
    explicit TGame_State(TSimulation_Context& context, TPreset_Model_Reader model_reader = {})
        : Campaign(std::move(model_reader)), Objects(std::make_unique<TSpace_Object_List>(context)) {}

    TCampaign Campaign;
    TCharacter Character;
    TGame_Options Options;
    TCamera_Record Camera;  // taken from and given to the display port when there is one
    std::unique_ptr<TSpace_Object_List> Objects;
    TShip_Component_List Registry;
    std::uint16_t Player_Ship_ID = 0;
    std::string Campaign_Folder;
    // The current system's map file, "<n>.map".
    std::string Map_File_Name;
    // The campaign's site classes (what the planet screen shows), read when
    // the game is made ready for play; not saved.
    TDefinition_Set<TSite_Class> Site_Classes;
};

// Writes game.id, the campaign file and the current system's map file into
// the folder, each atomically. Any file that fails fails the save (Game_Error
// naming it). The camera comes from the display port when there is one.
void Save_Game_Files(const std::filesystem::path& folder, const TGame_State& state, const std::string& description,
                     const TSave_Ports& ports);

// Checks that the folder holds a game that can be loaded: game.id reads, the
// campaign and map files it names are there, the map file it names holds the
// system it is named after (the path it was written to ends in its own name)
// and no other map file ("<n>.map") holds another system. Raises Game_Error.
TGame_Id Check_Game_Folder(const std::filesystem::path& folder);

// Reads the campaign file game.id names in the folder; Game_Error naming
// the file and what is wrong with it.
void Read_Saved_Campaign(const std::filesystem::path& folder, const TGame_Id& id, TCampaign& campaign);

// Reads the game in the folder into a fresh state over the context. Any
// failure (game.id, the campaign, the map, a game.id naming another map than
// the campaign's current system, a player ship missing from its system or
// not a ship, a campaign whose grid cell size is not positive, another
// system's map file that does not read whole) raises Game_Error and nothing
// of the running game is touched. The other systems' maps are read into
// objects that are thrown away, so that a file the jump into its system
// would refuse is refused before the slot is taken. `map_folder` is the folder the
// objects will be played from (their map path).
std::unique_ptr<TGame_State> Load_Game_Files(const std::filesystem::path& folder,
                                             const std::filesystem::path& map_folder, TSimulation_Context& context,
                                             const TSave_Ports& ports, TPreset_Model_Reader model_reader = {});

}  // namespace vantorex
