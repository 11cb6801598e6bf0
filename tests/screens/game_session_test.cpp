// Starting, resuming and ending a career through the session; what a new
// game, a load, a death and the end of a game clear; the hand.

#include <gtest/gtest.h>

#include <fstream>

#include "campaign/export_character.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// A new career creates level 1, plays the first map's music and fills the summary. End_Game then
// removes the state and empties the summary.
TEST_F(TSession_Fixture, ANewCareerGoesIntoFlightWithItsSummary) {
    EXPECT_FALSE(Session->In_Game());
    Start_Career();
    EXPECT_TRUE(Session->In_Game());
    EXPECT_FALSE(Session->Player_Dead());
    EXPECT_THAT(Live.Created_Levels, ElementsAre(1));
    EXPECT_EQ(Screens.Music.back(), "Sol.ogg");
    const TGame_Session_Summary summary = Session->Summary();
    EXPECT_EQ(summary.Campaign_Folder, "Frontier");
    EXPECT_EQ(summary.Map_Name, "Sol");
    EXPECT_EQ(summary.Credits, 1000);
    EXPECT_EQ(summary.Ship_Name, "Kestrel");
    EXPECT_DOUBLE_EQ(summary.Hull, 80);
    EXPECT_DOUBLE_EQ(summary.X, 95);
    EXPECT_EQ(summary.Objects, 3);

    Session->End_Game();
    EXPECT_FALSE(Session->In_Game());
    EXPECT_EQ(Live.State(), nullptr);
    EXPECT_EQ(Session->Summary().Ship_Name, "");
    Session->Game_Tick(false);  // a tick with no game is harmless
}

// state_made hands the creation a made game, and ship_made false zeroes its Player_Ship_ID; errors
// are what the creation returns and shown are what it displayed itself.
struct Creation_Failure {
    const char* name;
    bool state_made;
    bool ship_made;
    std::vector<std::string> errors;
    std::string expected;  // the one line handed back; none when empty
    std::vector<std::string> shown = {};  // what the creation showed itself
};

class Failed_Creation : public TSession_Fixture, public ::testing::WithParamInterface<Creation_Failure> {};

