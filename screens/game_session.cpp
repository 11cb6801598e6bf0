/*
 * Runs one game in play: the session owns the game tick, the world tick it attaches over the live
 * state's object list, the held component and the leftovers that are reset between games.
 * Creating, carrying over and loading follow one order: mark busy, stop the music and show
 * progress, detach the world, call the live game, then either reattach the old world on failure or
 * run Start_Play on success. Game_Tick turns the clock into elapsed milliseconds and freezes the
 * frame while busy or under a dialog. The tick calls back through the private port to spawn,
 * change system and report a death.
 */
#include "screens/game_session.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "campaign/export_character.h"
#include "campaign/game_folder.h"
#include "campaign/save_slots.h"
#include "campaign/saved_game.h"
#include "foundation/debug_log.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/path_settings.h"
#include "screens/held_component_rules.h"
#include "screens/store_info.h"
#include "space/ship.h"
#include "space/world_tick.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {

// "Campaigns\VeyraReach\" and the like: the folder's own name.
std::string Bare_Folder_Name(std::string folder) {
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    // A name with no separator left is returned whole.
    const std::size_t cut = folder.find_last_of("\\/");
    return cut == std::string::npos ? folder : folder.substr(cut + 1);
}

// Marks the session busy for the life of a long operation.
class TBusy {
public:
    // Keeping the earlier value lets a busy operation nested inside another leave the flag set
    // when it ends, rather than clearing it.
    explicit TBusy(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~TBusy() { flag_ = was_; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    bool& flag_;
    bool was_;
};

// Passes every report on to the reporter in place, noting whether an error
// list was shown: a failure that already showed its reasons needs no line of
// its own.
class TNoting_Error_Reporter : public TError_Reporter {
public:
    // At its use it is built before the scoped reporter is installed, so next_ is the reporter
    // that was in place beforehand.
    TNoting_Error_Reporter() : next_(Current_Error_Reporter()) {}
    void Display_Error_List(const std::string& header, const std::string& file_name,
                            const std::vector<std::string>& lines) override {
        shown_ = true;
        next_.Display_Error_List(header, file_name, lines);
    }
    void Show_Message_Box(const std::string& caption, const std::string& text) override {
        next_.Show_Message_Box(caption, text);
    }
    bool Shown() const { return shown_; }

private:
    TError_Reporter& next_;
    bool shown_ = false;
};

}  // namespace

std::vector<TPort_Binding> Session_Setup_Ports(const TGame_Session_Setup& ports) {
    std::vector<TPort_Binding> bindings = {VANTOREX_SESSION_SETUP_PORTS(VANTOREX_PORT_BINDING)};
    // The names are built once, from the list with empty ports, and are paired by index with the
    // entries of the real list.
    static const std::vector<std::string> save_names = [] {
        std::vector<std::string> names;
        for (const TPort_Binding& port : Save_Ports_List({})) names.push_back("Save_Ports." + std::string(port.Name));
        return names;
    }();
    const std::vector<TPort_Binding> save = Save_Ports_List(ports.Save_Ports);
    for (std::size_t i = 0; i < save.size(); ++i) {
        TPort_Binding port = save[i];
        port.Name = save_names[i];
        bindings.push_back(port);
    }
    return bindings;
}

// setup_ is declared before tick_, so the tick receives the screens port after the setup has been
// moved in.
TGame_Session::TGame_Session(TGame_Session_Setup setup) : setup_(std::move(setup)), tick_(*this, setup_.Screens) {
    if (!setup_.Live || !setup_.Paths) throw Game_Error("The game session needs its live game and its paths");
    // Fills in the default clock, so Game_Tick can always call Clock.
    if (!setup_.Clock) setup_.Clock = [] { return Tick_Count(); };
}

TGame_Session::~TGame_Session() {
    // The tick lets go of the state and the world before the world is freed, so it never holds a
    // freed world.
    tick_.Attach(nullptr, nullptr);
    world_.reset();
}

TGame_State* TGame_Session::State() { return setup_.Live->State(); }

fs::path TGame_Session::Game_Folder() const { return vantorex::Game_Folder(*setup_.Paths); }

TSave_Ports TGame_Session::Ports() const {
    TSave_Ports ports = setup_.Save_Ports;
    if (!ports.Progress) ports.Progress = setup_.Screens;
    return ports;
}

// Player_Died calls this directly, so a death keeps the tick's clock and its state, which
// Reset_Play_State would reset.
void TGame_Session::Forget_Leftovers() {
    hand_.Clear();
    target_cycle_index_ = 0;
    starting_level_ = 1;
    if (setup_.Offers) {
        setup_.Offers->Clear_Store_Offers();
        setup_.Offers->Clear_Shipyard_Offers();
        setup_.Offers->Clear_Job_Offers();
    }
    if (TGame_State* state = State()) state->Campaign.Clear_Offered_Jobs();
    setup_.Live->Clear_Last_Job_Site();
    // The store's stock and prices belong to the game they were drawn in.
    Store_Info().Clear_Store();
}

void TGame_Session::Reset_Play_State() {
    tick_.Reset();
    Forget_Leftovers();
    last_change_ = {};
}

void TGame_Session::Stop_Play() {
    tick_.Attach(nullptr, nullptr);
    world_.reset();
}

void TGame_Session::Attach_World() {
    TGame_State* state = State();
    if (!state) return;
    // The world tick is built over the object list of the state now in play; its warp check steps
    // the game tick.
    world_ = std::make_unique<TWorld_Tick>(*state->Objects);
    world_->Set_Warp_Check([this] { tick_.Step(); });
    tick_.Attach(state, world_.get());
}

void TGame_Session::Start_Play() {
    Attach_World();
    // The world is attached first, so the tick's reset finds it in place.
    Reset_Play_State();
    in_game_ = true;
    // The first frame after a start or a load runs no elapsed time, so the time the load took is
    // never played.
    has_stamp_ = false;
    // Start_Play is reached only after State() has been checked, so State() is not null here.
    if (setup_.Screens) setup_.Screens->Follow_Player_Ship(State()->Player_Ship_ID);
    if (setup_.Screens) setup_.Screens->Play_Music(State()->Campaign.Get_Current_Map_Music());
    if (setup_.Campaign_Started) setup_.Campaign_Started(Bare_Folder_Name(State()->Campaign_Folder));
}

bool TGame_Session::Create_Campaign(const TNew_Game_Choice& choice, std::vector<std::string>& errors) {
    return Make_Campaign(choice, {}, errors);
}

bool TGame_Session::Start_Next_Campaign(const std::string& campaign_folder, std::vector<std::string>& errors) {
    TGame_State* state = State();
    auto* ship = state ? dynamic_cast<TShip*>(state->Objects->Find_By_ID(state->Player_Ship_ID)) : nullptr;
    if (!ship) {
        errors.emplace_back("Unable to locate player ship.");
        if (state) state->Options.Pending_Next_Campaign = campaign_folder;
        return false;
    }
    // The repair comes before the export, so the carried ship starts the next campaign whole.
    ship->Repair_Ship_Fully();
    const fs::path file = fs::path(setup_.Paths->Temp_Folder_Path()) / Export_Character_File_Name;
    std::vector<const TShip_Component*> carried;
    for (int i = 1; i <= ship->Inventory().Get_Inventory_Count(); ++i)
        carried.push_back(ship->Inventory().Get_Inventory_Component(state->Registry, i));
    try {
        std::error_code ignored;
        // A failure to make the folder is ignored here and surfaces as the save's Game_Error.
        fs::create_directories(file.parent_path(), ignored);
        Save_Export_Character(file, state->Character, *ship, carried, setup_.Save_Ports.Before_File_Write);
    } catch (const Game_Error& error) {
        errors.emplace_back(error.what());
        state->Options.Pending_Next_Campaign = campaign_folder;
        return false;
    }
    TNew_Game_Choice choice;
    choice.Campaign_Folder = campaign_folder;
    choice.Difficulty = state->Options.Difficulty;
    choice.Ship_Name = ship->Get_Ship_Name();
    choice.Captain_Name = state->Character.Name;
    // Make_Campaign reads this level once and then sets it back to 1.
    starting_level_ = state->Character.Level;
    if (Make_Campaign(choice, file, errors)) return true;
    // The offer stays for another try from the game menu.
    if (TGame_State* kept = State()) kept->Options.Pending_Next_Campaign = campaign_folder;
    return false;
}

bool TGame_Session::Make_Campaign(const TNew_Game_Choice& choice, const fs::path& import_file,
                                  std::vector<std::string>& errors) {
    TBusy busy(busy_);
    const int level = starting_level_;
    // Reset before anything can fail, so a failed or later new game starts at level 1.
    starting_level_ = 1;
    TSession_Screens_Port* screens = setup_.Screens;
    Write_Debug_Log(Debug_Section_Start_Campaign, Debug_Log_Start_Line("Create_Campaign"));
    Write_Debug_Log(Debug_Section_Start_Campaign, "TDC_Dlg_Progress.create");
    if (screens) {
        screens->Stop_Music();
        screens->Show_Progress("Campaign creation in progress...", 0);
    }
    // The world tick runs over the list of the state in play, which a new
    // campaign replaces.
    Stop_Play();
    bool made = false;
    TNoting_Error_Reporter reports;
    {
        // Reports raised during creation are noted while they still reach the player.
        TScoped_Error_Reporter noting(reports);
        try {
            made = setup_.Live->Create_Campaign(choice, level, import_file, Ports(), errors);
        } catch (const Game_Error& error) {
            errors.emplace_back(error.what());
            made = false;
        }
    }
    TGame_State* state = State();
    // A campaign without the player's ship would open on the death screen.
    if (made && state && !state->Objects->Find_By_ID(state->Player_Ship_ID)) {
        errors.emplace_back("The player's ship could not be made.");
        setup_.Live->Drop_State();
        in_game_ = false;
        made = false;
    }
    if (!made || !State()) {
        // The generic line is added only when no error and no shown list has already explained the
        // failure.
        if (errors.empty() && !reports.Shown()) errors.emplace_back("The campaign could not be created.");
        if (screens) screens->Close_Progress();
        Attach_World();  // the game in play, if any, goes on
        return false;
    }
    if (screens) {
        screens->Show_Progress("Setting Up Player Ship...", 100);
        screens->Close_Progress();
    }
    Start_Play();
    return true;
}

bool TGame_Session::Has_Last_Game() const {
    // An absent Last_Slot port counts as slot 0, meaning no last game.
    const int slot = setup_.Last_Slot ? setup_.Last_Slot() : 0;
    if (slot < 1 || slot > kSave_Slot_Count) return false;
    return !Find_Game_File(Listed_Slot_Folder(*setup_.Paths, slot), Game_Id_File_Name).empty();
}

bool TGame_Session::Load_Last_Game(std::string& error) {
    const int slot = setup_.Last_Slot ? setup_.Last_Slot() : 0;
    if (slot < 1 || slot > kSave_Slot_Count) {
        error = "There is no saved game to resume.";
        return false;
    }
    return Load_From_Slot(slot, error);
}

bool TGame_Session::Save_To_Slot(int slot, const std::string& description, std::string& error) {
    TBusy busy(busy_);
    TGame_State* state = State();
    if (!in_game_ || !state) {
        error = "There is no game in play to save.";
        return false;
    }
    try {
        // This object lives over the save call and is given the hand and the player's ship, or
        // null when there is none.
        const THeld_In_Hold_For_Save stowed(
            &hand_, state->Objects ? dynamic_cast<TShip*>(state->Objects->Find_By_ID(state->Player_Ship_ID)) : nullptr);
        Save_Game_To_Slot(Game_Folder(), Slot_Folder(*setup_.Paths, slot), *state, description, Ports());
    } catch (const Game_Error& caught) {
        error = caught.what();
        return false;
    }
    return true;
}

std::string TGame_Session::Current_Map_Music() const {
    TGame_State* state = setup_.Live->State();
    return state ? state->Campaign.Get_Current_Map_Music() : std::string();
}

std::string TGame_Session::Death_Music() const {
    TGame_State* state = setup_.Live->State();
    return state ? state->Campaign.Death_Music_Filename : std::string();
}

bool TGame_Session::Load_From_Slot(int slot, std::string& error) {
    TBusy busy(busy_);
    TSession_Screens_Port* screens = setup_.Screens;
    if (screens) {
        screens->Stop_Music();
        screens->Show_Progress("Preparing to Load Game...", 0);
    }
    // The world tick runs over the list of the state in play, which a load
    // replaces.
    Stop_Play();
    bool loaded = false;
    try {
        loaded = setup_.Live->Load_Game(slot, Ports(), error);
    } catch (const Game_Error& caught) {
        error = caught.what();
        loaded = false;
    }
    if (!loaded || !State()) {
        if (screens) {
            screens->Close_Progress();
            // Music resumes only when a game is still in play after the failed load.
            if (in_game_ && State()) screens->Play_Music(State()->Campaign.Get_Current_Map_Music());
        }
        if (error.empty()) error = "Unable to load the game of slot " + std::to_string(slot) + ".";
        Attach_World();  // the game in play, if any, goes on
        return false;
    }
    if (screens) {
        screens->Show_Progress("Preparing to Load Game...", 100);
        screens->Close_Progress();
    }
    Start_Play();
    return true;
}

void TGame_Session::Game_Tick(bool dialog_open) {
    const std::uint32_t now = setup_.Clock();
    // The first frame has no earlier stamp and runs no time.
    const std::uint32_t elapsed = has_stamp_ ? now - last_stamp_ : 0;
    last_stamp_ = now;
    has_stamp_ = true;
    // A frozen frame still passes its elapsed time, and the stamp has already moved on, so the
    // time spent frozen is not carried into later frames.
    const bool frozen = busy_ || dialog_open || (setup_.Screens && setup_.Screens->Is_Dialog_Open());
    // Any gap above the largest int is passed as that largest value, so the cast cannot turn
    // negative.
    tick_.Frame(elapsed > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(elapsed), frozen, in_game_);
}

void TGame_Session::End_Game() {
    // The world tick is detached before the state it runs over is dropped.
    Stop_Play();
    setup_.Live->Drop_State();
    in_game_ = false;
    Reset_Play_State();
}

TGame_Session_Summary TGame_Session::Summary() const {
    TGame_Session_Summary summary;
    const TGame_State* state = setup_.Live->State();
    if (!state) return summary;
    summary.Campaign_Folder = Bare_Folder_Name(state->Campaign_Folder);
    summary.Map_Name = state->Campaign.Current_Location.Map_Name;
    summary.Stardate = state->Options.Stardate_Counter;
    summary.Credits = state->Character.Credits;
    summary.Objects = state->Objects ? state->Objects->Count() : 0;
    const TSpace_Object* object = state->Objects ? state->Objects->Find_By_ID(state->Player_Ship_ID) : nullptr;
    if (object) {
        summary.Ship_Name = object->Get_Ship_Name();
        summary.X = object->Position().x;
        summary.Y = object->Position().y;
        summary.Z = object->Position().z;
        if (const auto* ship = dynamic_cast<const TShip*>(object)) {
            summary.Hull = ship->Fields().Hull;
            summary.Target_ID = ship->Fields().Target_ID;
            // Radians become degrees in 0..360: a heading of -pi/2 gives -90, and then 270.
            double degrees = std::fmod(ship->Get_Heading() * 180.0 / std::numbers::pi, 360.0);
            if (degrees < 0) degrees += 360.0;
            summary.Heading = degrees;
            summary.Shots = ship->Shots_Fired();
        }
    }
    return summary;
}

void TGame_Session::Spawn_Due_Appearances() { setup_.Live->Spawn_Due_Appearances(); }

void TGame_Session::Change_System(const TWarp_Destination& destination) {
    TGame_State* state = State();
    if (!state) return;
    TBusy busy(busy_);
    TMap_Change_Setup setup;
    setup.Game_Folder = Game_Folder();
    setup.Autosave_Folder = Slot_Folder(*setup_.Paths, kAutosave_Slot);
    setup.Save_Ports = Ports();
    setup.Hand = &hand_;
    setup.Screens = setup_.Screens;
    // The map change fills the new system through the live game; aged is passed on unchanged.
    setup.Populate = [this](bool aged) { setup_.Live->Populate_Current_System(aged); };
    last_change_ = Move_Player_To_New_Map(*state, setup, destination);
    // Planet IDs repeat from system to system: the next job centre offers anew.
    setup_.Live->Clear_Last_Job_Site();
}

// The tick has already dropped the warp and the pause.
void TGame_Session::Player_Died() { Forget_Leftovers(); }

}  // namespace vantorex
