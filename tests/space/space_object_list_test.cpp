/*
 * Tests the space object list: how it issues IDs, wrapping round and holding back IDs freed a
 * moment ago, finding objects by ID, name and number, an update pass that updates each object once
 * in ID order while objects spawn or leave, the deletion queue and its purges, rebuilding the
 * collision grid, random picks, and loading and saving the object section. The fixture registers
 * makers for planets, ships and cargo and owns a test world. Section_Bytes writes a section by
 * hand, and Load feeds it to Load_Space_Object_List. The longer tests keep their own model of the
 * IDs that should be present and compare the list with it after each step.
 */
#include "space/space_object_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "space/space_object.h"
#include "space/space_object_kinds.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::Make_Test_Object;
using testing::Reader_Of;
using testing::TTest_Object;
using testing::TTest_World;
using testing::Written_Bytes;

// The fixture registers makers only for planets, ships and cargo, so a section naming a bolt fails
// with "kind not made yet". The wrap test registers a bolt maker for itself and the random-pick
// test registers a warp point maker.
constexpr std::uint8_t kPlanet = 1, kShip = 4, kBolt = 10, kCargo = 11, kWarp_Point = 13;

// An object section written by hand: header values, then (kind, record) per slot.
struct Section_Slot {
    // Section_Bytes writes the word 0 and no record for such a slot; after loading, that slot
    // reads back as nullptr.
    std::uint16_t kind = 0;  // 0: an empty slot
    std::uint16_t id = 0;
};

// Writes, in order: the count as a word, then last_id, width and height as integers, the queue as
// a word list, then for each slot its kind word and, unless the slot is empty, a test object's
// record. The count is written as given and is not taken from slots. That lets a damaged case
// claim more records than it holds: count 3 with two slots fails at "record 3 of 3".
std::vector<std::uint8_t> Section_Bytes(int count, int last_id, int width, int height,
                                        const std::vector<std::uint16_t>& queue,
                                        const std::vector<Section_Slot>& slots) {
    return Written_Bytes([&](TValue_Writer& writer) {
        // 50000 still fits in 16 bits, so the "too many objects" case reaches the list's own limit
        // check.
        Write_Word(writer, static_cast<std::uint16_t>(count));
        Write_Integer(writer, last_id);
        Write_Integer(writer, width);
        Write_Integer(writer, height);
        TWordList words;
        for (const auto id : queue) words.Add(id);
        Write_Word_List(writer, words);
        for (const Section_Slot& slot : slots) {
            Write_Word(writer, slot.kind);
            if (slot.kind == 0) continue;
            TTest_Object object(static_cast<std::uint8_t>(slot.kind));
            object.Set_ID(slot.id);
            // The position comes from the ID, so each object written has its own place.
            object.Set_Position(slot.id, 2.0 * slot.id, 0);
            object.Save_To_Stream(writer);
        }
    });
}

// The scoped kinds are declared before world_. They are therefore built before the world and
// destroyed after it, and their makers stay registered for as long as the world exists.
class Space_Object_List_Test : public ::testing::Test {
protected:
    TScoped_Space_Object_Kind planets_{kPlanet, Make_Test_Object<kPlanet>};
    TScoped_Space_Object_Kind ships_{kShip, Make_Test_Object<kShip>};
    TScoped_Space_Object_Kind cargo_{kCargo, Make_Test_Object<kCargo>};
    TTest_World world_;

    // A failing ASSERT_TRUE inside this void helper returns only from Load; the calling test then
    // goes on.
    void Load(const std::vector<std::uint8_t>& bytes) {
        auto reader = Reader_Of(bytes);
        ASSERT_TRUE(world_.List->Load_Space_Object_List(reader, "Maps/test.map"));
    }
};

// ---- IDs

TEST_F(Space_Object_List_Test, IssuesTheNextFreeIDAndKeepsTheOrder) {
    // Each case loads ships with the in_use IDs and the given last ID, and expects issued from the
    // next Add. For example, {1, 2, 5} with last 49999 wraps to 1, finds 1 and 2 taken, and issues
    // 3. {7, 49999} with last 49998 finds 49999 taken and wraps to 1.
    struct Case {
        std::vector<std::uint16_t> in_use;
        int last_id;
        std::uint16_t issued;
    };
    const Case cases[] = {
        {{}, 0, 1},
        {{1, 2, 4}, 2, 3},            // fills the gap, between 2 and 4
        {{}, 49999, 1},               // wraps
        {{1, 2, 5}, 49999, 3},        // wraps to the first free ID above
        {{7, 49999}, 49998, 1},
    };
    // Every case loads into the same world_. The load replaces the previous case's objects, which
    // is why the size check counts only this case's IDs plus the newcomer.
    for (const Case& c : cases) {
        std::vector<Section_Slot> slots;
        for (const auto id : c.in_use) slots.push_back({kShip, id});
        Load(Section_Bytes(static_cast<int>(slots.size()), c.last_id, 1000, 1000, {}, slots));
        EXPECT_EQ(world_.Add(kShip, 0, 0).Get_ID(), c.issued);
        // Last_ID moves to the ID just issued, and the next search starts from there.
        EXPECT_EQ(world_.List->Last_ID(), c.issued);
        auto ids = world_.IDs();
        // The order must hold even when a wrapped ID such as 3 lands between 2 and 5.
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        EXPECT_EQ(ids.size(), c.in_use.size() + 1);
    }
}

