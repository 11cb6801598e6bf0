// The saved records of the weapon objects: each class written, read back
// through the kind factory and written again gives the same bytes, alone and
// inside a whole system; a cut record is refused.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <memory>

#include "foundation/game_error.h"
#include "space/beam.h"
#include "space/bolt.h"
#include "space/cargo_pod.h"
#include "space/effect_kinds.h"
#include "space/mine.h"
#include "space/shield_hit.h"
#include "space/space_object_kinds.h"
#include "space/support/test_object.h"
#include "space/weapon_kinds.h"
#include "space/weapon_launch.h"
#include "space/weapon_fixtures.h"

namespace vantorex {
namespace {

using testing::kShip;
using testing::Reader_Of;
using testing::TTarget;
using testing::TWeapon_World;
using testing::Written_Bytes;

// Fixture for the record tests: each test gets its own TWeapon_World holding a shooter and a
// shielded target, and the helpers below add weapon objects to that world's list and return their
// IDs.
class Weapon_Records_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registrations must run before any record is read back, because Create_Space_Object
        // builds a blank object from nothing but its kind number.
        Register_Weapon_Kinds();
        Register_Effect_Kinds();
        // The shooter stands at (100, 100) and the target 60 further along y, so launched shots
        // have a short flight toward the target.
        shooter = &world.Add_Target(kShip, 100, 100, 3);
        target = &world.Add_Target(kShip, 100, 160, 5);
        // A shield value on the target lets a striking weapon leave the shield flash that
        // Make_One_Of_Each gathers.
        target->Shield = 0.7;
        target->High = D3DVECTOR{1, 2, 3};
    }
    // Builds a shot from shooter to target with a weapon entry added for the given type and effect
    // name, mount 2 and a fixed mount point, then launches it through Launch_Weapon_Object and
    // returns the new object's ID; hits goes into Beam_Hits, so one laser below is fired with it
    // true and one with it false.
    std::uint16_t Fire(std::uint8_t type, const char* effect, bool hits = true) {
        TWeapon_Shot shot{shooter->Get_ID(), target->Get_ID(), world.Add_Weapon(type, effect), D3DVECTOR{100, 104, 1}};
        shot.Mount_Point = D3DVECTOR{0, 4, 1};
        shot.Mount = 2;
        shot.Beam_Hits = hits;
        return Launch_Weapon_Object(*world.List, shot);
    }
    // A mine with two blinking lights, so its record carries a light list of more than one entry;
    // the 15 given with its weapon is the blast radius the arming test reads back.
    std::uint16_t Lay_Mine() {
        auto mine = std::make_unique<TMine>(&world.Context);
        mine->Add_Blinking_Light(0.5, -0.25, 1);
        mine->Add_Blinking_Light(-1, 2, 3);
        mine->Set_Position(300, 300, 2);
        mine->Set_Mine(world.Add_Weapon(testing::kMine_Weapon, "", 15), shooter->Get_ID());
        return world.List->Add_Object(std::move(mine));
    }
    // A cargo pod with one light, holding one bolt weapon, so the pod record carries both a light
    // list and a cargo entry.
    std::uint16_t Drop_Pod() {
        auto pod = std::make_unique<TCargo>(&world.Context);
        pod->Add_Blinking_Light(1, 1, 1);
        pod->Set_Position(400, 300, 0);
        pod->Set_Cargo(world.Add_Weapon(testing::kBolt_Weapon, "Red Bolt"), 1);
        return world.List->Add_Object(std::move(pod));
    }
    // Every kind made and stepped a little, so its fields are away from
    // where construction leaves them.
    std::vector<std::uint16_t> Make_One_Of_Each() {
        // Five launched shots, a mine and a pod give seven IDs before any step.
        std::vector<std::uint16_t> ids = {Fire(testing::kBolt_Weapon, "Red Bolt"),
                                          Fire(testing::kTorpedo_Weapon, "Photon"),
                                          Fire(testing::kDirected_Weapon, "Seeker"),
                                          Fire(testing::kBeam_Weapon, "Laser"),
                                          Fire(testing::kBeam_Weapon, "Laser", false),
                                          Lay_Mine(),
                                          Drop_Pod()};
        // Eight steps of the world; two steps already arm the mine (see the arming test), so the
        // saved mine is an armed one.
        for (int i = 0; i < 8; ++i) world.Step();
        // The shield flash the shielded target now wears.
        for (int i = 1; i <= world.List->Count(); ++i)
            if (world.List->Get_Object_At(i)->Get_Kind() == 16) ids.push_back(world.List->Get_Object_At(i)->Get_ID());
        // The list is indexed from 1 to Count, and each kind-16 object found there is appended to
        // the seven launched IDs.
        return ids;
    }

