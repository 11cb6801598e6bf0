// The running game's menus driven through the control tree: the game menu's
// branches and keys, the options and when the music restarts, the key
// editor, the save slots with failing saves and loads, the high-score table
// and the death screen entering it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "campaign/save_slots.h"
#include "campaign/saved_game.h"
#include "foundation/game_options.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/user_folders.h"
#include "foundation/value_stream.h"
#include "platform/bmp_reader.h"
#include "platform/input_event.h"
#include "platform/key_codes.h"
#include "screens/dlg_controls.h"
#include "ui/display_fonts.h"
#include "screens/dlg_dead.h"
#include "screens/dlg_game_menu.h"
#include "screens/dlg_game_options.h"
#include "screens/dlg_highscores.h"
#include "screens/dlg_load_save.h"
#include "screens/title_start_menu.h"
#include "screens_fixture.h"
#include "support/temp_folder.h"
#include "support/close_key_cases.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::Screens;

// The fixture shared by the menu tests. Content and user paths point at their own temporary
// folders, and settings_saved counts the calls to any dialog's Save_Settings hook that Count_Saves
// installs.
struct Menus : Screens {
    test::Temp_Folder content, user;
    int settings_saved = 0;

    void SetUp() override {
        // The global options objects are made before Make_Main so the main form and its dialogs
        // find them.
        Path_Settings = std::make_unique<TPath_Settings>(content.Path(), user.Path());
        Machine_Options = std::make_unique<TMachine_Options>();
        Machine_Options->Set_Default_Keys(true);
        Game_Options = std::make_unique<TGame_Options>();
        TDC_Dlg_StartMenu::Intro_Played = true;
        Make_Main(true);
        Into_Flight();
    }
    // main is released first, while the option globals still exist, and the globals are then reset
    // so the next test starts from none.
    void TearDown() override {
        main.reset();
        Game_Options.reset();
        Machine_Options.reset();
        Path_Settings.reset();
    }

    // Looks up an open dialog by name and casts it to its type; a missing dialog, or one of
    // another type, is reported as a failure.
    template <class T>
    T& Open_Dialog(const std::string& name) {
        auto* dialog = dynamic_cast<T*>(main->Dialog(name));
        EXPECT_NE(dialog, nullptr) << name << " is not open";
        return *dialog;
    }
    TDC_Dlg_Game_Menu& Game_Menu() {
        // Launches a fresh game menu on each call, so each caller gets a menu that is open at that
        // moment.
        main->Launch_Game_Menu();
        return Open_Dialog<TDC_Dlg_Game_Menu>("Dlg Game Menu");
    }
    // Through the game menu's button k.
    template <class T>
    T& From_Menu(int k, const std::string& name) {
        // Clicking closes the menu and opens the chosen dialog. The sweep of dead controls removes
        // the closed menu before the lookup.
        Click_Centre(Game_Menu().Button(k));
        main->m_Kill_Any_Dead_Controls();
        T& dialog = Open_Dialog<T>(name);
        Count_Saves(dialog);
        return dialog;
    }
    template <class T>
    void Count_Saves(T& dialog) {
        // The requires-expression makes this a no-op for dialogs with no Save_Settings member; the
        // others get a hook that counts saves instead of writing the settings.
        if constexpr (requires { dialog.Save_Settings; }) dialog.Save_Settings = [this] { ++settings_saved; };
    }
    bool Key_To(std::uint16_t key, TShiftState shift = 0) {
        // Dead controls are swept after the key, so a dialog the key closed is already gone when
        // the caller checks.
        const bool handled = Key(key, shift);
        main->m_Kill_Any_Dead_Controls();
        return handled;
    }
    // Writes a game.id holding only a description into the slot's folder, which is enough for the
    // load/save dialog to show the slot as used.
    void Write_Slot(int slot, const std::string& description) {
        const fs::path folder = Slot_Folder(*Path_Settings, slot);
        fs::create_directories(folder);
        TGame_Id id;
        id.Description = description;
        TValue_Writer writer;
        Write_Game_Id(writer, id);
        writer.Save_To_File(folder / "game.id");
    }
};

// ---- Game menu

TEST_F(Menus, TheGameMenuButtonsLeadToTheirDialogs) {
    const struct {
        int button;
        const char* opens;
    } cases[] = {{1, "Dlg Load Save"}, {2, "Dlg Load Save"},  {3, "Dlg Game Options"},
                 {4, "Dlg Controls"},  {5, "Dlg Highscores"}};
    // Each button must replace the menu with its dialog, and Escape must then close that dialog
    // without bringing the menu back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Click_Centre(Game_Menu().Button(c.button));
        main->m_Kill_Any_Dead_Controls();
        EXPECT_EQ(main->Dialog("Dlg Game Menu"), nullptr);
        ASSERT_NE(main->Dialog(c.opens), nullptr);
        EXPECT_TRUE(Key_To(VK_ESCAPE));
        EXPECT_EQ(main->Dialog(c.opens), nullptr);
        EXPECT_FALSE(main->Is_Dialog_Open());
    }
    // Button 7 closes the window, counted by the fixture's closed_window.
    Click_Centre(Game_Menu().Button(7));
    main->m_Kill_Any_Dead_Controls();
    EXPECT_EQ(closed_window, 1);
}