TEST_F(Space_Object_List_Test, FindByIDFindsEveryObjectAndNothingElse) {
    std::vector<std::uint16_t> ids;
    for (int i = 0; i < 300; ++i) ids.push_back(world_.Add(kShip, i, i).Get_ID());
    // Every third of the 300 ships is queued, so the purge frees 100 of them and leaves gaps
    // spread along the list.
    for (int i = 0; i < 300; i += 3) world_.List->Queue_Deletion(ids[static_cast<std::size_t>(i)]);
    world_.List->Purge_Deleted();
    for (int i = 0; i < 300; ++i) {
        const TSpace_Object* found = world_.List->Find_By_ID(ids[static_cast<std::size_t>(i)]);
        if (i % 3 == 0)
            EXPECT_EQ(found, nullptr);
        else
            ASSERT_TRUE(found && found->Get_ID() == ids[static_cast<std::size_t>(i)]);
    }
    // 0 and 50000 lie outside 1..49999, so neither may match an object.
    EXPECT_EQ(world_.List->Find_By_ID(0), nullptr);
    EXPECT_EQ(world_.List->Find_By_ID(50000), nullptr);
}

// After the wrap, an ID freed a moment ago is not handed to a newcomer while
// another is free: a torpedo still homing on the dead ship's ID must not find
// the explosion that took it.
TEST_F(Space_Object_List_Test, RecentlyFreedIDsAreNotReissuedAtOnce) {
    // One ship, ID 1, with last ID 49998. The first Add gets 49999. After 1 is purged, the next
    // search wraps to 1, skips it because the last purge freed it, and issues 2.
    Load(Section_Bytes(1, 49998, 1000, 1000, {}, {{kShip, 1}}));
    EXPECT_EQ(world_.Add(kShip, 0, 0).Get_ID(), 49999);
    world_.List->Queue_Deletion(1);
    world_.List->Purge_Deleted();
    EXPECT_EQ(world_.Add(kShip, 0, 0).Get_ID(), 2);
}

// Fills every ID from 1 to kLast_Object_ID with bolts. One more Add must throw Game_Error and
// leave the count unchanged, rather than loop in search of a free ID.
TEST_F(Space_Object_List_Test, AFullListRefusesAnotherObjectInsteadOfSearchingForever) {
    for (int i = 0; i < kLast_Object_ID; ++i) world_.Add(kBolt, 0, 0);
    ASSERT_EQ(world_.List->Count(), kLast_Object_ID);
    EXPECT_THROW(world_.Add(kBolt, 0, 0), Game_Error);
    EXPECT_EQ(world_.List->Count(), kLast_Object_ID);

    // The only free ID was freed just now; it is still issued rather than none.
    world_.List->Queue_Deletion(1234);
    world_.List->Purge_Deleted();
    // 1234 was freed by the last purge, yet it is the only free ID, so it is issued anyway. The
    // wrap test's model covers the same case in its second round.
    EXPECT_EQ(world_.Add(kBolt, 0, 0).Get_ID(), 1234);
}

// ---- The update pass

TEST_F(Space_Object_List_Test, UpdateAllUpdatesEveryObjectOnceEvenWhileObjectsSpawn) {
    // The seeded Game_Random gives the same pattern of spawns on every run.
    Game_Random spawning(99);
    std::map<const TTest_Object*, int> present_counts;
    int spawned = 0;
    // Each child gets a copy of this function as its On_Step, so children can spawn too. The
    // spawned counter caps the total at 200.
    std::function<void(TTest_Object&)> maybe_spawn = [&](TTest_Object&) {
        if (spawned < 200 && Random_Range(spawning, 1, 100) <= 30) {
            ++spawned;
            TTest_Object& child = world_.Add(spawning.Below(2) ? kShip : kBolt, 10, 10);
            child.On_Step = maybe_spawn;
        }
    };
    for (int i = 0; i < 50; ++i) world_.Add(kShip, i, i).On_Step = maybe_spawn;
    for (int pass = 0; pass < 5; ++pass) {
        // before records each object's update count ahead of the pass. An object spawned during
        // the pass is missing from it and must have exactly one update; every other object must
        // have exactly one more than before. So a newcomer is updated in the same pass that made
        // it.
        std::map<std::uint16_t, int> before;
        for (int i = 1; i <= world_.List->Count(); ++i) {
            auto* object = static_cast<TTest_Object*>(world_.List->Get_Object_At(i));
            before[object->Get_ID()] = object->Updates;
        }
        world_.List->Update_All(20);
        for (int i = 1; i <= world_.List->Count(); ++i) {
            auto* object = static_cast<TTest_Object*>(world_.List->Get_Object_At(i));
            const auto known = before.find(object->Get_ID());
            const int expected = (known == before.end() ? 0 : known->second) + 1;
            ASSERT_EQ(object->Updates, expected) << "object " << object->Get_ID() << " in pass " << pass;
        }
    }
    // More than 50 spawns shows that spawning mid-pass really happened.
    EXPECT_GT(spawned, 50);
}

