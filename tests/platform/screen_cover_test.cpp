#include "platform/screen_cover.h"

#include <gtest/gtest.h>

#include "foundation/d3d_math.h"

namespace vantorex::platform {
namespace {

Screen_Box Box(float left, float top, float right, float bottom) {
    Screen_Box box;
    box.Left = left, box.Top = top, box.Right = right, box.Bottom = bottom;
    return box;
}

// A mesh may go before blended draws held earlier only where they cannot
// meet.
TEST(Screen_Cover, TouchesWhereHeldDrawsMayShowOverTheBox) {
    Screen_Cover cover(16);
    cover.Reset(160, 96);
    EXPECT_FALSE(cover.Touches(Box(0, 0, 159, 95)));
    cover.Add(Box(20, 20, 30, 30));  // cell (1, 1)
    const struct {
        const char* what;
        Screen_Box box;
        bool touches;
    } cases[] = {
        {"elsewhere", Box(40, 40, 60, 60), false},
        {"over it", Box(25, 25, 50, 50), true},
        {"in the same cell, not over it", Box(17, 17, 19, 19), true},
        {"off the screen", Box(-50, -50, -20, -20), false},
        {"empty", Box(30, 30, 20, 20), false},
        {"anywhere", Screen_Box{0, 0, 0, 0, true}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(cover.Touches(c.box), c.touches) << c.what;
    cover.Clear();
    EXPECT_TRUE(cover.Empty());
    EXPECT_FALSE(cover.Touches(Box(25, 25, 50, 50)));
    // A draw that may reach anywhere covers the whole screen.
    cover.Add(Screen_Box{0, 0, 0, 0, true});
    EXPECT_TRUE(cover.Touches(Box(140, 80, 150, 90)));
}

TEST(Screen_Cover, ProjectionGivesTheBoxOfPointsInPixels) {
    D3DMATRIX projection = IdentityMatrix;
    projection.m[2][3] = 1, projection.m[3][3] = 0, projection.m[2][2] = 1.1f, projection.m[3][2] = -1.1f;
    D3DVIEWPORT7 viewport;
    viewport.dwWidth = 200, viewport.dwHeight = 100;
    Screen_Projection screen;
    screen.Set(IdentityMatrix, projection, viewport);
    screen.Add(0, 0, 10);
    screen.Add(5, 5, 5);
    const Screen_Box box = screen.Box();
    EXPECT_FALSE(box.Whole);
    EXPECT_NEAR(box.Left, 99, 0.01);    // the centre, less a pixel for rounding
    EXPECT_NEAR(box.Right, 201, 0.01);  // the right edge, plus one
    EXPECT_NEAR(box.Top, -1, 0.01);     // rows run down the screen
    EXPECT_NEAR(box.Bottom, 51, 0.01);
    // A corner behind the eye: the box may reach anywhere.
    screen.Add(0, 0, -1);
    EXPECT_TRUE(screen.Box().Whole);
}

}  // namespace
}  // namespace vantorex::platform
