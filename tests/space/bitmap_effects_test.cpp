// Explosions, rings, smoke and embers: delays, frames, drift, growth, fading,
// their own deletion and their records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "foundation/game_error.h"
#include "foundation/game_random.h"
#include "foundation/value_stream.h"
#include "space/effect_kinds.h"
#include "space/ember.h"
#include "space/explosion.h"
#include "space/ring_explosion.h"
#include "space/smoke.h"
#include "space/space_object_kinds.h"
#include "space/support/test_object.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TTest_World;

// Each value is the index Bitmap_Effects hands out for the effects that SetUp adds, in the order
// it adds them, so SetUp's order must not change; kOther_Ship_Explosion exists only once a test
// adds a sixth effect itself.
enum Effect_Index : std::uint16_t {
    kShip_Explosion = 1,     // 3 frames, 4 × 6, sound "Boom"
    kSmoke_Standard = 2,     // 2 frames, 2 × 2
    kBig_Ring = 3,           // ring "Big Ring", sound "Whoomp"
    kRing_Centre = 4,        // the ring's centre flash
    kFrameless = 5,          // "Weapon Explosion" without frames
    kOther_Ship_Explosion = 6,
};

// Registers one effect in the global Bitmap_Effects table and stores the index the table returns
// as the effect's ID. The tests below pass frames 1 to 3 as valid and reject frame 0, which fits
// the frames + 1 entries made here.
void Add_Effect(int type, const std::string& specific, const std::string& name, int frames, double width,
                double height, const std::string& sound) {
    // A reference is taken before the unique_ptr is moved into the table so the ID can still be
    // written afterwards.
    auto effect = std::make_unique<TBitmap_Effect>();
    effect->Effect_Type = static_cast<std::uint8_t>(type);
    effect->Specific_Type = specific;
    effect->Effect_Name = name;
    effect->Number_Of_Frames = static_cast<std::uint16_t>(frames);
    effect->Width = width;
    effect->Height = height;
    effect->Sound_Filename = sound;
    // An effect made with zero frames keeps an empty Frames list, which is how the "Weapon
    // Explosion" entry ends up with nothing to show.
    if (frames > 0) effect->Frames.resize(static_cast<std::size_t>(frames) + 1);
    TBitmap_Effect& added = *effect;
    added.ID = static_cast<std::uint16_t>(Bitmap_Effects.Add(std::move(effect)));
}

// Gives each test a fresh world and a freshly filled effect table, plus helpers for adding objects
// and reading the deletion queue and the sound log.
class Effects_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing first makes the indices start again at 1, so the enum above holds in every
        // test; TearDown clears again so the global table does not reach other tests.
        Clear_Bitmap_Effects();
        Add_Effect(3, "Ship Explosion", "Blast", 3, 4, 6, "Boom");
        Add_Effect(6, "Smoke Standard", "Puff", 2, 2, 2, "");
        Add_Effect(3, "Ring Explosion", "Big Ring", 1, 8, 8, "Whoomp");
        Add_Effect(3, "Ring Explosion Center", "Ring Explosion Center", 1, 3, 3, "");
        // Zero frames: explosions set to this name delete themselves at once.
        Add_Effect(3, "Weapon Explosion", "Empty", 0, 1, 1, "");
    }
    void TearDown() override { Clear_Bitmap_Effects(); }

    // Ownership passes to the list; the returned reference stays usable until the list purges or
    // clears the object.
    template <class Effect>
    Effect& Add(std::unique_ptr<Effect> effect) {
        Effect& added = *effect;
        world.List->Add_Object(std::move(effect));
        return added;
    }
    template <class Effect>
    Effect& Add() {
        return Add(std::make_unique<Effect>(&world.Context));
    }
    // The deletion queue is numbered from 1, so the scan runs from 1 up to Count inclusive.
    bool Queued(const TSpace_Object& object) const {
        const TWordList& queue = world.List->Deletion_Queue();
        for (int i = 1; i <= queue.Count(); ++i)
            if (queue.Get_Item(i) == object.Get_ID()) return true;
        return false;
    }
    // Counts only "play" calls for the given sound name, so calls that move or stop a sound do not
    // count.
    int Sounds(const std::string& name) const {
        int count = 0;
        for (const auto& call : world.Sound.Calls) count += call.What == "play" && call.Sound_Name == name;
        return count;
    }
    // One 20 ms step of every object (each steps on every pass of 20 ms).
    void Step() { world.List->Update_All(kStep_Milliseconds); }
    // Rates 1 and 2 are stored as they are, 4 is stored as 3 and 8 as 4. The expected numbers in
    // the tests are written in the real factor, for example a growth of 0.17 × 8 at rate 8.
    void Set_Rate(int factor) {
        world.Options.Time_Rate = static_cast<std::uint8_t>(factor == 8 ? 4 : factor == 4 ? 3 : factor);
    }

    TTest_World world;
};

