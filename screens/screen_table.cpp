/*
 * Builds each of the game's dialogs for the screen flow and keeps them in one table of rows,
 * looked up by dialog name. Each maker takes the root TDC_Main, constructs its dialog and wires
 * callbacks that reach back into the root or its game session. Those lambdas hold references, so
 * the root and its session must outlive every dialog made here. A row with a null maker is not
 * built here, and a maker may itself return null when its dialog cannot be shown;
 * Make_Game_Screen_Dialog passes either case on as null.
 */
#include "screens/screen_table.h"

#include "campaign/saved_game.h"
#include "engine/sound.h"
#include "foundation/enumerations.h"
#include "foundation/path_settings.h"
#include "screens/dc_main.h"
#include "screens/dlg_controls.h"
#include "screens/dlg_dead.h"
#include "screens/dlg_difficulty.h"
#include "screens/dlg_galaxy_map.h"
#include "screens/dlg_game_menu.h"
#include "screens/dlg_game_options.h"
#include "screens/dlg_highscores.h"
#include "screens/dlg_inventory.h"
#include "screens/dlg_inventory_repairs.h"
#include "screens/dlg_jobs.h"
#include "screens/dlg_load_save.h"
#include "screens/dlg_mission_status.h"
#include "screens/dlg_mission_text.h"
#include "screens/dlg_planet.h"
#include "screens/dlg_repair_options.h"
#include "screens/dlg_select_campaign.h"
#include "screens/dlg_ship_purchase.h"
#include "screens/dlg_ship_status.h"
#include "screens/dlg_starting_ship.h"
#include "screens/dlg_system_map.h"
#include "screens/key_commands.h"
#include "screens/ship_purchase_info.h"
#include "screens/store_info.h"
#include "screens/title_start_menu.h"
#include "shell/display_object.h"

