/*
 * Implements the live-game port over a TLive_Game. A new campaign or a slot load is first built by
 * the game. Ready_For_Play then gives it job data files and a job board, wires the board into the
 * world's event context, refuses a world with unbound ports, and sends the speech's HUD messages
 * to the screens. The board and its data files are owned here and are reset before each new world
 * is prepared and whenever the world is dropped. Population and appearance spawning do nothing
 * unless a game is in play.
 */
#include "screens/game_session_live.h"

#include "campaign/campaign_creation.h"
#include "campaign/campaign_maker.h"
#include "campaign/campaign_map_registration.h"
#include "campaign/game_assembly.h"
#include "campaign/job_board.h"
#include "campaign/job_data_files.h"
#include "campaign/population_port_adapter.h"
#include "foundation/path_settings.h"
#include "space/enemy_outfitting.h"
#include "space/enemy_ship_maker.h"
#include "space/system_population.h"

namespace vantorex {

// Null rather than the game's state whenever no world is in play, so callers can test for a game
// by this pointer alone.
TGame_State* TLive_Game_Adapter::State() { return game_.In_Play() ? &game_.State() : nullptr; }

TLive_Game_Adapter::TLive_Game_Adapter(TLive_Game& game, TPath_Settings& paths, TSession_Screens_Port* screens)
    : game_(game), paths_(paths), screens_(screens) {}

TLive_Game_Adapter::~TLive_Game_Adapter() = default;

void TLive_Game_Adapter::Drop_State() {
    Drop_Jobs();
    game_.Drop_World();
}

// The event context's pointer is cleared before the board is destroyed, and the board goes before
// the data files it was built over.
void TLive_Game_Adapter::Drop_Jobs() {
    if (game_.In_Play()) game_.World().Event_Context().Jobs = nullptr;
    jobs_.reset();
    job_data_.reset();
}

void TLive_Game_Adapter::Clear_Last_Job_Site() {
    if (jobs_) jobs_->Clear_Last_Job_Site();
}

bool TLive_Game_Adapter::Ready_For_Play(std::vector<std::string>& errors) {
    // The old world's board goes with it: a new game or a load starts with
    // no offers and no site remembered.
    jobs_.reset();
    job_data_.reset();
    // No job data exists yet at this point, so dropping the world is all the cleanup a definitions
    // failure needs.
    if (!game_.Load_Play_Definitions(paths_, errors)) {
        game_.Drop_World();
        return false;
    }
    TLive_World& world = game_.World();
    // The data files read the campaign of the world just loaded, so they must come after the
    // definitions and before the board that takes them.
    job_data_ = std::make_unique<TJob_Data_Files>(world.State().Campaign, paths_);
    jobs_ = std::make_unique<TJob_Board>(world.Event_Context(), *job_data_, game_.Random());
    world.Event_Context().Jobs = jobs_.get();
    // A port of the world's own left unbound would make something of the
    // game silently do nothing: the game is not played without it. (The
    // display's and the messages are checked once, when the game is
    // assembled.)
    if (const std::vector<std::string> unbound = world.Unbound_Ports(false); !unbound.empty()) {
        std::string names;
        // Joins the names with commas, e.g. unbound "A" and "B" gives "A, B".
        for (const std::string& name : unbound) names += (names.empty() ? "" : ", ") + name;
        errors.push_back("The game cannot be played: not bound: " + names + ".");
        // The board is unwired and freed before the world goes, so the context never points at a
        // freed board.
        Drop_Jobs();
        game_.Drop_World();
        return false;
    }
    if (screens_) {
        // The callback captures the screens pointer by value, not the adapter.
        TSession_Screens_Port* screens = screens_;
        game_.World().Speech_Campaign().Post_HUD_Message = [screens](const std::string& text, std::uint32_t colour) {
            screens->Add_HUD_Message(text, colour);
        };
    }
    return true;
}

bool TLive_Game_Adapter::Create_Campaign(const TNew_Game_Choice& choice, int starting_level,
                                         const std::filesystem::path& import_file, const TSave_Ports& ports,
                                         std::vector<std::string>& errors) {
    TNew_Career career;
    career.Campaign_Folder = choice.Campaign_Folder;
    career.Difficulty = choice.Difficulty;
    career.Ship_Class = choice.Ship_Class;
    career.Ship_Name = choice.Ship_Name;
    career.Captain_Name = choice.Captain_Name;
    career.Import_File = import_file;
    // Starting levels below 1 are raised to 1, e.g. 0 or -3 become 1, before the narrowing to 16
    // bits.
    TSpace_Campaign_Maker maker(game_.Display_Ports(), paths_,
                                static_cast<std::uint16_t>(starting_level < 1 ? 1 : starting_level),
                                choice.Difficulty);
    // Calls the namespace's free function, not this method; a failed creation returns before the
    // job board is touched.
    if (!vantorex::Create_Campaign(game_, paths_, career, maker, ports, errors)) return false;
    return Ready_For_Play(errors);
}

bool TLive_Game_Adapter::Load_Game(int slot, const TSave_Ports& ports, std::string& error) {
    // A failed slot read hands back its own error unchanged.
    if (!game_.Load_From_Slot(paths_, slot, ports, error)) return false;
    std::vector<std::string> errors;
    if (Ready_For_Play(errors)) return true;
    // Ready_For_Play's lines replace whatever the load wrote, joined with single spaces into the
    // one error string.
    error.clear();
    for (const std::string& line : errors) error += (error.empty() ? "" : " ") + line;
    return false;
}

void TLive_Game_Adapter::Populate_Current_System(bool aged) {
    if (!game_.In_Play()) return;
    game_.World().Speech_Campaign().Current_System_Name = game_.State().Campaign.Current_Location.Map_Display_Name;
    game_.Populate_Current_System(aged);
}

void TLive_Game_Adapter::Spawn_Due_Appearances() {
    if (!game_.In_Play()) return;
    TGame_State& s = game_.State();
    // These helpers live only for this call, and the same outfit settings serve both the ship
    // maker and the population.
    TCampaign_Population_Port campaign(s.Campaign, s.Character.Level, s.Options.Difficulty, false, &paths_);
    TCampaign_Map_Registration registration(s.Campaign, s.Campaign.Current_Location.Map_Number);
    const TEnemy_Outfit_Settings outfit{game_.Enemy_Classes(), s.Options.Difficulty};
    TEnemy_Ship_Maker ships(*s.Objects, outfit, &registration);
    vantorex::Spawn_Due_Appearances(TSystem_Population{*s.Objects, ships, campaign, outfit});
}

}  // namespace vantorex
