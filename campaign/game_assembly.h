#pragma once
// The game in play, headless. A TLive_World is one saved-state set
// (TGame_State: campaign, character, options, the current system's objects
// and the component registry) with the simulation context its objects run
// over, every port of that context wired to the state through the
// campaign's adapters. A TLive_Game holds the world in play and what every
// world shares: the one generator, the AI script cache, the computer pilot,
// the definitions loaded for play and the display's ports.
//
// Campaign creation and a load each fill a new world while the one in play
// runs on, and the game takes it into play whole (Adopt) only when it was
// filled; a world that failed is simply dropped. The display's ports (sound,
// view, meshes, textures, errors) are set once on Display_Ports(), the
// screens' messages once through Bind_Messages, and every new world gets
// them. The running game checks at its assembly that all of them are bound
// (Unbound_Ports), and again for each world it takes into play; a headless
// tool runs without the display's and the messages.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign/event_context.h"
#include "campaign/save_ports.h"
#include "campaign/saved_game.h"
#include "database/speech_class.h"
#include "foundation/game_random.h"
#include "space/ai_script_cache.h"
#include "space/computer_ship_behaviour.h"
#include "space/simulation_context.h"

namespace vantorex {

class TCampaign_Port_Adapter;
class TChatter_Port;
class TCharacter_Port_Adapter;
class TCampaign_Event_Port;
class TCampaign_Preset_Port;
class TEvent_World_Adapter;
class TEnemy_Class_List;
class TMessage_Port;
class TPath_Settings;
class TState_Player_Port;
class TShip;
class TShip_Component;

class TLive_World {
public:
    // A context copied from `base`; no state yet. The events and the
    // character speak through `messages` (none in a headless tool).
    explicit TLive_World(const TSimulation_Context& base, TMessage_Port* messages = nullptr);
    ~TLive_World();
    TLive_World(const TLive_World&) = delete;
    TLive_World& operator=(const TLive_World&) = delete;

    // Lives as long as the world, at one address: the objects keep it.
    TSimulation_Context& Context() { return context_; }
    // What the campaign's events reach; jobs and messages are the caller's.
    TEvent_Context& Event_Context() { return event_context_; }
    // What the ships' chatter needs of the campaign: the system's name (set
    // from the current location when the state is taken; the map change sets
    // it again) and where a line goes (the HUD's, set by the screens).
    TSpeech_Campaign& Speech_Campaign() { return speech_campaign_; }
    // The campaign's speech table as the computer pilot's chatter; null
    // without a state.
    TChatter_Port* Chatter() { return chatter_.get(); }

    // Takes a state made over Context() and wires every port to it (before
    // the world is taken into play: the pilot keeps the chatter it was given).
    void Take_State(std::unique_ptr<TGame_State> state);
    bool Has_State() const { return state_ != nullptr; }
    // Game_Error when there is none.
    TGame_State& State();
    const TGame_State& State() const;
    // Wires the ports again (the event world after new component classes)
    // and makes the chatter anew over the campaign as it now is (a world in
    // play must hand the computer pilot the new one).
    void Rewire();

    // The player summary of the options from the character and the player's
    // ship (nothing when the ship is not in the system).
    void Update_Player_Summary();

    // The ports of the world's simulation context, event context and
    // character that the running game needs and are not bound, by name
    // ("event context Messages"); none without a state. Without
    // `tools_lack`, only those a headless tool needs too (the ones the
    // world binds to its own state).
    std::vector<std::string> Unbound_Ports(bool tools_lack = true) const;

private:
    void Wire();
    void Unwire();
    // Points the context at none of the game's parts (its object list aside).
    void Clear_Context_Parts();
    void Make_Chatter();
    // The player's ship takes the character's new ratings into its
    // statistics.
    void Ratings_Changed();

    TMessage_Port* messages_;
    TSimulation_Context context_;
    TEvent_Context event_context_;
    TSpeech_Campaign speech_campaign_;
    std::unique_ptr<TChatter_Port> chatter_;
    std::unique_ptr<TCampaign_Port_Adapter> campaign_port_;
    std::unique_ptr<TCharacter_Port_Adapter> character_port_;
    std::unique_ptr<TState_Player_Port> player_port_;
    std::unique_ptr<TCampaign_Event_Port> event_port_;
    std::unique_ptr<TCampaign_Preset_Port> preset_port_;
    std::unique_ptr<TEvent_World_Adapter> event_world_;
    // Last: freed first, while the context its objects keep is still there.
    std::unique_ptr<TGame_State> state_;
};

class TLive_Game {
public:
    // Registers every kind of space object with the factory (reading a
    // system needs them).
    explicit TLive_Game(std::uint64_t seed = 1, TPreset_Model_Reader model_reader = {});
    ~TLive_Game();
    TLive_Game(const TLive_Game&) = delete;
    TLive_Game& operator=(const TLive_Game&) = delete;

