// The main window on the headless platform: the start on "Play", one
// frame's order, the after-start work done once, activation, input, the
// cursor, the FPS text, the close and an exception out of a frame.

#include <gtest/gtest.h>

#include <bit>

#include <algorithm>
#include <fstream>
#include <array>
#include <stdexcept>

#include "engine/sound.h"
#include "engine/sound_base.h"
#include "foundation/d3d_math.h"
#include "platform/audio_recording_device.h"
#include "foundation/error_reports.h"
#include "foundation/game_options.h"
#include "shell/display_object.h"
#include "shell/display_services.h"
#include "shell/frm_main.h"
#include "shell/script_runner_play.h"
#include "ui/dlg_progress.h"
#include "ui/display_class.h"
#include "shell_fixture.h"

namespace vantorex {
namespace {

using platform::Input_Event;
using platform::Input_Event_Kind;

using Journal = std::vector<std::string>;

// Writes each call of a frame to the journal. The camera state, cursor visibility and mouse
// position are public, so tests can set them and read them back.
class Fake_Display : public TFrame_Display {
public:
    explicit Fake_Display(Journal& journal) : journal_(journal) {}
    TCamera_State Camera() const override { return State; }
    void Set_Camera_Pan(double x, double y) override {
        State.Pan_X = x;
        State.Pan_Y = y;
    }
    // Records the eye the window computed and always answers forward +z and up +y, so a test can
    // check the eye alone.
    void Build_View_Matrix(const D3DVECTOR& eye, const D3DVECTOR&, const D3DVECTOR&, D3DVECTOR& direction,
                           D3DVECTOR& up) override {
        journal_.push_back("view");
        Eye = eye;
        direction = {0, 0, 1};
        up = {0, 1, 0};
    }
    bool Scene_Enabled() const override { return true; }
    bool Galaxy_Map_Open() const override { return false; }
    bool Cursor_Visible() const override { return Cursor; }
    void Set_Cursor_Visible(bool visible) override { Cursor = visible; }
    // The journal shows each time the device is set up, counted by the restart test.
    void App_InitDeviceObjects() override { journal_.push_back("device states"); }
    void SetRender_Ambient() override { journal_.push_back("ambient"); }
    void Get_Mouse_Pos(int& x, int& y) override {
        x = Mouse_X;
        y = Mouse_Y;
    }
    int Screen_Width() const override { return 1024; }
    int Screen_Height() const override { return 768; }
    void Draw_Mouse_Cursor(int x, int y) override {
        journal_.push_back("cursor " + std::to_string(x) + "," + std::to_string(y));
    }
    void Draw_Backdrop() override { journal_.push_back("backdrop"); }

    TCamera_State State;
    D3DVECTOR Eye{};
    bool Cursor = false;
    int Mouse_X = 100, Mouse_Y = 200;

private:
    Journal& journal_;
};

// Writes each call from the window to the journal. The destructor writes "root freed" too, so the
// order of shutdown can be checked.
class Fake_Root : public TRoot_Controller {
public:
    explicit Fake_Root(Journal& journal) : journal_(journal) {}
    ~Fake_Root() override { journal_.push_back("root freed"); }
    void TimerFired() override {
        journal_.push_back("tick");
        // Ticks are counted from 1 because of the pre-increment, so Throw_On_Tick 2 throws on the
        // second tick. The default of -1 never matches.
        if (++ticks == Throw_On_Tick) throw std::runtime_error("broken tick");
    }
    void Draw_3D_Tree() override { journal_.push_back("3d"); }
    void Draw_Tree() override { journal_.push_back("2d"); }
    bool Any_Wants_3D_Over() override { return true; }
    void Draw_3D_Over_Tree() override { journal_.push_back("3d over"); }
    void Draw_Upkeep_Tree() override { journal_.push_back("upkeep"); }
    void MouseDown(platform::Mouse_Button, std::uint32_t, int x, int y) override {
        journal_.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    }
    void MouseUp(platform::Mouse_Button, std::uint32_t, int x, int y, bool outside) override {
        journal_.push_back("up " + std::to_string(x) + "," + std::to_string(y) + (outside ? " outside" : ""));
    }
    void MouseMove(std::uint32_t, int x, int y) override {
        journal_.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void KeyDown(int key, std::uint32_t) override { journal_.push_back("key " + std::to_string(key)); }
    Key_Pace Key_Repeat_Pace(int key, std::uint32_t shift, bool latest) override {
        (void)shift;
        // When Pace is set, it decides each key's pace. Without it, only the most recently pressed
        // key repeats, at typing pace.
        if (Pace) return Pace(key, latest);
        return latest ? Key_Pace::Typing : Key_Pace::None;
    }
    bool DisplayInv_Is_Comp_In_Hand() override { return In_Hand; }
    void Show_Comp_In_Hand(int x, int y) override {
        journal_.push_back("component " + std::to_string(x) + "," + std::to_string(y));
    }
    void Component_Report() override { journal_.push_back("report"); }
    void Show_Message_Dialog(const std::string& caption, const std::string&, int buttons) override {
        journal_.push_back("message " + caption + " " + std::to_string(buttons));
    }
    void Ask_Next_Campaign(const std::string& name) override { journal_.push_back("next " + name); }
    void Set_View_Covered() override { journal_.push_back("covered"); }
    void Clear_View_Covered() override { journal_.push_back("uncovered"); }
    void Add_HUD_Message(const std::string& text, int colour) override {
        journal_.push_back("hud " + text + " " + std::to_string(colour));
    }

    int ticks = 0;
    int Throw_On_Tick = -1;
    bool In_Hand = false;
    std::function<Key_Pace(int key, bool latest)> Pace;

private:
    Journal& journal_;
};

class Frm_Main_Test : public test::Shell_Test {
protected:
    void SetUp() override {
        // The engine starts after the shell fixture's own setup, so every window made here can
        // start a device.
        test::Shell_Test::SetUp();
        Engine_Startup({});
    }

