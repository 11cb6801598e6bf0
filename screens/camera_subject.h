#pragma once
// What the camera takes from the object it follows: its place, its heading,
// the target a ship has and, for a ship, its hull's camera distances, so
// that every hull is seen from far enough to show it and what lies ahead.

#include "shell/camera_setup.h"

namespace vantorex {

class TSpace_Object;

TCamera_Subject Camera_Subject_Of(const TSpace_Object& object);

}  // namespace vantorex