// Once the IDs have wrapped round, newcomers join low in the order, between
// objects that stay; many of them in a row, with purges, a removal and a
// save between, must keep every rule: the ID issued, the order, the count,
// each object found at its slot, and a saved section without a hole.
TEST_F(Space_Object_List_Test, AfterTheWrapNewcomersJoinInOrderThroughPurgesRemovalsAndSaves) {
    const TScoped_Space_Object_Kind bolts(kBolt, Make_Test_Object<kBolt>);
    // Every third ID from 1 to 900 and the last 600 IDs are in use.
    std::vector<Section_Slot> slots;
    // 300 ships at 1, 4, ..., 898 and 600 at 49400..49999, with last ID 49999. Every newcomer
    // therefore wraps and fills a gap among the low IDs.
    for (std::uint16_t id = 1; id <= 900; id += 3) slots.push_back({kShip, id});
    for (int id = 49400; id <= 49999; ++id) slots.push_back({kShip, static_cast<std::uint16_t>(id)});
    Load(Section_Bytes(static_cast<int>(slots.size()), 49999, 1000, 1000, {}, slots));
    // Nothing is queued, so this purge frees nothing. By the model's rule it does not count as one
    // of the two recent purges.
    world_.List->Purge_Deleted();

    // The rule, kept aside: the next ID after the last that is neither in use
    // nor freed by one of the last two purges that freed anything.
    std::set<std::uint16_t> in_use;
    for (const Section_Slot& slot : slots) in_use.insert(slot.id);
    std::set<std::uint16_t> freed_last, freed_before;
    std::uint16_t last = 49999;
    // The model's next ID. Round 0 skips IDs in use and IDs freed by the last two purges that
    // freed anything. Round 1 allows the recently freed IDs when nothing else is free, and 0 means
    // every ID is in use. Tracing the start: from 49999, candidate 1 is in use and 2 is free, so
    // the first Add must get 2.
    const auto expected_next = [&] {
        for (int round = 0; round < 2; ++round) {
            std::uint16_t candidate = last;
            for (int tries = 0; tries < kLast_Object_ID; ++tries) {
                candidate = candidate >= kLast_Object_ID ? 1 : static_cast<std::uint16_t>(candidate + 1);
                if (in_use.count(candidate)) continue;
                if (round == 0 && (freed_last.count(candidate) || freed_before.count(candidate))) continue;
                return candidate;
            }
        }
        return std::uint16_t{0};
    };
    // After each step, checks that the IDs match the model in sorted order, that the count
    // matches, that every slot holds an object that Find_By_ID returns, and that probe IDs which
    // are not in use find nothing.
    const auto check = [&](const char* when) {
        const auto ids = world_.IDs();
        ASSERT_EQ(ids, std::vector<std::uint16_t>(in_use.begin(), in_use.end())) << when;
        ASSERT_EQ(world_.List->Count(), static_cast<int>(in_use.size())) << when;
        for (int i = 1; i <= world_.List->Count(); ++i) {
            const TSpace_Object* object = world_.List->Get_Object_At(i);
            ASSERT_NE(object, nullptr) << when << ": slot " << i;
            ASSERT_EQ(world_.List->Find_By_ID(object->Get_ID()), object) << when;
        }
        for (const std::uint16_t id : {std::uint16_t{2}, std::uint16_t{5}, std::uint16_t{49399}}) {
            if (!in_use.count(id)) {
                ASSERT_EQ(world_.List->Find_By_ID(id), nullptr) << when << ": " << id;
            }
        }
    };

    Game_Random choice(5);
    // 40 rounds of 30 adds make 1200 newcomers in all.
    for (int round = 0; round < 40; ++round) {
        for (int add = 0; add < 30; ++add) {
            const std::uint16_t expected = expected_next();
            ASSERT_EQ(world_.Add(kBolt, 0, 0).Get_ID(), expected) << "round " << round;
            in_use.insert(expected);
            last = expected;
        }
        check("after the adds");
        // Some of the objects go: a few queued for the purge, one now and then
        // taken out whole.
        std::vector<std::uint16_t> gone;
        for (const std::uint16_t id : in_use)
            if (Random_Range(choice, 1, 100) <= 15) gone.push_back(id);
        // On rounds 3, 10, 17, 24, 31 and 38, one object is taken out at once. It is dropped from
        // in_use and from gone, so the model does not treat it as recently freed and its ID may
        // come back on the next add.
        if (round % 7 == 3 && !gone.empty()) {
            // Remove_Object hands back ownership; the temporary returned here destroys the object
            // at the end of this statement.
            EXPECT_NE(world_.List->Remove_Object(gone.back()), nullptr);
            in_use.erase(gone.back());
            gone.pop_back();
            check("after a removal");
        }
        for (const std::uint16_t id : gone) world_.List->Queue_Deletion(id);
        // On rounds 4, 9, ..., 39 the list is saved while deletions are still queued. Another
        // world must load the same IDs and the same count, so queued objects are saved with the
        // rest.
        if (round % 5 == 4) {
            // Saved with newcomers waiting for the purge: read back whole.
            const auto bytes = Written_Bytes(
                [&](TValue_Writer& writer) { ASSERT_TRUE(world_.List->Save_Space_Object_List(writer)); });
            TTest_World other;
            auto reader = Reader_Of(bytes);
            ASSERT_TRUE(other.List->Load_Space_Object_List(reader, "Maps/test.map"));
            EXPECT_EQ(other.IDs(), world_.IDs());
            EXPECT_EQ(other.List->Count(), world_.List->Count());
        }
        world_.List->Purge_Deleted();
        // Only a purge that freed something shifts the model's history of freed IDs, as the rule
        // says.
        if (!gone.empty()) {
            freed_before = std::move(freed_last);
            freed_last = std::set<std::uint16_t>(gone.begin(), gone.end());
        }
        for (const std::uint16_t id : gone) in_use.erase(id);
        check("after the purge");
    }
}