TEST_F(Menus, NextCampaignIsOfferedOnlyWhileOneWaits) {
    // With no Pending_Next_Campaign set, button 6 is disabled.
    EXPECT_FALSE(Game_Menu().Button(6).Enabled);
    Click_Centre(Game_Menu().Button(6));
    main->m_Kill_Any_Dead_Controls();
    EXPECT_NE(main->Dialog("Dlg Game Menu"), nullptr);  // a disabled button does nothing
    Key_To(VK_ESCAPE);

    // Any non-empty pending campaign enables the button, and a click on it now opens a confirming
    // message box.
    Game_Options->Pending_Next_Campaign = "Second";
    TDC_Dlg_Game_Menu& menu = Game_Menu();
    EXPECT_TRUE(menu.Button(6).Enabled);
    Click_Centre(menu.Button(6));
    main->m_Kill_Any_Dead_Controls();
    ASSERT_NE(main->Message_Box(), nullptr);  // the question
}

TEST_F(Menus, EscapeOrTheMenusOwnKeyClosesIt) {
    // The menu's command key is read, and each case rebinds it. The cases give, for each binding,
    // key and shift state, whether the menu should close.
    const std::int32_t own = Machine_Options->Key(TDC_Dlg_Game_Menu::kMenu_Key_Command);
    const auto cases = test::Close_Key_Cases(own, 'Q', 'M');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Machine_Options->Set_Key(TDC_Dlg_Game_Menu::kMenu_Key_Command, c.binding);
        TDC_Dlg_Game_Menu& menu = Game_Menu();
        std::uint16_t key = c.key;
        EXPECT_EQ(menu.On_Key_Down(key, c.shift), c.closes);
        EXPECT_EQ(menu.Kill, c.closes);
        if (c.closes) {
            // Closing by key gives the menu's result 0.
            EXPECT_EQ(menu.Get_Game_Menu_Result(), 0);
        }
        // A menu the key left open is closed here, so the next case launches a new one.
        menu.Close_With(0);
        main->m_Kill_Any_Dead_Controls();
    }
}

// Each button of the menu's table lies over its well in the menu's picture,
// so a row moved in the table (or a well moved in the picture) shows.
TEST_F(Menus, TheGameMenuButtonsSitInThePicturesWells) {
    // Reads the menu's bitmap from the source tree, not the test's temporary content folder.
    std::ifstream in(fs::path(VANTOREX_SOURCE_DIR) / "content" / "Images" / "UI" / "Dlg_GameMenu.bmp",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const platform::Bitmap_Image picture = platform::Read_Bmp(bytes);
    constexpr std::uint32_t kWell = 0xFF06080Eu;
    TDC_Dlg_Game_Menu& menu = Game_Menu();
    for (int k = 1; k <= static_cast<int>(kGame_Menu_Buttons.size()); ++k) {
        SCOPED_TRACE(kGame_Menu_Buttons[k - 1].Name);
        TDC_Text_Button& button = menu.Button(k);
        // Button positions are on the screen; taking away the menu's corner gives coordinates in
        // the picture.
        const int left = button.Left - menu.Left, top = button.Top - menu.Top;
        EXPECT_EQ(picture.Pixel(left, top), kWell);
        EXPECT_EQ(picture.Pixel(left + button.Width - 1, top + button.Height - 1), kWell);
        // The pixel diagonally outside each corner must differ from the well's colour, so a button
        // cannot sit inside a larger well, or shifted within one, and still pass.
        EXPECT_NE(picture.Pixel(left - 1, top - 1), kWell);  // the well's rim
        EXPECT_NE(picture.Pixel(left + button.Width, top + button.Height), kWell);
    }
}

// ---- Options

TEST_F(Menus, OptionsCloseStoresTheBoxesAndSavesTheSettings) {
    // Box 1 follows Play_Sounds, box 3 Show_FPS and box 4 Show_Background_Grid, as the checks
    // after Close show. Each click only toggles a box; the options change when the dialog closes.
    Machine_Options->Play_Sounds = true;
    Game_Options->Show_FPS = false;
    auto& options = From_Menu<TDC_Dlg_Game_Options>(3, "Dlg Game Options");
    EXPECT_TRUE(options.Check_Box(1).Get_Checked());
    EXPECT_FALSE(options.Check_Box(3).Get_Checked());
    Click_Centre(options.Check_Box(1));
    Click_Centre(options.Check_Box(3));
    Click_Centre(options.Check_Box(4));
    EXPECT_TRUE(Machine_Options->Play_Sounds);  // nothing changes before Close
    Click_Centre(options.Close_Button());
    main->m_Kill_Any_Dead_Controls();
    EXPECT_EQ(main->Dialog("Dlg Game Options"), nullptr);
    EXPECT_FALSE(Machine_Options->Play_Sounds);
    EXPECT_TRUE(Game_Options->Show_FPS);
    EXPECT_TRUE(Game_Options->Show_Background_Grid);
    // Close saves the settings exactly once.
    EXPECT_EQ(settings_saved, 1);
}

// Arrow(n, 1) lowers volume n and Arrow(n, 2) raises it; n = 1 is sound and n = 2 is music. Sound
// goes 1 to 0 and stays there, and music goes 9 to 10 and stays there.
TEST_F(Menus, TheVolumeArrowsStepWithinZeroToTen) {
    Machine_Options->Sound_Volume_Level = 1;
    Machine_Options->Music_Volume_Level = 9;
    auto& options = From_Menu<TDC_Dlg_Game_Options>(3, "Dlg Game Options");
    for (int i = 0; i < 3; ++i) {
        Click_Centre(options.Arrow(1, 1));
        Click_Centre(options.Arrow(2, 2));
    }
    EXPECT_EQ(Machine_Options->Sound_Volume_Level, 0);
    EXPECT_EQ(Machine_Options->Music_Volume_Level, 10);
    Click_Centre(options.Arrow(1, 2));
    EXPECT_EQ(Machine_Options->Sound_Volume_Level, 1);
    // The percentage is the level times ten.
    EXPECT_EQ(TDC_Dlg_Game_Options::Volume_Text(2, 10), "Music Volume - 100%");
    EXPECT_EQ(TDC_Dlg_Game_Options::Volume_Text(1, 0), "Sound Volume - 0%");
}

TEST_F(Menus, TheMusicStartsOrStopsOnlyWhenItsBoxChanged) {
    const struct {
        const char* what;
        bool music_on;
        bool click_box;
        bool change_volume;
        int starts, stops;
    } cases[] = {
        {"unchanged, volume changed", true, false, true, 0, 0},
        {"turned off", true, true, false, 0, 1},
        {"turned on", false, true, false, 1, 0},
        {"off and left off", false, false, true, 0, 0},
    };
    // The music hooks are installed after the dialog opens, so they count only what closing does.
    // A start or stop happens only when box 2 was toggled; a volume change alone does neither.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Machine_Options->Play_Music = c.music_on;
        auto& options = From_Menu<TDC_Dlg_Game_Options>(3, "Dlg Game Options");
        int starts = 0, stops = 0;
        options.Start_Music = [&] { ++starts; };
        options.Stop_Music = [&] { ++stops; };
        if (c.click_box) Click_Centre(options.Check_Box(2));
        if (c.change_volume) Click_Centre(options.Arrow(2, 1));
        EXPECT_TRUE(Key_To(VK_ESCAPE));  // Escape keeps the boxes as Close does
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(stops, c.stops);
        // The stored flag is the starting value flipped exactly when the box was clicked.
        EXPECT_EQ(Machine_Options->Play_Music, c.music_on != c.click_box);
    }
}