    // The main window with the fakes; with_root false leaves the game
    // screens out.
    std::unique_ptr<TFrm_Main> Make(bool with_root = true, platform::Platform* on = nullptr) {
        // Each hook writes to the journal. The Display hook returns the current fake, or null once
        // it has been freed. With with_root false, Create_Root is left empty. `on` picks the
        // platform; null means the fixture's headless one.
        TMain_Window_Services services;
        services.Game_Objects.Display_Object.Create = [this] {
            journal_.push_back("display object made");
            display_ = std::make_unique<Fake_Display>(journal_);
        };
        services.Game_Objects.Display_Object.Free = [this] {
            journal_.push_back("display object freed");
            display_.reset();
        };
        services.Game_Objects.Start_Sound_System = [this] { journal_.push_back("sound on"); };
        services.Game_Objects.Stop_Sound_System = [this] { journal_.push_back("sound off"); };
        services.Display = [this]() -> TFrame_Display* { return display_.get(); };
        services.Prepare_Frame_All = [this] { journal_.push_back("prepare"); };
        if (with_root)
            services.Create_Root = [this](TWDirectX&, TFrm_Main&) {
                journal_.push_back("root made");
                auto root = std::make_unique<Fake_Root>(journal_);
                root_ = root.get();
                return root;
            };
        return std::make_unique<TFrm_Main>(on ? *on : platform_, std::move(services));
    }

    // Counts exact matches only: "tick" does not match "control tick".
    long long Count(const std::string& entry) const { return std::count(journal_.begin(), journal_.end(), entry); }
    long long Platform_Count(const std::string& entry) const {
        return std::count(platform_.Display.Journal.begin(), platform_.Display.Journal.end(), entry);
    }
    // The entries of the last frame: from its tick on.
    Journal Last_Frame() const {
        // Finds the last "tick" from the back. base() - 1 turns the reverse iterator into a
        // forward one at that same entry, so the result starts with the tick.
        const auto tick = std::find(journal_.rbegin(), journal_.rend(), "tick");
        return Journal(tick.base() - 1, journal_.end());
    }

