/*
 * Tests the space-object kernel using TTest_Object and TTest_World. It covers the kind factory and
 * its scoped registrations, how a new object's age is spread and capped, and a save and load round
 * trip of the base record. It also covers distances, collision reach with shields and precise
 * tests, and the sight and radar filters by kind and category. Most tests build a TTest_World so
 * their objects share its context and list. The collision searches rebuild the list's grid after
 * placing objects. Kinds are written as the raw byte numbers that the factory and records take.
 */
#include "space/space_object.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/game_error.h"
#include "space/space_object_kinds.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::Make_Test_Object;
using testing::Reader_Of;
using testing::TTest_Object;
using testing::TTest_World;
using testing::Written_Bytes;

// Kind bytes used by the cases below; the factory tests show 0 and 18, just past kMine, as out of
// range.
constexpr std::uint8_t kPlanet = 1, kNebulae = 3, kShip = 4, kTorpedo = 5, kExplosion = 7, kBeam = 9, kBolt = 10,
                       kCargo = 11, kWarp_Point = 13, kStar = 14, kMine = 17;

TEST(Space_Object_Factory, MakesRegisteredKindsAndRefusesTheRest) {
    // Kinds outside the table give null rather than throwing, from 0 through one past kMine up to
    // the top of a word.
    EXPECT_EQ(Create_Space_Object(0), nullptr);
    EXPECT_EQ(Create_Space_Object(18), nullptr);
    EXPECT_EQ(Create_Space_Object(65535), nullptr);

    // The test maker stands for kMine only while this scoped registration lives, so the factory
    // yields an object of that kind.
    TScoped_Space_Object_Kind mine(kMine, Make_Test_Object<kMine>);
    const auto made = Create_Space_Object(kMine);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Get_Kind(), kMine);

    // A kind whose class has not arrived is an error that names it. Other
    // tests of this program may have registered the real classes for good.
    TScoped_Space_Object_Kind no_beam(kBeam, nullptr);
    // A null maker makes the kind count as unregistered, yet creating it throws, unlike the
    // out-of-range kinds above, and the message must name the class that belongs to that kind.
    ASSERT_FALSE(Space_Object_Kind_Registered(kBeam));
    try {
        Create_Space_Object(kBeam);
        FAIL() << "an unregistered kind was made";
    } catch (const Game_Error& error) {
        EXPECT_NE(std::string(error.what()).find("TBeam"), std::string::npos) << error.what();
    }
    // Registration refuses, with Game_Error, the same two out-of-range kinds that creation answers
    // with null.
    EXPECT_THROW(Register_Space_Object_Kind(0, Make_Test_Object<kMine>), Game_Error);
    EXPECT_THROW(Register_Space_Object_Kind(18, Make_Test_Object<kMine>), Game_Error);
}

TEST(Space_Object_Factory, MakerOfAnotherKindIsCaught) {
    // The bolt slot gets a maker that builds a torpedo; creation is expected to compare the made
    // object's kind with the kind asked for and throw on a mismatch.
    TScoped_Space_Object_Kind wrong(kBolt, Make_Test_Object<kTorpedo>);
    EXPECT_THROW(Create_Space_Object(kBolt), Game_Error);
}

// Scoped registrations nest like a stack: each puts back whatever maker was in place when it was
// made, including none.
TEST(Space_Object_Factory, ScopedRegistrationPutsTheEarlierMakerBack) {
    // Other tests of this program may have registered the real classes.
    TScoped_Space_Object_Kind none(kStar, nullptr);
    {
        // Outer installs the test maker, inner hides it with null, and leaving inner's scope
        // brings outer's maker back.
        TScoped_Space_Object_Kind outer(kStar, Make_Test_Object<kStar>);
        { TScoped_Space_Object_Kind inner(kStar, nullptr); EXPECT_FALSE(Space_Object_Kind_Registered(kStar)); }
        EXPECT_TRUE(Space_Object_Kind_Registered(kStar));
    }
    // After outer ends, the null that none put in place is back, not any maker an earlier test
    // registered.
    EXPECT_FALSE(Space_Object_Kind_Registered(kStar));
}

