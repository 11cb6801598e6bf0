// The category query reads the objects near it through the list's range
// index: it must answer what a walk up the whole list answers, the same IDs
// in the same order, at most 100, whatever the objects did since the index
// took them in.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "space/space_object_list.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TTest_Object;
using testing::TTest_World;

constexpr std::uint8_t kShip = 4, kTorpedo = 5, kBolt = 10, kCargo = 11;

// The walk of the list the query stands for.
std::vector<std::uint16_t> Scan(const TSpace_Object_List& list, const D3DVECTOR& at, const Category_Mask& mask,
                                double range) {
    std::vector<std::uint16_t> ids;
    for (int i = 1; i <= list.Count() && ids.size() < kGrid_Around_Limit; ++i) {
        const TSpace_Object* object = list.Get_Object_At(i);
        const int category = object ? object->Get_Category() : 0;
        if (category >= 1 && category <= kCategory_Count && mask[static_cast<std::size_t>(category - 1)] &&
            object->Distance_To_Point(at) <= range)
            ids.push_back(object->Get_ID());
    }
    return ids;
}

Category_Mask Mask_Of(std::initializer_list<int> categories) {
    Category_Mask mask{};
    for (const int c : categories) mask[static_cast<std::size_t>(c - 1)] = 1;
    return mask;
}

std::vector<std::uint16_t> Query(const TSpace_Object_List& list, const TSpace_Object& from, const Category_Mask& mask,
                                 double range) {
    std::uint16_t ids[kGrid_Around_Limit];
    int count = -1;
    list.Find_Objects_By_Category(from, mask, range, ids, count);
    return {ids, ids + count};
}

// Placements round the query points: on the squares' borders (multiples of
// 64), exactly at the range and just past it, below zero and past the
// system's edge, above the plane, and a crowd of more than 100 in reach.
struct TPlacement {
    std::uint8_t kind;
    double x, y, z;
};

std::vector<TPlacement> Placements() {
    std::vector<TPlacement> placed = {
        {kShip, 64, 64, 0},       {kShip, 128, 0, 0},        {kBolt, 0, 0, 0},         {kTorpedo, 63.999, 64, 0},
        {kShip, 260, 200, 0},     {kShip, 260.0001, 200, 0}, {kTorpedo, 200, 140, 0},  {kCargo, 200, 139.999, 0},
        {kShip, -10, -10, 0},     {kTorpedo, -200, 30, 0},   {kShip, 5, -64, 0},       {kShip, 1100, 990, 0},
        {kTorpedo, 990, 1300, 0}, {kShip, 200, 200, 60},     {kShip, 200, 200, 60.5},  {kBolt, 256, 256, 0},
    };
    for (int i = 0; i < 160; ++i)
        placed.push_back({i % 3 == 0 ? kTorpedo : kShip, 480 + (i % 16) * 3.0, 480 + (i / 16) * 3.0, 0});
    return placed;
}

struct TQuery {
    const char* what;
    double x, y, range;
};

// Query points with ranges of a few squares (the index answers) and one as
// wide as the system (the walk in ID order answers).
constexpr TQuery kQueries[] = {
    {"at a square's corner", 64, 64, 70},      {"range edge", 200, 200, 60},         {"below zero", 0, 0, 100},
    {"past the far edge", 1000, 1000, 320},    {"more than 100 in reach", 500, 500, 90},
    {"the whole system", 500, 500, 1e9},
};

const Category_Mask kMasks[] = {Mask_Of({kShip}),          Mask_Of({kTorpedo}),       Mask_Of({3}),
                                Mask_Of({kShip, kTorpedo}), Mask_Of({kBolt, kCargo}), Mask_Of({})};

class Category_Range : public ::testing::Test {
protected:
    // The query from a probe standing at each point, every mask, against
    // the walk.
    void Expect_Alike(const std::string& phase) {
        for (const TQuery& q : kQueries) {
            probe_.Set_Position(q.x, q.y, 0.0);
            for (std::size_t m = 0; m < std::size(kMasks); ++m)
                EXPECT_EQ(Query(*world_.List, probe_, kMasks[m], q.range),
                          Scan(*world_.List, probe_.Position(), kMasks[m], q.range))
                    << phase << ", " << q.what << ", mask " << m;
        }
    }

