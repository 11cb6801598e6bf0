// The saved records of the shots (bolt, torpedo, directed torpedo, beam), the
// mine and the cargo pod, and of the short-lived effects (explosion, smoke,
// ring explosion, ember, shield flash), field by field in their tables'
// order. Each record is written out from its table with a value of its own
// per field, read into a fresh object (every field must land where its getter
// finds it) and written again (the bytes must be the table's). A reader and
// writer that swap two fields alike pass a round trip; they fail here.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "foundation/value_stream.h"
#include "space/beam.h"
#include "space/bolt.h"
#include "space/cargo_pod.h"
#include "space/directed_torpedo.h"
#include "space/ember.h"
#include "space/explosion.h"
#include "space/mine.h"
#include "space/ring_explosion.h"
#include "space/shield_hit.h"
#include "space/smoke.h"
#include "space/torpedo.h"
#include "space/support/record_layout.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::Base_Record_Layout;
using testing::Reader_Of;
using testing::TRecord_Layout;
using testing::Written_Bytes;

// No effect definitions are loaded, so reading leaves speed, turn rate and
// radius as the record gives them (a known effect would refresh them).
class Shot_And_Effect_Layout : public ::testing::Test {
protected:
    // Effect definitions are cleared both before and after each test, so none registered elsewhere
    // are present when these records are read, and this fixture leaves none behind.
    void SetUp() override { Clear_Bitmap_Effects(); }
    void TearDown() override { Clear_Bitmap_Effects(); }
};

// Each component is compared exactly rather than within a tolerance. The test vectors use values
// such as 0.5, -0.75 and 0.125, which a float holds exactly, so an exact match is the right check.
// The label names the vector that failed.
void Expect_Vector(const D3DVECTOR& actual, const D3DVECTOR& expected, const char* what) {
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.z, expected.z) << what;
}

// Reads the layout into a fresh object, lets the caller check its fields and
// writes it back; the bytes must be the layout's.
template <class Object>
void Read_Check_Write(const TRecord_Layout& layout, const std::function<void(const Object&)>& check) {
    // A default-constructed object, so every value checked below can only have come from the bytes
    // read.
    Object object;
    const std::vector<std::uint8_t> bytes = layout.Bytes();
    TValue_Reader reader = Reader_Of(bytes);
    // If loading fails, ASSERT_TRUE returns from this helper only. The caller's check and the
    // write-back are then skipped for this record.
    ASSERT_TRUE(object.Load_From_Stream(reader));
    // These two checks run for every record. They hold only if Base_Record_Layout writes ID 612
    // and this position. Each test's own check then covers just the fields that follow the base
    // head.
    EXPECT_EQ(object.Get_ID(), 612);
    Expect_Vector(object.Position(), D3DVECTOR{10.5f, -20.25f, 3.0f}, "position");
    check(object);
    // The read checks alone miss a writer that drops, reorders or resizes a field. Comparing the
    // written bytes with the layout catches those.
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { object.Save_To_Stream(w); })));
}

// ---- Shots

TEST_F(Shot_And_Effect_Layout, BoltRecord) {
    TRecord_Layout layout;
    // Each chained call appends one named field in table order; the name is a label for failure
    // messages. Every field gets its own value, so a reader that swaps two fields leaves a visible
    // mismatch.
    Base_Record_Layout(layout)
        .Word("display effect", 301)
        .Word("target ID", 302)
        .Word("shooter ID", 303)
        .Vector("direction", D3DVECTOR{0.5f, -0.75f, 0.25f})
        .Float("speed", 4.5)
        .Float("turn rate", 0.125)
        .Integer("spare integer 1", 70001)
        .Integer("spare integer 2", 70002)
        .Word("frame", 3)
        .Word("frame step counter", 4)
        .Word("component ID", 305)
        .Float("travelled", 66.75)
        .Bool("point-defence flag", true);
    Read_Check_Write<TBolt>(layout, [](const TBolt& bolt) {
        EXPECT_EQ(bolt.Display_Effect(), 301);
        EXPECT_EQ(bolt.Get_Target_ID(), 302);
        EXPECT_EQ(bolt.Shooter_ID(), 303);
        Expect_Vector(bolt.Direction(), D3DVECTOR{0.5f, -0.75f, 0.25f}, "direction");
        EXPECT_EQ(bolt.Get_Speed(), 4.5);
        EXPECT_EQ(bolt.Turn_Rate(), 0.125);
        EXPECT_EQ(bolt.Spare_1(), 70001);
        EXPECT_EQ(bolt.Spare_2(), 70002);
        EXPECT_EQ(bolt.Frame(), 3);
        EXPECT_EQ(bolt.Frame_Steps(), 4);
        EXPECT_EQ(bolt.Component_ID(), 305);
        EXPECT_EQ(bolt.Travelled(), 66.75);
        // The flag is written as true so it differs from the default of a freshly made object; a
        // reader that skipped it would fail here.
        EXPECT_TRUE(bolt.Point_Defence());
    });
}

