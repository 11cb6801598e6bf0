// The lists of Halden Prime's sites in the real game, clicked where their
// letters are: a new career lands on Halden Prime, opens the shipyard and
// clicks the letters of each hull's name in turn, then the spacedock and the
// letters of each store category. After every click the picture shows the
// clicked name in the selected green, the clicked pixel row among its
// letters, and the hover bar behind the whole name. On the way in, the HUD's
// "Shuttle Over" button is pictured unusable (out of range) and usable.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

// The two lists, from the corner of their full-screen dialogs at (0, 0):
// the shipyard's hulls at (49, 78), 206 x 199; the store's categories at
// (49, 76), 122 x 216; both in the small font on 12-pixel rows, the text
// drawn 4 pixels in from the left.
struct TList_Box {
    int Left, Top, Width, Height;
};
constexpr TList_Box kYard_List{49, 78, 206, 199};
constexpr TList_Box kStore_List{49, 76, 122, 216};
constexpr int kRow_Height = 12;
// Enough clicks for every hull the Haldenport yard can offer and every
// category of its store.
constexpr int kMost_Rows = 5;

// The HUD's "Shuttle Over" button: its place on the HUD (from the HUD
// layout, the HUD 200 pixels high at the bottom of the screen) and the green
// lamp 12 pixels in from its left end, halfway down.
constexpr int kShuttle_Left = 307, kShuttle_Top = 568 + 153;
constexpr int kLamp_X = kShuttle_Left + 12, kLamp_Y = kShuttle_Top + 19;

// The text lines of the picture inside the box: the first and last pixel
// rows of each line of names in white (unselected) or green (selected). A
// pixel row belongs to a line when at least 6 of its pixels are letters, and
// rows a pixel or two apart are one line, so that the thin tails of g, p and
// y below a line neither join it to the next nor make lines of their own.
// And the first and last pixel rows of the blue hover bar at the box's left
// edge.
struct TList_Picture {
    std::vector<std::pair<int, int>> White, Green, Blue;
};

TList_Picture Read_List_Picture(const fs::path& shot, const TList_Box& box) {
    TList_Picture picture;
    if (!test::Require_Python()) return picture;
    std::ostringstream args;
    args << box.Left << ' ' << box.Top << ' ' << box.Width << ' ' << box.Height;
    const auto run = test::Run_Png_Script(
        shot,
        "left, top, width, height = args\n"
        "def white(p): return min(p) > 150\n"
        "def green(p): return p[1] > 150 and p[0] < 110 and p[1] > p[2] + 40\n"
        "def blue(p): return p[2] > 200 and p[0] < 60 and p[1] < 60\n"
        "def runs(test, x0, x1, least, gap):\n"
        "    hit = [y for y in range(top, top + height)\n"
        "           if sum(1 for x in range(x0, x1) if test(rows[y][3 * x:3 * x + 3])) >= least]\n"
        "    out = []\n"
        "    for y in hit:\n"
        "        if out and y - out[-1][1] <= gap + 1: out[-1][1] = y\n"
        "        else: out.append([y, y])\n"
        "    return out\n"
        "for name, test, x0, x1, least, gap in (('white', white, left + 4, left + width - 34, 6, 2),\n"
        "                                       ('green', green, left + 4, left + width - 34, 6, 2),\n"
        "                                       ('blue', blue, left + 1, left + 2, 1, 0)):\n"
        "    for a, b in runs(test, x0, x1, least, gap): print(name, a, b)\n",
        args.str());
    std::istringstream in(run.output);
    std::string name;
    for (int a, b; in >> name >> a >> b;)
        (name == "white" ? picture.White : name == "green" ? picture.Green : picture.Blue).push_back({a, b});
    return picture;
}

class Display_Site_Lists_Play_Test : public test::Game_Play_Test {
protected:
    // Clicks on row k's letters: 2 pixels into the name, halfway down the
    // letters as the list draws them (the text's top 2 pixels above the
    // row's, the small font's capitals 8 pixels tall from 2 pixels below its
    // top). Each click is followed by a picture.
    static int Click_X(const TList_Box& box) { return box.Left + 6; }
    static int Click_Y(const TList_Box& box, int row) { return box.Top + (row - 1) * kRow_Height + 4; }
    static std::string Click_Rows(const std::string& name, const TList_Box& box) {
        std::string script = "move 700 740\nframes 2\nshot " + name + "_0.png\n";
        for (int row = 1; row <= kMost_Rows; ++row)
            script += "click " + std::to_string(Click_X(box)) + " " + std::to_string(Click_Y(box, row)) +
                      "\nframes 1\nshot " + name + "_" + std::to_string(row) + "_hover.png\n"
                      "move 700 740\nframes 1\nshot " + name + "_" + std::to_string(row) + ".png\n";
        return script;
    }

