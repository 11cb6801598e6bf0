// The saved records of a system, field by field in the order their tables
// give: each record filled with a value of its own per field and its bytes
// compared with the layout written out from the table. A write-read-write
// round trip cannot see two fields swapped alike in writer and reader; these
// can.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/value_stream.h"
#include "space/ai_mind.h"
#include "space/inventory_list.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/xfile_object.h"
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
    // Fixed answers for the overrides. The expected layout starts with the ID, so neither value is
    // part of the base record written.
    std::uint8_t Get_Kind() const override { return 4; }
    std::uint8_t Get_Category() const override { return 1; }
    // Writes the base record and nothing else, so the bytes compared are exactly the base record.
    bool Save_To_Stream(TValue_Writer& writer) const override {
        Save_Base_Record(writer);
        return true;
    }
    // Lets the test give the object an age by calling Set_Age from inside the class.
    void Age_To(std::int32_t age) { Set_Age(age); }
};

// Every field gets a value no other field has. A field written in the wrong place therefore breaks
// the match, even when its neighbour has the same type.
TEST(Record_Layout, SpaceObjectBaseRecord) {
    testing::TTest_World world;
    TBase_Only object(&world.Context);
    object.Set_ID(812);
    object.Set_Object_Name("Obj Name");
    object.Set_Displayed_Name("Displayed");
    object.Set_Description("Described");
    object.Set_Remove_Flag(true);
    // Set_Landing_Site takes name, bitmap, distance, yet the record stores name, distance, bitmap.
    // The layout follows the record.
    object.Set_Landing_Site("Landing Site", "landscape.bmp", 37.5);
    // Float holds these coordinates exactly (whole numbers, halves and quarters). That matters
    // because the position is stored as a float vector and compared byte for byte.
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
    // Amounts are stored as integers and modifier amounts as words. 70000 lies past the 16-bit
    // range that Word takes, and -4 is negative, so both values would show if amounts went through
    // a narrower field.
    TRequirements r;
    r.Types.Add(3);
    r.Types.Add(5);
    r.Amounts.Add(70000);
    r.Amounts.Add(-4);
    r.Modifier_Types.Add(2);
    r.Modifier_Types.Add(1);
    r.Modifier_Amounts.Add(11);
    r.Modifier_Amounts.Add(12);
    // Each list is a word count followed by its items. The lists come in the order types, amounts,
    // modifier types, modifier amounts, and each type is a single byte.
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
    // Each effect is a byte type, then a base amount and an amount per level, both floats. Values
    // such as 0.25 and 1.5 keep the floats exact.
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

// A component with a distinct value in each saved field. Words are mostly in the 300s, integers
// are past 70000 so they need more than 16 bits, floats use exact binary fractions, and every bool
// is true.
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
    // Flags 1 to Last_Target_Category are true when the category leaves 1 after division by 3 (1,
    // 4, 7, …) and false otherwise. This gives a mix of both values across the run.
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
    // One item in each requirements list and one effect, so the nested records are not empty when
    // Part writes them.
    c.Requirements.Types.Add(1);
    c.Requirements.Amounts.Add(3);
    c.Requirements.Modifier_Types.Add(1);
    c.Requirements.Modifier_Amounts.Add(1);
    c.Effects.Add_Effect(8, 2.0, 0.5);
    return c;
}

// Builds the expected component layout with its values written out by hand, so they must stay in
// step with Distinct_Component. c is read only for the nested requirements and effects records.
// Those are written by their own save functions and have layout tests of their own.
TRecord_Layout& Component_Layout(TRecord_Layout& layout, const TShip_Component& c) {
    // Two empty strings lie between illegal and sound, and no field of the component sets them.
    // The layout expects them to be empty.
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
    // One bool per target category, from 1 through Last_Target_Category in order. They sit between
    // the weapon type and the damage point blank.
    for (int category = 1; category <= Last_Target_Category; ++category)
        layout.Bool("target flag " + std::to_string(category), category % 3 == 1);
    // The beam colour goes through Write_D3D_Color. The layout therefore holds whatever form that
    // writer gives a colour, not a plain integer.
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

// The whole component record: the flat fields of Component_Layout, followed by the nested
// requirements and effects.
TEST(Record_Layout, ComponentRecord) {
    const TShip_Component c = Distinct_Component();
    TRecord_Layout layout;
    Component_Layout(layout, c);
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { c.Save_Ship_Component(w); })));
}

