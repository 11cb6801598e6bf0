// The map screens in the real game: after a new game both maps open from
// flight by their keys and by the HUD's buttons, a click centres each of
// them, and each closes back into flight. The pictures are checked where the
// maps' own arithmetic puts things: the galaxy map's frame round the current
// system, its link line and icon; the system map's planets seen from above
// through the map camera, with their names under them.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "campaign/galaxy_map_state.h"
#include "foundation/d3d_math.h"
#include "screens/galaxy_map_view.h"
#include "shell/display_object.h"
#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

constexpr int kScreen_Width = 1024, kScreen_Height = 768;
using TRgb = std::array<int, 3>;

// The sample campaign's pieces in the interface pictures.
constexpr TRgb kFrame_Gold = {255, 210, 70};
constexpr TRgb kLink_Type_1 = {75, 116, 236};
constexpr TRgb kCore_System_Icon = {80, 130, 255};

bool Near(const TRgb& a, const TRgb& b, int tolerance = 12) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

std::string Show(const TRgb& c) {
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// What a pixel is counted for.
enum class TPixel_Test { Colour, Lit, Text };

// Pixels of a picture in the box (x0, y0) - (x1, y1) that pass the test:
// near the colour; lit (a channel above 40); or a light grey of the
// smoothed white text. -1 without python3.
int Count_Pixels(const fs::path& file, int x0, int y0, int x1, int y1, TPixel_Test test,
                 const TRgb& colour = {0, 0, 0}, int tolerance = 12) {
    if (!test::Require_Python()) return -1;
    std::ostringstream args;
    args << x0 << ' ' << y0 << ' ' << x1 << ' ' << y1 << ' ' << colour[0] << ' ' << colour[1] << ' ' << colour[2]
         << ' ' << tolerance << ' ' << static_cast<int>(test);
    const auto run = test::Run_Png_Script(
        file,
        "x0, y0, x1, y1, r, g, b, t, mode = args\n"
        "def hit(p):\n"
        "    if mode == 1: return max(p) > 40\n"
        "    if mode == 2: return min(p) >= 180 and max(p) - min(p) <= 24\n"
        "    return abs(p[0] - r) <= t and abs(p[1] - g) <= t and abs(p[2] - b) <= t\n"
        "print(sum(1 for y in range(max(y0, 0), min(y1, len(rows))) for x in range(max(x0, 0), x1)\n"
        "          if 3 * x + 2 < len(rows[y]) and hit(rows[y][3 * x:3 * x + 3])))\n",
        args.str());
    return run.exit_code == 0 ? std::stoi(run.output) : -2;
}

// ---- The galaxy map's arithmetic over the sample campaign's chart.

struct TGalaxy_Expectation {
    TQuadrant_Map_System_List systems;
    TGalaxy_Map_View view{kScreen_Width, kScreen_Height};
    const TQuadrant_Map_System* current = nullptr;
    const TQuadrant_Map_System* linked = nullptr;  // the first system linked to the current one

    explicit TGalaxy_Expectation(const std::string& current_name) {
        const fs::path chart = test::kSample_Content / "Campaigns" / "VeyraReach" / "QuadrantMap.txt";
        if (!systems.Build_From_Quadrant_Map(chart.string())) return;
        view.Build(systems, current_name);
        current = systems.Get_Quadrant_System(view.Current_System);
        if (current && current->Linked_System_Ids.Count() > 0)
            linked = systems.Find_Quadrant_System_By_Id(current->Linked_System_Ids.Get_Item(1));
    }
};

// The four corners of the frame round the current system's 40 x 40 block:
// a pixel of each corner piece's bar, clear of the name written under it.
std::array<std::array<int, 2>, 4> Frame_Pixels(const TMap_Point& centre) {
    const int left = centre.X - 20, top = centre.Y - 20, right = centre.X + 20, bottom = centre.Y + 20;
    return {{{left + 1, top + 1}, {right - 2, top + 1}, {left + 1, bottom - 10}, {right - 2, bottom - 10}}};
}

void Expect_Frame_At(const fs::path& shot, const TMap_Point& centre, const std::string& what) {
    std::vector<std::array<int, 2>> points;
    for (const auto& p : Frame_Pixels(centre)) points.push_back(p);
    const auto pixels = test::Png_Pixels(shot, points);
    if (pixels.empty()) return;  // no python3
    ASSERT_EQ(pixels.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(pixels[i], kFrame_Gold))
            << what << ": corner " << i << " at (" << points[i][0] << ", " << points[i][1] << ") is " << Show(pixels[i]);
}

// ---- The system map's view: the map camera straight down from its cell.

struct TTop_Down_View {
    D3DMATRIX view = IdentityMatrix, projection = IdentityMatrix, viewport = IdentityMatrix;

    // The camera over cell (x, y) of the given square size at that height,
    // with the map's far plane.
    TTop_Down_View(int cell_x, int cell_y, double square, double height, double far_plane) {
        const D3DVECTOR eye{static_cast<float>(cell_x * square), static_cast<float>(cell_y * square),
                            static_cast<float>(height)};
        SetViewMatrix(view, eye, {eye.x, eye.y, 0}, {0, 1, 0});
        SetProjectionMatrix(projection, static_cast<float>(std::numbers::pi / 3), 1.0f * kScreen_Height / kScreen_Width,
                            1.0f, static_cast<float>(far_plane));
        viewport = D3DMATRIX{};
        viewport.m[0][0] = kScreen_Width / 2.0f;
        viewport.m[1][1] = -kScreen_Height / 2.0f;
        viewport.m[2][2] = 1;
        viewport.m[3][0] = kScreen_Width / 2.0f;
        viewport.m[3][1] = kScreen_Height / 2.0f;
        viewport.m[3][3] = 1;
    }
    std::array<int, 2> Pixel(double x, double y) const {
        double sx = -1, sy = -1;
        TDisplay_Object::Project_Point(IdentityMatrix, view, x, y, 0, projection, viewport, sx, sy);
        return {static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy))};
    }
};