    // Every line of text the list shows is picked by a click on its letters.
    void Expect_Each_Row_Picked(const std::string& name, const TList_Box& box, int least_rows) {
        SCOPED_TRACE(name);
        const TList_Picture before = Read_List_Picture(Folder() / (name + "_0.png"), box);
        if (!test::Require_Python()) return;
        // The first row starts selected; the list shows every row.
        const int rows = static_cast<int>(before.White.size() + before.Green.size());
        ASSERT_GE(rows, least_rows);
        ASSERT_LE(rows, kMost_Rows);
        for (int row = 1; row <= rows; ++row) {
            SCOPED_TRACE(row);
            const int y = Click_Y(box, row);
            const std::string shot = name + "_" + std::to_string(row);
            const TList_Picture after = Read_List_Picture(Folder() / (shot + ".png"), box);
            const TList_Picture hover = Read_List_Picture(Folder() / (shot + "_hover.png"), box);
            ASSERT_EQ(after.Green.size(), 1u) << "one name in green";
            const auto [green_top, green_bottom] = after.Green.front();
            EXPECT_LE(green_top, y) << "the clicked pixel row lies among the selected name's letters";
            EXPECT_GE(green_bottom, y);
            EXPECT_EQ(static_cast<int>(after.White.size()), rows - 1) << "every other name in white";
            int above = 0;
            for (const auto& line : after.White) above += line.second < green_top;
            EXPECT_EQ(above, row - 1) << "the green name is row " << row;
            EXPECT_TRUE(after.Blue.empty()) << "no hover bar once the mouse has left";
            ASSERT_EQ(hover.Blue.size(), 1u) << "the hover bar under the mouse";
            EXPECT_LE(hover.Blue.front().first, green_top) << "the hover bar lies behind the whole name";
            EXPECT_GE(hover.Blue.front().second, green_bottom);
        }
    }
};

TEST_F(Display_Site_Lists_Play_Test, AClickOnTheLettersOfEveryShipyardAndStoreRowPicksThatRow) {
    // With no world targeted the shuttle cannot be used; with Halden Prime
    // targeted and within reach it can.
    const std::string script = std::string(test::kNew_Game_Script) + "frames 2\nshot shuttle_far.png\n" +
                               test::kTarget_Halden_Prime_Script +
                               "frames 2\n"
                               "key 220\n" + test::Close_Message_Script() +
                               "frames 67\n"
                               "shot shuttle_near.png\n"
                               "key S\n"
                               "wait \"Dlg Planet\"\n"
                               "click \"Dlg Planet\" \"Opt Button 1\"\n"
                               "click \"Dlg Planet\" \"Go To Button \"\n"
                               "wait \"Dlg Ship Purchase\"\n" +
                               Click_Rows("yard", kYard_List) +
                               "click \"Dlg Ship Purchase\" \"Button 1\"\n"
                               "wait \"Dlg Planet\"\n"
                               "click \"Dlg Planet\" \"Opt Button 2\"\n"
                               "click \"Dlg Planet\" \"Go To Button \"\n"
                               "wait \"Dlg Inventory\"\n" +
                               Click_Rows("store", kStore_List) + "state state.txt\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    ASSERT_EQ(States().size(), 1u);
    EXPECT_EQ(States()[0].Dialog, "Dlg Inventory");

    // The Haldenport yard always has the scout and the hauler, and with this
    // seed the corvette and, last, the Halberd Frigate; the store sells at
    // least weapons and one other kind.
    Expect_Each_Row_Picked("yard", kYard_List, 3);
    Expect_Each_Row_Picked("store", kStore_List, 2);

    // Unusable, the shuttle button's lamps are out; usable, they are lit.
    const auto far = test::Png_Pixels(Folder() / "shuttle_far.png", {{kLamp_X, kLamp_Y}});
    const auto near = test::Png_Pixels(Folder() / "shuttle_near.png", {{kLamp_X, kLamp_Y}});
    if (!far.empty() && !near.empty()) {
        EXPECT_LT(far[0][1], 90) << "unusable: the lamp is dark";
        EXPECT_GT(near[0][1], 180) << "usable: the lamp is lit green";
        EXPECT_LT(near[0][0], 150);
    }
}

}  // namespace
}  // namespace vantorex
