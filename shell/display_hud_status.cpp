// The HUD's instruments: the compass tape (composed on its own small
// surface with the same margins the work surface would give it), the four weapon-bank boxes, the
// energy, crew and speed bars, the stardate and the time rate; then the
// ship read-outs.

#include <cmath>
#include <numbers>
#include <string>

#include "shell/display_object.h"
#include "shell/hud_gauges.h"
#include "shell/hud_layout.h"
#include "shell/space_object_view.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {

constexpr double kTwo_Pi = 2 * std::numbers::pi;
constexpr int kCompass_Width = 130;
constexpr int kCompass_Height = 20;
// The tape is composed at (20, 20) in the work surface and copied from there.
constexpr int kCompass_Left = 20;  // where the tape is composed in the work surface

int Compass_Degrees(double heading) {
    // A heading of infinity or NaN shows as 0 degrees.
    if (!std::isfinite(heading)) return 0;
    // The angle is turned the other way round: a heading of pi / 2 gives 3 pi / 2, shown as 270; a
    // heading of 0 gives fmod(2 pi, 2 pi) = 0.
    double a = std::fmod(kTwo_Pi - heading, kTwo_Pi);
    if (a < 0) a += kTwo_Pi;
    // Guards a rounding result of exactly 2 pi, so the result stays below 360.
    if (a >= kTwo_Pi) a = 0;
    return static_cast<int>(a * 57.29577951308232);
}

int Wrapped_Degrees(int v) {
    // Keeps labels in 0 to 359: -30 becomes 330 and 390 becomes 30.
    v %= 360;
    return v < 0 ? v + 360 : v;
}

const char* Time_Rate_Text(int rate) {
    switch (rate) {
        case 2: return "Time 2X";
        case 3: return "Time 4X";
        case 4: return "Time 8X";
        // Any other rate, normal time included, gives an empty text, which centred() leaves
        // undrawn.
        default: return "";
    }
}

}  // namespace

