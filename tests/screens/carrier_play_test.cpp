// A carrier launches its fighters, played through the real game: a career
// of the sample campaign is saved with a Skarn Brood Carrier of the
// campaign's own enemy classes waiting 70 from the new captain's
// ship. Loaded, the carrier sees the ship within its fighters'
// attack range and sends out its two Brood Fighters, one every two seconds:
// a walk of the enemies in reach ("Next Target (Enemy)") then finds two
// hostile ships that were not there before, and the system holds more
// objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "campaign/game_assembly.h"
#include "campaign/saved_game.h"
#include "foundation/error_reports.h"
#include "foundation/path_settings.h"
#include "screens/game_session.h"
#include "screens/game_session_live.h"
#include "space/enemy_outfitting.h"
#include "space/enemy_ship_maker.h"
#include "space/inventory_list.h"
#include "space/map_ship_maker.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/space_object_list.h"
#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::TState_Line;

class Display_Carrier_Play_Test : public test::Game_Play_Test {};

constexpr int kEnemy_Walk = 6;
constexpr const char* kCarrier_Class = "Skarn Brood Carrier";
constexpr int kCarrier_Fighters = 2;

// A new career saved into slot 1 with the carrier 70 to the side of the
// player's ship; the carrier's ID.
std::uint16_t Save_Career_Beside_A_Carrier(const fs::path& user_folder) {
    TCollecting_Error_Reporter reports;
    TScoped_Error_Reporter scoped(reports);
    TPath_Settings paths(test::kSample_Content, user_folder);
    // The models as the game reads them, so that the save holds the
    // campaign's presets whole.
    TLive_Game game(5, [](const std::string& model, std::string& bytes) {
        std::ifstream in(test::kSample_Content / "Campaigns/VeyraReach/xfiles" / model, std::ios::binary);
        if (!in) return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    });
    TLive_Game_Adapter live(game, paths);
    TGame_Session_Setup setup;
    setup.Live = &live;
    setup.Paths = &paths;
    TGame_Session session(setup);
    std::vector<std::string> errors;
    EXPECT_TRUE(session.Create_Campaign({"VeyraReach", 2, "Wayfarer Scout", "Salt and Iron", "Ada Varn"}, errors))
        << (errors.empty() ? "" : errors.front());
    TGame_State* state = session.Game_State();
    if (!state) return 0;
    const TSpace_Object* player = state->Objects->Find_By_ID(state->Player_Ship_ID);
    if (!player) {
        ADD_FAILURE() << "no player's ship";
        return 0;
    }
    TEnemy_Ship_Maker ships(*state->Objects, TEnemy_Outfit_Settings{game.Enemy_Classes(), state->Options.Difficulty});
    TMap_Ship_Request request;
    request.Enemy_Class_Name = kCarrier_Class;
    request.Name = kCarrier_Class;
    request.X = player->Position().x + 70;
    request.Y = player->Position().y;
    request.Z = player->Position().z;
    request.Build_Model = false;
    const std::uint16_t carrier = ships.Create_Enemy_Ship_For_Map(request, errors);
    EXPECT_NE(carrier, 0) << (errors.empty() ? "" : errors.back());
    if (const auto* made = dynamic_cast<const TShip*>(state->Objects->Find_By_ID(carrier))) {
        EXPECT_EQ(made->Fields().Fighter_Bay, static_cast<std::uint16_t>(kCarrier_Fighters)) << "its bay";
        int units = 0;
        const TInventory_List& hold = made->Fields().Inventory;
        for (int i = 1; i <= hold.Get_Inventory_Count(); ++i)
            if (const TShip_Component* c = hold.Get_Inventory_Component(state->Registry, i))
                units += c->Has_Working_Effect(static_cast<int>(Effect_Type::Is_Unit));
        EXPECT_EQ(units, kCarrier_Fighters) << "its fighter units in the hold";
    }
    std::string error;
    EXPECT_TRUE(session.Save_To_Slot(1, "A carrier nearby", error)) << error;
    return carrier;
}

// "Next Target (Enemy)" (Y) pressed again and again, a state line after
// each: every hostile ship in reach is targeted in turn.
std::string Walk_The_Enemies() {
    std::string script;
    for (int i = 0; i < kEnemy_Walk; ++i) script += "key Y\nstate state.txt\n";
    return script;
}

std::set<long long> Targets(const std::vector<TState_Line>& states, std::size_t from) {
    std::set<long long> ids;
    for (std::size_t i = from; i < from + kEnemy_Walk && i < states.size(); ++i)
        if (states[i].Target != 0) ids.insert(states[i].Target);
    return ids;
}

TEST_F(Display_Carrier_Play_Test, ABroodCarrierLaunchesItsTwoFightersAtACaptainWithinReach) {
    const std::uint16_t carrier = Save_Career_Beside_A_Carrier(Folder() / "user");
    if (HasFailure() || carrier == 0) return;
    const auto run = Play(
        std::string(test::kLoad_Slot_1_Script) +
        "wait flight\n"
        "state state.txt\n" +
        Walk_The_Enemies() +
        // Two launches' time, two seconds apart.
        "frames 260\n"
        "state state.txt\n" +
        Walk_The_Enemies() + "key F8\nframes 2\nshot fighters.png\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), static_cast<std::size_t>(2 + 2 * kEnemy_Walk));

    const TState_Line& loaded = states[0];
    const TState_Line& launched = states[1 + kEnemy_Walk];
    EXPECT_EQ(loaded.Map, "Haldenport");
    const std::set<long long> before = Targets(states, 1);
    const std::set<long long> after = Targets(states, 2 + kEnemy_Walk);
    EXPECT_TRUE(before.contains(carrier)) << "the carrier is in reach";
    EXPECT_TRUE(after.contains(carrier)) << "and stays";
    std::set<long long> new_enemies;
    for (const long long id : after)
        if (!before.contains(id)) new_enemies.insert(id);
    std::string walk;
    for (const std::string& line : test::Read_Lines(Folder() / "state.txt")) walk += "\n" + line;
    EXPECT_EQ(new_enemies.size(), static_cast<std::size_t>(kCarrier_Fighters))
        << "its fighters, hostile and in reach:" << walk;
    EXPECT_GE(launched.Objects, loaded.Objects + kCarrier_Fighters);
    EXPECT_GT(launched.Hull, 0) << "the captain lives to see them";
    EXPECT_TRUE(fs::exists(Folder() / "fighters.png"));
}

}  // namespace
}  // namespace vantorex
