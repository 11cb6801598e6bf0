// Start and stop of the DirectX component by stage.

#include <gtest/gtest.h>

#include "device_fixture.h"
#include <set>

#include "foundation/game_error.h"

namespace vantorex {
namespace {

using test::Device_Fixture;

// A wrapper component that notes its start and stop.
struct Recorder : TComponent {
    // Each Recorder adds "start" or "stop" with its name to a shared list. Its kind decides where
    // StartAll places it, and Throws makes its start fail.
    Recorder(TComponent* owner, TComponent_Kind kind, std::vector<std::string>& calls, std::string name)
        : TComponent(owner), kind_(kind), calls_(calls) {
        Name = std::move(name);
    }
    TComponent_Kind Kind() const override { return kind_; }
    void Component_Start(TWDirectX&) override {
        calls_.push_back("start " + Name);
        if (Throws) throw std::runtime_error("cannot start");
    }
    void Component_Stop() override { calls_.push_back("stop " + Name); }
    bool Throws = false;

private:
    TComponent_Kind kind_;
    std::vector<std::string>& calls_;
};

TEST_F(Device_Fixture, WindowedStartLogsEveryStepAndStopReleasesEverything) {
    auto dx = Make();
    dx->StartAll();
    // Stage 22 marks a complete start. In windowed mode there is no exclusive level, and the
    // viewport and Back1 cover the whole 1024 by 768 window.
    EXPECT_EQ(dx->Stage(), 22);
    EXPECT_TRUE(dx->Active());
    EXPECT_FALSE(dx->Exclusive());
    EXPECT_TRUE(dx->Hardware());
    EXPECT_TRUE(dx->AlphaCompare());
    EXPECT_EQ(Log_From("TDirectX.StartAll"),
              (std::vector<std::string>{"TDirectX.StartAll", "TDirectX.StartAll - Start DirectDraw",
                                        "TDirectX.StartAll - DirectDraw: Coop Level",
                                        "TDirectX.StartAll - DirectDraw: Resolution",
                                        "TDirectX.StartAll - DirectDraw: Primary", "TDirectDrawBasicSurface.Start",
                                        "TDirectX.StartAll - Start Direct3D", "TDirectX.StartAll - Device is hardware",
                                        "TDirectX.StartAll - Start DirectSound",
                                        "TDirectX.StartAll - Finding other components",
                                        "TDirectX.StartAll - All ok"}));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"window 1024x768", "exclusive off", "render target 1024x768",
                                                   "depth 24/8", "device"}));
    ASSERT_TRUE(dx->D3DDevice());
    EXPECT_EQ(dx->Viewport(), (D3DVIEWPORT7{0, 0, 1024, 768, 0, 1}));
    EXPECT_EQ(dx->D3DDevice()->Get_Viewport(), dx->Viewport());
    EXPECT_EQ(dx->Back1().Width(), 1024);
    EXPECT_TRUE(dx->Back1().Active());

    Journal().clear();
    dx->StopAll();
    // StopAll releases the device, the depth buffer and the render target in reverse order of
    // creation. It then restores the mode and returns to the normal level.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"release device", "release depth", "release render target",
                                                   "restore mode", "exclusive off", "invalidate"}));
    EXPECT_EQ(Log_From("TDirectX.StopAll"),
              (std::vector<std::string>{"TDirectX.StopAll", "TDirectX.StopAll - Setting CoopLevel to normal",
                                        "TDirectX.StopAll - Done"}));
    EXPECT_FALSE(dx->D3DDevice());
    EXPECT_FALSE(dx->Back1().Active());
    // The window stays for the next start, and goes with the component.
    dx.reset();
    EXPECT_EQ(Journal().back(), "close window");
}

TEST_F(Device_Fixture, FullScreenTakesTheScreenAndGivesItBack) {
    auto dx = Make();
    dx->SetBacksurfaces(1);
    dx->SelectVideoMode(2);  // 1024 x 768 x 32
    platform.Display.Placement = {50, 60, 1024, 768};
    dx->StartAll();
    EXPECT_TRUE(dx->Exclusive());
    // The placement 50,60 held before the start is given back at the stop, after the mode is
    // restored and before exclusive mode is dropped.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"window 1024x768", "style full screen", "exclusive on", "mode 1024x768x32",
                                        "maximize", "render target 1024x768", "depth 24/8", "device"}));
    EXPECT_EQ(dx->Destination(), (TRect{0, 0, 1024, 768}));
    Journal().clear();
    dx->StopAll();
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"release device", "release depth", "release render target", "restore mode",
                                        "style window", "restore", "placement 50,60 1024x768", "exclusive off",
                                        "invalidate"}));
}

