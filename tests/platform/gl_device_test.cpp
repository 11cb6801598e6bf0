#include "platform/gl_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "foundation/d3d_math.h"
#include "platform/sdl_window.h"
#include "support/display_window.h"

extern "C" const char* __lsan_default_suppressions() { return Vantorex_Driver_Leak_Suppressions(); }

namespace vantorex::platform {
namespace {

constexpr int kW = 256, kH = 192;

struct Rgb {
    int r, g, b;
};

Rgb Split(std::uint32_t pixel) {
    return {static_cast<int>((pixel >> 16) & 255), static_cast<int>((pixel >> 8) & 255), static_cast<int>(pixel & 255)};
}

// Probe within a tolerance: rasterisers may round differently by a step.
::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    const Rgb a = Split(actual), e = Split(expected);
    if (std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance)
        return ::testing::AssertionSuccess();
    char text[80];
    std::snprintf(text, sizeof text, "pixel %06X, expected %06X", actual & 0xFFFFFF, expected & 0xFFFFFF);
    return ::testing::AssertionFailure() << text;
}

// A quad in clip space (identity transforms): x, y in -1..1, depth z in 0..1,
// drawn as a clockwise (front-facing) strip.
std::vector<D3DLVERTEX> Quad(float x0, float y0, float x1, float y1, float z, D3DCOLOR color) {
    return {MakeLitVertex(x0, y0, z, color, 0, 0, 1), MakeLitVertex(x0, y1, z, color, 0, 0, 0),
            MakeLitVertex(x1, y0, z, color, 0, 1, 1), MakeLitVertex(x1, y1, z, color, 0, 1, 0)};
}

struct Gl_Fixture : testing::Test {
    Sdl_Platform sdl{true};
    std::unique_ptr<Game_Window> window;
    std::unique_ptr<Render_Target> target;
    std::unique_ptr<Render_Device> device;

