// The game assembled exactly as the program's entry does it (the display's
// services and the game's, in the main window on the headless platform),
// and a new career of the sample campaign started through its session: every
// port of the world in play, its event context, the character, the session
// and its save ports is bound to the game's own adapter, never left empty
// and never a test's stand-in. A port added to any of them is listed by its
// context's enumeration, so this test fails until the game binds it and the
// table below names the adapter it is bound to.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "campaign/saved_game.h"
#include "foundation/engine_startup.h"
#include "screens/game_session_port.h"
#include "screens/ship_status_points.h"
#include "shell/display_services.h"
#include "shell/frm_main.h"
#include "shell/program.h"
#include "shell/shell_fixture.h"
#include "space/ship.h"
#include "space/ship_behaviour_port.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_list.h"

namespace vantorex {
namespace {

// "" for a function port: bound is all there is to see.
const std::map<std::string, std::string> kGame_Adapters = {
    {"simulation context Random", "Game_Random"},
    {"simulation context Options", "TGame_Options"},
    {"simulation context AI_Scripts", "TAI_Script_Cache"},
    {"simulation context Sound", "TEngine_Sound_Port"},
    {"simulation context View", "TDisplay_View_Port"},
    {"simulation context Meshes", "TScene_Mesh_Port"},
    {"simulation context Textures", "TScene_Texture_Port"},
    {"simulation context Errors", "TCurrent_Error_Reporter"},
    {"simulation context Campaign", "TCampaign_Port_Adapter"},
    {"simulation context Character", "TCharacter_Port_Adapter"},
    {"simulation context Player", "TState_Player_Port"},
    {"simulation context Events", "TCampaign_Event_Port"},
    {"simulation context Objects", "TSpace_Object_List"},
    {"simulation context Components", "TShip_Component_List"},
    {"simulation context Presets", "TCampaign_Preset_Port"},
    {"simulation context Ship_Behaviour", "TComputer_Ship_Behaviour"},
    {"event context Campaign", "TCampaign"},
    {"event context Character", "TCharacter"},
    {"event context World", "TEvent_World_Adapter"},
    {"event context Jobs", "TJob_Board"},
    {"event context Messages", "TGame_Messages"},
    {"event context Options", "TGame_Options"},
    {"character Events", "TCampaign_Events_List"},
    {"character Messages", "TGame_Messages"},
    {"character On_Ratings_Changed", ""},
    {"character On_Experience_Added", ""},
    {"session Live", "TGame_Wiring"},
    {"session Paths", "TPath_Settings"},
    {"session Screens", "TGame_Wiring"},
    {"session Offers", "TGame_Offers"},
    {"session Last_Slot", ""},
    {"session Clock", ""},
    {"session Campaign_Started", ""},
    {"session Save_Ports.Display", "TDisplay_Camera_Port"},
    {"session Save_Ports.Progress", "TGame_Wiring"},
    {"session Save_Ports.Assets", "TGame_Wiring"},
    {"live game Messages", "TGame_Messages"},
    {"computer pilot Fighter_Maker", ""},
    {"computer pilot Chatter", "TSpeech_Table_Chatter"},
};

// Whether the (mangled) type is the class of that name: its name appears
// with its length in front, so "TCampaign" is not "TCampaign_Port_Adapter".
bool Is_Class(const std::type_info& type, const std::string& name) {
    return std::strstr(type.name(), (std::to_string(name.size()) + name).c_str()) != nullptr;
}

class Game_Assembly : public test::Shell_Test {
protected:
    void SetUp() override {
        test::Shell_Test::SetUp();
        Engine_Startup({});
        // Made as the program's entry makes them.
        TProgram_Services services;
        Add_Display_Services(services.Main_Window);
        Add_Game(services.Main_Window);
        services.Main_Window.Game_Objects.Start_Sound_System = [] {};
        services.Main_Window.Game_Objects.Stop_Sound_System = [] {};
        form_ = std::make_unique<TFrm_Main>(platform_, std::move(services.Main_Window));
        form_->Apply_Machine_Options(true);
    }
    void TearDown() override {
        if (form_) form_->FormCloseQuery();
        form_.reset();
        test::Shell_Test::TearDown();
    }

    // A new career of the sample campaign through the running session.
    TGame_State& New_Career() {
        TGame_Session_Port* session = Running_Game_Session();
        if (!session) throw std::runtime_error("no game runs");
        std::vector<std::string> errors;
        if (!session->Create_Campaign({"VeyraReach", 2, "Wayfarer Scout", "Salt and Iron", "Ada Varn"}, errors))
            throw std::runtime_error(errors.empty() ? "no campaign" : errors.front());
        return *session->Game_State();
    }

