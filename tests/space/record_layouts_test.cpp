// The saved records of a system, field by field in the order their tables
// give: each record filled with a value of its own per field and its bytes
// compared with the layout written out from the table. A write-read-write
// round trip cannot see two fields swapped alike in writer and reader; these
// can.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/value_stream.h"
#include "space/inventory_list.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/support/record_layout.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TRecord_Layout;
using testing::Written_Bytes;

// A plain object whose record is the base record alone.
class TBase_Only : public TSpace_Object {
public:
    using TSpace_Object::TSpace_Object;
    std::uint8_t Get_Kind() const override { return 4; }
    std::uint8_t Get_Category() const override { return 1; }
    bool Save_To_Stream(TValue_Writer& writer) const override {
        Save_Base_Record(writer);
        return true;
    }
    void Age_To(std::int32_t age) { Set_Age(age); }
};

TEST(Record_Layout, SpaceObjectBaseRecord) {
    testing::TTest_World world;
    TBase_Only object(&world.Context);
    object.Set_ID(812);
    object.Set_Object_Name("Obj Name");
    object.Set_Displayed_Name("Displayed");
    object.Set_Description("Described");
    object.Set_Remove_Flag(true);
    object.Set_Landing_Site("Landing Site", "landscape.bmp", 37.5);
    object.Set_Position(101.5, 202.25, -3.0);
    object.Age_To(13);
    object.Set_Radius(6.75);
    TRecord_Layout layout;
    layout
                                      .Word("ID", 812)
                                      .String("object name", "Obj Name")
                                      .String("displayed name", "Displayed")
                                      .String("description", "Described")
                                      .Bool("remove flag", true)
                                      .String("landing-site name", "Landing Site")
                                      .Float("landing distance", 37.5)
                                      .String("landscape bitmap", "landscape.bmp")
                                      .Vector("position", D3DVECTOR{101.5f, 202.25f, -3.0f})
                                      .Integer("age", 13)
                                      .Float("radius", 6.75);
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { object.Save_To_Stream(w); })));
}

// Requirements: four lists, each a word count and its items.
TEST(Record_Layout, RequirementsRecord) {
    TRequirements r;
    r.Types.Add(3);
    r.Types.Add(5);
    r.Amounts.Add(70000);
    r.Amounts.Add(-4);
    r.Modifier_Types.Add(2);
    r.Modifier_Types.Add(1);
    r.Modifier_Amounts.Add(11);
    r.Modifier_Amounts.Add(12);
    TRecord_Layout layout;
    layout
                                      .Word("type count", 2)
                                      .Byte("type 1", 3)
                                      .Byte("type 2", 5)
                                      .Word("amount count", 2)
                                      .Integer("amount 1", 70000)
                                      .Integer("amount 2", -4)
                                      .Word("modifier type count", 2)
                                      .Byte("modifier type 1", 2)
                                      .Byte("modifier type 2", 1)
                                      .Word("modifier amount count", 2)
                                      .Word("modifier amount 1", 11)
                                      .Word("modifier amount 2", 12);
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { r.Save_Requirements(w); })));
}

TEST(Record_Layout, EffectList) {
    TEffect_List effects;
    effects.Add_Effect(8, 2.5, 0.25);
    effects.Add_Effect(27, 10.0, 1.5);
    TRecord_Layout layout;
    layout
                                      .Word("count", 2)
                                      .Byte("type 1", 8)
                                      .Float("base amount 1", 2.5)
                                      .Float("amount per level 1", 0.25)
                                      .Byte("type 2", 27)
                                      .Float("base amount 2", 10.0)
                                      .Float("amount per level 2", 1.5);
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { effects.Save_Effect_List(w); })));
}

TShip_Component Distinct_Component() {
    TShip_Component c;
    c.ID = 41;
    c.Class_Name = "Class Name";
    c.Name = "Name";
    c.Description = "Description";
    c.Allowed_Vehicle_Types = "SBF";
    c.Model_File = "model.x";
    c.Picture_Index = 302;
    c.Placement_Locations = "weapon (light)";
    c.Repair_Priority = 4;
    c.Tonnage_Space = 303;
    c.Tonnage_Structure = 304;
    c.Damage = 5.5;
    c.Store_Item = true;
    c.Level = 305;
    c.Event_ID = 70001;
    c.Value = 70002;
    c.Illegal = true;
    c.Sound = "Sound";
    c.Energy = 70003;
    c.Weapon_Type = 4;
    for (int category = 1; category <= Last_Target_Category; ++category)
        c.Target_Flags[static_cast<std::size_t>(category)] = category % 3 == 1;
    c.Damage_Point_Blank = 17.25;
    c.Damage_Decrease_Per_10 = 1.125;
    c.Maximum_Range = 260.5;
    c.Damage_Type = 7;
    c.Reload_Time = 70004;
    c.Display_Effect_Name = "Display Effect";
    c.Explosion_Effect_Name = "Explosion Effect";
    c.Beam_Colour = 0x00336699;
    c.Autofires = true;
    c.Mine_Activation_Time = 2.75;
    c.Requirements.Types.Add(1);
    c.Requirements.Amounts.Add(3);
    c.Requirements.Modifier_Types.Add(1);
    c.Requirements.Modifier_Amounts.Add(1);
    c.Effects.Add_Effect(8, 2.0, 0.5);
    return c;
}

