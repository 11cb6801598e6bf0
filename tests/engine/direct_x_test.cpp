/*
 * Tests the TWDirectX component against a headless platform whose driver list, display calls and
 * message boxes the tests can set and read back. Each test builds the component through the
 * fixture and usually calls Loaded, which fills the driver, mode, device and depth-format lists.
 * It then exercises selection, start and stop, error raising or logging. The platform's driver
 * list is edited before Make so that Loaded enumerates the edited drivers.
 */
#include "engine/direct_x.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "foundation/game_error.h"
#include "platform/headless_platform.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

using platform::Headless_Platform;

// Holds one owner form, so every Make in a test registers on the same owner. The log folder and
// platform live as long as the test.
struct Direct_X_Fixture : testing::Test {
    test::Temp_Folder folder;
    Headless_Platform platform;
    TComponent form;

    // Points the log at the temporary folder and sets the level before returning. A second Make
    // while the first result still lives throws, as SecondInstanceOnOneOwnerIsRefused shows.
    std::unique_ptr<TWDirectX> Make(TdxLogging log = TdxLogging::dxlogNone) {
        auto dx = std::make_unique<TWDirectX>(&form, platform);
        dx->LogFolder = folder.Path().string();
        dx->LogType = log;
        return dx;
    }
    // Reads Log.log from the temporary folder and splits it at newlines.
    std::vector<std::string> Log_Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(folder.Read_Text("Log.log"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Log lines without their time stamps.
    std::vector<std::string> Log_Texts() const {
        std::vector<std::string> texts;
        // Drops the first 20 characters, the "YYYY-MM-DD HH:MM:SS " stamp that
        // LogLinesCarryDateTimeAndText matches; lines of 20 characters or fewer are kept whole.
        for (const auto& line : Log_Lines()) texts.push_back(line.size() > 20 ? line.substr(20) : line);
        return texts;
    }
};

TEST_F(Direct_X_Fixture, LoadedEnumeratesEverything) {
    auto dx = Make();
    // The game rule is installed before Loaded so that it filters the modes Loaded lists.
    dx->OnAcceptVideoMode = Game_Accept_Video_Mode;
    dx->Loaded();
    EXPECT_EQ(dx->DriverTexts(), (std::vector<std::string>{"display 0, Headless display"}));
    // Windowed leads the list, followed by the full-screen modes the rule kept, so selection 0 is
    // the windowed mode and IsFullScreenMode is false.
    EXPECT_EQ(dx->VideoModeTexts(), (std::vector<std::string>{"Windowed", "1024 x 768 x 16", "1024 x 768 x 32",
                                                              "1280 x 1024 x 16", "1280 x 1024 x 32",
                                                              "1600 x 1200 x 32"}));
    EXPECT_EQ(dx->D3DDeviceTexts(), (std::vector<std::string>{"OpenGL, Headless renderer"}));
    EXPECT_EQ(dx->ZBufferTexts(), (std::vector<std::string>{"Z Buffer Depth:24, Stencil Depth:8",
                                                            "Z Buffer Depth:24, Stencil Depth:0",
                                                            "Z Buffer Depth:16, Stencil Depth:0"}));
    EXPECT_EQ(dx->SelectedDriver(), 0);
    EXPECT_EQ(dx->SelectedVideoMode(), 0);
    EXPECT_EQ(dx->SelectedD3DDevice(), 0);
    EXPECT_EQ(dx->SelectedZBuffer(), 0);
    EXPECT_FALSE(dx->IsFullScreenMode());
    EXPECT_TRUE(dx->HasDirectDraw() && dx->HasDirect3D() && dx->HasDirectInput());
    EXPECT_FALSE(dx->HasDirectSound());  // disabled by default
    // An index past the single driver gives an empty string rather than failing.
    EXPECT_EQ(dx->GetDriverText(5), "");
}

TEST_F(Direct_X_Fixture, ModeListFollowsTheModeRuleAndTheDriver) {
    struct Case {
        const char* name;
        TdxVideoMode rule;
        bool can_render_windowed;
        platform::Display_Mode desktop;
        std::vector<std::string> expected;
    };
    // The platform's first driver is edited in place, so each case sets both fields and no earlier
    // case leaks into the next. A driver that cannot render windowed gets only full-screen modes
    // even under dxvmAuto, and an 800 x 600 desktop leaves only-windowed with no mode at all.
    const Case cases[] = {
        {"only windowed", TdxVideoMode::dxvmOnlyWindowed, true, {1280, 1024, 32}, {"Windowed"}},
        {"only full screen", TdxVideoMode::dxvmOnlyFullScreen, true, {1280, 1024, 32},
         {"1024 x 768 x 16", "1024 x 768 x 32", "1280 x 1024 x 16", "1280 x 1024 x 32", "1600 x 1200 x 32"}},
        {"no window rendering", TdxVideoMode::dxvmAuto, false, {1280, 1024, 32},
         {"1024 x 768 x 16", "1024 x 768 x 32", "1280 x 1024 x 16", "1280 x 1024 x 32", "1600 x 1200 x 32"}},
        {"small desktop refused", TdxVideoMode::dxvmOnlyWindowed, true, {800, 600, 32}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.Drivers[0].Can_Render_Windowed = c.can_render_windowed;
        platform.Drivers[0].Desktop = c.desktop;
        auto dx = Make();
        dx->dxVideoMode = c.rule;
        dx->OnAcceptVideoMode = Game_Accept_Video_Mode;
        dx->Loaded();
        EXPECT_EQ(dx->VideoModeTexts(), c.expected);
        // Full screen follows the first listed mode: it is true only when the list is non-empty
        // and does not start with Windowed.
        EXPECT_EQ(dx->IsFullScreenMode(), !c.expected.empty() && c.expected[0] != "Windowed");
    }
}

TEST_F(Direct_X_Fixture, GameModeRule) {
    struct Case {
        int w, h, bits;
        bool accepted;
    };
    // The cases bracket the rule's lower bounds: 1023 wide or 767 high is refused, and 8 bits is
    // refused while 9 bits passes at 1600 x 1200.
    const Case cases[] = {{1024, 768, 8, false}, {1024, 768, 16, true}, {1023, 768, 32, false},
                          {1024, 767, 32, false}, {1600, 1200, 9, true}};
    for (const auto& c : cases) {
        auto dx = Make();
        bool accept = true;
        // accept starts true, so a refusal shows as the rule clearing it.
        Game_Accept_Video_Mode(*dx, {0, c.w, c.h, c.bits}, accept);
        EXPECT_EQ(accept, c.accepted) << c.w << "x" << c.h << "x" << c.bits;
        // The instance must be gone before the next iteration's Make, since the form refuses a
        // second one.
        dx.reset();
    }
}

TEST_F(Direct_X_Fixture, SelectionsStayInRangeAndRebuildDepthFormats) {
    // A second driver with one more device and only a 16-bit depth format, so a switch to it
    // visibly rebuilds both lists.
    platform::Headless_Driver second = platform.Drivers[0];
    second.Driver = {"display 1", "Second screen", false};
    second.Devices.push_back({"Software", "Reference", false});
    second.Z_Formats = {{16, 0}};
    platform.Drivers.push_back(second);
    auto dx = Make();
    dx->Loaded();
    int z_updates = 0;
    // Attached after Loaded so that only the calls below are counted.
    dx->OnUpdateZBuffer = [&](TWDirectX&) { ++z_updates; };
    dx->SelectD3DDevice(0);  // same device: the depth list is still rebuilt
    EXPECT_EQ(z_updates, 1);
    dx->SelectVideoMode(3);
    EXPECT_EQ(dx->SelectedVideoMode(), 3);
    // LastFullScreenMode remembers index 3 as the latest full-screen choice.
    EXPECT_EQ(dx->LastFullScreenMode(), 3);
    // Out-of-range indexes are ignored and leave the previous selection: 99 here, and -1 for the
    // depth format below.
    dx->SelectVideoMode(99);
    EXPECT_EQ(dx->SelectedVideoMode(), 3);
    dx->SelectZBuffer(2);
    EXPECT_EQ(dx->SelectedZBuffer(), 2);
    dx->SelectZBuffer(-1);
    EXPECT_EQ(dx->SelectedZBuffer(), 2);

    const int opened = platform.Open_Display_Calls;
    dx->SelectDriver(0);  // already selected: nothing is reopened
    EXPECT_EQ(platform.Open_Display_Calls, opened);
    // A different driver opens the display once more and replaces the device and depth lists with
    // the second driver's. It also resets the video mode to 0.
    dx->SelectDriver(1);
    EXPECT_EQ(platform.Open_Display_Calls, opened + 1);
    EXPECT_EQ(dx->D3DDeviceCount(), 2);
    EXPECT_EQ(dx->GetD3DDeviceText(1), "Software, Reference");
    EXPECT_EQ(dx->ZBufferTexts(), (std::vector<std::string>{"Z Buffer Depth:16, Stencil Depth:0"}));
    EXPECT_EQ(dx->SelectedVideoMode(), 0);
}

TEST_F(Direct_X_Fixture, DeviceRecordsOwnTheirTexts) {
    platform::Headless_Driver second = platform.Drivers[0];
    second.Devices.clear();
    platform.Drivers.push_back(second);
    auto dx = Make();
    dx->Loaded();
    // Taken before the switch and read after SelectDriver(1), so the record must still hold its
    // name and description once the first driver's objects are gone.
    const auto device = dx->GetD3DDevice();
    dx->SelectDriver(1);  // the first driver's platform objects are gone
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Name, "OpenGL");
    EXPECT_EQ(device->Description, "Headless renderer");
    EXPECT_EQ(dx->D3DDeviceCount(), 0);
    EXPECT_EQ(dx->GetD3DDeviceText(0), "");
}

TEST_F(Direct_X_Fixture, AcceptFiltersDropDriversAndDevices) {
    auto dx = Make();
    // Refusing every driver leaves nothing to build on: no DirectDraw, no modes and no full-screen
    // mode.
    dx->OnAcceptDriver = [](TWDirectX&, const TDriverInfo&, bool& accept) { accept = false; };
    dx->Loaded();
    EXPECT_EQ(dx->DriverCount(), 0);
    EXPECT_FALSE(dx->HasDirectDraw());
    EXPECT_EQ(dx->VideoModeCount(), 0);
    EXPECT_FALSE(dx->IsFullScreenMode());
}

TEST_F(Direct_X_Fixture, BacksurfacesOutsideZeroToThreeAreIgnored) {
    auto dx = Make();
    // Only 0 to 3 is taken, so 4 and -1 leave the 2 set first.
    dx->SetBacksurfaces(2);
    dx->SetBacksurfaces(4);
    dx->SetBacksurfaces(-1);
    EXPECT_EQ(dx->Backsurfaces(), 2);
}

TEST_F(Direct_X_Fixture, SecondInstanceOnOneOwnerIsRefused) {
    auto first = Make();
    // The refused second instance throws Game_Error after showing one message box, and the form
    // keeps only the first component.
    EXPECT_THROW(Make(), Game_Error);
    ASSERT_EQ(platform.Message_Boxes.size(), 1u);
    EXPECT_EQ(platform.Message_Boxes[0].Caption, "Creating TWDirectX");
    EXPECT_EQ(platform.Message_Boxes[0].Text, "You only need one instance of\r the TWDirectX component...");
    ASSERT_EQ(form.Components().size(), 1u);
    EXPECT_EQ(form.Components()[0], first.get());
}

TEST_F(Direct_X_Fixture, LogLinesCarryDateTimeAndText) {
    auto dx = Make(TdxLogging::dxlogAll);
    dx->Loaded();
    const auto lines = Log_Lines();
    ASSERT_FALSE(lines.empty());
    // The first line is a full date and time, a space, then the text of the first step Loaded
    // logs.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d TDirectX\.GetDrivers)")))
        << lines[0];
    // dxlogAll records each enumeration step in the order Loaded runs them: drivers, the three COM
    // objects, devices, depth formats, then video modes.
    EXPECT_EQ(Log_Texts(), (std::vector<std::string>{"TDirectX.GetDrivers", "TDirectX.GetCOM - DirectDraw",
                                                     "TDirectX.GetCOM - Direct3D", "TDirectX.GetCOM - DirectInput",
                                                     "TDirectX.GetD3DDevices", "TDirectX.GetZBuffers",
                                                     "TDirectX.GetVideoModes"}));
}

TEST_F(Direct_X_Fixture, LogLevels) {
    for (TdxLogging level : {TdxLogging::dxlogNone, TdxLogging::dxlogError, TdxLogging::dxlogAll}) {
        // The file is removed each round so that Log_Texts sees only this level's lines.
        std::filesystem::remove(folder.Path() / "Log.log");
        auto dx = Make(level);
        // RaiseDXError throws even with ExceptionIgnore set; the level changes only what reaches
        // the log.
        dx->ExceptionIgnore = true;
        dx->Loaded();
        EXPECT_THROW(dx->RaiseDXError(kDX_Kind_DirectDraw, "TDirectDraw.CreateClipper", "Out of memory"), Game_Error);
        const auto texts = Log_Texts();
        const std::string error = "TDirectDraw.CreateClipper\rOut of memory";
        switch (level) {
            // dxlogNone writes nothing, and dxlogError writes only the error as location, \r and
            // message. dxlogAll writes the enumeration steps followed by that error.
            case TdxLogging::dxlogNone: EXPECT_TRUE(texts.empty()); break;
            case TdxLogging::dxlogError: EXPECT_EQ(texts, std::vector<std::string>{error}); break;
            case TdxLogging::dxlogAll:
                ASSERT_GT(texts.size(), 1u);
                EXPECT_EQ(texts.back(), error);
                break;
        }
        dx.reset();
    }
}

TEST_F(Direct_X_Fixture, RaisedErrorsStopTheComponentUnlessIgnored) {
    auto dx = Make();
    dx->Loaded();
    dx->StartAll();
    ASSERT_TRUE(dx->Active());
    dx->ExceptionIgnore = true;
    try {
        // With ExceptionIgnore set and kind kDX_Kind_None, the thrown text is the location and \r
        // alone, and the component keeps running.
        dx->RaiseDXError(kDX_Kind_None, "TDirect3D.ClearRecViewPort", "ignored for kind 0");
        FAIL();
    } catch (const Game_Error& error) {
        EXPECT_STREQ(error.what(), "TDirect3D.ClearRecViewPort\r");
    }
    EXPECT_TRUE(dx->Active());
    dx->ExceptionIgnore = false;
    // Without ExceptionIgnore the error stops the component, and LastError keeps the location, \r
    // and message.
    EXPECT_THROW(dx->RaiseDXError(kDX_Kind_Direct3D, "TDirect3D.ClearRecViewPort", "Lost"), Game_Error);
    EXPECT_FALSE(dx->Active());
    EXPECT_EQ(dx->LastError(), "TDirect3D.ClearRecViewPort\rLost");
}

TEST_F(Direct_X_Fixture, StartAndStop) {
    auto dx = Make(TdxLogging::dxlogAll);
    // Direct3D is switched on so that StartAll creates the device as well.
    dx->DisableDirect3D = false;
    dx->OnAcceptVideoMode = Game_Accept_Video_Mode;
    dx->Loaded();
    int starts = 0, stops = 0;
    dx->OnAfterStart = [&](TWDirectX&) { ++starts; };
    dx->OnAfterStop = [&](TWDirectX&) { ++stops; };
    dx->StartAll();
    EXPECT_EQ(dx->Stage(), 22);
    // Windowed, the primary surface is the 1280-wide desktop, while Width reports the 1024-wide
    // game area.
    EXPECT_EQ(dx->Primary().Width(), 1280);  // windowed: the desktop
    EXPECT_EQ(dx->Width(), 1024);
    dx->StartAll();
    // A second StartAll while active only logs and returns.
    EXPECT_EQ(Log_Texts().back(), "TDirectX.StartAll - Already active");

    // Another mode while started stops and starts again.
    dx->SelectVideoMode(2);
    // Mode 2, 1024 x 768 x 32 in the filtered list, cost one stop and one restart, so the primary
    // surface is now full screen at 1024.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(dx->Active());
    EXPECT_EQ(dx->Primary().Width(), 1024);
    EXPECT_EQ(dx->Width(), 1024);
    dx->StopAll();
    // StopAll returns the stage to 0 and drops the surface list.
    EXPECT_EQ(dx->Stage(), 0);
    EXPECT_FALSE(dx->HasSurfaceList());
}

TEST_F(Direct_X_Fixture, StartFailuresNameTheMissingObject) {
    // The driver lists no devices, so the Direct3D step of StartAll has nothing to create.
    platform.Drivers[0].Devices.clear();
    auto dx = Make();
    dx->DisableDirect3D = false;
    dx->Loaded();
    try {
        dx->StartAll();
        FAIL();
    } catch (const Game_Error& error) {
        // The message names the missing object, and the failure leaves stage 0 with the primary
        // surface inactive.
        EXPECT_STREQ(error.what(), "TDirectX.StartAll - No COM for Direct3D\r");
    }
    EXPECT_FALSE(dx->Active());
    EXPECT_EQ(dx->Stage(), 0);
    EXPECT_FALSE(dx->Primary().Active());
}

}  // namespace
}  // namespace vantorex