    // Owns the list, the context and the weapon entries that every helper adds to.
    TWeapon_World world;
    // Both pointers point into world and stay valid for the whole test.
    TTarget* shooter = nullptr;
    TTarget* target = nullptr;
};

// Each object is written, read into a blank object of its kind, given the world's context and
// written again; the two byte runs must match, and a record cut short must be refused.
TEST_F(Weapon_Records_Test, EachClassComesBackByteForByte) {
    const std::vector<std::uint16_t> ids = Make_One_Of_Each();
    // The kinds actually met, so the last check proves every kind was covered and no other
    // appeared.
    std::set<int> kinds;
    for (const std::uint16_t id : ids) {
        const TSpace_Object* object = world.List->Find_By_ID(id);
        // Every ID must still be in the list after eight steps; the message names the missing ID.
        ASSERT_NE(object, nullptr) << id;
        SCOPED_TRACE(Space_Object_Kind_Name(object->Get_Kind()));
        kinds.insert(object->Get_Kind());
        // Written_Bytes hands the lambda a writer and returns all the bytes it wrote.
        const auto bytes = Written_Bytes([&](TValue_Writer& writer) { object->Save_To_Stream(writer); });
        // A blank object built by kind number, as a list load would build it.
        std::unique_ptr<TSpace_Object> copy = Create_Space_Object(object->Get_Kind());
        TValue_Reader reader = Reader_Of(bytes);
        ASSERT_TRUE(copy->Load_From_Stream(reader));
        // The copy gets the world's context after the load and before the second write, as an
        // object read into the list would.
        copy->Set_Context(&world.Context);
        const auto again = Written_Bytes([&](TValue_Writer& writer) { copy->Save_To_Stream(writer); });
        // Only a mine gets the one-byte allowance; every other kind must come back exactly.
        if (const auto* mine = dynamic_cast<const TMine*>(copy.get())) {
            // An armed mine reads back unarmed, to arm again at its next
            // step: that flag is the one difference.
            EXPECT_FALSE(mine->Armed());
            // Equal sizes must hold before the loop indexes again with the positions of bytes.
            ASSERT_EQ(again.size(), bytes.size());
            int differing = 0;
            // Each unequal byte adds 1 to the count.
            for (std::size_t i = 0; i < bytes.size(); ++i) differing += again[i] != bytes[i];
            EXPECT_EQ(differing, 1);
        } else {
            EXPECT_EQ(again, bytes);
        }

        // Cut short anywhere in its own fields, the record is refused.
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 3);
        // A fresh blank object, so nothing from the good load leaks into the cut one.
        std::unique_ptr<TSpace_Object> broken = Create_Space_Object(object->Get_Kind());
        TValue_Reader cut_reader = Reader_Of(cut);
        // Dropping the last three bytes must end in a thrown Game_Error, not a false return or a
        // half-filled object.
        EXPECT_THROW(broken->Load_From_Stream(cut_reader), Game_Error);
    }
    // Seven distinct kinds: the two lasers share a kind, and the shield flash adds one.
    EXPECT_EQ(kinds, (std::set<int>{5, 6, 9, 10, 11, 16, 17}));
}

