// The change of system: what travels with the player, what is written, and
// how a failing file stops the warp without losing anything.

#include <gtest/gtest.h>

#include <fstream>

#include "campaign/game_folder.h"
#include "foundation/atomic_file.h"
#include "session_fixture.h"
#include "support/debug_trace.h"

namespace vantorex::test {
namespace {

namespace fs = std::filesystem;

struct Map_Change_Test : TSession_Fixture {
    // The session again, with the setup as the test changed it.
    void Renew_Session() { Session = std::make_unique<TGame_Session>(Setup); }
    void Begin() {
        Start_Career();
        Session->Game_Tick(false);
    }
    // The warp-out flash takes 40 steps; the change follows its end.
    void Warp() { Frames(45); }

    // What a system's file holds: object kinds and component names.
    struct TSystem_File {
        std::vector<int> Kinds;
        std::vector<std::string> Components;
    };
    TSystem_File Read(const fs::path& file) {
        TSpace_Object_List objects(Live.World.Context);
        TShip_Component_List registry;
        Load_Map_File(file, objects, registry);
        TSystem_File result;
        for (int i = 1; i <= objects.Count(); ++i) result.Kinds.push_back(objects.Get_Object_At(i)->Get_Kind());
        for (int id = 1; id <= registry.Get_Component_Count(); ++id)
            if (const TShip_Component* component = registry.Get_Ship_Component(id))
                result.Components.push_back(component->Name);
        return result;
    }
};

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

TEST_F(Map_Change_Test, ShipComponentsAndHandArriveTheSystemLeftIsSavedAndTheGameAutosaved) {
    Begin();
    // Sol's planet, ID 1, is targeted as the ship leaves.
    ASSERT_NE(Player(), nullptr);
    Player()->Set_Target_ID(1);
    Warp();
    const TMap_Change_Result& change = Session->Last_Map_Change();
    EXPECT_TRUE(change.Moved);
    EXPECT_TRUE(change.Autosaved);
    EXPECT_EQ(change.Error, "");

    // In Vega, at the link's arrival point, with everything aboard.
    EXPECT_EQ(State().Campaign.Current_Location.Map_Number, 2);
    EXPECT_EQ(State().Campaign.Current_Location.Map_Name, "Vega");
    EXPECT_EQ(State().Map_File_Name, "2.map");
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Get_Ship_Name(), "Kestrel");
    EXPECT_FLOAT_EQ(Player()->Position().x, -50);
    EXPECT_FLOAT_EQ(Player()->Position().y, 0);
    // The record of a component that was gone is not renumbered onto one of
    // Vega's own.
    EXPECT_THAT(Aboard(), ElementsAre("Laser", "Shield"));
    EXPECT_EQ(Held_Name(), "Ore");
    EXPECT_GT(Player()->Fields().Warp_Value, 0);
    EXPECT_EQ(Screens.Followed, State().Player_Ship_ID);
    // Vega's planet has ID 1 as well: the ship arrives targeting nothing.
    ASSERT_NE(State().Objects->Find_By_ID(1), nullptr);
    EXPECT_EQ(Player()->Get_Target_ID(), 0);

    // Sol is written without the ship and without what it took along.
    const TSystem_File sol = Read(Game_Folder() / "1.map");
    EXPECT_THAT(sol.Kinds, UnorderedElementsAre(kPlanet_Kind, kProbe_Kind));
    EXPECT_THAT(sol.Components, ElementsAre("Sol Pod"));

