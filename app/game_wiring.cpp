/*
 * Builds the game's root controller for the main window and the graph of objects under it.
 * Add_Game installs a factory that makes a TGame_Wiring (scene, display ports, live game, offers,
 * content check and session) and wraps it in a TGame_Root, which builds the screens' root over the
 * session and hands its TDC_Main back to the wiring. Set_Main binds the campaign's messages before
 * Check_Ports runs, and only after the check does the root publish the wiring through
 * Running_Game. The camera lookup, Running_Game_Ports and Running_Game_Session read it there.
 * Teardown runs the other way: the root unpublishes and unhooks everything before the wiring goes.
 */
#include "app/game_wiring.h"

#include <memory>
#include <optional>

#include "app/campaign_content_check.h"

#include "campaign/character.h"
#include "campaign/game_assembly.h"
#include "campaign/saved_game.h"
#include "engine/sound.h"
#include "foundation/debug_log.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/game_random.h"
#include "foundation/game_options.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "scene/display_game_ports.h"
#include "scene/system_scene.h"
#include "screens/camera_subject.h"
#include "screens/dc_main.h"
#include "screens/flight_command_adapter.h"
#include "screens/dc_main_root.h"
#include "screens/game_session.h"
#include "screens/game_session_live.h"
#include "screens/game_messages.h"
#include "screens/game_offers.h"
#include "screens/held_component_rules.h"
#include "shell/display_object.h"
#include "space/ship.h"