// Each way a creation fails must leave no game, no death and no state. The error list is either
// empty or exactly the expected line, one error list is reported only when the creation displayed
// its own errors, and the progress display is closed at least once.
TEST_P(Failed_Creation, StaysOutOfFlightAndSaysWhy) {
    const Creation_Failure& c = GetParam();
    if (c.state_made) {
        Live.Next_Created = Make_Game();
        if (!c.ship_made) Live.Next_Created->Player_Ship_ID = 0;
    }
    Live.Creation_Errors = c.errors;
    Live.Shown_Creation_Errors = c.shown;
    // reports is installed for the test's scope, so its count of error lists can be checked
    // against shown.
    TCollecting_Error_Reporter reports;
    TScoped_Error_Reporter scoped(reports);
    std::vector<std::string> errors;
    EXPECT_FALSE(Session->Create_Campaign({"Frontier", 2, "Scout", "Kestrel", "Ada"}, errors));
    EXPECT_FALSE(Session->In_Game());
    EXPECT_FALSE(Session->Player_Dead());
    EXPECT_EQ(Live.State(), nullptr);
    if (c.expected.empty()) EXPECT_TRUE(errors.empty()) << errors.front();
    else EXPECT_THAT(errors, ElementsAre(c.expected));
    EXPECT_EQ(reports.Error_Lists().size(), c.shown.empty() ? 0u : 1u);
    EXPECT_GE(Screens.Progress_Closed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Failed_Creation,
    ::testing::Values(Creation_Failure{"CampaignFailed", false, false, {"Could not generate map: Sol"},
                                       "Could not generate map: Sol"},
                      Creation_Failure{"NothingMadeAndNothingSaid", false, false, {}, "The campaign could not be created."},
                      // Its reasons already on the screen, nothing is added.
                      Creation_Failure{"CampaignShowedItsReasons", false, false, {}, "", {"Could not generate map: Sol"}},
                      // A campaign without its ship would open on the death screen.
                      Creation_Failure{"NoPlayerShip", true, false, {}, "The player's ship could not be made."},
                      Creation_Failure{"ErrorsBesideAState", true, true, {"Cannot load Character.txt"},
                                       "Cannot load Character.txt"}),
    [](const ::testing::TestParamInfo<Creation_Failure>& info) { return std::string(info.param.name); });

// The failed creation keeps the same state pointer, and the probe's step count still rises by one
// for each of the two frames.
TEST_F(TSession_Fixture, AFailedCreationLeavesTheGameInPlayRunning) {
    Start_Career();
    Session->Game_Tick(false);
    TGame_State* playing = Live.State();
    Live.Creation_Errors = {"Cannot load Character.txt"};
    std::vector<std::string> errors;
    EXPECT_FALSE(Session->Create_Campaign({"Beyond", 2, "Scout", "Kestrel", "Ada"}, errors));
    EXPECT_TRUE(Session->In_Game());
    EXPECT_EQ(Live.State(), playing);
    const int steps = Probe()->Steps;
    Frames(2);
    EXPECT_EQ(Probe()->Steps, steps + 2);
}

// Resuming first fails with no slot, then fails on the empty slot 3 while keeping the game in
// play, and only then loads a slot that holds a saved game.
TEST_F(TSession_Fixture, ResumeLoadsTheLastSlotAndAFailedOneLeavesTheGameInPlay) {
    std::string error;
    EXPECT_FALSE(Session->Has_Last_Game());
    EXPECT_FALSE(Session->Load_Last_Game(error));
    EXPECT_EQ(error, "There is no saved game to resume.");

    Start_Career();
    Last_Slot = 3;
    EXPECT_FALSE(Session->Has_Last_Game()) << "slot 3 is empty";
    TGame_State* playing = Live.State();
    error.clear();
    EXPECT_FALSE(Session->Load_Last_Game(error));
    EXPECT_NE(error, "");
    EXPECT_EQ(Live.State(), playing);
    EXPECT_TRUE(Session->In_Game());
    EXPECT_NE(Player(), nullptr);

    // Credits are 4321 when saved and 5 just after, so reading 4321 after the load shows the state
    // came from the slot.
    State().Character.Credits = 4321;
    Save_Game_To_Slot(Game_Folder(), Slot(3), State(), "Slot three", {});
    State().Character.Credits = 5;
    EXPECT_TRUE(Session->Has_Last_Game());
    error.clear();
    ASSERT_TRUE(Session->Load_Last_Game(error)) << error;
    EXPECT_NE(Live.State(), playing);
    EXPECT_EQ(State().Character.Credits, 4321);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Get_Ship_Name(), "Kestrel");
    // The loaded game runs: its world steps.
    Session->Game_Tick(false);
    const int steps = Probe()->Steps;
    Frames(2);
    EXPECT_EQ(Probe()->Steps, steps + 2);
}

// A career in full swing: a warp under way, paused, a target picked, a
// component held, a job on offer, the next campaign's level set.
struct Reset_Test : TSession_Fixture {
    // The two frames must leave a warp pending, as asserted. Slot 3 is saved before the pause,
    // target cycle index, starting level and job offer are set, and Offers.Cleared is emptied
    // last, so the checks see only what the event under test cleared.
    void Arrange() {
        Start_Career();
        Session->Game_Tick(false);
        Frames(2);
        ASSERT_TRUE(Session->Tick().Warp_Pending());
        Save_Game_To_Slot(Game_Folder(), Slot(3), State(), "Slot three", {});
        Last_Slot = 3;
        Session->Set_Paused(true);
        Session->Set_Target_Cycle_Index(4);
        Session->Set_Starting_Level(9);
        State().Campaign.Offered_Jobs.Add(std::make_unique<TSpecific_Job>());
        Offers.Cleared.clear();
    }
};

// act drives one event on the arranged career, and in_game_after is whether a game remains in play
// after it.
struct Reset_Case {
    const char* name;
    std::function<void(Reset_Test&)> act;
    bool in_game_after;
};

class Reset_On : public Reset_Test, public ::testing::WithParamInterface<Reset_Case> {};

