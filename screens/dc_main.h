#pragma once
// The root control of the game's user interface, "Main Window": every
// dialog of the game is its child. It owns the six HUD main buttons and the
// "Shuttle" and "LRS Button" buttons, opens dialogs through its launchers,
// and runs the screen flow: when a dialog closes, Child_Killed reads the
// dialog's result and decides what comes next. It reaches the running game
// only through the game session port.
//
// Whether a dialog is open is worked out from the dialogs that are open (a
// message box closing while another dialog stays up leaves the game
// frozen), and a message box's action belongs to the message itself, not to
// the result code it closes with.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/key_pace.h"
#include "screens/dlg_screen_dialog.h"
#include "screens/game_session_port.h"
#include "screens/hud_messages.h"
#include "screens/screen_table.h"
#include "ui/button.h"
#include "ui/dlg_message.h"
#include "ui/dlg_progress.h"

namespace vantorex {

class TDC_Main;
class TFlight_Command_Port;

// Makes the dialog of a name, or nothing while that dialog is not part of
// the game yet (the player is told so instead, and the flow goes on as if
// it had been closed at once).
using TScreen_Dialog_Maker =
    std::function<std::unique_ptr<TDC_Screen_Dialog>(const std::string& dialog_name, TDC_Main& main)>;

// The game's own dialogs, as its screen table makes them.
std::unique_ptr<TDC_Screen_Dialog> Make_Game_Screen_Dialog(const std::string& dialog_name, TDC_Main& main);
bool Game_Screen_Dialog_Built(const std::string& dialog_name);

// What a message box does when it closes, kept with the message.
enum class TMessage_Action {
    None,
    // OK starts the campaign named in Argument, Cancel leaves a reminder.
    Next_Campaign,
    // Said in place of the dialog named in Argument; closing it goes on as
    // if that dialog had closed.
    Stand_In,
};

struct TScreen_Message {
    std::string Caption;
    std::string Text;
    std::uint8_t Buttons = 1;
    std::uint8_t Result_OK = 0;
    std::uint8_t Result_Cancel = 0;
    TMessage_Action Action = TMessage_Action::None;
    std::string Argument;
};

class TDC_Main : public TDisplay_Class {
public:
    TDC_Main(TWDirectX* direct_x, TComponent* owner_form, TGame_Session_Port& session,
             TScreen_Dialog_Maker maker = Make_Game_Screen_Dialog);
    ~TDC_Main() override;

    int Get_Width() override;
    int Get_Height() override;
    void Child_Killed(const std::string& name) override;
    void Draw() override;
    void Draw_3D() override;
    void On_Reposition() override;
    void On_Timer() override;
    // Flight keys and HUD clicks (dc_main_input.cpp); nothing without Flight.
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    // The pace of a held key's repeats now (screens/key_commands.h).
    Key_Pace Key_Repeat_Pace(int key, TShiftState shift, bool latest);
    void On_Mouse_Down(TMouseButton button, TShiftState shift, int x, int y) override;
    TFlight_Command_Port* Flight = nullptr;

    TGame_Session_Port& Session() { return session_; }

    // ---- Flags
    void Set_In_Game(bool value);
    void Set_Main_Buttons_Visible(bool value);
    void Force_Dialog_Open(bool on, bool value = false);
    // A dialog of the game (message and progress boxes included) is open.
    bool Any_Dialog_Open() const;
    // The forced value while forcing is on, else Any_Dialog_Open: gates the
    // game tick, the keys and the HUD.
    bool Is_Dialog_Open() const;
    bool Forcing() const { return forcing_; }
    // Only at a screen of exactly 1024 x 768.
    void Set_View_Covered();
    void Clear_View_Covered();

    // ---- Dialogs
    // Every dialog of the game: how it is made, where its close leads and
    // what it covers (screens/screen_table.cpp).
    static const std::vector<TScreen_Entry>& Screen_Table();
    // The open dialog of that name (the message box and progress box too);
    // null when it is closed.
    TDisplay_Class* Dialog(const std::string& name) const;
    // The name of the dialog drawn over all others ("" when none is open).
    std::string Top_Dialog_Name() const;
    TDC_Dlg_Message* Message_Box() const { return message_.get(); }
    const std::vector<TScreen_Message>& Message_Queue() const { return queue_; }

    // ---- Launchers (each does nothing while its dialog is open)
    void Launch_Start_Menu();
    void Launch_Game_Menu();
    void Launch_Mission_Status();
    void Launch_Galaxy_Map(bool from_jobs);
    void Launch_System_Map();
    void Launch_Mission_Text(const std::string& first, const std::string& second);
    void Launch_Inventory();
    void Launch_Enemy_Inventory();
    void Launch_Ship_Status();
    void Launch_Planet(bool start_music);
    void Launch_Site_Dialog(std::uint16_t id, const std::string& name, const std::string& key, std::uint8_t type);
    void Launch_Dead();
    // A dialog opened for another one: `prepare` sets it up once it is made,
    // `closed` reads it before it is freed. False when it did not open.
    bool Launch_Sub_Dialog(const std::string& dialog_name, std::function<void(TDC_Screen_Dialog&)> prepare,
                           std::function<void(TDC_Screen_Dialog&)> closed);
    // The mode "Dlg Inventory" opens in: 1 spacedock, 2 jettison, 3 a target's.
    int Inventory_Mode() const { return inventory_mode_; }
    void Launch_Message(const std::string& caption, const std::string& text, int buttons, int ok, int cancel);
    void Launch_Message(const TScreen_Message& message);
    void Launch_Next_Campaign_Question(const std::string& next_campaign);
    TDC_Dlg_Progress* Show_Progress();
    void Close_Progress();

