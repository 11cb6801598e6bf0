/*
 * Tests the display object's render-state cache, ambient colour, camera save and load, zoom
 * limits, interface surfaces, and screen and mouse tracking. Display_State points the display's
 * Render_State_Sink at a vector, so each test sees which state changes reach the device and in
 * what order. Options_Scope gives a test default machine options and restores the old global when
 * it goes out of scope. Camera tests write blocks with TValue_Writer and read them back with
 * TValue_Reader. They check round trips, and that a failing load throws Game_Error and leaves the
 * camera unchanged.
 */
#include "shell/display_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "foundation/game_error.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/value_stream.h"
#include "scene_fixture.h"
#include "shell/screen_geometry.h"
#include "support/image_builders.h"

namespace vantorex {
namespace {

using test::Scene_Fixture;
using Sent = std::vector<std::pair<D3DRENDERSTATETYPE, std::uint32_t>>;

// Machine options of the test's own, put back afterwards.
struct Options_Scope {
    // The default member initialiser runs before the constructor body, so the old options are
    // saved before being replaced. The destructor restores them even when an ASSERT leaves the
    // test early.
    std::unique_ptr<TMachine_Options> saved = std::move(Machine_Options);
    Options_Scope() { Machine_Options = std::make_unique<TMachine_Options>(); }
    ~Options_Scope() { Machine_Options = std::move(saved); }
};

struct Display_State : Scene_Fixture {
    Sent sent;
    void Count_Calls() {
        // Captures this, so the sink only records while the fixture is alive.
        display->Render_State_Sink = [this](D3DRENDERSTATETYPE state, std::uint32_t value) {
            sent.emplace_back(state, value);
        };
    }
};

TEST_F(Display_State, CachedSettersSendOnlyChangesAndForcingSettersAlways) {
    Count_Calls();
    display->Set_Alpha_Blend_Enable(true);
    // The repeat matches the cache and sends nothing.
    display->Set_Alpha_Blend_Enable(true);
    EXPECT_EQ(sent, (Sent{{D3DRENDERSTATE_ALPHABLENDENABLE, 1}}));
    // Sends even though the cache already holds true.
    display->Force_Alpha_Blend_Enable(true);
    EXPECT_EQ(sent.size(), 2u);
    // Every cached field against its creation value.
    sent.clear();
    display->Set_ZWrite_Enable(false);
    display->Set_Texture_Perspective(false);
    display->Set_Alpha_Ref(0);
    // Value 1 is D3DCMP_NEVER and, for the blends, D3DBLEND_ZERO in the Direct3D enums; these and
    // the other values equal the cache's creation values, so none is sent.
    display->Set_Alpha_Func(1);
    display->Set_Src_Blend(1);
    display->Set_Dest_Blend(1);
    display->Set_Lighting(false);
    display->Set_Ambient(0);
    EXPECT_TRUE(sent.empty());
    display->Set_Src_Blend(D3DBLEND_SRCALPHA);
    display->Set_Ambient(0x101010);
    // Changes reach the device in call order, and the cache records the new value.
    EXPECT_EQ(sent, (Sent{{D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRENDERSTATE_AMBIENT, 0x101010}}));
    EXPECT_EQ(display->Render_State_Cache().Src_Blend, D3DBLEND_SRCALPHA);
}

TEST_F(Display_State, ResetForcesTheDefaultsAndLeavesTheCacheDescribingTheDevice) {
    Options_Scope options;
    Count_Calls();
    display->Reset_Render_States();
    const D3DCOLOR ambient = display->Render_Ambient_Color();
    // The reset forces all ten states in this fixed order, whatever the cache holds.
    EXPECT_EQ(sent, (Sent{{D3DRENDERSTATE_ZWRITEENABLE, 1},
                          {D3DRENDERSTATE_TEXTUREPERSPECTIVE, 1},
                          {D3DRENDERSTATE_ALPHATESTENABLE, 0},
                          {D3DRENDERSTATE_ALPHABLENDENABLE, 0},
                          {D3DRENDERSTATE_LIGHTING, 1},
                          {D3DRENDERSTATE_AMBIENT, ambient},
                          {D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE},
                          {D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE},
                          {D3DRENDERSTATE_ALPHAREF, 0},
                          {D3DRENDERSTATE_ALPHAFUNC, D3DCMP_ALWAYS}}));
    // The cache started at ZERO / NEVER while a device starts at ONE /
    // ALWAYS: after the reset a request for ZERO reaches the device.
    sent.clear();
    display->Set_Dest_Blend(D3DBLEND_ZERO);
    EXPECT_EQ(sent, (Sent{{D3DRENDERSTATE_DESTBLEND, D3DBLEND_ZERO}}));

    sent.clear();
    display->Set_Lighting(false);
    display->Set_Alpha_Blend_Enable(true);
    sent.clear();
    // Only the two states that differ from the defaults are sent again.
    display->Restore_Default_Render_States();
    EXPECT_EQ(sent, (Sent{{D3DRENDERSTATE_LIGHTING, 1}, {D3DRENDERSTATE_ALPHABLENDENABLE, 0}}));
}

TEST_F(Display_State, InitialDeviceStatesReachTheDevice) {
    Options_Scope options;
    // Device initialisation sets culling, normal normalising, lighting, ambient, and texture stage
    // 0 to modulate with linear magnification, all read back from the device.
    display->App_InitDeviceObjects();
    platform::Render_Device& device = Device();
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_CULLMODE), D3DCULL_CCW);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_NORMALIZENORMALS), 1u);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_LIGHTING), 1u);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_AMBIENT), display->Render_Ambient_Color());
    EXPECT_EQ(device.Get_Texture_Stage_State(0, D3DTSS_COLOROP), D3DTOP_MODULATE);
    EXPECT_EQ(device.Get_Texture_Stage_State(0, D3DTSS_COLORARG1), D3DTA_TEXTURE);
    EXPECT_EQ(device.Get_Texture_Stage_State(0, D3DTSS_MAGFILTER), D3DTFG_LINEAR);
}