namespace vantorex {

namespace {

using TMade = std::unique_ptr<TDC_Screen_Dialog>;

// The callback asks whether a last game exists each time the menu wants to know, so the answer
// follows the session rather than the moment the menu was made; the menu owns its gamma control.
TMade Make_Start_Menu(TDC_Main& main) {
    TGame_Session_Port& session = main.Session();
    return std::make_unique<TDC_Dlg_StartMenu>(main.DirectX, main.Owner_Form,
                                               [&session] { return session.Has_Last_Game(); },
                                               std::make_unique<TScreen_Gamma>(Window_Gamma_Output(main.DirectX)));
}

TMade Make_Select_Campaign(TDC_Main& main) {
    return std::make_unique<TDC_Dlg_Select_Campaign>(main.DirectX, main.Owner_Form);
}

TMade Make_Difficulty(TDC_Main& main) { return std::make_unique<TDC_Dlg_Difficulty>(main.DirectX, main.Owner_Form); }

TMade Make_Starting_Ship(TDC_Main& main) {
    auto dialog = std::make_unique<TDC_Dlg_Starting_Ship>(main.DirectX, main.Owner_Form);
    // Warnings from the ship choice go to the root's message box rather than to a box of the
    // dialog's own.
    dialog->Warn = [&main](const std::string& caption, const std::string& text) {
        main.Launch_Message(caption, text, 1, 0, 0);
    };
    return dialog;
}

TMade Make_Game_Menu(TDC_Main& main) { return std::make_unique<TDC_Dlg_Game_Menu>(main.DirectX, main.Owner_Form); }

TMade Make_Game_Options(TDC_Main& main) {
    auto dialog = std::make_unique<TDC_Dlg_Game_Options>(main.DirectX, main.Owner_Form);
    TGame_Session_Port& session = main.Session();
    // Plays the current map's track only when the session names one; an empty name leaves whatever
    // is playing.
    dialog->Start_Music = [&session] {
        const std::string music = session.Current_Map_Music();
        if (!music.empty()) Play_Music_Track(music);
    };
    return dialog;
}

TMade Make_Controls(TDC_Main& main) { return std::make_unique<TDC_Dlg_Controls>(main.DirectX, main.Owner_Form); }

TMade Make_Load_Save(TDC_Main& main) {
    auto dialog = std::make_unique<TDC_Dlg_Load_Save>(main.DirectX, main.Owner_Form, main.Session());
    // The mode is read from the root once, when the dialog is made, so Saving_Game must be set
    // before the dialog is opened.
    if (main.Saving_Game)
        dialog->Set_Save_Mode();
    else
        dialog->Set_Load_Mode();
    // Each progress report fetches the root's progress box anew and sets both its text and its
    // percent; Close_Progress closes that same box.
    dialog->Show_Progress = [&main](const std::string& text, int percent) {
        TDC_Dlg_Progress* progress = main.Show_Progress();
        progress->Set_Progress_Text(text);
        progress->Set_Progress_Percent(percent);
    };
    dialog->Close_Progress = [&main] { main.Close_Progress(); };
    dialog->Show_Error = [&main](const std::string& text) { main.Launch_Message("Error", text, 1, 0, 0); };
    return dialog;
}

// A high-score table that could not be read was set aside: the player is
// told once, with the name it was kept under, when the table is next shown.
void Tell_High_Score_Damage(TDC_Main& main, const std::string& notice) {
    // An empty notice means the table was read as it is, and nothing is shown.
    if (!notice.empty()) main.Launch_Message("High Scores", notice, 1, 0, 0);
}

TMade Make_Highscores(TDC_Main& main) {
    auto dialog = std::make_unique<TDC_Dlg_Highscores>(main.DirectX, main.Owner_Form);
    // The notice is read right after the table is made, so the message opens together with the
    // table.
    Tell_High_Score_Damage(main, dialog->Damage_Notice());
    return dialog;
}

TMade Make_Dead(TDC_Main& main) {
    TGame_Session_Port& session = main.Session();
    // The death screen is given the death-track callback, which plays a track only when the
    // session names one.
    auto dialog = std::make_unique<TDC_Dlg_Dead>(main.DirectX, main.Owner_Form, [&session] {
        const std::string music = session.Death_Music();
        if (!music.empty()) Play_Music_Track(music);
    });
    // The death screen can carry the same high-score damage notice as the table itself.
    Tell_High_Score_Damage(main, dialog->Damage_Notice());
    return dialog;
}

TMade Make_Mission_Status(TDC_Main& main) {
    return std::make_unique<TDC_Dlg_Mission_Status>(main.DirectX, main.Owner_Form, main.Session().Game_State());
}

TMade Make_Mission_Text(TDC_Main& main) {
    return std::make_unique<TDC_Dlg_Mission_Text>(main.DirectX, main.Owner_Form, main.Session().Game_State());
}

// The site text of the section the planet screen went to.
TMade Make_Planet_Mission_Text(TDC_Main& main) {
    // This is the same dialog class as the plain mission text, but it is filled with the site the
    // planet screen remembered, so Remembered_Site must be set before this screen opens.
    auto dialog = std::make_unique<TDC_Dlg_Mission_Text>(main.DirectX, main.Owner_Form, main.Session().Game_State());
    const TSite_Choice& site = main.Remembered_Site;
    dialog->Show_Site_Text(site.Site_ID, site.Site_Name, site.Site_Key);
    return dialog;
}

TMade Make_Planet(TDC_Main& main) {
    TGame_Session_Port& session = main.Session();
    return std::make_unique<TDC_Dlg_Planet>(main.DirectX, main.Owner_Form, session.Game_State(), session.Job_Board());
}

TMade Make_Jobs(TDC_Main& main) {
    TGame_Session_Port& session = main.Session();
    auto dialog =
        std::make_unique<TDC_Dlg_Jobs>(main.DirectX, main.Owner_Form, session.Game_State(), session.Job_Board());
    // Like the shipyard and the spacedock store, the job centre reads the site the root remembered
    // from the planet screen.
    const TSite_Choice& site = main.Remembered_Site;
    dialog->Open_Job_Centre(site.Site_ID, site.Site_Name, site.Site_Key, site.Site_Type);
    return dialog;
}

TMade Make_Ship_Status(TDC_Main& main) {
    return std::make_unique<TDC_Dlg_Ship_Status>(main.DirectX, main.Owner_Form, main.Session().Game_State());
}

// Each map closes by the key that opens it, as the player bound it (with
// Ctrl when bound with Ctrl; not at all when unbound).
std::int32_t Bound_Map_Key(Key_Command command) { return Machine_Key_Bindings()(static_cast<int>(command)); }

// The maps read the game in play; without one there is nothing to show.
TMade Make_Galaxy_Map(TDC_Main& main) {
    TGame_State* state = main.Session().Game_State();
    // Without a game in play the maker returns null, and the dialog is not built.
    if (!state) return nullptr;
    auto map = std::make_unique<TDC_Dlg_Galaxy_Map>(main.DirectX, main.Owner_Form, state->Campaign.Galaxy_Map,
                                                    state->Campaign.Current_Location.Map_Name);
    // The binding is looked up at each opening, so a rebound key takes effect from the next map
    // opened.
    map->Map_Key_Binding = Bound_Map_Key(Key_Command::Display_Quadrant_Map);
    return map;
}

TMade Make_System_Map(TDC_Main& main) {
    TGame_State* state = main.Session().Game_State();
    if (!state) return nullptr;
    // Unlike the quadrant map, the system map takes the whole game state and a view port on the
    // display.
    auto map = std::make_unique<TDC_Dlg_System_Map>(main.DirectX, main.Owner_Form, *state,
                                                    Game_System_Map_View_Port(main.DirectX));
    map->Map_Key_Binding = Bound_Map_Key(Key_Command::Display_System_Map);
    return map;
}

// The shipyard of the section the planet screen went to.
TMade Make_Ship_Purchase(TDC_Main& main) {
    // The offer shown comes from the one shared Ship_Purchase_Info, so whether it stays the same
    // between openings is decided there.
    auto dialog = std::make_unique<TDC_Dlg_Ship_Purchase>(main.DirectX, main.Owner_Form, main.Session().Game_State(),
                                                          Path_Settings.get(), Ship_Purchase_Info());
    // When the player's ship is replaced, the display's camera moves to the new ship, follows it
    // and loads its textures; with no display object nothing happens.
    dialog->Ship_Replaced = [](std::uint16_t ship_id) {
        if (!Display_Object) return;
        Display_Object->Set_Camera_Object(ship_id);
        Display_Object->Set_Camera_Follow(true);
        Display_Object->Load_XFile_Textures(ship_id);
    };
    const TSite_Choice& site = main.Remembered_Site;
    dialog->Open_Shipyard(site.Site_ID, site.Site_Name, site.Site_Key, site.Site_Type);
    return dialog;
}

TMade Make_Inventory(TDC_Main& main) {
    // The mode is read once, so the spacedock flag, the mode set-up and the store loading all
    // agree.
    const int mode = main.Inventory_Mode();
    auto dialog = std::make_unique<TDC_Dlg_Inventory>(main.DirectX, main.Owner_Form, mode == kInventory_Mode_Spacedock,
                                                      main.Session().Game_State(), main.Session().Inventory_Hand());
    dialog->Show_Message = [&main](const std::string& caption, const std::string& text) {
        main.Launch_Message(caption, text, 1, 0, 0);
    };
    // Lets the inventory ask whether the root's message box is still open.
    dialog->Message_Open = [&main] { return main.Message_Box() != nullptr; };
    dialog->Clock = main.Clock;
    dialog->Key_Binding = Machine_Key_Bindings();
    dialog->Setup_Inventory_Mode(mode);
    Connect_Repair_Options(*dialog, main);
    if (mode == kInventory_Mode_Spacedock) {
        const TSite_Choice& site = main.Remembered_Site;
        // The shared store is loaded only at a spacedock, at the site remembered from the planet
        // screen.
        dialog->Load_Store(&Store_Info(), site.Site_ID, site.Site_Name, site.Site_Key, site.Site_Type);
    }
    return dialog;
}

TMade Make_Repair_Options(TDC_Main& main) {
    return std::make_unique<TDC_Dlg_Repair_Options>(main.DirectX, main.Owner_Form);
}

constexpr int Named(auto result) { return static_cast<int>(result); }

}  // namespace

const std::vector<TScreen_Entry>& TDC_Main::Screen_Table() {
    // Title and Map are the same mask, hiding the HUD and the site buttons. Chain hides the HUD
    // alone, and Full_Screen adds the 3D scene to the Title mask.
    constexpr unsigned Title = Covers_HUD | Covers_Site_Buttons;
    constexpr unsigned Chain = Covers_HUD;
    constexpr unsigned Full_Screen = Covers_Scene | Covers_HUD | Covers_Site_Buttons;
    constexpr unsigned Map = Covers_HUD | Covers_Site_Buttons;
    // The table is built once, on the first call, and kept for the program's life, so Find_Screen
    // may hand out pointers into it. Message and Progress have no maker because the root makes
    // them, and rows with no close step simply close. Planet_Mission_Text keeps its field under
    // Mission_Text, since only one of the two is open at a time.
    static const std::vector<TScreen_Entry> table = {
        // name, made by, where its close leads, what it covers; told in its place while it cannot be made,
        // with the result it is then taken to close with; the field it shares.
        {Dlg::Message, nullptr, nullptr, Covers_Nothing, nullptr, 0, nullptr},
        {Dlg::Progress, nullptr, nullptr, Full_Screen, nullptr, 0, nullptr},
        {Dlg::Start_Menu, Make_Start_Menu, &TDC_Main::Start_Menu_Closed, Title, nullptr, 0, nullptr},
        {Dlg::Select_Campaign, Make_Select_Campaign, &TDC_Main::Campaign_Chosen, Chain, nullptr, 0, nullptr},
        {Dlg::Game_Difficulty, Make_Difficulty, &TDC_Main::Difficulty_Chosen, Chain, nullptr, 0, nullptr},
        {Dlg::Select_Starting_Ship, Make_Starting_Ship, &TDC_Main::Starting_Ship_Chosen, Chain, nullptr, 0, nullptr},
        {Dlg::Game_Menu, Make_Game_Menu, &TDC_Main::Game_Menu_Closed, Covers_Site_Buttons,
         "The game menu", 0, nullptr},
        {Dlg::Load_Save, Make_Load_Save, &TDC_Main::Load_Save_Closed, Full_Screen,
         "Loading and saving games", Named(TLoad_Save_Result::Cancelled), nullptr},
        {Dlg::Mission_Status, Make_Mission_Status, nullptr, Covers_Nothing, "The mission status screen", 0, nullptr},
        {Dlg::Galaxy_Map, Make_Galaxy_Map, &TDC_Main::Galaxy_Map_Closed, Map, "The quadrant map", 0, nullptr},
        {Dlg::Inventory, Make_Inventory, &TDC_Main::Inventory_Closed, Covers_Nothing,
         "The inventory screen", 0, nullptr},
        {Dlg::System_Map, Make_System_Map, &TDC_Main::System_Map_Closed, Map, "The system map", 0, nullptr},
        {Dlg::Ship_Status, Make_Ship_Status, nullptr, Covers_Nothing, "The ship status screen", 0, nullptr},
        {Dlg::Highscores, Make_Highscores, &TDC_Main::Highscores_Closed, Covers_HUD_From_Title,
         "The high-score table", 0, nullptr},
        {Dlg::Game_Options, Make_Game_Options, nullptr, Covers_Nothing, "The game options", 0, nullptr},
        {Dlg::Controls, Make_Controls, nullptr, Covers_Nothing, "The controls screen", 0, nullptr},
        {Dlg::Dead, Make_Dead, &TDC_Main::Dead_Closed, Covers_Site_Buttons, "The death screen", 0, nullptr},
        {Dlg::Planet, Make_Planet, &TDC_Main::Planet_Closed, Covers_Nothing, "The planet screen", 0, nullptr},
        {Dlg::Jobs, Make_Jobs, &TDC_Main::Jobs_Closed, Covers_Nothing,
         "The job centre", Named(TJobs_Result::Closed), nullptr},
        {Dlg::Ship_Purchase, Make_Ship_Purchase, &TDC_Main::Back_To_Planet, Covers_Nothing,
         "The shipyard", 0, nullptr},
        {Dlg::Mission_Text, Make_Mission_Text, nullptr, Covers_Nothing, "The mission text screen", 0, nullptr},
        {Dlg::Planet_Mission_Text, Make_Planet_Mission_Text, &TDC_Main::Back_To_Planet, Covers_Nothing,
         "The mission text screen", 0, Dlg::Mission_Text},
        {Dlg::Repair_Options, Make_Repair_Options, nullptr, Covers_Nothing, nullptr, 0, nullptr},
    };
    return table;
}

// A linear search with an exact, case-sensitive match against each row's name; it returns the
// first matching row, or null for any name not in the table.
const TScreen_Entry* Find_Screen(const std::string& dialog_name) {
    for (const TScreen_Entry& entry : TDC_Main::Screen_Table())
        if (dialog_name == entry.Name) return &entry;
    return nullptr;
}

// True only for a row that has a maker. It is false for the message and progress boxes and for
// unknown names, and true for the maps even though their makers may still return null.
bool Game_Screen_Dialog_Built(const std::string& dialog_name) {
    const TScreen_Entry* entry = Find_Screen(dialog_name);
    return entry && entry->Make;
}

std::unique_ptr<TDC_Screen_Dialog> Make_Game_Screen_Dialog(const std::string& dialog_name, TDC_Main& main) {
    const TScreen_Entry* entry = Find_Screen(dialog_name);
    // Null comes back for an unknown name, for a row without a maker, and when the maker itself
    // declines, as the maps do without a game.
    return entry && entry->Make ? entry->Make(main) : nullptr;
}

}  // namespace vantorex