// ---- Key editor

TEST(Key_Names, NamesByValue) {
    const struct {
        std::int32_t value;
        const char* name;
    } cases[] = {
        {0, ""},           {-1, ""},          {8, "Backspace"},     {32, "Space"},     {33, "Page Up"},
        {40, "Down"},      {46, "Delete"},    {'7', "7"},           {'K', "K"},        {96, "Numpad 0"},
        {105, "Numpad 9"}, {106, "Numpad *"}, {111, "Numpad /"},    {112, "F1"},       {135, "F24"},
        {186, ";"},        {191, "/"},        {219, "["},           {220, "\\"},       {222, "'"},
        {1000 + 'A', "Ctrl + A"},             {1000, "Ctrl + "},    {1000 + 37, "Ctrl + Left"},
    };
    for (const auto& c : cases) EXPECT_EQ(Key_Value_Name(c.value), c.name) << c.value;
    // Key_Name takes a command number: 0 and 49 lie outside the commands 1 to 48, so they have no
    // name.
    EXPECT_EQ(Key_Name(0), "");
    EXPECT_EQ(Key_Name(49), "");
}

// Keys that cannot be bound give 0, and Ctrl adds 1000 to whatever the key gives, so Ctrl+Tab
// becomes 1000: a value that names no key.
TEST(Key_Names, OnlyTheBindableKeysKeepTheirCode) {
    const struct {
        std::uint16_t key;
        bool ctrl;
        std::int32_t value;
    } cases[] = {
        {'A', false, 'A'},   {'0', false, '0'},  {VK_F1, false, 112}, {VK_BACK, false, 8},
        {'A', true, 1000 + 'A'}, {VK_TAB, false, 0},  {VK_TAB, true, 1000},
        {VK_PAUSE, false, 0}, {VK_OEM_3, false, 0}, {VK_NUMLOCK, false, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Key_Binding_Value(c.key, c.ctrl), c.value) << c.key;
}

// Opens the key editor through game menu button 4 before each test.
struct Key_Editor : Menus {
    TDC_Dlg_Controls* editor = nullptr;
    void SetUp() override {
        Menus::SetUp();
        editor = &From_Menu<TDC_Dlg_Controls>(4, "Dlg Controls");
    }
    // A click on row r's key box.
    void Wait_On_Row(int r) { Click(editor->Left + 600, editor->Top + 129 + (r - 1) * 38 + 10); }
};

TEST_F(Key_Editor, TheGroupsListTheirCommandsInOrder) {
    // Eight groups; the first is shown on opening, and its seven commands are listed in that
    // order.
    EXPECT_EQ(editor->Category_List().Items.size(), 8u);
    EXPECT_EQ(editor->Commands(), (std::vector<int>{5, 6, 7, 8, 39, 40, 41}));
    const struct {
        int group;
        std::vector<int> commands;
    } cases[] = {{2, {9, 10, 11, 19, 38}}, {3, {1, 2, 3, 4, 42}},  {4, {12, 13, 14, 15, 16}},
                 {5, {20, 21, 22, 23, 24, 25}}, {6, {26, 27, 28, 29, 30, 31, 32, 33}},
                 {7, {17, 18, 34, 35, 36, 37}}, {8, {43, 44, 45, 46, 47, 48}}};
    for (const auto& c : cases) {
        int left, top, right, bottom;
        ASSERT_TRUE(editor->Category_List().Get_Item_Rect(c.group, left, top, right, bottom));
        // Clicks the middle of the group's list item, as a player would, rather than choosing the
        // group directly.
        Click((left + right) / 2, (top + bottom) / 2);
        EXPECT_EQ(editor->Group(), c.group);
        EXPECT_EQ(editor->Commands(), c.commands) << c.group;
    }
    // Eight rows fill the page exactly: nothing to page to.
    EXPECT_FALSE(editor->Up_Button().Enabled);
    EXPECT_FALSE(editor->Down_Button().Enabled);
}

// The waiting row is (dy - 129) / 38 + 1 while the click lies within the boxes' area, and 0
// outside it. For example, 432 gives 303 / 38 + 1 = 8, 433 gives 9, and 434 is outside.
TEST_F(Key_Editor, AClickOnAKeyBoxMakesItsRowWaitWithinTheBoxesOnly) {
    const struct {
        int dx, dy;  // from the dialog's corner
        int row;
    } cases[] = {{579, 129, 1}, {649, 129 + 37, 1}, {600, 129 + 38, 2}, {600, 432, 8}, {600, 433, 9},
                 {578, 140, 0}, {650, 140, 0},      {600, 128, 0},      {600, 434, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // Each case uses a new dialog, so a row left waiting by one case cannot carry into the
        // next.
        TDC_Dlg_Controls fresh(nullptr, nullptr);
        fresh.Setup_Centered("Dlg Controls", true);
        fresh.On_Mouse_Down(TMouseButton::Left, 0, fresh.Left + c.dx, fresh.Top + c.dy);
        EXPECT_EQ(fresh.Waiting_Row(), c.row);
    }
}

// The key moves and the command it came from is left with no key, which a
// restart (the settings written and read again) keeps: an unbound command
// would get its default key back, here the very key just moved.
TEST_F(Key_Editor, AStolenKeyLeavesItsOldCommandWithNoKeyThroughARestart) {
    // Row 1 of Navigation is command 5; "W" belongs to command 10 by default.
    ASSERT_EQ(Machine_Options->Key(10), 'W');
    Wait_On_Row(1);
    EXPECT_EQ(editor->Waiting_Row(), 1);
    // The key is taken: command 5 gets 'W', command 10 is left with 0, and the waiting ends.
    EXPECT_TRUE(Key_To('W'));
    EXPECT_EQ(editor->Waiting_Row(), 0);
    EXPECT_EQ(Machine_Options->Key(5), 'W');
    EXPECT_EQ(Machine_Options->Key(10), 0);
    EXPECT_EQ(Key_Name(10), "");

    // The settings are written into the test's user folder and read into a new object, as a
    // restart would read them.
    const fs::path settings = user.Path() / "settings.ini";
    ASSERT_TRUE(Machine_Options->Save_Machine_Options(settings));
    TMachine_Options restarted;
    restarted.Load_Machine_Options(settings);
    EXPECT_EQ(restarted.Key(5), 'W');
    EXPECT_EQ(restarted.Key(10), 0);
    // Every other command still has its default key.
    for (int i = 1; i <= 48; ++i)
        if (i != 5 && i != 10) EXPECT_EQ(restarted.Key(i), TMachine_Options::Default_Key(i)) << i;
}

TEST_F(Key_Editor, CtrlWithAKeyThatCannotBeBoundLeavesTheCommandWithoutAWorkingKey) {
    Wait_On_Row(2);  // command 6
    Machine_Options->Set_Key(7, 1000);
    // Ctrl+Tab stores 1000, a value that command 7 was given just before.
    EXPECT_TRUE(Key_To(VK_TAB, ssCtrl));
    EXPECT_EQ(Machine_Options->Key(6), 1000);
    EXPECT_EQ(Key_Name(6), "Ctrl + ");
    // Like any other value, it is taken from the command that held it.
    EXPECT_EQ(Machine_Options->Key(7), 0);
}

// Row (y - top - 129) div 38 + 1 on the boxes' last pixel row is a ninth
// row, which no page shows: it waits in place of the row that did, and a
// key then binds nothing.
TEST_F(Key_Editor, TheBoxesBottomEdgeMakesANinthRowWaitThatBindsNothing) {
    // Group 6 has eight commands, so row 8 is the last one the page shows.
    editor->Choose_Group(6);  // "Views": eight commands, a full page
    Wait_On_Row(8);
    ASSERT_EQ(editor->Waiting_Row(), 8);
    ASSERT_EQ(editor->Command_Of_Row(8), 33);
    // y 433 is the last pixel row of the boxes: (433 - 129) / 38 + 1 = 9.
    Click(editor->Left + 600, editor->Top + 433);
    EXPECT_EQ(editor->Waiting_Row(), 9);
    EXPECT_EQ(editor->Command_Of_Row(9), 0);
    std::vector<std::int32_t> keys;
    for (int i = 1; i <= 48; ++i) keys.push_back(Machine_Options->Key(i));
    // The key is handled, but row 9 has no command, so every stored key stays as it was and the
    // row is still waiting.
    EXPECT_TRUE(Key_To('J'));
    for (int i = 1; i <= 48; ++i) EXPECT_EQ(Machine_Options->Key(i), keys[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(editor->Waiting_Row(), 9);
    editor->Draw();  // no mark for a row the page does not show, and no fault
}

TEST_F(Key_Editor, CtrlAndShiftAloneAndKeysWithNoRowWaitingBindNothing) {
    // Takes a snapshot of all 48 stored keys, for comparison afterwards.
    const auto before = [] {
        std::vector<std::int32_t> keys;
        for (int i = 1; i <= 48; ++i) keys.push_back(Machine_Options->Key(i));
        return keys;
    };
    const std::vector<std::int32_t> keys = before();
    // With no row waiting the key is still handled, but it binds nothing.
    EXPECT_TRUE(Key_To('Z'));  // no row waits
    Wait_On_Row(3);
    // Ctrl or Shift pressed alone is handled without ending the wait.
    EXPECT_TRUE(Key_To(VK_CONTROL, ssCtrl));
    EXPECT_TRUE(Key_To(VK_SHIFT, ssShift));
    EXPECT_EQ(editor->Waiting_Row(), 3);
    EXPECT_EQ(before(), keys);
}

TEST_F(Key_Editor, DefaultRestoresEveryKeyKeepsTheRowWaitingAndStaysOpen) {
    Machine_Options->Set_Key(12, 'P');
    // Command 1 is made unbound, to check that Default brings back unbound keys as well as changed
    // ones.
    Machine_Options->Set_Key(1, TMachine_Options::Unbound_Key);
    Wait_On_Row(4);
    Click_Centre(editor->Default_Button());
    main->m_Kill_Any_Dead_Controls();
    ASSERT_NE(main->Dialog("Dlg Controls"), nullptr);
    // Default gives the dialog result 2 but leaves it open; the settings are saved only when Close
    // is pressed.
    EXPECT_EQ(editor->Get_Result(), 2);
    for (int i = 1; i <= 48; ++i) EXPECT_EQ(Machine_Options->Key(i), TMachine_Options::Default_Key(i)) << i;
    EXPECT_EQ(editor->Waiting_Row(), 4);
    EXPECT_EQ(settings_saved, 0);

    Click_Centre(editor->Close_Button());
    main->m_Kill_Any_Dead_Controls();
    EXPECT_EQ(main->Dialog("Dlg Controls"), nullptr);
    EXPECT_EQ(settings_saved, 1);
}

// A page shows a key box for each of its commands and none for a row it
// leaves empty; the longest key names stay inside their boxes.
TEST_F(Key_Editor, EachShownRowHasABoxThatHoldsItsKeysName) {
    // Loads the real fonts so that text widths can be measured. The Fonts_Gone guard removes them
    // when the test ends, even if an ASSERT leaves it early.
    Install_Game_Fonts([](std::string_view name) { return VANTOREX_SOURCE_DIR "/content/Fonts/" + std::string(name); },
                       [](const std::string&) {});
    struct Fonts_Gone {
        ~Fonts_Gone() { Remove_Game_Fonts(); }
    } fonts_gone;
    // Navigation has seven commands: rows 1 .. 7.
    Machine_Options->Set_Key(5, VK_BACK);
    // Gives two rows their longest names, to check how wide text fits in a box.
    Machine_Options->Set_Key(6, TMachine_Options::Ctrl_Key_Offset + VK_NEXT);
    ASSERT_EQ(Key_Name(5), "Backspace");
    ASSERT_EQ(Key_Name(6), "Ctrl + Page Down");
    TCanvas measure;
    Set_Font(measure, 6);
    // Clears what earlier draws recorded, so only this Draw's fills and texts are checked.
    ui.target.Clear();
    editor->Draw();
    // A row's box fills start on its top line or one pixel lower; the first one drawn is taken as
    // the outer box.
    const auto boxes_of_row = [&](int row) {
        std::vector<TRect> boxes;
        const int top = editor->Top + 129 + (row - 1) * 38;
        for (const test::Drawn_Fill& f : ui.target.fills)
            if (f.rect.top == top || f.rect.top == top + 1) boxes.push_back(f.rect);
        return boxes;
    };
    for (int row = 1; row <= 7; ++row) {
        SCOPED_TRACE(row);
        const std::vector<TRect> boxes = boxes_of_row(row);
        ASSERT_FALSE(boxes.empty());
        const TRect& outer = boxes.front();
        EXPECT_LE(outer.left, editor->Left + 579);
        EXPECT_GE(outer.right, editor->Left + 649);
        const std::string key = Key_Name(editor->Command_Of_Row(row));
        bool drawn = false;
        for (const test::Drawn_Text& t : ui.target.texts) {
            // Each row's key name is drawn at y = top + 140 + (row - 1) * 38.
            if (t.text != key || t.y != editor->Top + 140 + (row - 1) * 38) continue;
            drawn = true;
            EXPECT_GT(t.x, outer.left) << key;
            // The measured width must end inside the outer box.
            EXPECT_LE(t.x + measure.TextWidth(key), outer.right) << key;
        }
        EXPECT_TRUE(drawn) << key;
    }
    EXPECT_TRUE(boxes_of_row(8).empty()) << "no box for the empty eighth row";
}

// ---- Load and save

struct Slots : Menus {
    TDC_Dlg_Load_Save* dialog = nullptr;
    // The dialog reads the settings file again: a config folder of the
    // test's own, never the player's.
    test::Temp_Folder config;
    // Holds the user folders in place before the test, so TearDown can put them back after the
    // swap to the test's config folder.
    std::optional<TUser_Folders> folders_before;
    void SetUp() override {
        Menus::SetUp();
        folders_before = User_Folders();
        Set_User_Folders(TUser_Folders(folders_before->Content_Folder(), folders_before->User_Data_Folder(),
                                       config.Path()));
    }
    void TearDown() override {
        Set_User_Folders(*folders_before);
        Menus::TearDown();
    }
    // As the game keeps it: every change of the settings is written at once.
    void Open_Slots(int menu_button) {
        Write_Slot(2, "Before the jump");
        Write_Slot(4, "Docked at Veyra");
        Machine_Options->Last_Saved_Game_Slot = 4;
        ASSERT_TRUE(Machine_Options->Save_Machine_Options());
        dialog = &From_Menu<TDC_Dlg_Load_Save>(menu_button, "Dlg Load Save");
    }
    void Press(TDC_Text_Button& button) {
        Click_Centre(button);
        main->m_Kill_Any_Dead_Controls();
    }
};

// Opening the slots reads the settings again from their file, in both modes:
// what another program (or a hand) wrote there since is what the game holds.
TEST_F(Slots, OpeningReadsTheSettingsAgainFromTheirFile) {
    // The file holds 9, 3 and 'W' while memory holds 1, 8 and 'Q'; after opening, memory matches
    // the file again.
    for (int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "load" : "save");
        Machine_Options->Last_Saved_Game_Slot = 9;
        Machine_Options->Music_Volume_Level = 3;
        Machine_Options->Set_Key(5, 'W');
        ASSERT_TRUE(Machine_Options->Save_Machine_Options());
        Machine_Options->Last_Saved_Game_Slot = 1;
        Machine_Options->Music_Volume_Level = 8;
        Machine_Options->Set_Key(5, 'Q');
        dialog = &From_Menu<TDC_Dlg_Load_Save>(button, "Dlg Load Save");
        EXPECT_EQ(Machine_Options->Last_Saved_Game_Slot, 9);
        EXPECT_EQ(Machine_Options->Music_Volume_Level, 3);
        EXPECT_EQ(Machine_Options->Key(5), 'W');
        // Cancel closes the dialog so the next pass can open it again.
        Press(dialog->Cancel_Button());
    }
}

TEST_F(Slots, EachSlotShowsItsDescriptionGreyAndReadOnly) {
    Open_Slots(1);
    EXPECT_TRUE(dialog->Load_Mode());
    // Slots 2 and 4 show their descriptions and the rest are blank. None is chosen, and every box
    // is disabled and grey (150, 150, 150).
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const std::string expected = k == 2 ? "Before the jump" : k == 4 ? "Docked at Veyra" : "";
        EXPECT_EQ(dialog->Edit_Box(k).Text, expected);
        EXPECT_FALSE(dialog->Option(k).Get_Checked());
        EXPECT_FALSE(dialog->Edit_Box(k).Enabled);
        EXPECT_EQ(dialog->Edit_Box(k).Text_Color, Make_TColor(150, 150, 150));
    }
}

// A game saved without a name still shows on its row, in both modes; a slot
// with no game stays blank. Saving over it starts from an empty name.
TEST_F(Slots, AGameSavedWithoutANameShowsThatItsSlotIsUsed) {
    for (int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "load" : "save");
        // An empty description and one of only spaces both count as a game without a name.
        Write_Slot(6, "");
        Write_Slot(7, "   ");
        Open_Slots(button);
        EXPECT_EQ(dialog->Edit_Box(6).Text, TDC_Dlg_Load_Save::kUnnamed_Save);
        EXPECT_EQ(dialog->Edit_Box(7).Text, TDC_Dlg_Load_Save::kUnnamed_Save);
        EXPECT_EQ(dialog->Edit_Box(5).Text, "") << "no game in slot 5";
        EXPECT_EQ(dialog->Edit_Box(2).Text, "Before the jump");
        Click_Centre(dialog->Option(6));
        // Choosing slot 6 keeps the unnamed label when loading, but clears the box when saving, so
        // typing starts from an empty name.
        EXPECT_EQ(dialog->Edit_Box(6).Text, button == 1 ? TDC_Dlg_Load_Save::kUnnamed_Save : "");
        Press(dialog->Cancel_Button());
    }
}

TEST_F(Slots, TheOptionsAreRadioButtonsAndOnlySavingMakesTheChosenRowEditable) {
    for (int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "load" : "save");
        Open_Slots(button);
        // Choosing slot 7 after 3 leaves only 7 chosen. Only the chosen row turns white, and its
        // box becomes editable only in save mode.
        Click_Centre(dialog->Option(3));
        Click_Centre(dialog->Option(7));
        EXPECT_EQ(dialog->Chosen_Slot(), 7);
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(dialog->Option(k).Get_Checked(), k == 7) << k;
            EXPECT_EQ(dialog->Edit_Box(k).Enabled, k == 7 && button == 2) << k;
            EXPECT_EQ(dialog->Edit_Box(k).Text_Color,
                      k == 7 ? Make_TColor(255, 255, 255) : Make_TColor(150, 150, 150));
        }
        Press(dialog->Cancel_Button());
        EXPECT_EQ(main->Dialog("Dlg Load Save"), nullptr);
    }
}