struct Display_Object_Without_Alpha_Test : Display_State {
    void SetUp() override {
        // Cleared before the base SetUp so the device it sets up has no greater-or-equal alpha
        // compare, as the ASSERT below checks.
        for (auto& driver : platform.Drivers)
            for (auto& device : driver.Devices) device.Alpha_Compare_Greater_Equal = false;
        Display_State::SetUp();
    }
};

TEST_F(Display_Object_Without_Alpha_Test, AlphaTestStaysOff) {
    ASSERT_FALSE(dx->AlphaCompare());
    Count_Calls();
    display->Set_Alpha_Test_Enable(true);
    // Without that compare the enable request is dropped: the cache stays off and nothing is sent.
    EXPECT_FALSE(display->Render_State_Cache().Alpha_Test_Enable);
    EXPECT_TRUE(sent.empty());
    display->Force_Alpha_Test_Enable(true);
    // Forcing still sends a state, but it sends 0, not the requested true.
    EXPECT_EQ(sent, (Sent{{D3DRENDERSTATE_ALPHATESTENABLE, 0}}));
}

TEST_F(Display_State, AmbientLightComesFromTheCampaignAndIsBrightened) {
    Options_Scope options;
    // 5 % of 255 is 12.75, rounded to 13 = 0x0D.
    EXPECT_EQ(display->Render_Ambient_Color(), 0x000D0D0Du);  // 5 % grey without a campaign
    Machine_Options->Brightness_Increase = 10;
    // The brightness increase adds 10: 13 + 10 = 23 = 0x17.
    EXPECT_EQ(display->Render_Ambient_Color(), 0x00171717u);
    test::Test_Campaign campaign;
    campaign.Ambient = 50;
    display->Set_Campaign(&campaign);
    EXPECT_EQ(display->Render_Ambient_Color(), 0x008A8A8Au);  // 128 + 10
    Count_Calls();
    display->SetRender_Ambient();
    // The second call matches the cached ambient and sends nothing.
    display->SetRender_Ambient();
    EXPECT_EQ(sent, (Sent{{D3DRENDERSTATE_AMBIENT, 0x008A8A8Au}}));
}

TEST_F(Display_State, CameraBlockRoundTripsAndAlwaysEndsFollowing) {
    display->Camera_Height = -20;
    display->Camera_Pan_X = 12.5f;
    display->Camera_Pan_Y = 640;
    display->Camera_Tilt = -30;
    display->Set_Camera_Zoom(2.5f);
    display->Camera_Object = 17;
    display->Camera_Mode = 3;
    // Saved as false, yet the loaded camera follows.
    display->Camera_Follow = false;
    TValue_Writer writer;
    ASSERT_TRUE(display->Save_Camera_State(writer));

    // A fresh display on the same device and form, so only the block carries the camera.
    TDisplay_Object loaded(*dx, &form, nullptr);
    TValue_Reader reader(writer.Bytes());
    ASSERT_TRUE(loaded.Load_Camera_State(reader));
    // The load consumed exactly the bytes the save wrote.
    EXPECT_TRUE(reader.At_End());
    EXPECT_EQ(loaded.Camera_Height, -20);
    EXPECT_EQ(loaded.Camera_Pan_X, 12.5f);
    EXPECT_EQ(loaded.Camera_Pan_Y, 640);
    EXPECT_EQ(loaded.Camera_Tilt, -30);
    EXPECT_EQ(loaded.Get_Camera_Zoom(), 2.5f);
    EXPECT_EQ(loaded.Camera_Object, 17);
    EXPECT_EQ(loaded.Camera_Mode, 3);
    EXPECT_TRUE(loaded.Camera_Follow);
}