// The pass updates each object when it is the lowest ID not yet updated:
// after the wrap, a newcomer placed below the object that made it is updated
// next, before the pass goes on; one taken out mid-pass leaves the rest
// updated once each.
TEST_F(Space_Object_List_Test, UpdateAllTakesTheLowestIDNotYetUpdatedNext) {
    // 100 ships at 1, 5, ..., 397 and 200 at 49000..49995, with last ID 49999. Bolts spawned
    // during a pass wrap and take low IDs, below the objects that spawned them.
    std::vector<Section_Slot> slots;
    for (std::uint16_t id = 1; id <= 400; id += 4) slots.push_back({kShip, id});
    for (int id = 49000; id <= 49999; id += 5) slots.push_back({kShip, static_cast<std::uint16_t>(id)});
    Load(Section_Bytes(static_cast<int>(slots.size()), 49999, 1000, 1000, {}, slots));
    world_.List->Purge_Deleted();

    Game_Random spawning(11);
    std::vector<std::unique_ptr<TSpace_Object>> taken_out;
    int spawned = 0, out_of_order = 0;
    // At each update, counts every present object with a lower ID that this pass has not yet
    // updated. Then a roll of 1..25 spawns a bolt with the same step. A roll of 26..27, while more
    // than 10 objects remain, takes out another object at random, never the one being updated.
    std::function<void(TTest_Object&)> step = [&](TTest_Object& self) {
        for (int i = 1; i <= world_.List->Count(); ++i) {
            const TSpace_Object* other = world_.List->Get_Object_At(i);
            if (other && other->Get_ID() < self.Get_ID() && !world_.List->Updated_This_Pass(*other)) ++out_of_order;
        }
        const int roll = Random_Range(spawning, 1, 100);
        if (roll <= 25) {
            ++spawned;
            world_.Add(kBolt, 0, 0).On_Step = step;
        } else if (roll <= 27 && world_.List->Count() > 10) {
            // Another object is taken out of the system under the pass.
            const TSpace_Object* other = world_.List->Get_Object_At(Random_Range(spawning, 1, world_.List->Count()));
            // taken_out keeps each removed object alive, so none is destroyed during the pass. The
            // null check skips an empty slot.
            if (other && other != &self) taken_out.push_back(world_.List->Remove_Object(other->Get_ID()));
        }
    };
    for (int i = 1; i <= world_.List->Count(); ++i)
        static_cast<TTest_Object*>(world_.List->Get_Object_At(i))->On_Step = step;
    for (int pass = 0; pass < 6; ++pass) {
        std::map<std::uint16_t, int> before;
        for (int i = 1; i <= world_.List->Count(); ++i) {
            auto* object = static_cast<TTest_Object*>(world_.List->Get_Object_At(i));
            before[object->Get_ID()] = object->Updates;
        }
        world_.List->Update_All(20);
        for (int i = 1; i <= world_.List->Count(); ++i) {
            auto* object = static_cast<TTest_Object*>(world_.List->Get_Object_At(i));
            const auto known = before.find(object->Get_ID());
            ASSERT_EQ(object->Updates, (known == before.end() ? 0 : known->second) + 1) << object->Get_ID();
        }
        world_.List->Purge_Deleted();
    }
    // Zero means the pass always reached the lowest ID still waiting, newcomers included.
    EXPECT_EQ(out_of_order, 0);
    EXPECT_GT(spawned, 100);
    EXPECT_FALSE(taken_out.empty());
}

