#pragma once
// Where the game's camera puts a point of space on the 1024 x 768 screen:
// the view of the camera rules (eye, point looked at, up) and the game's
// perspective, a vertical field of view of pi/3 over the 4:3 picture.

#include <cmath>
#include <optional>

#include "shell/camera_setup.h"

namespace vantorex::test {

struct Screen_Point {
    double X = 0, Y = 0;
};

// None when the point lies behind the eye.
inline std::optional<Screen_Point> Project_To_Screen(const TCamera_View& view, double x, double y, double z) {
    const auto unit = [](double a, double b, double c, double out[3]) {
        const double n = std::sqrt(a * a + b * b + c * c);
        out[0] = a / n;
        out[1] = b / n;
        out[2] = c / n;
    };
    double f[3], u[3], r[3];
    unit(view.At.x - view.Eye.x, view.At.y - view.Eye.y, view.At.z - view.Eye.z, f);
    const double along = view.Up.x * f[0] + view.Up.y * f[1] + view.Up.z * f[2];
    unit(view.Up.x - along * f[0], view.Up.y - along * f[1], view.Up.z - along * f[2], u);
    // Left-handed: right = up x forward.
    r[0] = u[1] * f[2] - u[2] * f[1];
    r[1] = u[2] * f[0] - u[0] * f[2];
    r[2] = u[0] * f[1] - u[1] * f[0];
    const double p[3] = {x - view.Eye.x, y - view.Eye.y, z - view.Eye.z};
    const double depth = p[0] * f[0] + p[1] * f[1] + p[2] * f[2];
    if (depth <= 0) return std::nullopt;
    const double half = std::tan(3.14159265358979323846 / 6);
    const double sx = (p[0] * r[0] + p[1] * r[1] + p[2] * r[2]) / depth / (half * 4.0 / 3.0);
    const double sy = (p[0] * u[0] + p[1] * u[1] + p[2] * u[2]) / depth / half;
    return Screen_Point{512 + sx * 512, 384 - sy * 384};
}

// The default view (above and behind) of a ship at (x, y) on heading h
// with its hull's chase distance and height.
inline TCamera_View Chase_View(double x, double y, double heading, int chase_distance, int chase_height) {
    TCamera_Subject ship;
    ship.Position = {static_cast<float>(x), static_cast<float>(y), 0};
    ship.Heading = heading;
    ship.Chase_Distance = static_cast<std::uint16_t>(chase_distance);
    ship.Chase_Height = static_cast<std::uint16_t>(chase_height);
    TCamera_State state;
    state.Mode = 7;
    state.Object = 1;
    state.Follow = true;
    return Compute_Camera(state, [&](std::uint16_t) { return std::optional(ship); });
}

}  // namespace vantorex::test
