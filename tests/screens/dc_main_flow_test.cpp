// The screen flow of the main window: what follows each dialog's close,
// with stub dialogs; whether a dialog counts as open; the message boxes'
// own actions; the stand-ins for dialogs not built yet; the frame's tick.

#include <functional>

#include "foundation/error_reports.h"
#include "foundation/game_options.h"
#include "screens_fixture.h"
#include "ui/display_fonts.h"

namespace vantorex {
namespace {

using test::Screens;
using test::Stub_Dialog;

// Names of every dialog field, to list which are open.
const char* const kAll_Dialogs[] = {
    "Dlg Start Menu",    "Dlg Select Campaign", "Dlg Game Difficulty", "Dlg Select Starting Ship",
    "Dlg Game Menu",     "Dlg Load Save",       "Dlg Mission Status",  "Dlg Galaxy Map",
    "Dlg Inventory",     "Dlg System Map",      "Dlg Ship Status",     "Dlg Highscores",
    "Dlg Game Options",  "Dlg Controls",        "Dlg Dead",            "Dlg Planet",
    "Dlg Jobs",          "Dlg Ship Purchase",   "Dlg Mission Text",    "Dlg Planet Mission Text",
    "Dlg Message",       "Dlg Progress",
};

// Walks kAll_Dialogs in its fixed order and keeps each name whose Dialog lookup is non-null, so an
// expected list must follow that order: a failed Resume gives {"Dlg Start Menu", "Dlg Message"}
// because Start Menu comes first in the array.
std::vector<std::string> Open_Dialogs(const TDC_Main& main) {
    std::vector<std::string> open;
    for (const char* name : kAll_Dialogs)
        if (main.Dialog(name)) open.push_back(name);
    return open;
}

// One row of the flow table: how to reach the dialog, which dialog is closed with which result
// code, and the state the main window must be in afterwards.
struct Flow_Case {
    const char* what;
    std::function<void(Screens&)> before;  // brings the wanted dialog up
    // Name of the dialog the row closes through the fixture's Close, after before has run.
    const char* closing;
    // Result code handed to Close; the same dialog leads to different screens by this value, e.g.
    // Start Menu 1 goes to Select Campaign and 3 to Load Save.
    int result;
    // Compared whole against Open_Dialogs, so it lists every dialog still open, in kAll_Dialogs
    // order, and an empty list means nothing is open.
    std::vector<std::string> open_after;
    // Expected value of TDC_Main::In_Game after the close.
    bool in_game;
    bool dialog_open;  // Is_Dialog_Open afterwards
    // The flags the row leaves set, as Flags_Of lists them.
    const char* flags;
};

// "buttons shown" (the six main buttons), "buttons off" (the store has
// switched them off), "forcing" (the game held as if a dialog were open),
// "from title", in this order, for those that are set.
std::string Flags_Of(TDC_Main& main) {
    // Builds a comma-separated list with no trailing separator; a row whose flags are all unset
    // expects "", as the game menu's Load and the job centre's map rows do.
    std::string flags;
    // Appends only set flags and puts ", " before every name but the first, so "forcing, from
    // title" means exactly those two are set.
    const auto add = [&flags](bool set, const char* name) {
        if (!set) return;
        if (!flags.empty()) flags += ", ";
        flags += name;
    };
    // True only when all six main buttons are visible; a single hidden button, as while the maps
    // or the game menu's Load are open, drops "buttons shown".
    bool shown = true;
    for (int k = 1; k <= 6; ++k) shown = shown && main.Main_Button(k).Visible;
    add(shown, "buttons shown");
    add(main.Main_Buttons_Off, "buttons off");
    add(main.Forcing(), "forcing");
    add(main.From_Title, "from title");
    return flags;
}

// A plain function so the one-line rows can chain it with a launcher in a comma expression.
void In_Flight(Screens& s) { s.Into_Flight(); }
// Goes into flight and gives the ship a nonzero Target_ID; the planet and site rows build on this,
// and a later test sets it back to 0 to make a return to the planet refused.
void With_Target(Screens& s) {
    s.Into_Flight();
    s.session.summary.Target_ID = 7;
}

// Runs every row against a freshly made main window and checks the open dialogs, In_Game,
// Is_Dialog_Open and the flags after the single close.
TEST_F(Screens, EveryDialogsCloseLeadsWhereTheFlowSays) {
    const std::vector<Flow_Case> cases = {
        {"title New Game", {}, "Dlg Start Menu", 1, {"Dlg Select Campaign"}, false, true, "forcing"},
        {"title Resume", {}, "Dlg Start Menu", 2, {}, true, false, "buttons shown"},
        {"title Resume that fails",
         [](Screens& s) { s.session.load_ok = false; },
         "Dlg Start Menu", 2, {"Dlg Start Menu", "Dlg Message"}, false, true, "forcing"},
        {"title Load Game", {}, "Dlg Start Menu", 3, {"Dlg Load Save"}, false, true, "forcing, from title"},
        {"title High Scores", {}, "Dlg Start Menu", 4, {"Dlg Highscores"}, false, true, "forcing, from title"},
        {"title Credits result", {}, "Dlg Start Menu", 5, {}, false, true, "forcing"},
        {"campaign OK",
         [](Screens& s) { s.Close("Dlg Start Menu", 1); },
         "Dlg Select Campaign", 1, {"Dlg Game Difficulty"}, false, true, "forcing"},
        {"campaign Cancel",
         [](Screens& s) { s.Close("Dlg Start Menu", 1); },
         "Dlg Select Campaign", 2, {"Dlg Start Menu"}, false, true, "forcing"},
        {"difficulty chosen",
         [](Screens& s) {
             // Closes the screens that come before the one under test with the results that lead
             // forward: New Game, then campaign OK.
             s.Close("Dlg Start Menu", 1);
             s.Close("Dlg Select Campaign", 1);
         },
         "Dlg Game Difficulty", 4, {"Dlg Select Starting Ship"}, false, true, "forcing"},
        {"difficulty Cancel",
         [](Screens& s) {
             s.Close("Dlg Start Menu", 1);
             s.Close("Dlg Select Campaign", 1);
         },
         "Dlg Game Difficulty", 5, {"Dlg Start Menu"}, false, true, "forcing"},
        {"ship OK creates the campaign and shows its introduction",
         [](Screens& s) {
             s.Close("Dlg Start Menu", 1);
             s.Close("Dlg Select Campaign", 1);
             // Difficulty result 2 is one of the choices that reach the ship screen; the
             // difficulty rows show 4 does too, while 5 cancels back to the title.
             s.Close("Dlg Game Difficulty", 2);
         },
         "Dlg Select Starting Ship", 1, {"Dlg Mission Text"}, true, true, "buttons shown"},
        {"ship OK, creation fails",
         [](Screens& s) {
             // Set before the chain runs so the creation at the ship screen's OK fails and the
             // flow falls back to the title.
             s.session.create_ok = false;
             s.Close("Dlg Start Menu", 1);
             s.Close("Dlg Select Campaign", 1);
             s.Close("Dlg Game Difficulty", 2);
         },
         "Dlg Select Starting Ship", 1, {"Dlg Start Menu"}, false, true, "forcing"},
        {"ship Cancel",
         [](Screens& s) {
             s.Close("Dlg Start Menu", 1);
             s.Close("Dlg Select Campaign", 1);
             s.Close("Dlg Game Difficulty", 2);
         },
         "Dlg Select Starting Ship", 2, {"Dlg Start Menu"}, false, true, "forcing"},
        {"load from the title done",
         [](Screens& s) { s.Close("Dlg Start Menu", 3); },
         "Dlg Load Save", 1, {}, true, false, "buttons shown, from title"},
        {"load from the title cancelled",
         [](Screens& s) { s.Close("Dlg Start Menu", 3); },
         "Dlg Load Save", 2, {"Dlg Start Menu"}, false, true, "forcing, from title"},
        {"high scores from the title",
         [](Screens& s) { s.Close("Dlg Start Menu", 4); },
         "Dlg Highscores", 1, {"Dlg Start Menu"}, false, true, "forcing, from title"},
        {"game menu Close",
         [](Screens& s) {
             s.Into_Flight();
             // The game menu is opened after Into_Flight, so In_Game is already true for every
             // game menu row.
             s.main->Launch_Game_Menu();
         },
         "Dlg Game Menu", 0, {}, true, false, "buttons shown"},
        {"game menu Load",
         [](Screens& s) {
             s.Into_Flight();
             s.main->Launch_Game_Menu();
         },
         "Dlg Game Menu", 1, {"Dlg Load Save"}, true, true, ""},
        {"game menu Options",
         [](Screens& s) {
             s.Into_Flight();
             s.main->Launch_Game_Menu();
         },
         "Dlg Game Menu", 3, {"Dlg Game Options"}, true, true, "buttons shown"},
        {"game menu Controls",
         [](Screens& s) {
             s.Into_Flight();
             s.main->Launch_Game_Menu();
         },
         "Dlg Game Menu", 4, {"Dlg Controls"}, true, true, "buttons shown"},
        {"game menu High Scores",
         [](Screens& s) {
             s.Into_Flight();
             s.main->Launch_Game_Menu();
         },
         "Dlg Game Menu", 5, {"Dlg Highscores"}, true, true, "buttons shown"},
        {"game menu Next Campaign",
         [](Screens& s) {
             s.Into_Flight();
             s.main->Launch_Game_Menu();
         },
         "Dlg Game Menu", 6, {"Dlg Message"}, true, true, "buttons shown"},
        {"load from the game menu cancelled",
         [](Screens& s) {
             s.Into_Flight();
             s.main->Launch_Game_Menu();
             s.Close("Dlg Game Menu", 1);
         },
         "Dlg Load Save", 2, {}, true, false, "buttons shown"},
        {"high scores from the game",
         [](Screens& s) {
             s.Into_Flight();
             s.main->Launch_Game_Menu();
             s.Close("Dlg Game Menu", 5);
         },
         "Dlg Highscores", 1, {}, true, false, "buttons shown"},
        {"mission status", [](Screens& s) { In_Flight(s), s.main->Launch_Mission_Status(); }, "Dlg Mission Status", 1,
         {}, true, false, "buttons shown"},
        {"ship status", [](Screens& s) { In_Flight(s), s.main->Launch_Ship_Status(); }, "Dlg Ship Status", 1, {}, true,
         false, "buttons shown"},
        {"system map", [](Screens& s) { In_Flight(s), s.main->Launch_System_Map(); }, "Dlg System Map", 1, {}, true,
         false, "buttons shown"},
        {"galaxy map", [](Screens& s) { In_Flight(s), s.main->Launch_Galaxy_Map(false); }, "Dlg Galaxy Map", 1, {},
         true, false, "buttons shown"},
        {"galaxy map from the job centre goes back to it",
         [](Screens& s) {
             With_Target(s);
             // Per the rows here, a site dialog whose last argument is 3 opens the job centre, 1
             // the shipyard, 4 a site text and 2 the store in Dlg Inventory.
             s.main->Launch_Site_Dialog(4, "Port Lysa", "lysa jobs", 3);
             // Closing the job centre with 3 opens the galaxy map; the row then checks that
             // closing that map returns to the job centre.
             s.Close("Dlg Jobs", 3);
         },
         "Dlg Galaxy Map", 1, {"Dlg Jobs"}, true, true, "buttons shown"},
        {"inventory in space", [](Screens& s) { In_Flight(s), s.main->Launch_Inventory(); }, "Dlg Inventory", 0, {},
         true, false, "buttons shown"},
        {"store back to the planet",
         [](Screens& s) {
             With_Target(s);
             s.main->Launch_Site_Dialog(4, "Port Lysa", "lysa dock", 2);
             // Checked inside the setup because the store is still open here; after it closes, the
             // row expects "buttons off" gone from the flags.
             EXPECT_TRUE(s.main->Main_Buttons_Off) << "the store switches the main buttons off";
         },
         "Dlg Inventory", 0, {"Dlg Planet"}, true, true, "buttons shown, forcing"},
        {"planet left without an area",
         [](Screens& s) {
             With_Target(s);
             s.main->Launch_Planet(true);
         },
         "Dlg Planet", 0, {}, true, false, "buttons shown"},
        {"planet area: the job centre",
         [](Screens& s) {
             With_Target(s);
             // The hook fills the stub planet dialog's site before it is made, so closing the
             // planet with 1 moves into that area instead of leaving the planet.
             s.prepare["Dlg Planet"] = [](Stub_Dialog& d) { d.site = {4, "Port Lysa", "lysa jobs", 3}; };
             s.main->Launch_Planet(true);
         },
         "Dlg Planet", 1, {"Dlg Jobs"}, true, true, "buttons shown, forcing"},
        {"planet area: the shipyard",
         [](Screens& s) {
             With_Target(s);
             s.prepare["Dlg Planet"] = [](Stub_Dialog& d) { d.site = {4, "Port Lysa", "lysa yard", 1}; };
             s.main->Launch_Planet(true);
         },
         "Dlg Planet", 1, {"Dlg Ship Purchase"}, true, true, "buttons shown, forcing"},
        {"planet area: a site text",
         [](Screens& s) {
             With_Target(s);
             s.prepare["Dlg Planet"] = [](Stub_Dialog& d) { d.site = {4, "Port Lysa", "lysa text", 4}; };
             s.main->Launch_Planet(true);
         },
         "Dlg Planet", 1, {"Dlg Planet Mission Text"}, true, true, "buttons shown, forcing"},
        {"job centre closed",
         [](Screens& s) {
             With_Target(s);
             s.main->Launch_Site_Dialog(4, "Port Lysa", "lysa jobs", 3);
         },
         "Dlg Jobs", 1, {"Dlg Planet"}, true, true, "buttons shown, forcing"},
        {"job centre map",
         [](Screens& s) {
             With_Target(s);
             s.main->Launch_Site_Dialog(4, "Port Lysa", "lysa jobs", 3);
         },
         "Dlg Jobs", 3, {"Dlg Galaxy Map"}, true, true, ""},
        {"shipyard closed",
         [](Screens& s) {
             With_Target(s);
             s.main->Launch_Site_Dialog(4, "Port Lysa", "lysa yard", 1);
         },
         "Dlg Ship Purchase", 1, {"Dlg Planet"}, true, true, "buttons shown, forcing"},
        {"site text closed",
         [](Screens& s) {
             With_Target(s);
             s.main->Launch_Site_Dialog(4, "Port Lysa", "lysa text", 4);
         },
         "Dlg Planet Mission Text", 1, {"Dlg Planet"}, true, true, "buttons shown, forcing"},
        {"death screen closed",
         [](Screens& s) {
             In_Flight(s);
             s.main->Launch_Dead();
         },
         "Dlg Dead", 1, {"Dlg Start Menu"}, false, true, "forcing"},
    };
    // Each row resets the recording session, the prepare hooks and the quit counter and builds a
    // new main window, so no row sees a dialog, hook or site left by the one before.
    for (const Flow_Case& c : cases) {
        SCOPED_TRACE(c.what);
        session = test::Recording_Session{};
        // Without this, a planet site set by an earlier row's hook would carry into every later
        // row that opens the planet.
        prepare.clear();
        closed_window = 0;
        Make_Main();
        // Rows with no setup leave before empty, and an empty std::function is skipped rather than
        // called.
        if (c.before) c.before(*this);
        Close(c.closing, c.result);
        EXPECT_EQ(Open_Dialogs(*main), c.open_after);
        EXPECT_EQ(main->In_Game, c.in_game);
        EXPECT_EQ(main->Is_Dialog_Open(), c.dialog_open);
        EXPECT_EQ(Flags_Of(*main), c.flags);
        // Destroys the main window before the next row's Make_Main so its dialogs do not outlive
        // the session that was just replaced.
        main.reset();
    }
}

// Result 6 on the title and 7 on the game menu are the Quit choices; closed_window counts each
// window close, so it reaches 1 and then 2.
TEST_F(Screens, QuitFromTheTitleOrTheGameMenuClosesTheWindow) {
    Make_Main();
    Close("Dlg Start Menu", 6);
    EXPECT_EQ(closed_window, 1);
    // Reopens the title and goes into flight so the second quit comes from the game menu on the
    // same main window.
    main->Launch_Start_Menu();
    Into_Flight();
    main->Launch_Game_Menu();
    Close("Dlg Game Menu", 7);
    EXPECT_EQ(closed_window, 2);
}

TEST_F(Screens, TheNewGameChainHandsItsChoicesToTheSession) {
    // Hooks are set before Make_Main so the stub campaign and ship dialogs carry these choices
    // when the chain closes them.
    prepare["Dlg Select Campaign"] = [](Stub_Dialog& d) { d.folder = "VeyraReach"; };
    prepare["Dlg Select Starting Ship"] = [](Stub_Dialog& d) { d.ship = "Corvette"; };
    Make_Main();
    Close("Dlg Start Menu", 1);
    Close("Dlg Select Campaign", 1);
    // Difficulty result 3 must arrive unchanged as the created campaign's Difficulty.
    Close("Dlg Game Difficulty", 3);
    Close("Dlg Select Starting Ship", 1);
    ASSERT_EQ(session.created.size(), 1u);
    EXPECT_EQ(session.created[0].Campaign_Folder, "VeyraReach");
    EXPECT_EQ(session.created[0].Difficulty, 3);
    EXPECT_EQ(session.created[0].Ship_Class, "Corvette");
    EXPECT_EQ(session.created[0].Ship_Name, "Kestrel");
    EXPECT_EQ(session.created[0].Captain_Name, "Ada Vell");
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(main->Main_Button(k).Visible) << k;
}

// A failed creation lists every reason in the error-list window under its
// heading, and the title comes back with no message box over it.
TEST_F(Screens, AFailedCreationShowsTheErrorListAndReturnsToTheTitle) {
    // Collects reports instead of showing them, for as long as scoped lives, so the error list and
    // any plain messages can be counted.
    TCollecting_Error_Reporter reports;
    TScoped_Error_Reporter scoped(reports);
    session.create_ok = false;
    Make_Main();
    Close("Dlg Start Menu", 1);
    Close("Dlg Select Campaign", 1);
    Close("Dlg Game Difficulty", 2);
    Close("Dlg Select Starting Ship", 1);
    ASSERT_EQ(reports.Error_Lists().size(), 1u);
    // Header and File_Name are checked joined, so the split of the text between them is not pinned
    // down.
    EXPECT_EQ(reports.Error_Lists()[0].Header + reports.Error_Lists()[0].File_Name, "Errors creating module:");
    EXPECT_EQ(reports.Error_Lists()[0].Lines, std::vector<std::string>{"The campaign could not be made."});
    EXPECT_TRUE(reports.Messages().empty());
    EXPECT_EQ(main->Message_Box(), nullptr);
    EXPECT_NE(main->Dialog("Dlg Start Menu"), nullptr);
    // Passes if the progress dialog is gone or is still held but marked Kill.
    EXPECT_FALSE(main->Dialog("Dlg Progress") && !main->Dialog("Dlg Progress")->Kill) << "the progress box closes";
}

TEST_F(Screens, LoadFromTheGameMenuHidesTheMainButtonsUntilItCloses) {
    Make_Main();
    Into_Flight();
    main->Launch_Game_Menu();
    // Game menu result 2 opens Load Save for saving; the main buttons stay hidden while it is
    // open.
    Close("Dlg Game Menu", 2);
    EXPECT_FALSE(main->Main_Button(1).Visible);
    Close("Dlg Load Save", 2);
    EXPECT_TRUE(main->Main_Button(1).Visible);
}

// Only a save that worked says so in flight; a cancelled one and a load say
// nothing of saving.
TEST_F(Screens, ASaveFromTheGameMenuThatWorkedSaysSoInFlight) {
    // Menu choice 2 opens Load Save for saving and 1 for loading; only the saving path with result
    // 1 should add the HUD line.
    const struct {
        const char* what;
        int menu_choice;
        int load_save_result;
        std::vector<std::string> lines;
    } cases[] = {
        {"saved", 2, 1, {"Game saved"}},
        {"save cancelled", 2, 2, {}},
        {"loaded", 1, 1, {}},
    };
    for (const auto& c : cases) {
        Make_Main();
        Into_Flight();
        main->Launch_Game_Menu();
        Close("Dlg Game Menu", c.menu_choice);
        Close("Dlg Load Save", c.load_save_result);
        std::vector<std::string> lines;
        for (const THUD_Line& line : main->HUD().Lines()) {
            lines.push_back(line.Text);
            // Each HUD line is checked for colour 65535, so a wrongly coloured "Game saved" fails
            // even though its text matches.
            EXPECT_EQ(line.Colour, 65535u) << c.what << ": yellow, as the keys' messages";
        }
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// The maps cover the whole view: the main buttons in the HUD's corner would
// be drawn over them and are hidden until the map closes.
TEST_F(Screens, TheMapsHideTheMainButtonsUntilTheyClose) {
    const struct {
        const char* map;
        std::function<void(TDC_Main&)> open;
    } cases[] = {
        {"Dlg Galaxy Map", [](TDC_Main& m) { m.Launch_Galaxy_Map(false); }},
        {"Dlg System Map", [](TDC_Main& m) { m.Launch_System_Map(); }},
    };
    // Each map gets a fresh session and main window so the second map starts with all buttons
    // visible again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        session = test::Recording_Session{};
        Make_Main();
        Into_Flight();
        c.open(*main);
        ASSERT_NE(main->Dialog(c.map), nullptr);
        for (int k = 1; k <= 6; ++k) EXPECT_FALSE(main->Main_Button(k).Visible) << k;
        Close(c.map, 1);
        for (int k = 1; k <= 6; ++k) EXPECT_TRUE(main->Main_Button(k).Visible) << k;
        main.reset();
    }
}

// made records every dialog that is created; a second Launch_Game_Menu while the menu is open must
// not make a second one.
TEST_F(Screens, LaunchersOpenEachDialogOnce) {
    Make_Main();
    Into_Flight();
    main->Launch_Game_Menu();
    main->Launch_Game_Menu();
    EXPECT_EQ(std::count(made.begin(), made.end(), "Dlg Game Menu"), 1);
    // The main buttons open theirs; while the store has them switched off
    // they do nothing.
    main->Main_Buttons_Off = true;
    // Main Button 4 opens Mission Status, but only while Main_Buttons_Off is false.
    main->Main_Button_Click("Main Button 4");
    EXPECT_EQ(main->Dialog("Dlg Mission Status"), nullptr);
    main->Main_Buttons_Off = false;
    main->Main_Button_Click("Main Button 4");
    EXPECT_NE(main->Dialog("Dlg Mission Status"), nullptr);
}

TEST_F(Screens, TheMapsAndThePlanetNeedALivingShip) {
    Make_Main();
    Into_Flight();
    // With the ship dead, the galaxy map, system map and planet launchers each refuse and leave
    // nothing open.
    session.dead = true;
    main->Launch_Galaxy_Map(false);
    main->Launch_System_Map();
    main->Launch_Planet(true);
    EXPECT_TRUE(Open_Dialogs(*main).empty());
}

// A return from a site screen to the planet that is refused (the ship lost
// its target meanwhile) must not leave the game frozen with nothing open.
TEST_F(Screens, ARefusedReturnToThePlanetUnfreezesTheGame) {
    Make_Main();
    With_Target(*this);
    main->Launch_Site_Dialog(4, "Port Lysa", "lysa yard", 1);
    main->Force_Dialog_Open(true, true);  // as the planet chain holds it
    // Losing the target while the shipyard is open makes the return to the planet refused when the
    // shipyard closes.
    session.summary.Target_ID = 0;
    Close("Dlg Ship Purchase", 1);
    EXPECT_TRUE(Open_Dialogs(*main).empty());
    EXPECT_FALSE(main->Forcing());
    EXPECT_FALSE(main->Is_Dialog_Open());
}

// Closing a message box over another dialog leaves the game frozen: the
// other dialog is still open.
TEST_F(Screens, AMessageClosingOverAnotherDialogKeepsTheGameFrozen) {
    Make_Main();
    Into_Flight();
    main->Launch_Mission_Status();
    main->Launch_Message("Note", "A message over the mission status.", 1, 0, 0);
    Press_Message(1);
    EXPECT_NE(main->Dialog("Dlg Mission Status"), nullptr);
    EXPECT_TRUE(main->Is_Dialog_Open());
    // Each in-flight tick records whether a dialog holds the world; the last entry must be true
    // while Mission Status is still open.
    Tick(100);
    ASSERT_FALSE(session.ticks.empty());
    EXPECT_TRUE(session.ticks.back());
}

// Only the next-campaign question starts a campaign, and the campaign it
// names; an ordinary message's OK with the same result code does not.
TEST_F(Screens, AMessagesActionBelongsToTheMessageNotToItsResultCode) {
    // Game_Options is a global that the next-campaign path reads and writes; it is made here and
    // reset at the end so no other test sees it.
    Game_Options = std::make_unique<TGame_Options>();
    Make_Main();
    Into_Flight();
    // Two buttons with results 1 and 2; this plain question is shown first and the two campaign
    // questions queue behind it.
    main->Launch_Message("Question", "Shall we?", 2, 1, 2);
    main->Launch_Next_Campaign_Question("Second Reach");
    main->Launch_Next_Campaign_Question("Third Reach");
    Press_Message(2);  // the plain question: OK gives 1
    EXPECT_TRUE(session.next_campaigns.empty());
    Press_Message(2);
    // The reminder takes the box with the caption "Next Campaign", and Third Reach stays in
    // Pending_Next_Campaign rather than being started or dropped.
    Press_Message(1);  // Cancel: a reminder, and the offer stays
    EXPECT_EQ(session.next_campaigns, std::vector<std::string>{"Second Reach"});
    ASSERT_NE(main->Message_Box(), nullptr);
    EXPECT_EQ(main->Message_Box()->Caption, "Next Campaign");
    EXPECT_EQ(Game_Options->Pending_Next_Campaign, "Third Reach");
    Game_Options.reset();
}

// The next campaign opens as a new career does: on its introduction, with
// the old campaign's HUD lines gone.
TEST_F(Screens, TheNextCampaignOpensOnItsIntroduction) {
    Game_Options = std::make_unique<TGame_Options>();
    Make_Main();
    Into_Flight();
    // A line added before the switch, to show the new campaign starts with an empty HUD.
    main->Add_HUD_Message("An old line", 65535);
    main->Launch_Next_Campaign_Question("Second Reach");
    Press_Message(2);
    EXPECT_EQ(session.next_campaigns, std::vector<std::string>{"Second Reach"});
    EXPECT_EQ(Open_Dialogs(*main), std::vector<std::string>{"Dlg Mission Text"});
    EXPECT_TRUE(main->In_Game);
    EXPECT_TRUE(main->HUD().Lines().empty());
    Game_Options.reset();
}

TEST_F(Screens, AFailedStartOfTheNextCampaignKeepsTheOffer) {
    Game_Options = std::make_unique<TGame_Options>();
    Make_Main();
    Into_Flight();
    // Makes starting the next campaign fail with this text; the offer must stay pending and the
    // text must appear in an "Error" box.
    session.next_campaign_error = "The character could not be carried over.";
    main->Launch_Next_Campaign_Question("Second Reach");
    Press_Message(2);
    EXPECT_EQ(Game_Options->Pending_Next_Campaign, "Second Reach");
    ASSERT_NE(main->Message_Box(), nullptr);
    EXPECT_EQ(main->Message_Box()->Caption, "Error");
    EXPECT_EQ(main->Message_Box()->Text, "The character could not be carried over.");
    Game_Options.reset();
}

TEST_F(Screens, QueuedMessagesOpenOldestFirstWithTheirOwnResults) {
    Make_Main();
    Into_Flight();
    main->Launch_Message("First", "one", 1, 0, 0);
    main->Launch_Message("Second", "two", 2, 5, 6);
    main->Launch_Message("Third", "three", 1, 0, 0);
    // Only one message box is shown at a time: First is up and the other two wait, oldest first,
    // in the queue.
    ASSERT_EQ(main->Message_Queue().size(), 2u);
    EXPECT_EQ(main->Message_Box()->Caption, "First");
    Press_Message(1);
    EXPECT_EQ(main->Message_Box()->Caption, "Second");
    // The second message keeps its own OK and Cancel results, 5 and 6, and its two buttons when it
    // comes up from the queue.
    EXPECT_EQ(main->Message_Box()->Result_OK, 5);
    EXPECT_EQ(main->Message_Box()->Result_Cancel, 6);
    EXPECT_EQ(main->Message_Box()->Button_Count, 2);
    Press_Message(2);
    EXPECT_EQ(main->Message_Box()->Caption, "Third");
    Press_Message(1);
    EXPECT_EQ(main->Message_Box(), nullptr);
    EXPECT_FALSE(main->Is_Dialog_Open());
}

// Dialogs the game does not have yet say so; closing the note goes on as if
// the dialog had been closed.
TEST_F(Screens, ADialogNotBuiltYetIsANoteAndTheFlowGoesOn) {
    // Every screen of the game is there now: a build without the job centre
    // stands for one that lacks a screen.
    Make_Main(true, "Dlg Jobs");
    Into_Flight();
    // Opening the missing job centre twice must give one note and queue no second one.
    main->Launch_Site_Dialog(4, "Hiring Hall", "hall", 3);
    main->Launch_Site_Dialog(4, "Hiring Hall", "hall", 3);
    ASSERT_NE(main->Message_Box(), nullptr);
    EXPECT_EQ(main->Message_Box()->Caption, "Not Available");
    EXPECT_EQ(main->Top_Dialog_Name(), "Dlg Message");
    EXPECT_TRUE(main->Message_Queue().empty());  // one note, not two
    // Closing the note counts as closing the missing screen, so nothing is left holding the game.
    Press_Message(1);
    EXPECT_FALSE(main->Is_Dialog_Open());  // the screen "closed": play resumes
}

// The session's tick runs every frame in flight (its blink goes on even while
// paused) and is told when a dialog holds the world.
TEST_F(Screens, TheWorldTicksEveryFrameInFlightAndHearsOfAnOpenDialog) {
    Make_Main();
    // No tick is recorded at the title because no game is running yet.
    Tick(20);
    EXPECT_TRUE(session.ticks.empty());  // no game at the title
    Into_Flight();
    Tick(20);
    Tick(20);
    // One entry per in-flight Tick; false while nothing is open.
    ASSERT_EQ(session.ticks.size(), 2u);
    EXPECT_FALSE(session.ticks.back());
    main->Launch_Game_Menu();
    Tick(20);
    EXPECT_TRUE(session.ticks.back());
    Close("Dlg Game Menu", 0);
    // Paused after the menu closes: the tick still runs and reports no dialog, since the pause
    // holds the world itself.
    session.paused = true;
    Tick(20);
    EXPECT_EQ(session.ticks.size(), 4u) << "paused, the tick still runs and holds the world itself";
    EXPECT_FALSE(session.ticks.back());
}

TEST_F(Screens, TheDeathScreenWaitsForThePauseToEnd) {
    Make_Main();
    Into_Flight();
    // Dead but paused: the death screen must wait until the pause ends.
    session.dead = true;
    session.paused = true;
    Tick(20);
    EXPECT_EQ(main->Dialog("Dlg Dead"), nullptr);
    session.paused = false;
    Tick(20);
    EXPECT_NE(main->Dialog("Dlg Dead"), nullptr);
}

TEST_F(Screens, TheDeathScreenOpensOnceAndOnlyWhenNothingElseIsOpen) {
    Make_Main();
    Into_Flight();
    main->Launch_Game_Menu();
    session.dead = true;
    // Dead while the game menu is open: no death screen behind the menu.
    Tick(20);
    EXPECT_EQ(main->Dialog("Dlg Dead"), nullptr);  // not behind the menu
    Close("Dlg Game Menu", 0);
    Tick(20);
    // Two ticks after the menu closes, yet made must list the death screen only once.
    Tick(20);
    EXPECT_NE(main->Dialog("Dlg Dead"), nullptr);
    EXPECT_EQ(std::count(made.begin(), made.end(), "Dlg Dead"), 1);
}

TEST_F(Screens, TheViewIsCoveredOnlyAtTheOriginalScreenSize) {
    Make_Main();
    main->Set_View_Covered();
    EXPECT_TRUE(main->View_Covered);
    main->Clear_View_Covered();
    EXPECT_FALSE(main->View_Covered);
    // A 1280 by 1024 screen query makes Set_View_Covered leave View_Covered false.
    TFixed_Screen_Query wide(1280, 1024);
    Set_Screen_Query(&wide);
    main->Set_View_Covered();
    EXPECT_FALSE(main->View_Covered);
    // Puts back the fixture's own screen query so later tests do not run at the wide size.
    Set_Screen_Query(&ui.screen);
}

TEST_F(Screens, TheHudButtonsArePlacedAndNamedFromTheLayout) {
    Make_Main();
    Into_Flight();
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(main->Main_Button(k).Name, "Main Button " + std::to_string(k));
        // Every main button takes its 43 by 50 size from the layout.
        EXPECT_EQ(main->Main_Button(k).Width, 43);
        EXPECT_EQ(main->Main_Button(k).Height, 50);
    }
    EXPECT_EQ(main->Shuttle_Button().Name, "Shuttle Button");
    EXPECT_EQ(main->LRS_Button().Name, "LRS Button");
    // A click on the first main button opens the game menu.
    main->Main_Button(1).Setup_Button("Main Button 1", 300, 300);
    Click_Centre(main->Main_Button(1));
    EXPECT_NE(main->Dialog("Dlg Game Menu"), nullptr);
}

}  // namespace
}  // namespace vantorex

