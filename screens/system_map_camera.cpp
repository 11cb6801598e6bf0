/*
 * Keeps the system map's view as a centre cell and a camera height, read from and written to the
 * game options, and decides which objects get a name label. Move and Raise call Apply before
 * stepping, so the view can sit one step past its bounds until the next Apply; Centre_On turns
 * play-plane coordinates into cells through Cell_Of.
 */
#include "screens/system_map_camera.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "foundation/game_options.h"

namespace vantorex {

void TSystem_Map_Camera::Start_From_Options(TGame_Options& options, int screen_width, int screen_height,
                                            double map_width) {
    if (options.System_Map_Centre_X == 0 && options.System_Map_Centre_Y == 0 &&
        options.System_Map_Camera_Height == 0) {
        const int columns = std::max(grid_columns_, 1);
        const int rows = std::max(grid_rows_, 1);
        // With 1024 pixels over 16 columns: 1024 / 16 = 64, half is 32, so the centre starts at
        // cell 52 - 32 = 20.
        Centre_X = 52 - (screen_width / columns) / 2;
        Centre_Y = 52 - (screen_height / rows) / 2;
        // The height is the map width negated and truncated, so 1500.7 gives -1500; a non-finite
        // or huge width falls back to the lowest height, and nothing clamps it here.
        Height = std::isfinite(map_width) && std::abs(map_width) < 1e9 ? -static_cast<int>(map_width) : kLowest_Height;
        Store_In_Options(options);
        return;
    }
    Centre_X = options.System_Map_Centre_X;
    Centre_Y = options.System_Map_Centre_Y;
    Height = options.System_Map_Camera_Height;
}

int TSystem_Map_Camera::Cell_Of(double coordinate) const {
    if (square_size_ == 0 || !std::isfinite(coordinate)) return 0;
    // Truncates toward zero: with squares of 100, 250 gives cell 2 and -150 gives -1; the clamp
    // keeps the cast inside int.
    const double cell = std::trunc(coordinate / square_size_);
    if (!std::isfinite(cell)) return 0;
    return static_cast<int>(std::clamp(cell, -1e9, 1e9));
}

void TSystem_Map_Camera::Centre_On(double x, double y) {
    Centre_X = Cell_Of(x);
    Centre_Y = Cell_Of(y);
}

void TSystem_Map_Camera::Store_In_Options(TGame_Options& options) const {
    options.System_Map_Centre_X = Centre_X;
    options.System_Map_Centre_Y = Centre_Y;
    options.System_Map_Camera_Height = Height;
}

void TSystem_Map_Camera::Move(int cells_x, int cells_y) {
    // Clamped first, so that a step never overflows.
    Apply();
    Centre_X += cells_x;
    Centre_Y += cells_y;
}

void TSystem_Map_Camera::Raise(int steps) {
    Apply();
    Height += steps * kHeight_Step;
}

void TSystem_Map_Camera::Apply() {
    Centre_X = std::clamp(Centre_X, 0, std::max(grid_columns_, 0));
    Centre_Y = std::clamp(Centre_Y, 0, std::max(grid_rows_, 0));
    Height = std::clamp(Height, kLowest_Height, kHighest_Height);
}

bool System_Map_Gets_Name(int object_kind, const std::string& object_name, bool show_planet_names,
                          bool show_moon_names) {
    if (object_kind == 1 && !show_planet_names) return false;
    if (object_kind == 2 || object_kind == 3) return false;
    if (!show_moon_names) {
        std::string lower = object_name;
        // Each char passes through unsigned char, so tolower never sees a negative value.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find("moon") != std::string::npos) return false;
    }
    return true;
}

}  // namespace vantorex
