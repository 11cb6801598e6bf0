/*
 * Loads form pictures into pixel surfaces and draws buttons onto them. A button's look is one cell
 * of a picture strip, chosen by its state. Its label is centred text with a black copy drawn over
 * it one pixel up and left.
 */
#include "shell/form_drawing.h"

#include "engine/image_files.h"
#include "foundation/game_error.h"
#include "ui/display_fonts.h"

namespace vantorex {

std::shared_ptr<platform::Pixel_Surface> Load_Form_Bitmap(const std::string& path, bool magenta_to_black) {
    Loaded_Image image;
    // A failed load and a load without a bitmap both raise Game_Error, using the loader's message
    // when it gave one.
    if (!LoadImageFile(path, false, image) || !image.Bitmap)
        throw Game_Error("Cannot load picture " + path + ": " + (image.Error.empty() ? "not a picture" : image.Error));
    const platform::Bitmap_Image& bitmap = *image.Bitmap;
    auto surface = std::make_shared<platform::Pixel_Surface>(bitmap.Width, bitmap.Height);
    for (int y = 0; y < bitmap.Height; ++y)
        for (int x = 0; x < bitmap.Width; ++x) {
            // Only the low 24 bits are kept, so magenta matches whatever the top byte held.
            const std::uint32_t rgb = bitmap.Pixel(x, y) & 0xFFFFFF;
            surface->Set_Pixel(x, y, magenta_to_black && rgb == 0xFF00FF ? 0 : rgb);
        }
    return surface;
}

void Draw_Button_Label(TCanvas& canvas, int x, int y, int w, int h, std::string_view text, bool pressed) {
    Set_Font(canvas, 3);
    // With w 133 and a label 40 wide, 67 - 20 + 1 puts the text 48 pixels in from x.
    int tx = x + Ceil_Half(w) - Ceil_Half(canvas.TextWidth(text)) + 1;
    int ty = y + Ceil_Half(h) - Ceil_Half(canvas.TextHeight(text)) + 1;
    if (pressed) {
        tx += 2;
        ty += 2;
    }
    canvas.TextOut(tx, ty, text);
    const TColor colour = canvas.Font.Color;
    // The black copy is drawn second, so it lies over the coloured one; the font colour is
    // restored afterwards.
    canvas.Font.Color = 0;
    canvas.TextOut(tx - 1, ty - 1, text);
    canvas.Font.Color = colour;
}

void Draw_Button_Cell(platform::Pixel_Surface& target, int x, int y, const platform::Pixel_Surface& strip, int column_x,
                      int w, int h, int state) {
    // The state picks the source row: pressed (2) with h 39 copies rows 78 to 116.
    target.Blit({x, y, x + w, y + h}, strip, {column_x, state * h, column_x + w, state * h + h}, false);
}

}  // namespace vantorex
