/*
 * Assembles the running game. TLive_World binds one TGame_State to its own copy of the simulation
 * context and to an event context through port adapters it owns, while TLive_Game owns the shared
 * generator, script cache, computer pilot and the world in play. A world is wired in Take_State or
 * Rewire, and is unwired before its state or adapters change, so the contexts never point at freed
 * adapters. Loads and new campaigns fill a separate world, which Adopt then puts into play,
 * handing its chatter to the pilot. A slot load reads the definitions inside its Campaign_Read
 * hook and sets definitions_read_; Load_Play_Definitions uses that flag once and skips a second
 * read.
 */
#include "campaign/game_assembly.h"

#include <set>
#include <string_view>
#include <utility>

#include "campaign/campaign_map_registration.h"
#include "campaign/campaign_port_adapter.h"
#include "campaign/character_port_adapter.h"
#include "campaign/definition_files.h"
#include "campaign/event_world_adapter.h"
#include "campaign/live_game_ports.h"
#include "campaign/population_port_adapter.h"
#include "campaign/save_slots.h"
#include "database/comp_classes.h"
#include "database/enemy_classes.h"
#include "foundation/game_error.h"
#include "foundation/path_settings.h"
#include "space/enemy_ship_maker.h"
#include "space/ship.h"
#include "space/speech_chatter.h"
#include "space/space_object_kinds_registration.h"
#include "space/system_population.h"