// ---- Explosions

TEST_F(Effects_Test, ExplosionShowsEachFrameForTwoStepsThenGoes) {
    // Only the ship explosion matches, so it is the one picked. Its radius is 3.0, half of the 6
    // that is the larger of its 4 × 6 sides.
    TExplosion& explosion = Add<TExplosion>();
    ASSERT_EQ(explosion.Effect(), kShip_Explosion);
    EXPECT_DOUBLE_EQ(explosion.Radius(), 3.0);  // half the larger side
    // Frame 1 shows after one step, frame 2 after steps 2 to 3 and frame 3 after steps 4 to 6, and
    // the explosion is queued when step 6 ends.
    const int frames_after_step[] = {1, 2, 2, 3, 3, 3};
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        ASSERT_FALSE(Queued(explosion));
        Step();
        EXPECT_EQ(explosion.Frame(), frames_after_step[step - 1]);
    }
    EXPECT_TRUE(Queued(explosion));
    EXPECT_EQ(Sounds("Boom"), 1);
    world.List->Purge_Deleted();
    EXPECT_EQ(world.List->Count(), 0);
}

// The delay runs down by 20 ms × rate each step, and the step that takes it to zero or below also
// shows the effect. At rate 1, 100 ms is used up on step 5. At rate 2, 41 ms leaves 1 after step 1
// and runs out on step 2.
TEST_F(Effects_Test, StartDelayRunsDownFasterAtHigherRates) {
    struct Case {
        int rate;
        int delay;
        int first_showing_step;
    } cases[] = {{1, 100, 5}, {4, 100, 2}, {8, 100, 1}, {1, 0, 1}, {2, 41, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + ", delay " + std::to_string(c.delay));
        world.Sound.Calls.clear();
        Set_Rate(c.rate);
        TExplosion& explosion = Add<TExplosion>();
        explosion.Set_Start_Delay(c.delay);
        // The drift is applied only while the effect is showing, so the x position stays 0 until
        // the showing step moves it by 0.5.
        explosion.Set_Drift({0.5f, 0, 0});
        for (int step = 1; step < c.first_showing_step; ++step) {
            Step();
            EXPECT_FALSE(explosion.Showing());
            EXPECT_EQ(explosion.Position().x, 0.0f);
            EXPECT_EQ(explosion.Step_Count(), 0);
            EXPECT_EQ(Sounds("Boom"), 0);
        }
        Step();
        EXPECT_TRUE(explosion.Showing());
        EXPECT_EQ(explosion.Position().x, 0.5f);
        EXPECT_EQ(explosion.Step_Count(), 1);
        EXPECT_EQ(Sounds("Boom"), 1);
        // Clearing the list and the sound log for each case keeps one rate's objects and sounds
        // out of the next.
        world.List->Clear();
    }
}