// Back surfaces requested in windowed mode are not made, and the start stays non-exclusive.
TEST_F(Device_Fixture, BackBuffersInWindowedModeAreNone) {
    auto dx = Make();
    dx->SetBacksurfaces(2);
    dx->StartAll();
    // One render target: the off-screen 3D surface of the window's size.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "render target 1024x768"), 1);
    EXPECT_FALSE(dx->Exclusive());
}

TEST_F(Device_Fixture, AFailingDepthFormatIsReplacedByTheFirstThatWorks) {
    platform.Display.Failing = {"depth 24/8"};
    auto dx = Make();
    dx->StartAll();
    EXPECT_EQ(dx->Stage(), 22);
    EXPECT_EQ(dx->SelectedZBuffer(), 1);
    // Since 24/8 always fails here, it shows twice before 24/0 succeeds. 16/0 is never reached,
    // and the selected index is 1.
    EXPECT_EQ(Journal_Only({"depth 24/8", "depth 24/0", "depth 16/0"}),
              (std::vector<std::string>{"depth 24/8", "depth 24/8", "depth 24/0"}));
}

// Each case makes one step fail. The error is that step's text, a carriage return and the cause.
// The component ends inactive at stage 0, its log ends with the stop, and it releases only what
// was made before the failing step.
TEST_F(Device_Fixture, FailuresStopByStageWithTheStepsText) {
    const std::vector<std::string> releases = {"release device", "release depth", "release render target",
                                               "restore mode", "exclusive off"};
    const struct {
        const char* what;
        std::set<std::string> failing;
        bool full_screen;
        std::string error;
        std::vector<std::string> released;
    } cases[] = {
        {"window", {"window"}, false, "TDirectX.StartAll - Creating window\rInjected failure: window", {}},
        {"coop level", {"exclusive"}, true,
         "TDirectX.StartAll - Setting DirectDraw coop level\rInjected failure: exclusive", {}},
        // Stopped without restoring the mode, but back to the normal level.
        {"display mode", {"display mode"}, true,
         "TDirectX.StartAll - Setting display mode\rInjected failure: display mode", {"exclusive off"}},
        {"back buffer", {"render target"}, true,
         "TDirectX.StartAll - Creating Back1\rInjected failure: render target", {"restore mode", "exclusive off"}},
        {"3D surface", {"render target"}, false,
         "TDirectX.StartAll - Create 3D surface\rInjected failure: render target", {"restore mode", "exclusive off"}},
        {"every depth format", {"depth 24/8", "depth 24/0", "depth 16/0"}, false,
         "TDirectX.StartAll - Create Z buffer\rOut of video memory W:1024 H:768",
         {"release render target", "restore mode", "exclusive off"}},
        {"device", {"device"}, false, "TDirectX.StartAll - Create 3D Device\rInjected failure: device",
         {"release depth", "release render target", "restore mode", "exclusive off"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Journal().clear();
        platform.Display.Failing = c.failing;
        std::vector<std::string> calls;
        Recorder component(&form, TComponent_Kind::Texture, calls, "texture");
        auto dx = Make();
        dx->SetBacksurfaces(1);
        if (c.full_screen) dx->SelectVideoMode(2);
        try {
            dx->StartAll();
            ADD_FAILURE() << "started";
        } catch (const Game_Error& error) {
            EXPECT_EQ(error.what(), c.error);
        }
        EXPECT_EQ(dx->LastError(), c.error);
        EXPECT_FALSE(dx->Active());
        EXPECT_EQ(dx->Stage(), 0);
        EXPECT_FALSE(dx->D3DDevice());
        EXPECT_EQ(Log_Texts().back(), "TDirectX.StopAll - Done");
        // The failing step's own call is in the journal before the stop.
        const auto failed_at = std::find_if(Journal().begin(), Journal().end(), [&](const std::string& entry) {
            return std::any_of(c.failing.begin(), c.failing.end(), [&](const std::string& f) {
                return entry.find(f == "exclusive" ? "exclusive" : f == "display mode" ? "mode " : f) == 0;
            });
        });
        std::vector<std::string> released;
        // Releases are counted only after the failing entry, or from the start of the journal if
        // none matches.
        for (auto it = failed_at == Journal().end() ? Journal().begin() : failed_at + 1; it != Journal().end(); ++it)
            if (std::find(releases.begin(), releases.end(), *it) != releases.end()) released.push_back(*it);
        EXPECT_EQ(released, c.released);
        EXPECT_TRUE(calls.empty());  // components start and stop only past stage 22
        dx.reset();
    }
}

TEST_F(Device_Fixture, ComponentsStartByKindLightsLastAndStopOnlyAfterAFullStart) {
    std::vector<std::string> calls;
    Recorder light(&form, TComponent_Kind::Light, calls, "light");
    Recorder mesh(&form, TComponent_Kind::X_File, calls, "mesh");
    Recorder sound(&form, TComponent_Kind::Sound_Buffer, calls, "sound");
    Recorder keyboard(&form, TComponent_Kind::Input_Keyboard, calls, "keyboard");
    Recorder object(&form, TComponent_Kind::Direct_Object, calls, "object");
    Recorder clipper(&form, TComponent_Kind::Clipper, calls, "clipper");
    Recorder plain(&form, TComponent_Kind::None, calls, "plain");
    auto dx = Make();  // sound and input disabled, as the game has them
    dx->StartAll();
    // Started by kind: mesh, object and clipper, with the light last. Sound and input are skipped
    // while disabled, and a None kind is never started. Stop follows the same order.
    EXPECT_EQ(calls, (std::vector<std::string>{"start mesh", "start object", "start clipper", "start light"}));
    // The white material follows the lights.
    const D3DMATERIAL7 material = dx->D3DDevice()->Get_Material();
    EXPECT_EQ(material.diffuse.r, 1.0f);
    EXPECT_EQ(material.specular.r, 0.0f);
    EXPECT_EQ(material.power, 40.0f);
    calls.clear();
    dx->StopAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"stop mesh", "stop object", "stop clipper", "stop light"}));

    // With 3D disabled and sound and input enabled, only sound, keyboard and clipper start. GetCOM
    // is called after the flags change and before the restart.
    dx->DisableDirectSound = false;
    dx->DisableDirectInput = false;
    dx->DisableDirect3D = true;
    dx->GetCOM();
    calls.clear();
    dx->StartAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"start sound", "start keyboard", "start clipper"}));
}

