#pragma once
// The short text feedback of flight: coloured lines that fade out, one big
// centred announcement, and the queue of message boxes waiting their turn.
// Colours are 0x00BBGGRR (red in the low byte): 255 red, 65535 yellow.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"

namespace vantorex {

class TCanvas;

struct THUD_Line {
    std::string Text;
    std::uint32_t Colour = 0;
};

class THUD_Messages {
public:
    // Lines never left the screen while the game stood paused; more than
    // this many and the oldest goes, so the list cannot grow without end.
    static constexpr std::size_t kMax_Lines = 20;

    void Add_HUD_Message(const std::string& text, std::uint32_t colour);
    void Set_Announcement(const std::string& text, std::uint32_t colour);
    // One fading step (every 50 ms of unpaused play with no dialog open).
    void Fade_HUD_Messages();
    void Clear();

    const std::deque<THUD_Line>& Lines() const { return lines_; }
    const std::string& Announcement() const { return announcement_; }
    std::uint32_t Announcement_Colour() const { return announcement_colour_; }

    // "PAUSED" top right while paused in the visible half of the blink, the
    // lines from y = height - 232 upwards (newest lowest), the announcement
    // centred a third of the way down.
    void Draw(TCanvas& canvas, int width, int height, bool paused, bool blink_on) const;
    // Where Draw writes the lines, the widest one's end included; empty
    // with no lines.
    TRect Lines_Area(TCanvas& canvas, int height) const;

private:
    std::deque<THUD_Line> lines_;
    std::string announcement_;
    std::uint32_t announcement_colour_ = 0;
};

// Each of red, green and blue less step; a channel at step or below becomes 0.
std::uint32_t Fade_Colour(std::uint32_t colour, int step);

}  // namespace vantorex
