/*
 * Checks Headless_Device, a render device that keeps Direct3D 7 style state and records draws. The
 * tests read back its default and newly set render, texture stage, light, transform and viewport
 * state, and check that bad arguments return Direct3D error codes. They also check that scenes do
 * not nest, that a too-small draw records nothing, and that clears stay inside the viewport.
 * Sphere visibility must report which frustum planes a sphere lies wholly outside.
 */
#include "platform/render_device.h"

#include <gtest/gtest.h>

#include "foundation/d3d_math.h"
#include "platform/headless_window.h"

namespace vantorex::platform {
namespace {

// state is declared first so it is built before device, which is handed it along with a 64 x 48
// size.
struct Device_Fixture : testing::Test {
    Headless_Display_State state;
    Headless_Device device{state, 64, 48};
};

TEST_F(Device_Fixture, StartsWithDirect3DDefaultsAndKeepsWhatIsSet) {
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_ZFUNC), D3DCMP_LESSEQUAL);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_CULLMODE), D3DCULL_CCW);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_SRCBLEND), D3DBLEND_ONE);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_DESTBLEND), D3DBLEND_ZERO);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_LIGHTING), 1u);
    EXPECT_EQ(device.Get_Texture_Stage_State(0, D3DTSS_COLOROP), D3DTOP_MODULATE);
    EXPECT_EQ(device.Get_Texture_Stage_State(0, D3DTSS_ALPHAOP), D3DTOP_SELECTARG1);
    EXPECT_EQ(device.Get_Texture_Stage_State(1, D3DTSS_COLOROP), D3DTOP_DISABLE);
    EXPECT_EQ(device.Get_Texture_Stage_State(0, D3DTSS_ALPHAARG1), D3DTA_TEXTURE);

    EXPECT_EQ(device.Set_Render_State(D3DRENDERSTATE_ALPHAREF, 8), D3D_OK);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_ALPHAREF), 8u);
    // Out-of-range arguments are refused with an error code rather than stored: an unknown render
    // state, texture stage 2, light index kMax_Lights and a negative light index.
    EXPECT_EQ(device.Set_Render_State(static_cast<D3DRENDERSTATETYPE>(5000), 1), E_INVALIDARG);
    EXPECT_EQ(device.Set_Texture_Stage_State(2, D3DTSS_COLOROP, 1), E_INVALIDARG);
    EXPECT_EQ(device.Set_Light(kMax_Lights, D3DLIGHT7{}), D3DERR_LIGHT_SET_FAILED);
    EXPECT_EQ(device.Light_Enable(-1, true), E_INVALIDARG);
    EXPECT_FALSE(device.Light_Enabled(0));
    D3DMATRIX m = IdentityMatrix;
    m.m[3][0] = 5;
    device.Set_Transform(D3DTRANSFORMSTATE_WORLD, m);
    D3DMATRIX back;
    ASSERT_EQ(device.Get_Transform(D3DTRANSFORMSTATE_WORLD, back), D3D_OK);
    EXPECT_EQ(back, m);
    // The viewport is X, Y, width, height, min Z, max Z, so a zero width and a min Z above max Z
    // are both refused.
    EXPECT_EQ(device.Set_Viewport({0, 0, 0, 10, 0, 1}), E_INVALIDARG);
    EXPECT_EQ(device.Set_Viewport({0, 0, 10, 10, 0.5f, 0.2f}), E_INVALIDARG);
}

TEST_F(Device_Fixture, ScenesNestOnceAndDrawsAreChecked) {
    EXPECT_EQ(device.End_Scene(), D3DERR_SCENE_NOT_IN_SCENE);
    EXPECT_EQ(device.Begin_Scene(), D3D_OK);
    EXPECT_EQ(device.Begin_Scene(), D3DERR_SCENE_IN_SCENE);
    EXPECT_EQ(device.End_Scene(), D3D_OK);

    const D3DLVERTEX v[3] = {};
    const std::uint16_t in_range[] = {0, 1, 2}, out_of_range[] = {0, 1, 3};
    EXPECT_EQ(device.Draw_Primitive(static_cast<D3DPRIMITIVETYPE>(9), v, 3), D3DERR_INVALIDPRIMITIVETYPE);
    EXPECT_EQ(device.Draw_Indexed_Primitive(D3DPT_TRIANGLELIST, v, 3, out_of_range, 3), E_INVALIDARG);
    // Two vertices are short of one triangle, so the call succeeds but records nothing, which is
    // why only the indexed draw is counted below.
    EXPECT_EQ(device.Draw_Primitive(D3DPT_TRIANGLELIST, v, 2), D3D_OK);  // too few: nothing drawn
    EXPECT_EQ(device.Draw_Indexed_Primitive(D3DPT_TRIANGLELIST, v, 3, in_range, 3), D3D_OK);
    ASSERT_EQ(device.Draws().size(), 1u);
    EXPECT_EQ(device.Draws()[0].Index_Count, 3);
    EXPECT_EQ(device.Draws()[0].Kind, Vertex_Kind::Pre_Lit);
}

