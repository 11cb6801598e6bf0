// Light, palette, clipper and input-device components.

#include <gtest/gtest.h>

#include "device_fixture.h"
#include "engine/direct3d_light.h"
#include "engine/input_devices.h"
#include "engine/palette_clipper.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

using test::Device_Fixture;

// Each light takes the smallest slot free among its owner's lights: slot 0, freed by the first
// light, goes to the third, and another owner counts from 0 on its own.
TEST(Light_Component, SlotsAreTheSmallestFreeOnTheOwner) {
    TComponent form;
    auto first = std::make_unique<TWDirect3DLight>(&form);
    TWDirect3DLight second(&form);
    EXPECT_EQ(first->LightIndex(), 0);
    EXPECT_EQ(second.LightIndex(), 1);
    first.reset();
    TWDirect3DLight third(&form);
    EXPECT_EQ(third.LightIndex(), 0);
    TComponent other_form;
    TWDirect3DLight elsewhere(&other_form);
    EXPECT_EQ(elsewhere.LightIndex(), 0);
}

TEST(Light_Component, ColoursAreStoredAsBytesOver256) {
    TWDirect3DLight light;
    EXPECT_EQ(light.Record().dltType, D3DLIGHT_DIRECTIONAL);
    // Channels are stored as byte/256, so the default white holds 255/256 = 0.99609375.
    EXPECT_EQ(light.Record().dcvDiffuse.r, 0.99609375f);
    EXPECT_EQ(light.DiffuseColor(), Make_TColor(254, 254, 254));  // white does not come back whole
    EXPECT_EQ(light.SpecularColor(), 0u);
    EXPECT_EQ(light.Record().dvRange, Default_Light_Range());
    EXPECT_FLOAT_EQ(light.Record().dvRange, 1.8439089e18f);
    light.SetAmbientColor(Make_TColor(128, 64, 0));
    // 128/256 = 0.5 and 64/256 = 0.25, and these come back exactly through AmbientColor.
    EXPECT_EQ(light.Record().dcvAmbient.r, 0.5f);
    EXPECT_EQ(light.Record().dcvAmbient.g, 0.25f);
    EXPECT_EQ(light.AmbientColor(), Make_TColor(128, 64, 0));
}

TEST_F(Device_Fixture, LightsReachTheDeviceWhenStartedAndApplied) {
    TWDirect3DLight light(&form);
    light.Record().dltType = D3DLIGHT_POINT;
    light.Record().dvPosition = {1, 2, 3};
    // Set up before Make, so StartAll applies the light to slot 0 of the new device.
    light.SetLightOn(true);
    auto dx = Make();
    dx->StartAll();
    ASSERT_TRUE(light.Active());
    platform::Render_Device& device = *dx->D3DDevice();
    D3DLIGHT7 record;
    device.Get_Light(0, record);
    EXPECT_EQ(record.dvPosition, (D3DVECTOR{1, 2, 3}));
    EXPECT_TRUE(device.Light_Enabled(0));
    // A new slot is taken only at the next ApplyLight.
    light.SetLightIndex(3);
    // Slot 3 still reads as a default directional record until ApplyLight writes to it.
    device.Get_Light(3, record);
    EXPECT_EQ(record.dltType, D3DLIGHT_DIRECTIONAL);
    light.ApplyLight();
    device.Get_Light(3, record);
    EXPECT_EQ(record.dltType, D3DLIGHT_POINT);
    light.SetLightOn(false);
    // Turning the light off disables its current slot, 3.
    EXPECT_FALSE(device.Light_Enabled(3));
    dx->StopAll();
    EXPECT_FALSE(light.Active());
}

TEST_F(Device_Fixture, PaletteAndClipperStartWithTheComponent) {
    TWDirectDrawPalette palette(&form);
    TWDirectDrawClipper clipper(&form);
    // Entry 200 starts with red 200 and no flags.
    EXPECT_EQ(palette.Entries[200].Red, 200);
    EXPECT_EQ(palette.Entries[200].Flags, 0);
    auto dx = Make();
    dx->StartAll();
    EXPECT_TRUE(palette.Active());
    EXPECT_TRUE(clipper.Active());
    clipper.SetClipperWindow(dx->Window());
    EXPECT_EQ(clipper.ClipperWindow(), dx->Window());
    dx->StopAll();
    EXPECT_FALSE(palette.Active());
    EXPECT_FALSE(clipper.Active());
    // StopAll also clears the clipper's window.
    EXPECT_EQ(clipper.ClipperWindow(), nullptr);
    // Log_From returns the log texts from the StopAll entry on, so the palette's stop is shown to
    // happen within it.
    const auto texts = Log_From("TDirectX.StopAll");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "TDirectDrawPalette.Stopped"), texts.end());
}

