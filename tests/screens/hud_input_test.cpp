/*
 * Checks one fixed HUD layout in two ways. HUD_Hit_At maps a screen point to an area of the
 * overlay (weapon banks, fighter panel and its rows, speed bar, item row) with an index and, on
 * the speed bar, a fraction. Flight_Mouse_Down turns a press into calls on a fake flight port,
 * whose log records those calls in order. The hit cases sit on both sides of each edge to pin
 * which bounds are inclusive, and the mouse cases check the guards and the right- and left-click
 * choices in space.
 */
#include "screens/hud_input.h"

#include <gtest/gtest.h>

#include "flight_port_fake.h"

namespace vantorex::test {
namespace {

// A 1024 x 200 overlay at (100, 500); the fighter panel at +(10, 20)
// (above the banks), the speed bar at +(600, 100), the item row at +(20, 150).
THUD_Frame Frame(bool panel = true) {
    THUD_Frame f;
    f.Left = 100;
    f.Top = 500;
    f.Width = 1024;
    f.Height = 200;
    // With this false the panel and its rows take no hits, and their points fall to the overlay.
    f.Fighter_Panel_Shown = panel;
    f.Fighter_Control = {10, 20};
    f.Speed_Bar = {600, 100};
    f.Comps_For_Use_Start = {20, 150};
    return f;
}

// Index is 0 for areas that have none; banks and items count from 1, fighter rows from 0.
struct Hit_Case {
    const char* what;
    int x, y;
    THUD_Area area;
    int index;
};

TEST(HUD_Input, HitAreasAtTheirEdges) {
    // Absolute origins: overlay (100, 500), panel (110, 520), item row (120, 650); speed bar hits
    // begin at x 704 and y 605, not at its frame corner (700, 600).
    const int ox = 100, oy = 500, fx = 110, fy = 520, sx = 704, sy = 600, cx = 120, cy = 650;
    // Rows are 15 px apart from +6: row 1 starts at +21, row 4 at +66 and ends at +81. Items are
    // 41 px apart, so item 10 spans +369 to +408. The overlay's right and bottom edges are
    // inclusive.
    const std::vector<Hit_Case> cases = {
        {"first bank, left edge", ox + 318, oy + 61, THUD_Area::Weapon_Bank, 1},
        {"bank 1, last column", ox + 351, oy + 90, THUD_Area::Weapon_Bank, 1},
        {"bank 2, first column", ox + 352, oy + 75, THUD_Area::Weapon_Bank, 2},
        {"bank 4 at the right edge", ox + 449, oy + 75, THUD_Area::Weapon_Bank, 4},
        {"left of the banks", ox + 317, oy + 75, THUD_Area::Overlay, 0},
        {"right of the banks", ox + 450, oy + 75, THUD_Area::Overlay, 0},
        {"below the banks", ox + 400, oy + 91, THUD_Area::Overlay, 0},
        {"panel corner, outside the rows", fx, fy, THUD_Area::Fighter_Panel, 0},
        {"panel far corner", fx + 152, fy + 86, THUD_Area::Fighter_Panel, 0},
        {"row 0 top-left", fx + 6, fy + 6, THUD_Area::Fighter_Row, 0},
        {"row 0 / row 1 boundary: the lower row", fx + 50, fy + 21, THUD_Area::Fighter_Row, 1},
        {"row 3 / row 4 boundary", fx + 143, fy + 66, THUD_Area::Fighter_Row, 4},
        {"row 4 bottom edge", fx + 100, fy + 81, THUD_Area::Fighter_Row, 4},
        {"below the last row", fx + 100, fy + 82, THUD_Area::Fighter_Panel, 0},
        {"right of the rows", fx + 144, fy + 30, THUD_Area::Fighter_Panel, 0},
        {"just past the panel", fx + 153, fy + 30, THUD_Area::Overlay, 0},
        {"speed bar start", sx, sy + 5, THUD_Area::Speed_Bar, 0},
        {"above the speed bar", sx + 10, sy + 4, THUD_Area::Overlay, 0},
        {"item 1", cx, cy, THUD_Area::Comp_For_Use, 1},
        {"item 2", cx + 41, cy + 39, THUD_Area::Comp_For_Use, 2},
        {"item 10 at the right edge", cx + 408, cy, THUD_Area::Comp_For_Use, 10},
        {"past the items", cx + 409, cy, THUD_Area::Overlay, 0},
        {"overlay corner", ox + 1024, oy + 200, THUD_Area::Overlay, 0},
        {"above the overlay", ox + 500, oy - 1, THUD_Area::Space, 0},
        {"left of the overlay", ox - 1, oy + 100, THUD_Area::Space, 0},
    };
    for (const Hit_Case& c : cases) {
        const THUD_Hit hit = HUD_Hit_At(Frame(), c.x, c.y);
        EXPECT_EQ(hit.Area, c.area) << c.what;
        EXPECT_EQ(hit.Index, c.index) << c.what;
    }
    // 143 px past the bar's start gives the full fraction, 1.0.
    EXPECT_DOUBLE_EQ(HUD_Hit_At(Frame(), sx + 143, sy + 18).Fraction, 1.0);
    EXPECT_EQ(HUD_Hit_At(Frame(false), fx + 6, fy + 6).Area, THUD_Area::Overlay) << "a hidden panel takes nothing";
}

struct HUD_Mouse : testing::Test {
    Fake_Flight_Port port;
    TFlight_Mouse_State state{true, false};
    void Press(TMouseButton button, int x, int y) { Flight_Mouse_Down(port, Frame(), state, button, x, y); }
    // A point far above the overlay's top (500), so presses there are handled as space.
    static constexpr int kSpace_X = 50, kSpace_Y = 50;
};

TEST_F(HUD_Mouse, HudPressesFireOrderSteerAndUse) {
    port.max_speed = 2.0;
    Press(TMouseButton::Left, 100 + 449, 500 + 70);
    Press(TMouseButton::Right, 110 + 20, 520 + 36);  // row 1 / row 2 boundary
    // Full fraction on the speed bar: 1.0 × max_speed 2.0 logs speed 2.0000.
    Press(TMouseButton::Left, 704 + 143, 600 + 10);
    // 41 × 9 = 369 px along the row lands on item 10.
    Press(TMouseButton::Left, 120 + 41 * 9, 650);
    Press(TMouseButton::Left, 100 + 900, 500 + 190);  // the overlay elsewhere
    EXPECT_EQ(port.log, (std::vector<std::string>{"fire 4", "order all 2", "\"All fighters have received new target\"",
                                                  "click", "speed 2.0000", "use item 10"}));
}

TEST_F(HUD_Mouse, NothingWhenPausedOutOfGameOrWithoutTheShip) {
    port.picked = TPicked_Object{9, 4};
    state.Paused = true;
    Press(TMouseButton::Right, kSpace_X, kSpace_Y);
    state = {false, false};
    Press(TMouseButton::Right, kSpace_X, kSpace_Y);
    state = {true, false};
    port.ship_id = 0;
    Press(TMouseButton::Right, kSpace_X, kSpace_Y);
    // Paused, out of game, or with ship ID 0, none of the three presses logs anything.
    EXPECT_TRUE(port.log.empty());
}

TEST_F(HUD_Mouse, RightClickTargetsOrClearsTheCurrentTarget) {
    port.picked = TPicked_Object{9, 4};
    Press(TMouseButton::Right, kSpace_X, kSpace_Y);
    EXPECT_EQ(port.target, 9);
    Press(TMouseButton::Right, kSpace_X, kSpace_Y);
    EXPECT_EQ(port.target, 0) << "a right click on the current target clears it";
    port.picked = TPicked_Object{12, 3};  // a kind that is never a target
    Press(TMouseButton::Right, kSpace_X, kSpace_Y);
    port.picked.reset();
    Press(TMouseButton::Right, kSpace_X, kSpace_Y);
    // Only the first two presses change the target; the kind-3 pick and the empty pick log
    // nothing.
    EXPECT_EQ(port.log, (std::vector<std::string>{"target 9", "target 0"}));
}

TEST_F(HUD_Mouse, LeftClickDropsTheHeldComponentElseSteers) {
    port.holding = true;
    port.mouse_heading = 2.5;
    Press(TMouseButton::Left, kSpace_X, kSpace_Y);
    // Only one drop is logged, so this second press steers at the 2.5 heading.
    Press(TMouseButton::Left, kSpace_X, kSpace_Y);
    port.mouse_heading.reset();
    // With no mouse heading the left press does nothing, and neither does the middle button.
    Press(TMouseButton::Left, kSpace_X, kSpace_Y);
    Press(TMouseButton::Middle, kSpace_X, kSpace_Y);
    EXPECT_EQ(port.log, (std::vector<std::string>{"drop held", "heading 2.5000"}));
}

}  // namespace
}  // namespace vantorex::test
