#pragma once
// What the game screens ask of the running game: starting a new career,
// resuming the last one, going on to the next campaign, the frame's tick of
// the world, whether the player is in flight or has died, and what play
// keeps between frames that the screens show and change (the component held
// by the mouse, the pause and the blink of its text, the target cycle). The
// screens' root controller holds one and reaches the game only through it;
// the game session implements it over the campaign and the simulation, and
// tests drive the flow with a recording stand-in.

#include <string>
#include <vector>

#include "shell/session_summary.h"

namespace vantorex {

struct TGame_State;
class THeld_Component;
class TJob_Board;

// The choices of the three new-game dialogs.
struct TNew_Game_Choice {
    std::string Campaign_Folder;  // bare folder name under the campaigns folder
    int Difficulty = 2;           // 1..4
    std::string Ship_Class;       // a starting ship's hull class
    std::string Ship_Name;
    std::string Captain_Name;
};


class TGame_Session_Port {
public:
    virtual ~TGame_Session_Port() = default;

    // Creates the campaign and the player's ship and enters flight. False,
    // with lines in errors, when it failed; the title screen shows them.
    virtual bool Create_Campaign(const TNew_Game_Choice& choice, std::vector<std::string>& errors) = 0;
    // Whether the last used slot holds a game (the title's "Resume").
    virtual bool Has_Last_Game() const = 0;
    // Loads the last used slot; false with the reason when it failed, and
    // the running game is then as it was.
    virtual bool Load_Last_Game(std::string& error) = 0;
    // Saves the game in play into slot 1 .. 10 under the description. False
    // with the reason, and the slot keeps the save it had. Which slot was
    // used last is the caller's to note, and only after a save that worked.
    virtual bool Save_To_Slot(int slot, const std::string& description, std::string& error) = 0;
    // Loads slot 1 .. 10 into play, starting afresh as a new game does (no
    // warp under way, no pause, the target cycle from the start, an empty
    // hand, no offers kept). False with the reason, and the game in play
    // goes on untouched.
    virtual bool Load_From_Slot(int slot, std::string& error) = 0;
    // The music of the system in play and the campaign's death music; empty
    // when there is none.
    virtual std::string Current_Map_Music() const { return {}; }
    virtual std::string Death_Music() const { return {}; }

    // One frame of the world. While a dialog is open or the game is paused
    // the clock, the simulation, warp and the death check stand still.
    virtual void Game_Tick(bool dialog_open) = 0;

    virtual bool In_Game() const = 0;
    // In game with no player ship left: the death screen is due.
    virtual bool Player_Dead() const = 0;
    // Leaves flight for the title screen (after the death screen, or Quit).
    virtual void End_Game() = 0;

    virtual TGame_Session_Summary Summary() const = 0;

    // The career goes on in the named campaign (the next-campaign
    // question's OK). False with the reasons when it failed; the game in
    // play goes on.
    virtual bool Start_Next_Campaign(const std::string& campaign_folder, std::vector<std::string>& errors) = 0;

    // The component held by the mouse (the inventory screens, the pointer,
    // a drop into space); null where no game can be played.
    virtual THeld_Component* Inventory_Hand() = 0;
    // The pause of flight, and the blink of its "PAUSED" text, which the
    // tick keeps running even while paused.
    virtual bool Paused() const = 0;
    virtual void Set_Paused(bool paused) = 0;
    virtual bool Blink_Phase() const = 0;
    // Where the "next target" command is in its cycle.
    virtual int Target_Cycle_Index() const = 0;
    virtual void Set_Target_Cycle_Index(int index) = 0;

    // The state in play, for the screens that show and change it (the
    // character, the campaign, the player's ship); null without a game.
    virtual TGame_State* Game_State() { return nullptr; }
    // The jobs of the game in play (the job centre); null without a game.
    virtual TJob_Board* Job_Board() { return nullptr; }
};

}  // namespace vantorex
