// The two ship read-outs of the HUD, the own ship's and its target's: the
// shield-layout picture with markers on damaged components, segment bars of
// the shields and armour of each facing and of the hull, and the numbers.
// A read-out the ship cannot show is static.

#include <cmath>
#include <string>

#include "foundation/path_settings.h"
#include "shell/display_object.h"
#include "shell/hud_gauges.h"
#include "shell/hud_layout.h"
#include "shell/space_object_view.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {

// Numbers for one read-out, with the arrays indexed by facing constant. Taken stays false and
// every value zero when there is no ship or the read-out is not allowed, and then no numbers are
// drawn for it.
struct Readout_Values {
    bool Taken = false;
    double Shield[5]{}, Max_Shield[5]{}, Armor[5]{}, Max_Armor[5]{};
    double Hull = 0, Max_Hull = 0;
};

Readout_Values Values_Of(const TShip_View* ship, bool allowed) {
    Readout_Values v;
    if (!ship || !allowed) return v;
    v.Taken = true;
    for (int f = kFacing_Front; f <= kFacing_Left; ++f) {
        v.Shield[f] = ship->Get_Facing_Shield(f);
        v.Max_Shield[f] = ship->Get_Facing_Max_Shield(f);
        v.Armor[f] = ship->Get_Facing_Armor(f);
        v.Max_Armor[f] = ship->Get_Facing_Max_Armor(f);
    }
    v.Hull = ship->Hull();
    v.Max_Hull = ship->Max_Hull();
    return v;
}

// One bar of a facing: two halves of 11 segments growing outward from its
// middle.
struct Facing_Bar {
    int facing;
    bool shield;
    int x1, y1, x2, y2;
    bool horizontal;
};
// Eight bars, a shield bar and an armour bar for each facing. The shield bars lie outermost: at 2
// and 135 across for the sides, and at 2 and 126 down for front and back.
constexpr Facing_Bar kFacing_Bars[] = {
    {kFacing_Left, true, 2, 47, 2, 86, false},      {kFacing_Left, false, 11, 47, 11, 86, false},
    {kFacing_Right, false, 126, 47, 126, 86, false}, {kFacing_Right, true, 135, 47, 135, 86, false},
    {kFacing_Front, true, 83, 2, 56, 2, true},      {kFacing_Front, false, 83, 11, 56, 11, true},
    {kFacing_Back, false, 83, 117, 56, 117, true},  {kFacing_Back, true, 83, 126, 56, 126, true},
};

// Offsets of a facing's shield and armour numbers; layout 1 and layout 2 each have their own
// table.
struct Number_Place {
    int facing;
    int shield_x, shield_y, armor_x, armor_y;
};
constexpr Number_Place kLayout1_Numbers[] = {
    {kFacing_Left, 3, 63, 12, 63},
    {kFacing_Front, 71, -2, 71, 7},
    {kFacing_Right, 136, 62, 127, 62},
    {kFacing_Back, 71, 122, 71, 113},
};
constexpr Number_Place kLayout2_Numbers[] = {
    {kFacing_Left, 2, 55, 2, 64},
    {kFacing_Front, 71, -2, 71, 7},
    {kFacing_Right, 143, 51, 143, 60},
    {kFacing_Back, 71, 122, 71, 113},
};

}  // namespace

// Nothing is drawn when Maximum is not above zero, NaN included. With Empty_Colour_Given, all
// Segments are drawn and those past the lit count take Empty_Colour; without it only lit segments
// are drawn. Segment j steps by its size plus Gap. Vertical bars go up unless reversed, so with
// height 2 and gap 1 the segments sit at Y, Y - 3 and Y - 6; horizontal bars go right unless
// reversed.
void TDisplay_Object::Draw_Segment_Bar(int X, int Y, double Value, double Maximum, int Segments, int Segment_Width,
                                       int Segment_Height, int Gap, bool Horizontal, bool Reverse,
                                       std::uint32_t Fill_Colour, bool Empty_Colour_Given,
                                       std::uint32_t Empty_Colour) {
    if (!(Maximum > 0)) return;
    const int lit = Lit_Segments(Value, Maximum, Segments);
    const int count = Empty_Colour_Given ? Segments : lit;
    for (int j = 0; j < count; ++j) {
        int x = X, y = Y;
        if (Horizontal)
            x = Reverse ? X - (Segment_Width + Gap) * j : X + (Segment_Width + Gap) * j;
        else
            y = Reverse ? Y + (Segment_Height + Gap) * j : Y - (Segment_Height + Gap) * j;
        Fill(x, y, x + Segment_Width, y + Segment_Height, j + 1 > lit ? Empty_Colour : Fill_Colour);
    }
}