    // Slot 10 holds the game in Vega.
    EXPECT_EQ(Read_Game_Id_Description(Slot(kAutosave_Slot)), "Autosave - Vega Reach");
    EXPECT_EQ(Check_Game_Folder(Slot(kAutosave_Slot)).Map_File_Name, "2.map");
    // The arrival flash had begun when the game was saved: a game resumed
    // from the autosave shows the ship flashing in.
    {
        TSpace_Object_List objects(Live.World.Context);
        TShip_Component_List registry;
        Load_Map_File(Slot(kAutosave_Slot) / "2.map", objects, registry);
        const TShip* saved = nullptr;
        for (int i = 1; i <= objects.Count() && !saved; ++i)
            saved = dynamic_cast<const TShip*>(objects.Get_Object_At(i));
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->Fields().Warp_Flash_State, 1);
        EXPECT_EQ(saved->Fields().Warp_Flash_Level, 20.0);
        // The file keeps no hand: the ore held through the warp is in the
        // saved hold, so a resumed game has it.
        std::vector<std::string> saved_aboard;
        for (int i = 1; i <= saved->Inventory().Get_Inventory_Count(); ++i)
            if (const TShip_Component* c = saved->Inventory().Get_Inventory_Component(registry, i))
                saved_aboard.push_back(c->Name);
        EXPECT_THAT(saved_aboard, ElementsAre("Laser", "Shield", "Ore"));
    }
    EXPECT_THAT(Aboard(), ElementsAre("Laser", "Shield")) << "and in play it is still in the hand";
    EXPECT_EQ(Held_Name(), "Ore");
    EXPECT_EQ(Player()->Fields().Warp_Flash_State, 1) << "and it flashes in again once the system is shown";

    // The campaign heard it (trigger 27 pays 100), Vega's ships came in (its
    // file is from stardate 0, so it has aged), and the screens showed it.
    EXPECT_EQ(State().Character.Credits, 1100);
    EXPECT_THAT(Live.Populations, ElementsAre(true));
    EXPECT_THAT(Screens.Announcements, ElementsAre("Vega Reach"));
    EXPECT_EQ(Screens.Music.back(), "Vega.ogg");
    EXPECT_EQ(Screens.Graphics_Reloads, 1);
    EXPECT_EQ(Screens.Percents.back(), 100);
    EXPECT_GE(Screens.Progress_Closed, 1);
    EXPECT_EQ(Screens.Main_Buttons_Shown_After_Close, Screens.Progress_Closed)
        << "the HUD buttons the progress box hid come back once it is closed";
}

TEST_F(Map_Change_Test, TheShipJustArrivedIsHeldOffEveryLinkForTwentySeconds) {
    Begin();
    Warp();
    ASSERT_EQ(State().Campaign.Current_Location.Map_Number, 2);
    Player()->Set_Position(-70, 0, 0);  // on Vega's link back to Sol
    const int cool_down_steps = Player()->Fields().Warp_Value / 20;
    Frames(cool_down_steps);
    EXPECT_FALSE(Session->Tick().Warp_Pending());
    Frames(1);
    EXPECT_TRUE(Session->Tick().Warp_Pending());
    EXPECT_EQ(Session->Tick().Destination().Map_Number, 1);
}

struct Failure {
    const char* name;
    std::function<void(Map_Change_Test&)> arrange;
};

class Failed_Map_Change : public Map_Change_Test, public ::testing::WithParamInterface<Failure> {};

