// The HUD's radar: the whole system as a north-up map of dots, or a
// heading-up radar round the own ship at 300, 150 or 75 ls, composed in the
// work surface and copied out once. Without a radar it shows static.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/display_object.h"
#include "shell/hud_layout.h"
#include "shell/space_object_view.h"

namespace vantorex {

namespace {

constexpr double kTwo_Pi = 2 * std::numbers::pi;
constexpr int kMargin = 64;  // the work surface's margin round the radar

// Brings an angle into 0..2pi, with 2pi itself becoming 0, and turns NaN or infinity into 0. fmod
// keeps the sign, so negatives get 2pi added. A tiny negative such as -1e-20 then rounds to
// exactly 2pi, which the last test turns into 0.
double Wrapped(double a) {
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, kTwo_Pi);
    if (a < 0) a += kTwo_Pi;
    return a >= kTwo_Pi ? 0 : a;
}

struct Colour {
    bool shown;
    std::uint8_t r, g, b;
};

// Colours for the zoomed radar. Ships never reach this, since they are drawn as ship sprites
// first. Bolts appear only here, and torpedoes are yellow here but dark red on the system map.
Colour Zoomed_Colour(int kind) {
    switch (kind) {
        case kKind_Planet: return {true, 0, 255, 0};
        case kKind_Asteroid_Field: return {true, 100, 100, 100};
        case kKind_Nebula: return {true, 100, 35, 0};
        case kKind_Torpedo:
        case kKind_Directed_Torpedo:
        case kKind_Bolt: return {true, 255, 255, 0};
        case kKind_Cargo: return {true, 150, 150, 0};
        case kKind_Warp_Point: return {true, 100, 100, 255};
        case kKind_Star: return {true, 255, 255, 0};
        default: return {false, 0, 0, 0};
    }
}

// Colours for the system map. A nebula takes its colour from the object itself, and ships are red;
// the own ship's dot is later drawn white instead.
Colour System_Colour(const TSpace_Object_View& object) {
    switch (object.Get_Kind()) {
        case kKind_Planet: return {true, 0, 255, 0};
        case kKind_Asteroid_Field: return {true, 100, 100, 100};
        case kKind_Nebula: {
            Colour c{true, 0, 0, 0};
            object.Map_Colour(c.r, c.g, c.b);
            return c;
        }
        case kKind_Ship: return {true, 255, 0, 0};
        case kKind_Torpedo:
        case kKind_Directed_Torpedo: return {true, 150, 0, 0};
        case kKind_Cargo: return {true, 150, 150, 0};
        case kKind_Warp_Point: return {true, 100, 100, 255};
        case kKind_Star: return {true, 255, 255, 0};
        default: return {false, 0, 0, 0};
    }
}

// Truncation that refuses what an int cannot hold.
bool To_Int(double value, int& out) {
    // NaN fails this test too, since every comparison with it is false.
    if (!(value > -1e9 && value < 1e9)) return false;
    out = static_cast<int>(value);
    return true;
}

// The 2 x 2 dot of a map point, held inside the panel; false when the
// point cannot be placed.
bool System_Dot(const D3DVECTOR& p, int X, int Y, int Width, int Height, int map_width, int map_height, TRect& dot) {
    if (map_width <= 0 || map_height <= 0) return false;
    // Map x scales across the panel, and map y is flipped so that y = 0 sits at the panel's
    // bottom. With X = 10, Y = 20, a 200 x 100 panel and a 1000 x 1000 map, p = (500, 250) gives
    // sx = 110, sy = 95 and the dot 109, 94, 111, 96.
    const double sx = X + double(p.x) * Width / map_width;
    const double sy = Y + Height - double(p.y) * Height / map_height;
    // Refuses NaN and values so large that adding and subtracting 1 no longer tells them apart.
    if (!(sx - 1.0 < sx + 1.0) || !(sy - 1.0 < sy + 1.0)) return false;
    if (!To_Int(sx - 1.0, dot.left) || !To_Int(sy - 1.0, dot.top) || !To_Int(sx + 1.0, dot.right) ||
        !To_Int(sy + 1.0, dot.bottom))
        return false;
    // Clamping keeps the dot inside the panel; a point right on the left edge, sx = X, gives left
    // X and right X + 2.
    dot.left = std::min(std::max(dot.left, X), X + Width - 2);
    dot.top = std::min(std::max(dot.top, Y), Y + Height - 2);
    dot.right = std::min(std::max(dot.right, X + 2), X + Width);
    dot.bottom = std::min(std::max(dot.bottom, Y + 2), Y + Height);
    return true;
}

}  // namespace

