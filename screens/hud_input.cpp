/*
 * Turns mouse presses in flight into ship commands. Current_HUD_Frame takes a snapshot of where
 * the HUD sits, from the HUD settings and the display object. HUD_Hit_At maps a point in that
 * frame to an area with a row, bank or slot index, or a speed fraction. Flight_Mouse_Down then
 * acts through the command port: HUD areas run their own command, and presses in open space pick a
 * target, drop the held component or steer. The fighter panel is tested before the overlay, so it
 * covers any overlay parts beneath it.
 */
#include "screens/hud_input.h"

#include "screens/flight_commands.h"
#include "shell/display_object.h"
#include "shell/hud_layout.h"

namespace vantorex {

namespace {

// Panel size, measured from the fighter control point.
constexpr int kPanel_Width = 152, kPanel_Height = 86;
// Five rows 15 pixels apart and 15 pixels tall, so each row's bottom edge is the next row's top
// edge.
constexpr int kRow_Count = 5, kRow_Left = 6, kRow_Right = 143, kRow_Top = 6, kRow_Pitch = 15, kRow_Height = 15;
// The bank strip is 131 pixels wide at 34 per bank. Its right edge gives 131 / 34 + 1 = 4, so the
// strip yields banks 1 .. 4 only.
constexpr int kBanks_Left = 318, kBanks_Right = 449, kBanks_Top = 61, kBanks_Bottom = 90, kBank_Pitch = 34;
constexpr int kWeapon_Banks = 4;
// The bar starts 4 pixels right of its layout point; Fraction runs from 0 at its left edge to 143
// / 143 = 1 at its right edge.
constexpr int kSpeed_Bar_Inset_X = 4, kSpeed_Bar_Length = 143, kSpeed_Bar_Top = 5, kSpeed_Bar_Bottom = 18;
// The strip is 408 pixels wide at 41 per slot. The right edge gives 408 / 41 + 1 = 10, the last
// slot.
constexpr int kComps_Width = 408, kComps_Height = 39, kComp_Pitch = 41, kComp_Count = 10;

// The kinds a right click may target: planet, asteroid, ship, cargo, warp
// point, star.
bool Targetable_Kind(int kind) {
    return kind == 1 || kind == 2 || kind == 4 || kind == 11 || kind == 13 || kind == 14;
}

// Edges count as inside.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

// Without a display object, the origin and size stay 0 and the panel is hidden; only the three
// layout points are filled.
THUD_Frame Current_HUD_Frame() {
    THUD_Frame frame;
    const THUD_Settings& layout = HUD_Layout();
    frame.Fighter_Control = layout.Fighter_Control;
    frame.Speed_Bar = layout.Speed_Bar;
    frame.Comps_For_Use_Start = layout.Comps_For_Use_Start;
    if (Display_Object) {
        frame.Left = Display_Object->Get_HUD_Left();
        frame.Top = Display_Object->Get_HUD_Top();
        frame.Width = Display_Object->Get_HUD_Width();
        frame.Height = Display_Object->Get_HUD_Height();
        frame.Fighter_Panel_Shown = Display_Object->Fighter_Panel_Shown;
    }
    return frame;
}

THUD_Hit HUD_Hit_At(const THUD_Frame& frame, int x, int y) {
    THUD_Hit hit;
    if (frame.Fighter_Panel_Shown) {
        const int fx = frame.Left + frame.Fighter_Control.X, fy = frame.Top + frame.Fighter_Control.Y;
        if (Inside(x, y, fx, fy, fx + kPanel_Width, fy + kPanel_Height)) {
            hit.Area = THUD_Area::Fighter_Panel;
            // Rows share their edges; the lower row takes a point on one.
            for (int k = kRow_Count - 1; k >= 0; --k) {
                // Row k spans fy + 6 + 15k to fy + 21 + 15k. The point fy + 21 lies on rows 0 and
                // 1, and the downward loop gives it to row 1.
                const int top = fy + kRow_Top + kRow_Pitch * k;
                if (Inside(x, y, fx + kRow_Left, top, fx + kRow_Right, top + kRow_Height)) {
                    hit.Area = THUD_Area::Fighter_Row;
                    hit.Index = k;
                    break;
                }
            }
            return hit;
        }
    }
    const int ox = frame.Left, oy = frame.Top;
    // A point off the overlay stays in Space.
    if (!Inside(x, y, ox, oy, ox + frame.Width, oy + frame.Height)) return hit;
    hit.Area = THUD_Area::Overlay;
    if (Inside(x, y, ox + kBanks_Left, oy + kBanks_Top, ox + kBanks_Right, oy + kBanks_Bottom)) {
        // An x offset of 40 into the strip gives 40 / 34 + 1 = bank 2.
        const int bank = (x - ox - kBanks_Left) / kBank_Pitch + 1;
        if (bank <= kWeapon_Banks) {
            hit.Area = THUD_Area::Weapon_Bank;
            hit.Index = bank;
        }
        return hit;
    }
    const int sx = ox + frame.Speed_Bar.X + kSpeed_Bar_Inset_X, sy = oy + frame.Speed_Bar.Y;
    if (Inside(x, y, sx, sy + kSpeed_Bar_Top, sx + kSpeed_Bar_Length, sy + kSpeed_Bar_Bottom)) {
        hit.Area = THUD_Area::Speed_Bar;
        // A point 71 pixels along the bar gives 71 / 143, about 0.5 of the maximum speed.
        hit.Fraction = static_cast<double>(x - sx) / kSpeed_Bar_Length;
        return hit;
    }
    const int cx = ox + frame.Comps_For_Use_Start.X, cy = oy + frame.Comps_For_Use_Start.Y;
    if (Inside(x, y, cx, cy, cx + kComps_Width, cy + kComps_Height)) {
        // An x offset of 100 gives 100 / 41 + 1 = slot 3.
        const int n = (x - cx) / kComp_Pitch + 1;
        if (n <= kComp_Count) {
            hit.Area = THUD_Area::Comp_For_Use;
            hit.Index = n;
        }
    }
    return hit;
}

void Flight_Mouse_Down(TFlight_Command_Port& port, const THUD_Frame& frame, const TFlight_Mouse_State& state,
                       TMouseButton button, int x, int y) {
    // Out of game, while paused, or with no player ship ID, presses do nothing.
    if (!state.In_Game || state.Paused || port.Player_Ship_ID() < 1) return;
    const THUD_Hit hit = HUD_Hit_At(frame, x, y);
    switch (hit.Area) {
        case THUD_Area::Fighter_Row:
            // Fighter rows act without the Has_Player_Ship check that the other HUD areas make.
            Fighter_Control_Click(port, hit.Index);
            port.Play_Click();
            return;
        case THUD_Area::Weapon_Bank:
            if (port.Has_Player_Ship()) port.Fire_Weapon_Bank(hit.Index);
            return;
        case THUD_Area::Speed_Bar:
            if (port.Has_Player_Ship()) port.Set_Desired_Speed(hit.Fraction * port.Maximum_Speed());
            return;
        case THUD_Area::Comp_For_Use:
            if (port.Has_Player_Ship()) port.Use_Comp_For_Use(hit.Index);
            return;
        case THUD_Area::Fighter_Panel:
        // Presses on a panel or overlay part with no control are swallowed, so they never reach
        // space.
        case THUD_Area::Overlay:
            return;
        case THUD_Area::Space:
            break;
    }
    if (!port.Has_Player_Ship()) return;
    if (button == TMouseButton::Right) {
        const auto picked = port.Object_Under_Mouse();
        if (!picked || picked->ID == port.Player_Ship_ID() || !Targetable_Kind(picked->Kind)) return;
        // Right-clicking the current target clears it (ID 0); any other targetable object becomes
        // the target.
        port.Set_Target_ID(picked->ID == port.Target_ID() ? 0 : picked->ID);
    } else if (button == TMouseButton::Left) {
        // A left click first tries to drop the held component; it steers only when nothing was
        // dropped and a heading to the mouse exists. Buttons other than left and right do nothing
        // in space.
        if (port.Drop_Held_Component()) return;
        if (const auto heading = port.Heading_To_Mouse()) port.Set_Desired_Heading(*heading);
    }
}

}  // namespace vantorex
