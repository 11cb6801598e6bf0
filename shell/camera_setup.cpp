/*
 * Builds the frame's eye, look-at point and up vector from the stored camera state. Unless the
 * fixed point mode is set, it can instead build them around an object that the supplied lookup
 * finds. The free view is computed first, and it stays when nothing is followed or the lookup
 * finds nothing. The pan is then written back from the eye.
 */
#include "shell/camera_setup.h"

#include <algorithm>
#include <cmath>

#include "foundation/d3d_math.h"

namespace vantorex {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The pan is stored divided by the zoom; a zoom of 0 would make it infinite.
constexpr double kSmallest_Zoom = 1e-3;

D3DVECTOR Vec(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

TCamera_View Compute_Camera(TCamera_State& state, const TFind_Camera_Subject& find) {
    const double z = state.Zoom, h = state.Height, p = state.Pan_X, q = state.Pan_Y, t = state.Tilt;
    TCamera_View view;
    // Free view: the eye is at (z p/2, z q/2 + z t, -50 - z h) and looks at the pan point on the
    // plane z = 0.
    view.Eye = Vec(z * p * 0.5, z * q * 0.5 + z * t, -50 - z * h);
    view.At = Vec(z * p * 0.5, z * q * 0.5, 0);
    view.Up = Vec(0, 1, 0);
    bool pan_update = false;
    if (state.Mode == kCamera_Fixed_Point) {
        view.Eye = state.Fixed_Position;
        view.At = Vec(view.Eye.x, view.Eye.y, 0);
        pan_update = true;
    } else if (state.Object >= 1 && state.Follow && find) {
        if (const auto subject = find(static_cast<std::uint16_t>(state.Object))) {
            const D3DVECTOR pos = subject->Position;
            const double heading = subject->Heading;
            // Each 0 field takes its default distance.
            const double d1 = subject->View_Distance ? subject->View_Distance : 10;
            const double d6 = subject->Overhead_Height ? subject->Overhead_Height : 50;
            const double d7 = subject->Chase_Distance ? subject->Chase_Distance : 10;
            const double d8 = subject->Chase_Height ? subject->Chase_Height : 5;
            view.At = pos;
            view.Eye = pos;
            view.Up = Vec(0, 1, 0);
            const auto around = [&](double angle) {
                // Puts the eye d1 from the subject along (-sin a, cos a). The heading itself puts
                // it ahead of the subject (mode 2), and heading plus pi puts it behind (mode 5).
                return Vec(pos.x - std::sin(angle) * d1, pos.y + std::cos(angle) * d1, pos.z);
            };
            const auto chase = [&] {
                return Vec(pos.x - std::sin(heading + kPi) * d7, pos.y + std::cos(heading + kPi) * d7, -d8);
            };
            switch (state.Mode) {
                case 1: view.Eye = Vec(pos.x, pos.y + z * t, -50 - h * z); break;
                case 2: view.Eye = around(heading); break;
                case 3: view.Eye = around(heading + kPi / 2); break;
                case 4: view.Eye = around(heading - kPi / 2); break;
                case 5: view.Eye = around(heading + kPi); break;
                case 6: view.Eye = Vec(pos.x, pos.y, -d6); break;
                case 7: view.Eye = chase(); break;
                case 8: {
                    view.Eye = chase();
                    const std::uint16_t target_id = subject->Target_ID;
                    if (target_id != 0) {
                        if (const auto target = find(target_id)) {
                            // The eye goes d7 beyond the subject on the line from its target. When
                            // both positions are equal the direction stays zero and the eye sits
                            // at the subject's x and y.
                            D3DVECTOR d = VectorSubtract(pos, target->Position);
                            if (VectorMagnitude(d) > 0) d = VectorNormalize(d);
                            d = VectorScale(d, static_cast<float>(d7));
                            view.Eye = Vec(pos.x + d.x, pos.y + d.y, -d8);
                        }
                    }
                    break;
                }
                default: break;
            }
            // Modes 2 to 8, except 6, look along the plane, so up turns to -z.
            if (state.Mode >= 2 && state.Mode <= 8 && state.Mode != 6) view.Up = Vec(0, 0, -1);
            pan_update = true;
        }
    }
    // Inverts the free-view formula so that it gives this eye again. With z = 2, t = 3 and an eye
    // at (10, 20), Pan_X is 10 / 0.5 / 2 = 10 and Pan_Y is (20 - 6) / 0.5 / 2 = 14.
    if (pan_update) {
        const double zoom = z > 0 ? z : kSmallest_Zoom;
        state.Pan_X = view.Eye.x / 0.5 / zoom;
        state.Pan_Y = (view.Eye.y - zoom * t) / 0.5 / zoom;
    }
    return view;
}

}  // namespace vantorex
