// The three new-game dialogs driven through the control tree: the campaigns
// offered, the difficulty's Escape, the starting ship's checks in order, the
// random names and the turning preview.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "database/ship_classes.h"
#include "foundation/path_settings.h"
#include "platform/key_codes.h"
#include "screens/dlg_difficulty.h"
#include "screens/dlg_select_campaign.h"
#include "screens/dlg_starting_ship.h"
#include "screens/title_start_menu.h"
#include "screens_fixture.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::Screens;

const fs::path Sample_Campaign = fs::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach";

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct New_Game : Screens {
    test::Temp_Folder content, user;

    void SetUp() override {
        // Two campaigns and a folder that only looks like one.
        for (const char* name : {"Zephyr", "Alder"}) {
            fs::create_directories(content / "Campaigns" / name);
            fs::copy_file(Sample_Campaign / "CampaignData.txt", content / "Campaigns" / name / "CampaignData.txt");
            for (const char* file : {"ShipsStarting.txt", "XFiles.txt"})
                fs::copy_file(Sample_Campaign / file, content / "Campaigns" / name / file);
        }
        fs::create_directories(content / "Campaigns" / "Notes");
        Write(content / "Campaigns" / "Notes" / "readme.txt", "not a campaign\n");
        Write(content / "Data" / "ShipNames.txt", "  Wayward Star  \r\n");
        Write(content / "Data" / "CaptainNames.txt", "");
        Path_Settings = std::make_unique<TPath_Settings>(content.Path(), user.Path());
        TDC_Dlg_StartMenu::Intro_Played = true;
        Make_Main(true);
    }
    void TearDown() override {
        main.reset();
        Path_Settings.reset();
        Clear_Starting_Player_Ships();
    }

    // Through the title's New Game and on.
    TDC_Dlg_Select_Campaign& Campaign_Choice() {
        Close("Dlg Start Menu", 1);
        return *dynamic_cast<TDC_Dlg_Select_Campaign*>(main->Dialog("Dlg Select Campaign"));
    }
    TDC_Dlg_Starting_Ship& Starting_Ship() {
        TDC_Dlg_Select_Campaign& choice = Campaign_Choice();
        choice.Campaign_List().Set_Item_Index(1);
        choice.Select(1);
        Click_Centre(*main->Dialog("Dlg Select Campaign")->Child(1));
        Close("Dlg Game Difficulty", 2);
        return *dynamic_cast<TDC_Dlg_Starting_Ship*>(main->Dialog("Dlg Select Starting Ship"));
    }
};


TEST(Campaign_Folders, OnlyFoldersWithCampaignDataSortedByName) {
    test::Temp_Folder folder;
    for (const char* name : {"Zephyr", "Alder", "Notes"}) fs::create_directories(folder / name);
    Write(folder / "Zephyr" / "CampaignData.txt", "");
    Write(folder / "Alder" / "CampaignData.txt", "");
    Write(folder / "CampaignData.txt", "");  // a file, not a folder
    EXPECT_EQ(Find_Campaign_Folders(folder.Path().string()), (std::vector<std::string>{"Alder", "Zephyr"}));
    EXPECT_TRUE(Find_Campaign_Folders((folder / "missing").string()).empty());
}

TEST_F(New_Game, TheCampaignChoiceOffersCampaignsAndNeedsOneForOk) {
    TDC_Dlg_Select_Campaign& choice = Campaign_Choice();
    EXPECT_EQ(choice.Campaign_List().Items, (std::vector<std::string>{"Alder", "Zephyr"}));
    TDisplay_Class& ok = *choice.Child(1);
    ASSERT_EQ(ok.Name, "Button 1");
    Click_Centre(ok);
    EXPECT_NE(main->Dialog("Dlg Select Campaign"), nullptr);  // nothing chosen: stays

    // A click on the second row chooses it: its folder becomes the
    // campaign's and its description shows.
    int left, top, right, bottom;
    ASSERT_TRUE(choice.Campaign_List().Get_Item_Rect(2, left, top, right, bottom));
    Click((left + right) / 2, (top + bottom) / 2);
    EXPECT_EQ(choice.Campaign_List().Get_Item_Index(), 2);
    EXPECT_EQ(Path_Settings->Get_Campaign_Folder(), "Zephyr");
    EXPECT_NE(choice.Details.find("Veyra Reach"), std::string::npos);
    Click_Centre(ok);
    EXPECT_EQ(main->Dialog("Dlg Select Campaign"), nullptr);
    EXPECT_EQ(main->Choice.Campaign_Folder, "Zephyr");
    EXPECT_NE(main->Dialog("Dlg Game Difficulty"), nullptr);
}

