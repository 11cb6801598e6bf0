#pragma once
// Which object IDs belong to which group, for the category queries: a point
// defence asking for the torpedoes and fighters in range reads the few IDs of
// those groups instead of every shot, spark and wreck of the system.
//
// Group 0 holds every ship whatever its category (a ship's category is one
// of its fields, so the query reads it afresh); group c (1..19) holds the
// other objects of category c, which their kind fixes. One bit per ID and
// group: adding and removing cost the same wherever the ID lies, and the IDs
// of any groups come out in ascending order, the order of the object list.

#include <array>
#include <cstdint>
#include <vector>

namespace vantorex {

class TCategory_Index {
public:
    static constexpr int kShip_Group = 0;
    static constexpr int kGroups = 20;
    static constexpr int kNo_Group = 0xFF;
    using Groups = std::array<bool, kGroups>;

    TCategory_Index();

    void Clear();
    // Puts the ID in the group (kNo_Group: in none), out of any it was in.
    void Add(std::uint16_t id, int group);
    void Remove(std::uint16_t id);
    int Members(int group) const { return members_[static_cast<std::size_t>(group)]; }
    int Group_Of(std::uint16_t id) const { return id < group_of_.size() ? group_of_[id] : kNo_Group; }

    // Calls visit(id) for every ID of the wanted groups, ascending, until
    // visit answers false.
    template <class Visit>
    void For_Each(const Groups& wanted, Visit&& visit) const {
        std::array<const std::uint64_t*, kGroups> sources{};
        int count = 0;
        for (int group = 0; group < kGroups; ++group)
            if (wanted[static_cast<std::size_t>(group)] && members_[static_cast<std::size_t>(group)] > 0)
                sources[static_cast<std::size_t>(count++)] = bits_[static_cast<std::size_t>(group)].data();
        if (count == 0) return;
        for (std::size_t word = 0; word < kWords; ++word) {
            std::uint64_t any = 0;
            for (int source = 0; source < count; ++source) any |= sources[static_cast<std::size_t>(source)][word];
            while (any != 0) {
                const int bit = __builtin_ctzll(any);
                any &= any - 1;
                if (!visit(static_cast<std::uint16_t>(word * 64 + static_cast<std::size_t>(bit)))) return;
            }
        }
    }

private:
    static constexpr std::size_t kIDs = 50000;
    static constexpr std::size_t kWords = (kIDs + 63) / 64;
    std::array<std::vector<std::uint64_t>, kGroups> bits_;
    std::array<int, kGroups> members_{};
    std::vector<std::uint8_t> group_of_;
};

}  // namespace vantorex