TEST_F(Device_Fixture, AComponentThatCannotStartFailsTheStart) {
    std::vector<std::string> calls;
    Recorder broken(&form, TComponent_Kind::Texture, calls, "broken");
    broken.Throws = true;
    auto dx = Make();
    try {
        dx->StartAll();
        FAIL();
    } catch (const Game_Error& error) {
        // A component's own exception becomes a Game_Error with a fixed step text and nothing
        // after the carriage return. The device is released, but no component is stopped.
        EXPECT_STREQ(error.what(), "TDirectX.StartAll - Failed to start other component\r");
    }
    EXPECT_FALSE(dx->Active());
    // The start did not complete: nothing is stopped.
    EXPECT_EQ(calls, std::vector<std::string>{"start broken"});
    EXPECT_TRUE(Journal_Has("release device"));
}

TEST_F(Device_Fixture, AlreadyActiveKeepsTheRunningStartsWindowState) {
    auto dx = Make();
    dx->SelectVideoMode(2);
    platform.Display.Placement = {10, 20, 800, 600};
    dx->StartAll();
    platform.Display.Placement = {0, 0, 1920, 1080};  // maximised by the start
    // A second StartAll while active only logs and returns. The placement saved by the first
    // start, at 10,20, is what StopAll gives back, not the maximised one.
    dx->StartAll();
    EXPECT_EQ(Log_Texts().back(), "TDirectX.StartAll - Already active");
    dx->StopAll();
    EXPECT_TRUE(Journal_Has("placement 10,20 1024x768"));
}

}  // namespace
}  // namespace vantorex