TEST_P(Failed_Map_Change, StopsTheWarpPutsEverythingBackAndSkipsTheAutosave) {
    GetParam().arrange(*this);
    Begin();
    const std::uint16_t objects_before = static_cast<std::uint16_t>(State().Objects->Count());
    Warp();

    const TMap_Change_Result& change = Session->Last_Map_Change();
    EXPECT_FALSE(change.Moved);
    EXPECT_FALSE(change.Autosaved);
    EXPECT_NE(change.Error, "");
    ASSERT_EQ(Screens.Errors.size(), 1u);
    EXPECT_NE(Screens.Errors[0].find(change.Error), std::string::npos) << "the player is told why";

    // Still in Sol, everything as it was.
    EXPECT_EQ(State().Campaign.Current_Location.Map_Number, 1);
    EXPECT_EQ(State().Map_File_Name, "1.map");
    EXPECT_EQ(State().Objects->Count(), objects_before);
    EXPECT_NE(Probe(), nullptr);
    ASSERT_NE(Player(), nullptr);
    EXPECT_FLOAT_EQ(Player()->Position().x, 95);
    EXPECT_THAT(Aboard(), ElementsAre("Laser", "Shield"));
    EXPECT_EQ(Held_Name(), "Ore");
    EXPECT_NE(State().Registry.Get_Ship_Component(4), nullptr);
    EXPECT_EQ(State().Registry.Get_Ship_Component(4)->Name, "Sol Pod");
    EXPECT_FALSE(Session->Player_Dead());

    // No autosave, no arrival.
    EXPECT_FALSE(fs::exists(Slot(kAutosave_Slot)));
    EXPECT_EQ(State().Character.Credits, 1000);
    EXPECT_TRUE(Live.Populations.empty());
    EXPECT_TRUE(Screens.Announcements.empty());
    EXPECT_EQ(Screens.Main_Buttons_Shown_After_Close, Screens.Progress_Closed) << "the HUD buttons come back";
    // And it does not try again at once.
    EXPECT_GT(Player()->Fields().Warp_Value, 0);
    EXPECT_FALSE(Session->Tick().Warp_Pending());
}

void Write_Bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Read_Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

INSTANTIATE_TEST_SUITE_P(
    Files, Failed_Map_Change,
    ::testing::Values(
        Failure{"SystemLeftCannotBeWritten",
                [](Map_Change_Test& t) {
                    t.Setup.Save_Ports.Before_File_Write = [](const fs::path& file) {
                        return !(file.filename() == "1.map" && file.string().find("CurrGame") != std::string::npos);
                    };
                    t.Renew_Session();
                }},
        Failure{"SystemEnteredIsMissing", [](Map_Change_Test& t) { fs::remove(t.Game_Folder() / "2.map"); }},
        Failure{"SystemEnteredIsGarbage",
                [](Map_Change_Test& t) { Write_Bytes(t.Game_Folder() / "2.map", "not a system at all"); }},
        // The objects read well, so Vega's planet had replaced Sol's objects
        // before its registry failed: Sol is read back from the file just
        // written.
        Failure{"SystemEnteredRegistryIsCutShort",
                [](Map_Change_Test& t) {
                    const fs::path file = t.Game_Folder() / "2.map";
                    const std::string bytes = Read_Bytes(file);
                    Write_Bytes(file, bytes.substr(0, bytes.size() - 6));
                }}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST_F(Map_Change_Test, AFailedAutosaveLeavesThePlayerArrivedAndTheOldAutosaveWhole) {
    Save_Game_To_Slot(Game_Folder(), Slot(kAutosave_Slot), *Make_Game(), "Older", {});
    Setup.Save_Ports.Before_File_Write = [](const fs::path& file) {
        return file.string().find("slot10") == std::string::npos;
    };
    Renew_Session();
    Begin();
    Warp();
    const TMap_Change_Result& change = Session->Last_Map_Change();
    EXPECT_TRUE(change.Moved);
    EXPECT_FALSE(change.Autosaved);
    EXPECT_NE(change.Error.find("autosave"), std::string::npos);
    EXPECT_EQ(Screens.Errors.size(), 1u);
    EXPECT_EQ(State().Campaign.Current_Location.Map_Number, 2);
    EXPECT_EQ(State().Character.Credits, 1100);
    EXPECT_EQ(Read_Game_Id_Description(Slot(kAutosave_Slot)), "Older");
}

// The system left goes into the game folder without a wait for the disk:
// from the ship leaving to the system entered being read no frame of the
// progress box waits; the game folder's waits come once slot 10 is in place.
// Every file of slot 10 still costs its one wait before the swap.
TEST_F(Map_Change_Test, TheSystemLeftIsWrittenWithoutWaitingForTheDisk) {
    Begin();
    Screens.Percents.clear();
    std::vector<std::uint64_t> waits_at;  // the disk's waits so far at each percentage
    Screens.On_Progress = [&] { waits_at.push_back(Disk_Flushes()); };
    const std::uint64_t before = Disk_Flushes();
    Warp();
    const std::uint64_t after = Disk_Flushes();
    Screens.On_Progress = nullptr;
    ASSERT_TRUE(Session->Last_Map_Change().Autosaved);
    // The change's own steps, then the autosave's (10, 20, 30).
    ASSERT_THAT(Screens.Percents, ElementsAre(0, 10, 20, 40, 60, 70, 10, 20, 30, 100));
    EXPECT_EQ(waits_at[3] - waits_at[2], 0u) << "the system left written";
    EXPECT_EQ(waits_at[4] - waits_at[3], 0u) << "the system entered read";
    std::uint64_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Slot(kAutosave_Slot))) ++files;
    // Each file of slot 10 and its staging folder, the swap's folder, then
    // the system left and the game folder.
    EXPECT_EQ(after - before, files + 2 + 2);
    EXPECT_EQ(Read(Game_Folder() / "1.map").Components, std::vector<std::string>{"Sol Pod"});
}