// ---- Deletion

TEST_F(Space_Object_List_Test, PurgeFreesEachQueuedObjectOnceAndSkipsUnknownIDs) {
    // a is queued twice and 777 belongs to no object. The purge must destroy a and b once each,
    // skip 777, and leave the queue empty.
    int destroyed = 0;
    TTest_Object& a = world_.Add(kShip, 0, 0);
    TTest_Object& b = world_.Add(kShip, 0, 0);
    world_.Add(kShip, 0, 0);
    a.On_Destroy = b.On_Destroy = [&](TTest_Object&) { ++destroyed; };
    const std::uint16_t a_id = a.Get_ID(), b_id = b.Get_ID();
    world_.List->Queue_Deletion(a_id);
    world_.List->Queue_Deletion(777);
    world_.List->Queue_Deletion(a_id);
    world_.List->Queue_Deletion(b_id);
    world_.List->Purge_Deleted();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(world_.List->Count(), 1);
    EXPECT_EQ(world_.List->Deletion_Queue().Count(), 0);
}

// A destructor that queues another object (a mine taking its lights with it)
// must not lose that deletion, and a purge started inside a purge does nothing.
TEST_F(Space_Object_List_Test, IDsQueuedDuringAPurgeWaitForTheNextOne) {
    // first's destructor queues second and calls Purge_Deleted inside the running purge. That
    // inner call returns without acting, and second stays queued after the outer purge ends.
    TTest_Object& first = world_.Add(kShip, 0, 0);
    TTest_Object& second = world_.Add(kShip, 0, 0);
    const std::uint16_t second_id = second.Get_ID();
    bool second_gone = false;
    second.On_Destroy = [&](TTest_Object&) { second_gone = true; };
    first.On_Destroy = [&](TTest_Object&) {
        world_.List->Queue_Deletion(second_id);
        world_.List->Purge_Deleted();  // nested: returns at once
    };
    world_.List->Queue_Deletion(first.Get_ID());
    world_.List->Purge_Deleted();
    EXPECT_FALSE(second_gone);
    ASSERT_EQ(world_.List->Deletion_Queue().Count(), 1);
    EXPECT_EQ(world_.List->Deletion_Queue().Get_Item(1), second_id);
    // This second purge finds second_id still queued and destroys it, leaving the list empty.
    world_.List->Purge_Deleted();
    EXPECT_TRUE(second_gone);
    EXPECT_EQ(world_.List->Count(), 0);
}

// 100 cargo objects and 20 others. Purge_Cargo must keep all 20 others, and the test accepts
// between 6 and 39 cargo objects left.
TEST_F(Space_Object_List_Test, PurgeCargoTakesOnlyCargoAndLeavesSome) {
    for (int i = 0; i < 100; ++i) world_.Add(kCargo, i, 0);
    for (int i = 0; i < 20; ++i) world_.Add(i % 2 ? kShip : kPlanet, i, 0);
    world_.List->Purge_Cargo();
    int cargo = 0, other = 0;
    for (int i = 1; i <= world_.List->Count(); ++i)
        (world_.List->Get_Object_At(i)->Get_Kind() == kCargo ? cargo : other) += 1;
    EXPECT_EQ(other, 20);
    EXPECT_GT(cargo, 5);
    EXPECT_LT(cargo, 40);
}

TEST_F(Space_Object_List_Test, RemoveFlagDrivesShipIDsAndPurgeRemoved) {
    TTest_Object& kept = world_.Add(kShip, 0, 0);
    TTest_Object& temporary = world_.Add(kShip, 0, 0);
    world_.Add(kPlanet, 0, 0);
    // Flagging marks the object and does not remove it: Get_Ship_IDs skips it and Purge_Removed
    // takes it out.
    temporary.Set_Remove_Flag(true);
    TWordList ids;
    ids.Add(999);
    // ids starts holding 999, and afterwards must hold only the kept ship. So the call empties ids
    // first and lists neither flagged ships nor planets.
    world_.List->Get_Ship_IDs(ids);
    ASSERT_EQ(ids.Count(), 1);
    EXPECT_EQ(ids.Get_Item(1), kept.Get_ID());
    world_.List->Purge_Removed();
    EXPECT_EQ(world_.List->Count(), 2);
}

