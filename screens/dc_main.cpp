/*
 * Runs the root control: building its HUD buttons, keeping open dialogs, launching them, queuing
 * message boxes, handling HUD clicks and the timer. Dialogs are owned in dialogs_ under a field
 * key from Field_Of, so dialogs that share a field shut each other out; the message and progress
 * boxes are separate members. Open asks maker_ for a dialog; when it gets none, it shows a message
 * carrying TMessage_Action::Stand_In and the dialog's name instead and returns false, which every
 * launcher checks before going on. Is_Dialog_Open, from the forcing flag or the open dialogs, is
 * what On_Timer hands to the game tick.
 */
#include "screens/dc_main.h"

#include <algorithm>
#include <chrono>

#include "engine/direct_x.h"
#include "foundation/hud_settings.h"
#include "campaign/saved_game.h"
#include "foundation/enumerations.h"
#include "screens/dlg_galaxy_map.h"
#include "screens/dlg_inventory.h"
#include "screens/dlg_mission_text.h"
#include "screens/dlg_planet.h"
#include "screens/flight_commands.h"
#include "space/ship.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"
#include "shell/display_object.h"
#include "ui/interface_blits.h"
#include "ui/interface_sounds.h"
#include "ui/screen_query.h"

namespace vantorex {

namespace {

// The field a dialog is kept in: its own name, or the one it shares.
std::string Field_Of(const std::string& dialog_name) {
    // With Shares_Field set, the shared name is the key, so a second dialog of that field is
    // refused while the first is open.
    const TScreen_Entry* entry = Find_Screen(dialog_name);
    return entry && entry->Shares_Field ? entry->Shares_Field : dialog_name;
}

// What the player is told in place of a dialog this version does not have.
std::string Stand_In_Text(const std::string& dialog_name) {
    // The screen entry's own subject text is used when it has one, else the dialog's name.
    const TScreen_Entry* entry = Find_Screen(dialog_name);
    const std::string subject = entry && entry->Stand_In ? entry->Stand_In : dialog_name;
    return subject + " is not part of this version of the game yet.";
}

constexpr const char* kStand_In_Caption = "Not Available";
constexpr std::uint32_t kYellow = 65535;

}  // namespace

TDC_Main::TDC_Main(TWDirectX* direct_x, TComponent* owner_form, TGame_Session_Port& session,
                   TScreen_Dialog_Maker maker)
    : TDisplay_Class(direct_x, owner_form), session_(session), maker_(std::move(maker)) {
    // Without DirectX the clock falls back to steady_clock milliseconds.
    Clock = [direct_x]() -> std::uint64_t {
        if (direct_x) return direct_x->Platform().Ticks();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    };
    for (int k = 1; k <= 6; ++k) {
        auto button = std::make_unique<TDC_Button>(direct_x, owner_form);
        button->Name = "Main Button " + std::to_string(k);
        button->Set_Style(4);
        button->Set_Frame(k - 1);
        // The click passes the button's name, and Main_Button_Click dispatches on exactly the
        // names set above, so renaming them cuts the buttons off.
        button->OnClick = [this](const std::string& name) { Main_Button_Click(name); };
        button->Set_Visible(false);
        Add_Child_Control(button.get());
        main_buttons_.push_back(std::move(button));
    }
    shuttle_ = std::make_unique<TDC_Text_Button>(direct_x, owner_form);
    shuttle_->Name = "Shuttle Button";
    shuttle_->Set_Style(2);
    shuttle_->Set_Frame(0);
    shuttle_->Set_Caption("Shuttle");
    shuttle_->OnClick = [this](const std::string& name) { Shuttle_Button_Click(name); };
    shuttle_->Set_Visible(false);
    Add_Child_Control(shuttle_.get());
    lrs_ = std::make_unique<TDC_Text_Button>(direct_x, owner_form);
    lrs_->Name = "LRS Button";
    lrs_->Set_Style(5);
    lrs_->Set_Frame(0);
    lrs_->OnClick = [this](const std::string& name) { LRS_Button_Click(name); };
    lrs_->Set_Visible(false);
    Add_Child_Control(lrs_.get());
    // Starts out of game, with the main buttons hidden and forcing on.
    Launch_Start_Menu();
}

TDC_Main::~TDC_Main() {
    // Dialogs first: their sounds and surfaces go while the buttons exist.
    message_.reset();
    progress_.reset();
    dialogs_.clear();
    main_buttons_.clear();
    shuttle_.reset();
    lrs_.reset();
}

int TDC_Main::Get_Width() { return UI_Screen_Width(DirectX); }
int TDC_Main::Get_Height() { return UI_Screen_Height(DirectX); }

// ---- Flags

void TDC_Main::Set_In_Game(bool value) {
    In_Game = value;
    // Entering play shows the six main buttons; leaving hides them.
    Set_Main_Buttons_Visible(value);
}

void TDC_Main::Set_Main_Buttons_Visible(bool value) {
    for (auto& button : main_buttons_) button->Set_Visible(value);
}

void TDC_Main::Force_Dialog_Open(bool on, bool value) {
    forcing_ = on;
    // Turning forcing off also clears the value, e.g. (false, true) leaves both false, so
    // Is_Dialog_Open goes back to the dialogs really open.
    forced_value_ = on && value;
}

bool TDC_Main::Any_Dialog_Open() const { return message_ || progress_ || !dialogs_.empty(); }

bool TDC_Main::Is_Dialog_Open() const { return forcing_ ? forced_value_ : Any_Dialog_Open(); }

void TDC_Main::Set_View_Covered() {
    // At any other screen size the flag is left as it was.
    if (UI_Screen_Width(DirectX) == 1024 && UI_Screen_Height(DirectX) == 768) View_Covered = true;
}

void TDC_Main::Clear_View_Covered() {
    if (UI_Screen_Width(DirectX) == 1024 && UI_Screen_Height(DirectX) == 768) View_Covered = false;
}

// ---- Dialogs

TDisplay_Class* TDC_Main::Dialog(const std::string& name) const {
    if (name == Dlg::Message) return message_.get();
    if (name == Dlg::Progress) return progress_.get();
    // Other dialogs are found through their field; the name check returns null when the field
    // holds a different dialog that shares it.
    const auto it = dialogs_.find(Field_Of(name));
    if (it == dialogs_.end() || it->second->Name != name) return nullptr;
    return it->second.get();
}

std::string TDC_Main::Top_Dialog_Name() const {
    // The message box is drawn on top; otherwise the latest child that is a
    // dialog lies over the others.
    if (message_ && !message_->Kill) return message_->Name;
    // Walks the children from last added to first, skipping killed ones and any child, such as a
    // HUD button, that is neither the progress box nor a kept dialog.
    for (int i = Child_Count(); i >= 1; --i) {
        const TDisplay_Class* child = Child(i);
        if (child->Kill) continue;
        if (child == progress_.get()) return child->Name;
        for (const auto& [field, dialog] : dialogs_)
            if (dialog.get() == child) return child->Name;
    }
    return "";
}

bool TDC_Main::Open(const std::string& dialog_name) {
    // Refused whether the field holds this dialog or another sharing it.
    if (dialogs_.count(Field_Of(dialog_name))) return false;
    std::unique_ptr<TDC_Screen_Dialog> dialog = maker_ ? maker_(dialog_name, *this) : nullptr;
    if (!dialog) {
        const auto same = [&](const TScreen_Message& m) {
            return m.Action == TMessage_Action::Stand_In && m.Argument == dialog_name;
        };
        // The same notice is not stacked: if it is showing or queued, Open just returns false
        // again.
        if ((message_ && same(message_shown_)) || std::any_of(queue_.begin(), queue_.end(), same)) return false;
        Launch_Message({kStand_In_Caption, Stand_In_Text(dialog_name), 1, 0, 0, TMessage_Action::Stand_In,
                        dialog_name});
        return false;
    }
    dialog->Setup_Centered(dialog_name, true);
    dialog->Set_Visible(true);
    TDC_Screen_Dialog* raw = dialog.get();
    // dialogs_ owns the dialog; the child list gets the raw pointer taken before the move.
    dialogs_[Field_Of(dialog_name)] = std::move(dialog);
    Add_Child_Control(raw);
    return true;
}

void TDC_Main::Launch_Start_Menu() {
    Set_In_Game(false);
    // Forcing keeps Is_Dialog_Open true, holding the tick, keys and HUD, before and while the
    // start menu is up.
    Force_Dialog_Open(true, true);
    Open(Dlg::Start_Menu);
}

void TDC_Main::Launch_Game_Menu() { Open(Dlg::Game_Menu); }
void TDC_Main::Launch_Mission_Status() { Open(Dlg::Mission_Status); }
void TDC_Main::Launch_Ship_Status() { Open(Dlg::Ship_Status); }
void TDC_Main::Launch_Dead() { Open(Dlg::Dead); }

bool TDC_Main::Player_Ship_Ready() const { return session_.In_Game() && !session_.Player_Dead(); }

namespace {

// A map needs its component working on the player's ship; a broken one is
// told on the HUD instead. Without a ship to ask, the map opens.
bool Ship_Allows_Map(TDC_Main& main, TGame_State* state, bool galaxy) {
    // The player's ship is looked up by ID; a missing object or one that is not a ship gives null,
    // and the map is allowed.
    const TShip* ship = state && state->Objects
                            ? dynamic_cast<const TShip*>(state->Objects->Find_By_ID(state->Player_Ship_ID))
                            : nullptr;
    if (!ship || (galaxy ? ship->Fields().Allow_Galaxy_Map : ship->Fields().Allow_System_Map)) return true;
    main.Add_HUD_Message(galaxy ? "Quadrant Map unavailable due to damage" : "System Map unavailable due to damage",
                         kYellow);
    Play_Interface_Sound("Area Not Available");
    return false;
}

}  // namespace

void TDC_Main::Launch_Galaxy_Map(bool from_jobs) {
    // Checked by the map's own name, not through Field_Of.
    if (dialogs_.count(Dlg::Galaxy_Map) || !Player_Ship_Ready()) return;
    if (!Ship_Allows_Map(*this, session_.Game_State(), true)) return;
    galaxy_map_from_jobs_ = from_jobs;
    if (!Open(Dlg::Galaxy_Map)) return;
    // The display flag and the hidden buttons follow only a map that really opened.
    if (Display_Object) Display_Object->Galaxy_Map_Open = true;
    // The map covers the whole view: the HUD's buttons would lie over it.
    Set_Main_Buttons_Visible(false);
    // Only a map opened from the jobs screen is told to return there.
    if (auto* map = dynamic_cast<TDC_Dlg_Galaxy_Map*>(Dialog(Dlg::Galaxy_Map)); map && from_jobs)
        map->Set_Return_To_Jobs();
}

void TDC_Main::Launch_System_Map() {
    if (!Player_Ship_Ready() || !Ship_Allows_Map(*this, session_.Game_State(), false)) return;
    if (!Open(Dlg::System_Map)) return;
    if (Display_Object) Display_Object->System_Map_Open = true;
    Set_Main_Buttons_Visible(false);
}

void TDC_Main::Launch_Mission_Text(const std::string& first, const std::string& second) {
    // The text goes only to a freshly opened dialog; one already open keeps its text.
    if (!Open(Dlg::Mission_Text)) return;
    if (auto* text = dynamic_cast<TDC_Dlg_Mission_Text*>(Dialog(Dlg::Mission_Text)))
        text->Show_Mission_Text(first, second);
}

void TDC_Main::Launch_Inventory() {
    if (dialogs_.count(Dlg::Inventory)) return;
    // The mode is set before Open, so it is in place when the maker builds the dialog.
    inventory_mode_ = kInventory_Mode_Jettison;
    Open(Dlg::Inventory);
}

bool TDC_Main::Launch_Sub_Dialog(const std::string& dialog_name, std::function<void(TDC_Screen_Dialog&)> prepare,
                                 std::function<void(TDC_Screen_Dialog&)> closed) {
    if (!Open(dialog_name)) return false;
    // at() cannot fail here: Open just stored the dialog under this field.
    TDC_Screen_Dialog& dialog = *dialogs_.at(Field_Of(dialog_name));
    if (prepare) prepare(dialog);
    // Kept under the dialog's name; launching the same name again replaces the callback.
    sub_dialog_closed_[dialog_name] = std::move(closed);
    return true;
}

void TDC_Main::Launch_Enemy_Inventory() {
    if (dialogs_.count(Dlg::Inventory)) return;
    inventory_mode_ = kInventory_Mode_Target;
    Open(Dlg::Inventory);
}

void TDC_Main::Launch_Planet(bool start_music) {
    if (dialogs_.count(Dlg::Planet)) return;
    if (!Player_Ship_Ready() || session_.Summary().Target_ID == 0) {
        // Refused: nothing is open to lift the forcing, so it goes now or
        // the game would stay frozen with no dialog on the screen.
        Force_Dialog_Open(false);
        return;
    }
    // Captured before the ship is stopped and the planet screen opens, then passed to it.
    const std::uint16_t target = static_cast<std::uint16_t>(session_.Summary().Target_ID);
    if (TGame_State* state = session_.Game_State(); state && state->Objects)
        if (auto* ship = dynamic_cast<TShip*>(state->Objects->Find_By_ID(state->Player_Ship_ID)))
            ship->Set_Desired_Speed(0.0);
    Force_Dialog_Open(true, true);
    if (!Open(Dlg::Planet)) return;
    if (auto* planet = dynamic_cast<TDC_Dlg_Planet*>(Dialog(Dlg::Planet))) planet->Open_Planet(target, start_music);
}

void TDC_Main::Launch_Site_Dialog(std::uint16_t id, const std::string& name, const std::string& key,
                                  std::uint8_t type) {
    // Kept for every site type, even one that opens nothing.
    Remembered_Site = {id, name, key, type};
    switch (static_cast<Site_Type>(type)) {
        case Site_Type::Ship_Purchase:
            Open(Dlg::Ship_Purchase);
            break;
        case Site_Type::Spacedock:
            // With the inventory already open, the buttons are left as they are.
            if (dialogs_.count(Dlg::Inventory)) return;
            // Blocks Main_Button_Click and Shuttle_Button_Click.
            Main_Buttons_Off = true;
            inventory_mode_ = kInventory_Mode_Spacedock;
            Open(Dlg::Inventory);
            break;
        case Site_Type::Job_Center:
            Open(Dlg::Jobs);
            break;
        case Site_Type::Mission_Text:
            Open(Dlg::Planet_Mission_Text);
            break;
        default:
            break;
    }
}

void TDC_Main::Launch_Message(const std::string& caption, const std::string& text, int buttons, int ok, int cancel) {
    // Narrowed to bytes: values above 255 wrap.
    Launch_Message({caption, text, static_cast<std::uint8_t>(buttons), static_cast<std::uint8_t>(ok),
                    static_cast<std::uint8_t>(cancel), TMessage_Action::None, ""});
}

void TDC_Main::Launch_Message(const TScreen_Message& message) {
    // One box at a time; later messages wait in queue_ in order.
    if (message_) {
        queue_.push_back(message);
        return;
    }
    message_ = std::make_unique<TDC_Dlg_Message>(DirectX, Owner_Form);
    // Kept so Open can tell whether the same notice is already showing.
    message_shown_ = message;
    message_->Setup_Centered(Dlg::Message, true);
    message_->Set_Message(message.Caption, message.Text, message.Buttons, message.Result_OK, message.Result_Cancel);
    // On top of every dialog; Top_Dialog_Name reports it first.
    message_->Set_OnTop(true);
    message_->Set_Visible(true);
    Add_Child_Control(message_.get());
}

void TDC_Main::Launch_Next_Campaign_Question(const std::string& next_campaign) {
    Launch_Message({"Campaign Completed", "Would you like to proceed to the next campaign?", 2, 1, 2,
                    TMessage_Action::Next_Campaign, next_campaign});
}

TDC_Dlg_Progress* TDC_Main::Show_Progress() {
    // An existing progress box is reused; only the first call makes one.
    if (!progress_) {
        progress_ = std::make_unique<TDC_Dlg_Progress>(DirectX, Owner_Form);
        progress_->Setup_Centered(Dlg::Progress, false);
        progress_->Set_Visible(true);
        Add_Child_Control(progress_.get());
    }
    Set_Main_Buttons_Visible(false);
    return progress_.get();
}

void TDC_Main::Close_Progress() {
    // Only marks the box for killing; progress_ still holds it, so Any_Dialog_Open counts it.
    if (progress_) progress_->Set_Kill_Object(true);
}

// ---- HUD buttons

void TDC_Main::Main_Button_Click(const std::string& name) {
    // Names are those given in the constructor; any other name does nothing.
    if (Main_Buttons_Off) return;
    if (name == "Main Button 1")
        Launch_Game_Menu();
    else if (name == "Main Button 2")
        Launch_Galaxy_Map(false);
    else if (name == "Main Button 3")
        Launch_System_Map();
    else if (name == "Main Button 4")
        Launch_Mission_Status();
    else if (name == "Main Button 5")
        Launch_Inventory();
    else if (name == "Main Button 6")
        Launch_Ship_Status();
}

void TDC_Main::Shuttle_Button_Click(const std::string&) {
    if (Main_Buttons_Off) return;
    Launch_Planet(true);
}

void TDC_Main::LRS_Button_Click(const std::string&) {
    // Only a working target readout inspects, and only a ship has a hold to
    // show: a planet or a cargo pod would open an empty screen.
    if (!Player_Ship_Ready()) return;
    TGame_State* state = session_.Game_State();
    const TShip* ship = state && state->Objects
                            ? dynamic_cast<const TShip*>(state->Objects->Find_By_ID(state->Player_Ship_ID))
                            : nullptr;
    // No ship, or a ship without a working target readout, ignores the click.
    if (!ship || !ship->Fields().Allow_Target_Readout) return;
    const std::uint16_t target_id = ship->Get_Target_ID();
    // Target ID 0 means no target, and a target ID not found gives null.
    const TSpace_Object* target = target_id ? state->Objects->Find_By_ID(target_id) : nullptr;
    if (target && target->Get_Kind() == static_cast<std::uint8_t>(Space_Object_Kind::Ship)) Launch_Enemy_Inventory();
}

void TDC_Main::On_Timer() {
    // Runs before the in-game check, so the buttons update on the menus too.
    Update_HUD_Buttons();
    if (!session_.In_Game()) return;
    // The tick keeps the blink running, and holds the world and the fading
    // of the HUD lines while a dialog is open or the game is paused.
    session_.Game_Tick(Is_Dialog_Open());
    // Done after the tick, which may have removed the flight's target.
    if (Flight) Forget_Vanished_Target(*Flight);
    // The death screen waits until no dialog is open, play is not paused and the game is in play,
    // and opens once.
    if (!Is_Dialog_Open() && !session_.Paused() && In_Game && session_.Player_Dead() && !dialogs_.count(Dlg::Dead))
        Launch_Dead();
}

void TDC_Main::On_Reposition() {
    // Without blits the HUD origin is (0, 0); without HUD settings each point is a default
    // THUD_Point.
    const int ox = Interface_Blits ? Interface_Blits->Get_HUD_Left() : 0;
    const int oy = Interface_Blits ? Interface_Blits->Get_HUD_Top() : 0;
    const THUD_Settings* hud = HUD_Settings.get();
    for (int k = 1; k <= 6; ++k) {
        const THUD_Point p = hud ? hud->Main_Button[k - 1] : THUD_Point{};
        main_buttons_[k - 1]->Setup_Button("Main Button " + std::to_string(k), ox + p.X, oy + p.Y);
    }
    const THUD_Point shuttle = hud ? hud->Shuttle_Over_Button : THUD_Point{};
    shuttle_->Setup_Button("Shuttle Button", ox + shuttle.X, oy + shuttle.Y);
    const THUD_Box readout = hud ? hud->Target_Readout_Display : THUD_Box{};
    // The readout button sits two pixels inside the readout box's corner.
    lrs_->Setup_Button("LRS Button", ox + readout.X + 2, oy + readout.Y + 2);
}

}  // namespace vantorex
