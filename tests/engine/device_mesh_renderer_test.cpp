/*
 * Tests a mesh renderer that draws through the DirectX component's render device, and the start
 * and stop of mesh-object and sound components. The first test saves the device state and then
 * changes the world transform, material, texture and blend states through the renderer, checking
 * each one on the device. It then draws one indexed triangle and restores the state, expecting the
 * values StartAll had set. The second test creates its components with the form as owner before
 * the DirectX component exists, and expects StartAll and StopAll to reach them.
 */
#include "engine/device_mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/direct_object.h"
#include "engine/sound_buffer_components.h"

#include "device_fixture.h"
#include "foundation/d3d_math.h"
#include "platform/headless_window.h"

namespace vantorex {
namespace {

using test::Device_Fixture;

TEST_F(Device_Fixture, MeshesDrawOnTheDeviceAndPutItsStatesBack) {
    auto dx = Make();
    dx->StartAll();
    platform::Render_Device& device = *dx->D3DDevice();
    TDevice_Mesh_Renderer renderer(*dx);
    // A 4 by 4 empty texture of 32 bits per pixel; Bind_Texture is expected to place this slot's
    // interface in texture stage 0.
    const int slot = dx->CreateNewSurface("", 0, true, 0, nullptr, TdxSurfaceType::dxstEmptyTexture,
                                          TddSurfaceDimension::sdExact, TdxMemoryType::dxmtAuto, 0, 0, 32, 4, 4);
    // The state is taken here, before any change, because Restore_Mesh_State is expected to bring
    // back this exact state: the identity world, the white material and blending off.
    renderer.Save_Mesh_State();
    D3DMATRIX moved = IdentityMatrix;
    // In the row-vector layout the fourth row holds the translation, so this moves the world 10
    // along z.
    moved.m[3][2] = 10;
    renderer.Set_World_Transform(moved);
    EXPECT_EQ(renderer.World_Transform(), moved);
    renderer.Set_Material(InitMaterial(1, 0, 0, 0.5f));
    renderer.Bind_Texture(slot);
    EXPECT_EQ(device.Get_Texture(0), dx->GetSurfaceInterface(slot));
    // With true the pass is expected to blend additively and alpha-test against 8; the call with
    // false then switches the destination factor to inverse source alpha.
    renderer.Begin_Blended_Pass(true);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_SRCBLEND), D3DBLEND_ONE);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_ALPHATESTENABLE), 1u);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_ALPHAREF), 8u);
    renderer.Begin_Blended_Pass(false);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_DESTBLEND), D3DBLEND_INVSRCALPHA);
    const D3DVERTEX vertices[3] = {};
    const std::uint16_t indices[] = {0, 1, 2};
    // Three zeroed vertices and indices 0, 1, 2 make a single triangle, so the headless device
    // should record exactly one draw.
    renderer.Draw_Indexed_Triangles(vertices, indices);
    const auto& draws = dynamic_cast<platform::Headless_Device&>(device).Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Kind, platform::Vertex_Kind::Lit);
    renderer.Bind_Texture(-1);  // no surface: untextured
    EXPECT_EQ(device.Get_Texture(0), nullptr);

    renderer.Restore_Mesh_State();
    EXPECT_EQ(renderer.World_Transform(), IdentityMatrix);
    EXPECT_EQ(device.Get_Material().diffuse.r, 1.0f);  // StartAll's white material
    EXPECT_EQ(device.Get_Material().diffuse.g, 1.0f);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_SRCBLEND), D3DBLEND_ONE);
    EXPECT_EQ(device.Get_Render_State(D3DRENDERSTATE_ALPHATESTENABLE), 0u);
}

TEST_F(Device_Fixture, MeshObjectAndSoundComponentsStartWithTheComponent) {
    TWDirectObject object(&form);
    TWDirectSoundBuffer sound(&form);
    auto dx = Make();  // sound disabled, as in the game
    dx->StartAll();
    EXPECT_TRUE(object.Constructed());
    EXPECT_FALSE(sound.Active());
    dx->StopAll();
    EXPECT_FALSE(object.Constructed());
}

}  // namespace
}  // namespace vantorex