    platform::Headless_Platform platform_;
    Journal journal_;
    std::unique_ptr<Fake_Display> display_;
    Fake_Root* root_ = nullptr;
    TCollecting_Error_Reporter reports_;
    // Built after reports_, since members are built in declaration order, so the reporter exists
    // for the whole time it is installed.
    TScoped_Error_Reporter scoped_{reports_};
};

TEST_F(Frm_Main_Test, PlayStartsA1024x768WindowAndDrawsFramesInOrder) {
    auto form = Make();
    // true starts the game windowed, at the 1024x768 client size checked below.
    form->Apply_Machine_Options(true);
    TWDirectX& dx = form->DirectX();
    ASSERT_EQ(dx.Stage(), 22);
    EXPECT_FALSE(dx.IsFullScreenMode());
    ASSERT_TRUE(dx.Window());
    EXPECT_EQ(dx.Window()->Client_Rect(), (TRect{0, 0, 1024, 768}));
    EXPECT_EQ(Count("display object made"), 1);
    EXPECT_EQ(Count("sound on"), 1);
    EXPECT_EQ(Count("root made"), 1);
    ASSERT_TRUE(display_);
    // The game draws its own cursor, so the system cursor is turned off, once.
    EXPECT_TRUE(display_->Cursor);  // the game draws its own
    EXPECT_EQ(Platform_Count("cursor off"), 1);

    display_->Cursor = true;
    EXPECT_EQ(form->Run(2), 0);
    EXPECT_EQ(form->Frames(), 2);
    EXPECT_EQ(Count("tick"), 2);
    // One frame: tick, camera, 3D, 2D, overlay, cursor, report (the present
    // goes to the window).
    const Journal frame{"tick", "prepare", "view", "3d", "2d", "3d over", "cursor 100,200", "report"};
    const Journal last = Last_Frame();
    ASSERT_GE(last.size(), frame.size());
    EXPECT_EQ(Journal(last.begin(), last.begin() + frame.size()), frame);
    // The platform display journals one present per frame: two frames give two.
    EXPECT_EQ(Platform_Count("present"), 2);
}

TEST_F(Frm_Main_Test, CloseShutsDownInOrderAndExitsZero) {
    auto form = Make();
    form->Apply_Machine_Options(true);
    // A queued Close ends Run(-1), which otherwise runs until the window closes, with exit code 0.
    platform_.Display.Events.push_back({Input_Event_Kind::Close});
    EXPECT_EQ(form->Run(-1), 0);
    EXPECT_FALSE(form->DirectX().Active());
    // Position of the first matching entry in the journal.
    const auto at = [this](const std::string& entry) {
        return std::find(journal_.begin(), journal_.end(), entry) - journal_.begin();
    };
    // The root controller goes before the global objects it uses.
    EXPECT_LT(at("root freed"), at("display object freed"));
    EXPECT_LT(at("display object freed"), at("sound off"));
    EXPECT_EQ(Count("display object freed"), 1);
    // Destroying a form that has already shut down frees nothing a second time.
    form.reset();
    EXPECT_EQ(Count("display object freed"), 1);
}

TEST_F(Frm_Main_Test, DeviceRestartSetsUpTheDeviceButMakesNothingTwice) {
    auto form = Make();
    form->Apply_Machine_Options(true);
    EXPECT_EQ(Count("device states"), 1);
    // Stopping and starting the device sets up the new device again (device states and ambient
    // reach 2) but makes the game objects only once.
    form->DirectX().StopAll();
    form->DirectX().StartAll();
    EXPECT_EQ(form->DirectX().Stage(), 22);
    EXPECT_EQ(Count("display object made"), 1);
    EXPECT_EQ(Count("root made"), 1);
    EXPECT_EQ(Count("sound on"), 1);
    // The new device gets its states, transforms and ambient light.
    EXPECT_EQ(Count("device states"), 2);
    EXPECT_EQ(Count("ambient"), 2);
    EXPECT_TRUE(form->Main_Window());
}

TEST_F(Frm_Main_Test, MinimisingNeverRestartsTheDevice) {
    auto form = Make();
    form->Apply_Machine_Options(true);
    // The number of 1024x768 render targets made so far; minimising and restoring must add none,
    // and no 1x1 target is ever made.
    const long long targets = Platform_Count("render target 1024x768");
    platform_.Display.Events.push_back({Input_Event_Kind::Minimized});
    platform_.Display.Events.push_back({Input_Event_Kind::Restored});
    EXPECT_EQ(form->Run(3), 0);
    EXPECT_EQ(Platform_Count("render target 1024x768"), targets);
    EXPECT_EQ(Platform_Count("render target 1x1"), 0);
    EXPECT_EQ(Count("device states"), 1);
    // A windowed game never pauses.
    EXPECT_EQ(form->Frames(), 3);
}

TEST_F(Frm_Main_Test, FullScreenPausesWithoutFocusAndResumesOnRestore) {
    auto form = Make();
    // Mode 1 is the first full-screen mode of the headless display.
    Machine_Options->Video_Mode_Index = 1;
    Machine_Options->Save_Machine_Options();
    form->Apply_Machine_Options(false);
    TWDirectX& dx = form->DirectX();
    ASSERT_TRUE(dx.IsFullScreenMode());
    dx.AppDeactivate();
    EXPECT_TRUE(form->App_Deactivated());
    bool done = true;
    // While the full-screen game lacks the focus, idling sets done to true and runs no frame.
    // After Restored, idling sets it to false and runs one.
    form->WDirectXIdle(done);
    EXPECT_TRUE(done);
    EXPECT_EQ(Count("tick"), 0);
    form->Handle_Event({Input_Event_Kind::Restored});
    EXPECT_FALSE(form->App_Deactivated());
    form->WDirectXIdle(done);
    EXPECT_FALSE(done);
    EXPECT_EQ(Count("tick"), 1);
}

// The far plane of the projection is the machine option, on the first start
// and on a restart of the device.
TEST_F(Frm_Main_Test, FarPlaneIsTheBackClippingPlaneOption) {
    // Saved before Make, so the first start reads 2000 from the file.
    Machine_Options->Back_Clipping_Plane = 2000;
    Machine_Options->Save_Machine_Options();
    auto form = Make();
    form->Apply_Machine_Options(true);
    TWDirectX& dx = form->DirectX();
    D3DMATRIX expected = IdentityMatrix, actual;
    // The expected matrix uses the screen's aspect, 768 / 1024 = 0.75, a near plane of 1 and the
    // option's far plane.
    SetProjectionMatrix(expected, 1.0471976f, 768.0f / 1024.0f, 1, 2000);
    ASSERT_TRUE(dx.D3DDevice());
    dx.D3DDevice()->Get_Transform(D3DTRANSFORMSTATE_PROJECTION, actual);
    EXPECT_EQ(actual, expected);

    // Changed in memory but not saved: the restart takes the far plane from the in-memory options,
    // 500.
    Machine_Options->Back_Clipping_Plane = 500;
    dx.StopAll();
    dx.StartAll();
    SetProjectionMatrix(expected, 1.0471976f, 768.0f / 1024.0f, 1, 500);
    ASSERT_TRUE(dx.D3DDevice());
    dx.D3DDevice()->Get_Transform(D3DTRANSFORMSTATE_PROJECTION, actual);
    EXPECT_EQ(actual, expected);
}

TEST_F(Frm_Main_Test, WindowedGameIgnoresFocusLoss) {
    auto form = Make();
    form->Apply_Machine_Options(true);
    // A windowed game does not count as deactivated, so idling still runs a frame.
    form->DirectX().AppDeactivate();
    EXPECT_FALSE(form->App_Deactivated());
    bool done = true;
    form->WDirectXIdle(done);
    EXPECT_EQ(Count("tick"), 1);
}

TEST_F(Frm_Main_Test, ExceptionOutOfAFrameIsShownThenEverythingShutsDown) {
    auto form = Make();
    form->Apply_Machine_Options(true);
    // Throws on the second tick. Run(10) stops there and returns 1, shows the message in an
    // "Exception" box, and frees the root, the display object and the sound once each.
    root_->Throw_On_Tick = 2;
    EXPECT_EQ(form->Run(10), 1);
    EXPECT_EQ(Count("tick"), 2);
    EXPECT_FALSE(form->DirectX().Active());
    ASSERT_FALSE(platform_.Message_Boxes.empty());
    EXPECT_EQ(platform_.Message_Boxes.back().Caption, "Exception");
    EXPECT_NE(platform_.Message_Boxes.back().Text.find("broken tick"), std::string::npos);
    EXPECT_EQ(Count("root freed"), 1);
    EXPECT_EQ(Count("display object freed"), 1);
    EXPECT_EQ(Count("sound off"), 1);
}

TEST_F(Frm_Main_Test, InputReachesTheControlTree) {
    auto form = Make();
    form->Apply_Machine_Options(true);
    Input_Event down{Input_Event_Kind::Mouse_Down};
    down.X = 10, down.Y = 20;
    Input_Event up{Input_Event_Kind::Mouse_Up};
    up.X = 11, up.Y = 21;
    Input_Event move{Input_Event_Kind::Mouse_Move};
    move.X = 12, move.Y = 22;
    Input_Event key{Input_Event_Kind::Key_Down};
    key.Key = 65;
    // Each event goes straight to the root in the order given, so the last four journal entries
    // are these four.
    for (const auto& e : {down, up, move, key}) form->Handle_Event(e);
    const Journal expected{"down 10,20", "up 11,21", "move 12,22", "key 65"};
    EXPECT_EQ(Journal(journal_.end() - 4, journal_.end()), expected);
}

TEST_F(Frm_Main_Test, AScriptDrivesTheFramesOnAFixedClockWithOnlyItsOwnInput) {
    const auto file = folder_.Path() / "play.txt";
    // A move takes one frame, "frames 4" four more, and the click one (down and up), six frames in
    // all; the end of the script closes the window.
    std::ofstream(file) << "move 10 20\nframes 4\nclick 30 40\n";
    TScript_Play play;
    std::string error;
    ASSERT_TRUE(play.Load(file, error)) << error;
    // A large real clock value that the script's clock must ignore: ticks below are whole frames
    // of the script's clock only.
    platform_.Now = 987654;
    platform::Platform& clocked = play.Clocked(platform_);
    auto form = Make(true, &clocked);
    form->Apply_Machine_Options(true);
    play.Attach(*form);
    // What the window itself reports is not the script's: it never counts.
    Input_Event press{Input_Event_Kind::Mouse_Down};
    press.X = 500, press.Y = 500;
    Input_Event key{Input_Event_Kind::Key_Down};
    key.Key = 27;
    // These events come from the real display, not the script, so they must never reach the root.
    platform_.Display.Events = {press, key};
    EXPECT_EQ(form->Run(-1), 0);
    EXPECT_FALSE(play.Failed());
    // One frame for the move, four, one for the click; then the end of the
    // script closes the window.
    EXPECT_EQ(form->Frames(), 6);
    // Every frame advances the clock by exactly one script frame, whatever the real time.
    EXPECT_EQ(clocked.Ticks(), 6 * TScript_Clock_Platform::kFrame_Ms);
    EXPECT_EQ(form->DirectX().FrameTime(), TScript_Clock_Platform::kFrame_Ms);
    EXPECT_EQ(Count("move 10,20"), 1);
    EXPECT_EQ(Count("down 30,40"), 1);
    EXPECT_EQ(Count("up 30,40"), 1);
    EXPECT_EQ(Count("down 500,500"), 0);
    EXPECT_EQ(Count("key 27"), 0);
    EXPECT_EQ(Count("root freed"), 1);
}

// Held keys repeat before each frame, every one of them at the pace the
// root gives it, whichever was pressed last; the keyboard's own repeats are
// not the game's.
TEST_F(Frm_Main_Test, EveryHeldKeyRepeatsBeforeEachFrameAtThePaceTheRootGivesIt) {
    const auto file = folder_.Path() / "play.txt";
    // Holds 1, Left and Q through four frames, then runs one frame with all of them released. They
    // reach the root as 49, 37 and 81.
    std::ofstream(file) << "hold 1+LEFT+Q 4\nframes 1\n";
    TScript_Play play;
    std::string error;
    ASSERT_TRUE(play.Load(file, error)) << error;
    platform::Platform& clocked = play.Clocked(platform_);
    auto form = Make(true, &clocked);
    form->Apply_Machine_Options(true);
    play.Attach(*form);
    // Fire and turn act while held; Q (a repair) once a press. Another
    // window takes the focus on the way: the script's keys stay down.
    TFrm_Main* raw = form.get();
    // Each pace query also sends a focus loss, which must not release the keys the script holds. Q
    // returns None, so it acts only when pressed; the others are Steady and repeat before every
    // frame.
    root_->Pace = [raw](int key, bool) {
        raw->Handle_Event(Input_Event{Input_Event_Kind::Focus_Lost});
        return key == 'Q' ? Key_Pace::None : Key_Pace::Steady;
    };
    Input_Event repeat{Input_Event_Kind::Key_Down};
    repeat.Key = 'W';
    repeat.Repeat = true;
    // A keyboard repeat of W, flagged Repeat, must not reach the root: no "key 87" appears below.
    form->Handle_Event(repeat);
    EXPECT_EQ(form->Run(-1), 0);
    EXPECT_FALSE(play.Failed());
    Journal keys_and_ticks;
    for (const std::string& line : journal_)
        if (line == "tick" || line.starts_with("key ")) keys_and_ticks.push_back(line);
    const Journal expected{"key 49", "key 37", "key 81", "tick",                        // pressed
                           "key 49", "key 37", "tick", "key 49", "key 37", "tick",      // repeated
                           "key 49", "key 37", "tick", "tick"};                         // let go
    EXPECT_EQ(keys_and_ticks, expected);
}

// Unseen frames tick the game and keep up what the 2D pass keeps up, on the
// same clock, but draw and show nothing.
TEST_F(Frm_Main_Test, UnseenFramesRunTheGameButDrawAndShowNothing) {
    const auto file = folder_.Path() / "play.txt";
    // Two drawn frames, three unseen and one more drawn: six frames, ticks and prepares. Only the
    // three drawn frames run the 2D, 3D, report and present steps; the unseen ones run upkeep
    // instead.
    std::ofstream(file) << "frames 2\nframes 3 unseen\nframes 1\n";
    TScript_Play play;
    std::string error;
    ASSERT_TRUE(play.Load(file, error)) << error;
    platform::Platform& clocked = play.Clocked(platform_);
    auto form = Make(true, &clocked);
    form->Apply_Machine_Options(true);
    play.Attach(*form);
    display_->Cursor = true;
    EXPECT_EQ(form->Run(-1), 0);
    EXPECT_FALSE(play.Failed());
    EXPECT_EQ(form->Frames(), 6);
    EXPECT_EQ(clocked.Ticks(), 6 * TScript_Clock_Platform::kFrame_Ms);
    EXPECT_EQ(Count("tick"), 6);
    EXPECT_EQ(Count("prepare"), 6) << "the camera follows the game in every frame";
    EXPECT_EQ(Count("upkeep"), 3);
    EXPECT_EQ(Count("2d"), 3);
    EXPECT_EQ(Count("3d"), 3);
    EXPECT_EQ(Count("report"), 3);
    EXPECT_EQ(Platform_Count("present"), 3);
    // The unseen frames come between the drawn ones, in the script's order.
    std::vector<std::string> passes;
    for (const std::string& line : journal_)
        if (line == "2d" || line == "upkeep") passes.push_back(line);
    EXPECT_EQ(passes, (std::vector<std::string>{"2d", "2d", "upkeep", "upkeep", "upkeep", "2d"}));
}

TEST_F(Frm_Main_Test, CursorOnlyInsideTheScreenComponentReportAlways) {
    auto form = Make();
    form->Apply_Machine_Options(true);
    // The cursor is drawn only at positions inside the screen, edges included: (0,0) and
    // (1024,768) are drawn, but (-1,10) and (10,769) are not. A component in hand is drawn 20
    // pixels up and left of the pointer: (50,60) gives 30,40. The report always comes last.
    display_->Cursor = true;
    const struct {
        int x, y;
        bool in_hand;
        const char* drawn;  // nullptr: nothing
    } cases[] = {
        {0, 0, false, "cursor 0,0"},
        {1024, 768, false, "cursor 1024,768"},
        {-1, 10, false, nullptr},
        {10, 769, false, nullptr},
        {50, 60, true, "component 30,40"},
    };
    for (const auto& c : cases) {
        display_->Mouse_X = c.x;
        display_->Mouse_Y = c.y;
        root_->In_Hand = c.in_hand;
        form->Process_Frame();
        const Journal frame = Last_Frame();
        EXPECT_EQ(frame.back(), "report");
        // The entry just before the report is the cursor, the component, or "3d over" when nothing
        // was drawn.
        const std::string before = frame[frame.size() - 2];
        if (c.drawn)
            EXPECT_EQ(before, c.drawn);
        else
            EXPECT_EQ(before, "3d over");
    }
}

TEST_F(Frm_Main_Test, WithoutGameScreensTheBackdropShowsAndAMessageSaysWhy) {
    // Without a root, start-up reports the no-screens text once. Every frame then draws the
    // backdrop, and no further message is added.
    auto form = Make(false);
    form->Apply_Machine_Options(true);
    ASSERT_EQ(reports_.Messages().size(), 1u);
    EXPECT_EQ(reports_.Messages()[0].Text, kNo_Game_Screens_Text);
    EXPECT_FALSE(form->Main_Window());
    EXPECT_EQ(form->Run(2), 0);
    EXPECT_EQ(Count("backdrop"), 2);
    EXPECT_EQ(reports_.Messages().size(), 1u);
}

TEST_F(Frm_Main_Test, InGameMessagesGoToTheRootController) {
    auto form = Make();
    form->Apply_Machine_Options(true);
    // The started form registers itself as the main form, which the free functions below send
    // their messages to.
    ASSERT_EQ(Main_Form(), form.get());
    Show_Game_Message("Docking", "Welcome");
    Ask_Next_Campaign("Part Two");
    form->Full_Screen_Dialog_Opened();
    form->Full_Screen_Dialog_Closed();
    form->Post_HUD_Message("Radar set to 75 ls range", 3);
    // Show_Game_Message reaches the root with 1 as its buttons value.
    const Journal expected{"message Docking 1", "next Part Two", "covered", "uncovered", "hud Radar set to 75 ls range 3"};
    EXPECT_EQ(Journal(journal_.end() - 5, journal_.end()), expected);
    // After the close query, game messages are dropped; destroying the form then clears the main
    // form.
    form->FormCloseQuery();
    Show_Game_Message("Late", "nobody listens");
    EXPECT_EQ(Count("message Late 1"), 0);
    form.reset();
    EXPECT_EQ(Main_Form(), nullptr);
}

TEST_F(Frm_Main_Test, FpsTextIsDrawnWhenTheOptionsAskForIt) {
    auto form = Make();
    form->Apply_Machine_Options(true);
    // Counts pixels that are not black in the top-left 200x16 band of the device's picture. The
    // mask drops the top byte, so only colour counts.
    const auto lit = [&] {
        auto pixels = form->DirectX().D3DDevice()->Read_Back();
        int count = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 200; ++x) count += (pixels->Pixel(x, y) & 0xFFFFFF) != 0;
        return count;
    };
    form->Process_Frame();
    EXPECT_EQ(lit(), 0);
    Game_Options->Show_FPS = true;
    form->Process_Frame();
    EXPECT_GT(lit(), 0);
}

TEST_F(Frm_Main_Test, ScreenshotIsWrittenAtTheClose) {
    auto form = Make();
    // The path is set before the start; Run(1) writes the picture there when it closes.
    form->Screenshot_Path = (folder_.Path() / "shot.png").string();
    form->Apply_Machine_Options(true);
    EXPECT_EQ(form->Run(1), 0);
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "shot.png"));
}

