#include "space/ship_component_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component_fixtures.h"
#include "foundation/game_error.h"
#include "foundation/value_lists.h"

namespace vantorex {
namespace {

TShip_Component Named(const std::string& name) {
    TShip_Component c;
    c.Name = name;
    return c;
}

// "A", "B", "-", "D": the names of the cells, "-" for an empty one.
std::vector<std::string> Cells(const TShip_Component_List& registry) {
    std::vector<std::string> cells;
    for (int id = 1; id <= registry.Get_Component_Count(); ++id) {
        const TShip_Component* c = registry.Get_Ship_Component(id);
        cells.push_back(c ? c->Name : "-");
        if (c) {
            EXPECT_EQ(c->ID, id) << c->Name;
        }
    }
    return cells;
}

TEST(Ship_Component_List, NewComponentsFillTheFirstEmptyCell) {
    TShip_Component_List registry;
    TShip_Component template_component = Named("A");
    template_component.ID = 99;
    EXPECT_EQ(registry.Add_Component(template_component), 1);
    EXPECT_EQ(template_component.ID, 99);  // the template stays the caller's
    EXPECT_EQ(registry.Add_Component(Named("B")), 2);
    EXPECT_EQ(registry.Add_Component(Named("C")), 3);
    EXPECT_EQ(registry.Add_Component(Named("D")), 4);
    registry.Delete_Ship_Component(3);
    registry.Delete_Ship_Component(1);
    EXPECT_EQ(Cells(registry), (std::vector<std::string>{"-", "B", "-", "D"}));

    EXPECT_EQ(registry.Add_Component(Named("E")), 1);
    EXPECT_EQ(registry.Add_Component(Named("F")), 3);
    EXPECT_EQ(registry.Add_Component(Named("G")), 5);  // no empty cell: appended
    EXPECT_EQ(Cells(registry), (std::vector<std::string>{"E", "B", "F", "D", "G"}));

    for (const int id : {0, -1, 6}) EXPECT_EQ(registry.Get_Ship_Component(id), nullptr) << id;

    // A copy into a given cell replaces what was there; 0 appends.
    EXPECT_EQ(registry.Add_Component_With_ID(Named("H"), 2), 2);
    EXPECT_EQ(registry.Add_Component_With_ID(Named("I"), 0), 6);
    EXPECT_EQ(Cells(registry), (std::vector<std::string>{"E", "H", "F", "D", "G", "I"}));
    EXPECT_THROW(registry.Add_Component_With_ID(Named("J"), 8), EListError);
    EXPECT_THROW(registry.Delete_Ship_Component(7), EListError);
    EXPECT_THROW(registry.Delete_Ship_Component(0), EListError);

    registry.Clear_Components();
    EXPECT_EQ(registry.Get_Component_Count(), 0);
}

TEST(Ship_Component_List, ReleasedComponentsDoNotGrowTheRegistryOverACareer) {
    TShip_Component_List registry;
    const std::uint16_t kept = registry.Add_Component(Named("Kept"));
    // Ships are made and destroyed again and again: when every component that
    // leaves play is released, the registry and its saved section stay the
    // size of what is in play.
    std::size_t first_saved_size = 0;
    for (int round = 0; round < 50; ++round) {
        TWordList ship;
        for (int i = 0; i < 20; ++i) ship.Add(registry.Add_Component(Named("Part")));
        registry.Release_Components(ship);
        const auto saved = test::Saved_Bytes([&](TValue_Writer& w) { registry.Save_Ship_Component_List(w); });
        if (round == 0) first_saved_size = saved.size();
        ASSERT_EQ(saved.size(), first_saved_size) << "round " << round;
    }
    EXPECT_EQ(Cells(registry), std::vector<std::string>{"Kept"});
    EXPECT_EQ(registry.Get_Ship_Component(kept)->Name, "Kept");

    // Releasing keeps the other IDs, drops only the empty cells at the end,
    // and takes IDs that hold nothing without complaint.
    registry.Add_Component(Named("B"));
    registry.Add_Component(Named("C"));
    registry.Add_Component(Named("D"));
    registry.Release_Component(2);
    EXPECT_EQ(Cells(registry), (std::vector<std::string>{"Kept", "-", "C", "D"}));
    registry.Release_Component(4);
    registry.Release_Component(3);
    EXPECT_EQ(Cells(registry), std::vector<std::string>{"Kept"});
    for (const int id : {0, 2, 3, 40000}) registry.Release_Component(id);
    EXPECT_EQ(Cells(registry), std::vector<std::string>{"Kept"});
}

TEST(Ship_Component_List, SectionRoundTripKeepsEmptyCellsAndIDs) {
    TShip_Component_List registry;
    registry.Add_Component(test::Full_Component("A"));
    registry.Add_Component(test::Full_Component("B"));
    registry.Add_Component(test::Full_Component("C"));
    registry.Add_Component(test::Full_Component("D"));
    registry.Delete_Ship_Component(2);
    const auto bytes = test::Saved_Bytes([&](TValue_Writer& w) { EXPECT_TRUE(registry.Save_Ship_Component_List(w)); });

    TShip_Component_List loaded;
    loaded.Add_Component(Named("replaced by the load"));
    test::Load_Bytes(bytes, [&](TValue_Reader& r) { EXPECT_TRUE(loaded.Load_Ship_Component_List(r)); });
    EXPECT_EQ(Cells(loaded), (std::vector<std::string>{"A", "-", "C", "D"}));
    EXPECT_EQ(*loaded.Get_Ship_Component(3), *registry.Get_Ship_Component(3));
    EXPECT_EQ(test::Saved_Bytes([&](TValue_Writer& w) { loaded.Save_Ship_Component_List(w); }), bytes);
    // The hole is handed out again after a load.
    EXPECT_EQ(loaded.Add_Component(Named("E")), 2);
}

// A stamp stands for the one component stored in its cell: holders that
// keep what they read of a component (a shot its weapon's range) read the
// cell again only when the stamp changes, so a component stored afresh, by
// an add or by a load that replaces the registry, must bring a new one.
TEST(Ship_Component_List, ACellsStampChangesWithEveryComponentStoredInIt) {
    TShip_Component_List registry;
    registry.Add_Component(Named("A"));
    registry.Add_Component(Named("B"));
    const std::uint32_t a = registry.Cell_Stamp(1), b = registry.Cell_Stamp(2);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(registry.Cell_Stamp(1), a) << "asked again";
    for (const int outside : {0, -1, 3, 70000}) EXPECT_EQ(registry.Cell_Stamp(outside), 0u) << outside;

    registry.Delete_Ship_Component(1);
    EXPECT_EQ(registry.Cell_Stamp(1), 0u) << "an empty cell";
    ASSERT_EQ(registry.Add_Component(Named("C")), 1);
    const std::uint32_t c = registry.Cell_Stamp(1);
    EXPECT_NE(c, 0u);
    EXPECT_NE(c, a);
    registry.Release_Component(2);
    EXPECT_EQ(registry.Cell_Stamp(2), 0u) << "a cell dropped from the end";
    ASSERT_EQ(registry.Add_Component(Named("D")), 2);
    EXPECT_NE(registry.Cell_Stamp(2), b);

    // A load stores every component afresh; a damaged one keeps them all.
    const auto bytes = test::Saved_Bytes([&](TValue_Writer& w) { registry.Save_Ship_Component_List(w); });
    const std::uint32_t before_load = registry.Cell_Stamp(1);
    const auto damaged = test::Saved_Bytes([](TValue_Writer& w) { Write_Word(w, 1), Write_Word(w, 2); });
    TValue_Reader reader(damaged);
    Read_Key_Header(reader);
    EXPECT_THROW(registry.Load_Ship_Component_List(reader), Game_Error);
    EXPECT_EQ(registry.Cell_Stamp(1), before_load);
    test::Load_Bytes(bytes, [&](TValue_Reader& r) { EXPECT_TRUE(registry.Load_Ship_Component_List(r)); });
    EXPECT_NE(registry.Cell_Stamp(1), 0u);
    EXPECT_NE(registry.Cell_Stamp(1), before_load);
    EXPECT_NE(registry.Cell_Stamp(1), registry.Cell_Stamp(2));
}

TEST(Ship_Component_List, DamagedSectionFailsAndKeepsTheRegistry) {
    // A cell marked 2, and a cell count past the records that follow.
    const auto bad_marker = test::Saved_Bytes([](TValue_Writer& w) {
        Write_Word(w, 2);
        Write_Word(w, 0);
        Write_Word(w, 2);
    });
    const auto short_section = test::Saved_Bytes([](TValue_Writer& w) {
        Write_Word(w, 60000);
        Write_Word(w, 1);
        test::Full_Component().Save_Ship_Component(w);
    });
    for (const auto* bytes : {&bad_marker, &short_section}) {
        TShip_Component_List registry;
        registry.Add_Component(Named("Kept"));
        TValue_Reader reader(*bytes);
        Read_Key_Header(reader);
        EXPECT_THROW(registry.Load_Ship_Component_List(reader), Game_Error);
        EXPECT_EQ(Cells(registry), std::vector<std::string>{"Kept"});
    }
}

TEST(Ship_Component_List, AFullRegistryRefusesRatherThanWrapTheID) {
    TShip_Component_List registry;
    const TShip_Component part;
    for (int i = 1; i <= Max_Component_Cells; ++i) registry.Add_Component(part);
    EXPECT_EQ(registry.Get_Ship_Component(Max_Component_Cells)->ID, Max_Component_Cells);
    EXPECT_THROW(registry.Add_Component(part), ERange_Error);
    EXPECT_THROW(registry.Add_Component_With_ID(part, 0), ERange_Error);
    EXPECT_EQ(registry.Get_Component_Count(), Max_Component_Cells);
    registry.Delete_Ship_Component(300);
    EXPECT_EQ(registry.Add_Component(part), 300);
}

}  // namespace
}  // namespace vantorex
