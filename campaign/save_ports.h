#pragma once
// What saving and loading a game needs from the world above the campaign,
// which stays headless: the display's camera, a progress box, the display's
// search paths and the reloading of graphics and sounds after a load, and
// (for a new game) the making of the systems and of the player's ship. The
// screens and the scene implement these; tests use recording stand-ins.
// A null port is simply not there.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/camera_record.h"

namespace vantorex {

class TCampaign;
class TCharacter;
class TSpace_Object_List;
class TShip_Component_List;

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
};

// What the display and the sound load from the campaign's folder.
class TGame_Assets_Port {
public:
    virtual ~TGame_Assets_Port() = default;
    // The campaign folder's models and images become the display's search
    // paths.
    virtual void Set_Campaign_Search_Paths(const std::string& campaign_folder) = 0;
    // After a loaded game was taken into play: sounds and bitmap effects,
    // then every graphic of the new system. The progress port, when there is
    // one, shows the steps.
    virtual void Reload_After_Load(TProgress_Port* progress) = 0;
};

// A new game (not built yet: it needs the systems instantiated and ships).
class TNew_Campaign_Port {
public:
    virtual ~TNew_Campaign_Port() = default;
    // Makes every system of the campaign and writes each into the folder as
    // "<n>.map" at stardate 0 (Save_Map_File with stardate 0). False, with
    // lines in errors, when any system failed.
    virtual bool Make_System_Maps(TCampaign& campaign, const std::filesystem::path& game_folder,
                                  std::vector<std::string>& errors) = 0;
    // Builds the player's ship into the starting system's list; its ID, or
    // 0 when none was made (which fails the new game).
    virtual std::uint16_t Make_Player_Ship(TCampaign& campaign, TCharacter& character, TSpace_Object_List& objects,
                                           TShip_Component_List& registry, std::vector<std::string>& errors) = 0;
};

// Asked before each file of a save is written; false makes that file fail
// as a full disk would. Tests use it to fail or stop a save at every step.
using Save_File_Check = std::function<bool(const std::filesystem::path& file)>;

struct TSave_Ports {
    TDisplay_State_Port* Display = nullptr;
    TProgress_Port* Progress = nullptr;
    TGame_Assets_Port* Assets = nullptr;
    Save_File_Check Before_File_Write;
};

}  // namespace vantorex