// The torpedo keeps no direction, speed or turn rate: it homes each step.
TEST_F(Shot_And_Effect_Layout, TorpedoRecord) {
    TRecord_Layout layout;
    // With no direction, speed or turn rate, frame follows shooter ID directly. Reading a torpedo
    // with the bolt's table would misplace every later field.
    Base_Record_Layout(layout)
        .Word("display effect", 311)
        .Word("target ID", 312)
        .Word("shooter ID", 313)
        .Word("frame", 2)
        .Word("frame step counter", 5)
        .Word("component ID", 316)
        .Float("travelled", 17.25)
        .Bool("point-defence flag", true);
    Read_Check_Write<TTorpedo>(layout, [](const TTorpedo& torpedo) {
        EXPECT_EQ(torpedo.Display_Effect(), 311);
        EXPECT_EQ(torpedo.Get_Target_ID(), 312);
        EXPECT_EQ(torpedo.Shooter_ID(), 313);
        EXPECT_EQ(torpedo.Frame(), 2);
        EXPECT_EQ(torpedo.Frame_Steps(), 5);
        EXPECT_EQ(torpedo.Component_ID(), 316);
        EXPECT_EQ(torpedo.Travelled(), 17.25);
        EXPECT_TRUE(torpedo.Point_Defence());
    });
}

TEST_F(Shot_And_Effect_Layout, DirectedTorpedoRecord) {
    TRecord_Layout layout;
    // Unlike the bolt's direction vector, this record stores a single heading float ahead of speed
    // and turn rate.
    Base_Record_Layout(layout)
        .Word("display effect", 321)
        .Word("target ID", 322)
        .Word("shooter ID", 323)
        .Float("heading", 1.75)
        .Float("speed", 3.25)
        .Float("turn rate", 0.0625)
        .Word("frame", 4)
        .Word("frame step counter", 1)
        .Word("component ID", 327)
        .Float("travelled", 88.5)
        .Bool("point-defence flag", true);
    Read_Check_Write<TDirected_Torpedo>(layout, [](const TDirected_Torpedo& torpedo) {
        EXPECT_EQ(torpedo.Display_Effect(), 321);
        EXPECT_EQ(torpedo.Get_Target_ID(), 322);
        EXPECT_EQ(torpedo.Shooter_ID(), 323);
        EXPECT_EQ(torpedo.Get_Heading(), 1.75);
        EXPECT_EQ(torpedo.Get_Speed(), 3.25);
        EXPECT_EQ(torpedo.Turn_Rate(), 0.0625);
        EXPECT_EQ(torpedo.Frame(), 4);
        EXPECT_EQ(torpedo.Frame_Steps(), 1);
        EXPECT_EQ(torpedo.Component_ID(), 327);
        EXPECT_EQ(torpedo.Travelled(), 88.5);
        EXPECT_TRUE(torpedo.Point_Defence());
    });
}