// Whatever the event, the hand, the warp and its destination, the pause, the cycle index and the
// starting level are all back to their defaults, and store, shipyard and jobs were cleared. The
// job count is checked only when a state remains, which is not the case after the end of the game.
TEST_P(Reset_On, EverythingOneGameLeftIsCleared) {
    Arrange();
    GetParam().act(*this);
    EXPECT_EQ(Session->In_Game(), GetParam().in_game_after);
    EXPECT_FALSE(Session->Hand().Is_Holding());
    EXPECT_FALSE(Session->Tick().Warp_Pending());
    EXPECT_EQ(Session->Tick().Destination().Map_Number, 0);
    EXPECT_FALSE(Session->Paused());
    EXPECT_EQ(Session->Target_Cycle_Index(), 0);
    EXPECT_EQ(Session->Starting_Level(), 1);
    EXPECT_THAT(Offers.Cleared, IsSupersetOf({"store", "shipyard", "jobs"}));
    if (Live.State()) {
        EXPECT_EQ(State().Campaign.Offered_Jobs.Count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, Reset_On,
    ::testing::Values(
        Reset_Case{"NewGame",
                   [](Reset_Test& t) {
                       t.Live.Next_Created = t.Make_Game();
                       std::vector<std::string> errors;
                       ASSERT_TRUE(t.Session->Create_Campaign({"Frontier", 2, "Scout", "Kestrel", "Ada"}, errors));
                       // The level 9 set in Arrange is used by this creation, and the general
                       // check afterwards expects 1 again.
                       EXPECT_EQ(t.Live.Created_Levels.back(), 9) << "the level set for the next campaign is used once";
                   },
                   true},
        Reset_Case{"Load",
                   [](Reset_Test& t) {
                       std::string error;
                       ASSERT_TRUE(t.Session->Load_Last_Game(error)) << error;
                   },
                   true},
        Reset_Case{"Death",
                   [](Reset_Test& t) {
                       // Arrange left the session paused; it is unpaused before the frame that is
                       // to find the player's ship gone.
                       t.Session->Set_Paused(false);
                       t.State().Objects->Queue_Deletion(t.State().Player_Ship_ID);
                       t.State().Objects->Purge_Deleted();
                       t.Frames(1);
                       EXPECT_TRUE(t.Session->Player_Dead());
                   },
                   true},
        Reset_Case{"EndOfGame", [](Reset_Test& t) { t.Session->End_Game(); }, false}),
    [](const ::testing::TestParamInfo<Reset_Case>& info) { return std::string(info.param.name); });

// The first frame after the ship is gone marks the death. Three more frames clear no offers, so
// the clearing happens once, and only End_Game ends the death.
TEST_F(TSession_Fixture, ADeathIsSeenOnceAndLastsUntilTheGameEnds) {
    Start_Career();
    Session->Game_Tick(false);
    State().Objects->Queue_Deletion(State().Player_Ship_ID);
    State().Objects->Purge_Deleted();
    Frames(1);
    EXPECT_TRUE(Session->Player_Dead());
    Offers.Cleared.clear();
    Frames(3);
    EXPECT_TRUE(Session->Player_Dead());
    EXPECT_TRUE(Offers.Cleared.empty()) << "one death, one clearing";
    Session->End_Game();
    EXPECT_FALSE(Session->Player_Dead());
}

// ID 0 is never held, and a second Hold is refused while one component is held. Take returns the
// held ID and empties the hand, or 0 when it is empty. Held returns null once the component is
// deleted from the registry, even though the hand still has its ID.
TEST(Held_Component, HoldsOneAtATime) {
    TShip_Component_List registry;
    const std::uint16_t ore = registry.Add_Component(Named_Component("Ore"));
    const std::uint16_t gem = registry.Add_Component(Named_Component("Gem"));
    THeld_Component hand;
    EXPECT_FALSE(hand.Hold(0));
    ASSERT_TRUE(hand.Hold(ore));
    EXPECT_FALSE(hand.Hold(gem)) << "a second would leave the first in nobody's hands";
    EXPECT_EQ(hand.Held(registry)->Name, "Ore");
    EXPECT_EQ(hand.Take(), ore);
    EXPECT_FALSE(hand.Is_Holding());
    EXPECT_EQ(hand.Take(), 0);
    EXPECT_TRUE(hand.Put_Back(ore));
    registry.Delete_Ship_Component(ore);
    EXPECT_EQ(hand.Held(registry), nullptr);
}

}  // namespace
}  // namespace vantorex::test