    // Declared first so that it outlives the objects of its context that
    // the list below holds.
    TTest_World other_;
    TTest_World world_;
    TTest_Object& probe_ = world_.Add(kCargo, 0, 0);
    std::vector<TTest_Object*> placed_;
};

TEST_F(Category_Range, AnswersAsTheWalkWhileObjectsMoveComeAndGo) {
    for (const TPlacement& p : Placements()) {
        TTest_Object& object = world_.Add(p.kind, p.x, p.y);
        object.Set_Position(p.x, p.y, p.z);
        placed_.push_back(&object);
    }
    Expect_Alike("as placed");

    // Ships change category (fighters), objects cross squares, leave the
    // system and come back, all after the index took them in.
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        TTest_Object& object = *placed_[i];
        if (object.Kind == kShip && i % 4 == 0) object.Category = 3;
        const D3DVECTOR& p = object.Position();
        if (i % 3 == 0) object.Set_Position(p.x + 64.0, p.y - 1.0, p.z);
        if (i % 7 == 0) object.Set_Position(-p.x, p.y, p.z);
    }
    Expect_Alike("after moves");

    // Objects go (a purge and a removal) and others take their IDs, among
    // them objects whose moves this list never hears of: one of a context
    // of its own, one of another list's.
    for (std::size_t i = 0; i < placed_.size(); i += 5) world_.List->Queue_Deletion(placed_[i]->Get_ID());
    world_.List->Purge_Deleted();
    std::unique_ptr<TSpace_Object> removed = world_.List->Remove_Object(placed_[1]->Get_ID());
    std::vector<TTest_Object*> newcomers;
    for (int i = 0; i < 30; ++i) {
        auto stranger = std::make_unique<TTest_Object>(i % 2 ? kShip : kTorpedo, &other_.Context);
        stranger->Set_Position(470 + i, 520 - i, 0);
        TTest_Object& kept = *stranger;
        world_.List->Add_Object(std::move(stranger));
        kept.Set_Position(480 + i, 500, 0);  // told to the other list, not this one
        newcomers.push_back(&world_.Add(i % 2 ? kTorpedo : kShip, 200 + i, 200 - i));
    }
    Expect_Alike("after goings and strangers");

    // Objects the index took in as they joined, and the one taken out and
    // brought back, tell the list of their moves as the others do.
    TSpace_Object& back = *removed;
    world_.List->Add_Object(std::move(removed));
    back.Set_Position(130, 70, 0);
    for (TTest_Object* newcomer : newcomers) {
        const D3DVECTOR& p = newcomer->Position();
        newcomer->Set_Position(p.x + 150.0, p.y + 100.0, p.z);
    }
    Expect_Alike("after the newcomers moved");

    // A system of another size keeps what the index holds.
    world_.List->Setup_Grid(2000, 700);
    Expect_Alike("after the system was sized again");
}

// Nothing lies within a range that is no number or below zero, nor does an
// object whose place is no number; an infinite range reaches all the rest.
TEST_F(Category_Range, RangesAndPlacesThatAreNoNumber) {
    world_.Add(kShip, 10, 10);
    TTest_Object& lost = world_.Add(kShip, 20, 20);
    lost.Set_Position(std::nan(""), 20, 0);
    probe_.Set_Position(10, 10, 0);
    const Category_Mask ships = Mask_Of({kShip});
    for (const double range : {std::nan(""), -1.0, 0.0, 5.0, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(Query(*world_.List, probe_, ships, range), Scan(*world_.List, probe_.Position(), ships, range))
            << range;
    EXPECT_EQ(Query(*world_.List, probe_, ships, 0.0), std::vector<std::uint16_t>{2});
}

}  // namespace
}  // namespace vantorex
