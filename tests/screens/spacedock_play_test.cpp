// The real game at the sample campaign's first spacedock: the ship lands on
// Halden Prime, the player picks the Haldenport Spacedock section and goes
// there, buys a shield generator from the store, installs it in an empty
// shield slot, sells the sensor suite of its second hull slot by dropping
// it on the store, asks for
// repairs (the new ship has nothing to repair, so the box offers nothing
// and is cancelled), and leaves through the planet screen back to flight.
// The credits of the state lines follow each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "screens/dlg_inventory_layout.h"
#include "screens/store_info.h"
#include "support/game_play.h"

namespace vantorex {
namespace {

using test::TState_Line;

class Display_Spacedock_Play_Test : public test::Game_Play_Test {};

// The outfitting screen fills the 1024 x 768 screen, so its corner is the
// window's. The Wayfarer's layout lays its slots over the hull's picture:
// its second shield slot (the starboard one) at (390, 268) and its second
// hull slot at (181, 268).
constexpr TCell_Point kShield_Slot_2 = {kSlot_Area_Left + 390, kSlot_Area_Top + 268};
constexpr TCell_Point kHull_Slot_2 = {kSlot_Area_Left + 181, kSlot_Area_Top + 268};

TCell_Point Store_Cell(int cell) { return {Store_Cell_X(cell), Store_Cell_Y(cell)}; }

// The same point of a component's picture in a store cell and in a slot
// (a slot draws its picture one pixel in, inside its box): the middle, a
// little low.
std::array<int, 2> Inside_Store(TCell_Point cell) { return {cell.X + 20, cell.Y + 23}; }
std::array<int, 2> Inside_Slot(TCell_Point cell) { return {cell.X + 21, cell.Y + 24}; }
std::string Click(TCell_Point cell) {
    return "click " + std::to_string(cell.X + 20) + " " + std::to_string(cell.Y + 20) + "\n";
}

// Away from every cell, so the pointer (and what it holds) hides nothing.
constexpr const char* kMove_Away = "move 600 740\n";

TEST_F(Display_Spacedock_Play_Test, ANewCareerBuysInstallsSellsAndAsksForRepairsAtHaldenportSpacedock) {
    const std::string script =
        std::string(test::kNew_Game_Script) + test::kFly_To_Halden_Prime_Script +
        "key S\n"
        "wait \"Dlg Planet\"\n"
        "state state.txt\n"
        // Section 2 of Haldenport is its spacedock.
        "click \"Dlg Planet\" \"Opt Button 2\"\n"
        "click \"Dlg Planet\" \"Go To Button \"\n"
        "wait \"Dlg Inventory\"\n"
        "frames 2\n" +
        kMove_Away + "state state.txt\n"
        "shot outfitting.png\n"
        // The store opens on "Defence": its first cell is a shield generator.
        + Click(Store_Cell(1)) + kMove_Away + "state state.txt\n" + Click(kShield_Slot_2) + kMove_Away +
        "state state.txt\n"
        "shot installed.png\n" +
        Click(kHull_Slot_2) + Click(Store_Cell(1)) + kMove_Away +
        "state state.txt\n"
        "shot sold.png\n"
        "click \"Dlg Inventory\" \"Store Button 1\"\n"
        "wait \"Repair Options\"\n"
        "state state.txt\n"
        "click \"Repair Options\" \"Button 1\"\n"
        "wait \"Dlg Inventory\"\n"
        "state state.txt\n"
        "click \"Dlg Inventory\" \"Button 1\"\n"
        "wait \"Dlg Planet\"\n"
        "click \"Dlg Planet\" \"Button 1\"\n"
        "wait flight\n"
        "state state.txt\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), 8u);
    const TState_Line &landed = states[0], &docked = states[1], &bought = states[2], &installed = states[3],
                      &sold = states[4], &repair_box = states[5], &cancelled = states[6], &left = states[7];
    EXPECT_EQ(landed.Dialog, "Dlg Planet");
    EXPECT_EQ(docked.Dialog, "Dlg Inventory");
    EXPECT_EQ(docked.Credits, landed.Credits) << "looking costs nothing";
    EXPECT_LT(bought.Credits, docked.Credits) << "the store is paid when the component is picked up";
    EXPECT_EQ(installed.Credits, bought.Credits) << "installing is free";
    EXPECT_GT(installed.Hull, bought.Hull) << "the generator's structure joins the hull";
    EXPECT_GT(sold.Credits, installed.Credits) << "the store pays for the sensor suite";
    EXPECT_LT(sold.Credits - installed.Credits, docked.Credits - bought.Credits)
        << "the store buys for less than it sells";
    EXPECT_LT(sold.Hull, installed.Hull) << "its structure left with it";
    EXPECT_EQ(repair_box.Dialog, "Repair Options");
    EXPECT_EQ(cancelled.Dialog, "Dlg Inventory");
    EXPECT_EQ(cancelled.Credits, sold.Credits) << "cancelled repairs cost nothing";
    EXPECT_EQ(left.Dialog, "");
    EXPECT_EQ(left.Credits, sold.Credits) << "leaving settles nothing more with empty hands";
    EXPECT_EQ(left.Hull, sold.Hull);
    EXPECT_EQ(left.Map, "Haldenport");

    // The shield generator moves from store cell 1 to the second shield
    // slot; the sensor suite from the second hull slot to store cell 1. The
    // pictures are the same pixels wherever they are drawn.
    const std::vector<std::array<int, 2>> points = {Inside_Store(Store_Cell(1)), Inside_Slot(kShield_Slot_2),
                                                    Inside_Slot(kHull_Slot_2)};
    const auto before = test::Png_Pixels(Folder() / "outfitting.png", points);
    const auto after_install = test::Png_Pixels(Folder() / "installed.png", points);
    const auto after_sale = test::Png_Pixels(Folder() / "sold.png", points);
    if (before.empty()) GTEST_SKIP() << "no python3 to read the pictures";
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(after_install.size(), 3u);
    ASSERT_EQ(after_sale.size(), 3u);
    const auto generator = before[0], empty_shield_slot = before[1], sensors = before[2];
    EXPECT_NE(generator, empty_shield_slot);
    EXPECT_NE(after_install[0], generator) << "the bought cell is empty";
    EXPECT_EQ(after_install[1], generator) << "the generator in the shield slot";
    EXPECT_EQ(after_install[2], sensors);
    EXPECT_EQ(after_sale[0], sensors) << "the sensor suite in the store";
    EXPECT_EQ(after_sale[1], generator);
    EXPECT_NE(after_sale[2], sensors) << "the hull slot is empty";

    // The cargo line at the foot of the statistics box: the word "CARGO"
    // and the tonnage written beside it end above the box's bottom rim,
    // found as the first row below them where the box's own dark changes.
    constexpr int kLeft = 760, kRight = 940, kTop = 380, kBottom = 425;
    std::vector<std::array<int, 2>> area;
    for (int y = kTop; y < kBottom; ++y)
        for (int x = kLeft; x < kRight; ++x) area.push_back({x, y});
    const auto shown = test::Png_Pixels(Folder() / "outfitting.png", area);
    ASSERT_EQ(shown.size(), area.size());
    const auto at = [&](int x, int y) {
        return shown[static_cast<std::size_t>((y - kTop) * (kRight - kLeft) + x - kLeft)];
    };
    int rim = kBottom;
    for (int y = 392; y < kBottom && rim == kBottom; ++y)
        if (at(765, y) != at(765, 390)) rim = y;
    // Text is light; the rim and the metal under it are not.
    const auto lowest_lit = [&](int x0, int x1) {
        int lowest = -1;
        for (int y = kTop; y < std::min(rim + 3, kBottom); ++y)
            for (int x = x0; x < x1; ++x)
                if (std::max({at(x, y)[0], at(x, y)[1], at(x, y)[2]}) > 140) lowest = y;
        return lowest;
    };
    const int word = lowest_lit(805, 845), figures = lowest_lit(850, 930);
    ASSERT_GT(word, 390) << "\"CARGO\" is written";
    ASSERT_GT(figures, 390) << "the tonnage is written";
    EXPECT_LT(word, rim) << "\"CARGO\" ends inside the box";
    EXPECT_LT(figures, rim) << "the tonnage ends inside the box";
}

// The hand is not written into a saved game. A component bought and still
// held when the game is saved (here the store's third "Defence" cell, a
// ceramite plate, picked up and carried out of the store and the planet)
// is in the hold of the game loaded from that save, paid for once; before
// this, the load had taken the credits and the plate was nowhere.
TEST_F(Display_Spacedock_Play_Test, AComponentStillHeldWhenTheGameIsSavedIsInTheHoldOfTheLoadedGame) {
    const std::string to_the_store =
        "key S\n"
        "wait \"Dlg Planet\"\n"
        "click \"Dlg Planet\" \"Opt Button 2\"\n"
        "click \"Dlg Planet\" \"Go To Button \"\n"
        "wait \"Dlg Inventory\"\n"
        "frames 2\n" +
        std::string(kMove_Away);
    const std::string script =
        std::string(test::kNew_Game_Script) + test::kFly_To_Halden_Prime_Script + to_the_store +
        "state state.txt\n"
        "shot outfitting.png\n" +
        Click(Store_Cell(3)) +
        "click \"Dlg Inventory\" \"Button 1\"\n"
        "wait \"Dlg Planet\"\n"
        "click \"Dlg Planet\" \"Button 1\"\n"
        "wait flight\n"
        "state state.txt\n" +
        test::Save_From_Game_Menu_Script(1, "held") +
        "wait flight\n" + test::Load_From_Game_Menu_Script(1) +
        "wait flight\n" + to_the_store +
        "state state.txt\n"
        "shot loaded.png\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_LT(states[1].Credits, states[0].Credits) << "the plate is paid for when it is picked up";
    EXPECT_EQ(states[2].Credits, states[1].Credits) << "the save keeps what was paid";

    const TCell_Point first_cargo_cell = Cargo_Cell_Position(0, 0);
    const std::vector<std::array<int, 2>> points = {Inside_Store(Store_Cell(3)), Inside_Store(first_cargo_cell)};
    const auto before = test::Png_Pixels(Folder() / "outfitting.png", points);
    const auto loaded = test::Png_Pixels(Folder() / "loaded.png", points);
    if (before.empty()) GTEST_SKIP() << "no python3 to read the pictures";
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(loaded.size(), 2u);
    const auto plate = before[0], empty_hold = before[1];
    ASSERT_NE(plate, empty_hold);
    EXPECT_EQ(loaded[1], plate) << "the plate is in the first cell of the hold";
}

}  // namespace
}  // namespace vantorex