// Find_By_Name ignores case but needs the whole name, so "Station" finds nothing. Ship_Name_In_Use
// is case-sensitive. Find_Ship_By_Number considers ships only.
TEST_F(Space_Object_List_Test, LookUpsByNameNumberAndShipName) {
    TTest_Object& ship = world_.Add(kShip, 0, 0);
    ship.Set_Object_Name("Station Alpha");
    ship.Ship_Number = 77;
    ship.Ship_Name = "Kestrel";
    TTest_Object& planet = world_.Add(kPlanet, 0, 0);
    planet.Ship_Number = 78;  // not a ship: never found by number

    EXPECT_EQ(world_.List->Find_By_Name("STATION alpha"), &ship);
    EXPECT_EQ(world_.List->Find_By_Name("Station"), nullptr);
    EXPECT_EQ(world_.List->Find_Ship_By_Number(77), &ship);
    EXPECT_EQ(world_.List->Find_Ship_By_Number(78), nullptr);
    EXPECT_TRUE(world_.List->Ship_Name_In_Use("Kestrel"));
    EXPECT_FALSE(world_.List->Ship_Name_In_Use("kestrel"));
    world_.List->Queue_Deletion(ship.Get_ID());
    // The ship is only queued and not yet purged, yet its name already counts as free.
    EXPECT_FALSE(world_.List->Ship_Name_In_Use("Kestrel"));
}

TEST_F(Space_Object_List_Test, RemoveObjectHandsTheObjectBackAlive) {
    world_.Add(kShip, 0, 0);
    TTest_Object& player = world_.Add(kShip, 5, 5);
    world_.Add(kShip, 0, 0);
    const std::uint16_t id = player.Get_ID();
    // The same live object comes back with ownership. A second removal of that ID finds nothing
    // and returns null.
    auto taken = world_.List->Remove_Object(id);
    ASSERT_EQ(taken.get(), &player);
    EXPECT_EQ(world_.List->Count(), 2);
    EXPECT_EQ(world_.List->Find_By_ID(id), nullptr);
    EXPECT_EQ(world_.List->Remove_Object(id), nullptr);
}

// An object carries the number of the pass that updated it; one moved to
// another system (the player's ship at a warp point) must not look updated
// there because the other list's passes happen to have reached that number.
TEST_F(Space_Object_List_Test, AnObjectMovedToAnotherSystemIsUpdatedByThatSystemsFirstPass) {
    // The object is updated once in its own system and then handed to another list via Add_Object.
    // That list's first pass must update it again.
    TTest_Object& traveller = world_.Add(kShip, 5, 5);
    world_.List->Update_All(20);
    ASSERT_EQ(traveller.Updates, 1);
    TTest_World other;
    other.List->Add_Object(world_.List->Remove_Object(traveller.Get_ID()));
    other.List->Update_All(20);
    EXPECT_EQ(traveller.Updates, 2);
    EXPECT_TRUE(other.List->Updated_This_Pass(traveller));
}

// The grid is rebuilt from the solid objects present: a purged ship leaves
// it, a newcomer joins it, a shot never enters it.
TEST_F(Space_Object_List_Test, TheGridHoldsTheSolidObjectsPresentAtItsRebuild) {
    // A ship is kept, a ship is purged before the rebuild, a bolt never enters the grid, and a
    // planet added after the purge does enter it. A cell word of 0 means an empty cell.
    const std::uint16_t kept = world_.Add(kShip, 100, 100).Get_ID();
    const std::uint16_t gone = world_.Add(kShip, 200, 200).Get_ID();
    world_.Add(kBolt, 300, 300);
    world_.List->Queue_Deletion(gone);
    world_.List->Purge_Deleted();
    const std::uint16_t planet = world_.Add(kPlanet, 400, 400).Get_ID();
    world_.List->Rebuild_Grid();
    const auto word_at = [&](double x, double y) {
        return world_.List->Grid().Cell_Word(TCollision_Grid::Cell_Coordinate(x), TCollision_Grid::Cell_Coordinate(y));
    };
    EXPECT_EQ(word_at(100, 100), kept);
    EXPECT_EQ(word_at(200, 200), 0);
    EXPECT_EQ(word_at(300, 300), 0);
    EXPECT_EQ(word_at(400, 400), planet);
}

TEST_F(Space_Object_List_Test, RandomPlanetAndWarpPointChooseAmongTheirKind) {
    // With no planet present there is nothing to choose.
    EXPECT_EQ(world_.List->Random_Planet(), nullptr);
    world_.Add(kShip, 0, 0);
    std::set<const TSpace_Object*> planets;
    for (int i = 0; i < 3; ++i) planets.insert(&world_.Add(kPlanet, 0, 0));
    TScoped_Space_Object_Kind warp(kWarp_Point, Make_Test_Object<kWarp_Point>);
    const TTest_Object& warp_point = world_.Add(kWarp_Point, 0, 0);
    std::set<const TSpace_Object*> chosen;
    // Sixty draws are expected to reach all three planets and never the ship or the warp point.
    for (int i = 0; i < 60; ++i) chosen.insert(world_.List->Random_Planet());
    EXPECT_EQ(chosen, planets);
    EXPECT_EQ(world_.List->Random_Warp_Point(), &warp_point);
}

