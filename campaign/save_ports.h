#pragma once
// What saving and loading a game needs from the world above the campaign,
// which stays headless: the display's camera, a progress box, the display's
// search paths, and (for a new game) the making of the systems and of the
// player's ship. The graphics and sounds of a loaded game are the display's
// to load once the game takes it into play. The
// screens and the scene implement the display's; tests use recording
// stand-ins.
//
// The running game binds the camera, the progress box and the assets
// (Save_Ports_List; checked at the game's assembly). A headless tool
// (vantorex-data career) saves and loads without them: nothing is captured
// for the camera, no progress is shown and no graphics follow a load.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/camera_record.h"
#include "foundation/port_binding.h"

namespace vantorex {

class TCampaign;
class TClass_Campaign;
class TCharacter;
class TSpace_Object_List;
class TShip_Component_List;
struct TGame_State;

// The camera and what it follows.
class TDisplay_State_Port {
public:
    virtual ~TDisplay_State_Port() = default;
    virtual TCamera_Record Capture_Display_State() const = 0;
    virtual void Apply_Display_State(const TCamera_Record& record) = 0;
};

// The progress box: a line of text and a percentage.
class TProgress_Port {
public:
    virtual ~TProgress_Port() = default;
    virtual void Show_Progress(std::string_view text, int percent) = 0;
    // The box as it is, drawn once more: a long wait for the disk does not
    // hold the screen, and nothing the player sees changes.
    virtual void Show_Progress_Again() {}
};

// Where the display loads from: the campaign's folder.
class TGame_Assets_Port {
public:
    virtual ~TGame_Assets_Port() = default;
    // The campaign folder's models and images become the display's search
    // paths.
    virtual void Set_Campaign_Search_Paths(const std::string& campaign_folder) = 0;
    // Every sound effect of the campaign's sound-effects file, in place of
    // those loaded before (a new campaign loads them once, while it is made).
    virtual void Load_Sound_Effects(const std::string& sound_effects_file_name) = 0;
};

// A new game: the making of the systems and of the player's ship, which
// works with the simulation's objects (campaign_maker.h does it over space/;
// tests use stand-ins).
class TNew_Campaign_Port {
public:
    virtual ~TNew_Campaign_Port() = default;
    // Makes every system of the definition, registers its planets and sites
    // and the arrival points of the warp connections into it on the
    // campaign, sets the campaign's starting location from the starting
    // map's entrance, and writes each system into the folder as "<n>.map" at
    // stardate 0. The progress grows from 10 by 80 / n per system. False,
    // with lines in errors, when any system failed; the lines of entrances
    // that could not be found are added without failing the step.
    virtual bool Make_System_Maps(TCampaign& campaign, const TClass_Campaign& definition,
                                  const std::filesystem::path& game_folder, TProgress_Port* progress,
                                  std::vector<std::string>& errors) = 0;
    // Builds the player's ship of the hull class at the campaign's starting
    // position into the list; its ID, or 0 when none was made (which fails
    // the new game), with the reason in errors.
    virtual std::uint16_t Make_Player_Ship(TCampaign& campaign, const std::string& hull_class_name,
                                           const std::string& ship_name, TSpace_Object_List& objects,
                                           std::vector<std::string>& errors) = 0;
};

// Asked before each file of a save is written; false makes that file fail
// as a full disk would. Tests use it to fail or stop a save at every step.
using Save_File_Check = std::function<bool(const std::filesystem::path& file)>;

// A load calls it once the campaign file is read and before the map's
// objects are: what those objects name (bitmap effects, classes) must be
// known by then, and the campaign's preset models may be read again from the
// campaign's own folders. A Game_Error from it ends the load.
using Campaign_Read_Step = std::function<void(TGame_State& state)>;

// Every port of the save ports, once (port_binding.h). The file check is a
// test's hook and the campaign-read step the load's own.
#define VANTOREX_SAVE_PORTS(PORT)                            \
    PORT(TDisplay_State_Port*, Display, Game_Not_Tools)      \
    PORT(TProgress_Port*, Progress, Game_Not_Tools)          \
    PORT(TGame_Assets_Port*, Assets, Game_Not_Tools)         \
    PORT(Save_File_Check, Before_File_Write, Not_Assembly)   \
    PORT(Campaign_Read_Step, Campaign_Read, Not_Assembly)

struct TSave_Ports {
    VANTOREX_SAVE_PORTS(VANTOREX_PORT_MEMBER)
};

// Every port of the save ports, in the order of the struct.
inline std::vector<TPort_Binding> Save_Ports_List(const TSave_Ports& ports) {
    return {VANTOREX_SAVE_PORTS(VANTOREX_PORT_BINDING)};
}

}  // namespace vantorex