// A campaign whose definition cannot be read shows no details, rather than
// the description of the campaign chosen before it.
TEST_F(New_Game, ACampaignThatCannotBeReadShowsNoDetails) {
    Write(content / "Campaigns" / "Broken" / "CampaignData.txt", "not a definition\n");
    TDC_Dlg_Select_Campaign& choice = Campaign_Choice();
    ASSERT_EQ(choice.Campaign_List().Items, (std::vector<std::string>{"Alder", "Broken", "Zephyr"}));
    choice.Select(1);
    ASSERT_NE(choice.Details.find("Veyra Reach"), std::string::npos);
    choice.Select(2);
    EXPECT_EQ(Path_Settings->Get_Campaign_Folder(), "Broken");
    EXPECT_EQ(choice.Details, "");
}

TEST_F(New_Game, EscapeCancelsEachDialogBackToTheTitle) {
    Campaign_Choice();
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_NE(main->Dialog("Dlg Start Menu"), nullptr);

    Starting_Ship();
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_NE(main->Dialog("Dlg Start Menu"), nullptr);
}

TEST_F(New_Game, TheDifficultyButtonsGiveTheirNumberAndEscapeGivesFive) {
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        TDC_Dlg_Difficulty dialog(nullptr, nullptr);
        dialog.Setup_Centered("Dlg Game Difficulty", true);
        dialog.Set_Visible(true);
        EXPECT_EQ(dialog.Button(k).Top, dialog.Top + 50 + (k - 1) * 43 + (k == 5 ? 15 : 0));
        const int x = dialog.Button(k).Left + 98, y = dialog.Button(k).Top + 19;
        dialog.MouseMove(0, x, y);
        dialog.MouseDown(TMouseButton::Left, 0, x, y);
        dialog.MouseUp(TMouseButton::Left, 0, x, y, false);
        EXPECT_EQ(dialog.Get_Difficulty_Result(), k);
        EXPECT_TRUE(dialog.Kill);
    }
    TDC_Dlg_Difficulty dialog(nullptr, nullptr);
    std::uint16_t escape = VK_ESCAPE;
    EXPECT_TRUE(dialog.KeyDown(escape, 0));
    EXPECT_EQ(dialog.Get_Difficulty_Result(), 5);
}

TEST_F(New_Game, OkChecksShipThenShipNameThenCaptainName) {
    TDC_Dlg_Starting_Ship& dialog = Starting_Ship();
    ASSERT_FALSE(dialog.Entries().empty());
    // Each ship's model is its mesh class's file.
    for (const TStarting_Ship_Entry& entry : dialog.Entries())
        EXPECT_EQ(fs::path(entry.XFile).extension(), ".x") << entry.Name;
    TDisplay_Class* ok = nullptr;
    for (int i = 1; i <= dialog.Child_Count(); ++i)
        if (dialog.Child(i)->Name == "Button 1") ok = dialog.Child(i);
    ASSERT_NE(ok, nullptr);
    const char* const expected[] = {"You must select an available ship to use.",
                                    "You must enter a name for your ship.",
                                    "You must enter a name for your captain."};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        if (step == 1) {
            int left, top, right, bottom;
            ASSERT_TRUE(dialog.Ship_List().Get_Item_Rect(1, left, top, right, bottom));
            Click((left + right) / 2, (top + bottom) / 2);
        }
        if (step == 2) {
            Click_Centre(dialog.Name_Edit(1));
            for (const char c : std::string("KESTREL")) Key(static_cast<std::uint16_t>(c), ssShift);
        }
        Click_Centre(*ok);
        ASSERT_NE(main->Message_Box(), nullptr);
        EXPECT_EQ(main->Message_Box()->Caption, "Warning");
        EXPECT_EQ(main->Message_Box()->Text, expected[step]);
        Press_Message(1);
        EXPECT_NE(main->Dialog("Dlg Select Starting Ship"), nullptr);
    }
    // Enter moves the keys to the captain's field.
    Key(VK_RETURN);
    for (const char c : std::string("VELL")) Key(static_cast<std::uint16_t>(c), ssShift);
    EXPECT_EQ(dialog.Name_Edit(1).Text, "KESTREL");
    EXPECT_EQ(dialog.Name_Edit(2).Text, "VELL");
    const std::string first_ship = dialog.Entries()[0].Name;
    Click_Centre(*ok);  // the dialog closes and is freed
    ASSERT_EQ(session.created.size(), 1u);
    EXPECT_EQ(session.created[0].Ship_Class, first_ship);
    EXPECT_EQ(session.created[0].Ship_Name, "KESTREL");
    EXPECT_EQ(session.created[0].Captain_Name, "VELL");
    EXPECT_EQ(session.created[0].Difficulty, 2);
    EXPECT_TRUE(main->In_Game);
}