// A root controller made of the control tree: the frame's tick and passes
// and the mouse and keys reach the "Main Window" control.
class Recording_Control : public TDisplay_Class {
public:
    // Stands in for the control tree's "Main Window" control. It reports a fixed 1024x768 size and
    // writes each timer, draw and input call to the journal.
    Recording_Control(TWDirectX* dx, TComponent* form, Journal& journal) : TDisplay_Class(dx, form), journal_(journal) {}
    int Get_Width() override { return 1024; }
    int Get_Height() override { return 768; }
    void On_Timer() override { journal_.push_back("control tick"); }
    void Draw() override { journal_.push_back("control draw"); }
    void Draw_3D() override { journal_.push_back("control 3d"); }
    void On_Mouse_Down(TMouseButton, TShiftState, int x, int y) override {
        journal_.push_back("control down " + std::to_string(x) + "," + std::to_string(y));
    }
    bool On_Key_Down(std::uint16_t& key, TShiftState) override {
        journal_.push_back("control key " + std::to_string(key));
        // Returning true marks the key as handled.
        return true;
    }

private:
    Journal& journal_;
};

TEST_F(Frm_Main_Test, ControlTreeRootGetsTheFrameAndTheInput) {
    TMain_Window_Services services;
    services.Game_Objects.Display_Object.Create = [this] { display_ = std::make_unique<Fake_Display>(journal_); };
    services.Game_Objects.Display_Object.Free = [this] { display_.reset(); };
    services.Game_Objects.Start_Sound_System = [] {};
    services.Game_Objects.Stop_Sound_System = [] {};
    services.Display = [this]() -> TFrame_Display* { return display_.get(); };
    TDisplay_Class* made = nullptr;
    // The control is wrapped in a TDisplay_Class_Root, which makes it the root controller; `made`
    // keeps a pointer so the test can check it became visible.
    services.Create_Root = [&](TWDirectX& dx, TFrm_Main& form) {
        auto control = std::make_unique<Recording_Control>(&dx, &form, journal_);
        made = control.get();
        return std::make_unique<TDisplay_Class_Root>(std::move(control));
    };
    TFrm_Main form(platform_, std::move(services));
    form.Apply_Machine_Options(true);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->Visible);
    form.Process_Frame();
    EXPECT_EQ(Count("control tick"), 1);
    EXPECT_EQ(Count("control 3d"), 1);
    EXPECT_EQ(Count("control draw"), 1);
    Input_Event down{Input_Event_Kind::Mouse_Down};
    down.X = 5, down.Y = 6;
    form.Handle_Event(down);
    Input_Event key{Input_Event_Kind::Key_Down};
    key.Key = 27;
    form.Handle_Event(key);
    EXPECT_EQ(Count("control down 5,6"), 1);
    EXPECT_EQ(Count("control key 27"), 1);
}

