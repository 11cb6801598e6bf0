// The ship's values and record: defaults and the timers drawn at
// construction, the small operations, the record of a fully equipped ship
// through the kind factory, damaged records, and the engine glow look-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "database/bitmap_effect.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "space/ai_mind.h"
#include "space/ship.h"
#include "space/ship_fixtures.h"
#include "space/space_object_kinds.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::Reader_Of;
using testing::TTest_World;
using testing::Written_Bytes;

// Writes the object through its own Save_To_Stream and returns the raw bytes, so tests compare the
// exact record a ship puts in a saved system.
std::vector<std::uint8_t> Saved(const TSpace_Object& object) {
    return Written_Bytes([&](TValue_Writer& writer) { object.Save_To_Stream(writer); });
}

// Reads the bytes into a ship made by the kind factory, as a saved system is read.
std::unique_ptr<TShip> Read_Back(const std::vector<std::uint8_t>& bytes) {
    // The ship kind is registered before the factory is asked for one, because tests calling
    // Read_Back register nothing themselves.
    Register_Ship_Kind();
    std::unique_ptr<TSpace_Object> object = Create_Space_Object(static_cast<int>(Space_Object_Kind::Ship));
    // The factory hands back a base-class pointer; if it is not a ship, EXPECT_NE fails the test
    // and null is returned, which callers stop on with ASSERT_TRUE.
    auto* ship = dynamic_cast<TShip*>(object.get());
    EXPECT_NE(ship, nullptr);
    if (!ship) return nullptr;
    // Ownership moves from the base-class pointer to a TShip pointer by releasing first and then
    // wrapping the same raw pointer, so the object is deleted once.
    object.release();
    std::unique_ptr<TShip> owned(ship);
    TValue_Reader reader = Reader_Of(bytes);
    owned->Load_From_Stream(reader);
    // At_End checks that loading used every byte, so a load that reads fewer values than the save
    // wrote fails here.
    EXPECT_TRUE(reader.At_End());
    return owned;
}

TEST(Ship, A_new_ship_starts_from_its_defaults_and_keeps_the_no_point_markers_through_its_record) {
    // Seed 5 and the campaign size go into the context; the AI mind takes its width and height
    // bounds from the campaign at construction, as the last two checks before the round trip show.
    TTest_World world(5);
    world.Campaign.Width = 2500;
    world.Campaign.Height = 1800;
    TShip ship(&world.Context);
    const TShip_Fields& f = ship.Fields();
    EXPECT_EQ(ship.Get_Kind(), 4);
    EXPECT_EQ(ship.Get_Category(), Ship_Category_Ship);
    // The -99999 and -999 values are the no-point markers named in the test; the round trip below
    // must carry them unchanged.
    EXPECT_EQ(f.Destination_X, -99999.0);
    EXPECT_EQ(f.Destination_Y, -99999.0);
    EXPECT_EQ(f.Patrol_X, -999.0);
    EXPECT_EQ(f.Patrol_Y, -999.0);
    EXPECT_EQ(f.Max_Speed, 0.5);
    EXPECT_EQ(f.Speed_Cap, 0.5);
    EXPECT_EQ(f.Turn_Rate, 0.04);
    EXPECT_EQ(f.Base_Turn_Rate, 0.04);
    EXPECT_EQ(f.Acceleration, 0.005);
    EXPECT_EQ(f.Base_Acceleration, 0.005);
    EXPECT_EQ(f.AI_Mind.Width_Bound, 2500);
    EXPECT_EQ(f.AI_Mind.Height_Bound, 1800);

    // The ship read through the kind factory must equal the constructed one field by field,
    // markers included.
    const std::unique_ptr<TShip> back = Read_Back(Saved(ship));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Fields(), ship.Fields());
}

