// The backdrop behind a star system: a skybox centred on the camera, a field
// of grey points on both sides of the play plane, and background stars as
// sprites turned to the camera beyond it. Built when a system's graphics
// load, drawn first in every 3D pass.

#include <cmath>

#include "engine/direct_x.h"
#include "engine/texture_list.h"
#include "foundation/d3d_math.h"
#include "foundation/general_routines.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "shell/display_object.h"

namespace vantorex {

namespace {

// Falls back to a static default-constructed TMachine_Options while Machine_Options is null, so
// the builders and Draw_Skybox can always read a detail level and a back clipping plane.
const TMachine_Options& Options() {
    static const TMachine_Options defaults;
    return Machine_Options ? *Machine_Options : defaults;
}

constexpr D3DCOLOR kWhite = 0xFFFFFFFF;

struct Corner {
    float x, y, z;
};

// Four corners, with the texture coordinates (0, 0), (0, 1), (1, 0), (1, 1).
void Fill_Quad(TSkybox_Quad& quad, std::uint32_t texture, const std::array<Corner, 4>& corners) {
    // The two corners with u = 0 come first and the two with u = 1 last, so four corners given as
    // two opposite edges make a triangle strip of two triangles that covers the quad once.
    static constexpr float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    quad.Texture = texture;
    for (int i = 0; i < 4; ++i)
        quad.Vertices[i] = MakeLitVertex(corners[i].x, corners[i].y, corners[i].z, kWhite, 0, uv[i][0], uv[i][1]);
}

}  // namespace

float TDisplay_Object::Skybox_Half_Side(double back_clipping_plane) {
    // Worked number: a back clipping plane of 1000 gives 1000 * 1.1547005384 / 2, about 577.35,
    // and every skybox coordinate is then one of ±577.35, 0 or, in the detailed box, ±288.68.
    return static_cast<float>(back_clipping_plane * 1.1547005384 / 2.0);
}

std::uint32_t TDisplay_Object::Load_Stellar_Texture(const std::string& name, std::uint8_t group,
                                                    std::uint8_t transparency) {
    // Without a texture list the slot is 0, which Slot_Surface turns into no surface, so
    // Draw_Skybox skips that quad rather than drawing it untextured.
    if (!textures_) return 0;
    // With no path settings the bare name is passed on as the path.
    const std::string path = Path_Settings ? Path_Settings->Stellar_Image_Path(name) : name;
    return static_cast<std::uint32_t>(textures_->Find_Or_Load_Texture(path, group, transparency));
}

const platform::Pixel_Surface* TDisplay_Object::Slot_Surface(std::uint32_t slot) const {
    // Slot 0 always means no picture, whatever the texture list holds.
    if (!textures_ || slot == 0) return nullptr;
    return textures_->Get_Slot_Texture(static_cast<int>(slot));
}

void TDisplay_Object::Build_Backdrop(const std::string& Left, const std::string& Right, const std::string& Front,
                                     const std::string& Back, const std::string& Top, const std::string& Bottom) {
    // Draw_Skybox reads this same option to decide whether to draw 6 quads or kSkybox_Quad_Count,
    // so the count it draws follows the builder chosen here.
    if (Options().Background_Detail_Level_High)
        Build_Detailed_Skybox(Left, Right, Front, Back, Top, Bottom);
    else
        Build_Simple_Skybox(Left, Right, Front, Back, Top, Bottom);
}

void TDisplay_Object::Build_Simple_Skybox(const std::string& Left, const std::string& Right,
                                          const std::string& Front, const std::string& Back, const std::string& Top,
                                          const std::string& Bottom) {
    const float h = Skybox_Half_Side(Options().Back_Clipping_Plane);
    std::uint32_t face[6];
    const std::string* names[6] = {&Left, &Right, &Front, &Back, &Top, &Bottom};
    // face[k] is stored in Skybox_Quads[k], so quad order follows the parameter order: Left,
    // Right, Front, Back, Top, Bottom.
    for (int k = 0; k < 6; ++k) face[k] = Load_Stellar_Texture(*names[k], kSkybox_Texture_Group, 0);
    // Left lies in the plane x = -h, Right in x = h, Front in y = -h, Back in y = h, Top in z = -h
    // and Bottom in z = h, each corner list ordered for the strip.
    Fill_Quad(Skybox_Quads[0], face[0], {{{-h, h, h}, {-h, -h, h}, {-h, h, -h}, {-h, -h, -h}}});
    Fill_Quad(Skybox_Quads[1], face[1], {{{h, h, -h}, {h, -h, -h}, {h, h, h}, {h, -h, h}}});
    Fill_Quad(Skybox_Quads[2], face[2], {{{-h, -h, -h}, {-h, -h, h}, {h, -h, -h}, {h, -h, h}}});
    Fill_Quad(Skybox_Quads[3], face[3], {{{-h, h, h}, {-h, h, -h}, {h, h, h}, {h, h, -h}}});
    Fill_Quad(Skybox_Quads[4], face[4], {{{-h, h, -h}, {-h, -h, -h}, {h, h, -h}, {h, -h, -h}}});
    Fill_Quad(Skybox_Quads[5], face[5], {{{h, h, h}, {h, -h, h}, {-h, h, h}, {-h, -h, h}}});
}

void TDisplay_Object::Build_Detailed_Skybox(const std::string& Left, const std::string& Right,
                                            const std::string& Front, const std::string& Back,
                                            const std::string& Top, const std::string& Bottom) {
    const float h = Skybox_Half_Side(Options().Back_Clipping_Plane);
    // m is half of h, so each centre quad spans -m to m: the middle half of each side, one quarter
    // of the face's area.
    const float m = h / 2;
    // One empty-space picture is shared by every quarter quad; only the centre quads carry the
    // system's own pictures.
    const std::uint32_t e = Load_Stellar_Texture("SkyboxEmptySpace.bmp", kSkybox_Texture_Group, 0);
    std::uint32_t face[6];
    const std::string* names[6] = {&Left, &Right, &Front, &Back, &Top, &Bottom};
    for (int k = 0; k < 6; ++k) face[k] = Load_Stellar_Texture(*names[k], kSkybox_Texture_Group, 0);
    // Each face: its four quarters showing empty space, then its own picture
    // over the middle, in the face's plane (drawn after the quarters).
    const std::array<std::array<Corner, 4>, 30> corners = {{
        {{{-h, h, h}, {-h, 0, h}, {-h, h, 0}, {-h, 0, 0}}},
        {{{-h, 0, h}, {-h, -h, h}, {-h, 0, 0}, {-h, -h, 0}}},
        {{{-h, h, 0}, {-h, 0, 0}, {-h, h, -h}, {-h, 0, -h}}},
        {{{-h, 0, 0}, {-h, -h, 0}, {-h, 0, -h}, {-h, -h, -h}}},
        {{{-h, m, m}, {-h, -m, m}, {-h, m, -m}, {-h, -m, -m}}},
        {{{h, 0, -h}, {h, -h, -h}, {h, 0, 0}, {h, -h, 0}}},
        {{{h, h, 0}, {h, 0, 0}, {h, h, h}, {h, 0, h}}},
        {{{h, 0, 0}, {h, -h, 0}, {h, 0, h}, {h, -h, h}}},
        {{{h, h, -h}, {h, 0, -h}, {h, h, 0}, {h, 0, 0}}},
        {{{h, m, -m}, {h, -m, -m}, {h, m, m}, {h, -m, m}}},
        {{{-h, -h, -h}, {-h, -h, 0}, {0, -h, -h}, {0, -h, 0}}},
        {{{0, -h, 0}, {0, -h, h}, {h, -h, 0}, {h, -h, h}}},
        {{{0, -h, -h}, {0, -h, 0}, {h, -h, -h}, {h, -h, 0}}},
        {{{-h, -h, 0}, {-h, -h, h}, {0, -h, 0}, {0, -h, h}}},
        {{{-m, -h, -m}, {-m, -h, m}, {m, -h, -m}, {m, -h, m}}},
        {{{-h, h, 0}, {-h, h, -h}, {0, h, 0}, {0, h, -h}}},
        {{{0, h, h}, {0, h, 0}, {h, h, h}, {h, h, 0}}},
        {{{0, h, 0}, {0, h, -h}, {h, h, 0}, {h, h, -h}}},
        {{{-h, h, h}, {-h, h, 0}, {0, h, h}, {0, h, 0}}},
        {{{-m, h, m}, {-m, h, -m}, {m, h, m}, {m, h, -m}}},
        {{{-h, 0, -h}, {-h, -h, -h}, {0, 0, -h}, {0, -h, -h}}},
        {{{0, h, -h}, {0, 0, -h}, {h, h, -h}, {h, 0, -h}}},
        {{{0, 0, -h}, {0, -h, -h}, {h, 0, -h}, {h, -h, -h}}},
        {{{-h, h, -h}, {-h, 0, -h}, {0, h, -h}, {0, 0, -h}}},
        {{{-m, m, -h}, {-m, -m, -h}, {m, m, -h}, {m, -m, -h}}},
        {{{0, 0, h}, {0, -h, h}, {-h, 0, h}, {-h, -h, h}}},
        {{{h, h, h}, {h, 0, h}, {0, h, h}, {0, 0, h}}},
        {{{0, h, h}, {0, 0, h}, {-h, h, h}, {-h, 0, h}}},
        {{{h, 0, h}, {h, -h, h}, {0, 0, h}, {0, -h, h}}},
        {{{m, m, h}, {m, -m, h}, {-m, m, h}, {-m, -m, h}}},
    }};
    // The corner table holds five entries per face, in the same face order as face[], with the
    // centre fifth; for example entry 9 is the centre of face 1 and gets face[1], while entry 7 is
    // a quarter of face 1 and gets e.
    for (int entry = 0; entry < kSkybox_Quad_Count; ++entry) {
        const bool centre = entry % 5 == 4;
        Fill_Quad(Skybox_Quads[entry], centre ? face[entry / 5] : e, corners[entry]);
    }
}

void TDisplay_Object::Build_Star_Field() {
    // The same grey is passed as both colour and specular, with alpha 0.
    const D3DCOLOR grey = RGBA_MAKE(150, 150, 150, 0);
    const std::int32_t width = Map_Width(), height = Map_Height();
    for (D3DLVERTEX& point : Star_Field_Points) {
        // Dividing by 10 gives positions in steps of 0.1: a map 2000 wide draws from
        // Random_Range(0, 20000), so x runs over 0.0 to 2000.0.
        const float x = static_cast<float>(Random_Range(0, 10 * width) / 10.0);
        const float y = static_cast<float>(Random_Range(0, 10 * height) / 10.0);
        // Points sit between 20.0 and 50.0 on one side of the plane; when Random_Range(1, 3)
        // returns 1 the point is redrawn at a negative depth in the same range, on the other side.
        float z = static_cast<float>(Random_Range(200, 500) / 10.0);
        if (Random_Range(1, 3) == 1) z = -static_cast<float>(Random_Range(200, 500) / 10.0);
        point = MakeLitVertex(x, y, z, grey, grey, 0, 0);
    }
}

void TDisplay_Object::Build_Background_Stars() {
    Background_Stars_Texture = Load_Stellar_Texture("BackgroundStars.bmp", kBackground_Stars_Texture_Group, 1);
    const std::int32_t width = Map_Width(), height = Map_Height();
    for (TBackground_Star_Sprite& sprite : Background_Star_Sprites) {
        // The side s of the sprite quad is also its Size, the radius Draw_Background_Stars culls
        // with.
        const float s = static_cast<float>(Random_Range(3, 6));
        // The star picture is read as a 4 x 4 grid of cells, each a quarter of the texture across:
        // k = 6 gives column 2 and row 1, so u = 0.5 and v = 0.25, and the quad maps u 0.5 to 0.75
        // and v 0.25 to 0.5.
        const int k = Random_Range(1, 16) - 1;
        const float u = static_cast<float>(k % 4) / 4.0f;
        const float v = static_cast<float>(k / 4) / 4.0f;
        // Stars spread 500 units past every side of the map, so X runs from -500 to width + 500
        // and the backdrop still fills the view near the map's edges.
        sprite.X = static_cast<float>(Random_Range(0, width + 1000) - 500);
        sprite.Y = static_cast<float>(Random_Range(0, height + 1000) - 500);
        sprite.Z = 110.0f;
        sprite.Size = s;
        // The corners are in the sprite's own space, (0, 0), (0, s), (s, s), (s, 0);
        // Draw_Background_Stars places them with a world matrix and draws them through
        // Sprite_Indices. v + 0.25 sits at the low corners so the cell is not flipped.
        sprite.Vertices = {MakeLitVertex(0, 0, 0, kWhite, 0, u, v + 0.25f), MakeLitVertex(0, s, 0, kWhite, 0, u, v),
                           MakeLitVertex(s, s, 0, kWhite, 0, u + 0.25f, v),
                           MakeLitVertex(s, 0, 0, kWhite, 0, u + 0.25f, v + 0.25f)};
    }
}

void TDisplay_Object::Clear_Skybox_Textures() {
    // With every slot 0, Draw_Skybox skips every quad until Build_Backdrop runs again;
    // Background_Stars_Texture is left as it is.
    for (TSkybox_Quad& quad : Skybox_Quads) quad.Texture = 0;
}

void TDisplay_Object::Draw_Skybox() {
    platform::Render_Device* device = DirectX->D3DDevice();
    // Without a device nothing is drawn and no state is changed.
    if (!device) return;
    Set_ZWrite_Enable(true);
    Set_Alpha_Test_Enable(false);
    Set_Alpha_Blend_Enable(false);
    Set_Lighting(false);
    // The depth test is off, so the quads, lying near the back clipping plane, never fail it; the
    // centre quads lie in the plane of their quarters and cover them only because they are drawn
    // after them.
    device->Set_Render_State(D3DRENDERSTATE_ZENABLE, 0);
    Set_Texture_Perspective(false);
    D3DMATRIX saved_view;
    device->Get_Transform(D3DTRANSFORMSTATE_VIEW, saved_view);
    D3DMATRIX centred = saved_view;
    // Zeroing the translation row keeps the camera's rotation but puts the eye at the cube's
    // centre, so the box turns with the view yet never comes nearer as the ship moves.
    centred.m[3][0] = centred.m[3][1] = centred.m[3][2] = 0;
    device->Set_Transform(D3DTRANSFORMSTATE_VIEW, centred);
    const int count = Options().Background_Detail_Level_High ? kSkybox_Quad_Count : 6;
    for (int entry = 0; entry < count; ++entry) {
        const TSkybox_Quad& quad = Skybox_Quads[entry];
        // A face whose picture is missing stays undrawn: the clear colour
        // shows through (the texture list has logged the file once).
        const platform::Pixel_Surface* texture = Slot_Surface(quad.Texture);
        if (!texture) continue;
        device->Set_Texture(0, texture);
        device->Draw_Primitive(D3DPT_TRIANGLESTRIP, quad.Vertices.data(), 4);
    }
    // Texture, depth test and view matrix are put back because the star field and the rest of the
    // 3D pass draw with the real view and the depth test on.
    device->Set_Texture(0, nullptr);
    device->Set_Render_State(D3DRENDERSTATE_ZENABLE, 1);
    device->Set_Transform(D3DTRANSFORMSTATE_VIEW, saved_view);
}

void TDisplay_Object::Draw_Star_Field() {
    platform::Render_Device* device = DirectX->D3DDevice();
    if (!device) return;
    Set_Texture_Perspective(true);
    Set_ZWrite_Enable(true);
    Set_Alpha_Test_Enable(false);
    Set_Alpha_Blend_Enable(false);
    Set_Lighting(false);
    // The point list is drawn in world space with the real view, so the points move with the map.
    device->Set_Texture(0, nullptr);
    device->Draw_Primitive(D3DPT_POINTLIST, Star_Field_Points.data(), static_cast<int>(Star_Field_Points.size()));
}

void TDisplay_Object::Draw_Background_Stars() {
    platform::Render_Device* device = DirectX->D3DDevice();
    if (!device) return;
    // Without their picture the stars would be white squares: leave them out.
    const platform::Pixel_Surface* texture = Slot_Surface(Background_Stars_Texture);
    // Returning here, before the world matrix is read, leaves nothing to restore.
    if (!texture) return;
    D3DMATRIX saved_world;
    // Each sprite overwrites the world matrix, so it is saved here and restored after the loop.
    device->Get_Transform(D3DTRANSFORMSTATE_WORLD, saved_world);
    Set_Lighting(false);
    Set_ZWrite_Enable(false);
    Set_Texture_Perspective(false);
    Set_Alpha_Blend_Enable(true);
    // Blending ONE with ONE adds the picture to what lies behind: black texels add nothing, and
    // alpha below 8 is dropped by the alpha test. Depth writes are off so overlapping sprites do
    // not block one another.
    Set_Src_Blend(D3DBLEND_ONE);
    Set_Dest_Blend(D3DBLEND_ONE);
    Set_Alpha_Test_Enable(true);
    Set_Alpha_Ref(8);
    Set_Alpha_Func(D3DCMP_GREATEREQUAL);
    device->Set_Texture(0, texture);
    for (const TBackground_Star_Sprite& sprite : Background_Star_Sprites) {
        // Billboard_Matrix holds the camera's side, up and direction as rows, so the sprite's
        // local x-y plane faces the camera; only its translation row is set per sprite.
        D3DMATRIX world = Billboard_Matrix;
        world.m[3][0] = sprite.X;
        world.m[3][1] = sprite.Y;
        world.m[3][2] = sprite.Z;
        device->Set_Transform(D3DTRANSFORMSTATE_WORLD, world);
        // The test runs after the sprite's world matrix is set, so Origin is tested in the
        // sprite's place, with its Size as the radius.
        if (Is_Sphere_Visible(Origin, static_cast<float>(sprite.Size)))
            device->Draw_Indexed_Primitive(D3DPT_TRIANGLELIST, sprite.Vertices.data(), 4, Sprite_Indices.data(),
                                           static_cast<int>(Sprite_Indices.size()));
    }
    device->Set_Transform(D3DTRANSFORMSTATE_WORLD, saved_world);
}

}  // namespace vantorex