// Only an empty field is missing a name: one the player typed as spaces is
// the name given.
TEST_F(New_Game, ANameOfSpacesIsStillAName) {
    TDC_Dlg_Starting_Ship& dialog = Starting_Ship();
    int left, top, right, bottom;
    ASSERT_TRUE(dialog.Ship_List().Get_Item_Rect(1, left, top, right, bottom));
    Click((left + right) / 2, (top + bottom) / 2);
    dialog.Name_Edit(1).Text = " ";
    dialog.Name_Edit(2).Text = "  ";
    TDisplay_Class* ok = nullptr;
    for (int i = 1; i <= dialog.Child_Count(); ++i)
        if (dialog.Child(i)->Name == "Button 1") ok = dialog.Child(i);
    ASSERT_NE(ok, nullptr);
    Click_Centre(*ok);
    EXPECT_EQ(main->Message_Box(), nullptr);
    ASSERT_EQ(session.created.size(), 1u);
    EXPECT_EQ(session.created[0].Ship_Name, " ");
    EXPECT_EQ(session.created[0].Captain_Name, "  ");
}

// The warning of the ship dialog shuts the dialog out until it is closed:
// Cancel beneath it does nothing, Escape closes the warning alone, and a
// click on the warning's Close reaches nothing under it.
TEST_F(New_Game, AWarningShutsOutItsDialogUntilItIsClosed) {
    TDC_Dlg_Starting_Ship& dialog = Starting_Ship();
    const auto button = [&dialog](const std::string& name) -> TDisplay_Class& {
        for (int i = 1; i <= dialog.Child_Count(); ++i)
            if (dialog.Child(i)->Name == name) return *dialog.Child(i);
        throw std::runtime_error(name);
    };
    Click_Centre(button("Button 1"));  // OK with nothing chosen
    ASSERT_NE(main->Message_Box(), nullptr);
    EXPECT_EQ(main->Top_Dialog_Name(), "Dlg Message");
    Click_Centre(button("Button 2"));  // Cancel, under the warning's spell
    EXPECT_NE(main->Dialog("Dlg Select Starting Ship"), nullptr);
    EXPECT_EQ(main->Dialog("Dlg Start Menu"), nullptr);
    EXPECT_NE(main->Message_Box(), nullptr);
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(main->Message_Box(), nullptr);
    EXPECT_NE(main->Dialog("Dlg Select Starting Ship"), nullptr) << "Escape closed the warning only";

    // A message over the title: its Close presses no title button beneath.
    Click_Centre(button("Button 2"));
    ASSERT_NE(main->Dialog("Dlg Start Menu"), nullptr);
    main->Launch_Message("Warning", "Over the title.", 1, 0, 0);
    // With the title's picture, "New Game" lies under Close: put it there.
    TDisplay_Class* title = main->Dialog("Dlg Start Menu");
    TDC_Button* new_game = nullptr;
    for (int i = 1; i <= title->Child_Count(); ++i)
        if (title->Child(i)->Name == "Main Control Button 1") new_game = dynamic_cast<TDC_Button*>(title->Child(i));
    ASSERT_NE(new_game, nullptr);
    TDC_Text_Button& close = main->Message_Box()->Button(1);
    new_game->Setup_Button(new_game->Name, close.Left, close.Top);
    ASSERT_TRUE(new_game->Visible);
    Click_Centre(close);
    EXPECT_EQ(main->Message_Box(), nullptr);
    EXPECT_NE(main->Dialog("Dlg Start Menu"), nullptr);
    EXPECT_EQ(main->Dialog("Dlg Select Campaign"), nullptr);
}

TEST_F(New_Game, RandomNamesComeTrimmedFromTheNamesFilesAndAnEmptyFileChangesNothing) {
    TDC_Dlg_Starting_Ship& dialog = Starting_Ship();
    dialog.Draw();
    EXPECT_FALSE(dialog.Random_Button(1).Visible);  // no ship chosen yet
    int left, top, right, bottom;
    ASSERT_TRUE(dialog.Ship_List().Get_Item_Rect(1, left, top, right, bottom));
    Click((left + right) / 2, (top + bottom) / 2);
    dialog.Draw();
    ASSERT_TRUE(dialog.Random_Button(1).Visible);
    dialog.Name_Edit(2).Text = "Ada";
    Click_Centre(dialog.Random_Button(1));
    Click_Centre(dialog.Random_Button(2));
    EXPECT_EQ(dialog.Name_Edit(1).Text, "Wayward Star");
    EXPECT_EQ(dialog.Name_Edit(2).Text, "Ada");
}

