#pragma once
// The game session's live game over the campaign's live-game assembly: a new
// campaign made by campaign creation with the space-side maker, a load
// through the slot protocol, each then given the definitions it plays with
// and its ships' chatter on the HUD; the computer ships of a system entered
// and of appearances that fall due.

#include <memory>

#include "screens/game_session_ports.h"

namespace vantorex {

class TLive_Game;
class TPath_Settings;
class TJob_Data_Files;

class TLive_Game_Adapter : public TLive_Game_Port {
public:
    // `screens` shows the ships' chatter; the game always gives it, only
    // the session's tests leave it out.
    TLive_Game_Adapter(TLive_Game& game, TPath_Settings& paths, TSession_Screens_Port* screens = nullptr);
    ~TLive_Game_Adapter() override;

    TGame_State* State() override;
    void Drop_State() override;
    bool Create_Campaign(const TNew_Game_Choice& choice, int starting_level,
                         const std::filesystem::path& import_file, const TSave_Ports& ports,
                         std::vector<std::string>& errors) override;
    bool Load_Game(int slot, const TSave_Ports& ports, std::string& error) override;
    void Populate_Current_System(bool aged) override;
    void Spawn_Due_Appearances() override;
    TJob_Board* Jobs() override { return jobs_.get(); }
    void Clear_Last_Job_Site() override;

private:
    // The game just taken into play gets its definitions; without them it
    // cannot be played, and it is dropped (false, with the files that
    // failed).
    bool Ready_For_Play(std::vector<std::string>& errors);
    void Drop_Jobs();

    TLive_Game& game_;
    TPath_Settings& paths_;
    TSession_Screens_Port* screens_;
    // The jobs of the world in play, made with it: they keep its event
    // context and campaign.
    std::unique_ptr<TJob_Data_Files> job_data_;
    std::unique_ptr<TJob_Board> jobs_;
};

}  // namespace vantorex