TRecord_Layout& Component_Layout(TRecord_Layout& layout, const TShip_Component& c) {
    layout.Word("ID", 41)
        .String("class name", "Class Name")
        .String("name", "Name")
        .String("description", "Description")
        .String("allowed vehicle types", "SBF")
        .String("model file", "model.x")
        .Word("picture index", 302)
        .String("placement locations", "weapon (light)")
        .Byte("repair priority", 4)
        .Word("tonnage space", 303)
        .Word("tonnage structure", 304)
        .Float("damage", 5.5)
        .Bool("store item", true)
        .Word("level", 305)
        .Integer("event ID", 70001)
        .Integer("value", 70002)
        .Bool("illegal", true)
        .String("unused string 1", "")
        .String("unused string 2", "")
        .String("sound", "Sound")
        .Integer("energy", 70003)
        .Byte("weapon type", 4);
    for (int category = 1; category <= Last_Target_Category; ++category)
        layout.Bool("target flag " + std::to_string(category), category % 3 == 1);
    return layout.Float("damage point blank", 17.25)
        .Float("damage decrease per 10", 1.125)
        .Float("maximum range", 260.5)
        .Byte("damage type", 7)
        .Integer("reload time", 70004)
        .String("display effect name", "Display Effect")
        .String("explosion effect name", "Explosion Effect")
        .Part("beam colour", [&](TValue_Writer& w) { Write_D3D_Color(w, 0x00336699); })
        .Bool("autofires", true)
        .Float("mine activation time", 2.75)
        .Part("requirements", [&](TValue_Writer& w) { c.Requirements.Save_Requirements(w); })
        .Part("effects", [&](TValue_Writer& w) { c.Effects.Save_Effect_List(w); });
}

TEST(Record_Layout, ComponentRecord) {
    const TShip_Component c = Distinct_Component();
    TRecord_Layout layout;
    Component_Layout(layout, c);
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { c.Save_Ship_Component(w); })));
}

// The registry section: the cell count, then per cell the word 1 and the
// component's record, or the word 0 for an empty cell.
TEST(Record_Layout, ComponentRegistrySection) {
    TShip_Component_List registry;
    const TShip_Component c = Distinct_Component();
    for (int i = 0; i < 3; ++i) registry.Add_Component(c);
    registry.Delete_Ship_Component(2);
    const TShip_Component first = *registry.Get_Ship_Component(1);
    const TShip_Component third = *registry.Get_Ship_Component(3);
    TRecord_Layout layout;
    layout.Word("cell count", 3).Word("cell 1 full", 1);
    layout.Part("cell 1 record", [&](TValue_Writer& w) { first.Save_Ship_Component(w); });
    layout.Word("cell 2 empty", 0).Word("cell 3 full", 1);
    layout.Part("cell 3 record", [&](TValue_Writer& w) { third.Save_Ship_Component(w); });
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { registry.Save_Ship_Component_List(w); })));
}

// The inventory: a word count, then per record component ID, slot, weapon
// bank, reload countdown, facing, section.
TEST(Record_Layout, InventoryRecordList) {
    TInventory_List inventory;
    inventory.Inventory_Add(501, 502, 3, 1250.5, 2, 1);
    inventory.Inventory_Add(601, 602, 4, 0.25, 4, 2);
    TRecord_Layout layout;
    layout.Word("count", 2);
    for (const auto& [id, slot, bank, reload, facing, section] :
         {std::tuple{501, 502, 3, 1250.5, 2, 1}, std::tuple{601, 602, 4, 0.25, 4, 2}}) {
        const std::string n = " of record " + std::to_string(id / 100 - 4);
        layout.Word("component ID" + n, static_cast<std::uint16_t>(id))
            .Word("slot" + n, static_cast<std::uint16_t>(slot))
            .Word("weapon bank" + n, static_cast<std::uint16_t>(bank))
            .Float("reload countdown" + n, reload)
            .Byte("facing" + n, static_cast<std::uint8_t>(facing))
            .Byte("section" + n, static_cast<std::uint8_t>(section));
    }
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { inventory.Save_Inventory(w); })));
}

}  // namespace
}  // namespace vantorex
