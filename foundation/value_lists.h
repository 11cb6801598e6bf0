#pragma once
// Small growable lists of plain numbers: the columns of the definitions and
// run-time records (indices, IDs, counts, flags). Positions are 1-based for
// every operation but Add, which answers the 0-based slot it filled. Every
// bad position or size raises EListError ("Invalid Index") and leaves the
// list exactly as it was.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/game_error.h"

namespace vantorex {

// Which of the optional operations a list offers.
enum class Value_List_Operations { All, No_Index_Of, No_Index_Of_Delete_Or_Set };

template <typename Element, int Largest, Value_List_Operations Operations>
class TValue_List {
public:
    using value_type = Element;
    static constexpr int Largest_Capacity = Largest;

    TValue_List() = default;

    int Count() const { return count_; }
    int Capacity() const { return static_cast<int>(items_.size()); }

    // Appends the value and answers the slot it went to (the old count).
    int Add(Element value) {
        if (count_ == Capacity()) Grow();
        items_[static_cast<std::size_t>(count_)] = value;
        return count_++;
    }

    Element Get_Item(int index) const {
        Check_Position(index);
        return items_[static_cast<std::size_t>(index - 1)];
    }

    void Set_Item(int index, Element value)
        requires(Operations != Value_List_Operations::No_Index_Of_Delete_Or_Set)
    {
        Check_Position(index);
        items_[static_cast<std::size_t>(index - 1)] = value;
    }

    // Removes the value at the position; the later ones move down one place.
    // The capacity stays.
    void Delete(int index)
        requires(Operations != Value_List_Operations::No_Index_Of_Delete_Or_Set)
    {
        Check_Position(index);
        const auto first = items_.begin() + index;
        std::copy(first, items_.begin() + count_, first - 1);
        --count_;
        items_[static_cast<std::size_t>(count_)] = 0;
    }

    // The 1-based position of the first equal value, or -1.
    int Index_Of(Element value) const
        requires(Operations == Value_List_Operations::All)
    {
        const auto last = items_.begin() + count_;
        const auto found = std::find(items_.begin(), last, value);
        return found == last ? -1 : static_cast<int>(found - items_.begin()) + 1;
    }

    // Count and capacity 0; the elements are freed.
    void Clear() {
        std::vector<Element>().swap(items_);
        count_ = 0;
    }

    void Set_Capacity(int capacity) {
        if (capacity < count_ || capacity > Largest_Capacity) Error();
        Resize_Storage(capacity);
    }

    // Sets the count, growing the capacity to it when needed; new places hold 0.
    void Set_Count(int count) {
        if (count < 0 || count > Largest_Capacity) Error();
        if (count > Capacity()) Resize_Storage(count);
        // Places past the count are kept at zero (Delete and shrinking clear them).
        std::fill(items_.begin() + std::min(count, count_), items_.begin() + count_, Element{0});
        count_ = count;
    }

    // Read-only walk over the held values, in order.
    const Element* begin() const { return items_.data(); }
    const Element* end() const { return items_.data() + count_; }

    [[noreturn]] static void Error() { throw EListError(); }

private:
    // Grows in steps of 4 while small, then 8, then 16 (0, 4, 8, 16, 32, 48, ...).
    void Grow() {
        const int capacity = Capacity();
        const int step = capacity < 5 ? 4 : capacity < 9 ? 8 : 16;
        Set_Capacity(capacity + step);
    }

    void Check_Position(int index) const {
        if (index < 1 || index > count_) Error();
    }

    void Resize_Storage(int capacity) {
        if (capacity == Capacity()) return;
        std::vector<Element> moved(static_cast<std::size_t>(capacity), Element{0});
        std::copy(items_.begin(), items_.begin() + count_, moved.begin());
        items_.swap(moved);
    }

    std::vector<Element> items_;  // size() is the capacity; places past the count hold 0
    int count_ = 0;
};

class TWordList : public TValue_List<std::uint16_t, 32760, Value_List_Operations::All> {};
class TbyteList : public TValue_List<std::uint8_t, 65520, Value_List_Operations::No_Index_Of> {};
class TLongintList : public TValue_List<std::int32_t, 16380, Value_List_Operations::No_Index_Of> {};
class TDWordList : public TValue_List<std::uint32_t, 16380, Value_List_Operations::No_Index_Of_Delete_Or_Set> {};

extern template class TValue_List<std::uint16_t, 32760, Value_List_Operations::All>;
extern template class TValue_List<std::uint8_t, 65520, Value_List_Operations::No_Index_Of>;
extern template class TValue_List<std::int32_t, 16380, Value_List_Operations::No_Index_Of>;
extern template class TValue_List<std::uint32_t, 16380, Value_List_Operations::No_Index_Of_Delete_Or_Set>;

}  // namespace vantorex