TEST(Ship, Run_timers_are_drawn_in_their_ranges_from_the_context_generator) {
    // Both worlds use seed 11, so twins built from them draw identical timers; this shows the
    // timers come from each context's generator.
    TTest_World a(11), b(11);
    for (int i = 0; i < 50; ++i) {
        TShip ship(&a.Context), twin(&b.Context);
        const TShip_Run_Fields& r = ship.Run_Fields();
        EXPECT_GE(r.AI_Think_Timer, 1);
        EXPECT_LE(r.AI_Think_Timer, 300);
        // The proximity timer is a multiple of 1000 up to 5000 and the path timer a multiple of 20
        // up to 100, so those draws are in whole steps, not any integer in range.
        EXPECT_EQ(r.Proximity_Event_Timer % 1000, 0);
        EXPECT_LE(r.Proximity_Event_Timer, 5000);
        EXPECT_EQ(r.Path_Timer % 20, 0);
        EXPECT_LE(r.Path_Timer, 100);
        EXPECT_LE(r.Autofire_Timer, 500);
        EXPECT_LE(r.Chatter_Timer, 1000);
        EXPECT_EQ(r.AI_Think_Timer, twin.Run_Fields().AI_Think_Timer);
        EXPECT_EQ(r.Chatter_Timer, twin.Run_Fields().Chatter_Timer);
    }
    // A ship read from a saved system gets its timers with its context.
    TShip read;
    // A ship built without a context has drawn nothing: its think timer stays 0 until Set_Context
    // supplies the generator.
    EXPECT_EQ(read.Run_Fields().AI_Think_Timer, 0);
    read.Set_Context(&a.Context);
    EXPECT_GE(read.Run_Fields().AI_Think_Timer, 1);
}

TEST(Ship, A_fully_equipped_ship_comes_back_from_its_record_with_every_value) {
    TTest_World world;
    TShip ship(&world.Context);
    ship.Set_Object_Name("Vigilant");
    ship.Set_Position(120.5, 340.25, 0.0);
    ship.Add_Firing_Point(D3DVECTOR{1, 2, 3}, 100, 200);
    ship.Add_Engine_Point(D3DVECTOR{0, -4, 0}, D3DVECTOR{0, -1, 0}, 0x00FF8040, 1.5);
    // The fixture fills the ship's fields, including four inventory entries and the AI pattern, as
    // the checks after the read show.
    test::Fill_Every_Ship_Field(ship);

    const std::vector<std::uint8_t> bytes = Saved(ship);
    const std::unique_ptr<TShip> back = Read_Back(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Fields(), ship.Fields());
    EXPECT_EQ(back->Fields().Inventory.Get_Inventory_Count(), 4);
    EXPECT_EQ(back->Fields().AI_Mind.Pattern_Name, "Zigzag");
    EXPECT_EQ(back->Object_Name(), "Vigilant");
    // Position compares exactly because 340.25 is exact in a float.
    EXPECT_EQ(back->Position().y, 340.25f);
    EXPECT_EQ(back->Get_Firing_Point_Count(), 1);
    EXPECT_EQ(back->Get_Engine_Point_Count(), 1);
    // Saving what was read gives the same bytes: nothing is lost or added.
    EXPECT_EQ(Saved(*back), bytes);

    // The campaign creator's class writes the same record (from a world of
    // the same seed: the age is drawn at construction).
    TTest_World same_world;
    // Built the same way in a fresh world of the same default seed, TWriteable_Ship must report
    // kind 4 and write byte-identical output.
    TWriteable_Ship writeable(&same_world.Context);
    writeable.Set_Object_Name("Vigilant");
    writeable.Set_Position(120.5, 340.25, 0.0);
    writeable.Add_Firing_Point(D3DVECTOR{1, 2, 3}, 100, 200);
    writeable.Add_Engine_Point(D3DVECTOR{0, -4, 0}, D3DVECTOR{0, -1, 0}, 0x00FF8040, 1.5);
    test::Fill_Every_Ship_Field(writeable);
    EXPECT_EQ(writeable.Get_Kind(), 4);
    EXPECT_EQ(Saved(writeable), bytes);
}

// A ship in a saved system comes back through the kind factory with its
// context: its run timers are drawn afresh and its values are kept.
TEST(Ship, A_ship_in_a_saved_system_comes_back_with_its_values_and_fresh_timers) {
    Register_Ship_Kind();
    // The ship is saved inside the whole object list and loaded into a world seeded 4, so its
    // values must come from the record while its run timers come from the new context.
    TTest_World world(3);
    auto made = std::make_unique<TShip>(&world.Context);
    test::Fill_Every_Ship_Field(*made);
    made->Set_Position(40, 50, 0);
    const TShip_Fields fields = made->Fields();
    const std::uint16_t id = world.List->Add_Object(std::move(made));
    const auto bytes =
        Written_Bytes([&](TValue_Writer& writer) { ASSERT_TRUE(world.List->Save_Space_Object_List(writer)); });

    TTest_World other(4);
    TValue_Reader reader = Reader_Of(bytes);
    ASSERT_TRUE(other.List->Load_Space_Object_List(reader, "test.map"));
    // The ship is found in the new list under the ID the first list gave it.
    const auto* ship = dynamic_cast<const TShip*>(other.List->Find_By_ID(id));
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Fields(), fields);
    EXPECT_GE(ship->Run_Fields().AI_Think_Timer, 1);
    EXPECT_EQ(ship->Position().x, 40.0f);
}