TEST(Space_Object, NewAgeIsSpreadOverOneStepAndAStepResetsIt) {
    TTest_World world(7);
    std::set<int> ages;
    for (int i = 0; i < 400; ++i) {
        TTest_Object object(kShip, &world.Context);
        // A new object's age lies in 0..19, under one 20 ms step, so objects made together do not
        // all step on the same frame.
        ASSERT_GE(object.Age(), 0);
        ASSERT_LE(object.Age(), 19);
        ages.insert(object.Age());
    }
    // All twenty values from 0 to 19 must turn up across the 400 objects.
    EXPECT_EQ(ages.size(), 20u);

    TTest_Object stepper(kShip, &world.Context);
    // Any starting age 0..19 plus 25 reaches the 20 ms step; TTest_Object steps at most once per
    // Update and then resets the age to 0.
    stepper.Update(25);
    EXPECT_EQ(stepper.Steps, 1);
    EXPECT_EQ(stepper.Age(), 0);
}

TEST(Space_Object, AnAgeReadFromARecordStopsAtItsLargestValueInsteadOfWrapping) {
    // This local subclass brings Set_Age within the test's reach.
    struct TAged : TTest_Object {
        using TTest_Object::TTest_Object;
        using TSpace_Object::Set_Age;
    } object(kShip);
    // Adding 20 to INT32_MAX - 4 would overflow. The base Update is called directly so no step
    // resets the age, and the sum must stop at INT32_MAX.
    object.Set_Age(INT32_MAX - 4);
    object.TSpace_Object::Update(20);
    EXPECT_EQ(object.Age(), INT32_MAX);
    // A second call made at the cap stays at the cap.
    object.TSpace_Object::Update(20);
    EXPECT_EQ(object.Age(), INT32_MAX);
}

TEST(Space_Object, BaseRecordRoundTripsEveryField) {
    TTest_World world;
    TTest_Object original(kPlanet, &world.Context);
    original.Set_ID(4321);
    original.Set_Object_Name("Obj Name");
    original.Set_Displayed_Name("Shown Name");
    original.Set_Description("A long description");
    original.Set_Remove_Flag(true);
    original.Set_Landing_Site("Port Tarn", "tarn.jpg", 12.75);
    original.Set_Position(-12.5, 900.25, 3.0);
    original.Set_Radius(33.125);
    original.Update(13);  // age is saved as it stands

    // Written_Bytes begins the stream with a key header. The reader from Reader_Of consumes it,
    // then the base record, then TTest_Object's own fields.
    const auto bytes = Written_Bytes([&](TValue_Writer& writer) { original.Save_To_Stream(writer); });
    // The copy has no context, so loading must not need one.
    TTest_Object copy(kPlanet);
    auto reader = Reader_Of(bytes);
    ASSERT_TRUE(copy.Load_From_Stream(reader));
    // At_End proves that loading reads exactly the bytes that saving wrote.
    EXPECT_TRUE(reader.At_End());

    EXPECT_EQ(copy.Get_ID(), 4321);
    EXPECT_EQ(copy.Object_Name(), "Obj Name");
    EXPECT_EQ(copy.Displayed_Name(), "Shown Name");
    EXPECT_EQ(copy.Description(), "A long description");
    EXPECT_TRUE(copy.Remove_Flag());
    EXPECT_EQ(copy.Landing_Site_Name(), "Port Tarn");
    EXPECT_EQ(copy.Landscape_Bitmap(), "tarn.jpg");
    EXPECT_EQ(copy.Landing_Distance(), 12.75);
    EXPECT_EQ(copy.Position(), original.Position());
    EXPECT_EQ(copy.Age(), original.Age());
    EXPECT_EQ(copy.Radius(), 33.125);
    // Saving the copy must give identical bytes, so no field was lost or altered in the round
    // trip.
    EXPECT_EQ(Written_Bytes([&](TValue_Writer& writer) { copy.Save_To_Stream(writer); }), bytes);
}

TEST(Space_Object, DistancesAreThreeDimensionalAndNullIsZero) {
    TTest_Object a(kShip), b(kShip);
    a.Set_Position(1, 2, 3);
    // Offsets of 3, 4 and 12 give sqrt(9 + 16 + 144) = 13, so z is counted.
    b.Set_Position(4, 6, 3 + 12);
    EXPECT_DOUBLE_EQ(a.Distance_To_Object(&b), 13.0);
    // A null object gives a distance of 0 instead of failing.
    EXPECT_EQ(a.Distance_To_Object(nullptr), 0.0);
    EXPECT_DOUBLE_EQ(a.Distance_To_Point(D3DVECTOR{1, 2, 3}), 0.0);
}