namespace vantorex {

namespace {

// "Campaigns\VeyraReach\" and the like: the folder's own name.
std::string Bare_Folder(std::string folder) {
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    // Trailing separators were stripped first, so "Campaigns\VeyraReach\" becomes
    // "Campaigns\VeyraReach", the last separator is found at index 9, and "VeyraReach" is
    // returned. A name with no separator comes back whole, and one made only of separators comes
    // back empty.
    const std::size_t cut = folder.find_last_of("\\/");
    return cut == std::string::npos ? folder : folder.substr(cut + 1);
}

// The simulation's reports go to whichever reporter the program has
// installed when they are made (the error-list window in play, the counting
// one in scripted play).
class TCurrent_Error_Reporter final : public TError_Reporter {
public:
    // The reporter is looked up on every call rather than held, so a reporter installed later
    // still gets the reports made after it.
    void Display_Error_List(const std::string& header, const std::string& file_name,
                            const std::vector<std::string>& lines) override {
        Current_Error_Reporter().Display_Error_List(header, file_name, lines);
    }
    void Show_Message_Box(const std::string& caption, const std::string& text) override {
        Current_Error_Reporter().Show_Message_Box(caption, text);
    }
};

std::string Joined_Names(const std::vector<std::string>& names) {
    std::string text;
    // Puts ", " between names: {"Sound", "View"} gives "Sound, View", and an empty list gives an
    // empty string.
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The running game with everything it draws and sounds through. It is the
// session's screens (through the root controller once it exists) and the
// session's live game: the live game of the campaign, with the system in
// play shown on the display whenever another comes into play.
class TGame_Wiring final : public TSession_Screens_Port, public TLive_Game_Port, public TGame_Assets_Port {
public:
    // Members are built in declaration order. scene_ is built from Sources() before game_ exists,
    // but the AI-script callback only captures this and reaches game_ when it is called. live_
    // gets game_ and this, so it must come after game_. content_check_ dereferences Path_Settings,
    // which Add_Game checks before making the wiring.
    TGame_Wiring(TWDirectX& direct_x, TFrm_Main& form, TDisplay_Object& display, std::uint64_t seed)
        : direct_x_(direct_x),
          form_(form),
          display_(display),
          scene_(display, Sources()),
          view_(display),
          camera_(display),
          game_(seed, Display_Mesh_Reader(direct_x)),
          live_(game_, *Path_Settings, this) {
        // The simulation's display ports point at this object's own scene, sound, view and error
        // members, so they stay valid for as long as the wiring does.
        TSimulation_Context& ports = game_.Display_Ports();
        ports.Meshes = &scene_.Meshes();
        ports.Textures = &scene_.Textures();
        ports.Presets = &scene_.Presets();
        ports.Sound = &sound_;
        ports.View = &view_;
        ports.Errors = &errors_;
        TGame_Session_Setup setup;
        setup.Live = this;
        setup.Paths = Path_Settings.get();
        setup.Screens = this;
        setup.Offers = &offers_;
        // With no machine options loaded, the last saved slot reads as 0.
        setup.Last_Slot = [] { return Machine_Options ? static_cast<int>(Machine_Options->Last_Saved_Game_Slot) : 0; };
        // The platform's clock: scripted play's moves 20 ms a frame.
        setup.Clock = [&direct_x] { return static_cast<std::uint32_t>(direct_x.Platform().Ticks()); };
        // The session reports each campaign start here, and the content check receives the
        // campaign folder.
        setup.Campaign_Started = [this](const std::string& folder) { content_check_.Campaign_Started(folder); };
        setup.Save_Ports.Display = &camera_;
        setup.Save_Ports.Progress = this;
        setup.Save_Ports.Assets = this;
        // The session is made last, after every member its setup points at already exists.
        session_ = std::make_unique<TGame_Session>(std::move(setup));
    }

    // The session goes first, while the members it points at still live. The scene then lets go of
    // any system it shows, before the members are destroyed in reverse order.
    ~TGame_Wiring() override {
        session_.reset();
        scene_.Detach();
    }

    TGame_Session& Session() { return *session_; }
    // The root controller the screens' ports reach, and the campaign's
    // messages over it. Every world made from then on speaks through them.
    void Set_Main(TDC_Main* main) {
        // A null main only clears main_. The messages made earlier, and the game's binding to
        // them, stay in place.
        main_ = main;
        if (!main) return;
        // Each non-null call makes a fresh TGame_Messages over that root and rebinds the game to
        // it, replacing the previous one.
        messages_ = std::make_unique<TGame_Messages>(*main);
        game_.Bind_Messages(*messages_);
    }

    // The start fails on a port the game needs that is not bound.
    void Check_Ports() const {
        // The game's unbound ports and the session's are gathered into one list, so a single
        // Game_Error names all of them: two unbound ports A and B give "The game cannot start: not
        // bound: A, B.".
        std::vector<std::string> unbound = game_.Unbound_Ports();
        for (const std::string& name : Unbound_Game_Ports(Session_Setup_Ports(session_->Setup()), "session"))
            unbound.push_back(name);
        if (!unbound.empty()) throw Game_Error("The game cannot start: not bound: " + Joined_Names(unbound) + ".");
    }

    std::vector<TGame_Port> Ports() {
        std::vector<TGame_Port> ports;
        const auto add = [&ports](const std::string& owner, const std::vector<TPort_Binding>& list) {
            for (const TPort_Binding& port : list) ports.push_back({owner, port});
        };
        // With a world in play, its contexts, its character and every computer-pilot port are
        // listed. Without one, only the shared display ports and the pilot's Fighter_Maker binding
        // are listed. The session's ports and the live game's messages follow in both cases.
        if (game_.In_Play()) {
            add("simulation context", Simulation_Context_Ports(game_.Context()));
            add("event context", Event_Context_Ports(game_.World().Event_Context()));
            add("character", Character_Ports(game_.State().Character));
            add("computer pilot", game_.Behaviour().Ports());
        } else {
            add("simulation context", Simulation_Context_Ports(game_.Display_Ports()));
            for (const TPort_Binding& port : game_.Behaviour().Ports())
                if (port.Name == "Fighter_Maker") ports.push_back({"computer pilot", port});
        }
        add("session", Session_Setup_Ports(session_->Setup()));
        add("live game", {Port_Binding("Messages", game_.Messages())});
        return ports;
    }

    std::optional<TCamera_Subject> Camera_Subject(std::uint16_t id) {
        TGame_State* state = live_.State();
        // Gives nullopt when no game is in play, when the state has no object list, or when no
        // object has that id.
        const TSpace_Object* object = state && state->Objects ? state->Objects->Find_By_ID(id) : nullptr;
        if (!object) return std::nullopt;
        return Camera_Subject_Of(*object);
    }

    // ---- TSession_Screens_Port
    void Show_Progress(std::string_view text, int percent) override {
        // Does nothing until a root controller is set. Otherwise it opens or reuses the progress
        // dialog through Show_Progress and sets its text and percent.
        if (!main_) return;
        TDC_Dlg_Progress* box = main_->Show_Progress();
        box->Set_Progress_Text(std::string(text));
        box->Set_Progress_Percent(percent);
    }
    void Show_Progress_Again() override {
        // Acts only on a progress dialog that already exists, setting it again to the percent it
        // already holds.
        if (!main_ || !main_->Dialog(Dlg::Progress)) return;
        TDC_Dlg_Progress* box = main_->Show_Progress();
        box->Set_Progress_Percent(box->Percent);
    }
    bool Is_Dialog_Open() const override { return main_ && main_->Is_Dialog_Open(); }
    // The root controller keeps the HUD buttons on its own timer; the window
    // works the music queue. The screens show the game's options as the game
    // in play has them.
    void Every_Frame(int) override {
        if (TGame_State* state = live_.State(); state && Game_Options) Share_Game_Options(state->Options, *Game_Options);
    }
    void Fade_HUD_Messages() override {
        if (main_) main_->Fade_HUD_Messages();
    }
    void Add_HUD_Message(const std::string& text, std::uint32_t colour) override {
        if (main_) main_->Add_HUD_Message(text, colour);
    }
    void Set_Announcement(const std::string& text, std::uint32_t colour) override {
        if (main_) main_->Set_Announcement(text, colour);
    }
    void Show_Error(const std::string& text) override {
        // Shows the text under an "Error" caption through the root's message launcher, and is
        // dropped silently before a root exists.
        if (main_) main_->Launch_Message("Error", text, 1, 0, 0);
    }
    void Close_Progress() override {
        if (main_) main_->Close_Progress();
    }
    void Show_Main_Buttons() override {
        // The main buttons are visible exactly while the root says a game is on.
        if (main_) main_->Set_Main_Buttons_Visible(main_->In_Game);
    }
    void Stop_Music() override { vantorex::Stop_Music(); }
    void Play_Music(const std::string& file_name) override {
        // An empty file name plays nothing and leaves the current music as it is.
        if (!file_name.empty()) Play_Music_Track(file_name);
    }
    void Follow_Player_Ship(std::uint16_t ship_id) override {
        // The camera is pointed at the ship first, then told to follow it.
        display_.Set_Camera_Object(ship_id);
        display_.Set_Camera_Follow(true);
    }
    void Reload_System_Graphics() override {
        Reload_Graphics(TGraphics_Reload_Reason::Change_Of_System, Debug_Section_Change_Maps);
    }
    // Each step goes to the trace section of what asked for it (a change of
    // system, a new campaign; section 0, a load, writes nothing).
    void Reload_Graphics(TGraphics_Reload_Reason reason, std::uint8_t trace_section) {
        // Only the two image folders are refreshed from Sources(); the loader keeps its other
        // callbacks. Progress is cleared at the start and again at the end, so a reporter bound to
        // a progress box is used only during this call. A new one is attached only when a progress
        // dialog is open.
        TSystem_Graphics_Sources& sources = scene_.Loader().Sources();
        const TSystem_Graphics_Sources fresh = Sources();
        sources.Campaign_Images_Folder = fresh.Campaign_Images_Folder;
        sources.Images_Folder = fresh.Images_Folder;
        sources.Progress = {};
        if (main_ && main_->Dialog(Dlg::Progress))
            sources.Progress = Reload_Progress_Reporter(reason, Progress_Box_Reporter(*main_->Show_Progress()));
        // The display loads run in this fixed order: remove everything, then map graphics, then
        // mesh textures, then bitmap effects. Each load is preceded by a trace entry in the
        // caller's section.
        Write_Debug_Log(trace_section, "Remove_All_Loaded_Graphics");
        display_.Remove_All_Loaded_Graphics();
        Write_Debug_Log(trace_section, "Load_Campaign_Map_Graphics");
        display_.Load_Campaign_Map_Graphics();
        Write_Debug_Log(trace_section, "Load_XFile_Texture_Graphics");
        display_.Load_XFile_Texture_Graphics();
        Write_Debug_Log(trace_section, "Load_Bitmap_Effect_Graphics");
        display_.Load_Bitmap_Effect_Graphics();
        sources.Progress = {};
    }

    // ---- TLive_Game_Port: the display lets go of the system in play while
    // another is made (its progress box draws frames meanwhile) and shows
    // whichever is in play afterwards.
    TGame_State* State() override { return live_.State(); }
    void Drop_State() override {
        // The scene detaches before the state is dropped, so it never draws objects that are
        // already gone.
        scene_.Detach();
        live_.Drop_State();
    }
    bool Create_Campaign(const TNew_Game_Choice& choice, int starting_level, const std::filesystem::path& import_file,
                         const TSave_Ports& ports, std::vector<std::string>& errors) override {
        // The scene detaches before a new campaign is built, so its progress frames do not draw
        // the old system. Sounds are not reloaded here because the campaign loaded them while it
        // was made.
        scene_.Detach();
        const bool made = live_.Create_Campaign(choice, starting_level, import_file, ports, errors);
        // When creation fails (made is false), Show_State_In_Play still re-attaches whatever state
        // remains but reloads nothing.
        Show_State_In_Play(made, false, TGraphics_Reload_Reason::New_Campaign, Debug_Section_Start_Campaign);
        return made;
    }
    bool Load_Game(int slot, const TSave_Ports& ports, std::string& error) override {
        scene_.Detach();
        const bool loaded = live_.Load_Game(slot, ports, error);
        // A loaded game reloads its campaign's sound effects, and its graphics steps trace to
        // section 0.
        Show_State_In_Play(loaded, true, TGraphics_Reload_Reason::Loaded_Game, 0);
        return loaded;
    }
    void Populate_Current_System(bool aged) override { live_.Populate_Current_System(aged); }
    void Spawn_Due_Appearances() override { live_.Spawn_Due_Appearances(); }
    TJob_Board* Jobs() override { return live_.Jobs(); }
    void Clear_Last_Job_Site() override { live_.Clear_Last_Job_Site(); }

    // ---- TGame_Assets_Port
    void Set_Campaign_Search_Paths(const std::string& campaign_folder) override {
        // The search paths are set from the folder's bare name, as Bare_Folder gives it, not from
        // the full path.
        vantorex::Set_Campaign_Search_Paths(&direct_x_, Bare_Folder(campaign_folder));
    }
    void Load_Sound_Effects(const std::string& file_name) override {
        // An empty sound-effects file name loads nothing.
        if (!file_name.empty()) Load_All_Sound_Effects(file_name);
    }

private:
    TSystem_Graphics_Sources Sources() {
        TSystem_Graphics_Sources sources = Game_Graphics_Sources();
        TFrm_Main* form = &form_;
        // The lights' colours arrive as 32-bit integers and are cast straight to TColor for the
        // form.
        sources.Set_Light_Colors = [form](std::int32_t ambient, std::int32_t diffuse, std::int32_t specular) {
            form->Set_Light_Colors(static_cast<TColor>(ambient), static_cast<TColor>(diffuse),
                                   static_cast<TColor>(specular));
        };
        sources.Load_AI_Script = [this](const std::string& path, double scaling) {
            game_.AI_Scripts().Load_AI_Script_File(path, scaling);
        };
        return sources;
    }

    // A new system came into play (fresh: its graphics are loaded, and its
    // sounds unless the new campaign loaded them while it was made), or the
    // one in play before goes on.
    void Show_State_In_Play(bool fresh, bool load_sounds, TGraphics_Reload_Reason reason,
                            std::uint8_t trace_section) {
        // Returns without attaching when no state or object list exists. Otherwise it always
        // re-attaches the scene to the state's objects and campaign, and loads sounds and graphics
        // only for a fresh system.
        TGame_State* state = live_.State();
        if (!state || !state->Objects) return;
        scene_.Attach(*state->Objects, &state->Campaign);
        if (!fresh) return;
        if (load_sounds) Load_Sound_Effects(state->Campaign.Sound_Effects_Filename);
        Reload_Graphics(reason, trace_section);
    }

    // Declaration order is construction order and the reverse of destruction order: game_ before
    // live_, and live_, offers_ and content_check_ before the session that uses them.
    TWDirectX& direct_x_;
    TFrm_Main& form_;
    TDisplay_Object& display_;
    TSystem_Scene scene_;
    TDisplay_View_Port view_;
    TEngine_Sound_Port sound_;
    TDisplay_Camera_Port camera_;
    TCurrent_Error_Reporter errors_;
    // Made with the root controller: the campaign's messages go to it.
    std::unique_ptr<TGame_Messages> messages_;
    TLive_Game game_;
    TLive_Game_Adapter live_;
    TGame_Offers offers_;
    TCampaign_Content_Check content_check_{Path_Settings->Content_Folder()};
    std::unique_ptr<TGame_Session> session_;
    // Stays null until Set_Main and after Set_Main(nullptr). Every screen call above checks it
    // first.
    TDC_Main* main_ = nullptr;
};

// Set by TGame_Root only after the port check passes, and cleared first thing in its destructor.
// While it is null, the camera lookup and the two free functions below return nothing.
TGame_Wiring* Running_Game = nullptr;

// The game screens' root with the game under it: the screens go first, the
// game they play after them.
class TGame_Root final : public TRoot_Controller {
public:
    // Order matters: the screens' root needs the session, and Set_Main must run before
    // Check_Ports. If the check throws, Running_Game, the flight adapter and the form's session
    // view are never set.
    TGame_Root(std::unique_ptr<TGame_Wiring> wiring, TFrm_Main& form)
        : wiring_(std::move(wiring)), form_(form) {
        TDC_Main* main = nullptr;
        // Make_Main_Window_Root reports its TDC_Main through the last argument. The wiring and the
        // flight adapter both need it.
        inner_ = Make_Main_Window_Root(form.DirectX(), form, wiring_->Session(), &main);
        wiring_->Set_Main(main);
        wiring_->Check_Ports();
        Running_Game = wiring_.get();
        // Keys and HUD clicks in flight act on the session's game.
        flight_ = std::make_unique<TFlight_Command_Adapter>(*main);
        main->Flight = flight_.get();
        main_ = main;
        TGame_Session_Port* session = &wiring_->Session();
        // The form reads the session's summary and in-game flag through these lambdas, which
        // capture the session pointer. The destructor clears them first.
        form.Session_View.Summary = [session] { return session->Summary(); };
        form.Session_View.In_Game = [session] { return session->In_Game(); };
    }
    ~TGame_Root() override {
        // Teardown reverses the constructor. The form's view and Running_Game go first, so nothing
        // reaches the game while it is torn down. The flight adapter is unhooked from main before
        // it is freed. The inner root goes before Set_Main(nullptr), and the wiring itself is
        // destroyed last as a member.
        form_.Session_View = {};
        Running_Game = nullptr;
        if (main_) main_->Flight = nullptr;
        flight_.reset();
        inner_.reset();
        wiring_->Set_Main(nullptr);
    }

    // Every root-controller call from here down is forwarded unchanged to the screens' root.
    void TimerFired() override { inner_->TimerFired(); }
    void Draw_3D_Tree() override { inner_->Draw_3D_Tree(); }
    void Draw_Tree() override { inner_->Draw_Tree(); }
    bool Any_Wants_3D_Over() override { return inner_->Any_Wants_3D_Over(); }
    void Draw_3D_Over_Tree() override { inner_->Draw_3D_Over_Tree(); }
    void Draw_Upkeep_Tree() override { inner_->Draw_Upkeep_Tree(); }
    void MouseDown(platform::Mouse_Button button, std::uint32_t shift, int x, int y) override {
        inner_->MouseDown(button, shift, x, y);
    }
    void MouseUp(platform::Mouse_Button button, std::uint32_t shift, int x, int y, bool outside) override {
        inner_->MouseUp(button, shift, x, y, outside);
    }
    void MouseMove(std::uint32_t shift, int x, int y) override { inner_->MouseMove(shift, x, y); }
    void KeyDown(int key, std::uint32_t shift) override { inner_->KeyDown(key, shift); }
    Key_Pace Key_Repeat_Pace(int key, std::uint32_t shift, bool latest) override {
        return inner_->Key_Repeat_Pace(key, shift, latest);
    }
    bool DisplayInv_Is_Comp_In_Hand() override { return inner_->DisplayInv_Is_Comp_In_Hand(); }
    void Show_Comp_In_Hand(int x, int y) override { inner_->Show_Comp_In_Hand(x, y); }
    void Component_Report() override { inner_->Component_Report(); }
    void Show_Message_Dialog(const std::string& caption, const std::string& text, int button_count) override {
        inner_->Show_Message_Dialog(caption, text, button_count);
    }
    void Ask_Next_Campaign(const std::string& next_campaign_name) override {
        inner_->Ask_Next_Campaign(next_campaign_name);
    }
    void Set_View_Covered() override { inner_->Set_View_Covered(); }
    void Clear_View_Covered() override { inner_->Clear_View_Covered(); }
    void Add_HUD_Message(const std::string& text, int colour) override { inner_->Add_HUD_Message(text, colour); }
    TDisplay_Class* Control_Tree() override { return inner_->Control_Tree(); }

private:
    // wiring_ is declared first, so it is destroyed after inner_ and flight_, which still point
    // into its session and display.
    std::unique_ptr<TGame_Wiring> wiring_;
    TFrm_Main& form_;
    std::unique_ptr<TRoot_Controller> inner_;
    TDC_Main* main_ = nullptr;
    std::unique_ptr<TFlight_Command_Adapter> flight_;
};

}  // namespace

void Add_Game(TMain_Window_Services& services) {
    // Each root the window makes draws a new seed from the program's generator and builds a fresh
    // wiring and root from it.
    services.Create_Root = [](TWDirectX& direct_x, TFrm_Main& form) -> std::unique_ptr<TRoot_Controller> {
        // Without a display object there is nothing to play on: the title
        // screen says a game cannot start.
        if (!Display_Object || !Path_Settings) {
            // A static empty session, shared by every root made without a display or path
            // settings; static storage means it outlives any root made over it.
            static TNo_Game_Session no_session;
            return Make_Main_Window_Root(direct_x, form, no_session);
        }
        const std::uint64_t seed = Random_Generator().Next();
        auto wiring = std::make_unique<TGame_Wiring>(direct_x, form, *Display_Object, seed);
        return std::make_unique<TGame_Root>(std::move(wiring), form);
    };
    services.Find_Camera_Subject = [](std::uint16_t id) -> std::optional<TCamera_Subject> {
        // Gives nullopt whenever no game root is live.
        return Running_Game ? Running_Game->Camera_Subject(id) : std::nullopt;
    };
}

// Returns an empty list when no game root is live.
std::vector<TGame_Port> Running_Game_Ports() { return Running_Game ? Running_Game->Ports() : std::vector<TGame_Port>{}; }

// Returns null when no game root is live.
TGame_Session_Port* Running_Game_Session() { return Running_Game ? &Running_Game->Session() : nullptr; }

}  // namespace vantorex
