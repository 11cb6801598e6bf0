// Frame services, activation and the frame runner of the DirectX component.

#include <gtest/gtest.h>

#include "device_fixture.h"
#include "engine/frame_runner.h"
#include "foundation/d3d_math.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

using platform::Input_Event;
using platform::Input_Event_Kind;
using test::Device_Fixture;

// The clock starts at 1000 and each of eleven calls adds 90 ms, reaching 1990, which is still
// under a second.
TEST_F(Device_Fixture, FramesPerSecondCountsWholeSeconds) {
    auto dx = Make();
    platform.Now = 1000;
    dx->StartAll();
    int fps = -1;
    for (int i = 0; i < 11; ++i) {
        platform.Now += 90;
        fps = dx->FramesPerSecond();
    }
    EXPECT_EQ(fps, 0);  // not a whole second yet
    EXPECT_EQ(dx->FrameTime(), 90u);
    platform.Now = 2500;
    // The twelfth call at 2500 closes a span of 1500 ms, so 12 × 1000 / 1500 = 8. FrameTime is the
    // gap since the previous call, 2500 - 1990 = 510.
    fps = dx->FramesPerSecond();
    EXPECT_EQ(fps, 8);  // 12 frames over 1500 ms
    EXPECT_EQ(dx->FrameTime(), 510u);
    platform.Now = 2600;
    EXPECT_EQ(dx->FramesPerSecond(), 8);  // kept until the next whole second
}

TEST_F(Device_Fixture, ClearPresentTransformsAndDefaults) {
    auto dx = Make();
    dx->ClearViewport(0xFFFFFFFF);  // not started: nothing
    dx->StartAll();
    platform::Render_Device& device = *dx->D3DDevice();
    dx->ClearViewport(0xFF0000FF);
    // Colours go in as ARGB and come back without alpha, so 0xFF0000FF reads as 0x0000FF at the
    // last pixel, 1023,767.
    EXPECT_EQ(device.Read_Back()->Pixel(1023, 767), 0x0000FFu);
    const TRect rect{0, 0, 4, 4};
    // The rect's right and bottom edges are excluded: (3,3) turns green while (4,4) keeps the
    // blue.
    dx->ClearRecViewPort(0xFF00FF00, 1, &rect);
    EXPECT_EQ(device.Read_Back()->Pixel(3, 3), 0x00FF00u);
    EXPECT_EQ(device.Read_Back()->Pixel(4, 4), 0x0000FFu);
    EXPECT_TRUE(dx->Present());
    EXPECT_EQ(Journal().back(), "present");

    dx->SetViewTransform({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
    D3DMATRIX expected = IdentityMatrix, actual;
    SetViewMatrix(expected, {0, 0, -5}, {0, 0, 0}, {0, 1, 0});
    device.Get_Transform(D3DTRANSFORMSTATE_VIEW, actual);
    EXPECT_EQ(actual, expected);
    dx->SetProjectionTransform(1.0471976f, 1, 1000);
    // The aspect passed is height over width, 768 / 1024, with the field of view and planes given
    // to SetProjectionTransform.
    SetProjectionMatrix(expected, 1.0471976f, 768.0f / 1024.0f, 1, 1000);
    device.Get_Transform(D3DTRANSFORMSTATE_PROJECTION, actual);
    EXPECT_EQ(actual, expected);

    const struct {
        D3DRENDERSTATETYPE state;
        std::uint32_t value;
    } defaults[] = {{D3DRENDERSTATE_ALPHABLENDENABLE, 0}, {D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE},
                    {D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE}, {D3DRENDERSTATE_ZENABLE, 1},
                    {D3DRENDERSTATE_CULLMODE, D3DCULL_CCW},  {D3DRENDERSTATE_DITHERENABLE, 0},
                    {D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD}};
    // These are the render states StartAll is expected to leave: blending off with both factors
    // ONE, depth on, counter-clockwise culling, no dithering and Gouraud shading.
    for (const auto& d : defaults) EXPECT_EQ(device.Get_Render_State(d.state), d.value) << d.state;
}

TEST_F(Device_Fixture, BackBufferSurfaceDrawsThroughTheDevice) {
    auto dx = Make();
    dx->StartAll();
    TWDirectDrawBasicSurface& back = dx->Back1();
    // Fills and pixels on Back1 go to the device's image, which Read_Back returns.
    back.ColorFillRect({10, 10, 20, 20}, back.RGBToPixel(255, 0, 0));
    back.PixelValue = back.RGBToPixel(0, 255, 0);
    back.SetPixel(30, 30);  // the back buffer is never locked
    std::uint32_t* address = nullptr;
    EXPECT_FALSE(back.LockPixel(30, 30, address));
    // The cell is a 4 by 4 surface: the left two columns blue, the rest magenta, with magenta as
    // the colour key. Drawn at 40,40, the blue shows and column 43 is skipped, staying 0.
    TWDirectDrawBasicSurface cell;
    auto pixels = std::make_shared<platform::Pixel_Surface>(4, 4);
    pixels->Fill(0xFF00FF);
    pixels->Fill_Rect({0, 0, 2, 4}, 0x0000FF);
    cell.Start(nullptr, pixels);
    cell.SetColorKey(Make_TColor(255, 0, 255));
    back.DrawSurface(40, 40, cell);
    auto shown = dx->D3DDevice()->Read_Back();
    EXPECT_EQ(shown->Pixel(15, 15), 0xFF0000u);
    EXPECT_EQ(shown->Pixel(30, 30), 0x00FF00u);
    // SetPixel sets only one pixel; its neighbour stays 0.
    EXPECT_EQ(shown->Pixel(31, 30), 0u);
    EXPECT_EQ(shown->Pixel(40, 40), 0x0000FFu);
    EXPECT_EQ(shown->Pixel(43, 40), 0u);  // keyed
}

TEST_F(Device_Fixture, FullScreenFocusLossGivesTheDesktopBack) {
    auto dx = Make();
    dx->SelectVideoMode(2);
    dx->StartAll();
    Journal().clear();
    int deactivating = 0;
    dx->OnDeActivating = [&](TWDirectX&) { ++deactivating; };
    // In full screen, losing focus restores the desktop mode and the window's style and placement.
    // It drops exclusive mode and minimizes, but leaves the component started.
    dx->AppDeactivate();
    EXPECT_FALSE(dx->HasFocus());
    EXPECT_TRUE(dx->ActiveAtDeactivation());
    EXPECT_TRUE(dx->Active());  // still started while away
    EXPECT_EQ(deactivating, 1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"restore mode", "style window", "restore",
                                                   "placement 100,100 1024x768", "exclusive off", "invalidate",
                                                   "minimize"}));
    Journal().clear();
    dx->AppActivate();
    EXPECT_TRUE(dx->HasFocus());
    EXPECT_TRUE(Journal().empty());  // coming back is the owner's call
    // ActivateAll repeats only the full-screen steps of the start: style, exclusive mode, the
    // 1024x768x32 mode and maximize. No surfaces are made again.
    dx->ActivateAll();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"style full screen", "exclusive on", "mode 1024x768x32",
                                                   "maximize"}));
    // The window gets its own style back at the stop after all this.
    Journal().clear();
    dx->StopAll();
    EXPECT_TRUE(Journal_Has("style window"));
}