// The registry section: the cell count, then per cell the word 1 and the
// component's record, or the word 0 for an empty cell.
TEST(Record_Layout, ComponentRegistrySection) {
    // Three copies of one component, with the middle cell deleted, give a registry with a full
    // cell, an empty cell, then a full cell.
    TShip_Component_List registry;
    const TShip_Component c = Distinct_Component();
    for (int i = 0; i < 3; ++i) registry.Add_Component(c);
    // The delete leaves cell 2 empty rather than moving cell 3 down. The cell count stays 3, and
    // cell 3 is still found by its number.
    registry.Delete_Ship_Component(2);
    // The expected records are copied from the registry's own cells, not from c. Whatever the
    // cells hold after Add_Component is therefore what the layout expects.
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
    // Arguments follow the record's order: component ID, slot, weapon bank, reload countdown,
    // facing, section.
    TInventory_List inventory;
    inventory.Inventory_Add(501, 502, 3, 1250.5, 2, 1);
    inventory.Inventory_Add(601, 602, 4, 0.25, 4, 2);
    TRecord_Layout layout;
    layout.Word("count", 2);
    for (const auto& [id, slot, bank, reload, facing, section] :
         {std::tuple{501, 502, 3, 1250.5, 2, 1}, std::tuple{601, 602, 4, 0.25, 4, 2}}) {
        // Numbers the records from their IDs. 501 / 100 is 5, less 4 gives record 1; 601 gives
        // record 2.
        const std::string n = " of record " + std::to_string(id / 100 - 4);
        // The casts narrow the tuple's ints to the word and byte types the layout takes.
        layout.Word("component ID" + n, static_cast<std::uint16_t>(id))
            .Word("slot" + n, static_cast<std::uint16_t>(slot))
            .Word("weapon bank" + n, static_cast<std::uint16_t>(bank))
            .Float("reload countdown" + n, reload)
            .Byte("facing" + n, static_cast<std::uint8_t>(facing))
            .Byte("section" + n, static_cast<std::uint8_t>(section));
    }
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { inventory.Save_Inventory(w); })));
}


// A mesh object whose record is the mesh record alone.
class TMesh_Only : public TXFile_Object {
public:
    using TXFile_Object::TXFile_Object;
    // Fixed answers for the overrides. Save_Mesh exposes the mesh record alone, so the expected
    // layout starts at the model file name with no base record before it.
    std::uint8_t Get_Kind() const override { return 1; }
    std::uint8_t Get_Category() const override { return 6; }
    void Save_Mesh(TValue_Writer& writer) const { Save_XFile_Record(writer); }
};

