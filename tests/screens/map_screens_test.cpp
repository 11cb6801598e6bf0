// The map screens' arithmetic: the system map's camera clamps and label
// rules, the galaxy map's grid, view clamps, clicks and link lines.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "campaign/galaxy_map_state.h"
#include "foundation/game_options.h"
#include "engine/basic_surface.h"
#include "platform/key_codes.h"
#include "platform/pixel_surface.h"
#include "screens/dlg_galaxy_map.h"
#include "screens/galaxy_map_view.h"
#include "screens/system_map_camera.h"
#include "screens/system_map_view_guard.h"
#include "ui/screen_query.h"

namespace vantorex {
namespace {

// Each case sets the camera's stored state directly, moves or raises it one step, and only then
// calls Apply, so the expectations check the clamped result: on a 100 by 100 grid the centre stays
// within cells 0 to 100 inclusive, and the height stays between -4000 and -50.
TEST(System_Map_Camera, CellsAndHeightStopAtTheirLimits) {
    struct Case {
        const char* what;
        int x, y, height;
        int move_x, move_y, raise;
        int want_x, want_y, want_height;
    };
    // The last row needs no move at all: a view read back from storage at cell (500, -7) and
    // height 20 comes out as (100, 0) and -50, the nearest values inside the limits.
    const Case cases[] = {
        {"right at the last cell", 100, 5, -100, +1, 0, 0, 100, 5, -100},
        {"left at cell 0", 0, 5, -100, -1, 0, 0, 0, 5, -100},
        {"up at the last row", 5, 100, -100, 0, +1, 0, 5, 100, -100},
        {"down at row 0", 5, 0, -100, 0, -1, 0, 5, 0, -100},
        {"raised near the top", 5, 5, -60, 0, 0, +1, 5, 5, -50},
        {"lowered near the bottom", 5, 5, -3980, 0, 0, -1, 5, 5, -4000},
        {"a stored view off the grid", 500, -7, 20, 0, 0, 0, 100, 0, -50},
    };
    for (const Case& c : cases) {
        // The three arguments are the grid's columns, its rows and one cell's size in world units;
        // the third test below shows the cell size when it converts a position into a cell and
        // back.
        TSystem_Map_Camera camera(100, 100, 1000.0);
        camera.Centre_X = c.x;
        camera.Centre_Y = c.y;
        camera.Height = c.height;
        camera.Move(c.move_x, c.move_y);
        camera.Raise(c.raise);
        // Apply is what clamps, so it runs after both Move and Raise have had their effect.
        camera.Apply();
        EXPECT_EQ(camera.Centre_X, c.want_x) << c.what;
        EXPECT_EQ(camera.Centre_Y, c.want_y) << c.what;
        EXPECT_EQ(camera.Height, c.want_height) << c.what;
    }
}

// A default TGame_Options counts as a first opening: the camera works out its defaults from the
// screen size and writes them back into the options, and a later camera built from those options
// takes the stored values as they are.
TEST(System_Map_Camera, FirstOpeningStoresItsDefaultsAndLaterOnesReadThem) {
    TGame_Options options;
    TSystem_Map_Camera first(64, 48, 500.0);
    first.Start_From_Options(options, 1024, 768, 3000.0);
    // On 1024 by 768 with a 64 by 48 grid, 1024 / 64 = 16 and 768 / 48 = 16; half of 16 is 8, so
    // both centre values come out as 52 - 8 = 44.
    EXPECT_EQ(first.Centre_X, 52 - (1024 / 64) / 2);
    EXPECT_EQ(first.Centre_Y, 52 - (768 / 48) / 2);
    // The height is the given 3000 made negative.
    EXPECT_EQ(first.Height, -3000);
    EXPECT_EQ(options.System_Map_Centre_X, first.Centre_X);
    EXPECT_EQ(options.System_Map_Camera_Height, -3000);

    // These stored values lie inside the limits, so the second camera takes them unchanged.
    options.System_Map_Centre_X = 3;
    options.System_Map_Centre_Y = 4;
    options.System_Map_Camera_Height = -700;
    TSystem_Map_Camera later(64, 48, 500.0);
    later.Start_From_Options(options, 1024, 768, 3000.0);
    EXPECT_EQ(later.Centre_X, 3);
    EXPECT_EQ(later.Centre_Y, 4);
    EXPECT_EQ(later.Height, -700);
}

TEST(System_Map_Camera, TheShipsPositionWinsAndTruncatesToItsCell) {
    TSystem_Map_Camera camera(64, 48, 500.0);
    camera.Centre_X = 3;
    // Centre_On overrides the Centre_X set just before it: 1499 / 500 = 2.998 truncates to cell 2,
    // and 2500 / 500 gives exactly cell 5.
    camera.Centre_On(1499.0, 2500.0);
    EXPECT_EQ(camera.Centre_X, 2);
    EXPECT_EQ(camera.Centre_Y, 5);
    camera.Centre_On(1e300, -1e300);  // nonsense stays a cell after the clamp
    camera.Height = -100;
    camera.Apply();
    // After Apply, +1e300 lands on the last column, 64, and -1e300 lands on cell 0.
    EXPECT_EQ(camera.Centre_X, 64);
    EXPECT_EQ(camera.Centre_Y, 0);
    // Camera_X is the centre cell times the cell size: 64 * 500 = 32000.
    EXPECT_DOUBLE_EQ(camera.Camera_X(), 64 * 500.0);
}

// Kinds 2 and 3 get no name under any flags tried here. Kinds 4 and 5 ignore the planets flag. A
// name containing "Moon" follows the moons flag: "Moonrunner" is hidden with moons off, while a
// plain kind-1 name follows the planets flag.
TEST(System_Map_Labels, KindsAndTheMoonFilter) {
    struct Case {
        int kind;
        const char* name;
        bool planets, moons, want;
    };
    const Case cases[] = {
        {1, "Kerrin", true, false, true},   {1, "Kerrin", false, true, false},
        {1, "Outer Moon 2", true, false, false}, {1, "Outer MOON 2", true, true, true},
        {2, "Belt", true, true, false},     {3, "Cloud", true, true, false},
        {4, "Harmony", false, false, true}, {4, "Moonrunner", false, false, false},
        {5, "Gate", false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(System_Map_Gets_Name(c.kind, c.name, c.planets, c.moons), c.want) << c.kind << " " << c.name;
}

// Builds a visible, type-1 system at a grid position. The uint16 fields let the galaxy tests place
// a system at 65535.
TQuadrant_Map_System System_At(const std::string& name, int x, int y) {
    TQuadrant_Map_System s;
    s.Name = name;
    s.X = static_cast<std::uint16_t>(x);
    s.Y = static_cast<std::uint16_t>(y);
    s.Visible = true;
    s.System_Type = 1;
    return s;
}

// Each grid cell is 20 pixels, so 1024 / 20 gives 51 whole columns and 768 / 20 gives 38 rows. The
// grid is 120 cells square, since system coordinates 1 to 60 each fill two cells, so the view
// stops at 120 - 51 = 69 and 120 - 38 = 82.
TEST(Galaxy_Map_View, ViewStopsAt69And82On1024x768) {
    TGalaxy_Map_View view(1024, 768);
    EXPECT_EQ(view.Visible_Columns(), 51);
    EXPECT_EQ(view.Visible_Rows(), 38);
    view.Scroll(500, 500);
    EXPECT_EQ(view.View_Column, 69);
    EXPECT_EQ(view.View_Row, 82);
    view.Scroll(-1000, -1000);
    EXPECT_EQ(view.View_Column, 0);
    EXPECT_EQ(view.View_Row, 0);
}

// Current_System is the 1-based index of the system whose name matches, or 0 if none does. The
// view's first cell is 2 * (X - 1) minus half the visible count plus 2, clamped to the scroll
// limits.
TEST(Galaxy_Map_View, StartsOnTheCurrentSystemClamped) {
    TQuadrant_Map_System_List systems;
    systems.Add_System(System_At("Corner", 1, 1));
    systems.Add_System(System_At("Middle", 30, 20));
    TGalaxy_Map_View view(1024, 768);
    view.Build(systems, "Corner");
    EXPECT_EQ(view.Current_System, 1);
    EXPECT_EQ(view.View_Column, 0);  // 2 - 25 = -23 clamped
    EXPECT_EQ(view.View_Row, 0);
    view.Build(systems, "Middle");
    EXPECT_EQ(view.Current_System, 2);
    // "Middle" sits at (30, 20): its column is 2 * 29 = 58, and 58 - 51 / 2 + 2 = 35; its row is 2
    // * 19 = 38, and 38 - 38 / 2 + 2 = 21.
    EXPECT_EQ(view.View_Column, 58 - 25 + 2);
    EXPECT_EQ(view.View_Row, 38 - 19 + 2);
    view.Build(systems, "middle");  // the name must match exactly
    EXPECT_EQ(view.Current_System, 0);
}

// Cell returns the 1-based index of the system covering a grid cell, or 0. Coordinate 0 and
// coordinates past 60 fall outside the 120 by 120 grid and are not placed at all. Asking for a
// cell outside the grid returns 0.
TEST(Galaxy_Map_View, SystemsFillTheirFourCellsAndOffGridOnesAreLeftOff) {
    TQuadrant_Map_System_List systems;
    systems.Add_System(System_At("First", 1, 1));
    systems.Add_System(System_At("Last", 60, 60));
    systems.Add_System(System_At("Zero", 0, 5));
    systems.Add_System(System_At("Beyond", 61, 1));
    systems.Add_System(System_At("Far", 65535, 65535));
    TGalaxy_Map_View view(1024, 768);
    view.Build(systems, "Beyond");
    // "Beyond" matches by name, but it is left off the grid, so it does not become current either.
    EXPECT_EQ(view.Current_System, 0);  // off the grid: not the current system either
    for (int c : {0, 1})
        for (int r : {0, 1}) EXPECT_EQ(view.Cell(c, r), 1);
    for (int c : {118, 119})
        for (int r : {118, 119}) EXPECT_EQ(view.Cell(c, r), 2);
    EXPECT_EQ(view.Cell(2, 0), 0);
    EXPECT_EQ(view.Cell(120, 120), 0);
    EXPECT_EQ(view.Cell(120, 0), 0);
    EXPECT_EQ(view.Cell(121, 0), 0);
    EXPECT_EQ(view.Cell(-1, 0), 0);
}

// A click moves the view by the clicked cell minus the middle cell plus 2, and the same scroll
// clamps then apply.
TEST(Galaxy_Map_View, ClickBringsTheCellNearTheMiddle) {
    TGalaxy_Map_View view(1024, 768);
    view.View_Column = 30;
    view.View_Row = 30;
    // Pixel (505, 399) is cell (25, 19), the middle cell, so both view values rise by just 2: 30
    // becomes 32.
    view.Click(25 * 20 + 5, 19 * 20 + 19);
    EXPECT_EQ(view.View_Column, 32);
    EXPECT_EQ(view.View_Row, 32);
    view.Click(1023, 767);
    // Pixel (1023, 767) is cell (51, 38): the column becomes 32 + 51 - 25 + 2 = 60 and the row 32
    // + 38 - 19 + 2 = 53.
    EXPECT_EQ(view.View_Column, 60);
    EXPECT_EQ(view.View_Row, 53);
    view.Click(1023, 767);
    // A second click would give column 60 + 28 = 88, which clamps to 69; the row becomes 53 + 21 =
    // 74.
    EXPECT_EQ(view.View_Column, 69);
    EXPECT_EQ(view.View_Row, 74);
    view.Click(1023, 767);
    // A third click would give row 74 + 21 = 95, which clamps to 82.
    EXPECT_EQ(view.View_Row, 82);
}

// A block's centre is (X - 1) * 40 + 20 pixels from the view's corner, because a system spans two
// 20-pixel cells; the view here is at 0, 0. Shorten_Line moves each end toward the other by the
// given distance along the line.
TEST(Galaxy_Map_View, LinkLinesAreShortened35PixelsAtEachEnd) {
    TQuadrant_Map_System_List systems;
    systems.Add_System(System_At("A", 1, 1));
    systems.Add_System(System_At("B", 3, 1));
    TGalaxy_Map_View view(1024, 768);
    view.Build(systems, "A");
    TMap_Point a = view.Block_Centre(*systems.Get_Quadrant_System(1));
    TMap_Point b = view.Block_Centre(*systems.Get_Quadrant_System(2));
    EXPECT_EQ(a, (TMap_Point{20, 20}));
    EXPECT_EQ(b, (TMap_Point{100, 20}));
    Shorten_Line(a, b, TGalaxy_Map_View::kLink_Shortening);
    EXPECT_EQ(a, (TMap_Point{55, 20}));
    EXPECT_EQ(b, (TMap_Point{65, 20}));  // 80 - 70 = 10 pixels left

    TMap_Point c{0, 0}, d{30, 40};  // a diagonal of 50
    Shorten_Line(c, d, 10);
    // Along the 3-4-5 diagonal the unit step is (0.6, 0.8), so 10 pixels from the start lands on
    // (6, 8) and 10 pixels back from the end lands on (24, 32).
    EXPECT_EQ(c, (TMap_Point{6, 8}));
    EXPECT_EQ(d, (TMap_Point{24, 32}));

    // Neighbouring systems, 40 pixels apart: each end is still pulled the
    // whole 35 pixels, so the two pass each other and 30 pixels of line show.
    TMap_Point e{0, 0}, f{40, 0};
    Shorten_Line(e, f, 35);
    EXPECT_EQ(e, (TMap_Point{35, 0}));
    EXPECT_EQ(f, (TMap_Point{5, 0}));
    // Two ends at the same point have zero length, so there is no direction to move along, and
    // both ends stay put.
    TMap_Point g{7, 7}, h{7, 7};  // no direction: left where they are
    Shorten_Line(g, h, 35);
    EXPECT_EQ(g, (TMap_Point{7, 7}));
    EXPECT_EQ(h, (TMap_Point{7, 7}));
}

// Link types outside 1 to 8 take type 1's style. Type icons sit in two rows of four, 40 pixels
// apart: types 1 to 4 at y 67 and types 5 to 8 at y 107, with type 0 falling back to type 1.
TEST(Galaxy_Map_View, LinkTypesAndIconQuarters) {
    EXPECT_EQ(Galaxy_Link_Style(3).Red, 235);
    EXPECT_EQ(Galaxy_Link_Style(3).Marker, (TMap_Point{185, 67}));
    EXPECT_EQ(Galaxy_Link_Style(8).Marker, (TMap_Point{197, 79}));
    EXPECT_EQ(Galaxy_Link_Style(0).Marker, Galaxy_Link_Style(1).Marker);
    EXPECT_EQ(Galaxy_Link_Style(9).Marker, Galaxy_Link_Style(1).Marker);
    EXPECT_EQ(Type_Icon_Position(1), (TMap_Point{0, 67}));
    EXPECT_EQ(Type_Icon_Position(4), (TMap_Point{120, 67}));
    EXPECT_EQ(Type_Icon_Position(5), (TMap_Point{0, 107}));
    EXPECT_EQ(Type_Icon_Position(8), (TMap_Point{120, 107}));
    EXPECT_EQ(Type_Icon_Position(0), Type_Icon_Position(1));
}

// A link line is drawn pixel by pixel; one running off the picture (a link
// to a system scrolled out of view) writes nothing outside it.
TEST(Galaxy_Map_Lines, StraightDiagonalAndClippedLines) {
    // A 40 by 30 pixel buffer, cleared to 0 so that any pixel the line code writes can be seen.
    auto pixels = std::make_shared<platform::Pixel_Surface>(40, 30);
    pixels->Fill(0);
    TWDirectDrawBasicSurface surface;
    surface.Start(nullptr, pixels);
    constexpr std::uint32_t kRed = 0xEB304A;
    Draw_Surface_Line(surface, {5, 3}, {15, 3}, kRed);
    // Only the low 24 bits are compared, so whatever the surface stores in the top byte does not
    // matter. Both end points are drawn, and the neighbouring pixels are not.
    for (int x = 5; x <= 15; ++x) EXPECT_EQ(pixels->Pixel(x, 3) & 0xFFFFFF, kRed) << x;
    EXPECT_EQ(pixels->Pixel(4, 3) & 0xFFFFFF, 0u);
    EXPECT_EQ(pixels->Pixel(16, 3) & 0xFFFFFF, 0u);
    Draw_Surface_Line(surface, {0, 10}, {9, 19}, kRed);
    // A 45-degree line lights exactly one pixel per row, at (i, 10 + i).
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(pixels->Pixel(i, 10 + i) & 0xFFFFFF, kRed) << i;
    Draw_Surface_Line(surface, {-500, 25}, {5000, 25}, kRed);
    // Both ends lie far outside the 40-pixel width, yet every visible pixel of row 25 is set.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(pixels->Pixel(x, 25) & 0xFFFFFF, kRed) << x;
}

// A fake view port that records what the guard does. Its lambdas capture this, so the
// Recorded_View must outlive the port and any guard made from it. The mode starts at 7, so a
// restore can be told apart from the 9 the guard sets.
struct Recorded_View {
    std::uint16_t mode = 7;
    std::vector<float> far_planes;
    TSystem_Map_View_Port Port() {
        TSystem_Map_View_Port port;
        port.Camera_Mode = [this] { return mode; };
        port.Set_Camera_Mode = [this](std::uint16_t m) { mode = m; };
        port.Set_Far_Plane = [this](float f) { far_planes.push_back(f); };
        // The value the guard must put back when it ends.
        port.Normal_Far_Plane = [] { return 1500.0f; };
        return port;
    }
};

TEST(System_Map_View_Guard, RestoresTheFarPlaneAndCameraEvenWhenTheMapFailsHalfway) {
    Recorded_View view;
    try {
        // Constructing the guard switches the camera mode and sets one far plane; for a system
        // 8000 wide that plane is 9000.
        TSystem_Map_View_Guard guard(view.Port(), 8000.0);
        EXPECT_EQ(view.mode, 9);
        ASSERT_EQ(view.far_planes.size(), 1u);
        EXPECT_FLOAT_EQ(view.far_planes[0], 9000.0f);
        throw std::runtime_error("the map's picture did not load");
    } catch (const std::runtime_error&) {
    }
    // The guard's destructor runs while the exception unwinds, putting back mode 7 and the normal
    // far plane as a second recorded call.
    EXPECT_EQ(view.mode, 7);
    ASSERT_EQ(view.far_planes.size(), 2u);
    EXPECT_FLOAT_EQ(view.far_planes[1], 1500.0f);
}

TEST(System_Map_View_Guard, TheFarPlaneReachesTheLowestCameraOverASmallSystem) {
    // A system 1000 wide seen from the camera's lowest, 4000 above the
    // plane: everything on the plane lies 4000 deep and must not be clipped.
    Recorded_View view;
    TSystem_Map_View_Guard guard(view.Port(), 1000.0);
    ASSERT_EQ(view.far_planes.size(), 1u);
    // kLowest_Height is negative, so its negation is the camera's greatest depth.
    EXPECT_GT(view.far_planes[0], -TSystem_Map_Camera::kLowest_Height);
}

// A fake screen for the dialog, 1024 by 768, with the mouse off the screen at (-1, -1).
struct Screen_1024 : TScreen_Query {
    int Get_Screen_Width() const override { return 1024; }
    int Get_Screen_Height() const override { return 768; }
    void Get_Mouse_Pos(int& x, int& y) const override { x = y = -1; }
};

TEST(Galaxy_Map_Dialog, KeysScrollAndCloseAndClicksCentre) {
    Screen_1024 screen;
    // The query is installed globally for the dialog to read, and it points at a local object, so
    // the test removes it at the end.
    Set_Screen_Query(&screen);
    TQuadrant_Map_System_List systems;
    systems.Add_System(System_At("Home", 30, 30));
    {
        TDC_Dlg_Galaxy_Map map(nullptr, nullptr, systems, "Home");
        map.Setup_At("Dlg Galaxy Map", 0, 0, true);
        const int column = map.View().View_Column, row = map.View().View_Row;
        // "Home" at (30, 30) puts the view's column at 2 * 29 - 25 + 2, the same as in the view
        // test.
        EXPECT_EQ(column, 58 - 25 + 2);
        std::uint16_t key = VK_RIGHT;
        // The arrow keys return false yet still scroll: right adds a column and up takes away a
        // row.
        EXPECT_FALSE(map.On_Key_Down(key, {}));
        key = VK_UP;
        EXPECT_FALSE(map.On_Key_Down(key, {}));
        EXPECT_EQ(map.View().View_Column, column + 1);
        EXPECT_EQ(map.View().View_Row, row - 1);
        // Pixel (500, 380) is the middle cell (25, 19), which adds 2 to each value, so the column
        // ends 3 past its start and the row 1 past.
        map.On_Mouse_Down(TMouseButton::Left, {}, 25 * 20, 19 * 20);
        EXPECT_EQ(map.View().View_Column, column + 3);
        EXPECT_EQ(map.View().View_Row, row + 1);
        EXPECT_FALSE(map.Returns_To_Jobs());
        map.Set_Return_To_Jobs();
        EXPECT_TRUE(map.Returns_To_Jobs());
        // Set_Return_To_Jobs only sets a flag; the result stays 0 until a closing key.
        EXPECT_EQ(map.Result, 0);
        key = static_cast<std::uint16_t>(map.Map_Key_Binding);
        // The map's own key binding closes the dialog: the key is handled, Result becomes 1 and
        // the dialog is marked for removal.
        EXPECT_TRUE(map.On_Key_Down(key, {}));
        EXPECT_EQ(map.Result, 1);
        EXPECT_TRUE(map.Kill);
    }
    {
        // Escape closes the dialog the same way, even without Setup_At.
        TDC_Dlg_Galaxy_Map map(nullptr, nullptr, systems, "Home");
        std::uint16_t key = VK_ESCAPE;
        EXPECT_TRUE(map.On_Key_Down(key, {}));
        EXPECT_EQ(map.Result, 1);
    }
    Set_Screen_Query(nullptr);
}

}  // namespace
}  // namespace vantorex