    platform::Headless_Platform platform_;
    std::unique_ptr<TFrm_Main> form_;
};

TEST_F(Game_Assembly, EveryPortOfTheGameInPlayIsBoundToTheGamesOwnAdapter) {
    ASSERT_NE(Running_Game_Session(), nullptr) << "the game started";
    New_Career();
    const std::vector<TGame_Port> ports = Running_Game_Ports();
    std::vector<std::string> seen;
    for (const TGame_Port& game_port : ports) {
        const TPort_Binding& port = game_port.Port;
        const std::string key = game_port.Owner + " " + std::string(port.Name);
        if (port.Need == TPort_Need::Not_Assembly) continue;
        seen.push_back(key);
        EXPECT_TRUE(port.Bound) << key << " is not bound in the game";
        const auto expected = kGame_Adapters.find(key);
        if (expected == kGame_Adapters.end()) {
            ADD_FAILURE() << key << ": a port the game has now; name the game's adapter it is bound to here";
            continue;
        }
        if (expected->second.empty()) {
            EXPECT_EQ(port.Type, nullptr) << key;
            continue;
        }
        ASSERT_NE(port.Type, nullptr) << key;
        EXPECT_TRUE(Is_Class(*port.Type, expected->second)) << key << " is bound to " << port.Type->name();
    }
    for (const auto& [key, adapter] : kGame_Adapters)
        EXPECT_THAT(seen, ::testing::Contains(key)) << "the game no longer lists " << key;
}

// The game's computer pilot launches fighters from the campaign's own units:
// a fighter unit of the sample campaign goes out from a ship with a bay as
// a ship of the unit's enemy class, in the same system, for the carrier's
// side. A pilot without a
// fighter maker, or with one that makes nothing, keeps every unit in the
// hold.
TEST_F(Game_Assembly, TheGamesComputerPilotLaunchesAFighterOfTheUnitsClass) {
    TGame_State& state = New_Career();
    auto* ship = dynamic_cast<TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
    ASSERT_NE(ship, nullptr);
    TShip_Behaviour_Port* pilot = state.Objects->Context().Ship_Behaviour;
    ASSERT_NE(pilot, nullptr);
    TShip_Component unit;
    unit.Class_Name = "Brood Fighter";
    unit.Level = 1;
    const std::uint16_t unit_id = state.Registry.Add_Component(unit);
    ASSERT_NE(unit_id, 0);
    ship->Fields().Fighter_Bay = 1;
    ASSERT_TRUE(pilot->Launch_Fighter(*ship, *state.Registry.Get_Ship_Component(unit_id)));
    ASSERT_EQ(ship->Fields().Launched_Fighters.size(), 1u);
    auto* fighter = dynamic_cast<TShip*>(state.Objects->Find_By_ID(ship->Fields().Launched_Fighters[0]));
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->Get_Ship_Name(), "Fighter 1");
    EXPECT_TRUE(fighter->Fields().AI_Controlled);
    EXPECT_TRUE(fighter->Fields().Linked);
    EXPECT_EQ(fighter->Fields().Carrier_ID, ship->Get_ID());
    EXPECT_EQ(fighter->Fields().Race_Name, ship->Fields().Race_Name) << "it flies for its carrier's side";
    EXPECT_GT(fighter->Fields().Max_Hull, 0) << "made from the unit's enemy class";
}

// A new career's ship sails with its captain's ratings from the start: the
// sample's captain begins with attack, defence and regeneration ratings
// above nothing, and they are in the ship's statistics before anything
// raises one. Raising a rating then reaches the ship at once, one step a
// command point.
TEST_F(Game_Assembly, ANewCareersShipCarriesItsRatingsAndARaisedRatingReachesItAtOnce) {
    TGame_State& state = New_Career();
    auto* ship = dynamic_cast<TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
    ASSERT_NE(ship, nullptr);
    const TShip_Fields fresh = ship->Fields();
    ship->Recalculate_Ship_Stats();
    const TShip_Fields& now = ship->Fields();
    const auto rating = [&state](Character_Rating r) { return state.Character.Rating(r); };
    ASSERT_GT(rating(Character_Rating::Attack), 0) << "the sample's captain starts with ratings";
    ASSERT_GT(rating(Character_Rating::Energy_Regen), 0);
    EXPECT_EQ(fresh.Attack_Rating, now.Attack_Rating);
    EXPECT_EQ(fresh.Defense_Rating, now.Defense_Rating);
    EXPECT_DOUBLE_EQ(fresh.Hull_Regeneration, now.Hull_Regeneration);
    EXPECT_DOUBLE_EQ(fresh.Armor_Regeneration, now.Armor_Regeneration);
    EXPECT_DOUBLE_EQ(fresh.Shield_Regeneration, now.Shield_Regeneration);
    EXPECT_DOUBLE_EQ(fresh.Energy_Regeneration, now.Energy_Regeneration);
    EXPECT_GE(fresh.Energy_Regeneration, rating(Character_Rating::Energy_Regen) - 1e-9);

    constexpr int kHull_Regen = 4;
    for (int point = 0; point < 2; ++point) {
        const double before = ship->Fields().Hull_Regeneration;
        state.Character.Unspent_Command_Points = 1;
        ASSERT_TRUE(Spend_Command_Point(state.Character, kHull_Regen));
        EXPECT_NEAR(ship->Fields().Hull_Regeneration - before, state.Character.Rating_Steps[kHull_Regen - 1], 1e-9)
            << "command point " << point + 1;
    }
}

}  // namespace
}  // namespace vantorex
