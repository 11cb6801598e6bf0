#include "screens/off_screen_marker.h"

#include <algorithm>
#include <cmath>

namespace vantorex {

namespace {

constexpr double kHalf_View = 3.14159265358979323846 / 6;  // half the vertical field of view
constexpr int kMargin = 14;

struct Vec {
    double x, y, z;
};

Vec Unit(double x, double y, double z) {
    const double n = std::sqrt(x * x + y * y + z * z);
    return n > 0 ? Vec{x / n, y / n, z / n} : Vec{0, 0, 0};
}

double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

std::optional<TOff_Screen_Marker> Off_Screen_Marker(const TView_Frame& view, const D3DVECTOR& target, double radius) {
    const Vec forward = Unit(view.At.x - view.Eye.x, view.At.y - view.Eye.y, view.At.z - view.Eye.z);
    const double along = view.Up.x * forward.x + view.Up.y * forward.y + view.Up.z * forward.z;
    const Vec up = Unit(view.Up.x - along * forward.x, view.Up.y - along * forward.y, view.Up.z - along * forward.z);
    // Left-handed: right is up x forward.
    const Vec right{up.y * forward.z - up.z * forward.y, up.z * forward.x - up.x * forward.z,
                    up.x * forward.y - up.y * forward.x};
    const Vec to{target.x - view.Eye.x, target.y - view.Eye.y, target.z - view.Eye.z};
    const double depth = Dot(to, forward), across = Dot(to, right), high = Dot(to, up);
    const double half_height = view.Screen_Height / 2.0, half_width = view.Width / 2.0;
    const double aspect = static_cast<double>(view.Width) / view.Screen_Height;
    if (depth > 0) {
        // On the screen, any part of it above the HUD: the target marker
        // frames it there.
        const double scale = depth * std::tan(kHalf_View);
        const double sx = half_width + across / (scale * aspect) * half_width;
        const double sy = half_height - high / scale * half_height;
        const double r = radius / scale * half_height;
        if (sx + r >= 0 && sx - r <= view.Width && sy + r >= 0 && sy - r <= view.View_Height) return std::nullopt;
    }
    // The way to the target as the screen shows directions: across to the
    // right, up the screen; straight behind reads as down.
    double dx = across, dy = -high;
    if (std::abs(dx) < 1e-9 && std::abs(dy) < 1e-9) dy = 1;
    const double cx = half_width, cy = view.View_Height / 2.0;
    const double reach_x = half_width - kMargin, reach_y = view.View_Height / 2.0 - kMargin;
    const double t = std::min(std::abs(dx) > 1e-9 ? reach_x / std::abs(dx) : 1e300,
                              std::abs(dy) > 1e-9 ? reach_y / std::abs(dy) : 1e300);
    TOff_Screen_Marker marker;
    marker.X = static_cast<int>(std::lround(cx + dx * t));
    marker.Y = static_cast<int>(std::lround(cy + dy * t));
    const bool sideways = std::abs(dx) * reach_y >= std::abs(dy) * reach_x;
    marker.Arrow = sideways ? (dx < 0 ? '<' : '>') : (dy < 0 ? '^' : 'v');
    return marker;
}

}  // namespace vantorex