    Game_Random& Random() { return random_; }
    TAI_Script_Cache& AI_Scripts() { return scripts_; }
    TComputer_Ship_Behaviour& Behaviour() { return behaviour_; }
    // The ports every new world starts with: the display's to set.
    TSimulation_Context& Display_Ports() { return base_; }
    // The screens' messages every new world's events and character speak
    // through.
    void Bind_Messages(TMessage_Port& messages) { messages_ = &messages; }
    TMessage_Port* Messages() const { return messages_; }
    // The ports every world starts with (the display's, the shared ones,
    // the messages) that are not bound, by name.
    std::vector<std::string> Unbound_Ports() const;
    const TPreset_Model_Reader& Model_Reader() const { return model_reader_; }

    // A new world with a fresh, empty state over its context.
    std::unique_ptr<TLive_World> New_World() const;
    // A new world without a state, for a load to fill.
    std::unique_ptr<TLive_World> Empty_World() const { return std::make_unique<TLive_World>(base_, messages_); }
    // Takes the world into play (the computer pilot speaks its chatter); the
    // one in play before is freed.
    void Adopt(std::unique_ptr<TLive_World> world);
    // Frees the world in play (back to the title).
    void Drop_World() {
        behaviour_.Set_Chatter(nullptr);
        world_.reset();
    }

    bool In_Play() const { return world_ && world_->Has_State(); }
    // Game_Error when nothing is in play.
    TLive_World& World();
    TGame_State& State() { return World().State(); }
    const TGame_State& State() const;
    TSimulation_Context& Context() { return World().Context(); }

    // Loads slot `slot` as the load dialog does (slot protocol: the running
    // game and the game folder stay untouched on failure) and takes it into
    // play; false with the reason. The paths' campaign folder becomes the
    // loaded game's.
    bool Load_From_Slot(TPath_Settings& paths, int slot, const TSave_Ports& ports, std::string& error);
    // Saves the game in play into slot `slot` through the slot protocol;
    // false with the reason.
    bool Save_To_Slot(const TPath_Settings& paths, int slot, const std::string& description,
                      const TSave_Ports& ports, std::string& error) const;

    // Reads the definitions the campaign in play plays with (mesh classes,
    // components at its weapon scaling, enemy slot layouts, hulls and
    // classes, enemy groups, appearance groups, random carried components)
    // and its AI script, then rewires the world; the bitmap effects were read
    // by the creation or the load. False with a line per file that failed.
    // The site classes are read into the state as well; a sites file that
    // does not read leaves planets without sections but fails nothing.
    bool Load_Play_Definitions(const TPath_Settings& paths, std::vector<std::string>& errors);
    const TEnemy_Class_List* Enemy_Classes() const { return enemies_.get(); }

    // Brings in the computer ships of the current system on arrival (see
    // Load_Map_Objects): appearances due, the groups jobs queued, and, when
    // the system has aged, a fresh roll of its appearance group.
    void Populate_Current_System(bool aged);

private:
    // The definition files of the campaign; false with a line per file that
    // failed. The bitmap effects are not among them: a new campaign and a
    // loaded game each read those once at their own step.
    bool Load_Definitions(const TCampaign& campaign, const TPath_Settings& paths, std::vector<std::string>& errors);
    static void Read_Site_Classes(TGame_State& state, const TPath_Settings& paths);
    // The fighter a carrier (a computer's or the player's) launches: a ship
    // of the unit's enemy class in the carrier's own system, at the
    // difficulty of the game in play.
    std::unique_ptr<TShip> Make_Fighter(const TShip& carrier, const TShip_Component& unit, const std::string& name);

    Game_Random random_;
    TPreset_Model_Reader model_reader_;
    TAI_Script_Cache scripts_;
    // Set by a load, which reads the definitions before the saved ships.
    bool definitions_read_ = false;
    TComputer_Ship_Behaviour behaviour_;
    TSimulation_Context base_;
    TMessage_Port* messages_ = nullptr;
    std::unique_ptr<TEnemy_Class_List> enemies_;
    std::unique_ptr<TPath_Settings> paths_;  // those the definitions were read through
    std::unique_ptr<TLive_World> world_;
};

}  // namespace vantorex
