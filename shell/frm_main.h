#pragma once
// The game's main window: it owns the DirectX component, the clipper and the
// scene light, starts the 3D device when the launcher says "Play", makes the
// game's global objects and the root controller once the device runs, and
// drives one frame at a time: the tick of the control tree, the camera, the
// 3D pass, the 2D pass, the overlay pass, the cursor, the FPS text and the
// present. It also forwards the mouse and keys to the control tree, pauses a
// full-screen game that lost the focus, and shuts everything down in order
// when it is closed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "database/game_startup.h"
#include "engine/component.h"
#include "engine/direct3d_light.h"
#include "engine/direct_x.h"
#include "engine/palette_clipper.h"
#include "platform/input_event.h"
#include "platform/key_repeat.h"
#include "platform/platform.h"
#include "shell/session_summary.h"
#include "shell/camera_setup.h"
#include "shell/frame_display.h"
#include "shell/root_controller.h"

namespace vantorex {

class TFrm_Main;

// The pieces the later layers put into the main window.
struct TMain_Window_Services {
    // Objects of the display, the simulation, the campaign and the screens
    // that the game start-up makes. The sound system is started with them
    // unless these hooks say otherwise.
    TGame_Startup_Hooks Game_Objects;
    // The display object once the start-up made it; null before.
    std::function<TFrame_Display*()> Display;
    // The current system's objects, for the camera.
    std::function<void()> Prepare_Frame_All;
    TFind_Camera_Subject Find_Camera_Subject;
    // Makes the root controller "Main Window" (the game screens' title
    // screen opens with it). The game always sets it; a window made
    // without it (as some tests make one) shows the backdrop and says so.
    std::function<std::unique_ptr<TRoot_Controller>(TWDirectX& direct_x, TFrm_Main& form)> Create_Root;
};

// The running game as scripted play reports it. Whoever builds the root
// controller fills it in; while a part is unset nothing is known yet: not
// in game, and "" and 0 for the values.
struct TGame_Session_View {
    std::function<TGame_Session_Summary()> Summary;
    std::function<bool()> In_Game;
};

// The message a window made without game screens shows.
inline constexpr const char* kNo_Game_Screens_Caption = "Vantorex";
inline constexpr const char* kNo_Game_Screens_Text =
    "This window was started without the game screens: it shows the space backdrop only. Close the window to "
    "quit.";

class TFrm_Main : public TComponent {
public:
    // FormCreate: makes the DirectX component (which lists the displays,
    // modes and devices), the clipper and the light.
    TFrm_Main(platform::Platform& platform, TMain_Window_Services services);
    // FormDestroy.
    ~TFrm_Main() override;

    TWDirectX& DirectX() { return *direct_x_; }
    TWDirect3DLight& Light() { return *light_; }
    TWDirectDrawClipper& Clipper() { return *clipper_; }
    TRoot_Controller* Main_Window() const { return main_window_.get(); }
    bool App_Deactivated() const { return f_app_deactivated_; }
    // Whether the after-start work (global objects, root controller) has run.
    bool DirectX_Started() const { return after_start_done_; }

    // Selects the stored driver, video mode and 3D device (the "Windowed"
    // entry instead when windowed is set), then btn_startClick.
    void Apply_Machine_Options(bool windowed);
    // Size_Window, then StartAll (raises when the device cannot start).
    void btn_startClick();
    void Size_Window();

    // The DirectX component's events.
    void WDirectXAfterStart();
    void WDirectXAfterStop();
    void WDirectXIdle(bool& done);
    void AppDeactivate();
    void AppRestore();

    void Process_Frame();
    // TimerFired of the root controller: the game tick, then every control's.
    void Tick_Controls();
    void Set_Camera();
    void Render_Scene();

    // ---- Entry points for the rest of the game
    void Show_Message_Dialog(const std::string& caption, const std::string& text, int button_count);
    void Show_Next_Campaign_Question(const std::string& next_campaign);
    // The scene light: its three colours, its position (stored as singles)
    // and its switch; colours and position are applied to the device at once.
    void Set_Light_Colors(TColor ambient, TColor diffuse, TColor specular);
    void Set_Light_Position(double x, double y, double z);
    void Set_Light_On(bool on);
    void Full_Screen_Dialog_Opened();
    void Full_Screen_Dialog_Closed();
    void Post_HUD_Message(const std::string& text, int colour);

    // Input from the window, after the frame runner has seen to focus. The
    // keyboard's own repeats are dropped: the window repeats every key held
    // down itself, before each frame of the loop (platform/key_repeat.h).
    void Handle_Event(const platform::Input_Event& event);

    // FormCloseQuery: stops the device, frees the root controller, then the
    // game's and the engine's global objects. Runs once; the screenshot
    // asked for is written first.
    void FormCloseQuery();
    // Where the last frame goes at the close (empty: nowhere).
    std::string Screenshot_Path;
    // A screenshot was asked for and could not be written (the player was told).
    bool Screenshot_Failed() const { return screenshot_failed_; }
    // Called with each line the window logs (tests read them).
    std::function<void(const std::string&)> On_Log;

    // Runs the frame loop until the window closes, an exception ends the
    // game or max_frames frames ran (negative: no limit). 0 for a normal
    // end, 1 after an exception.
    int Run(long long max_frames);
    // Frames run so far, drawn or not.
    long long Frames() const { return frames_; }

    // ---- Scripted play
    TGame_Session_View Session_View;
    // Before each frame of the loop, not before those the progress box runs
    // from inside a load, a save or a change of system; false ends the game
    // as the window's close button does.
    std::function<bool()> Before_Frame;
    // Once a loop frame is sure to run, after the input before it and the
    // repeats of the keys held: the moment a scripted clock steps on.
    std::function<void()> Frame_Starting;
    // How many whole frames the progress box runs at each of its updates:
    // one in play; scripted play may ask for none or several, to show that
    // a script does not depend on them.
    int Progress_Frames = 1;
    // The frames from now on run undrawn until this is cleared: the game,
    // its input, its screens' ticks and their drawing-time upkeep go on as
    // in a drawn frame, but no picture is made or shown, and the window
    // keeps the last one drawn.
    bool Next_Frame_Unseen = false;
    // The window's own mouse and keys are dropped: only what Handle_Event
    // is given counts.
    bool Window_Input_Ignored = false;

private:
    void Log(const std::string& text);
    // The repeats due of the keys held down, before a frame of the loop;
    // the root controller says which of them act.
    void Send_Key_Repeats();
    TFrame_Display* Display() const;
    // Steps of the after start that set up a new device (done again after a
    // restart of the device).
    void Setup_Device();

    platform::Platform& platform_;
    TMain_Window_Services services_;
    std::unique_ptr<TWDirectDrawClipper> clipper_;
    std::unique_ptr<TWDirectX> direct_x_;
    std::unique_ptr<TWDirect3DLight> light_;
    std::unique_ptr<TRoot_Controller> main_window_;
    bool f_app_deactivated_ = false;
    bool after_start_done_ = false;
    bool game_started_ = false;
    bool closed_ = false;
    bool screenshot_failed_ = false;
    std::uint64_t last_frame_tick_ = 0;
    platform::Key_Repeat key_repeat_;
    long long frames_ = 0;
    bool close_asked_ = false;
};

// The game's main window while it exists (one at a time), for the parts of
// the game that reach it; null otherwise.
TFrm_Main* Main_Form();

}  // namespace vantorex