// ---- Collisions

struct Collision_Case {
    // Used as the generated test's name.
    const char* name;
    double gap;            // centre distance beyond speed + both radii
    // Passed to Collides_With to ask for shields to be considered.
    bool shield_flag;
    double shield;         // of the struck ship's facing
    // Drives TTest_Object::Precise_Hit for the struck ship.
    bool precise;          // what the precise test answers
    // The expected return value and the expected shielded output.
    bool hit, shielded;
};

class Collides_With_Cases : public ::testing::TestWithParam<Collision_Case> {};

TEST_P(Collides_With_Cases, ReachShieldAndPreciseTest) {
    const Collision_Case& c = GetParam();
    TTest_World world;
    TTest_Object mover(kBolt, &world.Context), ship(kShip, &world.Context);
    mover.Speed = 2.0;
    mover.Set_Radius(0.5);
    ship.Set_Radius(4.0);
    mover.Set_Position(0, 0, 0);
    // The ship's centre lies mover speed 2 + mover radius 0.5 + ship radius 4 = 6.5 away, plus the
    // case's gap; a gap of 0 is the very edge of reach.
    ship.Set_Position(0, 2.0 + 0.5 + 4.0 + c.gap, 0);
    ship.Shield = c.shield;
    ship.Precise_Hits = c.precise;
    // The outputs start as marker values so the test sees what Collides_With writes.
    D3DVECTOR hit{9, 9, 9};
    bool shielded = true;
    EXPECT_EQ(mover.Collides_With(ship, hit, c.shield_flag, shielded), c.hit);
    EXPECT_EQ(shielded, c.shielded);
    // A shielded hit reports the mover's own position as the hit point.
    if (c.shielded) EXPECT_EQ(hit, mover.Position());
}