TEST_F(Weapon_Records_Test, ASystemFullOfThemSavesTheSameAfterALoad) {
    // The IDs are not needed here; the objects stay in the world's list.
    Make_One_Of_Each();
    // Gives kShip a maker, Make_Test_Object<kShip>, so the two targets written with the list can
    // be built again when it is read.
    TScoped_Space_Object_Kind ships(kShip, testing::Make_Test_Object<kShip>);
    // Writes the whole object list in one run of bytes.
    const auto save = [&] { return Written_Bytes([&](TValue_Writer& writer) { world.List->Save_Space_Object_List(writer); }); };
    const auto first = save();
    TValue_Reader reader = Reader_Of(first);
    // The first save is read back into the world's own list; "system.map" is passed as the name
    // the load takes.
    ASSERT_TRUE(world.List->Load_Space_Object_List(reader, "system.map"));
    const auto second = save();
    // The armed mine reads back unarmed (it arms again at its next step): the
    // first save differs from the second in that one flag, and no further.
    ASSERT_EQ(second.size(), first.size());
    int differing = 0;
    for (std::size_t i = 0; i < first.size(); ++i) differing += first[i] != second[i];
    // Only the mine's armed flag may differ between the two saves.
    EXPECT_EQ(differing, 1);
    TValue_Reader again = Reader_Of(second);
    // Once the mine is saved unarmed, a second load and save must reproduce the second save byte
    // for byte.
    ASSERT_TRUE(world.List->Load_Space_Object_List(again, "system.map"));
    EXPECT_EQ(save(), second);
}

TEST_F(Weapon_Records_Test, AReadMineArmsAgainAtItsNextStepAndAReadBeamStaysSilent) {
    const std::uint16_t mine_id = Lay_Mine();
    const std::uint16_t beam_id = Fire(testing::kBeam_Weapon, "Laser");
    // Two steps are enough to arm a freshly laid mine, as the next assertion requires.
    world.Step();
    world.Step();
    // The mine must be armed before it is saved, or reading it back unarmed would prove nothing.
    ASSERT_TRUE(dynamic_cast<TMine*>(world.List->Find_By_ID(mine_id))->Armed());
    const TSpace_Object& beam = *world.List->Find_By_ID(beam_id);
    const auto mine_bytes =
        Written_Bytes([&](TValue_Writer& writer) { world.List->Find_By_ID(mine_id)->Save_To_Stream(writer); });
    const auto beam_bytes = Written_Bytes([&](TValue_Writer& writer) { beam.Save_To_Stream(writer); });

    // Built directly, not through the kind factory, so the class's own load is exercised without
    // the registry.
    TMine mine;
    TValue_Reader mine_reader = Reader_Of(mine_bytes);
    mine.Load_From_Stream(mine_reader);
    // The context must be set before Update, which steps the mine inside the world.
    mine.Set_Context(&world.Context);
    EXPECT_FALSE(mine.Armed());
    // 15 is the radius Lay_Mine gave the mine's weapon, so the record keeps it.
    EXPECT_DOUBLE_EQ(mine.Blast_Radius(), 15.0);
    // Both lights that Lay_Mine added come back.
    EXPECT_EQ(mine.Lights().size(), 2u);
    // One 20 ms update arms the read mine again.
    mine.Update(20);
    EXPECT_TRUE(mine.Armed());

    TBeam read_beam;
    TValue_Reader beam_reader = Reader_Of(beam_bytes);
    read_beam.Load_From_Stream(beam_reader);
    // A read beam starts with no sound handle (0) and no shooter present.
    EXPECT_EQ(read_beam.Sound_Handle(), 0);
    EXPECT_FALSE(read_beam.Shooter_Present());
    // The flare frame and radius are checked at 1 and 3.0 after the read.
    EXPECT_EQ(read_beam.Flare_Frame(), 1);
    EXPECT_DOUBLE_EQ(read_beam.Flare_Radius(), 3.0);
}