D3DMATRIX Times(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

void Expect_Matrix_Near(const D3DMATRIX& a, const D3DMATRIX& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-5) << i << ", " << j;
}

// Where the model's axis `row` points in the world.
void Expect_Row(const D3DMATRIX& m, int row, D3DVECTOR expected) {
    EXPECT_NEAR(m.m[row][0], expected.x, 1e-5);
    EXPECT_NEAR(m.m[row][1], expected.y, 1e-5);
    EXPECT_NEAR(m.m[row][2], expected.z, 1e-5);
}

TEST(Starting_Ship_Preview, TurnsOneDegreeEachWayEvery20Milliseconds) {
    test::Recorded_Interface ui;
    TDC_Dlg_Starting_Ship dialog(nullptr, nullptr);
    std::uint64_t now = 5000;
    dialog.Clock = [&] { return now; };
    dialog.TimerFired();
    now += 70;  // three steps, 10 ms carried over
    dialog.TimerFired();
    const double degree = 3.14159265358979323846 / 180;
    EXPECT_NEAR(dialog.Preview_Yaw, 3 * degree, 1e-12);
    EXPECT_NEAR(dialog.Preview_Roll, 3 * degree, 1e-12);
    now += 10;
    dialog.TimerFired();
    EXPECT_NEAR(dialog.Preview_Yaw, 4 * degree, 1e-12);
    // Each step turns about the model's own axes as the step before left
    // them, so four steps of one degree are not one step of four.
    const D3DMATRIX one = Preview_Turn_Step(degree);
    D3DMATRIX four = one;
    for (int i = 1; i < 4; ++i) four = Times(one, four);
    Expect_Matrix_Near(dialog.Preview_Spin, four);
    EXPECT_GT(std::fabs(four.m[0][1] - Preview_Turn_Step(4 * degree).m[0][1]), 1e-6);
    // A quarter step: the nose turns to the right, the roll about the nose
    // then lifts the right wing.
    const D3DMATRIX quarter = Preview_Turn_Step(3.14159265358979323846 / 2);
    Expect_Row(quarter, 2, {1, 0, 0});
    Expect_Row(quarter, 0, {0, 1, 0});
    const D3DMATRIX world = Preview_World(TStarting_Ship_Entry{}, quarter, {8, 8, 0});
    EXPECT_NEAR(world.m[3][0], 8.0, 1e-6);
    EXPECT_NEAR(world.m[3][1], 8.0, 1e-6);
    EXPECT_NEAR(world.m[3][2], 0.0, 1e-6);
}

// A class's own look comes first, as the ship wears it in space: scaled,
// then its three turn values (steps of pi / 50) about its own up, forward
// and right axes in that order.
TEST(Starting_Ship_Preview, TheClassLookTurnsItsValuesAboutUpForwardAndRightInOrder) {
    const D3DMATRIX still = Preview_Turn_Step(0);
    const struct {
        D3DVECTOR turn;
        int row;  // the model axis followed: 0 right, 1 up, 2 nose
        D3DVECTOR expected;
    } cases[] = {
        {{25, 0, 0}, 2, {2, 0, 0}},   // the first value turns it right: the nose to +x
        {{25, 0, 0}, 0, {0, 0, -2}},
        {{0, 25, 0}, 0, {0, -2, 0}},  // the second rolls it right: the right wing down
        {{0, 25, 0}, 2, {0, 0, 2}},
        {{0, 0, 25}, 2, {0, 2, 0}},   // the third lifts the nose
        {{0, 0, 25}, 1, {0, 0, -2}},
        {{25, 25, 0}, 2, {2, 0, 0}},  // rolled about the nose once it is turned
        {{25, 25, 0}, 0, {0, -2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turn.x << " " << c.turn.y << " " << c.turn.z << " row " << c.row);
        TStarting_Ship_Entry entry;
        entry.Scale = {2, 2, 2};
        entry.Turn = c.turn;
        Expect_Row(Preview_World(entry, still, {0, 0, 0}), c.row, c.expected);
    }
}

}  // namespace
}  // namespace vantorex