// The camera of a frame puts the sound listener at the eye.
TEST_F(Frm_Main_Test, CameraMovesTheSoundListenerToTheEye) {
    TMain_Window_Services services;
    services.Game_Objects.Display_Object.Create = [this] { display_ = std::make_unique<Fake_Display>(journal_); };
    services.Game_Objects.Display_Object.Free = [this] { display_.reset(); };
    services.Display = [this]() -> TFrame_Display* { return display_.get(); };
    // Only subject 4 exists: a ship at (30, 40, 0).
    services.Find_Camera_Subject = [](std::uint16_t id) -> std::optional<TCamera_Subject> {
        if (id != 4) return std::nullopt;
        TCamera_Subject ship;
        ship.Position = {30, 40, 0};
        return ship;
    };
    TFrm_Main form(platform_, std::move(services));
    form.Apply_Machine_Options(true);
    // Camera mode 6, following object 4: the eye ends at (30, 40, -50), 50 units back along z from
    // the ship, and Pan_X becomes 30 / 0.5 = 60.
    display_->State.Mode = 6;
    display_->State.Object = 4;
    display_->State.Follow = true;
    form.Process_Frame();
    EXPECT_EQ(display_->Eye, (D3DVECTOR{30, 40, -50}));
    EXPECT_NEAR(display_->State.Pan_X, 30 / 0.5, 1e-4);
    const D3DVECTOR listener = Sound_Listener_Position();
    // A zero listener position means no sound device took the position, so the last check is
    // skipped.
    if (listener == D3DVECTOR{}) GTEST_SKIP() << "no sound device here";
    EXPECT_EQ(listener, (D3DVECTOR{30, 40, -50}));
}

