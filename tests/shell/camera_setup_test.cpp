// The frame's camera: the free view, the fixed point and the eight views of
// a followed ship, with the pan that follows the eye.

#include "shell/camera_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace vantorex {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Compares each coordinate within 1e-3, so results from sines and cosines still match whole-number
// expectations. The what string labels the failing case.
void Expect_Near(const D3DVECTOR& actual, const D3DVECTOR& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

// A ship at (100, 200, 0) heading 0 (moving along +y), distances 20, 60, 30,
// 8, and its target at (100, 300, 0).
struct Objects {
    std::map<std::uint16_t, TCamera_Subject> by_id;
    // The lambda captures this, so the Objects must outlive every finder it hands out. Each lookup
    // copies the subject out, or gives nullopt for an unknown ID. Edits to by_id after Finder() is
    // called still show in later lookups.
    TFind_Camera_Subject Finder() {
        return [this](std::uint16_t id) -> std::optional<TCamera_Subject> {
            const auto it = by_id.find(id);
            if (it == by_id.end()) return std::nullopt;
            return it->second;
        };
    }
};

// target becomes the ship's Target_ID. The tests use 0 for no target and 2 for the other object,
// 100 units ahead along the ship's heading.
Objects Standard_Objects(std::uint16_t target) {
    Objects objects;
    TCamera_Subject ship;
    ship.Position = {100, 200, 0};
    ship.Heading = 0;
    ship.View_Distance = 20;
    ship.Overhead_Height = 60;
    ship.Chase_Distance = 30;
    ship.Chase_Height = 8;
    ship.Target_ID = target;
    objects.by_id[1] = ship;
    TCamera_Subject other;
    other.Position = {100, 300, 0};
    objects.by_id[2] = other;
    return objects;
}

// Zoom 2 times Tilt 4 gives the 8-unit y offset seen in the expectations. Height 3 times Zoom 2
// adds 6 to the base depth of -50.
TCamera_State Following(int mode) {
    TCamera_State state;
    state.Zoom = 2;
    state.Height = 3;
    state.Tilt = 4;
    state.Mode = mode;
    state.Object = 1;
    state.Follow = true;
    return state;
}

// Expected eyes follow from the ship at (100, 200, 0) facing +y. Mode 2 sits View_Distance 20
// ahead, and modes 3 and 4 sit that far to either side. Mode 6 is Overhead_Height 60 up, at z -60.
// Mode 7 is Chase_Distance 30 behind and Chase_Height 8 up.
TEST(Camera_Setup, FollowedViewsByMode) {
    const struct {
        int mode;
        D3DVECTOR eye;
        D3DVECTOR up;
    } cases[] = {
        {1, {100, 200 + 2 * 4, -50 - 3 * 2}, {0, 1, 0}},
        {2, {100, 220, 0}, {0, 0, -1}},  // in front: along the heading
        {3, {80, 200, 0}, {0, 0, -1}},
        {4, {120, 200, 0}, {0, 0, -1}},
        {5, {100, 180, 0}, {0, 0, -1}},  // behind
        {6, {100, 200, -60}, {0, 1, 0}},
        {7, {100, 170, -8}, {0, 0, -1}},
        {8, {100, 170, -8}, {0, 0, -1}},  // no target: as mode 7
        {12, {100, 200, 0}, {0, 1, 0}},   // unknown mode: on the ship
    };
    for (const auto& c : cases) {
        Objects objects = Standard_Objects(0);
        TCamera_State state = Following(c.mode);
        const TCamera_View view = Compute_Camera(state, objects.Finder());
        const std::string what = "mode " + std::to_string(c.mode);
        Expect_Near(view.Eye, c.eye, what);
        Expect_Near(view.At, {100, 200, 0}, what);
        Expect_Near(view.Up, c.up, what);
        // The pan follows the eye.
        EXPECT_NEAR(state.Pan_X, view.Eye.x / 0.5 / 2, 1e-3) << what;
        // The pan is the eye mapped back through the view. For mode 1 this gives (208 - 8) / 0.5 /
        // 2 = 200, the ship's y.
        EXPECT_NEAR(state.Pan_Y, (view.Eye.y - 2 * 4) / 0.5 / 2, 1e-3) << what;
    }
}

TEST(Camera_Setup, ChaseOfATargetLooksPastTheShipAtIt) {
    Objects objects = Standard_Objects(2);
    TCamera_State state = Following(8);
    // The eye sits on the side away from the target, chase distance off.
    Expect_Near(Compute_Camera(state, objects.Finder()).Eye, {100, 170, -8}, "target ahead");
    // With the target at +x, the eye goes 30 units to the -x side, at x 70.
    objects.by_id[2].Position = {130, 200, 0};
    state = Following(8);
    Expect_Near(Compute_Camera(state, objects.Finder()).Eye, {70, 200, -8}, "target to the right");
    // A target on the ship itself: no direction, the eye on the ship.
    objects.by_id[2].Position = {100, 200, 0};
    state = Following(8);
    Expect_Near(Compute_Camera(state, objects.Finder()).Eye, {100, 200, -8}, "target on the ship");
    // A target that left the list: as mode 7.
    objects.by_id.erase(2);
    state = Following(8);
    Expect_Near(Compute_Camera(state, objects.Finder()).Eye, {100, 170, -8}, "target gone");
}

TEST(Camera_Setup, ZeroDistancesTakeTheirDefaults) {
    Objects objects = Standard_Objects(0);
    // Each zero falls back to a default: view distance 10, overhead height 50, chase distance 10
    // and chase height 5. So mode 7 puts the eye at y 190 and z -5.
    objects.by_id[1].View_Distance = objects.by_id[1].Overhead_Height = 0;
    objects.by_id[1].Chase_Distance = objects.by_id[1].Chase_Height = 0;
    const struct {
        int mode;
        D3DVECTOR eye;
    } cases[] = {{2, {100, 210, 0}}, {6, {100, 200, -50}}, {7, {100, 190, -5}}};
    for (const auto& c : cases) {
        TCamera_State state = Following(c.mode);
        Expect_Near(Compute_Camera(state, objects.Finder()).Eye, c.eye, "mode " + std::to_string(c.mode));
    }
}

TEST(Camera_Setup, FreeViewAndALostShipKeepThePan) {
    TCamera_State state;
    // With Zoom 2 the factor 0.5 x Zoom is 1, so the free eye sits over the pan itself. It is 8
    // further along y and at z -56. Object 7 is missing, so the follow falls back to this view and
    // the pan stays unchanged.
    state.Zoom = 2, state.Height = 3, state.Tilt = 4, state.Pan_X = 10, state.Pan_Y = 20;
    state.Mode = 2;
    state.Object = 7;  // not in the list
    state.Follow = true;
    Objects objects = Standard_Objects(0);
    const TCamera_View view = Compute_Camera(state, objects.Finder());
    Expect_Near(view.Eye, {10, 20 + 8, -56}, "free eye");
    Expect_Near(view.At, {10, 20, 0}, "free at");
    Expect_Near(view.Up, {0, 1, 0}, "free up");
    EXPECT_EQ(state.Pan_X, 10);
    EXPECT_EQ(state.Pan_Y, 20);
    // Following switched off, or no object: the same free view.
    for (auto change : {+[](TCamera_State& s) { s.Follow = false; }, +[](TCamera_State& s) { s.Object = 0; }}) {
        TCamera_State other = Following(2);
        other.Pan_X = 10, other.Pan_Y = 20;
        // Unary plus turns each captureless lambda into a function pointer, so both share one type
        // in the list. Each one breaks following in a different way, and both must give the free
        // eye.
        change(other);
        Expect_Near(Compute_Camera(other, objects.Finder()).Eye, {10, 28, -56}, "not following");
    }
}

TEST(Camera_Setup, FixedPointLooksStraightDownItsLine) {
    TCamera_State state;
    state.Zoom = 2, state.Tilt = 4;
    state.Mode = kCamera_Fixed_Point;
    state.Fixed_Position = {300, 400, -900};
    // An empty finder is passed. The eye comes from Fixed_Position and looks straight down to z 0.
    const TCamera_View view = Compute_Camera(state, {});
    Expect_Near(view.Eye, {300, 400, -900}, "eye");
    Expect_Near(view.At, {300, 400, 0}, "at");
    EXPECT_NEAR(state.Pan_X, 300, 1e-3);
    // Pan_X is 300 / 0.5 / 2 = 300. Pan_Y first removes the Zoom x Tilt offset of 8, giving 392.
    EXPECT_NEAR(state.Pan_Y, (400 - 8) / 0.5 / 2, 1e-3);
}

TEST(Camera_Setup, ZeroZoomNeverMakesTheStoredPanInfinite) {
    Objects objects = Standard_Objects(0);
    TCamera_State state = Following(5);
    // Zoom divides the eye when it is mapped back to a pan. The test only asks that the stored
    // values stay finite.
    state.Zoom = 0;
    Compute_Camera(state, objects.Finder());
    EXPECT_TRUE(std::isfinite(state.Pan_X));
    EXPECT_TRUE(std::isfinite(state.Pan_Y));
}

TEST(Camera_Setup, HeadingTurnsTheViews) {
    Objects objects = Standard_Objects(0);
    objects.by_id[1].Heading = kPi / 2;  // moving along -x
    TCamera_State state = Following(5);
    Expect_Near(Compute_Camera(state, objects.Finder()).Eye, {120, 200, 0}, "behind a ship moving along -x");
}

}  // namespace
}  // namespace vantorex