    // ---- HUD buttons
    void Main_Button_Click(const std::string& name);
    void Shuttle_Button_Click(const std::string& name);
    void LRS_Button_Click(const std::string& name);
    TDC_Button& Main_Button(int k) { return *main_buttons_.at(k - 1); }
    TDC_Text_Button& Shuttle_Button() { return *shuttle_; }
    TDC_Text_Button& LRS_Button() { return *lrs_; }

    // ---- HUD text
    void Add_HUD_Message(const std::string& text, std::uint32_t colour) { hud_.Add_HUD_Message(text, colour); }
    void Set_Announcement(const std::string& text, std::uint32_t colour) { hud_.Set_Announcement(text, colour); }
    // A step of the fading, which the game's tick times (every 50 ms of
    // unfrozen play).
    void Fade_HUD_Messages() { hud_.Fade_HUD_Messages(); }
    const THUD_Messages& HUD() const { return hud_; }
    void Draw_HUD_Text();
    // Every frame: the missions and ship status buttons' frames, and the
    // "Shuttle" and "LRS Button" buttons by the player's target (shown while
    // it has a landing site; enabled within its landing distance).
    void Update_HUD_Buttons();

    // ---- State
    bool In_Game = false;
    bool From_Title = false;
    // "Dlg Load Save" was opened to save the game in play (else to load).
    bool Saving_Game = false;
    bool Main_Buttons_Off = false;
    bool View_Covered = false;
    // The new-game chain's choices. The pause, the blink of its text, the
    // fading of the HUD lines and the target cycle are the game session's.
    TNew_Game_Choice Choice;
    TSite_Choice Remembered_Site;
    // Milliseconds of the system clock (the platform's tick count), for the
    // dialogs that time their own messages.
    std::function<std::uint64_t()> Clock;
    // Closes the main window (Quit); set by the window.
    std::function<void()> Close_Window;
    // Whether the game has the dialog of a name (the intro text after a new
    // campaign is shown only once the mission text screen exists).
    std::function<bool(const std::string& dialog_name)> Has_Dialog = Game_Screen_Dialog_Built;

private:
    // Opens the dialog of the name in the field of that name: centred,
    // modal, shown, a child of this control. When the game does not have it
    // yet, a message says so instead. True when the dialog opened.
    bool Open(const std::string& dialog_name);
    void Dialog_Closed(const std::string& name, int result, const TDC_Screen_Dialog* dialog);
    // An open dialog keeps that from sight (TScreen_Cover bits).
    bool Covered(unsigned covers) const;
    // ---- The screen flow: each dialog's step once it has closed, as the
    // screen table names them (dc_main_flow.cpp).
    void Start_Menu_Closed(int result, const TDC_Screen_Dialog* dialog);
    void Campaign_Chosen(int result, const TDC_Screen_Dialog* dialog);
    void Difficulty_Chosen(int result, const TDC_Screen_Dialog* dialog);
    void Starting_Ship_Chosen(int result, const TDC_Screen_Dialog* dialog);
    void Game_Menu_Closed(int result, const TDC_Screen_Dialog* dialog);
    void Load_Save_Closed(int result, const TDC_Screen_Dialog* dialog);
    void Highscores_Closed(int result, const TDC_Screen_Dialog* dialog);
    void Galaxy_Map_Closed(int result, const TDC_Screen_Dialog* dialog);
    void Inventory_Closed(int result, const TDC_Screen_Dialog* dialog);
    void System_Map_Closed(int result, const TDC_Screen_Dialog* dialog);
    void Dead_Closed(int result, const TDC_Screen_Dialog* dialog);
    void Planet_Closed(int result, const TDC_Screen_Dialog* dialog);
    void Jobs_Closed(int result, const TDC_Screen_Dialog* dialog);
    // The shipyard and a site's text go back to the planet screen.
    void Back_To_Planet(int result, const TDC_Screen_Dialog* dialog);
    void Message_Closed(const TScreen_Message& message, int result);
    void Create_Campaign();
    // A campaign made (new, or the next one): into play, on its introduction.
    void Campaign_Started();
    static void Trace_Campaign_Start(std::string_view step);
    void Resume_Game();
    void Enter_Game();
    void Reset_For_New_Game();
    // Back to flight from the planet screen: the site is left and the
    // system's music plays again.
    void Leave_Planet(const TDC_Screen_Dialog* dialog);
    bool Player_Ship_Ready() const;

    TGame_Session_Port& session_;
    TScreen_Dialog_Maker maker_;
    std::map<std::string, std::unique_ptr<TDC_Screen_Dialog>> dialogs_;
    std::unique_ptr<TDC_Dlg_Message> message_;
    TScreen_Message message_shown_;
    std::vector<TScreen_Message> queue_;
    std::unique_ptr<TDC_Dlg_Progress> progress_;
    std::vector<std::unique_ptr<TDC_Button>> main_buttons_;
    std::unique_ptr<TDC_Text_Button> shuttle_;
    std::unique_ptr<TDC_Text_Button> lrs_;
    THUD_Messages hud_;
    bool forcing_ = false;
    bool forced_value_ = false;
    bool galaxy_map_from_jobs_ = false;
    int inventory_mode_ = 0;
    std::map<std::string, std::function<void(TDC_Screen_Dialog&)>> sub_dialog_closed_;
};

}  // namespace vantorex