TEST_F(Device_Fixture, ActivationFailuresAreOnlyLogged) {
    auto dx = Make();
    dx->SelectVideoMode(2);
    dx->StartAll();
    // Both steps fail. ActivateAll logs each failure under its StartAll step text and goes on, so
    // the log has its header plus two errors, and the component stays active.
    platform.Display.Failing = {"exclusive", "display mode"};
    dx->ActivateAll();
    const auto texts = Log_From("TDirectX.ActivateAll");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1],
              "TDirectX.ActivateAll - Error:TDirectX.StartAll - Setting DirectDraw coop level\rInjected failure: "
              "exclusive");
    EXPECT_EQ(texts[2],
              "TDirectX.ActivateAll - Error:TDirectX.StartAll - Setting display mode\rInjected failure: display mode");
    EXPECT_TRUE(dx->Active());
}

// A component that reports focus changes while the start runs.
struct Focus_Thief : TComponent {
    using TComponent::TComponent;
    // As a Texture kind, StartAll starts it among the other components while the start is still
    // running.
    TComponent_Kind Kind() const override { return TComponent_Kind::Texture; }
    void Component_Start(TWDirectX& dx) override {
        dx.AppDeactivate();
        dx.AppActivate();
    }
};

TEST_F(Device_Fixture, FocusChangesDuringAStartAreIgnored) {
    Focus_Thief thief(&form);
    auto dx = Make();
    dx->SelectVideoMode(2);
    dx->StartAll();
    const auto texts = Log_Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "TDirectX.AppDeactivate - Ignoring"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "TDirectX.AppActivate - Ignoring"), texts.end());
    EXPECT_TRUE(dx->HasFocus());
    EXPECT_FALSE(Journal_Has("minimize"));
}

// frames counts OnIdle calls, and frame is an optional hook that runs inside each one. The
// runner's Shutdown counts its calls and stops the component.
struct Runner_Fixture : Device_Fixture {
    std::unique_ptr<TWDirectX> dx;
    int frames = 0;
    int shutdowns = 0;
    std::function<void()> frame;

