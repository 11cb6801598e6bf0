#include "screens/hud_messages.h"

#include <algorithm>

#include "engine/canvas.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {
// The newest line ends this far above the bottom of the screen; each older
// one is a line higher.
constexpr int kLines_Bottom_Above = 220;
constexpr int kLine_Height = 12;
constexpr int kLines_Left = 5;
}  // namespace

std::uint32_t Fade_Colour(std::uint32_t colour, int step) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = static_cast<int>((colour >> shift) & 0xFF);
        const int faded = channel <= step ? 0 : channel - step;
        out |= static_cast<std::uint32_t>(faded) << shift;
    }
    return out;
}

void THUD_Messages::Add_HUD_Message(const std::string& text, std::uint32_t colour) {
    lines_.push_back({text, colour & 0xFFFFFF});
    while (lines_.size() > kMax_Lines) lines_.pop_front();
}

void THUD_Messages::Set_Announcement(const std::string& text, std::uint32_t colour) {
    announcement_ = text;
    announcement_colour_ = colour & 0xFFFFFF;
}

void THUD_Messages::Fade_HUD_Messages() {
    // A line is taken away at the step after it reached black, so it is
    // drawn black no longer than one step.
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->Colour == 0)
            it = lines_.erase(it);
        else
            ++it;
    }
    for (THUD_Line& line : lines_) line.Colour = Fade_Colour(line.Colour, 2);
    if (announcement_colour_ == 0) {
        announcement_.clear();
    } else {
        announcement_colour_ = Fade_Colour(announcement_colour_, 4);
    }
}

void THUD_Messages::Clear() {
    lines_.clear();
    announcement_.clear();
    announcement_colour_ = 0;
}

void THUD_Messages::Draw(TCanvas& canvas, int width, int height, bool paused, bool blink_on) const {
    if (paused && blink_on) {
        Set_Font(canvas, 1);
        Set_Font_Color(canvas, 255);
        Draw_Text(canvas, width - Get_Text_Width(canvas, "PAUSED") - 2, 0, "PAUSED");
    }
    Set_Font(canvas, 6);
    int y = height - kLines_Bottom_Above;
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        y -= kLine_Height;
        Set_Font_Color(canvas, it->Colour);
        Draw_Text(canvas, kLines_Left, y, it->Text);
    }
    if (!announcement_.empty()) {
        Set_Font(canvas, 13);
        Set_Font_Color(canvas, announcement_colour_);
        Draw_Text(canvas, width / 2 - Get_Text_Width(canvas, announcement_) / 2,
                  height / 3 - Get_Text_Height(canvas, announcement_) / 2, announcement_);
    }
}

TRect THUD_Messages::Lines_Area(TCanvas& canvas, int height) const {
    if (lines_.empty()) return {};
    Set_Font(canvas, 6);
    // The font's letters stand taller than the lines' spacing: the newest
    // line's letters reach below its step.
    int widest = 0, tallest = kLine_Height;
    for (const THUD_Line& line : lines_) {
        widest = std::max(widest, Get_Text_Width(canvas, line.Text));
        tallest = std::max(tallest, Get_Text_Height(canvas, line.Text));
    }
    const int newest_top = height - kLines_Bottom_Above - kLine_Height;
    return {kLines_Left, newest_top - kLine_Height * (static_cast<int>(lines_.size()) - 1), kLines_Left + widest,
            newest_top + tallest};
}

}  // namespace vantorex
