// The HUD pass: the target marker, the overlay, the radar, the instruments
// and read-outs, the usable components and the fighter orders panel, in
// that order, so that later pieces cover earlier ones.

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "engine/pixel_packers.h"
#include "shell/display_object.h"
#include "shell/hud_gauges.h"
#include "shell/hud_layout.h"
#include "shell/space_object_view.h"
#include "ui/display_fonts.h"
#include "ui/screen_query.h"

namespace vantorex {

// Both helpers fall back to a static default-constructed object when the global is null, so HUD
// code always has a layout and options to read.
const THUD_Settings& HUD_Layout() {
    static const THUD_Settings none;
    return HUD_Settings ? *HUD_Settings : none;
}

const TGame_Options& HUD_Options() {
    static const TGame_Options defaults;
    return Game_Options ? *Game_Options : defaults;
}

namespace {

// Strips every byte at or below the space from both ends; the unsigned cast keeps bytes above 127
// as text. An all-blank string comes back empty.
std::string Trimmed(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

// The target's texts: white, with a near-black rim, kept this far inside
// the screen's sides.
constexpr TColor kTarget_Text_Colour = Make_TColor(255, 255, 255);
constexpr TColor kTarget_Text_Rim = Make_TColor(12, 12, 16);
constexpr int kTarget_Text_Margin = 2;
constexpr int kTarget_Line_Height = 12;

// One line of the target's texts and where it is written.
struct TTarget_Line {
    int X = 0, Y = 0, Width = 0, Height = 0;
    const std::string* Text = nullptr;
};

bool Overlap(const TRect& a, const TRect& b) {
    // Rectangles are half-open: ones that only touch, such as a.right == b.left, do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TRect Bounds(const std::vector<TTarget_Line>& lines) {
    // Needs at least one line, as front() is read; Keep_Clear_Of returns on an empty list before
    // calling it.
    TRect bounds{lines.front().X, lines.front().Y, lines.front().X, lines.front().Y};
    for (const TTarget_Line& line : lines) {
        bounds.left = std::min(bounds.left, line.X);
        bounds.top = std::min(bounds.top, line.Y);
        bounds.right = std::max(bounds.right, line.X + line.Width);
        bounds.bottom = std::max(bounds.bottom, line.Y + line.Height);
    }
    return bounds;
}

// The flight's message lines are written low on the left of the view, over
// whatever lies there. Target texts that would fall among them move, whole:
// above the target's frame when they fit on the screen there, else to the
// right of the messages; when neither is free they stay under the frame.
void Keep_Clear_Of(const TRect& keep_out, std::vector<TTarget_Line>& lines, const TRect& frame, int screen_width) {
    // A keep-out area of zero width or height never moves the texts.
    if (lines.empty() || keep_out.right <= keep_out.left || keep_out.bottom <= keep_out.top) return;
    const TRect under = Bounds(lines);
    if (!Overlap(under, keep_out)) return;
    const auto moved = [&under](int dx, int dy) {
        return TRect{under.left + dx, under.top + dy, under.right + dx, under.bottom + dy};
    };
    // dy lifts the block so its bottom meets the frame's top: a frame with top 300 and texts
    // spanning 310 to 346 gives dy = -46, putting them at 264 to 300.
    int dx = 0, dy = frame.top - under.bottom;
    if (const TRect above = moved(0, dy); above.top < 0 || Overlap(above, keep_out)) {
        dy = 0;
        // The right-hand place starts 8 pixels, four margins, past the keep-out area's right edge;
        // if that runs off the screen the texts are left where they were.
        dx = keep_out.right + 4 * kTarget_Text_Margin - under.left;
        if (moved(dx, 0).right > screen_width - kTarget_Text_Margin) return;
    }
    for (TTarget_Line& line : lines) {
        line.X += dx;
        line.Y += dy;
    }
}

// Draw_Fighter_Orders draws these as rows 0 to 4 in this order.
constexpr const char* kFighter_Orders[5] = {"Recover All Fighters", "Recover This Fighter", "Attack My Target",
                                            "Form Up On Me", "Break And Attack"};

}  // namespace

void TDisplay_Object::Fill(int left, int top, int right, int bottom, std::uint32_t colour) {
    // Callers pass right and bottom one past the last pixel: top to top + 1 is a one-pixel line.
    if (TWDirectDrawBasicSurface* back = Back_Buffer()) back->ColorFillRect({left, top, right, bottom}, colour);
}

// Follows the camera's object, not the player's ship, and gives null unless it is a ship, so
// callers can use As_Ship() on the result without checking it.
TSpace_Object_View* TDisplay_Object::HUD_Own_Ship() const {
    if (!objects_) return nullptr;
    TSpace_Object_View* object = objects_->Find_By_ID(Camera_Object);
    return object && object->As_Ship() ? object : nullptr;
}

void TDisplay_Object::Draw_HUD(bool Dialog_Open) {
    Draw_Target_Marker();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    TWDirectDrawBasicSurface* overlay = Bitmap(TUI_Bitmap::Overlay);
    if (back && overlay) back->DrawSurface(Get_HUD_Left(), Get_HUD_Top(), *overlay);
    const THUD_Settings& layout = HUD_Layout();
    // The radar is drawn 127 x 127 at its layout offset from the HUD's corner.
    Draw_Radar(Get_HUD_Left() + layout.Radar_Map.X, Get_HUD_Top() + layout.Radar_Map.Y, 127, 127, Dialog_Open);
    Draw_HUD_Status(Dialog_Open);
    Draw_Comps_For_Use();
    Draw_Fighter_Orders(Dialog_Open);
}

std::array<std::string, 5> TDisplay_Object::Draw_Target_Text(const TSpace_Object_View& Player_Ship,
                                                              const TSpace_Object_View& Target) {
    // Slots 0 and 1 are name and distance, 2 and 3 depend on the kind, and 4 is the description;
    // Draw_Target_Marker pairs them as (0, 1), (2, 3) and (4).
    std::array<std::string, 5> text;
    text[0] = Trimmed(Target.Display_Name());
    text[1] = Trimmed(Distance_Text(Distance_Between(Player_Ship, Target)));
    if (Target.Get_Kind() == kKind_Planet) {
        // An empty colony type still fills slot 2, so a planet's description never moves up.
        text[2] = Target.Colony_Type().empty() ? "Uninhabited" : Target.Colony_Type();
        text[3] = Target.Population_Text();
    } else if (const TShip_View* ship = Target.As_Ship()) {
        if (!ship->Ship_Name().empty()) text[2] = "\"" + ship->Ship_Name() + "\"";
        if (!ship->Captain_Name().empty()) text[3] = "Captain: " + ship->Captain_Name();
    }
    text[4] = Target.Description();
    // With both kind lines empty the description moves into the second pair and slot 4 becomes
    // empty, so the third row is skipped.
    if (text[2].empty() && text[3].empty()) std::swap(text[2], text[4]);
    return text;
}

void TDisplay_Object::Draw_Target_Marker() {
    // A player ship ID of 0 means no ship, so no marker.
    if (!objects_ || objects_->Player_Ship_ID() == 0) return;
    const TSpace_Object_View* player = objects_->Find_By_ID(objects_->Player_Ship_ID());
    if (!player || !player->As_Ship()) return;
    const std::uint16_t target_id = player->As_Ship()->Get_Target_ID();
    if (target_id == 0) return;
    const TSpace_Object_View* target = objects_->Find_By_ID(target_id);
    TRect r;
    // No screen rect means the target is not on view, and nothing is drawn.
    if (!target || !Get_Object_Screen_Rect(target_id, r)) return;
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back) return;
    const std::uint32_t red = Make_Surface_Color(255, 0, 0);
    const int w = Get_Screen_Width(), h = Get_Screen_Height();
    // A frame with no width or height, or wholly past one side of the screen, is not drawn; one
    // partly off screen is clamped, e.g. left -20 and right 40 on an 800-wide screen become 0 and
    // 40.
    if (r.left == r.right || r.top == r.bottom || (r.left < 0 && r.right < 0) || (r.top < 0 && r.bottom < 0) ||
        (r.left > w && r.right > w) || (r.top > h && r.bottom > h))
        return;
    r.left = std::clamp(r.left, 0, w);
    r.right = std::clamp(r.right, 0, w);
    r.top = std::clamp(r.top, 0, h);
    r.bottom = std::clamp(r.bottom, 0, h);
    Fill(r.left, r.top, r.right, r.top + 1, red);
    Fill(r.left, r.top, r.left + 1, r.bottom, red);
    // The right and bottom edges sit one pixel inside, at right - 1 and bottom - 1, so the frame
    // stays within the clamped rectangle.
    Fill(r.right - 1, r.top, r.right, r.bottom, red);
    Fill(r.left, r.bottom - 1, r.right, r.bottom, red);

    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 6);
    const std::array<std::string, 5> text = Draw_Target_Text(*player, *target);
    const std::array<std::pair<const std::string*, const std::string*>, 3> pairs = {
        {{&text[0], &text[1]}, {&text[2], &text[3]}, {&text[4], nullptr}}};
    static const std::string none;
    const int width = r.right - r.left;
    int centre = 0;
    // If any pair, joined with a space, is wider than the frame, every line is centred under it;
    // otherwise each pair shares a row, split left and right.
    for (const auto& [first, second] : pairs)
        if (Get_Text_Width(canvas, *first + " " + (second ? *second : none)) > width) centre = r.left + width / 2;
    // Where each line goes: under the frame, a line that would run off the
    // side of the screen (a target at its edge) moved in whole.
    std::vector<TTarget_Line> lines;
    const auto place = [&](int x, int line_y, const std::string& line) {
        const int line_width = Get_Text_Width(canvas, line);
        // The clamp keeps each line within the margins; a line wider than the screen starts at the
        // left margin, as the max is applied last.
        x = std::max(kTarget_Text_Margin, std::min(x, w - kTarget_Text_Margin - line_width));
        lines.push_back({x, line_y, line_width, Get_Text_Height(canvas, line), &line});
    };
    // Lines start at the frame's bottom edge, 12 pixels a row.
    int y = r.bottom;
    for (const auto& [first_text, second_text] : pairs) {
        const std::string& first = *first_text;
        const std::string& second = second_text ? *second_text : none;
        if (first.empty() && second.empty()) continue;
        if (centre != 0) {
            for (const std::string* line : {&first, &second}) {
                if (line->empty()) continue;
                place(centre - Get_Text_Width(canvas, *line) / 2, y, *line);
                y += kTarget_Line_Height;
            }
        } else {
            // In split rows the first text starts at the frame's left edge and the second ends at
            // its right edge.
            if (!first.empty()) place(r.left, y, first);
            if (!second.empty()) place(r.right - Get_Text_Width(canvas, second), y, second);
            y += kTarget_Line_Height;
        }
    }
    // HUD_Lines_Area is the message area the texts keep clear of.
    Keep_Clear_Of(HUD_Lines_Area, lines, r, w);
    // The texts are read over whatever lies under the target, a star's
    // white disc too: each line gets a dark rim.
    for (const TTarget_Line& line : lines) {
        Set_Font_Color(canvas, kTarget_Text_Rim);
        // Four copies one pixel left, right, up and down form the rim; the white text drawn after
        // them covers the middle.
        for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
            Draw_Text(canvas, line.X + dx, line.Y + dy, *line.Text);
        Set_Font_Color(canvas, kTarget_Text_Colour);
        Draw_Text(canvas, line.X, line.Y, *line.Text);
    }
    back->ReleaseCanvasDC();
}

