/*
 * Checks the pass that draws a list of space objects: opaque objects first in list order, then
 * every transparent object and each of its parts as separate entries sorted farthest first. The
 * fixture builds test objects that write their names to a shared journal when drawn, so each test
 * compares the journal after one Master_Render call; empty slots and objects out of view are
 * skipped. Other tests fill the entry arrays by hand to check the sort alone, and check the
 * player's sight range while the system map is open.
 */
#include "shell/master_render.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "scene_fixture.h"

namespace vantorex {
namespace {

using Journal = std::vector<std::string>;

// made owns the objects and list holds raw pointers to them, so made must outlive every pass run
// on the list.
struct Master_Render_Pass : test::Scene_Fixture {
    Journal journal;
    std::vector<std::unique_ptr<test::Test_Object>> made;
    test::Test_List list;
    TMaster_Render pass;

    test::Test_Object& Add(std::uint16_t id, bool transparent = false, double distance = 0,
                           std::vector<double> parts = {}) {
        made.push_back(std::make_unique<test::Test_Object>());
        test::Test_Object& o = *made.back();
        o.Id = id;
        o.Transparent = transparent;
        o.Camera_Distance = distance;
        o.Parts = std::move(parts);
        o.Journal = &journal;
        // Each object's x position equals its id, so the system-map test can place objects just by
        // their ids.
        o.Where = {static_cast<float>(id), 0, 0};
        list.Objects.push_back(&o);
        return o;
    }
    Journal Run() {
        // The journal is cleared first, so the result holds only this pass's draws.
        journal.clear();
        pass.Master_Render(*display, list);
        return journal;
    }
};

TEST_F(Master_Render_Pass, OpaqueObjectsDrawInListOrderWithoutSorting) {
    Add(1);
    Add(2);
    list.Objects.push_back(nullptr);  // an empty position
    Add(5).In_View = false;
    Add(4);
    EXPECT_EQ(Run(), (Journal{"1", "2", "4"}));
    // The entry count is back to 0 once the pass ends, so entries from one pass never carry into
    // the next.
    EXPECT_EQ(pass.Render_Count, 0);  // emptied after the pass
}

TEST_F(Master_Render_Pass, TransparentObjectsAndTheirPartsDrawFarToNearAfterTheOpaqueOnes) {
    Add(1, true, 30);
    Add(2);
    Add(3, true, 10, {50, 5});  // the whole object and two parts: three entries
    Add(4, true, 20);
    Add(6);
    // Distances 50 (part 1 of object 3), 30 (object 1), 20 (object 4), 10 (object 3 itself) and 5
    // (part 2 of object 3) give the transparent order after opaque objects 2 and 6.
    EXPECT_EQ(Run(), (Journal{"2", "6", "3.1", "1", "4", "3", "3.2"}));
}

TEST_F(Master_Render_Pass, EntriesAtEqualDistancesAreEachDrawnOnce) {
    // Odd ids sit at distance 7 and even ids at 3; the order among equal distances is left open,
    // so each half is sorted before the comparison.
    for (std::uint16_t id = 1; id <= 6; ++id) Add(id, true, id % 2 ? 7.0 : 3.0);
    Journal drawn = Run();
    ASSERT_EQ(drawn.size(), 6u);
    std::sort(drawn.begin(), drawn.begin() + 3);
    std::sort(drawn.begin() + 3, drawn.end());
    EXPECT_EQ(drawn, (Journal{"1", "3", "5", "2", "4", "6"}));
}

TEST_F(Master_Render_Pass, SortPutsAnyOrderFarthestFirst) {
    const double distances[] = {4, 9, 1, 9, 0, 7, 3, 8, 2, 6, 5, 7, 1};
    // Slot 0 of each array is filled by hand, so added entries start at index 1; the check walks
    // Render_Order from 1 to Render_Count.
    pass.Render_Order.assign(1, 0);
    pass.Render_Object_Index.assign(1, 0);
    pass.Render_Distance.assign(1, 0);
    pass.Render_Part.assign(1, 0);
    for (double d : distances) pass.Add_Render_Entry(1, 0, d);
    pass.Sort_Render_Entries();
    for (int k = 1; k < pass.Render_Count; ++k)
        EXPECT_GE(pass.Render_Distance[pass.Render_Order[k]], pass.Render_Distance[pass.Render_Order[k + 1]]);
}

TEST_F(Master_Render_Pass, WithTheSystemMapOpenOnlyWhatThePlayerSeesIsDrawn) {
    auto& player = Add(1);
    player.Sight = 50;
    Add(2).Where = {40, 0, 0};   // a ship within sight
    Add(3).Where = {90, 0, 0};   // a ship beyond it
    auto& planet = Add(4);
    planet.Kind = kKind_Planet;
    planet.Where = {900, 0, 0};  // planets are always seen
    auto& cargo = Add(5);
    cargo.Kind = kKind_Cargo;     // cargo never is
    cargo.Where = {2, 0, 0};
    list.Player = 1;
    display->System_Map_Open = true;
    // Sight is measured from the player at x 1: ship 2 is 39 away and within 50, ship 3 is 89 away
    // and is left out.
    EXPECT_EQ(Run(), (Journal{"1", "2", "4"}));
    // Without a player ship the range is 0 around the origin.
    list.Player = 0;
    EXPECT_EQ(Run(), (Journal{"4"}));
    display->System_Map_Open = false;
    EXPECT_EQ(Run(), (Journal{"1", "2", "3", "4", "5"}));
}

TEST(Space_Object_List, FindsByIdAndCountsDrawEntries) {
    test::Test_Object a, b, c;
    a.Id = 2;
    b.Id = 5;
    c.Id = 9;
    c.Parts = {1, 2};
    test::Test_List list;
    EXPECT_EQ(list.Find_By_ID(5), nullptr);
    EXPECT_EQ(list.Count_Draw_Entries(), 0);
    list.Objects = {&a, &b, &c};
    EXPECT_EQ(list.Find_By_ID(5), &b);
    EXPECT_EQ(list.Find_By_ID(9), &c);
    EXPECT_EQ(list.Find_By_ID(4), nullptr);
    // Five entries: one each for a and b, and three for c, itself and its two parts.
    EXPECT_EQ(list.Count_Draw_Entries(), 5);
    // The null slot is passed over by the search, and objects on either side of it are still
    // found.
    list.Objects = {&a, nullptr, &c};
    EXPECT_EQ(list.Find_By_ID(9), &c);
    EXPECT_EQ(list.Find_By_ID(2), &a);
}

}  // namespace
}  // namespace vantorex
