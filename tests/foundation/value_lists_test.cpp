/*
 * Runs the same typed tests over the four value lists, which share growth, range checks and zero
 * filling but not every operation, then checks what only some of them offer. Items are read
 * 1-based with Get_Item while Add answers a 0-based slot. Each refused call must raise EListError
 * with the message Invalid Index and leave count, items and capacity as they were.
 */
#include "foundation/value_lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantorex {
namespace {

// Widens every item to long long so lists of all four element types compare against one vector
// type; only places 1 to Count are read.
template <typename List>
std::vector<long long> Contents(const List& list) {
    std::vector<long long> values;
    for (int i = 1; i <= list.Count(); ++i) values.push_back(list.Get_Item(i));
    return values;
}

// Runs the action, expects "Invalid Index", and checks that the list did not change.
template <typename List, typename Action>
void Expect_Refused(List& list, Action action) {
    // The snapshot is taken first so the checks after the catch can show that a refused call
    // changed nothing; an exception of another type escapes and fails the test.
    const auto before = Contents(list);
    const int capacity = list.Capacity();
    try {
        action(list);
        ADD_FAILURE() << "no error raised";
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "Invalid Index");
    }
    EXPECT_EQ(Contents(list), before);
    EXPECT_EQ(list.Capacity(), capacity);
}

// These concepts find at compile time which lists have Index_Of, Delete and Set_Item, so the
// shared tests skip what a list lacks through if constexpr instead of failing to compile.
template <typename List>
concept Has_Index_Of = requires(List l) { l.Index_Of(1); };
template <typename List>
concept Has_Delete_And_Set = requires(List l) {
    l.Delete(1);
    l.Set_Item(1, 1);
};

template <typename List>
class Value_List_Test : public ::testing::Test {};

using List_Types = ::testing::Types<TWordList, TbyteList, TLongintList, TDWordList>;
TYPED_TEST_SUITE(Value_List_Test, List_Types);

TYPED_TEST(Value_List_Test, AddAnswersZeroBasedSlotAndGrowsInSteps) {
    TypeParam list;
    EXPECT_EQ(list.Capacity(), 0);
    std::vector<int> capacities;
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(list.Add(static_cast<typename TypeParam::value_type>(i + 1)), i);
        // A capacity is recorded only when it changes, so 49 adds give the six steps listed below;
        // the 49th add is what moves 48 to 64.
        if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{4, 8, 16, 32, 48, 64}));
    EXPECT_EQ(list.Get_Item(1), 1);
    EXPECT_EQ(list.Get_Item(49), 49);
}

TYPED_TEST(Value_List_Test, AddStopsAtLargestMultipleOfSixteen) {
    TypeParam list;
    // Adds stop at the largest multiple of 16 not above Largest_Capacity, for example 96 if that
    // were 100.
    const int limit = TypeParam::Largest_Capacity / 16 * 16;
    for (int i = 0; i < limit; ++i) list.Add(1);
    EXPECT_EQ(list.Count(), limit);
    Expect_Refused(list, [](TypeParam& l) { l.Add(2); });
}

TYPED_TEST(Value_List_Test, BadPositionsAndSizesChangeNothing) {
    TypeParam list;
    list.Add(7);
    list.Add(8);
    Expect_Refused(list, [](TypeParam& l) { (void)l.Get_Item(0); });
    Expect_Refused(list, [](TypeParam& l) { (void)l.Get_Item(3); });
    // Capacity 1 is below the two items held, so shrinking that far is refused.
    Expect_Refused(list, [](TypeParam& l) { l.Set_Capacity(1); });
    Expect_Refused(list, [](TypeParam& l) { l.Set_Capacity(TypeParam::Largest_Capacity + 1); });
    Expect_Refused(list, [](TypeParam& l) { l.Set_Count(-1); });
    Expect_Refused(list, [](TypeParam& l) { l.Set_Count(TypeParam::Largest_Capacity + 1); });
    if constexpr (Has_Delete_And_Set<TypeParam>) {
        Expect_Refused(list, [](TypeParam& l) { l.Delete(0); });
        Expect_Refused(list, [](TypeParam& l) { l.Delete(3); });
        Expect_Refused(list, [](TypeParam& l) { l.Set_Item(3, 1); });
    }
}

