#pragma once
// Where the camera looks each frame: the free view from the stored pan,
// zoom, height and tilt; the fixed point of the system map; or one of eight
// views of a followed ship. The eye, the point looked at and the up vector
// come out, and the stored pan follows the eye so that a camera that stops
// following stays where it was.

#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/d3d_types.h"

namespace vantorex {

// The display object's camera fields.
struct TCamera_State {
    double Zoom = 1.0;
    double Height = 0.0;
    double Pan_X = 0.0;
    double Pan_Y = 0.0;
    double Tilt = 0.0;
    int Mode = 1;
    int Object = 0;  // ID of the followed object; below 1 for none
    bool Follow = false;
    D3DVECTOR Fixed_Position{};
};

// What the camera needs of a followed object.
struct TCamera_Subject {
    D3DVECTOR Position{};
    double Heading = 0.0;  // radians; the object moves along (-sin h, cos h)
    // Front, side and behind view distance; overhead height; chase distance;
    // chase height. 0 takes the defaults 10, 50, 10 and 5.
    std::uint16_t View_Distance = 0, Overhead_Height = 0, Chase_Distance = 0, Chase_Height = 0;
    std::uint16_t Target_ID = 0;
};

// Finds an object of the current system by ID; nothing when it is not there.
using TFind_Camera_Subject = std::function<std::optional<TCamera_Subject>(std::uint16_t id)>;

struct TCamera_View {
    D3DVECTOR Eye{};
    D3DVECTOR At{};
    D3DVECTOR Up{};
};

// Camera modes.
inline constexpr int kCamera_Fixed_Point = 9;

// The frame's view; updates the state's pan after the fixed point and after
// every followed view. A zoom of 0 or less divides as the smallest zoom.
TCamera_View Compute_Camera(TCamera_State& state, const TFind_Camera_Subject& find);

}  // namespace vantorex
