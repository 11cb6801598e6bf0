/*
 * Implements the game's main window: the constructor builds and configures the DirectX component,
 * the clipper and a point light, and the component's after-start, stop, idle and deactivation
 * events are wired back into this class. The first start runs the game start-up and makes the root
 * controller. Every start, including later ones, sets up the device again. Each idle call runs one
 * frame through Process_Frame: control ticks, music, camera, render passes, FPS text and present.
 * Run drives a TFrame_Runner whose events reach Handle_Event. FormCloseQuery tears everything down
 * once, guarded by closed_, and the destructor calls it if the window was never closed.
 */
#include "shell/frm_main.h"

#include <bit>
#include <cstdio>

#include "engine/frame_runner.h"
#include "engine/sound.h"
#include "foundation/debug_log.h"
#include "foundation/debug_settings.h"
#include "foundation/engine_startup.h"
#include "foundation/error_reports.h"
#include "foundation/game_options.h"
#include "foundation/machine_options.h"
#include "foundation/d3d_math.h"
#include "foundation/user_folders.h"
#include "platform/sdl_window.h"
#include "shell/screen_geometry.h"
#include "ui/display_fonts.h"
#include "ui/dlg_progress.h"

namespace vantorex {

namespace {

constexpr float kField_Of_View = 1.0471976f;  // π/3
constexpr float kNear_Plane = 1.0f;
// Output size that Size_Window gives the component before every StartAll.
constexpr int kScreen_Width = 1024, kScreen_Height = 768;

// Cleared by the destructor only while it still points at that window, so a newer window's pointer
// survives an older one's destruction.
TFrm_Main* The_Main_Form = nullptr;

}  // namespace

TFrm_Main* Main_Form() { return The_Main_Form; }

TFrm_Main::TFrm_Main(platform::Platform& platform, TMain_Window_Services services)
    : platform_(platform), services_(std::move(services)) {
    Log("*** FormCreate - Start ***");
    The_Main_Form = this;
    // The music stream's end wakes the frame loop even while it waits for
    // events (a paused full-screen game); the event is handled on its thread.
    Set_Music_End_Signal([] { platform::Post_Window_Event(platform::Input_Event_Kind::Music_End); });
    f_app_deactivated_ = false;
    // Declared first: the clipper, the DirectX component, the light.
    clipper_ = std::make_unique<TWDirectDrawClipper>(this);
    clipper_->Name = "WDirectDrawClipper1";
    Log("Create DirectX Object");
    direct_x_ = std::make_unique<TWDirectX>(this, platform_);
    TWDirectX& dx = *direct_x_;
    dx.AutoStart = false;
    dx.AlwaysStopOnDeActivating = false;
    dx.SetBacksurfaces(1);
    dx.SetColorKey(0);
    dx.DisableDirect3D = false;
    dx.DisableDirectDraw = false;
    // Input reaches the game through platform events in Handle_Event, and sound through the
    // engine's sound system started in WDirectXAfterStart.
    dx.DisableDirectInput = true;
    dx.DisableDirectSound = true;
    dx.dxCoopLevel = TdxCoopLevel::dxclAuto;
    dx.dxVideoMode = TdxVideoMode::dxvmAuto;
    dx.ExceptionIgnore = false;
    dx.LogFile = "Log.log";
    dx.LogFolder = User_Folders().User_Data_Folder().string();
    // A null Debug_Settings also means no engine log.
    dx.LogType = Debug_Settings && Debug_Settings->Generate_Engine_Debug_Log ? TdxLogging::dxlogAll
                                                                             : TdxLogging::dxlogNone;
    dx.Path3DxFiles = dx.AltPath3DxFiles = "xfiles\\";
    dx.PathImages = dx.AltImagePath = "images\\";
    dx.PathWaves = "waves\\";
    dx.ExecutableName = Executable_Path().string();
    dx.UseZBuffer = true;
    dx.vpMaxZ = 1.0f;
    dx.vpMinZ = 0.0f;
    dx.OutputCaption = "Vantorex";
    dx.OnAcceptVideoMode = Game_Accept_Video_Mode;
    // These lambdas capture this; the destructor resets direct_x_ before the window is gone, so
    // they never outlive it.
    dx.OnAfterStart = [this](TWDirectX&) { WDirectXAfterStart(); };
    dx.OnAfterStop = [this](TWDirectX&) { WDirectXAfterStop(); };
    dx.OnException = [this](TWDirectX&) { Log("*** Exception ***"); };
    dx.OnIdle = [this](TWDirectX&, bool& done) { WDirectXIdle(done); };
    dx.OnActivating = [](TWDirectX&) {};
    dx.OnDeActivating = [this](TWDirectX&) { AppDeactivate(); };
    dx.SetIdleEnabled(true);
    dx.Loaded();

    Log("Create Direct Draw Clipper");
    Log("Create Direct 3D Light");
    light_ = std::make_unique<TWDirect3DLight>(this);
    TWDirect3DLight& light = *light_;
    light.Name = "WDirect3DLight1";
    light.Record().dltType = D3DLIGHT_POINT;
    light.Record().dvAttenuation0 = 1.0f;
    light.SetAmbientColor(0x0F0F0F);
    light.SetDiffuseColor(0xBFBFBF);
    light.SetSpecularColor(0xBFBFBF);
    light.Record().dvPosition = {500.0f, 500.0f, 0.0f};
    // The scene light's own range, one step above the component's default.
    light.Record().dvRange = std::bit_cast<float>(0x5DCCB70Cu);
    light.SetLightOn(true);

    main_window_.reset();
    Log("Select 3D Device");
    // Picks the last listed 3D device, e.g. index 2 of 3; with none listed, the component's own
    // choice stands.
    if (dx.D3DDeviceCount() > 0) dx.SelectD3DDevice(dx.D3DDeviceCount() - 1);
    Log("*** FormCreate - End ***");
}

TFrm_Main::~TFrm_Main() {
    // FormDestroy; a window that was never closed shuts down first.
    if (after_start_done_ || direct_x_->Active()) FormCloseQuery();
    // Teardown runs in reverse of creation: the root controller, the output window, the light, the
    // component, then the clipper.
    main_window_.reset();
    direct_x_->CloseOutputWindow();
    light_.reset();
    direct_x_.reset();
    clipper_.reset();
    // The music stream no longer posts wake-up events to a window that is gone.
    Set_Music_End_Signal(nullptr);
    if (The_Main_Form == this) The_Main_Form = nullptr;
}

void TFrm_Main::Log(const std::string& text) {
    // Each line goes to the engine-startup debug log section, and also to On_Log when a test set
    // one.
    Write_Debug_Log(Debug_Section_Engine_Startup, text);
    if (On_Log) On_Log(text);
}

// Null until the services can give a display; every caller checks before use.
TFrame_Display* TFrm_Main::Display() const { return services_.Display ? services_.Display() : nullptr; }

void TFrm_Main::Apply_Machine_Options(bool windowed) {
    TWDirectX& dx = *direct_x_;
    // The options are reloaded from storage on each call; with no Machine_Options object,
    // default-constructed options are used.
    if (Machine_Options) Machine_Options->Load_Machine_Options();
    const TMachine_Options defaults;
    const TMachine_Options& options = Machine_Options ? *Machine_Options : defaults;
    // The driver first: choosing another driver lists its modes anew,
    // which would drop a mode chosen before it.
    dx.SelectDriver(options.Display_Driver_Index);
    int mode = options.Video_Mode_Index;
    if (windowed) {
        // The stored mode index is ignored; the last entry whose text is "Windowed" wins, and -1
        // is passed when none matches.
        mode = -1;
        for (int i = 0; i < dx.VideoModeCount(); ++i)
            if (dx.GetVideoModeText(i) == "Windowed") mode = i;
    }
    dx.SelectVideoMode(mode);
    dx.SelectD3DDevice(options.D3D_Device_Index);
    btn_startClick();
}

void TFrm_Main::Size_Window() {
    // The window the component makes is centred on its display.
    direct_x_->OutputWidth = kScreen_Width;
    direct_x_->OutputHeight = kScreen_Height;
}

void TFrm_Main::btn_startClick() {
    Size_Window();
    direct_x_->StartAll();
}

// Runs after every start of the device, since a restarted device needs its objects, clipper window
// and transforms set again.
void TFrm_Main::Setup_Device() {
    TWDirectX& dx = *direct_x_;
    TFrame_Display* display = Display();
    Log("App_InitDeviceObjects");
    if (display) display->App_InitDeviceObjects();
    clipper_->SetClipperWindow(dx.Window());
    Log("SetTransform_World");
    dx.SetWorldTransform(IdentityMatrix);
    Log("SetTransform_Projection");
    // Far plane comes from the machine options, e.g. Back_Clipping_Plane 5000 gives 5000, or 1000
    // when there are none.
    const int far_plane = Machine_Options ? Machine_Options->Back_Clipping_Plane : 1000;
    dx.SetProjectionTransform(kField_Of_View, kNear_Plane, static_cast<float>(far_plane));
    Log("SetRender_Ambient");
    if (display) display->SetRender_Ambient();
}

void TFrm_Main::WDirectXAfterStart() {
    TWDirectX& dx = *direct_x_;
    if (after_start_done_) {
        // A restart of the device: the global objects and the root
        // controller stay; only the new device is set up.
        Setup_Device();
        return;
    }
    // Set before the start-up, so a restart during it takes the Setup_Device-only path above.
    after_start_done_ = true;
    Log("*** DirectXAfterStart - Start ***");
    Log("Load Global Structs");
    TGame_Startup_Hooks hooks = services_.Game_Objects;
    // The services' own sound hooks win; only missing ones fall back to the engine's start and
    // stop.
    if (!hooks.Start_Sound_System) hooks.Start_Sound_System = [] { Start_Sound_System(); };
    if (!hooks.Stop_Sound_System) hooks.Stop_Sound_System = [] { Stop_Sound_System(); };
    Game_Startup(hooks);
    // Tells FormCloseQuery that Game_Shutdown is owed.
    game_started_ = true;
    Log("App_OneTimeSceneInit");
    Setup_Device();
    if (TFrame_Display* display = Display()) display->Set_Cursor_Visible(true);
    // The system cursor is hidden over the window; Render_Scene draws the display's own cursor
    // instead.
    if (dx.Window()) dx.Window()->Show_Cursor(false);
    Log("TDC_Main.create");
    // These three handlers route game code into this window; FormCloseQuery clears each before the
    // root controller's objects go.
    Set_Game_Message_Handler([this](const std::string& caption, const std::string& text) {
        Show_Message_Dialog(caption, text, 1);
    });
    Set_Next_Campaign_Handler([this](const std::string& name) { Show_Next_Campaign_Question(name); });
    // The progress box keeps the screen alive with whole frames.
    Set_Progress_Frame_Hook([this] {
        // Runs Progress_Frames whole frames, e.g. 0 draws none, and stops early once the device is
        // no longer active.
        for (int k = 0; k < Progress_Frames && direct_x_->Active(); ++k) Process_Frame();
    });
    // Reset here so the first frame's music step does not count the time spent in start-up.
    last_frame_tick_ = platform_.Ticks();
    if (services_.Create_Root) {
        main_window_ = services_.Create_Root(dx, *this);
    } else {
        // With no root controller, Render_Scene draws the display's backdrop instead of the
        // control tree.
        Log("No game screens: the backdrop alone");
        Show_Message_Box(kNo_Game_Screens_Caption, kNo_Game_Screens_Text);
    }
    Log("*** DirectXAfterStart - End ***");
}

void TFrm_Main::WDirectXAfterStop() {
    // The global objects and the root controller outlive a stop; the next
    // start sets up its device only.
}

void TFrm_Main::WDirectXIdle(bool& done) {
    // A full-screen game that lost focus runs no frames until AppRestore clears the flag.
    if (direct_x_->Active() && !f_app_deactivated_) {
        // Once Before_Frame returns false, close_asked_ stays set; later idles run no frame, and
        // Run closes the runner when it sees the flag.
        if (Before_Frame && !close_asked_ && !Before_Frame()) close_asked_ = true;
        if (close_asked_) return;
        Send_Key_Repeats();
        if (Frame_Starting) Frame_Starting();
        Process_Frame();
        // Left untouched when no frame ran.
        done = false;
    }
}

void TFrm_Main::AppDeactivate() {
    Log("AppDeactivate");
    // Only full-screen mode pauses; a windowed game keeps running frames without focus.
    if (direct_x_->IsFullScreenMode() && !f_app_deactivated_) {
        Log("-- f_app_deactivated := true");
        f_app_deactivated_ = true;
    }
}

void TFrm_Main::AppRestore() {
    Log("AppRestore");
    if (direct_x_->IsFullScreenMode() && f_app_deactivated_) {
        // The frame runner has already taken the screen back (ActivateAll).
        Log("-- ActivateAll");
        f_app_deactivated_ = false;
    }
}

void TFrm_Main::Process_Frame() {
    TWDirectX& dx = *direct_x_;
    // Read before this frame's work, so the text shows the rate as it stood when the frame began.
    const int fps = dx.FramesPerSecond();
    Tick_Controls();
    // Music is fed and its queue worked once a frame.
    const std::uint64_t now = platform_.Ticks();
    // Elapsed ticks since the previous frame or the after-start, narrowed to 32 bits for the music
    // queue.
    Process_Music_Queue(static_cast<std::uint32_t>(now - last_frame_tick_));
    last_frame_tick_ = now;
    // A nonzero code from the stream is passed on to Music_Notify.
    if (const int code = Pump_Music_Stream()) Music_Notify(code);
    Set_Camera();
    if (Next_Frame_Unseen) {
        // Nothing drawn and nothing shown: the picture is most of a frame's
        // cost, and a long stretch of play need not be watched.
        if (main_window_) main_window_->Draw_Upkeep_Tree();
        // Undrawn frames still count, so Frames() and the max_frames limit in Run include them.
        ++frames_;
        return;
    }
    Render_Scene();
    // Drawn only when game options exist, Show_FPS is set and the back surface is active, e.g. "
    // FPS: 60 [1024 x 768 x 32]" from the source rectangle and the primary surface's bits.
    if (Game_Options && Game_Options->Show_FPS && dx.Back1().Active()) {
        const TRect& source = dx.Source();
        char text[96];
        std::snprintf(text, sizeof text, " FPS: %d [%d x %d x %d]", fps, source.right - source.left,
                      source.bottom - source.top, dx.Primary().Bits());
        TCanvas& canvas = dx.Back1().Canvas();
        Set_Font(canvas, 6);
        canvas.TextOut(0, 0, text);
        // The canvas device context is released once the text is out.
        dx.Back1().ReleaseCanvasDC();
    }
    // Nothing is presented without a display.
    if (Display()) dx.Present();
    ++frames_;
}

void TFrm_Main::Tick_Controls() {
    if (main_window_) main_window_->TimerFired();
}

// This and the entry points below do nothing until the root controller exists, and nothing after
// FormCloseQuery freed it.
void TFrm_Main::Show_Message_Dialog(const std::string& caption, const std::string& text, int button_count) {
    if (main_window_) main_window_->Show_Message_Dialog(caption, text, button_count);
}

void TFrm_Main::Show_Next_Campaign_Question(const std::string& next_campaign) {
    if (main_window_) main_window_->Ask_Next_Campaign(next_campaign);
}

void TFrm_Main::Set_Light_Colors(TColor ambient, TColor diffuse, TColor specular) {
    light_->SetAmbientColor(ambient);
    light_->SetDiffuseColor(diffuse);
    light_->SetSpecularColor(specular);
    // ApplyLight pushes the changed record to the device; Set_Light_On below does not call it.
    light_->ApplyLight();
}

void TFrm_Main::Set_Light_Position(double x, double y, double z) {
    light_->Record().dvPosition = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    light_->ApplyLight();
}

void TFrm_Main::Set_Light_On(bool on) { light_->SetLightOn(on); }

void TFrm_Main::Full_Screen_Dialog_Opened() {
    if (main_window_) main_window_->Set_View_Covered();
}

void TFrm_Main::Full_Screen_Dialog_Closed() {
    if (main_window_) main_window_->Clear_View_Covered();
}

void TFrm_Main::Post_HUD_Message(const std::string& text, int colour) {
    if (main_window_) main_window_->Add_HUD_Message(text, colour);
}

void TFrm_Main::Set_Camera() {
    TFrame_Display* display = Display();
    // With no display, neither the camera nor the sound listener moves this frame.
    if (!display) return;
    // Runs before the camera is computed, so subject lookup sees the current system's objects.
    if (services_.Prepare_Frame_All) services_.Prepare_Frame_All();
    TCamera_State state = display->Camera();
    const TCamera_View view = Compute_Camera(state, services_.Find_Camera_Subject);
    // The pan in the copied state, as Compute_Camera leaves it, is written back to the display.
    display->Set_Camera_Pan(state.Pan_X, state.Pan_Y);
    D3DVECTOR direction{}, up{};
    display->Build_View_Matrix(view.Eye, view.At, view.Up, direction, up);
    direct_x_->SetViewTransform(view.Eye, view.At, view.Up);
    // The listener follows the view's direction and up vectors from Build_View_Matrix, with the
    // eye as its position.
    Update_Sound_Listener(direction.x, direction.y, direction.z, up.x, up.y, up.z, view.Eye.x, view.Eye.y, view.Eye.z,
                          0, 0, 0);
}

void TFrm_Main::Render_Scene() {
    TWDirectX& dx = *direct_x_;
    // The viewport is cleared every frame, even when nothing else is drawn.
    dx.ClearViewport(0);
    TFrame_Display* display = Display();
    if (!display || !display->Scene_Enabled()) return;
    platform::Render_Device* device = dx.D3DDevice();
    const bool galaxy_map = display->Galaxy_Map_Open();
    // The 3D pass is skipped while the galaxy map is open, when there is no device, or when
    // Begin_Scene returns nonzero.
    if (!galaxy_map && device && device->Begin_Scene() == 0) {
        if (main_window_)
            main_window_->Draw_3D_Tree();
        else
            display->Draw_Backdrop();
        device->End_Scene();
    }
    if (main_window_) main_window_->Draw_Tree();
    // A second 3D scene over the 2D pass, opened only when some control asks for it.
    if (main_window_ && main_window_->Any_Wants_3D_Over() && !galaxy_map && device && device->Begin_Scene() == 0) {
        main_window_->Draw_3D_Over_Tree();
        device->End_Scene();
    }
    if (display->Cursor_Visible()) {
        int x = -1, y = -1;
        display->Get_Mouse_Pos(x, y);
        // The -1 defaults mean a failed position read draws no cursor; edge values equal to the
        // screen size still count as inside.
        if (x >= 0 && y >= 0 && x <= display->Screen_Width() && y <= display->Screen_Height()) {
            if (main_window_ && main_window_->DisplayInv_Is_Comp_In_Hand())
                main_window_->Show_Comp_In_Hand(x - 20, y - 20);
            else
                display->Draw_Mouse_Cursor(x, y);
        }
    }
    if (main_window_) main_window_->Component_Report();
}

void TFrm_Main::Handle_Event(const platform::Input_Event& event) {
    using Kind = platform::Input_Event_Kind;
    // Every event updates the mouse tracking first, whatever its kind.
    Track_Mouse(event);
    switch (event.Kind) {
        case Kind::Mouse_Down:
            if (main_window_) main_window_->MouseDown(event.Button, event.Shift, event.X, event.Y);
            break;
        case Kind::Mouse_Up:
            if (main_window_) main_window_->MouseUp(event.Button, event.Shift, event.X, event.Y, false);
            break;
        case Kind::Mouse_Move:
            if (main_window_) main_window_->MouseMove(event.Shift, event.X, event.Y);
            break;
        case Kind::Key_Down:
            // Only the first press counts; later repeats come from Send_Key_Repeats at the
            // window's own pace.
            if (event.Repeat) break;
            key_repeat_.Press(event.Key, event.Shift, platform_.Ticks());
            if (main_window_) main_window_->KeyDown(event.Key, event.Shift);
            break;
        // A key-up only ends repeating; the root controller is never told of it.
        case Kind::Key_Up: key_repeat_.Release(event.Key); break;
        case Kind::Focus_Lost:
        case Kind::Minimized:
            // Keys let go while the window is away never come up here. A
            // script's keys are not the keyboard's: they stay down.
            if (!Window_Input_Ignored) key_repeat_.Release_All();
            break;
        case Kind::Focus_Gained:
        // Either event lifts the full-screen pause set by AppDeactivate.
        case Kind::Restored: AppRestore(); break;
        case Kind::Music_End:
            // Only a track that really ended (and was not yet seen by a
            // frame) is played again.
            if (const int code = Pump_Music_Stream()) Music_Notify(code);
            break;
        default:
            // A minimised or resized window never restarts the device: the
            // window keeps its size and the device its resources.
            break;
    }
}

void TFrm_Main::Send_Key_Repeats() {
    if (!key_repeat_.Any_Down()) return;
    for (const platform::Key_Repeat::Held_Key& held : key_repeat_.Due(platform_.Ticks())) {
        // Stops if the root controller vanished while keys were being sent.
        if (!main_window_) return;
        // The root controller's pace for this key decides whether the held key fires again.
        if (held.Due(main_window_->Key_Repeat_Pace(held.Key, held.Shift, held.Latest)))
            main_window_->KeyDown(held.Key, held.Shift);
    }
}

void TFrm_Main::FormCloseQuery() {
    // Guard that makes shutdown run once, whether it comes from the runner, the destructor or
    // both.
    if (closed_) return;
    closed_ = true;
    TWDirectX& dx = *direct_x_;
    if (!Screenshot_Path.empty()) {
        std::string error;
        // A screenshot needs an active device and at least one frame run; otherwise it fails with
        // "no frame was drawn".
        const bool drawn = dx.Active() && frames_ > 0;
        if (!drawn) error = "no frame was drawn";
        screenshot_failed_ = !drawn || !dx.SaveScreenshot(Screenshot_Path, error);
        if (!screenshot_failed_) Log("Screenshot written to " + Screenshot_Path);
        if (screenshot_failed_)
            Show_Message_Box("Screenshot", "The screenshot " + Screenshot_Path + " was not written: " +
                                               (error.empty() ? std::string("no reason given") : error));
    }
    // The device is stopped before the objects that drew into it are freed.
    if (dx.Active()) {
        dx.StopAll();
        if (dx.Window()) dx.Window()->Invalidate();
    }
    // The root controller was made after the global objects: it goes first.
    main_window_.reset();
    Set_Game_Message_Handler(nullptr);
    Set_Next_Campaign_Handler(nullptr);
    Set_Progress_Frame_Hook(nullptr);
    // Game_Shutdown runs only if Game_Startup ran; Engine_Shutdown runs on every first close.
    if (game_started_) {
        Game_Shutdown();
        game_started_ = false;
    }
    Engine_Shutdown();
}

int TFrm_Main::Run(long long max_frames) {
    TFrame_Runner runner(*direct_x_);
    runner.On_Event = [this](const platform::Input_Event& event) {
        using Kind = platform::Input_Event_Kind;
        // Player input is dropped while Window_Input_Ignored is set; focus, minimise and music-end
        // events still reach Handle_Event.
        const bool player_input = event.Kind == Kind::Key_Down || event.Kind == Kind::Key_Up ||
                                  event.Kind == Kind::Mouse_Move || event.Kind == Kind::Mouse_Down ||
                                  event.Kind == Kind::Mouse_Up || event.Kind == Kind::Mouse_Wheel ||
                                  event.Kind == Kind::Mouse_Enter || event.Kind == Kind::Mouse_Leave;
        if (Window_Input_Ignored && player_input) return;
        Handle_Event(event);
    };
    runner.Shutdown = [this] { FormCloseQuery(); };
    runner.On_Log = [this](const std::string& text) { Log(text); };
    while (runner.Step()) {
        // A negative max_frames never closes the runner; 0 closes it after the first step, and 3
        // once the runner reports three frames.
        if (close_asked_ || (max_frames >= 0 && runner.Frames() >= max_frames)) {
            runner.Close();
            break;
        }
    }
    return runner.Exit_Code();
}

}  // namespace vantorex