TEST_F(Slots, OkWithNoSlotChosenDoesNothing) {
    Open_Slots(2);
    // OK with no slot chosen saves nothing and leaves the dialog open.
    Press(dialog->OK_Button());
    EXPECT_NE(main->Dialog("Dlg Load Save"), nullptr);
    EXPECT_TRUE(session.saves.empty());
}

TEST_F(Slots, ASavedSlotBecomesTheOneResumeLoads) {
    Open_Slots(2);
    EXPECT_TRUE(dialog->Save_Mode());
    Click_Centre(dialog->Option(3));
    // Typing into the chosen row names the save.
    for (char c : std::string("ORBIT")) Key_To(static_cast<std::uint16_t>(c));
    Press(dialog->OK_Button());
    ASSERT_EQ(session.saves.size(), 1u);
    // The session records the slot and the name it was asked to save.
    EXPECT_EQ(session.saves[0], (std::pair<int, std::string>{3, "orbit"}));
    EXPECT_EQ(main->Dialog("Dlg Load Save"), nullptr);
    // A successful save makes slot 3 the last slot and saves the settings once.
    EXPECT_EQ(Machine_Options->Last_Saved_Game_Slot, 3);
    EXPECT_EQ(settings_saved, 1);
    EXPECT_EQ(main->Dialog("Dlg Progress"), nullptr);  // shown and closed again
    EXPECT_FALSE(main->Is_Dialog_Open());
}