    void SetUp() override {
        std::string reason;
        window = test::Open_Test_Window(sdl, kW, kH, reason);
        if (!window) GTEST_SKIP() << "No display: " << reason;
        target = window->Create_Render_Target(kW, kH, reason);
        ASSERT_TRUE(target) << reason;
        ASSERT_TRUE(target->Attach_Depth({24, 8}, reason)) << reason;
        New_Device();
    }
    void New_Device() {
        device.reset();
        std::string reason;
        device = window->Create_Device(*target, reason);
        ASSERT_TRUE(device) << reason;
        // The game's defaults for pre-lit drawing.
        device->Set_Render_State(D3DRENDERSTATE_LIGHTING, 0);
        device->Clear(nullptr, 0, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
    }
    void TearDown() override {
        device.reset();
        target.reset();
        window.reset();
    }
    void Draw(const std::vector<D3DLVERTEX>& v) {
        ASSERT_EQ(device->Draw_Primitive(D3DPT_TRIANGLESTRIP, v.data(), static_cast<int>(v.size())), D3D_OK);
    }
    std::uint32_t At(int x, int y) { return device->Read_Back()->Pixel(x, y); }
    Gl_Device& Gl() { return dynamic_cast<Gl_Device&>(*device); }
    // Pixels of the target unlike the CPU surface's.
    int Unlike(const Pixel_Surface& cpu) {
        auto gl = device->Read_Back();
        int differences = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if ((gl->Pixel(x, y) & 0xFFFFFF) != (cpu.Pixel(x, y) & 0xFFFFFF)) ++differences;
        return differences;
    }
    Canvas_Target& Back_Buffer() { return device->Back_Buffer(); }
    // The game's Trebuchet MS at 16 points; null, and the test failed, when
    // it cannot be read.
    const Font* Trebuchet_16() {
        std::string error;
        if (!fonts.Add_Font_File(VANTOREX_SOURCE_DIR "/content/Fonts/trebuc.ttf", "Trebuchet MS", false, false,
                                 error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        return fonts.Get({"Trebuchet MS", 16, false, false});
    }
    Font_Library fonts;
};

TEST_F(Gl_Fixture, ClearFillsTheViewportAndReadsBackTopDown) {
    device->Clear(nullptr, 0, D3DCLEAR_TARGET, 0xFF102030, 1, 0);
    const TRect corner{0, 0, 10, 10};
    device->Clear(&corner, 1, D3DCLEAR_TARGET, 0xFFFF0000, 1, 0);
    auto pixels = device->Read_Back();
    EXPECT_EQ(pixels->Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(pixels->Pixel(9, 9), 0xFF0000u);
    EXPECT_EQ(pixels->Pixel(10, 10), 0x102030u);
    EXPECT_EQ(pixels->Pixel(kW - 1, kH - 1), 0x102030u);
}

TEST_F(Gl_Fixture, PreLitPrimitivesDrawTheirVertexColours) {
    Draw(Quad(-1, -1, 0, 1, 0.5f, 0xFFFF0000));
    // A point on the centre of pixel (192, 48).
    const D3DLVERTEX points[] = {MakeLitVertex(192.5f / 128 - 1, 1 - 48.5f / 96, 0.5f, 0xFF00FF00, 0, 0, 0)};
    device->Draw_Primitive(D3DPT_POINTLIST, points, 1);
    // A line along the centres of row 144: on a row's edge, rasterisers
    // may pick either row.
    const float row_144 = 1 - 144.5f / 96;
    const D3DLVERTEX line[] = {MakeLitVertex(0.1f, row_144, 0.5f, 0xFF0000FF, 0, 0, 0),
                               MakeLitVertex(0.9f, row_144, 0.5f, 0xFF0000FF, 0, 0, 0)};
    device->Draw_Primitive(D3DPT_LINELIST, line, 2);
    const std::uint16_t indices[] = {0, 1, 2};
    const auto tri = Quad(0.1f, 0.1f, 0.3f, 0.3f, 0.5f, 0xFFFFFF00);
    device->Draw_Indexed_Primitive(D3DPT_TRIANGLELIST, tri.data(), 4, indices, 3);
    auto pixels = device->Read_Back();
    EXPECT_TRUE(Near(pixels->Pixel(kW / 4, kH / 2), 0xFF0000));
    EXPECT_TRUE(Near(pixels->Pixel(192, 48), 0x00FF00, 0));
    EXPECT_TRUE(Near(pixels->Pixel(193, 48), 0, 0));
    EXPECT_TRUE(Near(pixels->Pixel(kW * 3 / 4, kH * 3 / 4), 0x0000FF));  // the line
    EXPECT_TRUE(Near(pixels->Pixel(143, 84), 0xFFFF00));  // inside the indexed triangle
    EXPECT_TRUE(Near(pixels->Pixel(164, 69), 0));         // beyond its long side
    EXPECT_TRUE(Near(pixels->Pixel(kW * 3 / 4, kH / 2), 0));
}

TEST_F(Gl_Fixture, CullingFollowsDirect3DWinding) {
    // Counter-clockwise on the screen: culled by the default mode.
    const std::vector<D3DLVERTEX> ccw = {MakeLitVertex(-1, -1, 0.5f, 0xFFFF0000, 0, 0, 0),
                                         MakeLitVertex(1, -1, 0.5f, 0xFFFF0000, 0, 0, 0),
                                         MakeLitVertex(0, 1, 0.5f, 0xFFFF0000, 0, 0, 0)};
    device->Draw_Primitive(D3DPT_TRIANGLELIST, ccw.data(), 3);
    EXPECT_TRUE(Near(At(kW / 2, kH / 2), 0));
    device->Set_Render_State(D3DRENDERSTATE_CULLMODE, D3DCULL_CW);
    device->Draw_Primitive(D3DPT_TRIANGLELIST, ccw.data(), 3);
    EXPECT_TRUE(Near(At(kW / 2, kH / 2), 0xFF0000));
}

TEST_F(Gl_Fixture, DepthTestIsLessOrEqualAndZEnableOffIgnoresIt) {
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0xFF00FF00));
    Draw(Quad(-1, -1, 1, 1, 0.7f, 0xFFFF0000));  // behind
    EXPECT_TRUE(Near(At(10, 10), 0x00FF00));
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0xFF0000FF));  // equal depth passes
    EXPECT_TRUE(Near(At(10, 10), 0x0000FF));
    device->Set_Render_State(D3DRENDERSTATE_ZENABLE, 0);
    Draw(Quad(-1, -1, 1, 1, 0.9f, 0xFFFFFFFF));
    EXPECT_TRUE(Near(At(10, 10), 0xFFFFFF));
    // Without the test nothing was written: the old depth still stands.
    device->Set_Render_State(D3DRENDERSTATE_ZENABLE, 1);
    Draw(Quad(-1, -1, 1, 1, 0.6f, 0xFFFF0000));
    EXPECT_TRUE(Near(At(10, 10), 0xFFFFFF));
}

TEST_F(Gl_Fixture, BlendingAndAlphaTest) {
    device->Set_Render_State(D3DRENDERSTATE_ZENABLE, 0);
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0xFF640000));
    device->Set_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    device->Set_Render_State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    device->Set_Render_State(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0xFF320000));
    EXPECT_TRUE(Near(At(10, 10), 0x960000));
    device->Set_Render_State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device->Set_Render_State(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0x8000FF00));  // half green over (150, 0, 0)
    EXPECT_TRUE(Near(At(10, 10), 0x4B8000, 3));

    device->Set_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
    device->Set_Render_State(D3DRENDERSTATE_ALPHATESTENABLE, 1);
    device->Set_Render_State(D3DRENDERSTATE_ALPHAREF, 8);
    device->Set_Render_State(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    Draw(Quad(-1, -1, 0, 1, 0.5f, 0x070000FF));  // alpha 7: refused
    Draw(Quad(0, -1, 1, 1, 0.5f, 0x080000FF));   // alpha 8: drawn
    EXPECT_TRUE(Near(At(kW / 4, kH / 2), 0x4B8000, 3));
    EXPECT_TRUE(Near(At(kW * 3 / 4, kH / 2), 0x0000FF));
}

TEST_F(Gl_Fixture, TexturedAlphaComesFromTheTextureOnly) {
    Pixel_Surface texture(2, 1, Format_A8R8G8B8());
    texture.Set_Pixel(0, 0, 0x00FF0000);  // transparent red
    texture.Set_Pixel(1, 0, 0xFFFF0000);  // opaque red
    device->Clear(nullptr, 0, D3DCLEAR_TARGET, 0xFF0000FF, 1, 0);
    device->Set_Render_State(D3DRENDERSTATE_ZENABLE, 0);
    device->Set_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    device->Set_Render_State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device->Set_Render_State(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->Set_Texture(0, &texture);
    // The vertices are transparent white: the texture's alpha decides.
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0x00FFFFFF));
    EXPECT_TRUE(Near(At(kW / 8, kH / 2), 0x0000FF));
    EXPECT_TRUE(Near(At(kW * 7 / 8, kH / 2), 0xFF0000));
    // Untextured, the vertex colour and alpha are all there is.
    device->Set_Texture(0, nullptr);
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0xFF00FF00));
    EXPECT_TRUE(Near(At(kW / 8, kH / 2), 0x00FF00));
}