TEST_F(Frm_Main_Test, SceneLightEntryPointsReachTheLight) {
    auto form = Make();
    form->Apply_Machine_Options(true);
    TWDirect3DLight& light = form->Light();
    EXPECT_TRUE(light.Active());
    EXPECT_EQ(light.Record().dvPosition, (D3DVECTOR{500, 500, 0}));
    // The range is compared bit for bit as a float's raw bits.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(light.Record().dvRange), 0x5DCCB70Cu);
    EXPECT_EQ(light.Record().dltType, D3DLIGHT_POINT);
    EXPECT_EQ(light.Record().dvAttenuation0, 1.0f);
    // Until a system sets its star's colours: a faint grey ambient ($0F0F0F),
    // a bright grey diffuse and specular ($BFBFBF), on the device too.
    ASSERT_TRUE(form->DirectX().D3DDevice());
    D3DLIGHT7 on_device;
    ASSERT_EQ(form->DirectX().D3DDevice()->Get_Light(light.LightIndex(), on_device), D3D_OK);
    const auto channels = [](const D3DCOLORVALUE& c) { return std::array<float, 3>{c.r, c.g, c.b}; };
    // Each channel is its byte over 256: 0x0F gives 15/256 and 0xBF gives 191/256.
    const std::array<float, 3> faint{15.0f / 256, 15.0f / 256, 15.0f / 256}, bright{191.0f / 256, 191.0f / 256, 191.0f / 256};
    EXPECT_EQ(channels(on_device.dcvAmbient), faint);
    EXPECT_EQ(channels(on_device.dcvDiffuse), bright);
    EXPECT_EQ(channels(on_device.dcvSpecular), bright);
    form->Set_Light_Position(1000.25, 2000.5, 0);
    EXPECT_EQ(light.Record().dvPosition, (D3DVECTOR{1000.25f, 2000.5f, 0}));
    const TColor ambient = light.AmbientColor(), diffuse = light.DiffuseColor(), specular = light.SpecularColor();
    // New colours must change each of the three colours the light reports.
    form->Set_Light_Colors(0x303030, 0x808080, 0x404040);
    EXPECT_NE(light.AmbientColor(), ambient);
    EXPECT_NE(light.DiffuseColor(), diffuse);
    EXPECT_NE(light.SpecularColor(), specular);
    form->Set_Light_On(false);
    EXPECT_FALSE(light.LightOn());
}