TEST_F(Slots, AFailedSaveOrLoadLeavesTheDialogOpenAndTheLastSlotAsItWas) {
    // Save is tried first, then load, each failing once and then working. Both start from last
    // slot 4.
    for (int button : {2, 1}) {
        SCOPED_TRACE(button == 2 ? "save" : "load");
        session.save_ok = session.load_ok = false;
        Open_Slots(button);
        Click_Centre(dialog->Option(5));
        Press(dialog->OK_Button());
        ASSERT_NE(main->Dialog("Dlg Load Save"), nullptr);
        // A failure leaves the last slot and the saved settings untouched, and shows an "Error"
        // box.
        EXPECT_EQ(Machine_Options->Last_Saved_Game_Slot, 4);
        EXPECT_EQ(settings_saved, 0);
        // The controls are back and the slot stays chosen for another try.
        EXPECT_TRUE(dialog->OK_Button().Visible);
        EXPECT_TRUE(dialog->Option(5).Visible);
        EXPECT_TRUE(dialog->Edit_Box(5).Visible);
        EXPECT_EQ(dialog->Chosen_Slot(), 5);
        ASSERT_NE(main->Message_Box(), nullptr);
        EXPECT_EQ(main->Message_Box()->Caption, "Error");
        // Dismissing the box leaves the dialog and its chosen slot in place, ready for another
        // try.
        Press_Message(1);
        // The next try works.
        session.save_ok = session.load_ok = true;
        Press(dialog->OK_Button());
        EXPECT_EQ(main->Dialog("Dlg Load Save"), nullptr);
        // Only a save moves the last slot; a load leaves it at 4.
        EXPECT_EQ(Machine_Options->Last_Saved_Game_Slot, button == 2 ? 5 : 4);
        // Restores the counter and last slot so the load pass starts from the same state as the
        // save pass.
        settings_saved = 0;
        Machine_Options->Last_Saved_Game_Slot = 4;
    }
    // Only the load pass reaches the session's loads, once on the failed try and once on the
    // retry, both for slot 5.
    EXPECT_EQ(session.slot_loads, (std::vector<int>{5, 5}));
}

