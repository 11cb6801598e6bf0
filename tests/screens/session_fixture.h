/*
 * Builds a two-system career and the ports a TGame_Session talks to. TSession_Fixture writes
 * Vega's map file into a scratch folder, wires TTest_Live_Game, TRecording_Screens and
 * TRecording_Offers into one setup and makes the session; Start_Career queues Make_Game's state
 * and creates the campaign through the session, and Frames drives ticks on the fixture's clock.
 * TTest_Live_Game adopts each state it is given and points the world context, the player port and
 * the event context at its parts. TLive_Sample_Session instead runs the real live game over the
 * shipped sample campaign, collecting the errors it reports.
 */
#pragma once
// A career of two systems for the game session's tests: Sol (map 1) and
// Vega (map 2), one link each way, their map files in a scratch game folder,
// the player's ship in Sol with components aboard and one held, and
// recording stand-ins for the live game, the screens and the offers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/event_context.h"
#include "campaign/game_assembly.h"
#include "campaign/map_file.h"
#include "campaign/save_slots.h"
#include "campaign/saved_game.h"
#include "campaign/saved_game_fixture.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/path_settings.h"
#include "screens/game_session.h"
#include "screens/game_session_live.h"
#include "space/player_port.h"
#include "space/ship.h"
#include "space/support/test_world.h"

namespace vantorex::test {

// Probes are test objects registered under the asteroid kind, which keeps them apart from the
// planets when Probe searches the list.
inline constexpr std::uint8_t kProbe_Kind = static_cast<std::uint8_t>(Space_Object_Kind::Asteroid);

class TState_Player : public TPlayer_Port {
public:
    const std::uint16_t* ID = nullptr;
    // Reads through a pointer into the adopted state, so a changed Player_Ship_ID shows at once;
    // with no state adopted it answers 0.
    std::uint16_t Player_Ship_ID() const override { return ID ? *ID : 0; }
};

class TRecording_Screens : public TSession_Screens_Port {
public:
    bool Dialog_Open = false;
    int Frames = 0;
    int Fades = 0;
    std::vector<int> Percents;
    std::vector<std::string> Announcements, Errors, Music, HUD;
    int Progress_Closed = 0;
    // How many times the progress box had been closed when the HUD buttons
    // were last shown; -1 while they have not been.
    int Main_Buttons_Shown_After_Close = -1;
    int Graphics_Reloads = 0;
    std::uint16_t Followed = 0;

    // Run by each progress step, as a progress box that draws whole frames
    // would tick the game.
    std::function<void()> On_Progress;

