#pragma once
// A surface's drawing context for text: the font (face, size in points,
// style, colour) and the brush behind the text. Text is drawn through the
// surface's 2D target, so on the back buffer it stays in order with the
// blits and fills around it.
//
// A face is looked up among the fonts registered for the game; sizes in
// points become pixels at 96 dots per inch.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/pixel_packers.h"
#include "platform/canvas_target.h"
#include "platform/font_library.h"

namespace vantorex {

inline constexpr std::uint8_t fsBold = 1;
inline constexpr std::uint8_t fsItalic = 2;
inline constexpr std::uint8_t fsUnderline = 4;
inline constexpr std::uint8_t fsStrikeOut = 8;

struct TFont {
    std::string Name = "Trebuchet MS";
    int Size = 8;  // points
    std::uint8_t Style = 0;
    TColor Color = 0;
    friend bool operator==(const TFont&, const TFont&) = default;
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
    TBrushStyle Style = TBrushStyle::bsSolid;
    TColor Color = 0xFFFFFF;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

// Pixels of a font size in points at 96 dots per inch, rounded.
int Font_Pixel_Size(int points);

class TCanvas {
public:
    explicit TCanvas(platform::Canvas_Target* target = nullptr) : target_(target) {}
    virtual ~TCanvas() = default;

    TFont Font;
    TBrush Brush;

    void Set_Target(platform::Canvas_Target* target) { target_ = target; }
    platform::Canvas_Target* Target() const { return target_; }

    // Measurements in pixels: the sum of the characters' advances, and the
    // font's cell height. No font at all measures 0.
    virtual int TextWidth(std::string_view text);
    virtual int TextHeight(std::string_view text);
    // Text with its cell's top left at (x, y); with a solid brush the cell
    // is filled first.
    virtual void TextOut(int x, int y, std::string_view text);

    // The font the canvas's settings choose; null when no font is registered.
    const platform::Font* Current_Font() const;

private:
    platform::Canvas_Target* target_;
};

}  // namespace vantorex