TEST_F(Slots, LoadingStartsPlayAfreshAndLeavesTheLastSlot) {
    // A HUD line from before, so the test can check whether loading clears it.
    main->Add_HUD_Message("Target locked", 65535);
    Open_Slots(1);
    Click_Centre(dialog->Option(2));
    Press(dialog->OK_Button());
    // Loading clears the old game's HUD lines, keeps play going with no dialog open, and leaves
    // the last slot alone.
    EXPECT_EQ(session.slot_loads, std::vector<int>{2});
    EXPECT_EQ(main->Dialog("Dlg Load Save"), nullptr);
    EXPECT_TRUE(main->HUD().Lines().empty()) << "the old game's HUD lines go";
    EXPECT_EQ(Machine_Options->Last_Saved_Game_Slot, 4);
    EXPECT_TRUE(main->In_Game);
    EXPECT_FALSE(main->Is_Dialog_Open());
}

TEST_F(Slots, ASaveCancelledKeepsTheHUD) {
    main->Add_HUD_Message("Target locked", 65535);
    Open_Slots(2);
    // Escape closes the save dialog and the HUD line stays.
    EXPECT_TRUE(Key_To(VK_ESCAPE));
    EXPECT_EQ(main->Dialog("Dlg Load Save"), nullptr);
    EXPECT_EQ(main->HUD().Lines().size(), 1u);
}