TEST_F(Device_Fixture, PaletteWithoutDisplayObjectsRaises) {
    // The driver will not open, so no DirectDraw object exists for the palette.
    platform.Drivers[0].Opens = false;
    auto dx = Make();
    dx->ExceptionIgnore = true;
    TWDirectDrawPalette palette;
    EXPECT_THROW(palette.Start(*dx), Game_Error);
    // LastError holds the location and the reason, split by \r.
    EXPECT_EQ(dx->LastError(), "TDirectDraw.CreatePalette\rNo DirectDraw object");
    EXPECT_FALSE(palette.Active());
}

TEST(Input_Component, CooperativeFlags) {
    TWDirectInputKeyboard keyboard;
    const struct {
        std::uint8_t set;
        std::uint32_t flags;
    } cases[] = {{diBACKGROUND, 10}, {0, 6}, {diEXCLUSIVE, 5}, {diEXCLUSIVE | diBACKGROUND, 9}};
    for (const auto& c : cases) {
        keyboard.diCoopFlags = c.set;
        EXPECT_EQ(keyboard.CoopLevelFlags(), c.flags) << int(c.set);
    }
    EXPECT_EQ(TWDirectInputMouse().diCoopFlags, diBACKGROUND);
}

TEST_F(Device_Fixture, InputDevicesStartWithTheComponent) {
    TWDirectInputMouse mouse(&form);
    mouse.Relative = true;
    TWDirectInputKeyboard keyboard(&form);
    TWDirectInputJoystick joystick(&form);
    auto dx = Make();
    dx->DisableDirectInput = false;
    dx->StartAll();
    EXPECT_TRUE(mouse.Active());
    EXPECT_TRUE(keyboard.Active());
    EXPECT_FALSE(joystick.Active());  // none plugged in: no error
    // The platform journal shows that the relative mouse was set up and that a cooperative level
    // of 10 was requested.
    EXPECT_TRUE(Journal_Has("mouse relative"));
    EXPECT_TRUE(Journal_Has("input cooperative 10"));
    // The keyboard polls with no key held.
    EXPECT_TRUE(keyboard.Poll());
    EXPECT_FALSE(keyboard.Key_Down('A'));
    EXPECT_FALSE(joystick.Poll());
    dx->StopAll();
    EXPECT_FALSE(mouse.Active());
    EXPECT_FALSE(keyboard.HasDevice());

    // With a joystick present, the next StartAll activates it.
    platform.Display.Joystick_Present = true;
    dx->StartAll();
    EXPECT_TRUE(joystick.Active());
    EXPECT_TRUE(joystick.Poll());
}

TEST_F(Device_Fixture, InputFailuresStopTheDeviceAndRaise) {
    const struct {
        const char* failing;
        std::string error;
    } cases[] = {
        {"keyboard", "TDirectInputKeyboard.Start\rNo keyboard"},
        {"acquire", "TDirectInputDevice.Acquire\rNot acquired"},
    };
    for (const auto& c : cases) {
        // Failing names the step the platform makes fail: creating the keyboard, or acquiring it.
        platform.Display.Failing = {c.failing};
        auto dx = Make();
        dx->ExceptionIgnore = true;
        TWDirectInputKeyboard keyboard;
        try {
            keyboard.Start(*dx);
            ADD_FAILURE() << c.failing;
        } catch (const Game_Error& error) {
            // The thrown text is location, \r and reason, and the keyboard is left inactive with
            // no device.
            EXPECT_EQ(error.what(), c.error);
        }
        EXPECT_FALSE(keyboard.Active());
        EXPECT_FALSE(keyboard.HasDevice());
    }
}

}  // namespace
}  // namespace vantorex
