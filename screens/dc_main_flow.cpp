// The screen flow: what follows when a dialog or a message box closes, and
// the long steps the title screen starts (a new career, resuming the last
// game).

#include <string>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/error_reports.h"
#include "foundation/game_options.h"
#include "campaign/saved_game.h"
#include "engine/sound.h"
#include "screens/dc_main.h"
#include "screens/dlg_inventory.h"
#include "screens/dlg_load_save.h"
#include "screens/dlg_planet.h"
#include "screens/flight_commands.h"
#include "shell/display_object.h"

namespace vantorex {

namespace {

// Decides what happens after each dialog or message box of the root controller closes.
// Child_Killed is the entry point. A message box hands its result to Message_Closed, and then the
// next queued message is shown. The progress box is simply dropped. Any other dialog is looked up
// in the screen table, taken out of the open dialogs and passed to a one-shot hook if one is set,
// or otherwise to Dialog_Closed, which calls the step named in the dialog's table row. The steps
// copy picks into Choice and open the next dialog, so a new career runs start menu, campaign,
// difficulty, starting ship, then Create_Campaign. From_Title and Saving_Game are set before the
// load/save and high-score dialogs open, and they decide where closing those dialogs leads.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

}  // namespace

void TDC_Main::Child_Killed(const std::string& name) {
    // The name lives in the dialog freed below.
    const std::string closed = name;
    if (closed == Dlg::Message) {
        // A message close that arrives with no message box open is ignored.
        if (!message_) return;
        message_->Set_Visible(false);
        // The result is read before reset, because reset frees the box.
        const int result = message_->Get_Message_Result();
        // Copied so that Message_Closed works on the closed message's values, whatever messages it
        // launches itself.
        const TScreen_Message shown = message_shown_;
        message_.reset();
        Message_Closed(shown, result);
        // Message_Closed may have opened a message of its own, such as an error. Queued messages
        // wait until none is open and are then shown one at a time, oldest first.
        if (!message_ && !queue_.empty()) {
            const TScreen_Message next = queue_.front();
            queue_.erase(queue_.begin());
            Launch_Message(next);
        }
        return;
    }
    if (closed == Dlg::Progress) {
        progress_.reset();
        return;
    }
    const TScreen_Entry* entry = Find_Screen(closed);
    if (!entry) return;
    // Screens that share a field are kept under that shared key. The name check below makes sure
    // the dialog now in the slot is the one that closed; otherwise a dialog that later took the
    // same slot would be torn down.
    const auto it = dialogs_.find(entry->Shares_Field ? entry->Shares_Field : entry->Name);
    if (it == dialogs_.end() || it->second->Name != closed) return;
    // Ownership moves out before erase so the dialog stays alive to the end of this function, for
    // the hook or the step that reads from it.
    std::unique_ptr<TDC_Screen_Dialog> dialog = std::move(it->second);
    dialogs_.erase(it);
    dialog->Set_Visible(false);
    // A hook replaces the usual step, and Dialog_Closed is then not called. It is removed before
    // it runs, so it fires once.
    if (const auto hook = sub_dialog_closed_.find(closed); hook != sub_dialog_closed_.end()) {
        // Moved out first because erase destroys the stored function.
        const auto read = std::move(hook->second);
        sub_dialog_closed_.erase(hook);
        if (read) read(*dialog);
        return;
    }
    Dialog_Closed(closed, dialog->Get_Result(), dialog.get());
}

void TDC_Main::Message_Closed(const TScreen_Message& message, int result) {
    switch (message.Action) {
        case TMessage_Action::None:
            return;
        // The message was shown in place of a dialog. Its close runs that dialog's step with the
        // row's Stand_In_Result (0 if there is no row) and no dialog object.
        case TMessage_Action::Stand_In: {
            const TScreen_Entry* entry = Find_Screen(message.Argument);
            Dialog_Closed(message.Argument, entry ? entry->Stand_In_Result : 0, nullptr);
            return;
        }
        case TMessage_Action::Next_Campaign:
            // Only the OK result accepts. Any other result, including cancel, keeps the offer
            // pending.
            if (result == message.Result_OK) {
                std::vector<std::string> errors;
                if (session_.Start_Next_Campaign(message.Argument, errors)) {
                    // The next campaign opens as a new one does: on its
                    // introduction.
                    Reset_For_New_Game();
                    Campaign_Started();
                    return;
                }
                // The offer stays: the game menu can ask again, and the
                // campaign in play goes on.
                if (Game_Options) Game_Options->Pending_Next_Campaign = message.Argument;
                Launch_Message("Error", Joined(errors), 1, 0, 0);
                Trace_Campaign_Start(Debug_Log_End_Line("Create_Campaign"));
            } else {
                Launch_Message("Next Campaign",
                               "You can proceed to the next campaign when you are ready by going to the game menu "
                               "and pressing the \"Next Campaign\" button.",
                               1, 0, 0);
                // Storing the name lets the game menu's Next Campaign entry ask again.
                if (Game_Options) Game_Options->Pending_Next_Campaign = message.Argument;
            }
            return;
    }
}

void TDC_Main::Dialog_Closed(const std::string& name, int result, const TDC_Screen_Dialog* dialog) {
    // Where a dialog's row names no step, closing it is all: whether a
    // dialog is still open follows from the dialogs that are.
    const TScreen_Entry* entry = Find_Screen(name);
    // Closed is a pointer to a member function. A row without one, or a name with no row, does
    // nothing more.
    if (entry && entry->Closed) (this->*entry->Closed)(result, dialog);
}

void TDC_Main::Start_Menu_Closed(int result, const TDC_Screen_Dialog*) {
    switch (static_cast<TStart_Menu_Result>(result)) {
        case TStart_Menu_Result::New_Game:
            // Cleared so that picks from an earlier career do not carry into this one.
            Choice = TNew_Game_Choice{};
            Open(Dlg::Select_Campaign);
            break;
        case TStart_Menu_Result::Resume_Game:
            Resume_Game();
            break;
        case TStart_Menu_Result::Load_Game:
            // From_Title sends Load_Save_Closed and Highscores_Closed back to the title.
            From_Title = true;
            Saving_Game = false;
            Open(Dlg::Load_Save);
            break;
        case TStart_Menu_Result::High_Scores:
            From_Title = true;
            Open(Dlg::Highscores);
            break;
        case TStart_Menu_Result::Quit:
            // If Close_Window is unset, Quit does nothing.
            if (Close_Window) Close_Window();
            break;
        default:
            break;
    }
}

void TDC_Main::Campaign_Chosen(int result, const TDC_Screen_Dialog* dialog) {
    // The picks are read even on cancel. That is harmless, because cancel leads to the start menu,
    // whose New_Game clears Choice.
    if (dialog) dialog->Read_Choice(Choice);
    if (result == static_cast<int>(TChoice_Result::OK))
        Open(Dlg::Game_Difficulty);
    else
        Launch_Start_Menu();
}

void TDC_Main::Difficulty_Chosen(int result, const TDC_Screen_Dialog*) {
    // Only results from Easy to Expert inclusive count as a pick, and the raw int is stored. Any
    // other value, such as a cancel, returns to the title.
    if (result >= static_cast<int>(TDifficulty_Result::Easy) && result <= static_cast<int>(TDifficulty_Result::Expert)) {
        Choice.Difficulty = result;
        Open(Dlg::Select_Starting_Ship);
    } else {
        Launch_Start_Menu();
    }
}

void TDC_Main::Starting_Ship_Chosen(int result, const TDC_Screen_Dialog* dialog) {
    if (dialog) dialog->Read_Choice(Choice);
    if (result == static_cast<int>(TChoice_Result::OK))
        Create_Campaign();
    else
        Launch_Start_Menu();
}

void TDC_Main::Game_Menu_Closed(int result, const TDC_Screen_Dialog*) {
    const auto chosen = static_cast<TGame_Menu_Result>(result);
    switch (chosen) {
        case TGame_Menu_Result::Load_Game:
        case TGame_Menu_Result::Save_Game:
            From_Title = false;
            // The same dialog serves both entries, and Saving_Game selects its mode.
            Saving_Game = chosen == TGame_Menu_Result::Save_Game;
            // The buttons stay hidden while the dialog is open, and Load_Save_Closed shows them
            // again because From_Title is false.
            Set_Main_Buttons_Visible(false);
            Open(Dlg::Load_Save);
            break;
        case TGame_Menu_Result::Options:
            From_Title = false;
            Open(Dlg::Game_Options);
            break;
        case TGame_Menu_Result::Controls:
            From_Title = false;
            Open(Dlg::Controls);
            break;
        case TGame_Menu_Result::High_Scores:
            From_Title = false;
            Open(Dlg::Highscores);
            break;
        case TGame_Menu_Result::Next_Campaign: {
            // The pending name is taken and cleared before asking. Declining, or a failed start,
            // stores it again. Without options an empty name is asked about.
            const std::string next = Game_Options ? Game_Options->Pending_Next_Campaign : std::string();
            if (Game_Options) Game_Options->Pending_Next_Campaign.clear();
            Launch_Next_Campaign_Question(next);
            break;
        }
        case TGame_Menu_Result::Quit_Game:
            if (Close_Window) Close_Window();
            break;
        default:
            break;
    }
}

void TDC_Main::Load_Save_Closed(int result, const TDC_Screen_Dialog*) {
    // Done is the only result counted as success.
    const bool done = result == static_cast<int>(TLoad_Save_Result::Done);
    // A game loaded starts afresh, as a new one does.
    if (done && !Saving_Game) Reset_For_New_Game();
    // The save's progress box comes and goes within a frame or two: the
    // flight view says in words that the game is safe in its slot.
    if (done && Saving_Game && !From_Title) Add_HUD_Message(TDC_Dlg_Load_Save::kGame_Saved, kCommand_Message_Colour);
    // Opened from the game, the dialog always returns to flight with the buttons shown. Opened
    // from the title, a completed load enters the game, and anything else returns to the start
    // menu.
    if (!From_Title)
        Set_Main_Buttons_Visible(true);
    else if (done)
        Enter_Game();
    else
        Launch_Start_Menu();
}

void TDC_Main::Highscores_Closed(int, const TDC_Screen_Dialog*) {
    if (From_Title) Launch_Start_Menu();
}

void TDC_Main::Galaxy_Map_Closed(int, const TDC_Screen_Dialog*) {
    if (Display_Object) Display_Object->Galaxy_Map_Open = false;
    Set_Main_Buttons_Visible(In_Game);
    // If the map was opened from the jobs screen, closing it returns to the remembered site
    // dialog. The flag is cleared first so this happens only once.
    if (galaxy_map_from_jobs_) {
        galaxy_map_from_jobs_ = false;
        Launch_Site_Dialog(Remembered_Site.Site_ID, Remembered_Site.Site_Name, Remembered_Site.Site_Key,
                           Remembered_Site.Site_Type);
    }
}

void TDC_Main::Inventory_Closed(int, const TDC_Screen_Dialog*) {
    // Only spacedock mode leads back to the planet, and the mode is reset to 0 in every case.
    if (inventory_mode_ == kInventory_Mode_Spacedock) {
        Main_Buttons_Off = false;
        Launch_Planet(false);
    }
    inventory_mode_ = 0;
}

void TDC_Main::System_Map_Closed(int, const TDC_Screen_Dialog*) {
    if (Display_Object) Display_Object->System_Map_Open = false;
    Set_Main_Buttons_Visible(In_Game);
}

void TDC_Main::Dead_Closed(int, const TDC_Screen_Dialog*) {
    // The game is ended before the title is shown.
    session_.End_Game();
    Launch_Start_Menu();
}

void TDC_Main::Planet_Closed(int, const TDC_Screen_Dialog* dialog) {
    TSite_Choice site;
    // A site picked on the planet opens that site's dialog. Otherwise the player leaves the
    // planet.
    if (dialog && dialog->Get_Selected_Site(site)) {
        Launch_Site_Dialog(site.Site_ID, site.Site_Name, site.Site_Key, site.Site_Type);
    } else {
        Force_Dialog_Open(false);
        Leave_Planet(dialog);
    }
}

void TDC_Main::Jobs_Closed(int result, const TDC_Screen_Dialog*) {
    // Any result other than Show_Map returns to the planet screen.
    if (result == static_cast<int>(TJobs_Result::Show_Map))
        Launch_Galaxy_Map(true);
    else
        Launch_Planet(false);
}

void TDC_Main::Back_To_Planet(int, const TDC_Screen_Dialog*) { Launch_Planet(false); }

void TDC_Main::Leave_Planet(const TDC_Screen_Dialog* dialog) {
    // The cast gives null unless the closed dialog is a planet dialog. The leave event needs that
    // and a game state, but the map's music plays either way if it is non-empty.
    const auto* planet = dynamic_cast<const TDC_Dlg_Planet*>(dialog);
    if (TGame_State* state = session_.Game_State(); state && planet)
        state->Campaign.Events.Event_Player_Leaves_Site(state->Campaign.Current_Location.Map_Name,
                                                        planet->Planet_Object_Name());
    const std::string music = session_.Current_Map_Music();
    if (!music.empty()) Play_Music_Track(music);
}

// The session starts its own play afresh (the pause, the target cycle, the
// hand); the screens clear what they keep.
void TDC_Main::Reset_For_New_Game() {
    hud_.Clear();
    Main_Buttons_Off = false;
}

void TDC_Main::Enter_Game() {
    Force_Dialog_Open(false);
    Set_In_Game(true);
}

void TDC_Main::Create_Campaign() {
    Reset_For_New_Game();
    // The progress box wraps the create call and is closed before either branch, so the error
    // window or the game opens without it.
    Show_Progress();
    std::vector<std::string> errors;
    const bool ok = session_.Create_Campaign(Choice, errors);
    Close_Progress();
    if (ok) {
        Campaign_Started();
    } else {
        // Every line of what went wrong in the error-list window, then back
        // to the title.
        if (!errors.empty()) Trace_Campaign_Start("Display_Error_List");
        Display_Error_List(errors, Error_Headers::Creating_Module, "");
        Trace_Campaign_Start("Launch_Start_Menu");
        Launch_Start_Menu();
        Trace_Campaign_Start(Debug_Log_End_Line("Create_Campaign"));
    }
}

void TDC_Main::Campaign_Started() {
    // The game is entered before the introduction, so the introduction opens over the game.
    Enter_Game();
    // The campaign's introduction, once the mission text screen exists;
    // until then the player goes straight to flight.
    if (Has_Dialog && Has_Dialog(Dlg::Mission_Text)) {
        Trace_Campaign_Start("Launch_Mission_Text");
        const TGame_State* state = session_.Game_State();
        // With no game state, both names are passed as empty strings.
        Launch_Mission_Text(state ? state->Campaign.Name : std::string(),
                            state ? state->Campaign.Intro_Text_Name : std::string());
    }
    Trace_Campaign_Start(Debug_Log_End_Line("Create_Campaign"));
}

void TDC_Main::Trace_Campaign_Start(std::string_view step) { Write_Debug_Log(Debug_Section_Start_Campaign, step); }

void TDC_Main::Resume_Game() {
    std::string error;
    // On success, the screens are reset and the game is entered. On failure, the start menu opens,
    // and any error is shown after it.
    if (session_.Load_Last_Game(error)) {
        Reset_For_New_Game();
        Enter_Game();
        return;
    }
    Launch_Start_Menu();
    if (!error.empty()) Launch_Message("Error", error, 1, 0, 0);
}

}  // namespace vantorex