void TDisplay_Object::Draw_Fighter_Orders(bool Dialog_Open) {
    // Cleared first so it reads false on every frame the panel is not drawn; it becomes true only
    // once the panel is.
    Fighter_Panel_Shown = false;
    const int left = Get_HUD_Left(), top = Get_HUD_Top();
    int mx = 0, my = 0;
    UI_Mouse_Pos(mx, my);
    const TSpace_Object_View* own = HUD_Own_Ship();
    // The panel needs at least one launched fighter.
    if (!own || own->As_Ship()->Get_Launched_Fighter_Count() < 1) return;
    Fighter_Panel_Shown = true;
    const THUD_Settings& layout = HUD_Layout();
    const int px = left + layout.Fighter_Control.X, py = top + layout.Fighter_Control.Y;
    Draw_Fighter_Control_Panel(px, py);
    // No hover highlight is drawn while a dialog is open.
    if (!Dialog_Open) {
        const std::uint32_t highlight = Make_Surface_Color(67, 44, 136);
        for (int i = 0; i < 5; ++i) {
            // Row i spans y from py + 7 + 15i, 15 high and 138 wide: with py = 100, row 2 is
            // tested over y 137 to 152 and filled one pixel inside.
            const int x0 = px + 7, y0 = py + 7 + 15 * i;
            // Edges included: neighbouring lines share one.
            if (x0 <= mx && mx <= x0 + 138 && y0 <= my && my <= y0 + 15)
                Fill(x0 + 1, y0 + 1, x0 + 137, y0 + 15, highlight);
        }
    }
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 6);
    // Each order's text starts 4 pixels right of its row's edge.
    for (int i = 0; i < 5; ++i) Draw_Text(canvas, px + 11, py + 7 + 15 * i, kFighter_Orders[i]);
    back->ReleaseCanvasDC();
}

void TDisplay_Object::Draw_Comps_For_Use() {
    const TSpace_Object_View* own = HUD_Own_Ship();
    if (!own) return;
    const std::vector<int> pictures = own->As_Ship()->Comps_For_Use_Pictures();
    const THUD_Settings& layout = HUD_Layout();
    // At most ten pictures are drawn, 41 pixels apart from the layout's start.
    const int n = std::min<int>(static_cast<int>(pictures.size()), 10);
    for (int i = 0; i < n; ++i) {
        // An unknown component leaves its place empty.
        if (pictures[static_cast<std::size_t>(i)] < 1) continue;
        Draw_Component_Picture(pictures[static_cast<std::size_t>(i)],
                               Get_HUD_Left() + layout.Comps_For_Use_Start.X + 41 * i,
                               Get_HUD_Top() + layout.Comps_For_Use_Start.Y, false, 0);
    }
}

}  // namespace vantorex