// Mode 1 shows the system map and modes 2 to 4 show the zoomed radar at zoom 1 to 3; any other
// mode draws nothing. Static, 2 pixels larger on every side, appears only when there is no own
// ship or the ship may not show radar.
void TDisplay_Object::Draw_Radar(int X, int Y, int Width, int Height, bool Dialog_Open) {
    const TSpace_Object_View* own = HUD_Own_Ship();
    if (own && own->As_Ship()->Allow_Radar_Display()) {
        const double range = own->As_Ship()->Radar_Map_Range();
        const D3DVECTOR centre = own->Position();
        const int mode = HUD_Options().Radar_Mode;
        if (mode == 1)
            Draw_System_Radar(X, Y, Width, Height, range, centre);
        else if (mode >= 2 && mode <= 4)
            Draw_Zoomed_Radar(X, Y, Width, Height, mode - 1, range, centre);
        return;
    }
    Draw_Static(X - 2, Y - 2, Width + 4, Height + 4, !Dialog_Open);
}

// Composes the radar in the work surface, offset by kMargin: first the overlay bitmap's radar area
// as background, then blobs and ships, then the own ship. At the end the Width x Height area is
// copied to X, Y on the back buffer, even when no own ship or list was there.
void TDisplay_Object::Draw_Zoomed_Radar(int X, int Y, int Width, int Height, int Zoom, double Range,
                                        const D3DVECTOR& Centre) {
    TWDirectDrawBasicSurface* work = TInterface_Blits::Work_Surface();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!work || !back) return;
    const THUD_Settings& layout = HUD_Layout();
    if (TWDirectDrawBasicSurface* overlay = Bitmap(TUI_Bitmap::Overlay))
        work->DrawSurfaceRect(kMargin, kMargin,
                              {layout.Radar_Map.X, layout.Radar_Map.Y, layout.Radar_Map.X + Width,
                               layout.Radar_Map.Y + Height},
                              *overlay);
    const double R = Zoom == 1 ? 300.0 : Zoom == 2 ? 150.0 : 75.0;
    const TSpace_Object_View* own = HUD_Own_Ship();
    const int cx = Width / 2 + kMargin, cy = Height / 2 + kMargin;
    if (own && objects_) {
        const TShip_View& own_ship = *own->As_Ship();
        const double ox = own->Position().x, oy = own->Position().y;
        const double heading = own_ship.Heading();
        // With Width 192 at zoom 1, kx = 96 / 300 = 0.32 pixels per unit. Zoom 2 and 3 halve the
        // range twice, to 150 and 75.
        const double kx = (Width / 2) / R, ky = (Height / 2) / R;
        // Places a point by its bearing from the own ship, turned so the own heading points up, at
        // distance d from the centre. With heading 0, a point due +y gives a = 0 and lands
        // straight above the centre. A point due +x gives a = 3pi/2 and lands to the right.
        const auto place = [&](const D3DVECTOR& p, double d, int& px, int& py) {
            double a = std::atan2((p.y - oy) / 10.0, (p.x - ox) / 10.0);
            if (a < 0) a += kTwo_Pi;
            a = Wrapped(a - std::numbers::pi / 2 - heading);
            return To_Int(cx + std::trunc(-std::sin(a) * d * kx), px) &&
                   To_Int(cy - std::trunc(std::cos(a) * d * ky), py);
        };
        for (int i = 1; i <= objects_->Count(); ++i) {
            const TSpace_Object_View* object = objects_->Get_Object_At(i);
            if (!object || object == own) continue;
            const double d = Distance_Between(*own, *object);
            // Objects beyond R + 100 are dropped at once. Those between R and R + 100 are still
            // placed and left to the bounds tests.
            if (R + 100.0 < d) continue;
            if (const TShip_View* ship = object->As_Ship()) {
                if (!objects_->Is_On_Radar(*object, Centre, Range)) continue;
                int row = 2;
                // Row 1 is a hostile ship that is the own target, row 3 any other hostile, and row
                // 2 the rest. Row 0 is used for the own ship.
                if (ship->Is_Hostile_To(*own)) row = object->ID() == own_ship.Get_Target_ID() ? 1 : 3;
                int px = 0, py = 0;
                if (!place(object->Position(), d, px, py)) continue;
                // Ship points must fall within 5..251 on both axes, whatever Width and Height are.
                if (px < 5 || px > 251 || py < 5 || py > 251) continue;
                // Each ship is turned by the own heading less its own, so its sprite reads
                // relative to the own ship.
                Draw_Radar_Ship(px, py, Wrapped(heading - ship->Heading()), row);
                continue;
            }
            const int kind = object->Get_Kind();
            const Colour colour = Zoomed_Colour(kind);
            if (!colour.shown || !objects_->Is_On_Radar(*object, Centre, Range)) continue;
            const int shape = kind == kKind_Planet ? 1 : kind == kKind_Warp_Point ? 2 : 0;
            const int n = object->Map_Blob_Count();
            // An object without blobs goes through once, with a single blob made from its own
            // position, radius and kind colour. When it has blobs, each blob replaces that one.
            // Every blob keeps its own bearing but uses the object's distance d.
            for (int k = 1; k <= std::max(n, 1); ++k) {
                TMap_Blob blob{object->Position(), object->Radius(), colour.r, colour.g, colour.b};
                if (n > 0) blob = object->Get_Map_Blob(k);
                int px = 0, py = 0, sw = 0, sh = 0;
                if (!place(blob.Position, d, px, py) || !To_Int(kx * blob.Radius * 2.0, sw) ||
                    !To_Int(ky * blob.Radius * 2.0, sh))
                    continue;
                px -= sw / 2;
                py -= sh / 2;
                // A blob is kept only when its top-left lies at least its own size from the top
                // and left and its far side does not pass 256.
                if (px < sw || py < sh || px > 256 - sw || py > 256 - sh) continue;
                // Blobs of 2 pixels or less on both axes become a single pixel in the blob's
                // colour. Larger ones go to Draw_Radar_Blip with the kind's shape: 1 for a planet,
                // 2 for a warp point, 0 otherwise.
                if (sw <= 2 && sh <= 2)
                    work->ColorFillRect({px, py, px + 1, py + 1}, work->RGBToPixel(blob.R, blob.G, blob.B));
                else
                    Draw_Radar_Blip(px, py, sw, sh, shape);
            }
        }
        // The own ship is drawn last, at the centre, unturned, in row 0.
        Draw_Radar_Ship(cx, cy, 0.0, 0);
    }
    back->DrawSurfaceRect(X, Y, {kMargin, kMargin, kMargin + Width, kMargin + Height}, *work);
}

