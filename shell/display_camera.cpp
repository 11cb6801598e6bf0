// The camera basis, the sphere test every drawing of the 3D pass culls with,
// and the scene pass: the backdrop and the background grid.

#include "engine/direct_x.h"
#include "foundation/d3d_math.h"
#include "foundation/game_options.h"
#include "shell/display_object.h"

namespace vantorex {

void TDisplay_Object::Build_View_Matrix(const D3DVECTOR& Eye, const D3DVECTOR& At, const D3DVECTOR& Up) {
    // Stores the inputs, then builds an orthonormal basis: Direction points from At to Eye, Up is
    // the world up with its part along Direction removed, and Side is their cross product.
    Camera_Eye = Eye;
    Camera_At = At;
    Camera_World_Up = Up;
    // Clearing first leaves the basis zero, not stale, when a normalization meets a zero vector.
    Camera_Side = Camera_Up = Camera_Direction = D3DVECTOR{};
    // A zero direction or up vector stays zero rather than being divided by 0.
    Camera_Direction = VectorNormalize(VectorSubtract(Eye, At));
    const D3DVECTOR up = VectorNormalize(Camera_World_Up);
    const float d = VectorDotProduct(up, Camera_Direction);
    // Worked numbers: world up (0, 0, 1) and direction (0, 0.6, 0.8) give d = 0.8, up minus 0.8
    // times direction = (0, -0.48, 0.36), normalized (0, -0.8, 0.6), at right angles to the
    // direction.
    Camera_Up = VectorNormalize(VectorSubtract(up, VectorScale(Camera_Direction, d)));
    // Continuing the example, (0, -0.8, 0.6) cross (0, 0.6, 0.8) gives Side = (-1, 0, 0); two
    // orthogonal unit vectors give a unit vector, so Side needs no normalizing.
    Camera_Side = VectorCrossProduct(Camera_Up, Camera_Direction);
    const D3DVECTOR* rows[3] = {&Camera_Side, &Camera_Up, &Camera_Direction};
    for (int r = 0; r < 3; ++r) {
        Billboard_Matrix.m[r][0] = rows[r]->x;
        Billboard_Matrix.m[r][1] = rows[r]->y;
        Billboard_Matrix.m[r][2] = rows[r]->z;
        Billboard_Matrix.m[r][3] = 0;
    }
    // Only the rotation rows and m[3][3] are written; the translation row is left for
    // Draw_Background_Stars to set per sprite.
    Billboard_Matrix.m[3][3] = 1;
}

bool TDisplay_Object::Is_Sphere_Visible(const D3DVECTOR& Centre, float Radius) const {
    const platform::Render_Device* device = DirectX->D3DDevice();
    // With no device every sphere counts as hidden, so nothing culled with this test is drawn.
    if (!device) return false;
    return (device->Compute_Sphere_Visibility(Centre, Radius) & D3DSTATUS_CLIPINTERSECTIONALL) == 0;
}

// Fills Grid_Lines with vertex pairs for a line list and returns how many were written. A grid 10
// squares across and 8 down gives 11 column lines and 9 row lines, 40 vertices, plus 8 for the
// cursor square: 48.
int TDisplay_Object::Build_Grid() {
    int n = 0;
    const auto add = [this, &n](double x, double y, D3DCOLOR colour) {
        Grid_Lines[static_cast<std::size_t>(n++)] = MakeLitVertex(static_cast<float>(x), static_cast<float>(y),
                                                                  static_cast<float>(kMap_Plane_Level), colour, 0, 0, 0);
    };
    const D3DCOLOR blue = RGBA_MAKE(0, 0, 200, 0);
    const double square = Map_Square_Size();
    const std::int32_t across = Squares_Across(), down = Squares_Down();
    // Lines past the room are left out whole; the columns come first.
    for (std::int32_t i = 0; i <= across && n < 1998; ++i) {
        add(i * square, 0, blue);
        add(i * square, down * square, blue);
    }
    for (std::int32_t j = 0; j <= down && n < 1998; ++j) {
        add(0, j * square, blue);
        add(across * square, j * square, blue);
    }
    double x, y;
    // The cursor marker is a square of side 2 map units around the mouse's point on the map plane,
    // drawn only when the mouse meets the plane and all eight vertices fit.
    if (Mouse_To_Map_Plane(x, y) && n < 1992) {
        const D3DCOLOR red = RGBA_MAKE(200, 0, 0, 100);
        const double corners[4][2] = {{x - 1, y - 1}, {x + 1, y - 1}, {x + 1, y + 1}, {x - 1, y + 1}};
        for (int c = 0; c < 4; ++c) {
            add(corners[c][0], corners[c][1], red);
            // (c + 1) % 4 joins the last corner back to the first, closing the square.
            add(corners[(c + 1) % 4][0], corners[(c + 1) % 4][1], red);
        }
    }
    return n;
}

void TDisplay_Object::Draw_Scene() {
    // The backdrop is skipped while the system map is open; the grid still follows its own option.
    if (!System_Map_Open) {
        Draw_Skybox();
        Draw_Star_Field();
        Draw_Background_Stars();
    }
    // Without the option the pass returns before any render state is changed.
    if (!Game_Options || !Game_Options->Show_Background_Grid) return;
    Set_Texture_Perspective(true);
    Set_ZWrite_Enable(true);
    Set_Alpha_Test_Enable(false);
    Set_Alpha_Blend_Enable(false);
    Set_Lighting(false);
    platform::Render_Device* device = DirectX->D3DDevice();
    if (!device) return;
    device->Set_Texture(0, nullptr);
    const int n = Build_Grid();
    if (n > 0) device->Draw_Primitive(D3DPT_LINELIST, Grid_Lines.data(), n);
}

}  // namespace vantorex
