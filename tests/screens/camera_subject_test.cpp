// The camera follows a ship from its hull's own distances: the side,
// overhead and above-behind views stand as far off as the ship class says.

#include "screens/camera_subject.h"

#include <gtest/gtest.h>

#include "space/ship.h"

namespace vantorex {
namespace {

TEST(Camera_Subject, AShipGivesItsHullsCameraDistancesAndItsTarget) {
    TShip ship;
    ship.Set_Position(10, 20, 0);
    ship.Fields().Viewing_Distances = {99, 40, 90, 70, 25};
    ship.Fields().Target_ID = 7;
    const TCamera_Subject subject = Camera_Subject_Of(ship);
    EXPECT_FLOAT_EQ(subject.Position.x, 10);
    EXPECT_FLOAT_EQ(subject.Position.y, 20);
    EXPECT_EQ(subject.View_Distance, 40) << "the rotating portrait's distance is not a camera's";
    EXPECT_EQ(subject.Overhead_Height, 90);
    EXPECT_EQ(subject.Chase_Distance, 70);
    EXPECT_EQ(subject.Chase_Height, 25);
    EXPECT_EQ(subject.Target_ID, 7);

    // In the default view the eye stands the chase distance behind the ship
    // and the chase height above the plane.
    TCamera_State state;
    state.Mode = 7;
    state.Object = 1;
    state.Follow = true;
    const TCamera_View view = Compute_Camera(state, [&](std::uint16_t) { return std::optional(subject); });
    EXPECT_NEAR(view.Eye.y, 20 - 70, 1e-3);
    EXPECT_NEAR(view.Eye.z, -25, 1e-3);
}

}  // namespace
}  // namespace vantorex