// ---- The object section

TEST_F(Space_Object_List_Test, SectionWithEmptySlotsAndAQueueRoundTripsByteForByte) {
    // Count 5 counts the two empty slots. The queue {9, 3, 9} names 9 twice and 3, which belongs
    // to no object. The test expects the saved bytes to match exactly, so the queue is kept
    // exactly as written.
    const auto bytes =
        Section_Bytes(5, 12, 2000, 1500, {9, 3, 9}, {{kShip, 2}, {0, 0}, {kPlanet, 5}, {0, 0}, {kCargo, 9}});
    Load(bytes);
    EXPECT_EQ(world_.List->Count(), 5);
    EXPECT_EQ(world_.List->Get_Object_At(2), nullptr);
    EXPECT_EQ(world_.List->Get_Object_At(4), nullptr);
    EXPECT_EQ(world_.List->Width(), 2000);
    // The test expects a width of 2000 to give 400 grid cells across.
    EXPECT_EQ(world_.List->Grid().Cells_Across(), 400);
    EXPECT_EQ(world_.List->Map_Path(), "Maps/test.map");
    EXPECT_EQ(world_.List->Deletion_Queue().Count(), 3);
    ASSERT_FALSE(world_.View.Light_Directions.empty());
    EXPECT_EQ(world_.View.Light_Directions.back().X, 1000.0);

    const auto again =
        Written_Bytes([&](TValue_Writer& writer) { ASSERT_TRUE(world_.List->Save_Space_Object_List(writer)); });
    EXPECT_EQ(again, bytes);

    // Every object is found although slots are empty; a newcomer goes in order.
    for (const std::uint16_t id : {2, 5, 9}) ASSERT_NE(world_.List->Find_By_ID(id), nullptr) << id;
    EXPECT_EQ(world_.List->Find_By_ID(4), nullptr);
    // The section's last ID is 12, so the newcomer gets 13 and joins at slot 6, after the five
    // slots that include the holes.
    EXPECT_EQ(world_.Add(kShip, 0, 0).Get_ID(), 13);
    EXPECT_EQ(world_.List->Find_By_ID(13), world_.List->Get_Object_At(6));

    // The queued deletion survives the save and is carried out by the next purge.
    world_.List->Purge_Deleted();
    EXPECT_EQ(world_.List->Find_By_ID(9), nullptr);
    EXPECT_EQ(world_.List->Find_By_ID(3), nullptr);
    EXPECT_EQ(world_.IDs(), (std::vector<std::uint16_t>{2, 5, 13}));
}

// Each case loads into a world that already holds one ship. The load must throw Game_Error with a
// message naming the failing record or value. Afterwards the world must still hold only its ship,
// and Map_Path must still be empty.
TEST_F(Space_Object_List_Test, ADamagedSectionFailsNamingTheRecordAndLeavesTheListAsItWas) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message_part;
    };
    const std::vector<Section_Slot> good = {{kShip, 2}, {kPlanet, 5}};
    auto truncated = Section_Bytes(2, 5, 1000, 1000, {}, good);
    // Cutting the last 3 bytes breaks the planet's record, the second of two.
    truncated.resize(truncated.size() - 3);
    const Case cases[] = {
        {"unknown kind", Section_Bytes(2, 5, 1000, 1000, {}, {{kShip, 2}, {42, 5}}), "record 2 of 2"},
        {"kind not made yet", Section_Bytes(2, 5, 1000, 1000, {}, {{kShip, 2}, {kBolt, 5}}), "TBolt"},
        {"count beyond the records", Section_Bytes(3, 5, 1000, 1000, {}, good), "record 3 of 3"},
        {"truncated record", truncated, "record 2 of 2 (TPlanet)"},
        {"too many objects", Section_Bytes(50000, 5, 1000, 1000, {}, good), "more than 49999"},
        {"last ID out of range", Section_Bytes(2, 50000, 1000, 1000, {}, good), "last ID"},
        {"no width", Section_Bytes(2, 5, 0, 1000, {}, good), "system size"},
        {"huge system", Section_Bytes(2, 5, 2000000000, 2000000000, {}, good), "system size"},
        {"IDs out of order", Section_Bytes(2, 5, 1000, 1000, {}, {{kShip, 5}, {kPlanet, 2}}), "does not follow"},
        {"ID zero", Section_Bytes(1, 5, 1000, 1000, {}, {{kShip, 0}}), "outside 1..49999"},
    };
    for (const Case& c : cases) {
        TTest_World world;
        TTest_Object& kept = world.Add(kShip, 1, 1);
        auto reader = Reader_Of(c.bytes);
        try {
            // Every case is expected to throw, so reaching ADD_FAILURE means the section was
            // accepted.
            world.List->Load_Space_Object_List(reader, "bad.map");
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const Game_Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos)
                << c.name << ": " << error.what();
        }
        EXPECT_EQ(world.List->Count(), 1) << c.name;
        EXPECT_EQ(world.List->Find_By_ID(kept.Get_ID()), &kept) << c.name;
        EXPECT_EQ(world.List->Map_Path(), "") << c.name;
    }
}

