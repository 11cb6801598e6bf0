#include <gtest/gtest.h>

#include "foundation/game_options.h"
#include "platform/headless_window.h"
#include "scene_fixture.h"
#include "shell/screen_geometry.h"

namespace vantorex {
namespace {

using test::Scene_Fixture;

void Expect_Vector(const D3DVECTOR& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-6);
    EXPECT_NEAR(v.y, y, 1e-6);
    EXPECT_NEAR(v.z, z, 1e-6);
}

TEST_F(Scene_Fixture, ViewBasisAndBillboardFollowTheCamera) {
    display->Billboard_Matrix.m[3][0] = 5;  // the translation is not the basis's
    display->Build_View_Matrix({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    Expect_Vector(display->Camera_Direction, 0, 0, -1);
    Expect_Vector(display->Camera_Up, 0, 1, 0);
    Expect_Vector(display->Camera_Side, -1, 0, 0);
    const D3DMATRIX& b = display->Billboard_Matrix;
    EXPECT_EQ(b.m[0][0], -1);
    EXPECT_EQ(b.m[1][1], 1);
    EXPECT_EQ(b.m[2][2], -1);
    EXPECT_EQ(b.m[3][3], 1);
    EXPECT_EQ(b.m[3][0], 5);
    // A tilted camera: the up vector is made square to the view.
    display->Build_View_Matrix({0, -10, -10}, {0, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(VectorDotProduct(display->Camera_Up, display->Camera_Direction), 0, 1e-6);
    EXPECT_NEAR(VectorMagnitude(display->Camera_Up), 1, 1e-6);
    // An up vector along the view leaves up and side zero.
    display->Build_View_Matrix({0, 0, -10}, {0, 0, 0}, {0, 0, 1});
    Expect_Vector(display->Camera_Up, 0, 0, 0);
    Expect_Vector(display->Camera_Side, 0, 0, 0);
    // So does a camera with no direction, without dividing by zero.
    display->Build_View_Matrix({1, 1, 1}, {1, 1, 1}, {0, 1, 0});
    Expect_Vector(display->Camera_Direction, 0, 0, 0);
    Expect_Vector(display->Camera_Up, 0, 1, 0);
}

TEST_F(Scene_Fixture, SpheresOutsideTheViewAreNotVisible) {
    Camera({0, 0, -10}, {0, 0, 0});
    const struct {
        D3DVECTOR centre;
        float radius;
        bool visible;
    } cases[] = {
        {{0, 0, 0}, 1, true},        // in the middle
        {{0, 0, -20}, 1, false},     // behind the eye
        {{0, 0, 1200}, 1, false},    // beyond the far plane
        {{9, 0, 0}, 2, true},        // straddling the side plane
        {{14, 0, 0}, 2, false},      // wholly beyond it
        {{0, 0, 989}, 2, true},      // straddling the far plane
    };
    for (const auto& c : cases)
        EXPECT_EQ(display->Is_Sphere_Visible(c.centre, c.radius), c.visible) << c.centre.x << " " << c.centre.z;
    // The centre is in the world transform's space.
    D3DMATRIX moved = IdentityMatrix;
    moved.m[3][0] = 100;
    dx->SetWorldTransform(moved);
    EXPECT_FALSE(display->Is_Sphere_Visible({0, 0, 0}, 1));
    EXPECT_TRUE(display->Is_Sphere_Visible({-100, 0, 0}, 1));
}

TEST_F(Scene_Fixture, GridHasALinePerSquareEdgeUpToItsRoom) {
    Set_Mouse_Pos(-1, -1);
    EXPECT_EQ(display->Build_Grid(), 404);  // 100 x 100 squares: 202 lines
    EXPECT_EQ(display->Grid_Lines[0].color, RGBA_MAKE(0, 0, 200, 0));
    EXPECT_EQ(display->Grid_Lines[0].z, 10.0f);
    EXPECT_EQ(display->Grid_Lines[1].y, 1000.0f);

    test::Test_Campaign campaign;
    campaign.Square = 1;  // 1000 x 1000 squares: cut off after 999 column lines
    display->Set_Campaign(&campaign);
    Camera({500, 500, -800}, {500, 500, 0});
    Set_Mouse_Pos(512, 384);
    EXPECT_EQ(display->Build_Grid(), 1998);
    EXPECT_EQ(display->Grid_Lines[1997].x, 998.0f);

    campaign.Square = 20;  // 51 + 51 lines and the marker under the mouse
    EXPECT_EQ(display->Build_Grid(), 204 + 8);
    const D3DLVERTEX& corner = display->Grid_Lines[204];
    EXPECT_EQ(corner.color, RGBA_MAKE(200, 0, 0, 100));
    EXPECT_NEAR(corner.x, 499, 0.5);
    EXPECT_NEAR(corner.y, 499, 0.5);
}

// The marker under the mouse keeps to 0..1000 on a bigger map too.
TEST_F(Scene_Fixture, MouseMarkerKeepsToAThousandSquareOnABiggerMap) {
    test::Test_Campaign campaign;
    campaign.Width = campaign.Height = 2000;
    campaign.Square = 100;
    display->Set_Campaign(&campaign);
    Camera({1500, 1500, -800}, {1500, 1500, 0});
    Set_Mouse_Pos(512, 384);
    double x = 0, y = 0;
    EXPECT_FALSE(display->Mouse_To_Map_Plane(x, y));  // inside the map, outside 0..1000
    EXPECT_EQ(display->Build_Grid(), 2 * 2 * 21);
    Camera({900, 900, -800}, {900, 900, 0});
    ASSERT_TRUE(display->Mouse_To_Map_Plane(x, y));
    EXPECT_NEAR(x, 900, 1);
    EXPECT_EQ(display->Build_Grid(), 2 * 2 * 21 + 8);
}

TEST_F(Scene_Fixture, SceneDrawsTheBackdropOnlyWithTheSystemMapClosed) {
    auto saved = std::move(Game_Options);
    Game_Options = std::make_unique<TGame_Options>();
    const auto& draws = dynamic_cast<platform::Headless_Device&>(Device()).Draws();
    Camera({500, 500, -800}, {500, 500, 0});
    Set_Mouse_Pos(-1, -1);
    display->Draw_Scene();  // no textures: only the star field shows
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Type, D3DPT_POINTLIST);
    Game_Options->Show_Background_Grid = true;
    display->System_Map_Open = true;
    display->Draw_Scene();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].Type, D3DPT_LINELIST);
    EXPECT_EQ(draws[1].Vertex_Count, 404);
    EXPECT_FALSE(display->Render_State_Cache().Lighting);
    Game_Options = std::move(saved);
}

}  // namespace
}  // namespace vantorex