    // Logs each percent in order, then runs the hook, so a test can act between progress steps.
    void Show_Progress(std::string_view, int percent) override {
        Percents.push_back(percent);
        if (On_Progress) On_Progress();
    }
    bool Is_Dialog_Open() const override { return Dialog_Open; }
    void Every_Frame(int) override { ++Frames; }
    void Fade_HUD_Messages() override { ++Fades; }
    void Add_HUD_Message(const std::string& text, std::uint32_t) override { HUD.push_back(text); }
    void Set_Announcement(const std::string& text, std::uint32_t) override { Announcements.push_back(text); }
    void Show_Error(const std::string& text) override { Errors.push_back(text); }
    void Close_Progress() override { ++Progress_Closed; }
    // Records the close count at this moment: 1 means the buttons came after one close of the
    // progress box, 0 that they came before any.
    void Show_Main_Buttons() override { Main_Buttons_Shown_After_Close = Progress_Closed; }
    void Stop_Music() override { Music.push_back("stop"); }
    void Play_Music(const std::string& file) override { Music.push_back(file); }
    void Follow_Player_Ship(std::uint16_t id) override { Followed = id; }
    void Reload_System_Graphics() override { ++Graphics_Reloads; }
};

class TRecording_Offers : public TGame_Offers_Port {
public:
    std::vector<std::string> Cleared;
    void Clear_Store_Offers() override { Cleared.push_back("store"); }
    void Clear_Shipyard_Offers() override { Cleared.push_back("shipyard"); }
    void Clear_Job_Offers() override { Cleared.push_back("jobs"); }
};

// The live game over a test world: adopts states, wires the context to them.
class TTest_Live_Game : public TLive_Game_Port {
public:
    // Paths is held by reference and must outlive this object; in both fixtures it is declared
    // before the live game.
    explicit TTest_Live_Game(const TPath_Settings& paths) : Paths(paths) {
        World.List.reset();  // the state's list is the one in play
        World.Context.Player = &Player;
    }
    TGame_State* State() override { return state_.get(); }
    // Takes ownership of the state, destroying any earlier one, and repoints the world context,
    // player port and event context at its parts before attaching the event context to the
    // campaign's events.
    void Adopt(std::unique_ptr<TGame_State> state) {
        state_ = std::move(state);
        World.Context.Objects = state_->Objects.get();
        World.Context.Components = &state_->Registry;
        World.Context.Options = &state_->Options;
        Player.ID = &state_->Player_Ship_ID;
        Events.Campaign = &state_->Campaign;
        Events.Character = &state_->Character;
        Events.Options = &state_->Options;
        state_->Campaign.Events.Attach(&Events);
    }
    // Clears the pointers Adopt set into the freed state; the event context's pointers are left as
    // they were.
    void Drop_State() override {
        state_.reset();
        World.Context.Objects = nullptr;
        World.Context.Components = nullptr;
        Player.ID = nullptr;
    }
    // Folder, import file and level are recorded on every call, before any outcome is chosen.
    bool Create_Campaign(const TNew_Game_Choice& choice, int level, const std::filesystem::path& import_file,
                         const TSave_Ports&, std::vector<std::string>& errors) override {
        Created_Choices.push_back(choice.Campaign_Folder);
        Imports.push_back(import_file);
        Created_Levels.push_back(level);
        for (const std::string& line : Creation_Errors) errors.push_back(line);
        // A creation that shows its own list of reasons hands none back.
        if (!Shown_Creation_Errors.empty())
            Display_Error_List(Shown_Creation_Errors, Error_Headers::Creating_Campaign, "");
        // Fails when no state was queued, any error was listed, or the errors were shown instead;
        // only then is the queued state adopted, which empties Next_Created.
        if (!Next_Created || !errors.empty() || !Shown_Creation_Errors.empty()) return false;
        Adopt(std::move(Next_Created));
        return true;
    }
    // Loads through the world context; a Game_Error becomes the error text and Adopt is skipped,
    // so the current state stays in play.
    bool Load_Game(int slot, const TSave_Ports& ports, std::string& error) override {
        try {
            Adopt(Load_Game_From_Slot(vantorex::Game_Folder(Paths), Slot_Folder(Paths, slot), World.Context, ports));
            return true;
        } catch (const Game_Error& caught) {
            error = caught.what();
            return false;
        }
    }
    // Records only whether the population was aged; nothing is put into the system.
    void Populate_Current_System(bool aged) override { Populations.push_back(aged); }
    void Spawn_Due_Appearances() override { ++Spawns; }
    void Clear_Last_Job_Site() override { ++Job_Site_Clears; }
    int Job_Site_Clears = 0;

    const TPath_Settings& Paths;
    testing::TTest_World World;
    TState_Player Player;
    TEvent_Context Events;
    std::unique_ptr<TGame_State> Next_Created;
    std::vector<std::string> Creation_Errors;
    std::vector<std::string> Shown_Creation_Errors;
    std::vector<std::string> Created_Choices;
    std::vector<int> Created_Levels;
    std::vector<std::filesystem::path> Imports;
    std::vector<bool> Populations;
    int Spawns = 0;

private:
    std::unique_ptr<TGame_State> state_;
};

// Name and class name are the same, with a structure tonnage of 10 and every other field as
// default-built.
inline TShip_Component Named_Component(const std::string& name) {
    TShip_Component component;
    component.Name = name;
    component.Class_Name = name;
    component.Tonnage_Structure = 10;
    return component;
}

// here fills the link's Second point and there its First, the reverse of the field order; every
// link made here is numbered 1.
inline std::unique_ptr<TCampaign_Map_Connection> Link(int destination, std::uint8_t type, D3DVECTOR here,
                                                       D3DVECTOR there) {
    auto link = std::make_unique<TCampaign_Map_Connection>();
    link->Connection_Number = 1;
    link->Destination_Map_Number = static_cast<std::uint16_t>(destination);
    link->Second_X = here.x, link->Second_Y = here.y, link->Second_Z = here.z;
    link->First_X = there.x, link->First_Y = there.y, link->First_Z = there.z;
    link->Warp_Link_Type = type;
    return link;
}

// Sol's link to Vega lies at (100, 0) and arrives at (-50, 0); Vega's link
// to Sol lies at (-70, 0) and arrives at (80, 0).
inline void Two_Systems(TCampaign& campaign) {
    campaign.Campaign_File_Name = "campaign.dat";
    const char* names[] = {"Sol", "Vega"};
    const char* shown[] = {"Sol System", "Vega Reach"};
    // Map m takes the m-th entry of each name array, so Sol is map 1 and Vega map 2.
    for (int m = 1; m <= 2; ++m) {
        auto map = std::make_unique<TCampaign_Map>();
        map->Map_Number = static_cast<std::uint16_t>(m);
        map->Name = names[m - 1];
        map->Display_Name = shown[m - 1];
        // Music files follow the internal name: Sol.ogg and Vega.ogg.
        map->Music_Filename = std::string(names[m - 1]) + ".ogg";
        if (m == 1) map->Connections.Add(Link(2, 1, {100, 0, 0}, {-50, 0, 0}));
        else map->Connections.Add(Link(1, 1, {-70, 0, 0}, {80, 0, 0}));
        campaign.Maps.Add(std::move(map));
    }
    campaign.Set_Current_Location(1, "Sol", "Sol System", 0, 0, 0);
    // Entering Vega pays 100 credits.
    TCampaign_Event welcome;
    welcome.Name = "Welcome to Vega";
    welcome.Enabled = true;
    welcome.Add_Trigger(27, "Vega");
    welcome.Add_Result(19, "100");
    campaign.Events.Add_Event_Copy(welcome);
}

struct TSession_Fixture : ::testing::Test {
    // Paths is built from Scratch, which member order sets up first.
    TSession_Fixture() : Paths(Scratch.Path() / "content", Scratch.Path() / "user") {
        Register_Ship_Kind();
        // The game folder must exist before Write_Vega saves into it.
        std::filesystem::create_directories(Game_Folder());
        Write_Vega();
        Setup.Live = &Live;
        Setup.Paths = &Paths;
        Setup.Screens = &Screens;
        Setup.Offers = &Offers;
        // Read through lambdas, so a test that changes Last_Slot or Now later is seen by the
        // session.
        Setup.Last_Slot = [this] { return Last_Slot; };
        Setup.Clock = [this] { return Now; };
        Session = std::make_unique<TGame_Session>(Setup);
    }
    ~TSession_Fixture() override {
        // The session goes before the state it may still point into, and only then does the live
        // game drop that state.
        Session.reset();
        Live.Drop_State();
    }

