#pragma once
// The game's text: its two font files, the thirteen numbered font presets
// every screen draws in, single lines, and word-wrapped text in a box,
// either one string or a list of paragraphs that can be scrolled.
//
// Everything draws through a canvas (normally the back buffer's, in order
// with the blits around it) and sets the preset it needs first: the canvas's
// font is shared state.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"

namespace vantorex {

inline constexpr const char* kTrebuchet_Face = "Trebuchet MS";
inline constexpr const char* kSilicon_Face = "Silicon";

// Registers "trebuc.ttf" (with its bold and italic files when present) as
// "Trebuchet MS", then "silicon.ttf" as "Silicon". A missing file is logged
// and its face falls back to the other one.
void Install_Game_Fonts();
// The same with the files found by font_path(file name) and the lines
// written by log.
void Install_Game_Fonts(const std::function<std::string(std::string_view)>& font_path,
                        const std::function<void(const std::string&)>& log);
// Forgets both faces, in the same order.
void Remove_Game_Fonts();

// Applies preset 1 to 13 (face, size, style, colour, clear brush); any
// other number leaves the canvas as it is.
void Set_Font(TCanvas& canvas, int preset);
void Set_Font_Color(TCanvas& canvas, TColor color);
int Get_Text_Width(TCanvas& canvas, std::string_view text);
int Get_Text_Height(TCanvas& canvas, std::string_view text);
void Draw_Text(TCanvas& canvas, int x, int y, std::string_view text);
// White over black at the four diagonal one-pixel offsets, so a figure or a
// name reads over any part of a picture; leaves the font colour white.
void Draw_Outlined_Text(TCanvas& canvas, int x, int y, std::string_view text);

// Lays out one string word by word in the box; a word wider than the box
// is broken at its edge. Draws only lines that fit in the box (nothing with
// measure_only). Returns the distance from top to the top of the last line.
int Draw_Wrapped_Text(TCanvas& canvas, int left, int top, int width, int height, std::string text,
                      int line_height, bool measure_only);
// Lays out paragraphs (each indented by two blanks, an empty line between
// them) from the scroll offset down; draws only lines that fit in the box.
// True when the end of the text was reached with everything shown. Draws
// nothing with measure_only.
bool Draw_Wrapped_Lines(TCanvas& canvas, int left, int top, int width, int height,
                        const std::vector<std::string>& lines, int scroll, bool measure_only = false);
// The longest start of word whose width + 8 stays below max_width, and the
// rest.
void Split_Long_Word(TCanvas& canvas, const std::string& word, int max_width, std::string& part, std::string& rest);

}  // namespace vantorex