TEST(Record_Layout, MeshObjectRecord) {
    testing::TTest_World world;
    TMesh_Only mesh(&world.Context);
    mesh.Set_Model("model.x", "texture.bmp", "transparent.bmp", false);
    mesh.Set_Base_Model_Radius(1.25);
    mesh.Set_Drawn(true);
    // The mesh class name closes the fixed part of the record, after the world matrix.
    mesh.Set_Mesh_Class_Name("Mesh Class");
    TXFile_Placement& p = mesh.Placement();
    double value = 2.25;
    // The seventeen placement fields get 2.25, 3.25, … 18.25 in the record's order. Stepping a
    // double by one keeps each value exact and different from its neighbours.
    for (double* field : {&p.Placed_X, &p.Placed_Y, &p.Placed_Z, &p.Rotate_X, &p.Rotate_Y, &p.Rotate_Z, &p.Scale_X,
                          &p.Scale_Y, &p.Scale_Z, &p.Offset_X, &p.Offset_Y, &p.Offset_Z, &p.Spin_Axis_X,
                          &p.Spin_Axis_Y, &p.Spin_Axis_Z, &p.Spin_Speed, &p.Spin_Angle})
        *field = value++;
    // Star glow colour first, then firing flash colour, the order in which the record stores them.
    mesh.Set_Colours(0x00102030, 0x00405060);
    // Effect name, centre colour and radius, given in the same order the record stores them.
    mesh.Set_Explosion("Explosion", 0x00708090, 19.25);
    // One firing point: its position, then arc start 301 and arc end 302.
    mesh.Add_Firing_Point(D3DVECTOR{1, 2, 3}, 301, 302);
    // One engine point: position, glow offset, glow colour and glow radius, in the record's order.
    mesh.Add_Engine_Point(D3DVECTOR{4, 5, 6}, D3DVECTOR{7, 8, 9}, 0x00A0B0C0, 20.25);
    // Two light points, so the light list's count is 2 and the order of its items is checked.
    mesh.Add_Light_Point(D3DVECTOR{10, 11, 12});
    mesh.Add_Light_Point(D3DVECTOR{13, 14, 15});

    TRecord_Layout layout;
    // The test never sets the bounds or the world matrix. The layout expects zero vectors for both
    // bounds and the identity matrix as Write_Matrix writes it.
    layout.String("model file name", "model.x")
        .String("texture name", "texture.bmp")
        .String("transparent texture name", "transparent.bmp")
        .Float("base model radius", 1.25)
        .Vector("bounds minimum", D3DVECTOR{})
        .Vector("bounds maximum", D3DVECTOR{})
        .Bool("drawn", true)
        .Part("world matrix", [](TValue_Writer& w) { Write_Matrix(w, IdentityMatrix); })
        .String("mesh class name", "Mesh Class");
    const char* placements[] = {"placed x", "placed y", "placed z", "starting rotate x", "starting rotate y",
                                "starting rotate z", "starting scale x", "starting scale y", "starting scale z",
                                "starting offset x", "starting offset y", "starting offset z",
                                "continual rotation axis x", "continual rotation axis y", "continual rotation axis z",
                                "continual rotation speed", "continual rotation angle"};
    // Restarts the count so the expected floats run from 2.25 through 18.25, in the order the
    // fields were filled.
    value = 2.25;
    for (const char* name : placements) layout.Float(name, value++);
    layout.Part("star glow colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0x00102030); })
        .Part("firing flash colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0x00405060); })
        .String("explosion effect", "Explosion")
        .Part("explosion centre colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0x00708090); })
        .Float("explosion radius", 19.25)
        .Word("firing point count", 1)
        .Vector("firing point position", D3DVECTOR{1, 2, 3})
        .Word("arc start", 301)
        .Word("arc end", 302)
        .Word("engine point count", 1)
        .Vector("engine point position", D3DVECTOR{4, 5, 6})
        .Vector("glow offset", D3DVECTOR{7, 8, 9})
        .Part("glow colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0x00A0B0C0); })
        .Float("glow radius", 20.25)
        .Word("light point count", 2)
        .Vector("light point 1", D3DVECTOR{10, 11, 12})
        .Vector("light point 2", D3DVECTOR{13, 14, 15});
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { mesh.Save_Mesh(w); })));
}

// Each number carries its place among the non-string fields: AI type 301 is first, random timer
// 100011 is eleventh, last position y 15.25 is fifteenth. Integers start past 100000 so none fits
// 16 bits, and floats end in .25 so they stay exact.
TEST(Record_Layout, AIMindRecord) {
    TAI_Mind mind;
    mind.AI_Type_Name = "Hunter";
    mind.AI_Type = 301;
    mind.State = 302;
    mind.Width_Bound = 100003;
    mind.Height_Bound = 100004;
    mind.Movement_Type = 5;
    mind.Pattern = 306;
    mind.Pattern_Name = "Circle";
    mind.Pattern_Step = 307;
    mind.Minimum_Distance = 8.25;
    mind.Maximum_Distance = 9.25;
    mind.Time_Left = 100010;
    mind.Random_Timer = 100011;
    mind.Last_Destination_X = 12.25;
    mind.Last_Destination_Y = 13.25;
    mind.Last_Position_X = 14.25;
    mind.Last_Position_Y = 15.25;
    TRecord_Layout layout;
    layout.String("AI type name", "Hunter")
        .Word("AI type", 301)
        .Word("state", 302)
        .Integer("width bound", 100003)
        .Integer("height bound", 100004)
        .Word("movement type", 5)
        .Word("pattern", 306)
        .String("pattern name", "Circle")
        .Word("pattern step", 307)
        .Float("minimum distance", 8.25)
        .Float("maximum distance", 9.25)
        .Integer("time left", 100010)
        .Integer("random timer", 100011)
        .Float("last destination x", 12.25)
        .Float("last destination y", 13.25)
        .Float("last position x", 14.25)
        .Float("last position y", 15.25);
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { mind.Save_AI_Mind(w); })));
}