TEST_F(Device_Fixture, ClearFillsTheRectanglesInsideTheViewport) {
    // The viewport covers x 8 to 39 and y 8 to 31, so a clear with no rectangles fills just that
    // and leaves (7, 8) and (40, 32) at 0; the stored colour drops the alpha byte.
    device.Set_Viewport({8, 8, 32, 24, 0, 1});
    device.Clear(nullptr, 0, D3DCLEAR_TARGET, 0xFF112233, 1, 0);
    auto pixels = device.Read_Back();
    EXPECT_EQ(pixels->Pixel(8, 8), 0x112233u);
    EXPECT_EQ(pixels->Pixel(7, 8), 0u);
    EXPECT_EQ(pixels->Pixel(40, 32), 0u);
    const TRect rect{0, 0, 12, 12};
    // The rectangle is cut to the viewport, so only 8 to 11 in each direction turn white.
    device.Clear(&rect, 1, D3DCLEAR_TARGET, 0xFFFFFFFF, 1, 0);
    pixels = device.Read_Back();
    EXPECT_EQ(pixels->Pixel(11, 11), 0xFFFFFFu);
    EXPECT_EQ(pixels->Pixel(4, 4), 0u);  // outside the viewport
}

TEST(Sphere_Visibility, PlanesOfTheViewFrustum) {
    D3DMATRIX view, projection, world = IdentityMatrix;
    ASSERT_EQ(SetViewMatrix(view, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}), D3D_OK);
    // The eye sits at the origin looking along +z, and as the cases show the near and far planes
    // lie at 1 and 1000.
    ASSERT_EQ(SetProjectionMatrix(projection, 1.0471976f, 0.75f, 1, 1000), D3D_OK);
    Headless_Display_State state;
    Headless_Device device(state, 64, 48);
    device.Set_Transform(D3DTRANSFORMSTATE_VIEW, view);
    device.Set_Transform(D3DTRANSFORMSTATE_PROJECTION, projection);
    const struct {
        const char* what;
        D3DVECTOR centre;
        float radius;
        std::uint32_t expected;
    } cases[] = {
        {"ahead", {0, 0, 100}, 1, 0},
        // Behind the eye is outside the near plane and the four sides.
        {"behind the eye", {0, 0, -10}, 1, 0x1F000},
        {"straddling the near plane", {0, 0, 0.5f}, 1, 0},
        {"beyond the far plane", {0, 0, 1100}, 10, D3DSTATUS_CLIPINTERSECTIONBACK},
        {"straddling the far plane", {0, 0, 1005}, 10, 0},
        {"far to the left", {-500, 0, 100}, 1, D3DSTATUS_CLIPINTERSECTIONLEFT},
        {"far to the right", {500, 0, 100}, 1, D3DSTATUS_CLIPINTERSECTIONRIGHT},
        {"far above", {0, 500, 100}, 1, D3DSTATUS_CLIPINTERSECTIONTOP},
        {"large enough to reach in", {-500, 0, 100}, 500, 0},
    };
    // A sphere gets a plane's bit only when it lies wholly beyond that plane: at z = 1100 with
    // radius 10 it is past 1000, while at 1005 it spans 995 to 1015 and counts as visible.
    for (const auto& c : cases) EXPECT_EQ(device.Compute_Sphere_Visibility(c.centre, c.radius), c.expected) << c.what;
    // The centre is in the world transform's space.
    world.m[3][0] = 500;
    // Moving the world 500 along x pushes the centre (0, 0, 100) far right and brings (-500, 0,
    // 100) back onto the view axis.
    device.Set_Transform(D3DTRANSFORMSTATE_WORLD, world);
    EXPECT_EQ(device.Compute_Sphere_Visibility({0, 0, 100}, 1), D3DSTATUS_CLIPINTERSECTIONRIGHT);
    EXPECT_EQ(device.Compute_Sphere_Visibility({-500, 0, 100}, 1), 0u);
}

}  // namespace
}  // namespace vantorex::platform
