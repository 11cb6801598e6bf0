/*
 * Each group keeps a bitset over IDs with a member count, and each ID records its one group, so an
 * ID sits in at most one group; Add and Remove keep bits, counts and group_of_ in step, and Clear
 * resets all three.
 */
#include "space/category_index.h"

#include <algorithm>

namespace vantorex {

TCategory_Index::TCategory_Index() : group_of_(kIDs, kNo_Group) {
    for (auto& bits : bits_) bits.assign(kWords, 0);
}

void TCategory_Index::Clear() {
    for (int group = 0; group < kGroups; ++group) {
        // A group with no members has no bits set, so its words need no fill.
        if (members_[static_cast<std::size_t>(group)] > 0)
            std::fill(bits_[static_cast<std::size_t>(group)].begin(), bits_[static_cast<std::size_t>(group)].end(), 0);
        members_[static_cast<std::size_t>(group)] = 0;
    }
    std::fill(group_of_.begin(), group_of_.end(), static_cast<std::uint8_t>(kNo_Group));
}

void TCategory_Index::Add(std::uint16_t id, int group) {
    if (id >= kIDs) return;
    // Removal comes before the range check, so kNo_Group or any bad group leaves the ID in none.
    Remove(id);
    if (group < 0 || group >= kGroups) return;
    // For example, ID 130 sets bit 2 of word 2.
    bits_[static_cast<std::size_t>(group)][id / 64] |= std::uint64_t{1} << (id % 64);
    ++members_[static_cast<std::size_t>(group)];
    group_of_[id] = static_cast<std::uint8_t>(group);
}

void TCategory_Index::Remove(std::uint16_t id) {
    if (id >= kIDs) return;
    const int group = group_of_[id];
    if (group == kNo_Group) return;
    bits_[static_cast<std::size_t>(group)][id / 64] &= ~(std::uint64_t{1} << (id % 64));
    --members_[static_cast<std::size_t>(group)];
    group_of_[id] = static_cast<std::uint8_t>(kNo_Group);
}

}  // namespace vantorex
