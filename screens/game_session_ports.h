#pragma once
// What the game session reaches beyond the saved state: the screens (HUD
// messages, the announcement, the progress box, music, whether a dialog is
// open), the live game that owns the simulation's context and the state in
// play, and the offers kept between visits (store and shipyard stock, offered
// jobs). The screens, the campaign's live-game assembly and the stores
// implement them; tests use recording stand-ins. The running game binds
// every one (the session's setup is checked when the game is assembled);
// only the session's own tests leave some out.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/save_ports.h"
#include "screens/game_session_port.h"

namespace vantorex {

class TJob_Board;

struct TGame_State;

inline constexpr std::uint32_t kHUD_Yellow = 65535;
inline constexpr std::uint32_t kHUD_White = 0xFFFFFF;

class TSession_Screens_Port : public TProgress_Port {
public:
    // Whether any dialog is open (the root controller's own reckoning).
    virtual bool Is_Dialog_Open() const = 0;
    // Every frame, even while a dialog is open or the game is paused: the
    // HUD buttons and the music queue.
    virtual void Every_Frame(int elapsed_ms) = 0;
    // Every 50 ms of unfrozen play.
    virtual void Fade_HUD_Messages() = 0;
    virtual void Add_HUD_Message(const std::string& text, std::uint32_t colour) = 0;
    virtual void Set_Announcement(const std::string& text, std::uint32_t colour) = 0;
    // Something the player must read before going on (a failed change of
    // system, a failed autosave).
    virtual void Show_Error(const std::string& text) = 0;
    virtual void Close_Progress() = 0;
    // The six HUD buttons back in view, as the progress box of a change of
    // system hid them.
    virtual void Show_Main_Buttons() = 0;
    virtual void Stop_Music() = 0;
    virtual void Play_Music(const std::string& file_name) = 0;
    // The camera follows the player's ship by its ID.
    virtual void Follow_Player_Ship(std::uint16_t ship_id) = 0;
    // The graphics of the system just entered: the old ones go, the new
    // system's, the meshes' textures and the bitmap effects are loaded.
    virtual void Reload_System_Graphics() = 0;
};

// The game in play as the campaign's live-game assembly keeps it: the state
// with a simulation context whose ports are wired to it. A new game or a
// load is built beside the state in play and replaces it only once whole.
class TLive_Game_Port {
public:
    virtual ~TLive_Game_Port() = default;
    // The state in play; null when there is none.
    virtual TGame_State* State() = 0;
    // No state in play any more (back to the title).
    virtual void Drop_State() = 0;
    // A new campaign made into the game folder with the player's ship built
    // at the starting level, or, with an import file, the career and ship
    // carried over in it (the file stays). True when it was made and taken
    // into play; false with lines in errors, and the state in play (if any)
    // is as it was.
    virtual bool Create_Campaign(const TNew_Game_Choice& choice, int starting_level,
                                 const std::filesystem::path& import_file, const TSave_Ports& ports,
                                 std::vector<std::string>& errors) = 0;
    // The game of slot 1 .. 10 read through the slot protocol and taken into
    // play. False with the reason, and the state in play (if any) is as it
    // was.
    virtual bool Load_Game(int slot, const TSave_Ports& ports, std::string& error) = 0;
    // The computer ships of the system just entered: due appearances, groups
    // jobs queued, and a fresh roll of its group when it has aged.
    virtual void Populate_Current_System(bool aged) = 0;
    // The current system's appearances whose delay has run out.
    virtual void Spawn_Due_Appearances() = 0;
    // The job board of the game in play (null without one), and forgetting
    // the site its offers were made at, so the next visit offers anew.
    virtual TJob_Board* Jobs() { return nullptr; }
    virtual void Clear_Last_Job_Site() {}
};

// Offers kept between visits. None of them may outlive the game they were
// made in.
class TGame_Offers_Port {
public:
    virtual ~TGame_Offers_Port() = default;
    virtual void Clear_Store_Offers() = 0;
    virtual void Clear_Shipyard_Offers() = 0;
    // The jobs on offer and the site they were offered at.
    virtual void Clear_Job_Offers() = 0;
};

}  // namespace vantorex