TYPED_TEST(Value_List_Test, SetCountZeroFillsEvenAfterShrinking) {
    TypeParam list;
    list.Set_Count(10);
    EXPECT_EQ(Contents(list), std::vector<long long>(10, 0));
    for (int i = 0; i < 10; ++i) list.Add(5);  // fills places 11 .. 20
    list.Set_Count(12);
    list.Set_Count(20);  // the old fives beyond 12 must not come back
    auto expected = std::vector<long long>(10, 0);
    expected.insert(expected.end(), {5, 5});
    expected.insert(expected.end(), 8, 0);
    EXPECT_EQ(Contents(list), expected);
    // Growing the count to the limit pulls capacity up to exactly Largest_Capacity, not to a step
    // past it.
    list.Set_Count(TypeParam::Largest_Capacity);
    EXPECT_EQ(list.Capacity(), TypeParam::Largest_Capacity);
}

TYPED_TEST(Value_List_Test, SetCapacityKeepsValuesAndClearFrees) {
    TypeParam list;
    list.Add(3);
    list.Add(4);
    list.Set_Capacity(100);
    EXPECT_EQ(list.Capacity(), 100);
    // Capacity 2 equals the count, the smallest allowed, so both values stay.
    list.Set_Capacity(2);
    EXPECT_EQ(Contents(list), (std::vector<long long>{3, 4}));
    EXPECT_EQ(list.Add(5), 2);  // grows from 2 by 4
    EXPECT_EQ(list.Capacity(), 6);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(Value_Lists, DeleteMovesLaterValuesDownAndKeepsCapacity) {
    TWordList list;
    for (int v : {10, 20, 30}) list.Add(static_cast<std::uint16_t>(v));
    list.Delete(1);
    EXPECT_EQ(Contents(list), (std::vector<long long>{20, 30}));
    EXPECT_EQ(list.Capacity(), 4);
    list.Set_Item(2, 99);
    list.Delete(2);
    list.Set_Count(2);  // the deleted place reads as 0, not as a stale 99
    EXPECT_EQ(Contents(list), (std::vector<long long>{20, 0}));
}

TEST(Value_Lists, IndexOfFindsFirstOrMinusOne) {
    TWordList list;
    for (int v : {5, 9, 5}) list.Add(static_cast<std::uint16_t>(v));
    // Index_Of answers the 1-based place of the first match, so 5, held at places 1 and 3, gives
    // 1.
    EXPECT_EQ(list.Index_Of(5), 1);
    EXPECT_EQ(list.Index_Of(9), 2);
    EXPECT_EQ(list.Index_Of(7), -1);
    list.Set_Count(1);
    EXPECT_EQ(list.Index_Of(9), -1);  // values past the count are not found
}

TEST(Value_Lists, ElementTypesAndOperationsPerList) {
    TLongintList longs;
    longs.Add(-5);
    EXPECT_EQ(longs.Get_Item(1), -5);
    TDWordList dwords;
    // 0xFFFFFFFF comes back whole, so DWord items keep all 32 bits unsigned.
    dwords.Add(0xFFFFFFFFu);
    EXPECT_EQ(dwords.Get_Item(1), 0xFFFFFFFFu);
    static_assert(Has_Index_Of<TWordList> && Has_Delete_And_Set<TWordList>);
    static_assert(!Has_Index_Of<TbyteList> && Has_Delete_And_Set<TbyteList>);
    static_assert(!Has_Index_Of<TLongintList> && Has_Delete_And_Set<TLongintList>);
    static_assert(!Has_Index_Of<TDWordList> && !Has_Delete_And_Set<TDWordList>);
}

}  // namespace
}  // namespace vantorex