// The beam keeps its timeline (R, c, T, f), its mount, its miss and its
// shield flash; the drawn line and the sound are not kept.
TEST_F(Shot_And_Effect_Layout, BeamRecord) {
    TRecord_Layout layout;
    // Most of the beam's flags are true but the hit flag is false. A reader that swaps the hit
    // flag with finished, on shield or damaging therefore fails a check.
    Base_Record_Layout(layout)
        .Word("display effect", 331)
        .Word("target ID", 332)
        .Word("shooter ID", 333)
        .Float("target radius R", 6.25)
        .Word("step counter c", 35)
        .Float("life T", 37.5)
        .Float("damage fraction f", 0.375)
        .Vector("firing point", D3DVECTOR{1.5f, -2.5f, 0.75f})
        .Word("mount index", 2)
        .Bool("finished", true)
        .Word("frame", 3)
        .Word("frame step counter", 4)
        .Word("component ID", 336)
        .Bool("hit flag", false)
        .Vector("miss offset", D3DVECTOR{-6.25f, 6.5f, 9.75f})
        .Float("overshoot", 12.5)
        .Float("firing distance D", 140.25)
        .Part("beam colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0x00123456); })
        .Bool("on shield", true)
        .Bool("damaging", true)
        .Word("shield flash ID", 337);
    Read_Check_Write<TBeam>(layout, [](const TBeam& beam) {
        EXPECT_EQ(beam.Display_Effect(), 331);
        EXPECT_EQ(beam.Get_Target_ID(), 332);
        EXPECT_EQ(beam.Shooter_ID(), 333);
        EXPECT_EQ(beam.Target_Radius(), 6.25);
        EXPECT_EQ(beam.Count(), 35);
        EXPECT_EQ(beam.Life(), 37.5);
        EXPECT_EQ(beam.Damage_Fraction(), 0.375);
        Expect_Vector(beam.Firing_Point(), D3DVECTOR{1.5f, -2.5f, 0.75f}, "firing point");
        EXPECT_EQ(beam.Mount(), 2);
        EXPECT_TRUE(beam.Finished());
        EXPECT_EQ(beam.Frame(), 3);
        EXPECT_EQ(beam.Frame_Steps(), 4);
        EXPECT_EQ(beam.Component_ID(), 336);
        EXPECT_FALSE(beam.Hits());
        Expect_Vector(beam.Miss_Offset(), D3DVECTOR{-6.25f, 6.5f, 9.75f}, "miss offset");
        EXPECT_EQ(beam.Overshoot(), 12.5);
        EXPECT_EQ(beam.Firing_Distance(), 140.25);
        // The colour is compared as the unsigned value handed to Write_D3D_Color, so reading it
        // back must rebuild that same packed number.
        EXPECT_EQ(beam.Beam_Colour(), 0x00123456u);
        EXPECT_TRUE(beam.On_Shield());
        EXPECT_TRUE(beam.Damaging());
        EXPECT_EQ(beam.Shield_Flash_ID(), 337);
    });
}

// ---- Mine and cargo pod: the same tumbling body, each with its own head.

D3DMATRIX Distinct_Matrix() {
    // Each entry is row * 4 + column + 0.5, so all sixteen differ: m[0][1] = 1.5 and m[3][2] = 3*4
    // + 2 + 0.5 = 14.5, the two values Expect_Body samples. A transposed matrix would give m[0][1]
    // = 4.5 instead.
    D3DMATRIX m{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) m.m[row][column] = static_cast<float>(row * 4 + column) + 0.5f;
    return m;
}

// Angles, rates, world matrix, extra angles, spares, the lights, the light
// timer and light on: the body both records share, in their order.
TRecord_Layout& Angles_And_Rates(TRecord_Layout& layout) {
    const char* axes[] = {"heading", "angle 2", "angle 3"};
    // The angles are 0.25, 1.25 and 2.25. The rates are -0.00390625, -0.0078125 and -0.01171875,
    // multiples of 1/256, so both doubles compare exactly.
    for (int i = 0; i < 3; ++i) layout.Float(std::string("angle ") + axes[i], 0.25 + i);
    for (int i = 0; i < 3; ++i) layout.Float(std::string("tumble rate ") + axes[i], -0.00390625 * (i + 1));
    return layout;
}
TRecord_Layout& Extra_And_Lights(TRecord_Layout& layout) {
    // Extra angles run 0.5 to 2.5 and spares 10.5 to 12.5. No value here repeats one in
    // Angles_And_Rates, so mixing up the groups shows.
    for (int i = 0; i < 3; ++i) layout.Float("extra angle " + std::to_string(i + 1), 0.5 + i);
    for (int i = 0; i < 3; ++i) layout.Float("spare " + std::to_string(i + 1), 10.5 + i);
    // The light count word comes before the points, then three floats per light. A count of 2
    // makes the reader take exactly six floats.
    layout.Word("light count", 2);
    layout.Float("light 1 x", 0.5).Float("light 1 y", -0.25).Float("light 1 z", 1.0);
    layout.Float("light 2 x", -1.0).Float("light 2 y", 2.0).Float("light 2 z", 3.0);
    return layout;
}
void Expect_Body(const TTumbling_Pod& pod) {
    for (int i = 0; i < 3; ++i) {
        // The getters take a zero-based index, matching the order in which the layout helpers
        // wrote each group of three.
        EXPECT_EQ(pod.Angle(i), 0.25 + i) << i;
        EXPECT_EQ(pod.Tumble_Rate(i), -0.00390625 * (i + 1)) << i;
        EXPECT_EQ(pod.Extra_Angle(i), 0.5 + i) << i;
        EXPECT_EQ(pod.Spare(i), 10.5 + i) << i;
    }
    EXPECT_EQ(pod.World_Matrix().m[0][1], 1.5f);
    EXPECT_EQ(pod.World_Matrix().m[3][2], 14.5f);
    // The lights are compared as a whole vector, so both their count and their order must survive
    // the read.
    EXPECT_EQ(pod.Lights(), (std::vector<TLight_Point>{{0.5, -0.25, 1.0}, {-1.0, 2.0, 3.0}}));
}

TEST_F(Shot_And_Effect_Layout, MineRecord) {
    TRecord_Layout layout;
    // The mine's head (component, layer, arming delay as an integer, blast radius, armed, light
    // colour as a single byte) comes before the shared body. The arming timer is the one field
    // after it that the cargo pod lacks.
    Base_Record_Layout(layout)
        .Word("component ID", 341)
        .Word("layer ID", 342)
        .Integer("arming delay", 70003)
        .Float("blast radius", 15.5)
        .Bool("armed", true)
        .Byte("light colour", 3);
    // The world matrix sits between the tumble rates and the extra angles, so it is appended here
    // before Extra_And_Lights adds the rest.
    Angles_And_Rates(layout).Part("world matrix", [](TValue_Writer& w) { Write_Matrix(w, Distinct_Matrix()); });
    Extra_And_Lights(layout)
        .Integer("light timer", 70004)
        .Bool("light on", true)
        .Integer("arming timer", 70005);
    // Without a world the mine's set-up waits, so every field is as read.
    Read_Check_Write<TMine>(layout, [](const TMine& mine) {
        EXPECT_EQ(mine.Component_ID(), 341);
        EXPECT_EQ(mine.Layer_ID(), 342);
        EXPECT_EQ(mine.Arming_Delay(), 70003);
        EXPECT_EQ(mine.Blast_Radius(), 15.5);
        EXPECT_TRUE(mine.Armed());
        EXPECT_EQ(mine.Light_Colour(), 3);
        Expect_Body(mine);
        EXPECT_EQ(mine.Light_Timer(), 70004);
        EXPECT_TRUE(mine.Light_On());
        EXPECT_EQ(mine.Arming_Timer(), 70005);
    });
}

TEST_F(Shot_And_Effect_Layout, CargoPodRecord) {
    TRecord_Layout layout;
    // The pod's head is only the item ID and a one-byte light colour. Its light colour 2 differs
    // from the mine's 3, so neither test can pass on the other's value.
    Base_Record_Layout(layout).Word("item ID", 351).Byte("light colour", 2);
    Angles_And_Rates(layout).Part("world matrix", [](TValue_Writer& w) { Write_Matrix(w, Distinct_Matrix()); });
    Extra_And_Lights(layout).Integer("light timer", 70006).Bool("light on", true);
    Read_Check_Write<TCargo>(layout, [](const TCargo& pod) {
        EXPECT_EQ(pod.Item_ID(), 351);
        EXPECT_EQ(pod.Light_Colour(), 2);
        Expect_Body(pod);
        EXPECT_EQ(pod.Light_Timer(), 70006);
        EXPECT_TRUE(pod.Light_On());
    });
}

// ---- Effects

TEST_F(Shot_And_Effect_Layout, ExplosionRecord) {
    TRecord_Layout layout;
    // In the explosion, drift comes before the start delay and a sound-played flag ends the
    // record.
    Base_Record_Layout(layout)
        .Word("effect", 361)
        .Word("frame", 3)
        .Word("step count", 1)
        .Vector("drift", D3DVECTOR{0.25f, -0.5f, 0.125f})
        .Integer("start delay", 70007)
        .Bool("sound played", true);
    Read_Check_Write<TExplosion>(layout, [](const TExplosion& explosion) {
        EXPECT_EQ(explosion.Effect(), 361);
        EXPECT_EQ(explosion.Frame(), 3);
        EXPECT_EQ(explosion.Step_Count(), 1);
        Expect_Vector(explosion.Drift(), D3DVECTOR{0.25f, -0.5f, 0.125f}, "drift");
        EXPECT_EQ(explosion.Start_Delay(), 70007);
        EXPECT_TRUE(explosion.Sound_Played());
    });
}

// Smoke keeps its start delay before its drift, the other way round from the
// explosion, and has no sound.
TEST_F(Shot_And_Effect_Layout, SmokeRecord) {
    TRecord_Layout layout;
    // The step count 4 differs from the frame 2, so swapping the two words fails the check.
    Base_Record_Layout(layout)
        .Word("effect", 371)
        .Word("frame", 2)
        .Word("step count", 4)
        .Integer("start delay", 70008)
        .Vector("drift", D3DVECTOR{-0.75f, 0.5f, 0.0625f});
    Read_Check_Write<TSmoke>(layout, [](const TSmoke& smoke) {
        EXPECT_EQ(smoke.Effect(), 371);
        EXPECT_EQ(smoke.Frame(), 2);
        EXPECT_EQ(smoke.Step_Count(), 4);
        EXPECT_EQ(smoke.Start_Delay(), 70008);
        Expect_Vector(smoke.Drift(), D3DVECTOR{-0.75f, 0.5f, 0.0625f}, "drift");
    });
}

// The ring's present radius is the base record's radius.
TEST_F(Shot_And_Effect_Layout, RingExplosionRecord) {
    TRecord_Layout layout;
    // The ring has no frame or step fields. Its colour is a raw part placed between the sound flag
    // and the two radii.
    Base_Record_Layout(layout)
        .Word("ring effect", 381)
        .Word("centre effect", 382)
        .Integer("start delay", 70009)
        .Bool("sound played", true)
        .Part("colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0x00A0B0C0); })
        .Float("maximum radius", 17.5)
        .Float("start radius", 2.25);
    Read_Check_Write<TRing_Explosion>(layout, [](const TRing_Explosion& ring) {
        EXPECT_EQ(ring.Ring_Effect(), 381);
        EXPECT_EQ(ring.Centre_Effect(), 382);
        EXPECT_EQ(ring.Start_Delay(), 70009);
        EXPECT_TRUE(ring.Sound_Played());
        EXPECT_EQ(ring.Colour(), 0x00A0B0C0u);
        EXPECT_EQ(ring.Maximum_Radius(), 17.5);
        EXPECT_EQ(ring.Start_Radius(), 2.25);
        // The expected 2.5 comes from the base record, not from the 2.25 start radius. A reader
        // that copied the start radius into the present radius would fail.
        EXPECT_EQ(ring.Radius(), 2.5);
    });
}

TEST_F(Shot_And_Effect_Layout, EmberRecord) {
    TRecord_Layout layout;
    // Brightness and fade step are both floats, written ahead of the start delay, drift and
    // colour.
    Base_Record_Layout(layout)
        .Word("effect", 391)
        .Float("brightness", 62.5)
        .Float("fade step", 3.75)
        .Integer("start delay", 70010)
        .Vector("drift", D3DVECTOR{0.125f, 0.25f, -0.375f})
        .Part("colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0x00102030); });
    Read_Check_Write<TEmber>(layout, [](const TEmber& ember) {
        EXPECT_EQ(ember.Effect(), 391);
        EXPECT_EQ(ember.Brightness(), 62.5);
        EXPECT_EQ(ember.Fade_Step(), 3.75);
        EXPECT_EQ(ember.Start_Delay(), 70010);
        Expect_Vector(ember.Drift(), D3DVECTOR{0.125f, 0.25f, -0.375f}, "drift");
        EXPECT_EQ(ember.Colour(), 0x00102030u);
    });
}

// The shield flash keeps its step count as an integer, not a word.
TEST_F(Shot_And_Effect_Layout, ShieldHitRecord) {
    TRecord_Layout layout;
    // Looping is true and following is false, so a reader that swaps the two flags fails both
    // checks.
    Base_Record_Layout(layout)
        .Word("effect", 401)
        .Word("attacker ID", 402)
        .Word("ship ID", 403)
        .Vector("impact point", D3DVECTOR{4.5f, -5.5f, 6.25f})
        .Part("colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0x00FF0000); })
        .Word("frame", 5)
        .Integer("step count", 1)
        .Integer("start delay", 70011)
        .Bool("looping", true)
        .Bool("following", false);
    Read_Check_Write<TShield_Hit>(layout, [](const TShield_Hit& flash) {
        EXPECT_EQ(flash.Effect(), 401);
        EXPECT_EQ(flash.Attacker_ID(), 402);
        EXPECT_EQ(flash.Ship_ID(), 403);
        Expect_Vector(flash.Impact_Point(), D3DVECTOR{4.5f, -5.5f, 6.25f}, "impact point");
        EXPECT_EQ(flash.Colour(), 0x00FF0000u);
        EXPECT_EQ(flash.Frame(), 5);
        EXPECT_EQ(flash.Step_Count(), 1);
        EXPECT_EQ(flash.Start_Delay(), 70011);
        EXPECT_TRUE(flash.Looping());
        EXPECT_FALSE(flash.Following());
    });
}

}  // namespace
}  // namespace vantorex