// The ship's own record, after the mesh object's: every saved field of the
// ship's table with a value of its own, in the record's order.
TEST(Record_Layout, ShipRecord) {
    // Most values carry their place in the ship's field table: 2 for level, 8 for target ID,
    // 100156 for the no-collision time. A value out of place therefore points to its field.
    // Integer fields start past 100000, beyond 16 bits, and floats end in .25 so they stay exact.
    testing::TTest_World world;
    TShip ship(&world.Context);
    TShip_Fields& f = ship.Fields();
    // Eight class texts, each a string with its own number in it.
    for (int i = 0; i < 8; ++i) f.Class_Texts[static_cast<std::size_t>(i)] = "class text " + std::to_string(i + 1);
    f.Level = 2;
    f.AI_Controlled = true;
    f.Category = 3;
    f.Platform_Type = 2;
    // Two class values, written back to back after the platform type.
    f.Class_Values = {100006, 100007};
    f.Target_ID = 8;
    f.Hull_Tonnage_Capacity = 100009;
    f.Cargo_Tonnage_Capacity = 100010;
    f.Base_Hull_Tonnage = 100011;
    f.Base_Cargo_Tonnage = 100012;
    f.Armor_Tonnage = 100013;
    f.Shield_Tonnage = 100014;
    f.Weapon_Tonnage = 100015;
    f.Engine_Tonnage = 100016;
    f.Other_Tonnage = 100017;
    f.Installed_Tonnage = 100018;
    f.Cargo_Tonnage_Used = 100019;
    f.Total_Structure = 100020;
    f.Energy_Use = 21.25;
    f.Component_Sum = 22.25;
    // Four maximum armor values and four armor values, one of each per facing. The record
    // interleaves them by facing, not list by list.
    f.Max_Armor = {100023, 100024, 100025, 100026};
    f.Armor = {27.25, 28.25, 29.25, 30.25};
    f.Destination_X = 31.25;
    f.Destination_Y = 32.25;
    f.Turn_Rate = 33.25;
    f.Acceleration = 34.25;
    f.Speed = 35.25;
    f.Max_Speed = 36.25;
    f.Desired_Speed = 37.25;
    f.Desired_Heading = 38.25;
    f.Speed_Cap = 39.25;
    f.Base_Acceleration = 40.25;
    f.Base_Turn_Rate = 41.25;
    f.Steering_Heading = 42.25;
    f.Heading = 43.25;
    f.Bank_Angle = 44.25;
    f.Third_Angle = 45.25;
    f.Sound_Names = {"sound 1", "engine sound"};
    // Five viewing distances, saved as words right after the second sound name.
    f.Viewing_Distances = {46, 47, 48, 49, 50};
    f.Event_ID = "event id";
    f.Intelligence_Category = 51;
    f.Race_Name = "race name";
    f.Does_Attack_Player = true;
    f.Race = 52;
    f.Guard_Object_ID = 53;
    f.Guard_Distance = 54;
    f.Hunt_Tag = 100055;
    f.Own_Tag = 100056;
    f.Response_Range = 57.25;
    f.AI_Script_Names = {"outside", "within"};
    f.Patrol_Type = "system circuit";
    f.Patrol_X = 58.25;
    f.Patrol_Y = 59.25;
    f.Crew = 60.25;
    f.Max_Crew = 100061;
    f.Hull = 62.25;
    f.Max_Hull = 100063;
    // Shields and maximum shields take alternating numbers (64.25 and 100065, then 66.25 and
    // 100067, …) because the record interleaves them by facing.
    f.Shields = {64.25, 66.25, 68.25, 70.25};
    f.Max_Shields = {100065, 100067, 100069, 100071};
    f.Energy = 72.25;
    f.Max_Energy = 100073;
    f.Base_Max_Crew = 100074;
    f.Class_Value = 100075;
    f.Base_Max_Energy = 100076;
    f.Base_Max_Shields = {100077, 100078, 100079, 100080};
    f.Attack_Rating = 100081;
    f.Defense_Rating = 100082;
    f.Reduce_Target_Attack = 100083;
    f.Reduce_Target_Defense = 100084;
    f.Negotiation = 100085;
    f.Scan_Distance = 86.25;
    f.Hull_Regeneration = 87.25;
    f.Armor_Regeneration = 88.25;
    f.Shield_Regeneration = 89.25;
    f.Energy_Regeneration = 90.25;
    f.Crew_Regeneration = 91.25;
    f.Crew_Death_Rate = 92.25;
    f.Radar_Map_Range = 93.25;
    f.Base_Radar_Map_Range = 94.25;
    f.Allow_System_Map = true;
    // Some flags are false among the true ones, so two bools of unlike value swapped would change
    // the bytes.
    f.Allow_Galaxy_Map = false;
    f.Allow_Target_Readout = true;
    f.Allow_Self_Readout = true;
    f.Allow_Radar_Display = false;
    f.Lays_Mines = true;
    f.Fighter_Bay = 95;
    // Two word lists of different lengths, two and one, so their counts differ as well as their
    // items.
    f.Launched_Fighters = {96, 97};
    f.Recovery_Queue = {98};
    f.Shield_Regeneration_From_Damage = 99.25;
    f.Energy_Regeneration_From_Damage = 100.25;
    f.Base_Attack = 101.25;
    f.Base_Defense = 102.25;
    f.Base_Hull_Regeneration = 103.25;
    f.Base_Armor_Regeneration = 104.25;
    f.Base_Shield_Regeneration = 105.25;
    f.Base_Energy_Regeneration = 106.25;
    f.Base_Crew_Regeneration = 107.25;
    f.Base_Crew_Death_Rate = 108.25;
    // Six resistances and six base resistances, each saved as a byte, with the damage resistance
    // between the two groups.
    f.Resistances = {109, 110, 111, 112, 113, 114};
    f.Damage_Resistance = 115;
    f.Base_Resistances = {116, 117, 118, 119, 120, 121};
    f.Class_Word = 122;
    f.Slot_Columns = {123};
    f.Slot_Rows = {124};
    // Three slot name lists and three slot byte lists, one item each, saved list by list.
    f.Slot_Lists = {std::vector<std::string>{"slot name"}, {"weapon (light)"}, {"slot third"}};
    f.Slot_Byte_Lists = {std::vector<std::uint8_t>{125}, {126}, {127}};
    f.Slot_Mounts = {128};
    // One inventory record. The layout writes it with Save_Inventory, whose own layout is tested
    // above.
    f.Inventory.Inventory_Add(129, 1, 1, 130.25, 2, 2);
    f.Dying = true;
    f.Death_Countdown = 100131;
    f.Death_Explosion_Timer = 100132;
    f.Death_Heading = 133.25;
    f.Heading_Tumble_Rate = 134.25;
    f.Bank_Tumble_Rate = 135.25;
    f.Third_Angle_Tumble_Rate = 136.25;
    f.Regeneration_Timer = 100137;
    f.Store_ID = "store id";
    f.Talk_Group = "talk group";
    // Two word lists, of lengths one and two.
    f.Word_Lists = {std::vector<std::uint16_t>{138}, {139, 140}};
    f.Engine_Glow_Effect = 141;
    f.Smoke_Flag = true;
    f.Smoke_Timer = 100142;
    // Two smoke points are counted. The layout expects the count, then exactly those two points,
    // each a vector followed by an effect word.
    f.Smoke_Point_Count = 2;
    f.Smoke_Points[0] = {D3DVECTOR{1.5f, 2.5f, 3.5f}, 143};
    f.Smoke_Points[1] = {D3DVECTOR{4.5f, 5.5f, 6.5f}, 144};
    f.Warp_Value = 100145;
    f.Warp_Flash_State = 2;
    f.Warp_Timer = 100146;
    f.Warp_Flash_Effect = 147;
    f.Warp_Flash_Level = 148.25;
    f.AI_Target_ID = 149;
    f.AI_Friend_ID = 150;
    f.Speed_Limited = true;
    f.Slow_Level = 151.25;
    f.Linked = true;
    f.Carrier_ID = 152;
    f.Link_Word = 153;
    f.Order = 154;
    f.Ordered_Target_ID = 155;
    f.No_Collision_Time = 100156;

    TRecord_Layout layout;
    // Each class text is expected at its own position with its own text, so two swapped texts
    // would not match.
    for (int i = 1; i <= 8; ++i) layout.String("class text " + std::to_string(i), "class text " + std::to_string(i));
    layout.Word("level", 2)
        .Bool("AI-controlled", true)
        .Byte("category", 3)
        .Byte("platform type", 2)
        .Integer("class value 1", 100006)
        .Integer("class value 2", 100007)
        .Word("target ID", 8)
        .Integer("hull tonnage capacity", 100009)
        .Integer("cargo tonnage capacity", 100010)
        .Integer("base hull tonnage", 100011)
        .Integer("base cargo tonnage", 100012)
        .Integer("armor tonnage", 100013)
        .Integer("shield tonnage", 100014)
        .Integer("weapon tonnage", 100015)
        .Integer("engine tonnage", 100016)
        .Integer("other tonnage", 100017)
        .Integer("installed tonnage", 100018)
        .Integer("cargo tonnage used", 100019)
        .Integer("total structure", 100020)
        .Float("energy use", 21.25)
        .Float("component sum", 22.25);
    // Facing 1 gives maximum armor 100023, then armor 27.25. Facing 4 gives 100026 and 30.25,
    // matching the values set above.
    for (int facing = 1; facing <= 4; ++facing)
        layout.Integer("maximum armor " + std::to_string(facing), 100022 + facing)
            .Float("armor " + std::to_string(facing), 26.25 + facing);
    layout.Float("destination x", 31.25)
        .Float("destination y", 32.25)
        .Float("turn rate", 33.25)
        .Float("acceleration", 34.25)
        .Float("speed", 35.25)
        .Float("maximum speed", 36.25)
        .Float("desired speed", 37.25)
        .Float("desired heading", 38.25)
        .Float("speed cap", 39.25)
        .Float("base acceleration", 40.25)
        .Float("base turn rate", 41.25)
        .Float("steering heading", 42.25)
        .Float("heading", 43.25)
        .Float("bank angle", 44.25)
        .Float("third angle", 45.25)
        .String("sound name 1", "sound 1")
        .String("sound name 2", "engine sound");
    // Viewing distances 46 to 50, as words, one per distance.
    for (int i = 0; i < 5; ++i)
        layout.Word("viewing distance " + std::to_string(i + 1), static_cast<std::uint16_t>(46 + i));
    layout.String("event ID", "event id")
        .Byte("intelligence category", 51)
        .String("race name", "race name")
        .Bool("does attack player", true)
        .Word("race", 52)
        .Word("guard object ID", 53)
        .Word("guard distance", 54)
        .Integer("hunt tag", 100055)
        .Integer("own tag", 100056)
        .Float("response range", 57.25)
        .String("AI script name outside", "outside")
        .String("AI script name within", "within")
        .String("patrol type", "system circuit")
        .Float("patrol point x", 58.25)
        .Float("patrol point y", 59.25)
        .Float("crew", 60.25)
        .Integer("maximum crew", 100061)
        .Float("hull", 62.25)
        .Integer("maximum hull", 100063);
    // Facing 1 expects shields 64.25, then maximum shields 100065. Facing 4 expects 70.25 and
    // 100071.
    for (int facing = 1; facing <= 4; ++facing)
        layout.Float("shields " + std::to_string(facing), 62.25 + 2 * facing)
            .Integer("maximum shields " + std::to_string(facing), 100063 + 2 * facing);
    layout.Float("energy", 72.25)
        .Integer("maximum energy", 100073)
        .Integer("base maximum crew", 100074)
        .Integer("class value", 100075)
        .Integer("base maximum energy", 100076);
    // Facing 1 expects 100077 and facing 4 expects 100080, matching Base_Max_Shields.
    for (int facing = 1; facing <= 4; ++facing)
        layout.Integer("base maximum shields " + std::to_string(facing), 100076 + facing);
    layout.Integer("attack rating", 100081)
        .Integer("defense rating", 100082)
        .Integer("reduce target attack", 100083)
        .Integer("reduce target defense", 100084)
        .Integer("negotiation", 100085)
        .Float("scan distance", 86.25)
        .Float("hull regeneration", 87.25)
        .Float("armor regeneration", 88.25)
        .Float("shield regeneration", 89.25)
        .Float("energy regeneration", 90.25)
        .Float("crew regeneration", 91.25)
        .Float("crew death rate", 92.25)
        .Float("radar map range", 93.25)
        .Float("base radar map range", 94.25)
        .Bool("allow system map", true)
        .Bool("allow galaxy map", false)
        .Bool("allow target readout", true)
        .Bool("allow self readout", true)
        .Bool("allow radar display", false)
        .Bool("lays mines", true)
        .Word("fighter bay", 95)
        .Words("launched fighters", {96, 97})
        .Words("recovery queue", {98})
        .Float("shield regeneration from damage", 99.25)
        .Float("energy regeneration from damage", 100.25)
        .Float("base attack", 101.25)
        .Float("base defense", 102.25)
        .Float("base hull regeneration", 103.25)
        .Float("base armor regeneration", 104.25)
        .Float("base shield regeneration", 105.25)
        .Float("base energy regeneration", 106.25)
        .Float("base crew regeneration", 107.25)
        .Float("base crew death rate", 108.25);
    // Resistances 109 to 114, each a byte.
    for (int i = 0; i < 6; ++i) layout.Byte("resistance " + std::to_string(i + 1), static_cast<std::uint8_t>(109 + i));
    layout.Byte("damage resistance", 115);
    // Base resistances 116 to 121, after the damage resistance.
    for (int i = 0; i < 6; ++i)
        layout.Byte("base resistance " + std::to_string(i + 1), static_cast<std::uint8_t>(116 + i));
    // The inventory and the AI mind are nested records written by their own save functions, whose
    // layouts are tested separately. This test checks only where they sit in the ship's record.
    layout.Word("class word", 122)
        .Words("slot columns", {123})
        .Words("slot rows", {124})
        .Strings("slot list 1", {"slot name"})
        .Strings("slot list 2", {"weapon (light)"})
        .Strings("slot list 3", {"slot third"})
        .Bytes("slot byte list 1", {125})
        .Bytes("slot byte list 2", {126})
        .Bytes("slot byte list 3", {127})
        .Words("slot mounts", {128})
        .Part("inventory", [&](TValue_Writer& w) { f.Inventory.Save_Inventory(w); })
        .Bool("dying", true)
        .Integer("death countdown", 100131)
        .Integer("death explosion timer", 100132)
        .Float("death heading", 133.25)
        .Float("heading tumble rate", 134.25)
        .Float("bank tumble rate", 135.25)
        .Float("third angle tumble rate", 136.25)
        .Integer("regeneration timer", 100137)
        .String("store ID", "store id")
        .String("talk group", "talk group")
        .Words("word list 1", {138})
        .Words("word list 2", {139, 140})
        .Word("engine glow effect", 141)
        .Bool("smoke flag", true)
        .Integer("smoke timer", 100142)
        .Word("smoke point count", 2)
        .Vector("smoke point 1", D3DVECTOR{1.5f, 2.5f, 3.5f})
        .Word("smoke effect 1", 143)
        .Vector("smoke point 2", D3DVECTOR{4.5f, 5.5f, 6.5f})
        .Word("smoke effect 2", 144)
        .Integer("warp value", 100145)
        .Byte("warp flash state", 2)
        .Integer("warp timer", 100146)
        .Word("warp flash effect", 147)
        .Float("warp flash level", 148.25)
        .Part("AI mind", [&](TValue_Writer& w) { f.AI_Mind.Save_AI_Mind(w); })
        .Word("AI target ID", 149)
        .Word("AI friend ID", 150)
        .Bool("speed limited", true)
        .Float("slow level", 151.25)
        .Bool("linked", true)
        .Word("carrier ID", 152)
        .Word("link word", 153)
        .Word("order", 154)
        .Word("ordered target ID", 155)
        .Integer("no-collision time", 100156);
    // The bytes must appear in exactly this order, from the first class text to the no-collision
    // time.
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { ship.Save_Ship_Record(w); })));
}

}  // namespace
}  // namespace vantorex