// A texture whose picture changed in one texel off its first row and
// column shows that texel anew and keeps the others.
TEST_F(Gl_Fixture, ATextureChangedInOneTexelShowsItAndKeepsTheRest) {
    Pixel_Surface texture(4, 2, Format_A8R8G8B8());
    texture.Fill(0xFF0000FF);
    device->Set_Render_State(D3DRENDERSTATE_ZENABLE, 0);
    device->Set_Texture(0, &texture);
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0xFFFFFFFF));
    texture.Set_Pixel(2, 1, 0xFFFF0000);
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0xFFFFFFFF));
    // Texel (2, 1) lies in the third quarter across, the lower half.
    EXPECT_TRUE(Near(At(kW * 5 / 8, kH * 3 / 4), 0xFF0000));
    EXPECT_TRUE(Near(At(kW * 5 / 8, kH / 4), 0x0000FF));
    EXPECT_TRUE(Near(At(kW * 3 / 8, kH * 3 / 4), 0x0000FF));
    EXPECT_TRUE(Near(At(kW * 7 / 8, kH * 3 / 4), 0x0000FF));
}

TEST_F(Gl_Fixture, PointLightLightsInWorldSpace) {
    device->Set_Render_State(D3DRENDERSTATE_LIGHTING, 1);
    device->Set_Render_State(D3DRENDERSTATE_AMBIENT, 0);
    D3DMATRIX view, projection;
    ASSERT_EQ(SetViewMatrix(view, {0, 0, -5}, {0, 0, 0}, {0, 1, 0}), D3D_OK);
    ASSERT_EQ(SetProjectionMatrix(projection, 1.0f, float(kH) / kW, 1, 100), D3D_OK);
    device->Set_Transform(D3DTRANSFORMSTATE_VIEW, view);
    device->Set_Transform(D3DTRANSFORMSTATE_PROJECTION, projection);
    D3DMATERIAL7 material = InitMaterial(1.0f, 0.5f, 0.25f, 1.0f);
    device->Set_Material(material);
    D3DLIGHT7 light;
    light.dltType = D3DLIGHT_POINT;
    light.dcvDiffuse = {1, 1, 1, 1};
    light.dvPosition = {0, 0, -10};
    light.dvAttenuation0 = 1;
    light.dvRange = 1e18f;
    device->Set_Light(0, light);
    device->Light_Enable(0, true);
    // A quad in the z = 0 plane, its normal toward the camera.
    const D3DVECTOR n{0, 0, -1};
    const D3DVERTEX quad[] = {MakeVertex({-1, -1, 0}, n, 0, 0), MakeVertex({-1, 1, 0}, n, 0, 0),
                              MakeVertex({1, -1, 0}, n, 0, 0), MakeVertex({1, 1, 0}, n, 0, 0)};
    device->Draw_Primitive(D3DPT_TRIANGLESTRIP, quad, 4);
    EXPECT_TRUE(Near(At(kW / 2, kH / 2), 0xFF8040, 3));
    // The same light behind the quad leaves it dark.
    light.dvPosition = {0, 0, 10};
    device->Set_Light(0, light);
    device->Clear(nullptr, 0, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
    device->Draw_Primitive(D3DPT_TRIANGLESTRIP, quad, 4);
    EXPECT_TRUE(Near(At(kW / 2, kH / 2), 0x000000));
    // Ambient light on the material's ambient colour.
    device->Set_Render_State(D3DRENDERSTATE_AMBIENT, 0xFF808080);
    device->Draw_Primitive(D3DPT_TRIANGLESTRIP, quad, 4);
    EXPECT_TRUE(Near(At(kW / 2, kH / 2), 0x804020, 3));
}

TEST_F(Gl_Fixture, TwoDOverThreeDKeepsDepthAndStates) {
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0xFF00FF00));
    Pixel_Surface cell(8, 8);
    cell.Fill(0xFF00FF);
    cell.Fill_Rect({4, 0, 8, 8}, 0x0000FF);
    cell.Set_Color_Key(0xFF00FF);
    Back_Buffer().Blit({10, 10, 18, 18}, cell, cell.Bounds(), true);
    Back_Buffer().Fill_Rect({40, 40, 50, 50}, 0xFFFFFF);
    EXPECT_TRUE(Near(At(11, 12), 0x00FF00, 0));  // key shows the 3D below
    EXPECT_TRUE(Near(At(15, 12), 0x0000FF, 0));
    // 3D again: the depth of the first pass still holds under the 2D.
    Draw(Quad(-1, -1, 1, 1, 0.7f, 0xFFFF0000));
    EXPECT_TRUE(Near(At(45, 45), 0xFFFFFF, 0));
    EXPECT_TRUE(Near(At(100, 100), 0x00FF00, 0));
    Draw(Quad(-1, -1, 1, 1, 0.3f, 0xFFFF0000));
    EXPECT_TRUE(Near(At(45, 45), 0xFF0000, 0));
    EXPECT_EQ(device->Get_Render_State(D3DRENDERSTATE_ZENABLE), 1u);
}

