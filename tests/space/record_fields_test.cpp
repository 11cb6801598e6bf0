// A record's fields listed once serve the save and the load; a load that
// fails, at any point of the record or at the check after it, leaves the
// object's own fields as they were.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "foundation/value_stream.h"
#include "space/bolt.h"
#include "space/cargo_pod.h"
#include "space/directed_torpedo.h"
#include "space/ember.h"
#include "space/explosion.h"
#include "space/mine.h"
#include "space/ring_explosion.h"
#include "space/shield_hit.h"
#include "space/smoke.h"
#include "space/support/test_object.h"
#include "space/support/test_world.h"
#include "space/torpedo.h"

namespace vantorex {
namespace {

using testing::Reader_Of;
using testing::Written_Bytes;

// A list item of two doubles. The defaulted comparison lets a whole TSample, its list included, be
// compared member by member.
struct TPoint {
    double X = 0.0;
    double Y = 0.0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// One field of each way of storing one.
struct TSample {
    std::int32_t frame = 1;  // stored as a word
    std::int32_t colour = 0;  // stored as a byte
    std::int32_t delay = 0;
    bool lit = false;
    double size = 0.0;
    D3DVECTOR drift{};
    D3DMATRIX world{};
    D3DCOLOR tint = 0;
    std::vector<TPoint> points;

