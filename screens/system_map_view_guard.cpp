#include "screens/system_map_view_guard.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "engine/direct_x.h"
#include "foundation/machine_options.h"
#include "screens/system_map_camera.h"
#include "shell/display_object.h"

namespace vantorex {

namespace {
constexpr float kField_Of_View = static_cast<float>(std::numbers::pi / 3.0);
constexpr float kNear_Plane = 1.0f;
}  // namespace

TSystem_Map_View_Port Game_System_Map_View_Port(TWDirectX* direct_x) {
    TSystem_Map_View_Port port;
    port.Camera_Mode = [] { return Display_Object ? Display_Object->Camera_Mode : kDefault_Camera_Mode; };
    port.Set_Camera_Mode = [](std::uint16_t mode) {
        if (Display_Object) Display_Object->Set_Camera_Mode(mode);
    };
    port.Set_Far_Plane = [direct_x](float far_plane) {
        if (direct_x) direct_x->SetProjectionTransform(kField_Of_View, kNear_Plane, far_plane);
    };
    port.Normal_Far_Plane = [] {
        return static_cast<float>(Machine_Options ? Machine_Options->Back_Clipping_Plane : 1000);
    };
    return port;
}

TSystem_Map_View_Guard::TSystem_Map_View_Guard(TSystem_Map_View_Port port, double map_width) : port_(std::move(port)) {
    if (port_.Camera_Mode) previous_mode_ = port_.Camera_Mode();
    if (port_.Set_Camera_Mode) port_.Set_Camera_Mode(kMap_Camera_Mode);
    // The map's width and 1000 beyond; but never nearer than the lowest the
    // camera can go, or a camera lowered over a small system would clip
    // every object away and show an empty screen.
    const double deepest = -static_cast<double>(TSystem_Map_Camera::kLowest_Height);
    if (port_.Set_Far_Plane) port_.Set_Far_Plane(static_cast<float>(std::max(map_width, deepest) + 1000.0));
}

TSystem_Map_View_Guard::~TSystem_Map_View_Guard() {
    if (port_.Set_Far_Plane && port_.Normal_Far_Plane) port_.Set_Far_Plane(port_.Normal_Far_Plane());
    if (port_.Set_Camera_Mode) port_.Set_Camera_Mode(previous_mode_);
}

}  // namespace vantorex