TEST_F(Frm_Main_Test, ProgressBoxRunsWholeFramesWhileTheDeviceRuns) {
    auto form = Make();
    form->Apply_Machine_Options(true);
    // Setting the hook returns the previous one, so setting it to null and putting it back reads
    // the hook the form installed without losing it.
    TFrame_Hook hook = Set_Progress_Frame_Hook(nullptr);
    ASSERT_TRUE(hook);
    Set_Progress_Frame_Hook(hook);
    // By default one call of the hook runs one whole frame, one tick.
    hook();
    EXPECT_EQ(Count("tick"), 1);
    // As many as asked for, none included.
    form->Progress_Frames = 0;
    hook();
    EXPECT_EQ(Count("tick"), 1);
    // Three frames give three more ticks, 1 + 3 = 4. After the close query, the hook is cleared.
    form->Progress_Frames = 3;
    hook();
    EXPECT_EQ(Count("tick"), 4);
    form->FormCloseQuery();
    EXPECT_FALSE(Set_Progress_Frame_Hook(nullptr));
}

// The end of a track arrives as an event from the stream's thread, which a
// frame may have seen first: only a track that ended and was not yet played
// again is played again, once.
TEST_F(Frm_Main_Test, MusicEndEventReplaysOnlyATrackThatEnded) {
    platform::Recording_Sound_Device* device = nullptr;
    // The opener hands out a recording device and keeps a pointer to it, so the test can end
    // tracks and count plays.
    Set_Sound_Device_Opener([&device](std::string&) -> std::unique_ptr<platform::Sound_Device> {
        auto made = std::make_unique<platform::Recording_Sound_Device>();
        device = made.get();
        return made;
    });
    Start_Sound_System();
    auto form = Make();
    Open_And_Play_Music("Theme.ogg");
    ASSERT_TRUE(device && device->Music());
    platform::Recording_Music_Stream& stream = *device->Music();
    const Input_Event music_end{Input_Event_Kind::Music_End};
    // No track has ended yet, so this event replays nothing.
    form->Handle_Event(music_end);  // nothing ended
    EXPECT_EQ(stream.Plays_From_Start, 1);
    stream.End_Track();
    form->Handle_Event(music_end);
    EXPECT_EQ(stream.Plays_From_Start, 2);
    // An end already replayed does not replay again.
    form->Handle_Event(music_end);  // the same end again
    EXPECT_EQ(stream.Plays_From_Start, 2);
    // Seen by a frame first, the event comes too late to replay it twice.
    stream.End_Track();
    form->Apply_Machine_Options(true);
    // The frame replays the ended track first, so the late event finds nothing to replay: three
    // plays, not four.
    form->Process_Frame();
    form->Handle_Event(music_end);
    EXPECT_EQ(stream.Plays_From_Start, 3);
    form.reset();
    // Puts the global sound state back for the tests that run after this one.
    Stop_Sound_System();
    Set_Sound_Device_Opener(nullptr);
}