    std::filesystem::path Game_Folder() const { return vantorex::Game_Folder(Paths); }
    std::filesystem::path Slot(int n) const { return Slot_Folder(Paths, n); }

    // Vega's file: a planet and five components of its own (IDs 1 .. 5).
    void Write_Vega() {
        // Built on the live world's context and discarded after saving; only the file remains.
        TSpace_Object_List objects(Live.World.Context);
        auto planet = std::make_unique<testing::TTest_Object>(kPlanet_Kind, &Live.World.Context);
        planet->Set_Position(300, 300, 0);
        objects.Add_Object(std::move(planet));
        TShip_Component_List registry;
        for (int i = 1; i <= 5; ++i) registry.Add_Component(Named_Component("Vega " + std::to_string(i)));
        // Named for Vega's map number, 2.
        Save_Map_File(Game_Folder() / "2.map", 0, objects, registry);
    }

    // The career as creation hands it over: the ship Kestrel in Sol at
    // (95, 0), 5 from the link, with a laser and a shield aboard, a record
    // of a component that is gone, and ore in the hand (ID 3).
    std::unique_ptr<TGame_State> Make_Game() {
        auto state = std::make_unique<TGame_State>(Live.World.Context);
        Two_Systems(state->Campaign);
        state->Campaign_Folder = "Campaigns\\Frontier\\";
        state->Map_File_Name = "1.map";
        state->Character.Credits = 1000;
        // Sol Pod is registered but has no inventory record on the ship.
        state->Registry.Add_Component(Named_Component("Laser"));
        state->Registry.Add_Component(Named_Component("Shield"));
        state->Registry.Add_Component(Named_Component("Ore"));
        state->Registry.Add_Component(Named_Component("Sol Pod"));

        auto planet = std::make_unique<testing::TTest_Object>(kPlanet_Kind, &Live.World.Context);
        planet->Set_Position(-200, 40, 0);
        state->Objects->Add_Object(std::move(planet));
        auto probe = std::make_unique<testing::TTest_Object>(kProbe_Kind, &Live.World.Context);
        probe->Set_Position(400, 400, 0);
        state->Objects->Add_Object(std::move(probe));

        auto ship = std::make_unique<TShip>(&Live.World.Context);
        ship->Fields().Class_Texts[0] = "Kestrel";
        ship->Fields().Hull = 80;
        ship->Fields().Max_Speed = 0;  // holds still, even outside the play area
        ship->Set_Position(95, 0, 0);
        ship->Inventory().Inventory_Add(1, 1, 1, 0, 1, Inventory_Section_Hull);
        ship->Inventory().Inventory_Add(2, 2, 0, 0, 2, Inventory_Section_Armor);
        ship->Inventory().Inventory_Add(9, 3, 0, 0, 0, Inventory_Section_Cargo);
        // The ID the object list assigns is the one the player port and Player use for lookups.
        state->Player_Ship_ID = state->Objects->Add_Object(std::move(ship));
        return state;
    }