// Keeps one portrait surface per slot and reloads only when the file name changes or the slot is
// empty; the old surface is stopped before it is dropped. An empty name leaves the slot empty and
// returns false. Because the name is stored before loading, a failed load, or a surface left
// unstarted while DirectX was inactive, is not tried again until the name changes. Pixels of
// colour 255, 0, 255 form the colour key.
bool TDisplay_Object::Readout_Portrait(int which, const std::string& file_name) {
    std::unique_ptr<TWDirectDrawSurface>& surface = Readout_Portrait_Surface[static_cast<std::size_t>(which)];
    std::string& name = Readout_Portrait_File[static_cast<std::size_t>(which)];
    if (file_name != name || !surface) {
        if (surface) surface->Stopped();
        surface.reset();
        name = file_name;
        if (file_name.empty()) return false;
        surface = std::make_unique<TWDirectDrawSurface>(owner_);
        surface->AutoStart = false;
        surface->UseFile = true;
        surface->Image = Path_Settings ? Path_Settings->Portrait_Image_Path(file_name) : file_name;
        surface->SurfaceDimension = TddSurfaceDimension::sdFromFile;
        surface->SetColorKey(Make_TColor(255, 0, 255));
        surface->IgnoreDuplicateTextures = true;
        // A picture that cannot be loaded stays inactive and is skipped.
        if (DirectX->Active()) surface->Start(*DirectX);
    }
    return surface && surface->Active() && surface->DDBS();
}

// Puts a 5 x 5 square on the picture for each installed component with damage above 0. Its place
// is the slot position scaled down by fixed factors and truncated. Over 50 percent is red, so 50
// is yellow and 51 red.
void TDisplay_Object::Draw_Damage_Markers(const TShip_View& Ship, int X, int Y) {
    const std::uint32_t yellow = Make_Surface_Color(255, 255, 0), red = Make_Surface_Color(255, 0, 0);
    for (int i = 1; i <= Ship.Get_Inventory_Count(); ++i) {
        const TInventory_Record_View record = Ship.Get_Inventory_Record(i);
        if (!record.Has_Component || !record.Installed || !(record.Damage_Percent > 0)) continue;
        const int px = X + static_cast<int>(record.Slot_X * 0.145985401459854);
        const int py = Y + static_cast<int>(record.Slot_Y * 0.1457142857142857);
        Fill(px, py, px + 5, py + 5, record.Damage_Percent > 50 ? red : yellow);
    }
}

void TDisplay_Object::Draw_Ship_Readouts(const TSpace_Object_View* Ship, bool Dialog_Open) {
    Draw_Ship_Readout(Ship, Dialog_Open, HUD_Options().Ship_Readout_Layout);
}

