#pragma once
// The running game behind the screens: starting a career or resuming the
// last one, the frame's tick of the world (space/world_tick) with the game
// clock, the warp and the change of system, the death check, the component
// held by the mouse, and what play keeps that must not outlive one game.
//
// A new game, every load, every death and the end of a game start afresh:
// the starting level of a new career (1), the hand, the jobs on offer, the
// store's and the shipyard's offers, any warp under way and its destination,
// the pause and the target-cycle index. Left over, they would carry one
// game's state into the next (a hand pointing into a registry that is gone,
// a warp to the old game's destination on the first tick).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/save_ports.h"
#include "screens/game_session_port.h"
#include "screens/game_session_ports.h"
#include "screens/game_tick.h"
#include "screens/held_component.h"
#include "screens/map_change.h"

namespace vantorex {

class TPath_Settings;
class TWorld_Tick;

// Every port is bound by the game (Session_Setup_Ports; checked when the
// game is assembled); the session itself refuses to run without the first
// two, and its tests may leave the others out. Each is declared once
// (port_binding.h): Paths holds the game folder and the slots; Last_Slot
// answers the last slot saved to or loaded from (the machine options'; 0
// none); Clock answers milliseconds of a monotonic clock (the system's tick
// count when empty; scripted play hands a clock that moves 20 ms a frame);
// Campaign_Started hears the campaign folder's name each time a game comes
// into play, new or loaded, once it flies (the game tells what the content
// checker finds in it).
#define VANTOREX_SESSION_SETUP_PORTS(PORT)               \
    PORT(TLive_Game_Port*, Live, Game)                   \
    PORT(const TPath_Settings*, Paths, Game)             \
    PORT(TSession_Screens_Port*, Screens, Game)          \
    PORT(TGame_Offers_Port*, Offers, Game)               \
    PORT(std::function<int()>, Last_Slot, Game)          \
    PORT(std::function<std::uint32_t()>, Clock, Game)    \
    PORT(std::function<void(const std::string&)>, Campaign_Started, Game)

struct TGame_Session_Setup {
    VANTOREX_SESSION_SETUP_PORTS(VANTOREX_PORT_MEMBER)
    // The camera and the assets for loads and autosaves; the progress box
    // is the screens' when none is given.
    TSave_Ports Save_Ports;
};

// Every port of the setup, in the order of the struct, its save ports
// after it ("Save_Ports.Display"). The running game binds them all; the
// session itself cannot run without its live game and its paths.
std::vector<TPort_Binding> Session_Setup_Ports(const TGame_Session_Setup& ports);

class TGame_Session final : public TGame_Session_Port, private TGame_Tick_Port {
public:
    explicit TGame_Session(TGame_Session_Setup setup);
    ~TGame_Session() override;
    TGame_Session(const TGame_Session&) = delete;
    TGame_Session& operator=(const TGame_Session&) = delete;

    bool Create_Campaign(const TNew_Game_Choice& choice, std::vector<std::string>& errors) override;
    bool Has_Last_Game() const override;
    bool Load_Last_Game(std::string& error) override;
    void Game_Tick(bool dialog_open) override;
    bool In_Game() const override { return in_game_; }
    bool Player_Dead() const override { return in_game_ && tick_.Player_Dead(); }
    void End_Game() override;
    TGame_Session_Summary Summary() const override;
    TGame_State* Game_State() override { return State(); }
    TJob_Board* Job_Board() override { return setup_.Live ? setup_.Live->Jobs() : nullptr; }

    // The career goes on in the named campaign: the ship repaired in full,
    // the character and the ship written to the temporary folder's export
    // file, and the campaign made with them at the character's level. False
    // with the reasons when the export or the new campaign failed; the game
    // in play, the export file and the offer of the next campaign stay, so
    // the player can try again.
    bool Start_Next_Campaign(const std::string& campaign_folder, std::vector<std::string>& errors) override;

    // Loads slot 1 .. 10 into play; false with the reason, and the game in
    // play (if any) goes on untouched.
    bool Load_From_Slot(int slot, std::string& error) override;
    // Saves the game in play into slot 1 .. 10; false with the reason, and
    // the slot keeps what it held.
    bool Save_To_Slot(int slot, const std::string& description, std::string& error) override;
    std::string Current_Map_Music() const override;
    std::string Death_Music() const override;

    THeld_Component& Hand() { return hand_; }
    THeld_Component* Inventory_Hand() override { return &hand_; }
    bool Paused() const override { return tick_.Paused(); }
    void Set_Paused(bool paused) override { tick_.Set_Paused(paused); }
    bool Blink_Phase() const override { return tick_.Blink_Phase(); }
    int Target_Cycle_Index() const override { return target_cycle_index_; }
    void Set_Target_Cycle_Index(int index) override { target_cycle_index_ = index; }
    // The level a new career starts at: 1, or the character's level when
    // the next campaign of a career is started. Used once, then 1 again.
    int Starting_Level() const { return starting_level_; }
    void Set_Starting_Level(int level) { starting_level_ = level; }

    const TGame_Tick& Tick() const { return tick_; }
    // What the session was set up with (the game's assembly checks it).
    const TGame_Session_Setup& Setup() const { return setup_; }
    TGame_State* State();
    // What the last change of system came to.
    const TMap_Change_Result& Last_Map_Change() const { return last_change_; }

private:
    // TGame_Tick_Port
    void Spawn_Due_Appearances() override;
    void Change_System(const TWarp_Destination& destination) override;
    void Player_Died() override;

    std::filesystem::path Game_Folder() const;
    TSave_Ports Ports() const;
    void Stop_Play();
    // Campaign creation, new or carried over, into play.
    bool Make_Campaign(const TNew_Game_Choice& choice, const std::filesystem::path& import_file,
                       std::vector<std::string>& errors);
    // The world tick over the state in play (none without one).
    void Attach_World();
    // The state just taken into play starts afresh.
    void Start_Play();
    // The hand, the offers, the target-cycle index, the starting level.
    void Forget_Leftovers();
    // The above, and the tick's warp, pause and clock.
    void Reset_Play_State();

    TGame_Session_Setup setup_;
    TGame_Tick tick_;
    std::unique_ptr<TWorld_Tick> world_;
    THeld_Component hand_;
    bool in_game_ = false;
    bool has_stamp_ = false;
    std::uint32_t last_stamp_ = 0;
    int target_cycle_index_ = 0;
    int starting_level_ = 1;
    TMap_Change_Result last_change_;
    // A long operation (a change of system, a new game, a load) is running.
    // The progress box it shows may draw frames, and with them tick the
    // game again; those ticks must not run the world half changed.
    bool busy_ = false;
};

}  // namespace vantorex