    // The idle handler is set after StartAll, and idling is switched on, so every runner step that
    // runs a frame calls it.
    void Start(bool full_screen) {
        dx = Make();
        if (full_screen) dx->SelectVideoMode(2);
        dx->StartAll();
        dx->SetIdleEnabled(true);
        dx->OnIdle = [this](TWDirectX&, bool&) {
            ++frames;
            if (frame) frame();
        };
    }
    TFrame_Runner Runner() {
        TFrame_Runner runner(*dx);
        runner.Shutdown = [this] {
            ++shutdowns;
            dx->StopAll();
        };
        return runner;
    }
    void Push(Input_Event_Kind kind) { platform.Display.Events.push_back({kind}); }
};

// A windowed game keeps running after Focus_Lost: Run(3) makes three frames, returns 0, shuts down
// once and closes the window.
TEST_F(Runner_Fixture, WindowedFramesNeverPause) {
    Start(false);
    Push(Input_Event_Kind::Focus_Lost);
    TFrame_Runner runner = Runner();
    EXPECT_EQ(runner.Run(3), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(dx->HasFocus());
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(Journal().back(), "close window");
}

TEST_F(Runner_Fixture, FullScreenFramesWaitForTheFocus) {
    Start(true);
    TFrame_Runner runner = Runner();
    ASSERT_TRUE(runner.Step());
    EXPECT_EQ(frames, 1);
    Push(Input_Event_Kind::Focus_Lost);
    // The first step handles Focus_Lost and the next finds the runner paused, so no frame is
    // added.
    ASSERT_TRUE(runner.Step());
    ASSERT_TRUE(runner.Step());
    EXPECT_TRUE(runner.Paused());
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(Journal_Has("minimize"));
    Push(Input_Event_Kind::Restored);
    // The step that handles Restored reactivates the display and also runs a frame, so one more
    // step makes three.
    ASSERT_TRUE(runner.Step());
    EXPECT_FALSE(runner.Paused());
    EXPECT_EQ(Journal().back(), "maximize");  // the display came back
    ASSERT_TRUE(runner.Step());
    EXPECT_EQ(frames, 3);
}

TEST_F(Runner_Fixture, ClosingTheWindowShutsDownInOrder) {
    Start(false);
    std::vector<Input_Event_Kind> seen;
    TFrame_Runner runner = Runner();
    runner.On_Event = [&](const Input_Event& e) { seen.push_back(e.Kind); };
    platform.Display.Events.push_back({Input_Event_Kind::Key_Down, 65});
    Push(Input_Event_Kind::Close);
    // The key event before Close reaches On_Event, but Close itself does not, and no frame runs.
    // Run with no limit still returns 0 after one shutdown.
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(seen, std::vector<Input_Event_Kind>{Input_Event_Kind::Key_Down});
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_FALSE(dx->Active());
    EXPECT_EQ(Journal().back(), "close window");
}

TEST_F(Runner_Fixture, AnExceptionInAFrameIsShownAndEndsTheGame) {
    Start(false);
    frame = [] { throw Game_Error("Broken frame"); };
    std::vector<std::string> logged;
    TFrame_Runner runner = Runner();
    runner.On_Log = [&](const std::string& line) { logged.push_back(line); };
    // A Game_Error thrown from a frame makes Run return 1. The message is shown with the caption
    // Exception and a leading carriage return, and is logged with an Exception prefix. Shutdown
    // runs once, and the finished runner refuses further steps.
    EXPECT_EQ(runner.Run(), 1);
    EXPECT_TRUE(runner.Finished());
    ASSERT_EQ(platform.Message_Boxes.size(), 1u);
    EXPECT_EQ(platform.Message_Boxes[0].Caption, "Exception");
    EXPECT_EQ(platform.Message_Boxes[0].Text, "\rBroken frame");
    EXPECT_EQ(logged, std::vector<std::string>{"Exception: Broken frame"});
    EXPECT_EQ(shutdowns, 1);
    EXPECT_FALSE(dx->Active());
    // No window is left behind.
    EXPECT_EQ(Journal().back(), "close window");
    EXPECT_EQ(dx->Window(), nullptr);
    EXPECT_FALSE(runner.Step());
}

TEST_F(Runner_Fixture, AFailingShutdownStillClosesTheWindow) {
    Start(false);
    frame = [] { throw Game_Error("Broken frame"); };
    TFrame_Runner runner(*dx);
    // Shutdown throws as well, yet Run still returns 1 and the window is closed.
    runner.Shutdown = [] { throw Game_Error("Broken shutdown"); };
    EXPECT_EQ(runner.Run(), 1);
    EXPECT_EQ(Journal().back(), "close window");
}

}  // namespace
}  // namespace vantorex