// Draws the pictures first, then static for read-outs the ship cannot show, then the bars, then
// the numbers, so the numbers lie on top. A null Ship, or one that is not a ship, gives static in
// both read-outs.
void TDisplay_Object::Draw_Ship_Readout(const TSpace_Object_View* Ship, bool Dialog_Open, int Layout) {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back) return;
    const THUD_Settings& layout = HUD_Layout();
    const int L = Get_HUD_Left(), T = Get_HUD_Top();
    const int SX = L + layout.Self_Readout_Display.X, SY = T + layout.Self_Readout_Display.Y;
    const int TX = L + layout.Target_Readout_Display.X, TY = T + layout.Target_Readout_Display.Y;

    // The pictures, or static where the ship cannot see.
    const TShip_View* ship = Ship ? Ship->As_Ship() : nullptr;
    const bool self_allowed = ship && ship->Allow_Self_Readout();
    const bool target_allowed = ship && ship->Allow_Target_Readout();
    const TShip_View* target_ship = nullptr;
    // The picture sits 32, 16 into the read-out, and the damage markers use the same origin so
    // they land on it.
    if (self_allowed && Readout_Portrait(kOwn_Readout, ship->Shield_Layout_Bitmap())) {
        back->DrawSurface(SX + 32, SY + 16, *Readout_Portrait_Surface[kOwn_Readout]->DDBS());
        Draw_Damage_Markers(*ship, SX + 32, SY + 16);
    }
    // The target side needs a non-zero target ID that is found in the list as a ship. Otherwise it
    // shows neither picture nor static, and its values stay empty.
    if (target_allowed && ship->Get_Target_ID() != 0 && objects_) {
        const TSpace_Object_View* target = objects_->Find_By_ID(ship->Get_Target_ID());
        if (target && target->Get_Kind() == kKind_Ship && target->As_Ship()) {
            target_ship = target->As_Ship();
            if (Readout_Portrait(kTarget_Readout, target_ship->Shield_Layout_Bitmap())) {
                back->DrawSurface(TX + 32, TY + 16, *Readout_Portrait_Surface[kTarget_Readout]->DDBS());
                Draw_Damage_Markers(*target_ship, TX + 32, TY + 16);
            }
        }
    }
    // Static is inset 2 pixels from each side of the read-out's area.
    if (!self_allowed)
        Draw_Static(SX + 2, SY + 2, layout.Self_Readout_Display.Width - 4, layout.Self_Readout_Display.Height - 4,
                    !Dialog_Open);
    if (!target_allowed)
        Draw_Static(TX + 2, TY + 2, layout.Target_Readout_Display.Width - 4,
                    layout.Target_Readout_Display.Height - 4, !Dialog_Open);

    struct Shown {
        Readout_Values values;
        int x, y;
    };
    // Target first, then own ship; both bar loops and the number loop keep this order.
    const Shown readouts[2] = {{Values_Of(target_ship, target_allowed), TX, TY},
                               {Values_Of(ship, self_allowed), SX, SY}};
    const std::uint32_t green = Make_Surface_Color(0, 255, 0), yellow = Make_Surface_Color(255, 255, 0),
                        red = Make_Surface_Color(255, 0, 0), grey = Make_Surface_Color(80, 80, 80);

    // Bars: hull, then the facings' shields and armour, target first.
    for (const Shown& r : readouts) {
        const Readout_Values& v = r.values;
        // Layout 2 splits the hull into two 11-segment halves, upward from 47 and downward from
        // 86, using the adjusted values. Any other layout gets the single 21-segment bar.
        if (Layout == 2) {
            const TReadout_Bar hull = Adjusted_Readout_Bar(v.Hull, v.Max_Hull);
            Draw_Segment_Bar(r.x + 117, r.y + 47, hull.Value, hull.Maximum, 11, 7, 2, 1, false, false, red, true, grey);
            Draw_Segment_Bar(r.x + 117, r.y + 86, hull.Value, hull.Maximum, 11, 7, 2, 1, false, true, red, true, grey);
        } else {
            // The one long bar shows the hull as it is, in whole units.
            Draw_Segment_Bar(r.x + 117, r.y + 77, std::trunc(v.Hull), v.Max_Hull, 21, 7, 2, 1, false, false, red, true,
                             grey);
        }
    }
    for (const Shown& r : readouts) {
        const Readout_Values& v = r.values;
        for (const Facing_Bar& bar : kFacing_Bars) {
            const TReadout_Bar shown =
                bar.shield ? Adjusted_Readout_Bar(v.Shield[bar.facing], v.Max_Shield[bar.facing])
                           : Adjusted_Readout_Bar(v.Armor[bar.facing], v.Max_Armor[bar.facing]);
            const double value = shown.Value, maximum = shown.Maximum;
            const std::uint32_t colour = bar.shield ? green : yellow;
            // Segments on horizontal bars are 2 wide and 7 tall, and on vertical bars 7 wide and 2
            // tall, each a pixel apart.
            const int w = bar.horizontal ? 2 : 7, h = bar.horizontal ? 7 : 2;
            // The first half grows right or up, the second left or down.
            Draw_Segment_Bar(r.x + bar.x1, r.y + bar.y1, value, maximum, 11, w, h, 1, bar.horizontal, false, colour,
                             true, grey);
            Draw_Segment_Bar(r.x + bar.x2, r.y + bar.y2, value, maximum, 11, w, h, 1, bar.horizontal, true, colour,
                             true, grey);
        }
    }

    // Numbers: hull, shields, armour; target first.
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 6);
    for (const Shown& r : readouts) {
        const Readout_Values& v = r.values;
        if (!v.Taken) continue;
        if (Layout == 2) {
            // Draws only a positive value. Align 0 puts its left edge at x, 1 centres it on x, and
            // 2 ends it at x; a 12-pixel text centred at 71 starts at 65.
            const auto text_at = [&](int value, int x, int y, int align, TColor colour) {
                if (value <= 0) return;
                const std::string text = std::to_string(value);
                const int width = Get_Text_Width(canvas, text);
                Set_Font_Color(canvas, colour);
                Draw_Text(canvas, align == 0 ? x : align == 1 ? x - width / 2 : x - width, y, text);
            };
            text_at(Readout_Text_Number(v.Hull), r.x + 143, r.y + 69, 2, Make_Canvas_Color(255, 0, 0));
            for (const Number_Place& n : kLayout2_Numbers) {
                // Left-side numbers are left-aligned, right-side ones right-aligned, and front and
                // back numbers centred.
                const int align = n.facing == kFacing_Left ? 0 : n.facing == kFacing_Right ? 2 : 1;
                text_at(Readout_Text_Number(v.Shield[n.facing]), r.x + n.shield_x, r.y + n.shield_y, align,
                        Make_Canvas_Color(0, 255, 0));
            }
            for (const Number_Place& n : kLayout2_Numbers) {
                const int align = n.facing == kFacing_Left ? 0 : n.facing == kFacing_Right ? 2 : 1;
                text_at(Readout_Text_Number(v.Armor[n.facing]), r.x + n.armor_x, r.y + n.armor_y, align,
                        Make_Canvas_Color(255, 255, 0));
            }
            continue;
        }
        // Layout 1: digits stacked down the sides, side by side top and
        // bottom.
        Set_Font_Color(canvas, Make_Canvas_Color(255, 0, 0));
        {
            // Hull digits run down from 77, 9 pixels apart, with no check that the number is
            // positive, unlike the facing numbers.
            const std::vector<int> digits = Readout_Digits(Readout_Number(v.Hull));
            for (std::size_t k = 0; k < digits.size(); ++k)
                Draw_Text(canvas, r.x + 118, r.y + 77 + 9 * static_cast<int>(k), std::to_string(digits[k]));
        }
        // Side numbers stack their digits vertically, centred on y; front and back numbers put
        // them in a row, centred on x. Three stacked digits at y = 63 go at 51, 60 and 69; two in
        // a row at x = 71 go at 65 and 71.
        const auto digits_at = [&](double value, int facing, int x, int y) {
            const int number = Readout_Number(value);
            if (number <= 0) return;
            const std::vector<int> digits = Readout_Digits(number);
            const int n = static_cast<int>(digits.size());
            const bool stacked = facing == kFacing_Left || facing == kFacing_Right;
            for (int k = 0; k < n; ++k) {
                const std::string text = std::to_string(digits[static_cast<std::size_t>(k)]);
                if (stacked)
                    Draw_Text(canvas, r.x + x, r.y + y - 4 * n + 9 * k, text);
                else
                    Draw_Text(canvas, r.x + x - 3 * n + 6 * k, r.y + y, text);
            }
        };
        Set_Font_Color(canvas, Make_Canvas_Color(0, 255, 0));
        for (const Number_Place& n : kLayout1_Numbers) digits_at(v.Shield[n.facing], n.facing, n.shield_x, n.shield_y);
        Set_Font_Color(canvas, Make_Canvas_Color(255, 255, 0));
        for (const Number_Place& n : kLayout1_Numbers) digits_at(v.Armor[n.facing], n.facing, n.armor_x, n.armor_y);
    }
    // Gives back the canvas's device context once all text is drawn.
    back->ReleaseCanvasDC();
}

}  // namespace vantorex