// Smoke moves by drift × rate each step while an explosion moves by its drift alone; Get_Speed
// still reports the smoke's unscaled 0.1.
TEST_F(Effects_Test, SmokeDriftFollowsTheTimeRateAndExplosionDriftDoesNot) {
    struct Case {
        int rate;
        float smoke_step, explosion_step;
    } cases[] = {{1, 0.1f, 0.1f}, {2, 0.2f, 0.1f}, {8, 0.8f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        Set_Rate(c.rate);
        TSmoke& smoke = Add<TSmoke>();
        TExplosion& explosion = Add<TExplosion>();
        smoke.Set_Drift({0.1f, 0, 0});
        explosion.Set_Drift({0.1f, 0, 0});
        Step();
        EXPECT_FLOAT_EQ(smoke.Position().x, c.smoke_step);
        EXPECT_FLOAT_EQ(explosion.Position().x, c.explosion_step);
        EXPECT_FLOAT_EQ(static_cast<float>(smoke.Get_Speed()), 0.1f);
        world.List->Clear();
    }
}

// The puff shows frame 1 for steps 1 to 4 and frame 2 for steps 5 to 9, then is queued on step 10.
// It has no sound file, so no sound call is made at all.
TEST_F(Effects_Test, SmokeShowsEachFrameForFiveStepsSilently) {
    TSmoke& smoke = Add<TSmoke>();
    ASSERT_EQ(smoke.Effect(), kSmoke_Standard);
    for (int step = 1; step <= 9; ++step) {
        Step();
        EXPECT_EQ(smoke.Frame(), step < 5 ? 1 : 2) << step;
        EXPECT_FALSE(Queued(smoke)) << step;
    }
    Step();
    EXPECT_EQ(smoke.Frame(), 2);
    EXPECT_TRUE(Queued(smoke));
    EXPECT_TRUE(world.Sound.Calls.empty());
}

TEST_F(Effects_Test, EffectsAreDrawnFromTheSimulationsGenerator) {
    // The lower-case name is still picked as a ship explosion, as the count of picks below shows.
    Add_Effect(3, "ship explosion", "Other Blast", 2, 1, 1, "");
    ASSERT_EQ(Bitmap_Effects.Count(), kOther_Ship_Explosion);
    // The game's own generator is left alone, and one seed makes one choice.
    Game_Random before = Random_Generator();
    std::vector<std::uint16_t> first, second;
    for (auto* picks : {&first, &second}) {
        // Both runs are seeded with 7, so their twelve picks must match; across twelve picks both
        // explosion kinds turn up.
        TTest_World run(7);
        for (int i = 0; i < 12; ++i) picks->push_back(TExplosion(&run.Context).Effect());
    }
    EXPECT_EQ(before.Next(), Random_Generator().Next());
    EXPECT_EQ(first, second);
    EXPECT_NE(std::count(first.begin(), first.end(), kShip_Explosion), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), kOther_Ship_Explosion), 0);
    // An explosion made to be read draws nothing and waits for its record.
    EXPECT_EQ(TExplosion().Effect(), 0);
}

// An unknown name clears the effect to 0 but leaves the radius of 3.0 that was set when the
// explosion was built.
TEST_F(Effects_Test, AnUnknownExplosionNameKeepsTheRadius) {
    TExplosion& explosion = Add<TExplosion>();
    explosion.Set_Explosion("No Such Explosion");
    EXPECT_EQ(explosion.Effect(), 0);
    EXPECT_DOUBLE_EQ(explosion.Radius(), 3.0);
}

// ---- Rings

