#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene_fixture.h"
#include "shell/screen_geometry.h"

namespace vantorex {
namespace {

struct Picking : test::Scene_Fixture {
    test::Test_List list;
    test::Test_Object far_one, near_one, cloud;
    void SetUp() override {
        Scene_Fixture::SetUp();
        // Straight down onto the play plane around (500, 500).
        Camera({500, 500, -100}, {500, 500, 0});
        far_one.Id = 3;
        far_one.Where = {500, 500, 0};
        far_one.Size = 5;
        near_one.Id = 8;
        near_one.Where = {500, 500, -50};
        near_one.Size = 5;
        cloud.Id = 9;
        cloud.Kind = kKind_Nebula;
        cloud.Where = {500, 500, -80};
        cloud.Size = 5;
        list.Objects = {&far_one, &near_one, &cloud};
        display->Set_Space_Objects(&list);
    }
};

TEST_F(Picking, TheObjectNearestToTheCameraByItsOwnDistanceWins) {
    Set_Mouse_Pos(512, 384);
    near_one.Camera_Distance = 50;
    far_one.Camera_Distance = 100;
    EXPECT_EQ(display->Pick_Object_Under_Mouse(0), 8);  // the nebula cannot be picked
    EXPECT_EQ(display->Pick_Object_Under_Mouse(8), 3);
    // The ray meets the near sphere first, but the far object says it is
    // nearer to the camera.
    far_one.Camera_Distance = 20;
    EXPECT_EQ(display->Pick_Object_Under_Mouse(0), 3);
    // Equal distances: the earlier in the list stays.
    near_one.Camera_Distance = 20;
    EXPECT_EQ(display->Pick_Object_Under_Mouse(0), 3);
    // Nothing under the pointer, or the pointer off the screen.
    Set_Mouse_Pos(20, 20);
    EXPECT_EQ(display->Pick_Object_Under_Mouse(0), 0);
    Set_Mouse_Pos(-1, -1);
    EXPECT_EQ(display->Pick_Object_Under_Mouse(0), 0);
    Set_Mouse_Pos(512, 769);
    EXPECT_EQ(display->Pick_Object_Under_Mouse(0), 0);
    display->Set_Space_Objects(nullptr);
    Set_Mouse_Pos(512, 384);
    EXPECT_EQ(display->Pick_Object_Under_Mouse(0), 0);
}

TEST_F(Picking, PickRayRunsFromTheNearToTheFarPlaneUnderThePixel) {
    D3DVECTOR near_point, far_point;
    display->Build_Pick_Ray(512, 384, near_point, far_point);
    EXPECT_NEAR(near_point.x, 500, 1e-3);
    EXPECT_NEAR(near_point.z, -99, 1e-3);
    EXPECT_NEAR(far_point.z, 900, 1e-2);
    // The screen's right edge at the far plane: 1000 x tan(30 deg) / 0.75.
    display->Build_Pick_Ray(1024, 384, near_point, far_point);
    EXPECT_NEAR(far_point.x - 500, 1000 * std::tan(std::numbers::pi / 6) / 0.75, 0.05);
}

// A bounded look-up keeps to 0..1000, whatever the size of the map.
TEST_F(Picking, BoundedPlaneLookUpsKeepToAThousandSquare) {
    Camera({1000.5f, 500, -90}, {1000.5f, 500, 10});
    double x = 0, y = 0;
    EXPECT_FALSE(display->Screen_To_Plane(512, 384, 10, x, y, true));
    ASSERT_TRUE(display->Screen_To_Plane(512, 384, 10, x, y, false));
    EXPECT_NEAR(x, 1000.5, 1e-3);
    EXPECT_NEAR(y, 500, 1e-3);
    test::Test_Campaign campaign;
    campaign.Width = 4000;
    campaign.Height = 3000;
    display->Set_Campaign(&campaign);
    Camera({3500, 2500, -90}, {3500, 2500, 10});
    x = y = 0;
    EXPECT_FALSE(display->Screen_To_Plane(512, 384, 10, x, y, true)) << "inside the map, outside 0..1000";
    ASSERT_TRUE(display->Screen_To_Plane(512, 384, 10, x, y, false));
    EXPECT_NEAR(x, 3500, 1e-2);
    EXPECT_NEAR(y, 2500, 1e-2);
    Set_Mouse_Pos(512, 384);
    EXPECT_FALSE(display->Mouse_To_Map_Plane(x, y));
    EXPECT_TRUE(display->Mouse_To_Plane(x, y, -40));
    Camera({999, 999, -90}, {999, 999, 10});
    EXPECT_TRUE(display->Mouse_To_Map_Plane(x, y));
    // A screen point off the screen, and a view along the plane, find nothing.
    EXPECT_FALSE(display->Screen_To_Map_Plane(-1, 10, x, y));
    Camera({0, -100, 10}, {0, 100, 10});
    EXPECT_FALSE(display->Screen_To_Map_Plane(512, 384, x, y));
}

TEST_F(Picking, ScreenRectangleOfAnObject) {
    // 10 units at 100 units' distance: 0.1 x 0.75 x 512 / tan 30 pixels to each side.
    const double half_x = 10 * 0.75 * 512 / (100 * std::tan(std::numbers::pi / 6));
    const double half_y = 10 * 384 / (100 * std::tan(std::numbers::pi / 6));
    Camera({0, 0, -100}, {0, 0, 0});
    far_one.Where = {0, 0, 0};
    far_one.Size = 10;
    TRect rect;
    ASSERT_TRUE(display->Get_Object_Screen_Rect(3, rect));
    EXPECT_NEAR(rect.left, 512 - half_x, 1);
    EXPECT_NEAR(rect.right, 512 + half_x, 1);
    EXPECT_NEAR(rect.top, 384 - half_y, 1);
    EXPECT_NEAR(rect.bottom, 384 + half_y, 1);
    EXPECT_FALSE(display->Get_Object_Screen_Rect(99, rect));  // no such object

    // Only the top-right corner in view: the rectangle runs from the left
    // edge of the screen to that corner and from it to the bottom.
    far_one.Where = {-85, -65, 0};
    const TRect before = rect;
    ASSERT_TRUE(display->Get_Object_Screen_Rect(3, rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, 768);
    EXPECT_NEAR(rect.right, 512 - 75 * half_x / 10, 1);
    EXPECT_NEAR(rect.top, 384 + 55 * half_y / 10, 1);

    // Behind the camera: no corner projects, the rectangle is left alone.
    far_one.Where = {0, 0, -200};
    rect = before;
    EXPECT_FALSE(display->Get_Object_Screen_Rect(3, rect));
    EXPECT_EQ(rect, before);
}

TEST(Plane_Geometry, HeadingsAndDistances) {
    constexpr double pi = std::numbers::pi;
    const struct {
        double x2, y2, heading;
    } cases[] = {{1, 0, 3 * pi / 2}, {0, 1, 2 * pi}, {-1, 0, pi / 2}, {0, -1, pi}, {0, 0, 3 * pi / 2},
                 {1, 1, 3 * pi / 2 + pi / 4}, {-1, -1, pi / 2 + pi / 4}};
    for (const auto& c : cases) {
        const double h = TDisplay_Object::Get_Heading_Angle(0, 0, c.x2, c.y2);
        EXPECT_NEAR(h, c.heading, 1e-12) << c.x2 << "," << c.y2;
        // A heading h points along (-sin h, cos h).
        if (c.x2 != 0 || c.y2 != 0) {
            EXPECT_NEAR(-std::sin(h), c.x2 / std::hypot(c.x2, c.y2), 1e-12);
            EXPECT_NEAR(std::cos(h), c.y2 / std::hypot(c.x2, c.y2), 1e-12);
        }
    }
    EXPECT_EQ(TDisplay_Object::Get_Distance_2D(1, 2, 4, 6), 5.0);
}

}  // namespace
}  // namespace vantorex