// Draws straight onto the back buffer. Objects with map blobs are drawn blob by blob in the blobs'
// own colours and never as the own-ship box; the rest use System_Colour.
void TDisplay_Object::Draw_System_Radar(int X, int Y, int Width, int Height, double Range, const D3DVECTOR& Centre) {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !objects_) return;
    const TSpace_Object_View* own = HUD_Own_Ship();
    const int map_width = Map_Width(), map_height = Map_Height();
    TRect own_box{-1, -1, -1, -1};
    TRect dot;
    for (int i = 1; i <= objects_->Count(); ++i) {
        const TSpace_Object_View* object = objects_->Get_Object_At(i);
        if (!object) continue;
        const int n = object->Map_Blob_Count();
        if (n > 0) {
            if (!objects_->Is_On_Radar(*object, Centre, Range)) continue;
            for (int k = 1; k <= n; ++k) {
                const TMap_Blob blob = object->Get_Map_Blob(k);
                if (System_Dot(blob.Position, X, Y, Width, Height, map_width, map_height, dot))
                    back->ColorFillRect(dot, Make_Surface_Color(blob.R, blob.G, blob.B));
            }
            continue;
        }
        Colour colour = System_Colour(*object);
        if (!colour.shown || !objects_->Is_On_Radar(*object, Centre, Range)) continue;
        if (!System_Dot(object->Position(), X, Y, Width, Height, map_width, map_height, dot)) continue;
        if (object == own) {
            own_box = dot;  // drawn last, above everything
            continue;
        }
        back->ColorFillRect(dot, Make_Surface_Color(colour.r, colour.g, colour.b));
    }
    if (own_box.left != -1) back->ColorFillRect(own_box, Make_Surface_Color(255, 255, 255));
}

}  // namespace vantorex
