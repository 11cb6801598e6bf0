// The window's gamma ramp on a real display: where the display takes no
// ramp (most X servers with TrueColor visuals, Wayland) the present darkens
// the picture to the ramp's level instead; a restore gives back the
// display's own ramp and the picture as drawn, and the window keeps drawing
// through all of it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/d3d_math.h"

#include "platform/game_window.h"
#include "platform/sdl_window.h"
#include "support/display_window.h"

namespace vantorex {
namespace {

platform::Gamma_Table Level(double light) {
    platform::Gamma_Table table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint16_t>(i * 257 * light);
    return table;
}

TEST(Display_Gamma_Ramp, ARampIsShownByTheDisplayOrByThePresentAndRestored) {
    platform::Sdl_Platform sdl(true);
    std::string reason;
    auto window = test::Open_Test_Window(sdl, 64, 48, reason);
    if (!window) GTEST_SKIP() << reason;
    const platform::Gamma_Table half = Level(0.5);
    const bool taken = window->Set_Gamma_Ramp(half, half, half);
    EXPECT_TRUE(taken) << "the display's ramp, or the present's own darkening";
    auto* sdl_window = dynamic_cast<platform::Sdl_Window*>(window.get());
    ASSERT_TRUE(sdl_window);
    // Where the display refused, the present shows the picture at the
    // ramp's level; otherwise at full light, the display doing the rest.
    const float light = sdl_window->Present_Light();
    EXPECT_TRUE(std::abs(light - 0.5f) < 0.01f || light == 1.0f) << light;
    window->Restore_Gamma();
    EXPECT_EQ(sdl_window->Present_Light(), 1.0f) << "restored: the picture as drawn";
    EXPECT_TRUE(window->Set_Gamma_Ramp(half, half, half));
    window->Restore_Gamma();  // a second restore changes nothing
    std::string error;
    // Presented darkened and then restored: the window draws on.
    auto target = window->Create_Render_Target(64, 48, error);
    ASSERT_TRUE(target) << error;
    auto device = window->Create_Device(*target, error);
    ASSERT_TRUE(device) << error;
    EXPECT_TRUE(window->Present(*target, {0, 0, 64, 48}, {0, 0, 64, 48}, error)) << error;
    window->Restore_Gamma();
    EXPECT_TRUE(window->Present(*target, {0, 0, 64, 48}, {0, 0, 64, 48}, error)) << error;
}

std::vector<D3DLVERTEX> Quad(D3DCOLOR colour) {
    return {MakeLitVertex(-1, -1, 0.5f, colour, 0, 0, 0), MakeLitVertex(-1, 1, 0.5f, colour, 0, 0, 0),
            MakeLitVertex(1, -1, 0.5f, colour, 0, 0, 0), MakeLitVertex(1, 1, 0.5f, colour, 0, 0, 0)};
}

TEST(Display_Gamma_Ramp, ThePresentsOwnDarkeningLeavesTheDeviceDrawingAsBefore) {
    platform::Sdl_Platform sdl(true);
    std::string reason;
    auto window = test::Open_Test_Window(sdl, 64, 48, reason);
    if (!window) GTEST_SKIP() << reason;
    auto& sdl_window = dynamic_cast<platform::Sdl_Window&>(*window);
    sdl_window.Prefer_Present_Gamma(true);
    const platform::Gamma_Table quarter = Level(0.25);
    ASSERT_TRUE(window->Set_Gamma_Ramp(quarter, quarter, quarter));
    EXPECT_NEAR(sdl_window.Present_Light(), 0.25f, 0.01f);
    std::string error;
    auto target = window->Create_Render_Target(64, 48, error);
    ASSERT_TRUE(target) << error;
    auto device = window->Create_Device(*target, error);
    ASSERT_TRUE(device) << error;
    device->Set_Render_State(D3DRENDERSTATE_LIGHTING, 0);
    const auto red = Quad(0xFFFF0000), green = Quad(0xFF00FF00);
    device->Draw_Primitive(D3DPT_TRIANGLESTRIP, red.data(), 4);
    ASSERT_TRUE(window->Present(*target, {0, 0, 64, 48}, {0, 0, 64, 48}, error)) << error;
    // The darkening touched only what the window showed: the picture keeps
    // its colours and the next drawing lands as the device's state says.
    EXPECT_EQ(device->Read_Back()->Pixel(32, 24), 0xFF0000u);
    device->Draw_Primitive(D3DPT_TRIANGLESTRIP, green.data(), 4);
    EXPECT_EQ(device->Read_Back()->Pixel(32, 24), 0x00FF00u);
    device->Back_Buffer().Fill_Rect({0, 0, 8, 8}, 0x0000FF);
    EXPECT_EQ(device->Read_Back()->Pixel(4, 4), 0x0000FFu);
}

}  // namespace
}  // namespace vantorex