// Each record is a valid base record followed by class fields written by hand, with one value set
// out of range, and every one must be refused with Game_Error.
TEST_F(Weapon_Records_Test, ValuesNoStepCouldHandleAreRefused) {
    // Each record is the base record and then the class's fields as written
    // here; one value in each is out of range.
    struct Case {
        const char* what;
        int kind;
        // Writes the class's part of the record after the base part.
        std::function<void(TValue_Writer&)> fields;
    };
    // Bolt fields: the speed is the fifth value written and the frame the ninth.
    const auto bolt_fields = [](std::uint16_t frame, double speed) {
        return [=](TValue_Writer& w) {
            Write_Word(w, 1), Write_Word(w, 0), Write_Word(w, 0), Write_Vector(w, {});
            Write_Float(w, speed), Write_Float(w, 0), Write_Integer(w, 0), Write_Integer(w, 2000);
            Write_Word(w, frame), Write_Word(w, 0), Write_Word(w, 0), Write_Float(w, 0), Write_Bool(w, false);
        };
    };
    // Beam fields: the life is the sixth value written.
    const auto beam_fields = [](double life) {
        return [=](TValue_Writer& w) {
            Write_Word(w, 0), Write_Word(w, 0), Write_Word(w, 0), Write_Float(w, 1), Write_Word(w, 0);
            Write_Float(w, life), Write_Float(w, 0), Write_Vector(w, {}), Write_Word(w, 1), Write_Bool(w, false);
            Write_Word(w, 1), Write_Word(w, 0), Write_Word(w, 0), Write_Bool(w, true), Write_Vector(w, {});
            Write_Float(w, 2), Write_Float(w, 10), Write_D3D_Color(w, 0), Write_Bool(w, false);
            Write_Bool(w, false), Write_Word(w, 0);
        };
    };
    // Flash fields: step_count is the seventh value written.
    const auto flash_fields = [](std::int32_t step_count) {
        return [=](TValue_Writer& w) {
            Write_Word(w, 0), Write_Word(w, 0), Write_Word(w, 0), Write_Vector(w, {}), Write_D3D_Color(w, 0);
            Write_Word(w, 1), Write_Integer(w, step_count), Write_Integer(w, 0), Write_Bool(w, false);
            Write_Bool(w, false);
        };
    };
    // Kind 10 takes bolt fields, kind 9 beam fields and kind 16 flash fields; 1 << 30 is
    // 1073741824 steps.
    const Case cases[] = {
        {"a frame the effect lacks", 10, bolt_fields(9, 2.0)},
        {"frame 0", 10, bolt_fields(0, 2.0)},
        {"an endless speed", 10, bolt_fields(1, 1.0e300)},
        {"a beam without life", 9, beam_fields(0.0)},
        {"a beam living for ever", 9, beam_fields(1.0e12)},
        {"a flash between frames for ever", 16, flash_fields(1 << 30)},
    };
    // A test object of kind 0 whose only use is to write a base record.
    const testing::TTest_Object base(0);  // a base record alone
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bytes = Written_Bytes([&](TValue_Writer& writer) {
            // The qualified call runs TSpace_Object's own Save_To_Stream, so only the base part is
            // written, whatever TTest_Object overrides.
            base.TSpace_Object::Save_To_Stream(writer);
            c.fields(writer);
        });
        // The object is built from the case's kind, so that kind's loader reads the hand-written
        // fields.
        std::unique_ptr<TSpace_Object> object = Create_Space_Object(c.kind);
        TValue_Reader reader = Reader_Of(bytes);
        EXPECT_THROW(object->Load_From_Stream(reader), Game_Error);
    }
}

}  // namespace
}  // namespace vantorex