namespace vantorex {

namespace {

// Reads straight from the referenced character, so it must not outlive it; each use builds it and
// uses it within one summary update.
class TSummary_Character : public TPlayer_Summary_Character {
public:
    explicit TSummary_Character(const TCharacter& character) : character_(character) {}
    std::string Summary_Name() const override { return character_.Name; }
    std::uint16_t Summary_Level() const override { return character_.Level; }
    std::int32_t Summary_Experience() const override { return character_.Experience; }
    std::string Summary_Rank_Title() const override { return character_.Character_Rank_Title(); }

private:
    const TCharacter& character_;
};

// The ship's own name and its descriptive class name.
class TSummary_Ships : public TPlayer_Summary_Ships {
public:
    explicit TSummary_Ships(const TSpace_Object_List& objects) : objects_(objects) {}
    bool Find_Ship_Names(std::uint16_t id, std::string& ship_name, std::string& class_name) const override {
        // Answers false when the id names no object, or names one that is not a TShip.
        const auto* ship = dynamic_cast<const TShip*>(objects_.Find_By_ID(id));
        if (!ship) return false;
        // Class_Texts entry 0 gives the ship's own name and entry 2 its class name.
        ship_name = ship->Fields().Class_Texts[0];
        class_name = ship->Fields().Class_Texts[2];
        return true;
    }

private:
    const TSpace_Object_List& objects_;
};

}  // namespace

TLive_World::TLive_World(const TSimulation_Context& base, TMessage_Port* messages)
    : messages_(messages), context_(base) {
    // The object list is not taken from base; only Wire sets it, once a state is taken. Every
    // other state part is cleared as well.
    context_.Objects = nullptr;
    Clear_Context_Parts();
}

void TLive_World::Clear_Context_Parts() {
    context_.Components = nullptr;
    context_.Options = nullptr;
    context_.Campaign = nullptr;
    context_.Character = nullptr;
    context_.Player = nullptr;
    context_.Events = nullptr;
    context_.Presets = nullptr;
}

TLive_World::~TLive_World() {
    // The chatter goes first because it holds references into the state's campaign. Unwire then
    // detaches the state's callbacks before the adapters go, and the state itself is freed last.
    chatter_.reset();
    Unwire();
    state_.reset();
}

void TLive_World::Take_State(std::unique_ptr<TGame_State> state) {
    if (!state) throw Game_Error("No game to take into play");
    // The state's objects must have been built over this world's own context, which Wire fills
    // later; a state made over another world's Context() is refused before anything changes.
    if (&state->Objects->Context() != &context_) throw Game_Error("The game was made over another world");
    // The old state is unwired and its chatter freed before the new state replaces it, so nothing
    // keeps pointing into the old one.
    Unwire();
    chatter_.reset();
    state_ = std::move(state);
    Wire();
    // The system name is seeded from the current location before the chatter is made.
    speech_campaign_.Current_System_Name = state_->Campaign.Current_Location.Map_Display_Name;
    Make_Chatter();
}

void TLive_World::Make_Chatter() {
    const TCampaign& campaign = state_->Campaign;
    // The colour lambda captures the campaign by reference, which ties the chatter to the state's
    // lifetime. The speech file name is fetched and then dropped; only the colour is returned.
    chatter_ = std::make_unique<TSpeech_Table_Chatter>(
        campaign.Speech, speech_campaign_, campaign.Random_Speech_Check_Interval,
        [&campaign](const std::string& race) {
            std::string file;
            std::uint32_t colour = 0;
            campaign.Get_Race_Speech(race, file, colour);
            return colour;
        });
}

TGame_State& TLive_World::State() {
    if (!state_) throw Game_Error("No game is in play");
    return *state_;
}

const TGame_State& TLive_World::State() const {
    if (!state_) throw Game_Error("No game is in play");
    return *state_;
}

void TLive_World::Rewire() {
    // Without a state there is nothing to wire, so it returns quietly.
    if (!state_) return;
    Unwire();
    Wire();
    // The chatter keeps the campaign's speech interval as it was when made:
    // a new campaign is filled in after its world took the empty state, and
    // a chatter made then would speak on every step.
    Make_Chatter();
}

void TLive_World::Unwire() {
    if (state_) {
        // Every pointer and callback from the state into this world is detached here, before the
        // adapters they reach are freed below.
        state_->Campaign.Events.Attach(nullptr);
        state_->Character.Events = nullptr;
        state_->Character.Messages = nullptr;
        state_->Character.On_Ratings_Changed = nullptr;
        state_->Character.On_Experience_Added = nullptr;
    }
    Clear_Context_Parts();
    event_context_.Campaign = nullptr;
    event_context_.Character = nullptr;
    event_context_.World = nullptr;
    event_context_.Messages = nullptr;
    event_context_.Options = nullptr;
    campaign_port_.reset();
    character_port_.reset();
    player_port_.reset();
    event_port_.reset();
    preset_port_.reset();
    event_world_.reset();
}

void TLive_World::Wire() {
    TGame_State& s = *state_;
    campaign_port_ = std::make_unique<TCampaign_Port_Adapter>(s.Campaign);
    character_port_ =
        std::make_unique<TCharacter_Port_Adapter>(s.Character, [this](std::uint16_t id) {
            if (!state_) return;
            state_->Options.Update_Player_Summary(TSummary_Character(state_->Character),
                                                  TSummary_Ships(*state_->Objects), id);
        });
    player_port_ = std::make_unique<TState_Player_Port>(s.Player_Ship_ID);
    event_port_ = std::make_unique<TCampaign_Event_Port>(s.Campaign);
    preset_port_ = std::make_unique<TCampaign_Preset_Port>(s.Campaign.Presets);
    // Options and Components point straight into the state; the other parts go through adapters
    // that this world owns.
    context_.Options = &s.Options;
    context_.Campaign = campaign_port_.get();
    context_.Character = character_port_.get();
    context_.Player = player_port_.get();
    context_.Events = event_port_.get();
    context_.Presets = preset_port_.get();
    context_.Components = &s.Registry;
    context_.Objects = s.Objects.get();

    // Without a loaded component class list no event world is made and event_context_.World stays
    // null. Load_Play_Definitions rewires once the classes are read.
    if (Comp_Class_List) event_world_ = std::make_unique<TEvent_World_Adapter>(*s.Objects, *Comp_Class_List);
    event_context_.Campaign = &s.Campaign;
    event_context_.Character = &s.Character;
    event_context_.World = event_world_.get();
    event_context_.Options = &s.Options;
    event_context_.Messages = messages_;
    s.Campaign.Events.Attach(&event_context_);
    // The character raises its events through the campaign's event list, which reaches this
    // world's event context.
    s.Character.Events = &s.Campaign.Events;
    s.Character.Messages = messages_;
    // Both callbacks capture this, which is why Unwire clears them before the adapters and the
    // state go.
    s.Character.On_Ratings_Changed = [this] { Ratings_Changed(); };
    s.Character.On_Experience_Added = [this] {
        if (state_) Update_Player_Summary();
    };
    // The system was read before its game was wired up: the cargo pods and
    // mines in it find their models and components now.
    if (s.Objects) s.Objects->Context_Completed();
    // The player's ship takes the character's ratings now: a new career's
    // ship was made before anything raised a rating, and would otherwise sail
    // without its bonuses until the first raise.
    Ratings_Changed();
}

void TLive_World::Ratings_Changed() {
    // Only the player's ship is recalculated, and only when it is a TShip in the current system.
    if (!state_ || !state_->Objects) return;
    if (auto* ship = dynamic_cast<TShip*>(state_->Objects->Find_By_ID(state_->Player_Ship_ID)))
        ship->Recalculate_Ship_Stats();
}

std::vector<std::string> TLive_World::Unbound_Ports(bool tools_lack) const {
    if (!state_) return {};
    std::vector<std::string> names =
        Unbound_Game_Ports(Simulation_Context_Ports(context_), "simulation context", tools_lack);
    for (const std::string& name : Unbound_Game_Ports(Event_Context_Ports(event_context_), "event context", tools_lack))
        names.push_back(name);
    // The character's ports are checked too, since Wire binds its events, messages and both
    // callbacks.
    for (const std::string& name : Unbound_Game_Ports(Character_Ports(state_->Character), "character", tools_lack))
        names.push_back(name);
    return names;
}

void TLive_World::Update_Player_Summary() {
    TGame_State& s = State();
    s.Options.Update_Player_Summary(TSummary_Character(s.Character), TSummary_Ships(*s.Objects), s.Player_Ship_ID);
}

TLive_Game::TLive_Game(std::uint64_t seed, TPreset_Model_Reader model_reader)
    : random_(seed),
      model_reader_(std::move(model_reader)),
      behaviour_([this](const TShip& carrier, const TShip_Component& unit, const std::string& name) {
          // The pilot makes fighters through this game, so each launch sees enemies_ as it is when
          // the carrier launches.
          return Make_Fighter(carrier, unit, name);
      }) {
    // Only the shared parts are set on base_; each world's Wire binds the per-world parts on its
    // own copy.
    base_.Random = &random_;
    base_.AI_Scripts = &scripts_;
    base_.Ship_Behaviour = &behaviour_;
    Register_Space_Object_Kinds();
}

std::vector<std::string> TLive_Game::Unbound_Ports() const {
    // The ports a world binds to its own state come later, with the world.
    static const std::set<std::string_view> per_world = {"Options", "Campaign", "Character", "Player",
                                                         "Events",  "Objects",  "Components", "Presets"};
    std::vector<TPort_Binding> shared;
    for (const TPort_Binding& port : Simulation_Context_Ports(base_))
        if (!per_world.count(port.Name)) shared.push_back(port);
    std::vector<std::string> names = Unbound_Game_Ports(shared, "simulation context");
    // The pilot's chatter is the world's, and comes with it too.
    for (const TPort_Binding& port : behaviour_.Ports())
        if (port.Name != "Chatter" && !port.Bound) names.push_back("computer pilot " + std::string(port.Name));
    if (!messages_) names.push_back("messages");
    return names;
}

TLive_Game::~TLive_Game() {
    // The pilot lets go of the chatter before the world that owns it is freed.
    behaviour_.Set_Chatter(nullptr);
    world_.reset();
}

std::unique_ptr<TLive_World> TLive_Game::New_World() const {
    auto world = Empty_World();
    world->Take_State(std::make_unique<TGame_State>(world->Context(), model_reader_));
    return world;
}

void TLive_Game::Adopt(std::unique_ptr<TLive_World> world) {
    if (!world || !world->Has_State()) throw Game_Error("No game to take into play");
    // The pilot switches to the new world's chatter before the move assignment frees the old world
    // and its chatter.
    behaviour_.Set_Chatter(world->Chatter());
    world_ = std::move(world);
    // A world taken in any other way than by a load has its definitions
    // still to read.
    definitions_read_ = false;
}

TLive_World& TLive_Game::World() {
    if (!world_) throw Game_Error("No game is in play");
    return *world_;
}

const TGame_State& TLive_Game::State() const {
    if (!world_) throw Game_Error("No game is in play");
    return world_->State();
}

bool TLive_Game::Load_From_Slot(TPath_Settings& paths, int slot, const TSave_Ports& ports, std::string& error) {
    try {
        auto world = Empty_World();
        // The saved ships name bitmap effects and classes: the loaded
        // campaign's definitions are read before its map is, so a game
        // resumed in a fresh program finds them.
        const std::string old_folder = paths.Get_Campaign_Folder();
        TSave_Ports load_ports = ports;
        // The hook runs inside Load_Game_From_Slot once the campaign is read. It captures paths
        // and ports by reference, so it must not outlive this call.
        load_ports.Campaign_Read = [this, &paths, &ports](TGame_State& state) {
            paths.Set_Campaign_Folder(state.Campaign_Folder);
            if (ports.Assets) ports.Assets->Set_Campaign_Search_Paths(state.Campaign_Folder);
            // The campaign file was read before its folders were searched:
            // a game resumed in a fresh program would otherwise keep its
            // cargo pods and mines without models.
            state.Campaign.Presets.Reload_Models();
            std::vector<std::string> errors;
            // A new campaign reads its bitmap effects while it is made; a
            // loaded one reads them here, before the ships that name them.
            bool read = Load_Definitions(state.Campaign, paths, errors);
            TDefinition_Reading effects{state.Campaign};
            // The call sits left of &&, so the bitmap effects are read even after a failed
            // definition read, and both sets of errors are gathered.
            read = Read_Campaign_Data_File(Bitmap_Effects_File(), state.Campaign, paths, effects, &errors) && read;
            if (!read) {
                std::string text;
                // Error lines are joined by single spaces; for example, "a" and "b" give "a b".
                for (const std::string& line : errors) text += (text.empty() ? "" : " ") + line;
                throw Game_Error(text);
            }
        };
        try {
            world->Take_State(Load_Game_From_Slot(Game_Folder(paths), Slot_Folder(paths, slot), world->Context(),
                                                  load_ports, model_reader_));
        } catch (...) {
            // The hook may already have changed the paths and the asset search. On any failure
            // both go back to the folder in use before, and the search paths only when that folder
            // was not empty.
            paths.Set_Campaign_Folder(old_folder);
            if (ports.Assets && !old_folder.empty()) ports.Assets->Set_Campaign_Search_Paths(old_folder);
            throw;
        }
        paths.Set_Campaign_Folder(world->State().Campaign_Folder);
        Adopt(std::move(world));
        // This is set after Adopt, which clears it, so the next Load_Play_Definitions skips the
        // read it has just done.
        definitions_read_ = true;
        return true;
    } catch (const Game_Error& failure) {
        // Only Game_Error becomes false; any other exception still propagates, after the folder
        // has been restored.
        error = failure.what();
        return false;
    }
}

bool TLive_Game::Save_To_Slot(const TPath_Settings& paths, int slot, const std::string& description,
                              const TSave_Ports& ports, std::string& error) const {
    try {
        // State() throws Game_Error when nothing is in play; the handler below catches it and
        // returns false with its message.
        Save_Game_To_Slot(Game_Folder(paths), Slot_Folder(paths, slot), State(), description, ports);
        return true;
    } catch (const Game_Error& failure) {
        error = failure.what();
        return false;
    }
}

namespace {

// A sites file that does not read leaves planets without sections but fails
// nothing.
constexpr TCampaign_Data_File<TGame_State> Site_Classes_File{
    &TCampaign_File_Names::Sites_Filename, Load_Into<TSite_Class_Data_File_Loader, &TGame_State::Site_Classes>, true};

}  // namespace

bool TLive_Game::Load_Definitions(const TCampaign& campaign, const TPath_Settings& paths,
                                  std::vector<std::string>& errors) {
    auto enemies = std::make_unique<TEnemy_Class_List>();
    TDefinition_Reading into{campaign, enemies.get(), &errors, &scripts_, base_.Errors};
    const bool ok = Read_Campaign_Data_Files(Play_Definition_Files(), campaign, paths, into,
                                             TData_File_Failure::Reads_On, &errors);
    // The fresh enemy list replaces enemies_ whether or not every file read, so a partial read
    // still takes effect.
    enemies_ = std::move(enemies);
    return ok;
}

void TLive_Game::Read_Site_Classes(TGame_State& state, const TPath_Settings& paths) {
    // The classes are cleared before the read, so a sites file that fails leaves none of the
    // previous ones behind.
    state.Site_Classes.Clear();
    Read_Campaign_Data_File(Site_Classes_File, state.Campaign, paths, state, nullptr);
}

bool TLive_Game::Load_Play_Definitions(const TPath_Settings& paths, std::vector<std::string>& errors) {
    // A load has read them already, before the saved ships that name them.
    const bool ok = std::exchange(definitions_read_, false) || Load_Definitions(State().Campaign, paths, errors);
    Read_Site_Classes(State(), paths);
    // A copy is kept for Populate_Current_System, which hands it to the population port.
    paths_ = std::make_unique<TPath_Settings>(paths);
    // The event world makes components from the classes just read.
    World().Rewire();
    // The pilot is handed the chatter that Rewire has just made.
    behaviour_.Set_Chatter(World().Chatter());
    return ok;
}

std::unique_ptr<TShip> TLive_Game::Make_Fighter(const TShip& carrier, const TShip_Component& unit,
                                                const std::string& name) {
    const TSimulation_Context* context = carrier.Context();
    if (!context || !context->Objects) return nullptr;
    // Uses the carrier's own context, not the world in play; without options the difficulty falls
    // back to 2.
    const TEnemy_Outfit_Settings outfit{enemies_.get(), context->Options ? context->Options->Difficulty : 2};
    TEnemy_Ship_Maker ships(*context->Objects, outfit);
    return ships.Fighter_Maker()(carrier, unit, name);
}

void TLive_Game::Populate_Current_System(bool aged) {
    TGame_State& s = State();
    // The population port receives the character's level, the difficulty and the aged flag. The
    // map registration is tied to the current location's map number.
    TCampaign_Population_Port campaign(s.Campaign, s.Character.Level, s.Options.Difficulty, aged, paths_.get());
    const int map_index = s.Campaign.Current_Location.Map_Number;
    TCampaign_Map_Registration registration(s.Campaign, map_index);
    const TEnemy_Outfit_Settings outfit{enemies_.get(), s.Options.Difficulty};
    TEnemy_Ship_Maker ships(*s.Objects, outfit, &registration);
    Load_Map_Objects(TSystem_Population{*s.Objects, ships, campaign, outfit}, 0);
}

}  // namespace vantorex