// Sample campaign facts: a map 1200 units wide in squares of 10, the ship
// starting still at (345, 280), the planets Halden Prime at (300, 420) and
// Orm at (700, 300).
constexpr double kSquare = 10, kMap_Width = 1200;
constexpr double kShip_X = 345, kShip_Y = 280;
constexpr double kHalden_X = 300, kHalden_Y = 420, kOrm_X = 700, kOrm_Y = 300;
constexpr double kStation_X = 410, kStation_Y = 640, kStar_X = 500, kStar_Y = 820;
// The first opening's height is the map's width, looking down.
constexpr double kFirst_Height = -kMap_Width;
// Clicks fall on the plane the map's grid lies in.
constexpr double kClick_Plane = 10.0;

// A planet seen from above: lit round its centre, and its name in white
// under it.
void Expect_Planet_With_Name(const fs::path& shot, std::array<int, 2> at, const std::string& what) {
    const int lit = Count_Pixels(shot, at[0] - 4, at[1] - 4, at[0] + 5, at[1] + 5, TPixel_Test::Lit);
    if (lit < 0) return;
    EXPECT_GT(lit, 40) << what << " drawn at (" << at[0] << ", " << at[1] << ")";
    const int name = Count_Pixels(shot, at[0] - 45, at[1] + 9, at[0] + 46, at[1] + 40, TPixel_Test::Text);
    EXPECT_GT(name, 8) << what << "'s name under (" << at[0] << ", " << at[1] << ")";
}

// A name label the system map wrote: the box round a run of light grey text
// pixels above the panel (letters and words closer than 7 pixels belong to
// one label, so labels that overlap or touch come out as one box), and how
// many pixels of a star's yellow lie inside it.
struct TLabel_Box {
    int Left = 0, Top = 0, Right = 0, Bottom = 0, Star_Pixels = 0;
};