    // One list of calls serves both directions. Self is TSample or const TSample, and Io is
    // whichever record writer or reader is passed, so the save and the load walk the fields in the
    // same order and cannot drift apart.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.frame);
        io.Byte(self.colour);
        io.Integer(self.delay);
        io.Bool(self.lit);
        io.Float(self.size);
        io.Vector(self.drift);
        io.Matrix(self.world);
        io.D3D_Color(self.tint);
        // The item callback is a generic lambda, so one body works for const items with a writing
        // io and for mutable items with a reading io. Each item stores X, then Y.
        io.List(self.points, [](auto& point, auto& point_io) {
            point_io.Float(point.X);
            point_io.Float(point.Y);
        });
    }
    friend bool operator==(const TSample&, const TSample&) = default;
};

// This sample differs from Held_Sample in every field, including the list length (two points
// against one). A load that overwrote any single field before failing would therefore show in the
// comparison.
TSample Written_Sample() {
    TSample sample;
    sample.frame = 7;
    sample.colour = 3;
    sample.delay = -40000;
    sample.lit = true;
    sample.size = 2.5;
    sample.drift = {1.0f, -2.0f, 0.5f};
    sample.world.m[3][1] = 9.0f;
    sample.tint = 0x00102030;
    sample.points = {{1.0, 2.0}, {3.0, 4.0}};
    return sample;
}

// This is the state the record holds before a read. Frame, delay, one matrix cell and one point
// are set away from the defaults, so a load that reset fields to defaults would also be caught.
TSample Held_Sample() {
    TSample sample;
    sample.frame = 2;
    sample.delay = 11;
    sample.world.m[0][0] = 1.0f;
    sample.points = {{5.0, 6.0}};
    return sample;
}

// The sample is passed as const, so Fields deduces a const Self. Written_Bytes gathers what the
// record writer produced.
std::vector<std::uint8_t> Sample_Bytes(const TSample& sample) {
    return Written_Bytes([&](TValue_Writer& writer) {
        TRecord_Writer io(writer);
        TSample::Fields(sample, io);
    });
}

// At_End proves that the read consumed exactly the bytes that were written, no more and no fewer.
TEST(Record_Fields_Test, WhatIsWrittenReadsBackOverWhatTheRecordHeld) {
    const std::vector<std::uint8_t> bytes = Sample_Bytes(Written_Sample());
    TSample read = Held_Sample();
    TValue_Reader reader = Reader_Of(bytes);
    ASSERT_TRUE(Read_Record(reader, read));
    EXPECT_EQ(read, Written_Sample());
    EXPECT_TRUE(reader.At_End());
}

TEST(Record_Fields_Test, ARecordCutShortAnywhereLeavesEveryFieldAsItWas) {
    const std::vector<std::uint8_t> bytes = Sample_Bytes(Written_Sample());
    // These are the bytes Written_Bytes yields when nothing is written. Cutting no shorter than
    // this keeps them whole, so every cut falls inside the record's own fields.
    const std::size_t header = Written_Bytes([](TValue_Writer&) {}).size();
    // The loop stops one short of the full length, so every length tried is missing at least the
    // last byte.
    for (std::size_t length = header; length < bytes.size(); ++length) {
        SCOPED_TRACE("cut at byte " + std::to_string(length));
        TSample read = Held_Sample();
        TValue_Reader reader = Reader_Of({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)});
        // Read_Record must throw Game_Error on the short input, and it must not have committed any
        // field before throwing. The next check verifies that against a fresh Held_Sample.
        EXPECT_THROW(Read_Record(reader, read), Game_Error);
        EXPECT_EQ(read, Held_Sample());
    }
}

// Each saved effect, shot and pod read from its record cut short at every
// byte after the base record: the read fails and the object saves the same
// record it did before (its base record is the same default one).
TEST(Record_Fields_Test, AnObjectReadFromARecordCutShortKeepsItsOwnFields) {
    // make builds a default object of one kind. set_fields moves some of that object's saved
    // fields away from their defaults.
    struct Case {
        const char* kind;
        std::function<std::unique_ptr<TSpace_Object>()> make;
        std::function<void(TSpace_Object&)> set_fields;
    };
    const Case cases[] = {
        {"explosion", [] { return std::make_unique<TExplosion>(); },
         [](TSpace_Object& o) {
             auto& e = dynamic_cast<TExplosion&>(o);
             e.Set_Drift({1.0f, 2.0f, 3.0f});
             e.Set_Start_Delay(500);
         }},
        {"smoke", [] { return std::make_unique<TSmoke>(); },
         [](TSpace_Object& o) {
             auto& s = dynamic_cast<TSmoke&>(o);
             s.Set_Smoke_Effect(4);
             s.Set_Drift({0.0f, 1.0f, 0.0f});
         }},
        {"ring explosion", [] { return std::make_unique<TRing_Explosion>(); },
         [](TSpace_Object& o) { dynamic_cast<TRing_Explosion&>(o).Set_Start_Delay(300); }},
        {"ember", [] { return std::make_unique<TEmber>(); },
         [](TSpace_Object& o) {
             auto& e = dynamic_cast<TEmber&>(o);
             e.Set_Brightness(60.0);
             e.Set_Colour(0x00ff8000);
         }},
        {"shield flash", [] { return std::make_unique<TShield_Hit>(); },
         [](TSpace_Object& o) { dynamic_cast<TShield_Hit&>(o).Set_Start_Delay(80); }},
        {"bolt", [] { return std::make_unique<TBolt>(); },
         [](TSpace_Object& o) { dynamic_cast<TBolt&>(o).Set_Travelled(12.0); }},
        {"torpedo", [] { return std::make_unique<TTorpedo>(); },
         [](TSpace_Object& o) { dynamic_cast<TTorpedo&>(o).Set_Travelled(3.0); }},
        {"directed torpedo", [] { return std::make_unique<TDirected_Torpedo>(); },
         [](TSpace_Object& o) {
             auto& t = dynamic_cast<TDirected_Torpedo&>(o);
             t.Set_Heading(1.5);
             t.Set_Travelled(4.0);
         }},
        {"cargo pod", [] { return std::make_unique<TCargo>(); },
         [](TSpace_Object& o) {
             auto& c = dynamic_cast<TCargo&>(o);
             c.Set_Cargo(42, 3);
             c.Add_Blinking_Light(1.0, 2.0, 3.0);
             c.Set_Tumble_Rate(1, 0.004);
         }},
        {"mine", [] { return std::make_unique<TMine>(); },
         [](TSpace_Object& o) {
             auto& m = dynamic_cast<TMine&>(o);
             m.Add_Blinking_Light(1.0, 0.0, 0.0);
             // Two lights, so some cuts fall between items of the saved list rather than only
             // inside the first item.
             m.Add_Blinking_Light(0.0, 1.0, 0.0);
             m.Set_Tumble_Rate(2, -0.002);
         }},
    };
    // Saving through the qualified TSpace_Object::Save_To_Stream writes only the base record of a
    // default object. Its length marks where each object's own fields begin.
    const testing::TTest_Object base(0);
    const std::size_t base_length = Written_Bytes([&](TValue_Writer& w) { base.TSpace_Object::Save_To_Stream(w); }).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::unique_ptr<TSpace_Object> written = c.make();
        c.set_fields(*written);
        const auto record = Written_Bytes([&](TValue_Writer& w) { written->Save_To_Stream(w); });
        const auto fresh_record = Written_Bytes([&](TValue_Writer& w) { c.make()->Save_To_Stream(w); });
        // Guards against a set_fields that changes nothing saved. Without this, the check after
        // each failed read would pass no matter what the load did.
        ASSERT_NE(record, fresh_record);
        for (std::size_t length = base_length; length < record.size(); ++length) {
            SCOPED_TRACE("cut at byte " + std::to_string(length));
            // A fresh object is built for every cut, so no earlier failed load can leak into this
            // one.
            const std::unique_ptr<TSpace_Object> read = c.make();
            TValue_Reader reader = Reader_Of({record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length)});
            EXPECT_THROW(read->Load_From_Stream(reader), Game_Error);
            // Saving again after the throw must give the default record byte for byte. Any own
            // field that the load had already replaced would change these bytes.
            EXPECT_EQ(Written_Bytes([&](TValue_Writer& w) { read->Save_To_Stream(w); }), fresh_record);
        }
    }
}

}  // namespace
}  // namespace vantorex