namespace vantorex {
namespace {

// The HUD's text is drawn only in flight, and not while the title chain,
// the maps, the progress box or a covering dialog hide the view.
TEST_F(Screens, TheHudTextIsDrawnOnlyOverTheFlightView) {
    // Loads the game's fonts from the source tree's content folder with a callback that ignores
    // failures; they are removed at the end of the test.
    Install_Game_Fonts([](std::string_view name) { return VANTOREX_SOURCE_DIR "/content/Fonts/" + std::string(name); },
                       [](const std::string&) {});
    const struct {
        const char* what;
        std::function<void(Screens&)> state;
        bool drawn;
    } cases[] = {
        {"title", [](Screens&) {}, false},
        {"flight", [](Screens& s) { s.Into_Flight(); }, true},
        {"flight under the game menu", [](Screens& s) { s.Into_Flight(), s.main->Launch_Game_Menu(); }, true},
        {"galaxy map", [](Screens& s) { s.Into_Flight(), s.main->Launch_Galaxy_Map(false); }, false},
        {"system map", [](Screens& s) { s.Into_Flight(), s.main->Launch_System_Map(); }, false},
        {"progress box", [](Screens& s) { s.Into_Flight(), s.main->Show_Progress(); }, false},
        {"covered view", [](Screens& s) { s.Into_Flight(), s.main->Set_View_Covered(); }, false},
        {"high scores from the game menu",
         [](Screens& s) {
             s.Into_Flight();
             s.main->Launch_Game_Menu();
             s.Close("Dlg Game Menu", 5);
         },
         true},
        {"high scores from the title",
         [](Screens& s) {
             // In_Game is forced true after opening from the title, so only the title chain, not a
             // missing game, keeps the HUD text off.
             s.Close("Dlg Start Menu", 4);
             s.main->In_Game = true;
         },
         false},
        {"load from the title",
         [](Screens& s) {
             s.Close("Dlg Start Menu", 3);
             s.main->In_Game = true;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session = test::Recording_Session{};
        Make_Main();
        c.state(*this);
        main->Add_HUD_Message("Cargo scooped", 65535);
        // Clears what earlier draws recorded so only this Draw's text is searched.
        ui.target.Clear();
        main->Draw();
        // Counts as drawn if any recorded text equals the line added above, wherever it was
        // placed.
        const bool drawn = std::any_of(ui.target.texts.begin(), ui.target.texts.end(),
                                       [](const test::Drawn_Text& t) { return t.text == "Cargo scooped"; });
        EXPECT_EQ(drawn, c.drawn);
        main.reset();
    }
    // Removes the fonts installed at the start so later tests draw without them.
    Remove_Game_Fonts();
}

}  // namespace
}  // namespace vantorex