std::vector<TLabel_Box> Label_Boxes(const fs::path& file, int above) {
    std::vector<TLabel_Box> boxes;
    if (!test::Require_Python()) return boxes;
    const auto run = test::Run_Png_Script(
        file,
        "h = min(len(rows), args[0])\n"
        "def text(p): return min(p) >= 150 and max(p) - min(p) <= 24\n"
        "def star(p): return p[0] > 200 and p[1] > 120 and p[2] < 140\n"
        "boxes = []\n"
        "for y in range(h):\n"
        "    for x in range(len(rows[0]) // 3):\n"
        "        if text(rows[y][3 * x:3 * x + 3]): boxes.append([x, y, x, y, 1])\n"
        "def near(a, b): return a[0] - 7 <= b[2] and b[0] - 7 <= a[2] and a[1] - 4 <= b[3] and b[1] - 4 <= a[3]\n"
        "merged = True\n"
        "while merged:\n"
        "    merged, out = False, []\n"
        "    for b in sorted(boxes):\n"
        "        for a in out:\n"
        "            if near(a, b):\n"
        "                a[:4] = [min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3])]\n"
        "                a[4] += b[4]; merged = True\n"
        "                break\n"
        "        else:\n"
        "            out.append(b)\n"
        "    boxes = out\n"
        "for b in boxes:\n"
        "    if b[4] < 12: continue\n"
        "    inside = [rows[y][3 * x:3 * x + 3] for y in range(max(b[1] - 2, 0), min(b[3] + 3, h))\n"
        "              for x in range(max(b[0] - 2, 0), min(b[2] + 3, len(rows[0]) // 3))]\n"
        "    print(*b[:4], sum(1 for p in inside if star(p)))\n",
        std::to_string(above));
    if (run.exit_code != 0) return boxes;
    std::istringstream in(run.output);
    for (TLabel_Box b; in >> b.Left >> b.Top >> b.Right >> b.Bottom >> b.Star_Pixels;) boxes.push_back(b);
    return boxes;
}

// The label written under an object seen at `at`: centred on it and a
// little below it; nullptr when there is none.
const TLabel_Box* Label_Under(const std::vector<TLabel_Box>& boxes, std::array<int, 2> at) {
    for (const TLabel_Box& b : boxes)
        if (std::abs((b.Left + b.Right) / 2 - at[0]) <= 8 && b.Top - at[1] >= 6 && b.Top - at[1] <= 50) return &b;
    return nullptr;
}

class Display_Map_Play_Test : public test::Game_Play_Test {};

