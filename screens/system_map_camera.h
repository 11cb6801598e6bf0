#pragma once
// Where the system map's camera looks, in grid cells of the system, and
// which objects get a name label. Kept apart from the dialog so the clamps
// and the label rules can be checked without a window.

#include <cstdint>
#include <string>

namespace vantorex {

class TGame_Options;

class TSystem_Map_Camera {
public:
    static constexpr int kLowest_Height = -4000;
    static constexpr int kHighest_Height = -50;
    static constexpr int kHeight_Step = 50;

    TSystem_Map_Camera(int grid_columns, int grid_rows, double square_size)
        : grid_columns_(grid_columns), grid_rows_(grid_rows), square_size_(square_size) {}

    // The stored view, or on the very first opening (all three stored
    // values 0) a view of the middle of the screen at the map's width,
    // which then goes into the options so the next opening finds it.
    void Start_From_Options(TGame_Options& options, int screen_width, int screen_height, double map_width);
    // The player's ship wins over anything stored.
    void Centre_On(double x, double y);
    void Store_In_Options(TGame_Options& options) const;

    void Move(int cells_x, int cells_y);
    void Raise(int steps);  // + is up towards -50
    // Clamps the cell to 0..grid and the height to -4000..-50.
    void Apply();

    int Centre_X = 0;
    int Centre_Y = 0;
    int Height = 0;
    // The point the display object's map camera takes (after Apply).
    double Camera_X() const { return square_size_ * Centre_X; }
    double Camera_Y() const { return square_size_ * Centre_Y; }

private:
    // A cell of a play-plane coordinate; whatever the number, a cell index.
    int Cell_Of(double coordinate) const;

    int grid_columns_;
    int grid_rows_;
    double square_size_;
};

// Whether the map writes an object's name under it: planets only with the
// planet names on, asteroids and nebulae never, everything else always;
// and with the moon names off nothing whose name holds "moon" in any case.
bool System_Map_Gets_Name(int object_kind, const std::string& object_name, bool show_planet_names,
                          bool show_moon_names);

}  // namespace vantorex