TEST_F(Display_State, DamagedCameraBlockLeavesTheCameraAsItWas) {
    display->Camera_Height = -20;
    display->Camera_Pan_X = 12.5f;
    display->Set_Camera_Zoom(2.5f);
    display->Camera_Object = 17;
    display->Camera_Follow = false;
    // A block cut off after its floats, and one whose zoom is no number.
    TValue_Writer cut_short;
    // The block is five floats (the fifth the zoom, as the zoom test below shows), two words and a
    // bool. This one stops after the floats; the next puts a string where the zoom belongs.
    for (double value : {-90.0, 1.0, 2.0, -40.0, 8.0}) Write_Float(cut_short, value);
    TValue_Writer bad_record;
    for (double value : {-90.0, 1.0, 2.0, -40.0}) Write_Float(bad_record, value);
    Write_String(bad_record, "zoom");
    for (const TValue_Writer* writer : {&cut_short, &bad_record}) {
        TValue_Reader reader(writer->Bytes());
        // After each throw every field still holds the value set above, Camera_Follow included.
        EXPECT_THROW(display->Load_Camera_State(reader), Game_Error);
        EXPECT_EQ(display->Camera_Height, -20);
        EXPECT_EQ(display->Camera_Pan_X, 12.5f);
        EXPECT_EQ(display->Get_Camera_Zoom(), 2.5f);
        EXPECT_EQ(display->Camera_Object, 17);
        EXPECT_FALSE(display->Camera_Follow);
    }
}

TEST_F(Display_State, CameraZoomStaysAboveZero) {
    for (float zoom : {0.0f, -3.0f, 1e-9f}) {
        display->Set_Camera_Zoom(zoom);
        // Zero, negative and tiny zooms are all raised to kMinimum_Camera_Zoom.
        EXPECT_EQ(display->Get_Camera_Zoom(), kMinimum_Camera_Zoom) << zoom;
    }
    display->Set_Camera_Zoom(1.5f);
    display->Set_Camera_Zoom(std::nanf(""));
    // A NaN request is ignored and the previous zoom of 1.5 stays.
    EXPECT_EQ(display->Get_Camera_Zoom(), 1.5f);

    // A saved block with a zoom of 0 loads with the smallest zoom.
    TValue_Writer writer;
    for (double value : {-15.0, 0.0, 100.0, -25.0, 0.0}) Write_Float(writer, value);
    // Camera object 0, mode 7, follow false.
    Write_Word(writer, 0);
    Write_Word(writer, 7);
    Write_Bool(writer, false);
    TValue_Reader reader(writer.Bytes());
    display->Load_Camera_State(reader);
    EXPECT_EQ(display->Get_Camera_Zoom(), kMinimum_Camera_Zoom);
}

TEST_F(Display_State, InterfaceSurfacesLoadWhatExistsAndTheRestStayInactive) {
    auto saved_paths = std::move(Path_Settings);
    // Paths point into the test's own folder, where only ControlWin.bmp exists.
    Path_Settings = std::make_unique<TPath_Settings>(folder.Path() / "content", folder.Path() / "user");
    folder.Write("content/Images/UI/ControlWin.bmp", test::Make_Bmp_24(64, 32, [](int, int) { return 0x102030u; }));
    {
        // The inner scope destroys the display before the old paths are put back.
        TDisplay_Object with_overlay(*dx, &form, nullptr);
        ASSERT_TRUE(with_overlay.f_src_ui_overlay);
        EXPECT_TRUE(with_overlay.f_src_ui_overlay->Active());
        EXPECT_EQ(with_overlay.f_src_ui_overlay->DDBS()->Width(), 64);
        EXPECT_EQ(with_overlay.f_src_ui_overlay->Name, "f_src_ui_overlay");
        // Magenta is the overlay's colour key.
        EXPECT_EQ(with_overlay.f_src_ui_overlay->ColorKey(), Make_TColor(255, 0, 255));
        EXPECT_FALSE(with_overlay.f_srf_buttons_metal->Active());
        EXPECT_FALSE(with_overlay.f_srf_components->Active());
        // The work surface is active at 256 x 256 without any file behind it.
        ASSERT_TRUE(with_overlay.Work_Surface->Active());
        EXPECT_EQ(with_overlay.Work_Surface->DDBS()->Width(), 256);
        EXPECT_EQ(with_overlay.Work_Surface->DDBS()->Height(), 256);
    }
    Path_Settings = std::move(saved_paths);
}

TEST_F(Display_State, ScreenSizeIsTheViewportsAndTheMouseFollowsTheWindow) {
    // The screen size is the fixture viewport's 1024 x 768.
    EXPECT_EQ(display->Get_Screen_Width(), 1024);
    EXPECT_EQ(display->Get_Screen_Height(), 768);
    int x, y;
    platform::Input_Event event;
    event.Kind = platform::Input_Event_Kind::Mouse_Move;
    event.X = 300;
    event.Y = 200;
    Track_Mouse(event);
    Get_Mouse_Pos(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(300, 200));
    event.Kind = platform::Input_Event_Kind::Key_Down;  // carries no position
    event.X = event.Y = 0;
    Track_Mouse(event);
    Get_Mouse_Pos(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(300, 200));
    event.Kind = platform::Input_Event_Kind::Mouse_Leave;
    Track_Mouse(event);
    Get_Mouse_Pos(x, y);
    // Leaving the window sets the position to -1, -1, the off-screen value other tests use.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1, -1));
}

}  // namespace
}  // namespace vantorex