TEST_F(Display_Map_Play_Test, BothMapsOpenFromFlightByKeyAndHUDButtonCentreOnAClickAndClose) {
    // Where the galaxy map puts things, from its own view over the chart.
    TGalaxy_Expectation galaxy("Haldenport");
    ASSERT_TRUE(galaxy.current && galaxy.linked) << "the sample chart with Haldenport and a link from it";
    const TMap_Point home = galaxy.view.Block_Centre(*galaxy.current);
    const TMap_Point there = galaxy.view.Block_Centre(*galaxy.linked);
    TMap_Point a = home, b = there;
    Shorten_Line(a, b, TGalaxy_Map_View::kLink_Shortening);
    const TMap_Point link_middle{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
    // A click on the linked system brings its cell near the middle.
    TGalaxy_Map_View clicked = galaxy.view;
    clicked.Click(there.X, there.Y);
    const TMap_Point home_after = clicked.Block_Centre(*galaxy.current);
    ASSERT_NE(home_after, home) << "the click moves the view";
    ASSERT_LT(home_after.Y + 20, kScreen_Height - 140) << "the frame stays clear of the panel";

    // The system map over the ship's cell, then over the cell clicked.
    const TTop_Down_View over_ship(static_cast<int>(kShip_X / kSquare), static_cast<int>(kShip_Y / kSquare), kSquare,
                                   kFirst_Height, kMap_Width + 1000);
    const auto orm = over_ship.Pixel(kOrm_X, kOrm_Y);
    const auto halden = over_ship.Pixel(kHalden_X, kHalden_Y);
    // The ray through Orm's pixel meets the click plane this much further
    // out from the eye than Orm itself.
    const double stretch = (kClick_Plane - kFirst_Height) / -kFirst_Height;
    const int orm_cell_x = static_cast<int>((kShip_X + (kOrm_X - kShip_X) * stretch) / kSquare);
    const int orm_cell_y = static_cast<int>((kShip_Y + (kOrm_Y - kShip_Y) * stretch) / kSquare);
    const TTop_Down_View over_orm(orm_cell_x, orm_cell_y, kSquare, kFirst_Height, kMap_Width + 1000);
    const auto orm_after = over_orm.Pixel(kOrm_X, kOrm_Y);
    const auto empty = over_ship.Pixel(kShip_X, kShip_Y - 220);  // open space south of the ship
    // Lowered all the way: the whole system shrinks round the ship's cell,
    // and still lies inside the far plane.
    constexpr double kLowest_Height = -4000;
    const TTop_Down_View lowest(static_cast<int>(kShip_X / kSquare), static_cast<int>(kShip_Y / kSquare), kSquare,
                                kLowest_Height, -kLowest_Height + 1000);
    const auto halden_low = lowest.Pixel(kHalden_X, kHalden_Y);
    const auto orm_low = lowest.Pixel(kOrm_X, kOrm_Y);

    const auto point = [](const auto& p) { return std::to_string(p[0]) + " " + std::to_string(p[1]) + "\n"; };
    const auto run = Play(std::string(test::kNew_Game_Script) +
                          "state state.txt\n"
                          "frames 20\n"
                          "move 1010 10\n"
                          // The galaxy map by its key ("X"), centred by a click, closed by its key.
                          "key X\n"
                          "expect \"Dlg Galaxy Map\"\n"
                          "frames 2\n"
                          "shot galaxy.png\n"
                          "click " + point(std::array<int, 2>{there.X, there.Y}) +
                          "move 1010 10\n"
                          "frames 2\n"
                          "shot galaxy_click.png\n"
                          "key X\n"
                          "expect flight\n"
                          // By the HUD's button, closed by its own button; then
                          // it starts on the current system again.
                          "click \"Main Window\" \"Main Button 2\"\n"
                          "expect \"Dlg Galaxy Map\"\n"
                          "move 1010 10\n"
                          "frames 2\n"
                          "shot galaxy_again.png\n"
                          "click \"Dlg Galaxy Map\" \"Button 1\"\n"
                          "expect flight\n"
                          // The system map by its key ("C").
                          "key C\n"
                          "expect \"Dlg System Map\"\n"
                          "move 1010 10\n"
                          "frames 2\n"
                          "shot system.png\n"
                          "click " + point(orm) +
                          "move 1010 10\n"
                          "frames 2\n"
                          "shot system_click.png\n"
                          "key ESCAPE\n"
                          "expect flight\n"
                          // By the HUD's button: centred on the ship again.
                          "click \"Main Window\" \"Main Button 3\"\n"
                          "expect \"Dlg System Map\"\n"
                          "move 1010 10\n"
                          "frames 2\n"
                          "shot system_again.png\n"
                          // Numeric minus lowers the camera to its lowest:
                          // over a dialog a held key repeats as in typing,
                          // from half a second on every second frame.
                          "hold SUBTRACT 162\n"
                          "move 1010 10\n"
                          "frames 2\n"
                          "shot system_low.png\n"
                          "click \"Dlg System Map\" \"Button 1\"\n"
                          "expect flight\n"
                          "frames 3\n"
                          "shot flight.png\n"
                          "state state.txt\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].Map, "Haldenport");
    EXPECT_NEAR(states[0].X, kShip_X, 0.5) << "the ship starts where the views above expect it";
    EXPECT_NEAR(states[0].Y, kShip_Y, 0.5);
    EXPECT_EQ(states[1].Dialog, "");

    // The galaxy map: the frame round Haldenport, its icon, the link line.
    const fs::path galaxy_shot = Folder() / "galaxy.png";
    ASSERT_TRUE(fs::exists(galaxy_shot));
    Expect_Frame_At(galaxy_shot, home, "opened by key");
    const int icon = Count_Pixels(galaxy_shot, home.X + 4, home.Y + 4, home.X + 7, home.Y + 7, TPixel_Test::Colour, kCore_System_Icon);
    if (icon >= 0) {
        EXPECT_EQ(icon, 9) << "Haldenport's icon inside its frame";
    }
    const int line = Count_Pixels(galaxy_shot, link_middle.X - 1, link_middle.Y - 1, link_middle.X + 2,
                                  link_middle.Y + 2, TPixel_Test::Colour, kLink_Type_1);
    if (line >= 0) {
        EXPECT_GE(line, 1) << "the link line through (" << link_middle.X << ", " << link_middle.Y << ")";
    }
    for (const TMap_Point& end : {a, b}) {
        const int marker = Count_Pixels(galaxy_shot, end.X - 2, end.Y - 2, end.X + 3, end.Y + 3, TPixel_Test::Colour, kLink_Type_1);
        if (marker >= 0) {
            EXPECT_GE(marker, 9) << "the marker at the end (" << end.X << ", " << end.Y << ")";
        }
    }
    // Centred on the click: the frame moved with the view.
    Expect_Frame_At(Folder() / "galaxy_click.png", home_after, "after the click");
    const auto old_corner = test::Png_Pixels(Folder() / "galaxy_click.png", {{home.X - 19, home.Y - 19}});
    if (!old_corner.empty()) {
        EXPECT_FALSE(Near(old_corner[0], kFrame_Gold)) << "the frame left its old place";
    }
    Expect_Frame_At(Folder() / "galaxy_again.png", home, "opened by the HUD button");

    // The system map from above: Halden Prime and Orm where the map camera
    // sees them, with their names, and nothing where there is nothing.
    const fs::path system_shot = Folder() / "system.png";
    ASSERT_TRUE(fs::exists(system_shot));
    Expect_Planet_With_Name(system_shot, halden, "Halden Prime");
    Expect_Planet_With_Name(system_shot, orm, "Orm");
    const int dark = Count_Pixels(system_shot, empty[0] - 10, empty[1] - 10, empty[0] + 10, empty[1] + 10, TPixel_Test::Lit);
    if (dark >= 0) {
        EXPECT_EQ(dark, 0) << "no backdrop behind the map";
    }
    // Round the start the labels of the home planet, its station, the
    // player's ship and the star each stand on their own under their object,
    // clear of one another and of the star's disc.
    {
        const std::vector<TLabel_Box> labels = Label_Boxes(system_shot, kScreen_Height - 140);
        if (!labels.empty()) {
            const std::array<std::pair<std::array<int, 2>, const char*>, 4> named = {
                {{halden, "Halden Prime"},
                 {over_ship.Pixel(kStation_X, kStation_Y), "Haldenport Station"},
                 {over_ship.Pixel(kShip_X, kShip_Y), "the ship"},
                 {over_ship.Pixel(kStar_X, kStar_Y), "Haldenport Star"}}};
            std::vector<std::pair<const TLabel_Box*, const char*>> found;
            for (const auto& [at, what] : named) {
                const TLabel_Box* label = Label_Under(labels, at);
                EXPECT_NE(label, nullptr) << what << "'s label alone under (" << at[0] << ", " << at[1] << ")";
                if (!label) continue;
                EXPECT_EQ(label->Star_Pixels, 0) << what << "'s label runs into the star";
                found.emplace_back(label, what);
            }
            for (std::size_t i = 0; i < found.size(); ++i)
                for (std::size_t j = i + 1; j < found.size(); ++j) {
                    const TLabel_Box& a = *found[i].first;
                    const TLabel_Box& b = *found[j].first;
                    EXPECT_TRUE(a.Right + 3 < b.Left || b.Right + 3 < a.Left || a.Bottom + 3 < b.Top ||
                                b.Bottom + 3 < a.Top)
                        << found[i].second << " and " << found[j].second << " labels meet";
                }
        }
    }
    // The click on Orm: the camera over Orm's cell.
    Expect_Planet_With_Name(Folder() / "system_click.png", orm_after, "Orm after the click");
    const int moved = Count_Pixels(Folder() / "system_click.png", orm[0] - 4, orm[1] - 4, orm[0] + 5, orm[1] + 5,
                                   TPixel_Test::Lit);
    if (moved >= 0) {
        EXPECT_EQ(moved, 0) << "Orm left the place it had before the click";
    }
    // Opened again, the ship's position wins over the view kept from before.
    Expect_Planet_With_Name(Folder() / "system_again.png", halden, "Halden Prime on the second opening");

    // From the lowest height the planets are small but there.
    for (const auto& [at, what] : {std::pair{halden_low, "Halden Prime"}, std::pair{orm_low, "Orm"}}) {
        const int lit = Count_Pixels(Folder() / "system_low.png", at[0] - 1, at[1] - 1, at[0] + 2, at[1] + 2,
                                     TPixel_Test::Lit);
        if (lit >= 0) {
            EXPECT_GE(lit, 5) << what << " from the lowest camera at (" << at[0] << ", " << at[1] << ")";
        }
    }

    // Back in flight the chase view draws the system and the HUD again.
    const fs::path flight = Folder() / "flight.png";
    const int middle = test::Png_Lit_Share(flight, 312, 184, 712, 484);
    if (middle >= 0) {
        EXPECT_GT(middle, 5) << "the flight view after the maps";
    }
}

}  // namespace
}  // namespace vantorex