// The game's own display object behind the window: without game screens a
// frame draws the star field of empty space and the game's cursor.
TEST_F(Frm_Main_Test, RealDisplayObjectDrawsTheBackdropAndTheCursor) {
    TMain_Window_Services services;
    // Installs the game's real display object in place of the fake.
    Add_Display_Services(services);
    services.Game_Objects.Start_Sound_System = [] {};
    services.Game_Objects.Stop_Sound_System = [] {};
    TFrm_Main form(platform_, std::move(services));
    form.Apply_Machine_Options(true);
    ASSERT_TRUE(Display_Object);
    ASSERT_TRUE(Game_Texture_List());
    Input_Event move{Input_Event_Kind::Mouse_Move};
    move.X = 300, move.Y = 200;
    form.Handle_Event(move);
    form.Process_Frame();
    auto* device = dynamic_cast<platform::Headless_Device*>(form.DirectX().D3DDevice());
    ASSERT_TRUE(device);
    const auto& draws = device->Draws();
    // The star field is drawn as a single point list with kStar_Field_Point_Count vertices.
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](const platform::Recorded_Draw& draw) {
        return draw.Type == D3DPT_POINTLIST && draw.Vertex_Count == kStar_Field_Point_Count;
    }));
    // The cursor's cell of the interface sheet at the pointer.
    auto pixels = device->Read_Back();
    int lit = 0;
    // A 28x28 box with the pointer at its top-left corner must hold more than 20 lit pixels of the
    // cursor.
    for (int y = 200; y < 228; ++y)
        for (int x = 300; x < 328; ++x) lit += (pixels->Pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 20);
    // The display object goes with the game's shutdown.
    form.FormCloseQuery();
    // The close query frees the display object and the texture list with the rest of the game.
    EXPECT_FALSE(Display_Object);
    EXPECT_FALSE(Game_Texture_List());
}

// A stored driver other than the first keeps the stored mode: choosing the
// driver lists its modes anew, so it is chosen before the mode.
TEST_F(Frm_Main_Test, StoredDriverDoesNotDropTheStoredMode) {
    // The second driver copies the first one's settings but has a new name and false in place of
    // true.
    platform::Headless_Driver second = platform_.Drivers[0];
    second.Driver = {"display 1", "Second display", false};
    platform_.Drivers.push_back(second);
    auto form = Make();
    Machine_Options->Display_Driver_Index = 1;
    Machine_Options->Video_Mode_Index = 2;
    Machine_Options->D3D_Device_Index = 0;
    Machine_Options->Save_Machine_Options();
    // false applies the stored choices: driver 1 is selected before mode 2, so mode 2 is read from
    // that driver's list and the game starts full-screen.
    form->Apply_Machine_Options(false);
    EXPECT_EQ(form->DirectX().SelectedDriver(), 1);
    EXPECT_EQ(form->DirectX().SelectedVideoMode(), 2);
    EXPECT_TRUE(form->DirectX().IsFullScreenMode());
}

}  // namespace
}  // namespace vantorex