// ---- High scores and the death screen

THigh_Score Score(const std::string& captain, std::uint16_t level, std::int32_t experience) {
    return {captain, "Kestrel", "Veyra Reach", level, experience, "Commander"};
}

TEST(High_Score_Rows, TwoLinesAndExperienceInThousands) {
    // The level does not appear in the row; the experience gets thousands separators, so 1234567
    // shows as "1,234,567".
    const THigh_Score_Row row = High_Score_Row(Score("Ada Vell", 4, 1234567));
    EXPECT_EQ(row.Captain, "Captain Ada Vell,");
    EXPECT_EQ(row.Ship, "of the Terran Alliance Kestrel Veyra Reach.");
    EXPECT_EQ(row.Rank, "Commander");
    EXPECT_EQ(row.Experience, "1,234,567");
}

TEST_F(Menus, TheHighScoreTableShowsOnlyTheRowsItHas) {
    THigh_Scores_List list;
    list.Insert_High_Score(Score("Ada", 3, 100));
    list.Insert_High_Score(Score("Bo", 5, 10));
    // A level-0 score is stored but never shown, so only two of the ten rows show.
    list.Insert_High_Score(Score("Cy", 0, 900));  // never reached a level: not shown
    ASSERT_TRUE(Save_High_Scores(list, Path_Settings->Highscores_Save_Path()));
    auto& table = From_Menu<TDC_Dlg_Highscores>(5, "Dlg Highscores");
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(High_Score_Shown(table.Table(), i), i <= 2) << i;
    // "Bo" at level 5 comes before "Ada" at level 3, despite less experience.
    EXPECT_EQ(table.Table().Get_High_Score(1)->Captain_Name, "Bo");
    Click_Centre(table.Close_Button());
    main->m_Kill_Any_Dead_Controls();
    EXPECT_EQ(main->Dialog("Dlg Highscores"), nullptr);
}