// The category query keeps to the list's ID order and its cap of 100 while
// objects join, go, and take IDs again from the bottom after the IDs wrap;
// a ship is found by the category it has now, set after it joined.
TEST(Space_Object_List_Categories, QueryAnswersAsAScanOfTheWholeList) {
    TTest_World world;
    // The reference answer walks the slots in order and stops at kGrid_Around_Limit IDs. It keeps
    // each object whose category lies in 1..kCategory_Count, whose bit is set in the mask and
    // which is within range. An empty slot counts as category 0 and is skipped.
    const auto scan = [&](const TSpace_Object& me, const Category_Mask& mask, double range) {
        std::vector<std::uint16_t> ids;
        for (int i = 1; i <= world.List->Count() && ids.size() < kGrid_Around_Limit; ++i) {
            const TSpace_Object* object = world.List->Get_Object_At(i);
            const int category = object ? object->Get_Category() : 0;
            if (category >= 1 && category <= kCategory_Count && mask[static_cast<std::size_t>(category - 1)] &&
                object->Distance_To_Point(me.Position()) <= range)
                ids.push_back(object->Get_ID());
        }
        return ids;
    };
    const auto mask_of = [](std::initializer_list<int> categories) {
        Category_Mask mask{};
        for (const int c : categories) mask[static_cast<std::size_t>(c - 1)] = 1;
        return mask;
    };
    // The masks are: category 3 alone, which only the re-categorised ships have; ships; bolts; a
    // mixture; and every category. With range 1e9 the whole system is in range.
    const Category_Mask masks[] = {mask_of({3}), mask_of({kShip}), mask_of({kBolt}), mask_of({3, kBolt, kCargo}),
                                   mask_of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})};
    const std::uint8_t kinds[] = {kShip, kBolt, kCargo, kPlanet, kShip, kBolt};
    int made = 0;
    const auto add_some = [&](int count) {
        for (int i = 0; i < count; ++i, ++made) {
            // Kinds cycle through six, and positions spread over 100..399 on both axes.
            TTest_Object& object = world.Add(kinds[made % 6], 100 + (made * 37) % 300, 100 + (made * 53) % 300);
            // This sets the category after the object has joined, so the query must see the
            // category as it is now.
            if (object.Kind == kShip && made % 4 == 0) object.Category = 3;  // a fighter by now
        }
    };
    // Added before add_some, so me takes the first ID.
    const TTest_Object& me = world.Add(kShip, 250, 250);
    const auto expect_alike = [&](const char* phase) {
        SCOPED_TRACE(phase);
        for (const Category_Mask& mask : masks)
            for (const double range : {60.0, 1e9}) {
                std::uint16_t ids[kGrid_Around_Limit];
                // Starting at -1 makes a count the query never sets show up as a mismatch.
                int count = -1;
                world.List->Find_Objects_By_Category(me, mask, range, ids, count);
                EXPECT_EQ(std::vector<std::uint16_t>(ids, ids + count), scan(me, mask, range));
            }
    };
    add_some(400);
    expect_alike("first objects, more than 100 of some categories");

    // Frees every third ID from 3 to 399, then takes out ID 5 outright; the returned object is
    // dropped.
    for (std::uint16_t id = 3; id < 400; id += 3) world.List->Queue_Deletion(id);
    world.List->Purge_Deleted();
    world.List->Remove_Object(5);
    expect_alike("after a purge and a removal");

    // Objects come and go until the IDs wrap: the newcomers take the freed
    // IDs among the old ones.
    while (world.List->Last_ID() + 1000 <= kLast_Object_ID - 300) {
        const std::uint16_t first = static_cast<std::uint16_t>(world.List->Last_ID() + 1);
        add_some(1000);
        for (std::uint16_t id = first; id <= world.List->Last_ID(); ++id) world.List->Queue_Deletion(id);
        world.List->Purge_Deleted();
    }
    add_some(1500);
    // A Last_ID below 2000 confirms that the IDs did wrap.
    ASSERT_LT(world.List->Last_ID(), 2000);
    expect_alike("after the IDs wrapped");
}

}  // namespace
}  // namespace vantorex