// The "Change Maps" trace names each step as it begins, and the progress
// box passes 10 once what the ship carries is copied.
TEST_F(Map_Change_Test, TheTraceNamesEveryStepOfTheChangeInTurn) {
    Begin();
    Screens.Percents.clear();
    std::vector<std::string> steps;
    {
        TScoped_Debug_Trace trace(Debug_Section_Change_Maps);
        Warp();
        steps = trace.Steps();
    }
    ASSERT_TRUE(Session->Last_Map_Change().Autosaved);
    EXPECT_THAT(steps, ElementsAre("*** Move_Player_To_New_Map - Start ***", "TDC_Dlg_Progress.create", "Progress = 0",
                                   "comp_in_hand := TShip_Component.create;", "Copy players items from maps list",
                                   "DisplayInv_Ptr_Comp_In_Hand <> nil", "Add_Obj_To_Delete", "Save_Map", "Load_Map",
                                   "Set_Current_Location", "Add_Created_Space_Object", "Add Players comps to map",
                                   "DisplayInv_Add_Comp_To_Hand", "Set_Current_Position", "Sound_Start_Music",
                                   "Set_Main_Buttons_Visible", "Event_Player_Enters_System",
                                   "*** Move_Player_To_New_Map - End ***"));
    EXPECT_THAT(std::vector<int>(Screens.Percents.begin(), Screens.Percents.begin() + 6),
                ElementsAre(0, 10, 20, 40, 60, 70));
}

TEST_F(Map_Change_Test, FramesDrawnByTheProgressBoxDoNotRunTheWorldHalfChanged) {
    Begin();
    int ticks = 0;
    Screens.On_Progress = [this, &ticks] {
        ++ticks;
        Now += 20;
        Session->Game_Tick(false);
    };
    Warp();
    Screens.On_Progress = nullptr;
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(Session->Last_Map_Change().Moved);
    // With the ship out of every list, a world step would have found it dead.
    EXPECT_FALSE(Session->Player_Dead());
    EXPECT_EQ(State().Campaign.Current_Location.Map_Number, 2);
    EXPECT_THAT(Aboard(), ElementsAre("Laser", "Shield"));
}

TEST_F(Map_Change_Test, AShipDestroyedDuringTheWarpOutFlashStaysWhereItDied) {
    Begin();
    Frames(5);
    ASSERT_TRUE(Session->Tick().Warp_Pending());
    State().Objects->Queue_Deletion(State().Player_Ship_ID);
    State().Objects->Purge_Deleted();
    Frames(60);
    EXPECT_FALSE(Session->Tick().Warp_Pending());
    EXPECT_EQ(State().Campaign.Current_Location.Map_Number, 1);
    EXPECT_TRUE(Session->Player_Dead());
}

}  // namespace
}  // namespace vantorex::test
