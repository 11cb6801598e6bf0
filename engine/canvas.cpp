/*
 * Each measure or draw asks the game font library for the font matching the canvas's face, pixel
 * size and bold and italic bits. Nothing is cached, so a change to Font takes effect on the next
 * call. Underline and strike-out are not part of the lookup.
 */
#include "engine/canvas.h"

#include <cmath>

namespace vantorex {

namespace {

// The forms library's colour (red in the low byte) as a 0x00RRGGBB pixel.
std::uint32_t Pixel_Of(TColor color) {
    // Example: 0x0000FF (red) becomes 0xFF0000.
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

}  // namespace

// Example: 8 points is 10.67 pixels, rounded to 11.
int Font_Pixel_Size(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

const platform::Font* TCanvas::Current_Font() const {
    return platform::Game_Font_Library().Get(
        {Font.Name, Font_Pixel_Size(Font.Size), (Font.Style & fsBold) != 0, (Font.Style & fsItalic) != 0});
}

int TCanvas::TextWidth(std::string_view text) {
    const platform::Font* font = Current_Font();
    return font ? font->Text_Width(text) : 0;
}

// The text is ignored: every string measures the font's cell height.
int TCanvas::TextHeight(std::string_view) {
    const platform::Font* font = Current_Font();
    return font ? font->Cell_Height() : 0;
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    const platform::Font* font = Current_Font();
    if (!target_ || !font) return;
    if (Brush.Style == TBrushStyle::bsSolid)
        target_->Fill_Rect({x, y, x + font->Text_Width(text), y + font->Cell_Height()}, Pixel_Of(Brush.Color));
    target_->Draw_Text(*font, x, y, text, Pixel_Of(Font.Color));
}

}  // namespace vantorex