    // A new career through the session, with Ore held.
    void Start_Career() {
        Live.Next_Created = Make_Game();
        std::vector<std::string> errors;
        // The session asks the live game to create the campaign, which adopts Next_Created, so
        // Make_Game must be queued first; holding ID 3 needs that adopted state and so comes
        // after.
        ASSERT_TRUE(Session->Create_Campaign({"Frontier", 2, "Scout", "Kestrel", "Ada"}, errors));
        ASSERT_TRUE(Session->Hand().Hold(3));
    }

    // Frames of `ms` each.
    void Frames(int count, int ms = 20, bool dialog_open = false) {
        for (int i = 0; i < count; ++i) {
            // Frames(3) from 1000 leaves Now at 1060 before the third tick returns.
            Now += static_cast<std::uint32_t>(ms);
            Session->Game_Tick(dialog_open);
        }
    }

    TGame_State& State() { return *Live.State(); }
    TSpace_Object* Player_Object() { return State().Objects->Find_By_ID(State().Player_Ship_ID); }
    TShip* Player() { return dynamic_cast<TShip*>(Player_Object()); }
    // Returns the first test object of the probe kind in list order, or null when there is none.
    testing::TTest_Object* Probe() {
        for (int i = 1; i <= State().Objects->Count(); ++i)
            if (auto* object = dynamic_cast<testing::TTest_Object*>(State().Objects->Get_Object_At(i)))
                if (object->Get_Kind() == kProbe_Kind) return object;
        return nullptr;
    }
    // Names of the components the ship's inventory points at, in record order.
    std::vector<std::string> Aboard() {
        std::vector<std::string> names;
        TShip* ship = Player();
        for (int i = 1; ship && i <= ship->Inventory().Get_Inventory_Count(); ++i) {
            const TShip_Component* component = ship->Inventory().Get_Inventory_Component(State().Registry, i);
            // A record whose component the registry lacks shows as "(none)", keeping one entry per
            // record.
            names.push_back(component ? component->Name : "(none)");
        }
        return names;
    }
    std::string Held_Name() {
        const TShip_Component* held = Session->Hand().Held(State().Registry);
        // An empty name stands for nothing held.
        return held ? held->Name : "";
    }

    TScratch_Folder Scratch;
    // Registered while the fixture lives and declared before Live, so both kinds exist before any
    // state is built.
    TScoped_Space_Object_Kind Planets{kPlanet_Kind, testing::Make_Test_Object<kPlanet_Kind>};
    TScoped_Space_Object_Kind Probes{kProbe_Kind, testing::Make_Test_Object<kProbe_Kind>};
    TPath_Settings Paths;
    TTest_Live_Game Live{Paths};
    TRecording_Screens Screens;
    TRecording_Offers Offers;
    TGame_Session_Setup Setup;
    std::unique_ptr<TGame_Session> Session;
    int Last_Slot = 0;
    std::uint32_t Now = 1000;
};

// A new career of the sample campaign in the real live game, driven by the
// session on a clock of its own; errors the game reports are collected.
struct TLive_Sample_Session : ::testing::Test {
    // Content comes from the source tree's shipped content, while saves go to a scratch user
    // folder.
    TLive_Sample_Session() : Paths(std::filesystem::path(VANTOREX_SOURCE_DIR) / "content", User.Path()) {
        Setup.Live = &Live;
        Setup.Paths = &Paths;
        Setup.Screens = &Screens;
        Setup.Clock = [this] { return Now; };
        Session = std::make_unique<TGame_Session>(Setup);
    }
    // Only the session is reset here; the other members then go in reverse order of declaration.
    ~TLive_Sample_Session() override { Session.reset(); }

    void Start_Career() {
        std::vector<std::string> errors;
        ASSERT_TRUE(
            Session->Create_Campaign({"VeyraReach", 2, "Wayfarer Scout", "Salt and Iron", "Ada Varn"}, errors))
            << (errors.empty() ? "" : errors.front());
    }
    // Frames of 20 ms.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Now += 20;
            Session->Game_Tick(false);
        }
    }

    TCollecting_Error_Reporter Reports;
    // Declared after Reports, so the collector exists before it is put in place and outlives its
    // removal.
    TScoped_Error_Reporter Scoped{Reports};
    TScratch_Folder User;
    TPath_Settings Paths;
    TLive_Game Game{5};
    TRecording_Screens Screens;
    // Declared after Game, Paths and Screens, which it is built over.
    TLive_Game_Adapter Live{Game, Paths, &Screens};
    std::uint32_t Now = 1000;
    TGame_Session_Setup Setup;
    std::unique_ptr<TGame_Session> Session;
};

}  // namespace vantorex::test