TEST(Ship, A_patrol_type_comes_back_in_lower_case) {
    TShip ship;
    // A mixed-case patrol type: unlike other fields, the read value differs from the saved one
    // because loading lowers its case.
    ship.Fields().Patrol_Type = "System CIRCUIT";
    const std::unique_ptr<TShip> back = Read_Back(Saved(ship));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Fields().Patrol_Type, "system circuit");
}

// A damaged record must fail with an error and never write past the ship's
// tables: the stream is written plain, the smoke count patched.
TEST(Ship, A_record_with_more_smoke_points_than_the_table_holds_fails_to_load) {
    // Writer and reader share these tables, and the key header is written and read by hand, so the
    // test works on the raw bytes as they were written.
    const auto plain = Scrambler_Key_Material::Zero_Tables();
    TShip ship;
    test::Fill_Every_Ship_Field(ship);
    // A distinctive timer value makes its bytes a marker that can be searched for.
    ship.Fields().Smoke_Timer = 0x1A2B3C4D;
    TValue_Writer writer(plain);
    Write_Key_Header(writer, 1);
    ship.Save_To_Stream(writer);
    std::vector<std::uint8_t> bytes(writer.Bytes().begin(), writer.Bytes().end());

    // The smoke timer (a 4-byte integer record) is followed by the count 5.
    const std::vector<std::uint8_t> marker = {Tag_Int32, 0x4D, 0x3C, 0x2B, 0x1A, Tag_Int8, 5};
    // The search finds the timer record followed by the one-byte smoke count 5; the byte six past
    // its start is that count, raised to 6 before loading.
    const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    ASSERT_NE(at, bytes.end());
    *(at + 6) = 6;

    // Race_Name set beforehand shows whether the failed load changed the target; it must stay as
    // set and the smoke count must stay 0.
    TShip target;
    target.Fields().Race_Name = "untouched";
    TValue_Reader reader(bytes, plain);
    Read_Key_Header(reader);
    EXPECT_THROW(target.Load_From_Stream(reader), Game_Error);
    EXPECT_EQ(target.Fields().Race_Name, "untouched");
    EXPECT_EQ(target.Fields().Smoke_Point_Count, 0);
}