void TDisplay_Object::Draw_HUD_Status(bool Dialog_Open) {
    const TSpace_Object_View* own = HUD_Own_Ship();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    // Without a ship or back buffer the instruments are skipped, but the read-outs are still drawn
    // below with own as it is, perhaps null.
    if (own && back) {
        const TShip_View& ship = *own->As_Ship();
        const THUD_Settings& layout = HUD_Layout();
        const int L = Get_HUD_Left(), T = Get_HUD_Top();

        // Compass tape: one pixel a degree, a label every 30, the course
        // under column 84 of the work surface.
        TWDirectDrawBasicSurface* work = Compass_Surface ? Compass_Surface->DDBS() : nullptr;
        TWDirectDrawBasicSurface* misc = Bitmap(TUI_Bitmap::Misc_Backgrounds);
        if (work) {
            // The overlay's compass region is copied into the work surface first, so the labels
            // are written over the HUD's own tape background.
            if (TWDirectDrawBasicSurface* overlay = Bitmap(TUI_Bitmap::Overlay))
                work->DrawSurfaceRect(kCompass_Left, kCompass_Left,
                                      {layout.Compass.X, layout.Compass.Y, layout.Compass.X + kCompass_Width,
                                       layout.Compass.Y + kCompass_Height},
                                      *overlay);
            const int D = Compass_Degrees(ship.Heading());
            TCanvas& canvas = work->Canvas();
            Set_Font(canvas, 6);
            Set_Font_Color(canvas, Canvas_Color_White);
            const auto label = [&](int v, int column) {
                if (v % 30 != 0) return;
                const std::string text = std::to_string(Wrapped_Degrees(v));
                Draw_Text(canvas, column - Get_Text_Width(canvas, text) / 2, kCompass_Left + 2, text);
            };
            // Columns 84 plus and minus 61 cover degrees D - 61 to D + 61, labelled only at
            // multiples of 30: with D = 100, 120 lands at column 104 and 90 at column 74.
            for (int b = 0; b <= 61; ++b) label(D + b, 84 + b);
            for (int b = 1; b <= 61; ++b) label(D - b, 84 - b);
            work->ReleaseCanvasDC();
            // After the labels, a 130 x 20 piece of the misc backgrounds, the tape's own size, is
            // copied onto the tape area.
            if (misc) work->DrawSurfaceRect(kCompass_Left, kCompass_Left, {121, 221, 251, 241}, *misc);
            back->DrawSurfaceRect(L + layout.Compass.X, T + layout.Compass.Y,
                                  {kCompass_Left, kCompass_Left, kCompass_Left + kCompass_Width,
                                   kCompass_Left + kCompass_Height},
                                  *work);
        }

        // Weapon banks: a frame when ready, a reload bar shrinking upward.
        std::array<TColor, 4> number_colour{};
        // Banks are numbered 1 to 4 for the ship's calls and 0 to 3 in the layout.
        for (int b = 1; b <= 4; ++b) {
            const int X = L + layout.Weapon_Bank[b - 1].X, Y = T + layout.Weapon_Bank[b - 1].Y;
            const TBank_State state = Bank_State(ship.Get_Weapon_Bank_Reload(b));
            const bool can_fire = state.Has_Weapons && ship.Weapon_Bank_Can_Fire(b);
            number_colour[b - 1] = Canvas_Color_White;
            if (state.Ready) {
                // A ready bank gets a green frame when it can fire and a yellow one, red added,
                // when it cannot; its number takes the same colour.
                const std::uint8_t red = can_fire ? 0 : 255;
                const std::uint32_t frame = Make_Surface_Color(red, 255, 0);
                Fill(X, Y, X + 32, Y + 1, frame);
                Fill(X, Y, X + 1, Y + 32, frame);
                Fill(X + 31, Y, X + 32, Y + 32, frame);
                Fill(X, Y + 31, X + 32, Y + 32, frame);
                number_colour[b - 1] = Make_Canvas_Color(red, 255, 0);
            }
            const int bar = Bank_Bar_Height(state.Fraction);
            if (bar > 0) Fill(X + 1, Y + 1, X + 31, Y + 1 + bar, Make_Surface_Color(0, 0, 200));
        }
        {
            TCanvas& canvas = back->Canvas();
            Set_Font(canvas, 8);
            for (int b = 1; b <= 4; ++b) {
                const int X = L + layout.Weapon_Bank[b - 1].X, Y = T + layout.Weapon_Bank[b - 1].Y;
                const std::string text = std::to_string(b);
                Set_Font_Color(canvas, number_colour[b - 1]);
                // Each number is centred on the box's point (X + 16, Y + 16).
                Draw_Text(canvas, X + 15 - Get_Text_Width(canvas, text) / 2 + 1,
                          Y + 15 - Get_Text_Height(canvas, text) / 2 + 1, text);
            }
            back->ReleaseCanvasDC();
        }

        // Energy and crew: 35 segments of 3 x 11, 4 pixels apart.
        const auto status_bar = [&](const THUD_Point& at, double value, double maximum, std::uint32_t colour) {
            const int X = L + at.X, Y = T + at.Y;
            // The value is truncated before the lit segments are counted against the maximum.
            const int n = Lit_Segments(std::trunc(value), maximum, kStatus_Bar_Segments);
            // Segment j covers x from X + 4 + 4j to X + 7 + 4j: segment 0 is X + 4 to X + 7 and
            // segment 1 starts at X + 8.
            for (int j = 0; j < n; ++j) Fill(X + 4 + 4 * j, Y + 4, X + 7 + 4 * j, Y + 15, colour);
        };
        status_bar(layout.Energy_Bar, ship.Energy(), ship.Max_Energy(), Make_Surface_Color(64, 64, 255));
        status_bar(layout.Crew_Bar, ship.Crew(), ship.Max_Crew(), Make_Surface_Color(255, 64, 255));

        // Speed, with the desired speed marked for a ship under the
        // player's hand.
        {
            const int X = L + layout.Speed_Bar.X, Y = T + layout.Speed_Bar.Y;
            const int p = Speed_Bar_Pixels(ship.Speed(), ship.Max_Speed());
            // The bar is red while the speed is limited, cyan otherwise.
            const std::uint32_t colour =
                ship.Speed_Limited() ? Make_Surface_Color(255, 0, 0) : Make_Surface_Color(0, 255, 255);
            if (p > 0) Fill(X + 3, Y + 7, X + 3 + p, Y + 12, colour);
            // The desired-speed marker and the bar's frame are drawn only for a ship not under AI
            // control.
            if (!ship.Is_AI_Controlled()) {
                const int mx = X + Speed_Marker_Offset(ship.Desired_Speed(), ship.Max_Speed()) + 3, my = Y + 7;
                Draw_Speed_Marker_Upper(mx - 3, my - 4);
                Draw_Speed_Marker_Lower(mx - 3, my + 5);
                Draw_Speed_Bar_Frame(X, Y);
            }
        }

        // Stardate and time rate, each centred on its point.
        {
            TCanvas& canvas = back->Canvas();
            Set_Font(canvas, 6);
            Set_Font_Color(canvas, Canvas_Color_White);
            const auto centred = [&](const THUD_Point& at, const std::string& text) {
                if (text.empty()) return;
                Draw_Text(canvas, L + at.X - Get_Text_Width(canvas, text) / 2,
                          T + at.Y - Get_Text_Height(canvas, text) / 2, text);
            };
            centred(layout.Stardate_Title_Middle, "Stardate");
            centred(layout.Stardate_Middle, HUD_Options().Current_Stardate_Text());
            centred(layout.Time_Rate_Middle, Time_Rate_Text(HUD_Options().Time_Rate));
            back->ReleaseCanvasDC();
        }
    }
    // Runs whether or not the instruments were drawn.
    Draw_Ship_Readouts(own, Dialog_Open);
}

}  // namespace vantorex
