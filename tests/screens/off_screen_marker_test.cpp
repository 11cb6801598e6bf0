// The HUD's marker for a target the view does not show: none while any part
// of the target is in the view above the HUD; otherwise at the view's edge
// on the way to the target, its arrow pointing out through that edge.

#include "screens/off_screen_marker.h"

#include <gtest/gtest.h>

namespace vantorex {
namespace {

// The chase view of a ship at the origin heading along +y: the eye 40 behind
// and 15 above, looking at the ship, up towards -z.
TView_Frame Chase_View() {
    TView_Frame view;
    view.Eye = {0, -40, -15};
    view.At = {0, 0, 0};
    view.Up = {0, 0, -1};
    return view;
}

TEST(Off_Screen_Marker, NoMarkerWhileTheTargetShows) {
    for (const D3DVECTOR& target : {D3DVECTOR{0, 100, 0}, D3DVECTOR{30, 60, 0}, D3DVECTOR{-20, 200, 0}})
        EXPECT_FALSE(Off_Screen_Marker(Chase_View(), target, 5)) << target.x << ", " << target.y;
    // Its middle just off the right edge, its rim still on the screen.
    EXPECT_FALSE(Off_Screen_Marker(Chase_View(), {62, 40, 0}, 20));
}

TEST(Off_Screen_Marker, OffTheViewTheMarkerSitsOnTheEdgeTowardsTheTarget) {
    const struct {
        const char* what;
        D3DVECTOR target;
        char arrow;
    } cases[] = {
        {"far to the right", {300, 0, 0}, '>'},
        {"far to the left", {-300, 0, 0}, '<'},
        {"behind", {0, -200, 0}, 'v'},
        {"just behind the HUD, beside the ship", {0, -30, 0}, 'v'},
        {"ahead and high above the plane", {0, 100, -400}, '^'},
    };
    for (const auto& c : cases) {
        const auto marker = Off_Screen_Marker(Chase_View(), c.target, 3);
        ASSERT_TRUE(marker) << c.what;
        EXPECT_EQ(marker->Arrow, c.arrow) << c.what;
        EXPECT_TRUE(marker->X >= 0 && marker->X <= 1024 && marker->Y >= 0 && marker->Y <= 568)
            << c.what << " at " << marker->X << ", " << marker->Y;
        const bool on_edge = marker->X <= 20 || marker->X >= 1004 || marker->Y <= 20 || marker->Y >= 548;
        EXPECT_TRUE(on_edge) << c.what << " at " << marker->X << ", " << marker->Y;
    }
    // Straight right: level with the middle of the view.
    EXPECT_NEAR(Off_Screen_Marker(Chase_View(), {300, -40, -15}, 3)->Y, 284, 2);
}

}  // namespace
}  // namespace vantorex