TEST(Ship, A_record_whose_slot_lists_disagree_with_its_slot_count_fails_to_load) {
    struct Case {
        const char* name;
        void (*damage)(TShip_Fields&);
    };
    const Case cases[] = {
        {"rows", [](TShip_Fields& f) { f.Slot_Rows.pop_back(); }},
        {"kinds", [](TShip_Fields& f) { f.Slot_Lists[1].push_back("engine"); }},
        {"bytes", [](TShip_Fields& f) { f.Slot_Byte_Lists[2].clear(); }},
        {"mounts", [](TShip_Fields& f) { f.Slot_Mounts.pop_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TShip ship;
        test::Fill_Every_Ship_Field(ship);
        // Each damage makes one per-slot list longer or shorter than the others, so the saved
        // record disagrees with its own slot count.
        c.damage(ship.Fields());
        const std::vector<std::uint8_t> bytes = Saved(ship);
        TShip target;
        TValue_Reader reader = Reader_Of(bytes);
        EXPECT_THROW(target.Load_From_Stream(reader), Game_Error);
        // A failed load must leave the target equal to a freshly built ship, with no field half
        // read.
        EXPECT_EQ(target.Fields(), TShip().Fields());
    }
}

TEST(Ship, A_record_cut_short_anywhere_fails_to_load_without_reading_past_it) {
    TShip ship;
    test::Fill_Every_Ship_Field(ship);
    const std::vector<std::uint8_t> bytes = Saved(ship);
    // Cuts at every third length from 1 upward; each must throw Game_Error, and a cut that loads
    // is reported with its size and the full size.
    for (std::size_t size = 1; size < bytes.size(); size += 3) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        TShip target;
        try {
            TValue_Reader reader = Reader_Of(cut);
            target.Load_From_Stream(reader);
            ADD_FAILURE() << "a record cut at " << size << " of " << bytes.size() << " bytes loaded";
        } catch (const Game_Error&) {
        }
    }
}

TEST(Ship, A_linked_fighter_passes_through_things_only_while_its_no_collision_time_lasts) {
    struct Case {
        bool linked;
        std::int32_t time;
        bool collides;
    };
    // Only a linked ship with positive time passes through: times 0 and -20 collide, and an
    // unlinked ship collides even with time left.
    for (const Case c : {Case{true, 3000, false}, Case{true, 0, true}, Case{true, -20, true}, Case{false, 3000, true}}) {
        TShip ship;
        ship.Fields().Linked = c.linked;
        ship.Fields().No_Collision_Time = c.time;
        EXPECT_EQ(ship.Can_Collide(), c.collides) << c.linked << " " << c.time;
    }
}

// A carrier passes over a fighter of its own only while that fighter is
// linked to it and under the order to return; every other fighter is
// struck like any ship.
TEST(Ship, A_fighter_is_returning_to_its_carrier_only_when_linked_to_it_and_ordered_home) {
    struct Case {
        bool linked;
        std::uint16_t carrier;
        std::uint16_t order;
        bool returning;
    } cases[] = {{true, 7, Fighter_Order_Return, true},
                 {true, 7, 0, false},
                 {true, 7, 2, false},
                 {true, 8, Fighter_Order_Return, false},
                 {false, 7, Fighter_Order_Return, false}};
    // Only the first case returns: carrier 8 against the asked 7, orders 0 or 2, or no link each
    // make it false.
    for (const Case& c : cases) {
        TShip fighter;
        fighter.Fields().Linked = c.linked;
        fighter.Fields().Carrier_ID = c.carrier;
        fighter.Fields().Order = c.order;
        EXPECT_EQ(fighter.Is_Returning_To(7), c.returning) << c.linked << " " << c.carrier << " " << c.order;
    }
}

TEST(Ship, The_target_of_a_computer_ship_is_its_AI_target_and_of_the_player_ship_the_selected_one) {
    TShip ship;
    ship.Set_Target_ID(12);
    ship.Fields().AI_Target_ID = 34;
    EXPECT_EQ(ship.Get_Target_ID(), 12);
    // Setting AI_Controlled switches Get_Target_ID from the selected target 12 to AI_Target_ID 34.
    ship.Fields().AI_Controlled = true;
    EXPECT_EQ(ship.Get_Target_ID(), 34);
}

TEST(Ship, Small_operations_cap_at_their_maximum_and_refuse_a_facing_outside_one_to_four) {
    TShip ship;
    TShip_Fields& f = ship.Fields();
    f.Max_Crew = 10;
    f.Max_Energy = 50;
    f.Max_Shields = {20, 30, 40, 50};
    // Armor 12.9 and -0.5 read back as 12 and 0, so Get_Facing_Armor truncates toward zero.
    f.Armor = {12.9, 0, 0, -0.5};
    ship.Add_Crew(4.5);
    EXPECT_EQ(f.Crew, 4.5);
    // Crew 4.5 plus 100 stops at Max_Crew 10; energy 80 stops at Max_Energy 50.
    ship.Add_Crew(100);
    EXPECT_EQ(f.Crew, 10.0);
    ship.Add_Energy(80);
    EXPECT_EQ(f.Energy, 50.0);
    // Facings run 1 to 4 and map to index facing minus 1: facing 2 is capped by Max_Shields[1],
    // 30, and facing 3 sets Base_Max_Shields[2].
    ship.Add_Facing_Shield(2, 100);
    EXPECT_EQ(ship.Get_Facing_Shield(2), 30.0);
    EXPECT_EQ(ship.Get_Facing_Shield(1), 0.0);
    ship.Fill_Shields();
    EXPECT_EQ(ship.Get_Facing_Shield(4), 50.0);
    EXPECT_EQ(ship.Get_Facing_Armor(1), 12);
    EXPECT_EQ(ship.Get_Facing_Armor(4), 0);
    ship.Set_Base_Max_Shield(3, 77);
    EXPECT_EQ(f.Base_Max_Shields[2], 77);
    // Facings 0, 5 and -1 lie outside 1 to 4 and throw EListError from both the getter and the
    // adder.
    for (const int facing : {0, 5, -1}) {
        EXPECT_THROW(ship.Get_Facing_Shield(facing), EListError);
        EXPECT_THROW(ship.Add_Facing_Shield(facing, 1), EListError);
    }
}

TEST(Ship, A_dying_ship_keeps_its_destination) {
    TShip ship;
    ship.Set_Destination(10, 20);
    EXPECT_EQ(ship.Fields().Destination_X, 10.0);
    ship.Fields().Dying = true;
    // Once Dying is set, Set_Destination leaves the stored destination as it was.
    ship.Set_Destination(30, 40);
    EXPECT_EQ(ship.Fields().Destination_X, 10.0);
    EXPECT_EQ(ship.Fields().Destination_Y, 20.0);
}

TEST(Ship, Velocity_points_along_the_heading_and_grows_with_the_time_rate) {
    TTest_World world;
    TShip ship(&world.Context);
    ship.Fields().Speed = 0.5;
    // With heading pi/2 the whole speed goes to -x, so x equals minus the speed and y is 0.
    ship.Fields().Heading = std::numbers::pi / 2;  // motion toward -x
    D3DVECTOR v = ship.Get_Velocity();
    EXPECT_NEAR(v.x, -0.5, 1e-6);
    EXPECT_NEAR(v.y, 0.0, 1e-6);
    // The expected -2.0 is the 0.5 speed times 4.
    world.Options.Time_Rate = 3;  // x4
    v = ship.Get_Velocity();
    EXPECT_NEAR(v.x, -2.0, 1e-6);
}

class Ship_Engine_Glow : public ::testing::Test {
protected:
    void SetUp() override {
        // The effect table and the set of reported missing effects are both global, so each test
        // starts them empty; a report left from an earlier test would hide the one counted below.
        Clear_Bitmap_Effects();
        Forget_Reported_Ship_Effects();
    }
    void TearDown() override { Clear_Bitmap_Effects(); }
    TTest_World world;
};

TEST_F(Ship_Engine_Glow, The_effect_is_found_when_the_model_is_made) {
    auto glow = std::make_unique<TBitmap_Effect>();
    glow->Effect_Type = 5;
    // The effect is looked up through this lower-case Specific_Type; Add returns the index used as
    // its ID.
    glow->Specific_Type = "engine glow standard";
    glow->Effect_Name = "Engine Glow Standard";
    const auto id = static_cast<std::uint16_t>(Bitmap_Effects.Add(std::move(glow)));
    TShip ship(&world.Context);
    // With the last argument false the glow is not looked up and stays 0; with true it is found.
    ship.Set_Model("hull.x", "", "", false);
    EXPECT_EQ(ship.Fields().Engine_Glow_Effect, 0);
    ship.Set_Model("hull.x", "", "", true);
    EXPECT_EQ(ship.Fields().Engine_Glow_Effect, id);
}

// Forty ships loaded without the effect used to raise forty message boxes.
TEST_F(Ship_Engine_Glow, A_missing_effect_is_reported_once_not_once_per_ship) {
    // Three ships miss the effect; each keeps its preset ID 4, while the error lists must hold the
    // line once and Messages nothing.
    for (int i = 0; i < 3; ++i) {
        TShip ship(&world.Context);
        ship.Fields().Engine_Glow_Effect = 4;
        ship.Set_Model("hull.x", "", "", true);
        EXPECT_EQ(ship.Fields().Engine_Glow_Effect, 4);  // kept
    }
    int reports = 0;
    for (const auto& list : world.Errors.Error_Lists())
        for (const std::string& line : list.Lines)
            if (line == "Unable to find Engine Glow Effect \"Engine Glow Standard\".") ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(world.Errors.Messages().empty());
}

TEST(AI_Mind, Its_record_comes_back_whole_and_a_movement_type_above_a_byte_is_refused) {
    // The bounds are truncated: 640.9 and 480.2 become 640 and 480.
    TAI_Mind mind(640.9, 480.2);
    EXPECT_EQ(mind.Width_Bound, 640);
    EXPECT_EQ(mind.Height_Bound, 480);
    mind.AI_Type_Name = "Guard";
    mind.Movement_Type = 9;
    mind.Pattern_Name = "Loop";
    mind.Time_Left = -20;
    mind.Last_Position_Y = 3.75;
    // Round trip: the read mind must equal the saved one and consume every byte.
    const auto bytes = Written_Bytes([&](TValue_Writer& w) { mind.Save_AI_Mind(w); });
    TAI_Mind back;
    TValue_Reader reader = Reader_Of(bytes);
    back.Load_AI_Mind(reader);
    EXPECT_TRUE(reader.At_End());
    EXPECT_EQ(back, mind);

    // A record built by hand whose last word, the movement type, is 300, above 255; loading must
    // throw and leave the target equal to a default mind.
    const auto damaged = Written_Bytes([](TValue_Writer& w) {
        Write_String(w, "Guard");
        Write_Word(w, 1);
        Write_Word(w, 1);
        Write_Integer(w, 100);
        Write_Integer(w, 100);
        Write_Word(w, 300);  // the movement type
    });
    TAI_Mind target;
    TValue_Reader damaged_reader = Reader_Of(damaged);
    EXPECT_THROW(target.Load_AI_Mind(damaged_reader), Game_Error);
    EXPECT_EQ(target, TAI_Mind());
}

}  // namespace
}  // namespace vantorex
