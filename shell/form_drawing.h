#pragma once
// What the launcher and the settings forms share: their pictures (magenta
// turned black where a form shows it on black), the centred, shadowed
// button labels, and the button states.

#include <memory>
#include <string>
#include <string_view>

#include "engine/canvas.h"
#include "foundation/d3d_types.h"
#include "platform/pixel_surface.h"

namespace vantorex {

// States of a form button, which are also the rows of its picture strip.
enum TForm_Button_State { bsNormal = 0, bsHover = 1, bsPressed = 2, bsDisabled = 3 };

// Half of n, rounded up (n ≥ 0).
constexpr int Ceil_Half(int n) { return n / 2 + n % 2; }

// Reads a picture for a form; with magenta_to_black every magenta
// (255, 0, 255) pixel turns black. Raises Game_Error "Cannot load picture <path>: <reason>" when the
// file is missing or unreadable.
std::shared_ptr<platform::Pixel_Surface> Load_Form_Bitmap(const std::string& path, bool magenta_to_black = true);

// Inside a rectangle of width w and height h at (x, y), both edges included.
constexpr bool Inside_Button(int px, int py, int x, int y, int w, int h) {
    return px >= x && px <= x + w && py >= y && py <= y + h;
}

// A button's label in font preset 3, centred on the button (w × h at x, y):
// in the preset's colour at the centre plus one, then in black one pixel up
// and left; a pressed button moves the label 2 pixels right and down.
void Draw_Button_Label(TCanvas& canvas, int x, int y, int w, int h, std::string_view text, bool pressed);

// Copies the cell of a strip (column, row = state) onto the canvas at (x, y).
void Draw_Button_Cell(platform::Pixel_Surface& target, int x, int y, const platform::Pixel_Surface& strip, int column_x,
                      int w, int h, int state);

}  // namespace vantorex