TEST_F(Effects_Test, RingGrowsToItsMaximumThenGoes) {
    // The radius grows from 2 by 0.17 × rate each step and stops at 17. There are 15 units to
    // cover, so 88.2 steps round up to 89 at rate 1, 44.1 to 45 at rate 2 and 11.03 to 12 at rate
    // 8.
    struct Case {
        int rate;
        int steps;
    } cases[] = {{1, 89}, {2, 45}, {8, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        world.Sound.Calls.clear();
        Set_Rate(c.rate);
        TRing_Explosion& ring = Add<TRing_Explosion>();
        // The name is given in lower case and still finds the "Big Ring" effect and its centre
        // flash.
        ring.Set_Ring("big ring", RGBA_MAKE(200, 100, 50, 0), 10, 2);
        ASSERT_EQ(ring.Ring_Effect(), kBig_Ring);
        ASSERT_EQ(ring.Centre_Effect(), kRing_Centre);
        EXPECT_DOUBLE_EQ(ring.Radius(), 2.0);
        EXPECT_DOUBLE_EQ(ring.Maximum_Radius(), 17.0);
        Step();
        EXPECT_NEAR(ring.Radius(), 2.0 + 0.17 * c.rate, 1e-9);
        for (int step = 2; step < c.steps; ++step) Step();
        EXPECT_LT(ring.Radius(), 17.0);
        EXPECT_FALSE(Queued(ring));
        Step();
        // The last step clamps the radius to the maximum exactly and queues the ring in that same
        // step.
        EXPECT_DOUBLE_EQ(ring.Radius(), 17.0);
        EXPECT_TRUE(Queued(ring));
        EXPECT_EQ(Sounds("Whoomp"), 1);
        world.List->Clear();
    }
}

// A ring kept on the stack is enough here, because these values depend only on the radius that is
// set.
TEST_F(Effects_Test, RingDarkensAsItGrowsAndItsCentreFadesAfterAQuarter) {
    TRing_Explosion ring;
    ring.Set_Ring("Big Ring", RGBA_MAKE(200, 100, 50, 0), 10, 2);
    // The expected grey values equal 200 × (17 − r) / 17 with the fraction dropped: 176 at 2, 132
    // at 5.75, 100 at 8.5 and 0 at 17. The centre stays at 1 up to 5.75, which is 2 plus a quarter
    // of the 15 of growth, then falls as 1 − (r − 5.75) / 11.25.
    struct Case {
        double radius;
        int grey;
        double centre;
    } cases[] = {
        {2.0, 176, 1.0}, {5.75, 132, 1.0}, {8.5, 100, 1.0 - 2.75 / 11.25}, {17.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        ring.Set_Radius(c.radius);
        EXPECT_EQ(ring.Ring_Grey(), c.grey);
        EXPECT_NEAR(ring.Centre_Factor(), c.centre, 1e-12);
    }
}

// With a maximum radius of 0, the grey value and the centre factor must still come out finite, and
// even a 5000 ms start delay does not keep the ring from being queued on its first step.
TEST_F(Effects_Test, ARingWithoutRoomToGrowNeitherDividesByZeroNorLingers) {
    TRing_Explosion& ring = Add<TRing_Explosion>();
    ring.Set_Ring("Big Ring", RGBA_MAKE(10, 10, 10, 0), 0, 0);
    ASSERT_EQ(ring.Maximum_Radius(), 0.0);
    EXPECT_EQ(ring.Ring_Grey(), 0);
    EXPECT_TRUE(std::isfinite(ring.Centre_Factor()));
    ring.Set_Start_Delay(5000);
    Step();
    EXPECT_TRUE(Queued(ring));
}

// ---- Embers

TEST_F(Effects_Test, EmberFadesByItsStepAndGoesAtZero) {
    // Brightness starts at 100 and drops by 4 × rate each step; it goes on the step that reaches
    // 0. That is 25 steps at rate 1, 100 / 8 = 12.5 rounded up to 13 at rate 2, and 100 / 32 =
    // 3.125 rounded up to 4 at rate 8.
    struct Case {
        int rate;
        int steps;
    } cases[] = {{1, 25}, {2, 13}, {8, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        Set_Rate(c.rate);
        TEmber& ember = Add<TEmber>();
        ember.Set_Colour(RGBA_MAKE(200, 100, 50, 0));
        ember.Set_Drift({0, 0.25f, 0});
        Step();
        EXPECT_DOUBLE_EQ(ember.Brightness(), 100.0 - 4.0 * c.rate);
        EXPECT_FLOAT_EQ(ember.Position().y, 0.25f);  // the drift is not scaled
        for (int step = 2; step < c.steps; ++step) Step();
        EXPECT_FALSE(Queued(ember));
        Step();
        EXPECT_EQ(ember.Brightness(), 0.0);
        EXPECT_TRUE(Queued(ember));
        world.List->Clear();
    }
    TEmber ember;
    // The glow is the colour scaled by brightness / 100. At 50 each channel is halved and the
    // fraction dropped, so 101 becomes 50.
    ember.Set_Colour(RGBA_MAKE(200, 101, 50, 0));
    ember.Set_Brightness(50);
    EXPECT_EQ(ember.Glow_Colour(), RGBA_MAKE(100, 50, 25, 0));
}

// The first step uses up 20 of the 30 ms. The second ends the delay, which is held at 0 and not
// left at −10, and fades in the same step from 100 to 96.
TEST_F(Effects_Test, AnEmberWaitsOutItsDelayBeforeFading) {
    TEmber& ember = Add<TEmber>();
    ember.Set_Start_Delay(30);
    Step();
    EXPECT_FALSE(ember.Showing());
    EXPECT_EQ(ember.Brightness(), 100.0);
    Step();
    EXPECT_EQ(ember.Start_Delay(), 0);
    EXPECT_EQ(ember.Brightness(), 96.0);
}

// ---- Effects with nothing to show go at once

TEST_F(Effects_Test, EffectsWithNothingToShowDeleteThemselvesAtOnce) {
    struct Case {
        const char* what;
        std::function<TSpace_Object&()> make;
    } cases[] = {
        {"explosion of an unknown name",
         [&]() -> TSpace_Object& {
             auto& e = Add<TExplosion>();
             e.Set_Explosion("No Such Explosion");
             return e;
         }},
        {"explosion whose effect has no frames",
         [&]() -> TSpace_Object& {
             auto& e = Add<TExplosion>();
             e.Set_Explosion("Weapon Explosion");
             return e;
         }},
        {"smoke of effect 0",
         [&]() -> TSpace_Object& {
             auto& s = Add<TSmoke>();
             s.Set_Smoke_Effect(0);
             return s;
         }},
        {"smoke of an effect past the loaded ones",
         [&]() -> TSpace_Object& {
             auto& s = Add<TSmoke>();
             s.Set_Smoke_Effect(999);
             return s;
         }},
        {"ring of an unknown ring",
         [&]() -> TSpace_Object& {
             auto& r = Add<TRing_Explosion>();
             r.Set_Ring("No Such Ring", 0, 10, 2);
             return r;
         }},
        {"ember that does not fade",
         [&]() -> TSpace_Object& {
             auto& e = Add<TEmber>();
             e.Set_Fade_Step(0);
             return e;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSpace_Object& object = c.make();
        // However long it would have waited.
        if (auto* e = dynamic_cast<TExplosion*>(&object)) e->Set_Start_Delay(100000);
        if (auto* s = dynamic_cast<TSmoke*>(&object)) s->Set_Start_Delay(100000);
        if (auto* r = dynamic_cast<TRing_Explosion*>(&object)) r->Set_Start_Delay(100000);
        // Even an update too short for a step.
        world.List->Update_All(1);
        EXPECT_TRUE(Queued(object));
        world.List->Purge_Deleted();
        EXPECT_EQ(world.List->Count(), 0);
        // The effect deletes itself before it ever shows, so it must never start a sound.
        EXPECT_TRUE(world.Sound.Calls.empty());
    }
}

// ---- Records

struct Record_Case {
    const char* name;
    std::function<std::unique_ptr<TSpace_Object>(const TSimulation_Context*)> make;
};

TEST_F(Effects_Test, RecordsWriteReadAndWriteTheSameBytes) {
    // Kind numbers 7, 8, 12 and 15 are the ones the cut-short check below maps to explosion, ring,
    // smoke and ember.
    TScoped_Space_Object_Kind explosions(7, nullptr), rings(8, nullptr), smoke(12, nullptr), embers(15, nullptr);
    Register_Effect_Kinds();
    // Each maker runs its effect partway, so that a delay, a frame count, a radius or a brightness
    // from the middle of its life ends up in the record.
    const Record_Case cases[] = {
        {"explosion",
         [](const TSimulation_Context* context) {
             auto e = std::make_unique<TExplosion>(context);
             e->Set_Drift({0.25f, -0.5f, 1});
             // A negative delay is stored as it is, so the round trip has to carry a value below
             // zero.
             e->Set_Start_Delay(-40);
             e->Update(20), e->Update(20), e->Update(20);
             return std::unique_ptr<TSpace_Object>(std::move(e));
         }},
        {"smoke",
         [](const TSimulation_Context* context) {
             auto s = std::make_unique<TSmoke>(context);
             s->Set_Drift({0, 0.125f, 0});
             s->Set_Start_Delay(60);
             for (int i = 0; i < 8; ++i) s->Update(20);
             return std::unique_ptr<TSpace_Object>(std::move(s));
         }},
        {"ring",
         [](const TSimulation_Context* context) {
             auto r = std::make_unique<TRing_Explosion>(context);
             r->Set_Ring("Big Ring", RGBA_MAKE(1, 2, 3, 0), 10, 2);
             r->Set_Start_Delay(20);
             for (int i = 0; i < 4; ++i) r->Update(20);
             return std::unique_ptr<TSpace_Object>(std::move(r));
         }},
        {"ember",
         [](const TSimulation_Context* context) {
             auto e = std::make_unique<TEmber>(context);
             e->Set_Effect(kSmoke_Standard);
             e->Set_Colour(RGBA_MAKE(9, 8, 7, 0));
             e->Set_Drift({1, 2, 3});
             e->Set_Fade_Step(2.5);
             e->Set_Start_Delay(10);
             for (int i = 0; i < 3; ++i) e->Update(20);
             return std::unique_ptr<TSpace_Object>(std::move(e));
         }},
    };
    for (const Record_Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto original = c.make(&world.Context);
        original->Set_ID(77);
        original->Set_Position(5, 6, 7);
        // The record is read into a fresh object of the same kind. All of its bytes must be used,
        // and writing the copy again must give the same bytes.
        const auto first = testing::Written_Bytes([&](TValue_Writer& w) { original->Save_To_Stream(w); });
        auto copy = Create_Space_Object(original->Get_Kind());
        auto reader = testing::Reader_Of(first);
        ASSERT_TRUE(copy->Load_From_Stream(reader));
        EXPECT_EQ(reader.Bytes_Left(), 0u);
        EXPECT_EQ(testing::Written_Bytes([&](TValue_Writer& w) { copy->Save_To_Stream(w); }), first);
        EXPECT_EQ(copy->Radius(), original->Radius());
        EXPECT_EQ(copy->Get_Speed(), original->Get_Speed());
    }
}

TEST_F(Effects_Test, ASavedSystemBringsItsEffectsBack) {
    TScoped_Space_Object_Kind explosions(7, nullptr), rings(8, nullptr), smoke(12, nullptr), embers(15, nullptr);
    Register_Effect_Kinds();
    TExplosion& explosion = Add<TExplosion>();
    // One 20 ms step uses up this delay, which is why the explosion read back has a delay of 0.
    explosion.Set_Start_Delay(20);
    Add<TSmoke>();
    Add<TRing_Explosion>().Set_Ring("Big Ring", 0, 4, 1);
    Add<TEmber>().Set_Effect(kSmoke_Standard);
    Step();
    const auto saved = testing::Written_Bytes([&](TValue_Writer& w) { world.List->Save_Space_Object_List(w); });

    TTest_World later;
    auto reader = testing::Reader_Of(saved);
    // Objects come back in the order they were saved, so the explosion that was added first is
    // object 1.
    ASSERT_TRUE(later.List->Load_Space_Object_List(reader, "system.map"));
    ASSERT_EQ(later.List->Count(), 4);
    const auto* read = dynamic_cast<const TExplosion*>(later.List->Get_Object_At(1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Effect(), explosion.Effect());
    EXPECT_EQ(read->Start_Delay(), 0);
    EXPECT_EQ(testing::Written_Bytes([&](TValue_Writer& w) { later.List->Save_Space_Object_List(w); }), saved);
    // Read back, they go on and end in their own time.
    for (int step = 0; step < 200; ++step) {
        later.List->Update_All(kStep_Milliseconds);
        later.List->Purge_Deleted();
    }
    EXPECT_EQ(later.List->Count(), 0);
}

TEST_F(Effects_Test, RecordsWithAFrameTheEffectLacksOrCutShortAreRefused) {
    // Builds a record by hand: the base object's record alone, then the effect, the frame and a
    // zero word. The tail that follows is the one each kind writes: an integer and a vector for
    // smoke, or a vector, an integer and a bool for an explosion.
    const auto frame_record = [&](std::uint16_t effect, std::uint16_t frame, bool smoke) {
        return testing::Written_Bytes([&](TValue_Writer& w) {
            const testing::TTest_Object base(0);  // a base record alone
            // The call is qualified so that only the base class writes, leaving the effect fields
            // to be written by hand below.
            base.TSpace_Object::Save_To_Stream(w);
            Write_Word(w, effect);
            Write_Word(w, frame);
            Write_Word(w, 0);
            if (smoke) {
                Write_Integer(w, 0);
                Write_Vector(w, {});
            } else {
                Write_Vector(w, {});
                Write_Integer(w, 0);
                Write_Bool(w, false);
            }
        });
    };
    // A frame must lie between 1 and the effect's frame count: 3 is read for the three-frame
    // explosion and 2 for the two-frame smoke, while 0 and one past the count throw Game_Error.
    struct Case {
        std::uint16_t effect, frame;
        bool smoke, read;
    } cases[] = {
        {kShip_Explosion, 3, false, true},   {kShip_Explosion, 4, false, false},
        {kShip_Explosion, 0, false, false},  {kSmoke_Standard, 2, true, true},
        {kSmoke_Standard, 3, true, false},   {kSmoke_Standard, 0, true, false},
        {0, 7, false, true},  // no effect: it goes at its first update anyway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.effect) + " frame " + std::to_string(c.frame));
        std::unique_ptr<TSpace_Object> object;
        if (c.smoke)
            object = std::make_unique<TSmoke>();
        else
            object = std::make_unique<TExplosion>();
        auto reader = testing::Reader_Of(frame_record(c.effect, c.frame, c.smoke));
        if (c.read)
            EXPECT_TRUE(object->Load_From_Stream(reader));
        else
            EXPECT_THROW(object->Load_From_Stream(reader), Game_Error);
    }

    // Cut short, every record fails with an error.
    std::vector<std::unique_ptr<TSpace_Object>> whole;
    whole.push_back(std::make_unique<TExplosion>(&world.Context));
    whole.push_back(std::make_unique<TSmoke>(&world.Context));
    whole.push_back(std::make_unique<TRing_Explosion>(&world.Context));
    whole.push_back(std::make_unique<TEmber>(&world.Context));
    for (const auto& object : whole) {
        SCOPED_TRACE(Space_Object_Kind_Name(object->Get_Kind()));
        const auto bytes = testing::Written_Bytes([&](TValue_Writer& w) { object->Save_To_Stream(w); });
        // Dropping the last two bytes leaves each record one field short, so each reader must
        // throw and not read past the end.
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 2);
        auto reader = testing::Reader_Of(cut);
        auto copy = std::unique_ptr<TSpace_Object>(nullptr);
        // The switch builds an empty object of the same kind, with no world context, to read into.
        switch (object->Get_Kind()) {
            case 7: copy = std::make_unique<TExplosion>(); break;
            case 12: copy = std::make_unique<TSmoke>(); break;
            case 8: copy = std::make_unique<TRing_Explosion>(); break;
            default: copy = std::make_unique<TEmber>(); break;
        }
        EXPECT_THROW(copy->Load_From_Stream(reader), Game_Error);
    }
}

}  // namespace
}  // namespace vantorex