// Small unlit draws are held back and drawn together; whatever comes between
// them must still see them drawn in order.
TEST_F(Gl_Fixture, HeldBackDrawsKeepTheirOrderAndPictures) {
    Pixel_Surface red(1, 1), green(1, 1);
    red.Set_Pixel(0, 0, 0xFF0000);
    green.Set_Pixel(0, 0, 0x00FF00);
    device->Set_Render_State(D3DRENDERSTATE_ZENABLE, 0);
    const auto textured = [&](const Pixel_Surface* surface, float x0, float x1) {
        device->Set_Texture(0, surface);
        Draw(Quad(x0, -1, x1, 1, 0.5f, 0xFFFFFFFF));
    };

    // Opaque quads of two pictures over each other: the last one drawn shows.
    const long long before = Gl().Context_Draws();
    textured(&red, -1, 1);
    textured(&green, -1, 1);
    textured(&red, -1, 0);
    EXPECT_TRUE(Near(At(kW / 4, kH / 2), 0xFF0000, 0));
    EXPECT_TRUE(Near(At(kW * 3 / 4, kH / 2), 0x00FF00, 0));
    EXPECT_EQ(Gl().Context_Draws() - before, 3);

    // A 2D fill between held-back draws lands between them.
    textured(&red, -1, 1);
    Back_Buffer().Fill_Rect({0, 0, kW, kH}, 0x0000FF);
    EXPECT_TRUE(Near(At(kW / 2, kH / 2), 0x0000FF, 0));

    // Additive quads of two pictures, interleaved, sum up and go as one draw
    // per picture.
    device->Clear(nullptr, 0, D3DCLEAR_TARGET, 0, 1, 0);
    device->Set_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    device->Set_Render_State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    device->Set_Render_State(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    const long long additive = Gl().Context_Draws();
    for (int i = 0; i < 4; ++i) textured(i % 2 ? &green : &red, -1 + 0.5f * i, -0.5f + 0.5f * i);
    textured(&red, -1, 1);
    EXPECT_TRUE(Near(At(kW / 16, kH / 2), 0xFF0000, 0));
    EXPECT_TRUE(Near(At(kW * 3 / 8, kH / 2), 0xFFFF00, 0));
    EXPECT_EQ(Gl().Context_Draws() - additive, 2);

    // A picture changed between held-back draws: the earlier quads keep the
    // picture they were drawn with.
    device->Clear(nullptr, 0, D3DCLEAR_TARGET, 0, 1, 0);
    Pixel_Surface changing(1, 1);
    changing.Set_Pixel(0, 0, 0xFF0000);
    textured(&changing, -1, 0);
    changing.Set_Pixel(0, 0, 0x0000FF);
    changing.Mark_Changed();
    textured(&changing, 0, 1);
    EXPECT_TRUE(Near(At(kW / 4, kH / 2), 0xFF0000, 0));
    EXPECT_TRUE(Near(At(kW * 3 / 4, kH / 2), 0x0000FF, 0));
}

// Held-back triangles whose corners share a colour may be shaded flat; those
// whose corners differ keep the blend between them: the same pixels as the
// draws sent one by one.
TEST_F(Gl_Fixture, HeldBackDrawsKeepTheBlendBetweenCornerColours) {
    Pixel_Surface white(1, 1), grey(1, 1);
    white.Set_Pixel(0, 0, 0xFFFFFF);
    grey.Set_Pixel(0, 0, 0x808080);
    device->Set_Render_State(D3DRENDERSTATE_ZENABLE, 0);
    device->Set_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    device->Set_Render_State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    device->Set_Render_State(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    const auto draw = [&] {
        device->Clear(nullptr, 0, D3DCLEAR_TARGET, 0, 1, 0);
        const long long before = Gl().Context_Draws();
        device->Set_Texture(0, &grey);
        Draw(Quad(-1, -1, 0, 1, 0.5f, 0xFF40C020));
        // Red on the left edge, blue on the right.
        auto shaded = Quad(0, -1, 1, 1, 0.5f, 0xFFFF0000);
        shaded[2].color = shaded[3].color = 0xFF0000FF;
        device->Set_Texture(0, &white);
        Draw(shaded);
        auto pixels = device->Read_Back();
        return std::pair{pixels, Gl().Context_Draws() - before};
    };
    Gl().Set_Batching(false);
    const auto [alone, draws_alone] = draw();
    Gl().Set_Batching(true);
    const auto [held, draws_held] = draw();
    EXPECT_EQ(draws_alone, 2);
    EXPECT_EQ(draws_held, 2);  // one per picture
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 5) ASSERT_TRUE(Near(held->Pixel(x, y), alone->Pixel(x, y), 1)) << x << ", " << y;
    const Rgb middle = Split(held->Pixel(kW * 3 / 4, kH / 2));
    EXPECT_NEAR(middle.r, 128, 8);
    EXPECT_NEAR(middle.b, 128, 8);
    EXPECT_TRUE(Near(held->Pixel(kW / 4, kH / 2), 0x206010));
}

// A held-back draw made after the view or the viewport changed is drawn
// under its own, not under those of the draws held before it, even when
// every other state stays the same.
TEST_F(Gl_Fixture, HeldBackDrawsFollowTheViewAndViewportTheyWereMadeUnder) {
    device->Set_Render_State(D3DRENDERSTATE_ZENABLE, 0);
    device->Set_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    device->Set_Render_State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    device->Set_Render_State(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    const D3DVIEWPORT7 whole = device->Get_Viewport();
    D3DMATRIX moved = IdentityMatrix;
    moved.m[3][0] = 1;  // half the screen to the right
    D3DVIEWPORT7 right_half = whole;
    right_half.dwX = kW / 2;
    right_half.dwWidth = kW / 2;
    const struct {
        const char* what;
        std::function<void()> change, undo;
    } changes[] = {
        {"view", [&] { device->Set_Transform(D3DTRANSFORMSTATE_VIEW, moved); },
         [&] { device->Set_Transform(D3DTRANSFORMSTATE_VIEW, IdentityMatrix); }},
        {"viewport", [&] { device->Set_Viewport(right_half); }, [&] { device->Set_Viewport(whole); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        device->Clear(nullptr, 0, D3DCLEAR_TARGET, 0, 1, 0);
        // The left half of the screen, then what the change makes of it.
        Draw(Quad(-1, -1, 0, 1, 0.5f, 0xFFFF0000));
        change.change();
        Draw(Quad(-1, -1, 0, 1, 0.5f, 0xFF00FF00));
        change.undo();
        EXPECT_TRUE(Near(At(kW / 8, kH / 2), 0xFF0000, 0));
        EXPECT_TRUE(Near(At(kW * 5 / 8, kH / 2), 0x00FF00, 0));
    }
}

// A mesh's vertices drawn from the buffer kept under its name look the same
// as drawn from memory; the buffer is made once per name.
TEST_F(Gl_Fixture, KeptVerticesDrawLikeVerticesFromMemory) {
    Gl().Set_Batching(false);  // each mesh drawn on its own
    device->Set_Render_State(D3DRENDERSTATE_LIGHTING, 1);
    device->Set_Render_State(D3DRENDERSTATE_AMBIENT, 0xFFFFFFFF);
    device->Set_Material(InitMaterial(0.2f, 0.6f, 1.0f, 1.0f));
    const D3DVECTOR n{0, 0, -1};
    const D3DVERTEX left[] = {MakeVertex({-1, -1, 0.5f}, n, 0, 0), MakeVertex({-1, 1, 0.5f}, n, 0, 0),
                              MakeVertex({0, -1, 0.5f}, n, 0, 0), MakeVertex({0, 1, 0.5f}, n, 0, 0)};
    const std::uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    ASSERT_EQ(device->Draw_Indexed_Primitive(D3DPT_TRIANGLELIST, left, 4, indices, 6), D3D_OK);
    const std::uint32_t from_memory = At(kW / 4, kH / 2);
    EXPECT_TRUE(Near(from_memory, 0x3399FF, 2));

    device->Clear(nullptr, 0, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
    const std::uint64_t name = New_Vertex_Buffer_Name();
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(device->Draw_Kept_Primitive(D3DPT_TRIANGLELIST, left, 4, indices, 6, name), D3D_OK);
    EXPECT_TRUE(Near(At(kW / 4, kH / 2), from_memory, 0));
    EXPECT_TRUE(Near(At(kW * 3 / 4, kH / 2), 0, 0));
    EXPECT_EQ(Gl().Kept_Buffers(), 1u);
    // Another mesh, another buffer; bad indices are refused as ever.
    D3DVERTEX right[4];
    for (int i = 0; i < 4; ++i) right[i] = left[i], right[i].x += 1;
    ASSERT_EQ(device->Draw_Kept_Primitive(D3DPT_TRIANGLELIST, right, 4, indices, 6, New_Vertex_Buffer_Name()), D3D_OK);
    EXPECT_TRUE(Near(At(kW * 3 / 4, kH / 2), from_memory, 0));
    EXPECT_EQ(Gl().Kept_Buffers(), 2u);
    const std::uint16_t outside[] = {0, 1, 4};
    EXPECT_EQ(device->Draw_Kept_Primitive(D3DPT_TRIANGLELIST, left, 4, outside, 3, name), E_INVALIDARG);
}

// Opaque meshes are held back and drawn once per picture and material, in
// world space: tilted and stretched by their world transforms, lit by a
// light, the picture is the one drawn mesh by mesh.
TEST_F(Gl_Fixture, HeldMeshesDrawPerPictureAndMaterialAsAlone) {
    Pixel_Surface picture(1, 1);
    picture.Set_Pixel(0, 0, 0x80FF40);
    device->Set_Render_State(D3DRENDERSTATE_LIGHTING, 1);
    device->Set_Render_State(D3DRENDERSTATE_AMBIENT, 0xFF202020);
    D3DLIGHT7 light;
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {1, 1, 1, 1};
    light.dvDirection = {0.3f, 0, 1};
    device->Set_Light(0, light);
    device->Light_Enable(0, true);
    const D3DVECTOR n{0, 0, -1};
    const D3DVERTEX square[] = {MakeVertex({-0.1f, -0.3f, 0}, n, 0, 0), MakeVertex({-0.1f, 0.3f, 0}, n, 0, 0),
                                MakeVertex({0.1f, -0.3f, 0}, n, 0, 0), MakeVertex({0.1f, 0.3f, 0}, n, 0, 0)};
    const std::uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    const D3DMATERIAL7 materials[] = {InitMaterial(1, 0.5f, 0.25f, 1), InitMaterial(0.3f, 0.9f, 1, 1)};
    const auto draw_all = [&](bool held) {
        Gl().Set_Batching(held);
        device->Clear(nullptr, 0, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
        const long long before = Gl().Context_Draws();
        for (int i = 0; i < 6; ++i) {
            // Stretched unevenly, then turned about y: the normals need the
            // inverse transpose to come out as the fixed pipeline has them.
            D3DMATRIX stretch, turn, world;
            MakeScaleMatrix(stretch, 1.0f + 0.4f * float(i % 3), 1, 0.5f);
            RotationMatrixY(turn, -0.5f + 0.2f * float(i));
            MatrixMultiply(turn, stretch, world);
            world.m[3][0] = -0.75f + 0.3f * float(i);
            world.m[3][2] = 0.5f;
            device->Set_Transform(D3DTRANSFORMSTATE_WORLD, world);
            device->Set_Material(materials[i % 2]);
            device->Set_Texture(0, i / 3 == 0 ? nullptr : &picture);
            EXPECT_EQ(device->Draw_Kept_Primitive(D3DPT_TRIANGLELIST, square, 4, indices, 6, 1000 + i % 2), D3D_OK);
        }
        auto pixels = device->Read_Back();
        return std::pair{pixels, Gl().Context_Draws() - before};
    };
    const auto [alone, alone_draws] = draw_all(false);
    const auto [held, held_draws] = draw_all(true);
    int differing = 0, lit = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (alone->Pixel(x, y) != 0) ++lit;
            if (!Near(held->Pixel(x, y), alone->Pixel(x, y), 2)) ++differing;
        }
    EXPECT_GT(lit, kW * kH / 10);
    // Corners placed on the CPU may round to the neighbouring pixel at an
    // edge, never more.
    EXPECT_LT(differing, 40) << "of " << lit << " lit pixels";
    EXPECT_EQ(alone_draws, 6);
    EXPECT_EQ(held_draws, 4);  // two materials, each with and without the picture
    device->Set_Transform(D3DTRANSFORMSTATE_WORLD, IdentityMatrix);
}

// A held mesh may go before blended draws that came earlier only where they
// do not meet: one drawn behind an earlier additive quad still covers it, as
// the quad wrote no depth; elsewhere the meshes are drawn together.
TEST_F(Gl_Fixture, HeldMeshesWaitForEarlierBlendedDrawsTheyCover) {
    device->Set_Render_State(D3DRENDERSTATE_AMBIENT, 0xFFFFFFFF);
    const D3DVECTOR n{0, 0, -1};
    const auto mesh = [&](float x0, float x1, float z, float grey) {
        device->Set_Render_State(D3DRENDERSTATE_LIGHTING, 1);
        device->Set_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
        device->Set_Render_State(D3DRENDERSTATE_ZWRITEENABLE, 1);
        device->Set_Material(InitMaterial(grey, grey, grey, 1));
        const D3DVERTEX v[] = {MakeVertex({x0, -1, z}, n, 0, 0), MakeVertex({x0, 1, z}, n, 0, 0),
                               MakeVertex({x1, -1, z}, n, 0, 0), MakeVertex({x1, 1, z}, n, 0, 0)};
        const std::uint16_t indices[] = {0, 1, 2, 2, 1, 3};
        EXPECT_EQ(device->Draw_Indexed_Primitive(D3DPT_TRIANGLELIST, v, 4, indices, 6), D3D_OK);
    };
    Pixel_Surface white(1, 1);
    white.Set_Pixel(0, 0, 0xFFFFFF);
    const auto glow = [&](float x0, float x1) {
        device->Set_Render_State(D3DRENDERSTATE_LIGHTING, 0);
        device->Set_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
        device->Set_Render_State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
        device->Set_Render_State(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
        device->Set_Render_State(D3DRENDERSTATE_ZWRITEENABLE, 0);
        device->Set_Texture(0, &white);
        Draw(Quad(x0, -1, x1, 1, 0.2f, 0xFF0000C0));
        device->Set_Texture(0, nullptr);
    };
    const auto frame = [&](bool held) {
        Gl().Set_Batching(held);
        device->Clear(nullptr, 0, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
        const long long before = Gl().Context_Draws();
        mesh(-1, -0.75f, 0.5f, 0.25f);
        glow(-0.5f, 0);              // in front of the mesh after next
        mesh(0.5f, 1, 0.5f, 0.25f);  // far from the glow: joins the first
        mesh(-0.5f, 0, 0.8f, 0.5f);  // covers the glow: it wrote no depth
        glow(0.5f, 0.75f);           // over the second mesh, added after it
        auto pixels = device->Read_Back();
        return std::pair{pixels, Gl().Context_Draws() - before};
    };
    const auto [alone, alone_draws] = frame(false);
    const auto [held, held_draws] = frame(true);
    for (const int x : {kW / 16, kW * 3 / 8, kW * 13 / 16, kW * 15 / 16}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(held->Pixel(x, kH / 2), alone->Pixel(x, kH / 2), 1));
    }
    EXPECT_TRUE(Near(held->Pixel(kW * 3 / 8, kH / 2), 0x808080));   // the mesh, not the glow
    EXPECT_TRUE(Near(held->Pixel(kW * 13 / 16, kH / 2), 0x4040FF));  // the glow on the mesh
    EXPECT_EQ(alone_draws, 5);
    EXPECT_EQ(held_draws, 4);
}

TEST_F(Gl_Fixture, TwoDMatchesTheCpuSurfaceExactly) {
    Pixel_Surface cpu(kW, kH);
    Surface_Canvas cpu_canvas(cpu);
    Pixel_Surface cell(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) cell.Set_Pixel(x, y, (x + y) % 3 == 0 ? 0xFF00FF : 0x10203 * (x * 16 + y));
    cell.Set_Color_Key(0xFF00FF);
    for (Canvas_Target* canvas : {static_cast<Canvas_Target*>(&cpu_canvas), &Back_Buffer()}) {
        canvas->Fill_Rect({0, 0, kW, kH}, 0x203040);
        canvas->Fill_Rect({-5, 20, 30, 40}, 0x808000);
        canvas->Blit({50, 50, 66, 66}, cell, cell.Bounds(), true);
        canvas->Blit({70, 50, 86, 66}, cell, cell.Bounds(), false);
        canvas->Blit({kW - 8, kH - 8, kW + 8, kH + 8}, cell, cell.Bounds(), true);  // clipped at the edge
        canvas->Blit({100, 100, 108, 104}, cell, {4, 4, 12, 8}, true);
        canvas->Blit({120, 10, 130, 20}, cell, {-5, -5, 5, 5}, false);  // only the part that exists
    }
    auto gl = device->Read_Back();
    int differences = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((gl->Pixel(x, y) & 0xFFFFFF) != (cpu.Pixel(x, y) & 0xFFFFFF)) ++differences;
    EXPECT_EQ(differences, 0);
}

// A picture with every pixel different, the key colour (magenta) in a
// block of whole tiles, in a block that cuts tiles, and in single pixels.
Pixel_Surface Keyed_Picture(int width, int height) {
    Pixel_Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.Set_Pixel(x, y, 0x200000u + (static_cast<std::uint32_t>(x) << 8) + y * 3u);
    picture.Fill_Rect({0, 0, 32, 16}, 0xFF00FF);
    picture.Fill_Rect({40, 20, 51, 27}, 0xFF00FF);
    for (int i = 0; i < height; i += 7) picture.Set_Pixel((i * 5) % width, i, 0xFF00FF);
    picture.Set_Color_Key(0xFF00FF);
    return picture;
}

// Pictures drawn pixel for pixel are copied into the target where every
// pixel of a tile shows, drawn with the key left out where some do, and
// not drawn where none does: wherever they land, whatever part is taken,
// the target shows what a CPU surface shows.
TEST_F(Gl_Fixture, PicturesDrawnPixelForPixelMatchTheCpuSurface) {
    Pixel_Surface cpu(kW, kH);
    Surface_Canvas cpu_canvas(cpu);
    const Pixel_Surface picture = Keyed_Picture(70, 45);
    const long long copies = Gl().Textures().Copies();
    for (Canvas_Target* canvas : {static_cast<Canvas_Target*>(&cpu_canvas), &Back_Buffer()}) {
        canvas->Fill_Rect({0, 0, kW, kH}, 0x203040);
        canvas->Blit({10, 10, 80, 55}, picture, picture.Bounds(), true);
        canvas->Blit({90, 10, 160, 55}, picture, picture.Bounds(), false);
        canvas->Blit({-20, 60, 50, 105}, picture, picture.Bounds(), true);        // off the left
        canvas->Blit({kW - 30, -15, kW + 40, 30}, picture, picture.Bounds(), true);  // off the top right
        canvas->Blit({60, kH - 20, 130, kH + 25}, picture, picture.Bounds(), true);  // off the bottom
        canvas->Blit({150, 70, 206, 104}, picture, {5, 3, 61, 37}, true);          // a part cutting tiles
        canvas->Blit({150, 120, 175, 145}, picture, {-5, -5, 20, 20}, true);       // only the part that exists
        canvas->Fill_Rect({12, 12, 20, 20}, 0x00FF00);  // a fill after them stays above them
    }
    EXPECT_EQ(Unlike(cpu), 0);
    EXPECT_GT(Gl().Textures().Copies(), copies) << "shown tiles are copied";
}

// Three ways of drawing a picture (copied opaque, copied keyed, stretched)
// each keep their own texture. A small change sends only its rectangle; a
// clear sends everything; a draw of a part sends only the changes inside
// that part, the rest when a later draw needs it.
TEST_F(Gl_Fixture, AChangedPictureSendsWhatChangedAndShowsIt) {
    struct Way {
        const char* name;
        TRect where;
        bool keyed;
    };
    const Way ways[] = {{"copied", {8, 8, 78, 53}, false},
                        {"keyed", {90, 8, 160, 53}, true},
                        {"stretched", {8, 70, 113, 137}, true}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Pixel_Surface cpu(kW, kH);
        Surface_Canvas cpu_canvas(cpu);
        Pixel_Surface picture = Keyed_Picture(70, 45);
        const auto draw = [&](const TRect& where, const TRect& part) {
            for (Canvas_Target* canvas : {static_cast<Canvas_Target*>(&cpu_canvas), &Back_Buffer()})
                canvas->Blit(where, picture, part, way.keyed);
        };
        cpu.Fill(0x101010);
        Back_Buffer().Fill_Rect({0, 0, kW, kH}, 0x101010);
        draw(way.where, picture.Bounds());
        ASSERT_EQ(Unlike(cpu), 0);

        // A small change after a whole upload: that rectangle and no more.
        long long texels = Gl().Textures().Uploaded_Texels();
        picture.Fill_Rect({20, 10, 25, 13}, 0x00FF00);
        picture.Set_Pixel(22, 30, 0xFF00FF);  // a shown tile with a hole now
        draw(way.where, picture.Bounds());
        EXPECT_EQ(Unlike(cpu), 0);
        EXPECT_EQ(Gl().Textures().Uploaded_Texels() - texels, 5 * 21);

        // Cleared to the key and redrawn: all of it, the tiles' cover anew.
        texels = Gl().Textures().Uploaded_Texels();
        picture.Fill(0xFF00FF);
        picture.Fill_Rect({30, 5, 60, 40}, 0x0000FF);
        picture.Fill_Rect({33, 8, 36, 11}, 0xFF00FF);
        draw(way.where, picture.Bounds());
        EXPECT_EQ(Unlike(cpu), 0);
        EXPECT_EQ(Gl().Textures().Uploaded_Texels() - texels, 70 * 45);

        if (way.where.right - way.where.left != 70) continue;
        // Changes in far corners and the middle; only a middle part drawn.
        texels = Gl().Textures().Uploaded_Texels();
        picture.Set_Pixel(0, 0, 0x00FFFF);
        picture.Set_Pixel(69, 44, 0x00FFFF);
        picture.Fill_Rect({30, 20, 34, 22}, 0xFFFF00);
        const TRect middle{25, 15, 45, 30};
        draw({way.where.left + 25, way.where.top + 15, way.where.left + 45, way.where.top + 30}, middle);
        EXPECT_EQ(Unlike(cpu), 0);
        EXPECT_EQ(Gl().Textures().Uploaded_Texels() - texels, 20 * 15);
        // The corners come when a draw needs them.
        draw(way.where, picture.Bounds());
        EXPECT_EQ(Unlike(cpu), 0);
    }
}

TEST_F(Gl_Fixture, KeyedCopiesAreKeptPerKeyAndRefreshedWhenChanged) {
    Pixel_Surface cell(4, 4);
    cell.Fill(0xFF00FF);
    cell.Fill_Rect({0, 0, 2, 4}, 0x000000);
    cell.Set_Color_Key(0xFF00FF);
    Back_Buffer().Fill_Rect({0, 0, kW, kH}, 0x00FF00);
    const long long before = Gl().Textures().Uploads();
    Back_Buffer().Blit({0, 0, 4, 4}, cell, cell.Bounds(), true);
    cell.Set_Color_Key(0x000000);
    Back_Buffer().Blit({10, 0, 14, 4}, cell, cell.Bounds(), true);
    cell.Set_Color_Key(0xFF00FF);
    Back_Buffer().Blit({20, 0, 24, 4}, cell, cell.Bounds(), true);
    EXPECT_EQ(Gl().Textures().Uploads() - before, 2);  // switching back uploads nothing
    EXPECT_TRUE(Near(At(21, 1), 0x000000, 0));
    EXPECT_TRUE(Near(At(23, 1), 0x00FF00, 0));
    EXPECT_TRUE(Near(At(11, 1), 0x00FF00, 0));
    EXPECT_TRUE(Near(At(13, 1), 0xFF00FF, 0));
    // A changed picture is sent again.
    cell.Fill_Rect({0, 0, 2, 4}, 0x0000FF);
    Back_Buffer().Blit({30, 0, 34, 4}, cell, cell.Bounds(), true);
    EXPECT_TRUE(Near(At(31, 1), 0x0000FF, 0));
}

TEST_F(Gl_Fixture, TextIsDrawnInItsColourInsideItsCell) {
    const Font* font = Trebuchet_16();
    ASSERT_TRUE(font);
    Back_Buffer().Fill_Rect({0, 0, kW, kH}, 0x000000);
    Back_Buffer().Draw_Text(*font, 20, 30, "HHHH", 0xFFFF00);
    Pixel_Surface cpu(kW, kH);
    font->Draw(cpu, 20, 30, "HHHH", 0xFFFF00);
    auto gl = device->Read_Back();
    int lit = 0, outside = 0, far_off = 0;
    const int right = 20 + font->Text_Width("HHHH"), bottom = 30 + font->Cell_Height();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t p = gl->Pixel(x, y);
            const bool inside = x >= 20 && x < right && y >= 30 && y < bottom;
            if (p == 0xFFFF00) ++lit;
            if (p != 0 && !inside) ++outside;
            if (!Near(p, cpu.Pixel(x, y), 2)) ++far_off;
        }
    EXPECT_GT(lit, 40);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(far_off, 0);  // the same glyphs as on a CPU surface
}

// The HUD writes a line, fills a bar, writes the next line: all of it comes
// from one texture (the lines' atlas with its block of full coverage), so
// the run goes to the driver as one draw. When the atlas is full it starts
// again, the quads still waiting drawn first: every line shows as a CPU
// surface shows it.
TEST_F(Gl_Fixture, TextAndFillsGoTogetherAndTheLinesAtlasStartsAgainWhenFull) {
    const Font* font = Trebuchet_16();
    ASSERT_TRUE(font);
    Pixel_Surface cpu(kW, kH);
    Surface_Canvas cpu_canvas(cpu);
    const auto same_picture = [&] {
        auto gl = device->Read_Back();
        int far_off = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!Near(gl->Pixel(x, y), cpu.Pixel(x, y), 2)) ++far_off;
        return far_off;
    };
    // Each line over a bar that clears its cell, so later cells may cover
    // earlier ones and the picture still depends only on the order.
    const auto line = [&](int i, const std::string& text) {
        const int x = (i * 37) % (kW - 60), y = (i * 23) % (kH - 20);
        const std::uint32_t colour = 0x405060u + 0x102030u * static_cast<std::uint32_t>(i % 5);
        for (Canvas_Target* canvas : {static_cast<Canvas_Target*>(&cpu_canvas), &Back_Buffer()}) {
            canvas->Fill_Rect({x, y, x + 60, y + 20}, 0x101010u * static_cast<std::uint32_t>(i % 7));
            canvas->Draw_Text(*font, x + 2, y + 1, text, colour);
        }
    };
    cpu.Fill(0);
    Back_Buffer().Fill_Rect({0, 0, kW, kH}, 0);
    (void)device->Read_Back();
    const long long before = Gl().Blit_Draws();
    for (int i = 0; i < 12; ++i) line(i, i % 2 ? "Shields" : "Hull 100%");
    EXPECT_EQ(same_picture(), 0);
    EXPECT_EQ(Gl().Blit_Draws() - before, 1) << "lines and bars in one draw";

    // Lines enough to fill the atlas twice over.
    const int clears = Gl().Text_Lines().Atlas_Clears();
    for (int i = 0; Gl().Text_Lines().Atlas_Clears() < clears + 2 && i < 20000; ++i)
        line(i, "Line " + std::to_string(i));
    EXPECT_EQ(Gl().Text_Lines().Atlas_Clears(), clears + 2);
    EXPECT_EQ(same_picture(), 0);
}

TEST_F(Gl_Fixture, ANewDeviceStartsFromDefaultsWhateverTheLastOneSet) {
    device->Set_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    device->Set_Render_State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ZERO);
    device->Set_Render_State(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    device->Set_Render_State(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0xFFFF0000));
    EXPECT_TRUE(Near(At(10, 10), 0));  // blended away
    New_Device();
    EXPECT_EQ(device->Get_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE), 0u);
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0xFFFF0000));
    EXPECT_TRUE(Near(At(10, 10), 0xFF0000));
}

TEST_F(Gl_Fixture, PresentShowsTheTargetAndKeepsDrawingOnIt) {
    device->Clear(nullptr, 0, D3DCLEAR_TARGET, 0xFF00FF00, 1, 0);
    std::string error;
    ASSERT_TRUE(window->Present(*target, {0, 0, kW, kH}, window->Client_Rect(), error)) << error;
    Draw(Quad(-1, -1, 1, 1, 0.5f, 0xFFFF0000));
    EXPECT_TRUE(Near(At(10, 10), 0xFF0000));
}

TEST_F(Gl_Fixture, PostedEventsComeBackFromTheWindow) {
    ASSERT_TRUE(Post_Window_Event(Input_Event_Kind::Music_End));
    Input_Event event;
    bool seen = false;
    while (window->Poll_Event(event)) seen = seen || event.Kind == Input_Event_Kind::Music_End;
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace vantorex::platform
