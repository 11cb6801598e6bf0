#pragma once
// Objects an accepted job placed in a system that was not loaded at the
// time (a cargo pod to collect, a ship to meet ...). They wait here, one
// entry per object in six parallel lists, until the system loads and its
// population creates them and takes them off the list.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/value_lists.h"

namespace vantorex {

struct TQueued_Map_Object {
    std::string Map_Name;
    // 1 in a system, 2 at a planet, 3 at a warp connection, 4 at a named map object.
    std::uint8_t Kind = 0;
    std::array<std::string, 4> Parameters;
};

class TQueued_Map_Objects {
public:
    std::vector<std::string> Map_Names;
    TbyteList Kinds;
    std::array<std::vector<std::string>, 4> Parameters;  // parameters 1 .. 4

    int Count() const { return static_cast<int>(Map_Names.size()); }

    void Queue_Map_Object(std::string map_name, std::uint8_t kind, std::string p1, std::string p2, std::string p3,
                          std::string p4);
    // Entry i (1 .. Count) of every list; false outside.
    bool Get_Queued_Map_Object(int i, TQueued_Map_Object& object) const;
    // Removes entry i from every list; nothing outside 1 .. Count.
    void Remove_Queued_Map_Object(int i);
    void Clear();

    // Entries saved before objects had a fourth parameter come with a shorter
    // fourth list: it is padded with empty texts up to the third list's length.
    void Pad_Fourth_Parameters();
    // Every list holds Count entries.
    bool Lists_Parallel() const;
};

}  // namespace vantorex