namespace vantorex::test {
namespace {

namespace fs = std::filesystem;

// A career at level 5 offered the campaign "Beyond".
struct Next_Campaign_Test : TSession_Fixture {
    // The career gets one tick before its level and name are changed, and those values are what
    // the export must carry.
    void Arrange() {
        Start_Career();
        Session->Game_Tick(false);
        State().Character.Level = 5;
        State().Character.Name = "Ada Varn";
    }
    // The export is written to ExportCharacter.dat in the temporary folder, and the next campaign
    // is created from it.
    fs::path Export_File() const { return fs::path(Paths.Temp_Folder_Path()) / "ExportCharacter.dat"; }
};

// The new campaign is created as "Beyond" at level 5 and imports the export file. Reading that
// file back gives the name, the ship and three cargo records, the third of them for a component
// that no longer exists and so null.
TEST_F(Next_Campaign_Test, TheCareerIsCarriedOverAtItsLevelWithItsShipAndCargo) {
    Arrange();
    Live.Next_Created = Make_Game();
    std::vector<std::string> errors;
    ASSERT_TRUE(Session->Start_Next_Campaign("Beyond", errors)) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(Live.Created_Choices.back(), "Beyond");
    EXPECT_EQ(Live.Created_Levels.back(), 5);
    EXPECT_EQ(Live.Imports.back(), Export_File());
    const TImported_Character carried = Load_Export_Character(Export_File());
    EXPECT_EQ(carried.Character.Name, "Ada Varn");
    EXPECT_EQ(carried.Ship->Get_Ship_Name(), "Kestrel");
    ASSERT_EQ(carried.Carried.size(), 3u);
    EXPECT_EQ(carried.Carried[0]->Name, "Laser");
    EXPECT_EQ(carried.Carried[1]->Name, "Shield");
    EXPECT_EQ(carried.Carried[2], nullptr) << "the record of a component that is gone carries nothing";
    EXPECT_EQ(Session->Starting_Level(), 1) << "the level is used for that campaign alone";
    EXPECT_TRUE(Session->In_Game());
}

// exported is whether the export file should exist after the failure; only then is the campaign
// attempted.
struct Next_Failure {
    const char* name;
    std::function<void(Next_Campaign_Test&)> arrange;
    bool exported;
};

class Failed_Next_Campaign : public Next_Campaign_Test, public ::testing::WithParamInterface<Next_Failure> {};

// Created_Choices holds one entry from the career's start and a second only when the export was
// written and the new campaign was attempted. In every case the game in play, the pending "Beyond"
// and its world steps remain.
TEST_P(Failed_Next_Campaign, TheGameTheFileAndTheOfferStayForAnotherTry) {
    Arrange();
    GetParam().arrange(*this);
    TGame_State* playing = Live.State();
    std::vector<std::string> errors;
    EXPECT_FALSE(Session->Start_Next_Campaign("Beyond", errors));
    ASSERT_FALSE(errors.empty());
    if (std::string(GetParam().name) == "NoShipToCarryOver") {
        EXPECT_EQ(errors.front(), "Unable to locate player ship.");
    }
    EXPECT_EQ(Live.State(), playing);
    EXPECT_TRUE(Session->In_Game());
    EXPECT_EQ(State().Options.Pending_Next_Campaign, "Beyond");
    EXPECT_EQ(fs::exists(Export_File()), GetParam().exported);
    EXPECT_EQ(Live.Created_Choices.size(), GetParam().exported ? 2u : 1u) << "no campaign without the export";
    const int steps = Probe()->Steps;
    Frames(2);
    EXPECT_EQ(Probe()->Steps, steps + 2) << "the game in play runs on";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Failed_Next_Campaign,
    ::testing::Values(Next_Failure{"ExportCannotBeWritten",
                                   [](Next_Campaign_Test& t) {
                                       // A file where the temporary folder should be.
                                       std::ofstream(t.Export_File().parent_path()) << "in the way";
                                   },
                                   false},
                      Next_Failure{"NoShipToCarryOver",
                                   [](Next_Campaign_Test& t) {
                                       // With the player's ship deleted there is nothing to
                                       // export, and the session answers with the message checked
                                       // above.
                                       t.State().Objects->Queue_Deletion(t.State().Player_Ship_ID);
                                       t.State().Objects->Purge_Deleted();
                                   },
                                   false},
                      Next_Failure{"ImportRefused",
                                   [](Next_Campaign_Test& t) { t.Live.Creation_Errors = {"Unable to load Character"}; },
                                   true}),
    [](const ::testing::TestParamInfo<Next_Failure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantorex::test