TEST_F(Menus, TheDeathScreenEntersTheCareerWithItsRank) {
    Game_Options->Player_Name = "Ada Vell";
    Game_Options->Ship_Name = "Kestrel";
    Game_Options->Ship_Class_Name = "Veyra Reach";
    Game_Options->Player_Level = 6;
    Game_Options->Player_Experience = 4200;
    Game_Options->Player_Rank_Title = "Captain First Class";
    const fs::path file = Path_Settings->Highscores_Save_Path();
    ASSERT_FALSE(fs::exists(file));

    // Marking the session dead and letting two ticks pass is what brings the death screen up.
    session.dead = true;
    Tick(20);
    Tick(20);
    auto& dead = Open_Dialog<TDC_Dlg_Dead>("Dlg Dead");
    // The high-score file did not exist before; the death screen creates it and writes the career
    // into it.
    EXPECT_TRUE(fs::exists(file));  // made when missing
    EXPECT_TRUE(dead.New_High_Score());
    EXPECT_NE(dead.Text().find("the rank of Captain First Class before"), std::string::npos);
    EXPECT_NE(dead.Text().find(dead.Cover_Story()), std::string::npos);
    EXPECT_TRUE(dead.Text().ends_with(" You have a new highscore!"));

    THigh_Scores_List stored;
    ASSERT_TRUE(Load_High_Scores(stored, file));
    ASSERT_NE(stored.Get_High_Score(1), nullptr);
    // The stored row takes its name, ship, class, level, experience and rank straight from the
    // game options.
    EXPECT_EQ(*stored.Get_High_Score(1),
              (THigh_Score{"Ada Vell", "Kestrel", "Veyra Reach", 6, 4200, "Captain First Class"}));

    // Closing it ends the game for the title, where the table shows the row.
    Click_Centre(dead.Close_Button());
    main->m_Kill_Any_Dead_Controls();
    // Closing the death screen ends the session once and returns to the title menu, where result 4
    // opens the high-score table showing only this one row.
    EXPECT_EQ(session.ended, 1);
    ASSERT_NE(main->Dialog("Dlg Start Menu"), nullptr);
    Close("Dlg Start Menu", 4);
    auto& table = Open_Dialog<TDC_Dlg_Highscores>("Dlg Highscores");
    EXPECT_TRUE(High_Score_Shown(table.Table(), 1));
    EXPECT_FALSE(High_Score_Shown(table.Table(), 2));
}

TEST_F(Menus, ACareerBelowAFullTableGetsNoNewHighScoreSentence) {
    THigh_Scores_List list;
    // Ten scores at level 9 fill the table, so a level-2 career ranks below all of them.
    for (int i = 0; i < 10; ++i) list.Insert_High_Score(Score("Vet " + std::to_string(i), 9, 50000));
    ASSERT_TRUE(Save_High_Scores(list, Path_Settings->Highscores_Save_Path()));
    Game_Options->Player_Level = 2;
    Game_Options->Player_Rank_Title = "Ensign";
    TDC_Dlg_Dead dead(nullptr, nullptr);
    EXPECT_FALSE(dead.New_High_Score());
    EXPECT_EQ(dead.Text().find("highscore"), std::string::npos);
    THigh_Scores_List stored;
    ASSERT_TRUE(Load_High_Scores(stored, Path_Settings->Highscores_Save_Path()));
    // Opening the death screen leaves the stored table unchanged, and its text has no high-score
    // sentence.
    EXPECT_EQ(stored, list);
}

TEST(Death_Text, TheWholeSentence) {
    // With false, the text ends after the cover story, with no high-score sentence added.
    EXPECT_EQ(Death_Text("Ensign", kCover_Stories[0], false),
              "You have died! You had achieved the rank of Ensign before your mission was cut short. Your family "
              "will be duly notified that you perished in a shuttle accident. No one outside of Terran "
              "Intelligence will ever know the truth.");
}

}  // namespace
}  // namespace vantorex