// A gap of 0 is within reach and 0.01 is not. Within reach, with the shield flag set, a shield
// above 0.5 hits the sphere and skips the precise test, while 0.5 or less falls through to it.
// Without the flag, shields are ignored.
INSTANTIATE_TEST_SUITE_P(
    Space_Object, Collides_With_Cases,
    ::testing::Values(Collision_Case{"exact_reach_goes_to_precise", 0.0, false, 0.0, true, true, false},
                      Collision_Case{"a_hair_beyond_misses", 0.01, false, 0.0, true, false, false},
                      Collision_Case{"precise_miss_inside_reach", -1.0, false, 0.0, false, false, false},
                      Collision_Case{"half_shield_is_not_shielded", 0.0, true, 0.5, false, false, false},
                      Collision_Case{"shield_above_half_hits_sphere", 0.0, true, 0.51, false, true, true},
                      Collision_Case{"shields_ignored_without_flag", 0.0, false, 1.0, false, false, false},
                      Collision_Case{"shield_beyond_reach_misses", 0.01, true, 1.0, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A mover checks the whole way it travels in one step at the present time
// rate: at x8 a bolt moves eight times as far and must not pass through a
// ship that lies inside that stretch.
TEST(Space_Object_Collision, ReachUsesTheScaledStepAtEveryTimeRate) {
    for (const std::uint8_t rate : {1, 2, 3, 4}) {
        TTest_World world;
        world.Options.Time_Rate = rate;
        // Target centre 14 away with radius 1 and bolt radius 0.5: reach is the scaled speed +
        // 1.5, so 16 + 1.5 = 17.5 reaches at x8 while 8 + 1.5 = 9.5 falls short at x4.
        TTest_Object& target = world.Add(kShip, 500, 500 + 14.0, 1.0);
        TTest_Object& bolt = world.Add(kBolt, 500, 500, 0.5);
        bolt.Speed = 2.0;  // 2, 4, 8, 16 units per step at x1 .. x8
        // Find_Collision searches the grid, so the grid is rebuilt once the objects stand where
        // the test wants them.
        world.List->Rebuild_Grid();
        std::uint16_t hit_id = 0;
        D3DVECTOR hit{};
        bool shielded = false;
        const bool struck = bolt.Find_Collision(*world.List, hit_id, hit, 0, false, shielded);
        // Only rate 4, the x8 case, covers the 14-unit gap.
        EXPECT_EQ(struck, rate == 4) << "time rate " << int(rate);
        if (struck) EXPECT_EQ(hit_id, target.Get_ID());
    }
}

TEST(Space_Object_Collision, FindCollisionPassesOverWhatItMayNotStrike) {
    TTest_World world;
    // Every other object lies within about 2 units of the carrier's radius-3 sphere, so each one
    // is in reach and only the skip rules keep it from being struck.
    TTest_Object& carrier = world.Add(kShip, 100, 100, 3.0);
    TTest_Object& shooter = world.Add(kShip, 100, 102, 1.0);
    TTest_Object& ghost = world.Add(kShip, 101, 100, 1.0);
    ghost.Collides = false;
    TTest_Object& fighter = world.Add(kShip, 99, 101, 1.0);
    // The fighter is coming home to this carrier, so the carrier passes over it.
    fighter.Returning_To = carrier.Get_ID();
    world.List->Rebuild_Grid();

    std::uint16_t hit_id = 0;
    D3DVECTOR hit{};
    bool shielded = false;
    // The carrier passes over its own, the shooter it excludes, and the ghost.
    EXPECT_FALSE(carrier.Find_Collision(*world.List, hit_id, hit, shooter.Get_ID(), false, shielded));

    // The same fighter coming home to someone else is struck.
    fighter.Returning_To = shooter.Get_ID();
    // With Returning_To pointing at the shooter, Is_Returning_To(carrier) is false and the fighter
    // is struck; the ghost and the excluded shooter are still passed over.
    ASSERT_TRUE(carrier.Find_Collision(*world.List, hit_id, hit, shooter.Get_ID(), false, shielded));
    EXPECT_EQ(hit_id, fighter.Get_ID());
}

// ---- Sight and radar

struct Filter_Case {
    std::uint8_t kind;
    // Overrides the category that TTest_Object copies from the kind.
    std::uint8_t category;
    // player makes the object the player's ship; far puts the viewer 200 away instead of 50,
    // against a range of 100.
    bool player, far;
    bool in_sight, on_radar;
};

TEST(Space_Object, SightAndRadarFiltersByKind) {
    // Planets, nebulae, warp points and stars show at any distance. A category 1 ship shows only
    // within range unless it is the player's. A category 2 ship far away is on radar but not in
    // sight. Near torpedoes, bolts and cargo are on radar but never in sight, and a far torpedo is
    // off radar. Explosions, mines and beams never show.
    const Filter_Case cases[] = {
        {kPlanet, 6, false, true, true, true},      {kNebulae, 8, false, true, true, true},
        {kWarp_Point, 13, false, true, true, true}, {kStar, 14, false, true, true, true},
        {kShip, 1, false, false, true, true},       {kShip, 1, false, true, false, false},
        {kShip, 1, true, true, true, true},         {kShip, 2, false, true, false, true},
        {kTorpedo, 5, false, false, false, true},   {kTorpedo, 5, false, true, false, false},
        {kBolt, 18, false, false, false, true},     {kCargo, 15, false, false, false, true},
        {kExplosion, 11, false, false, false, false}, {kMine, 19, false, false, false, false},
        {kBeam, 17, false, false, false, false},
    };
    for (const Filter_Case& c : cases) {
        TTest_World world;
        TTest_Object& object = world.Add(c.kind, 100, 100);
        object.Category = c.category;
        // Makes the object the player's ship, which shows even when far.
        if (c.player) world.Player.Ship_ID = object.Get_ID();
        const D3DVECTOR viewer{100, c.far ? 300.0f : 150.0f, 0};
        EXPECT_EQ(object.Is_In_Sight_Range(viewer, 100.0), c.in_sight) << int(c.kind) << "/" << int(c.category);
        EXPECT_EQ(object.Is_On_Radar(viewer, 100.0), c.on_radar) << int(c.kind) << "/" << int(c.category);
    }
}

}  // namespace
}  // namespace vantorex
