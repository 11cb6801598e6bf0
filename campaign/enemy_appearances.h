#pragma once
// Enemy ships that accepted jobs have arranged to appear in a system: at
// once when the system loads (delay 0), or after a number of stardate steps
// spent in that system. Steps count only while the player is in the
// appearance's own system, so an ambush waits for the player to arrive.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/definition_set.h"

namespace vantorex {

struct TEnemy_Specific_Appearance {
    // 1 a specific enemy ship, 3 an enemy group, 4 a ship at a named map object.
    std::uint8_t Kind = 0;
    std::string Map_Name;  // the system where the enemy shows up
    std::uint8_t Mode = 0;
    std::string Location;
    // The appearance number; ships made from it carry it as their event name.
    std::int32_t Number = 0;
    // What the kind needs: class, ship, captain and group names, movement
    // pattern, start location (some left empty by some kinds).
    std::array<std::string, 6> Parameters;
    std::int32_t Delay = 0;    // stardate steps to wait; 0 = when the map loads
    std::int32_t Elapsed = 0;  // steps counted so far
    std::int32_t Value_1 = 0;  // escort jobs: the job's appearance number
    std::int32_t Value_2 = 0;

    friend bool operator==(const TEnemy_Specific_Appearance&, const TEnemy_Specific_Appearance&) = default;
};

class TEnemy_Appearance_List {
public:
    TDefinition_Set<TEnemy_Specific_Appearance> Records;  // 1 .. Count

    int Count() const { return Records.Count(); }

    // Appends a copy whose elapsed count starts at 0; returns its index.
    int Add_Enemy_Appearance(TEnemy_Specific_Appearance appearance);
    // Copies record i out; false (and nothing copied) outside 1 .. Count.
    bool Get_Enemy_Appearance(int i, TEnemy_Specific_Appearance& appearance) const;
    // Removes record i, closing the gap; nothing outside 1 .. Count.
    void Delete_Enemy_Appearance(int i);
    void Clear_Enemy_Appearances() { Records.Clear(); }

    // The lowest index of the system (name without case) whose delay is 0;
    // 0 when none.
    int Find_Immediate_Enemy_Appearance(std::string_view map_name) const;
    // The lowest index of the system whose elapsed count has reached its
    // delay; 0 when none.
    int Find_Due_Enemy_Appearance(std::string_view map_name) const;
    // Adds n to the elapsed count of every delayed record of the current
    // system; nothing when no system is current (an empty name).
    void Advance_Enemy_Appearances(std::int32_t n, std::string_view current_map_name);
    // Whether a delayed record of the current system still waits with the
    // number given as decimal text. A text that is not a number counts as 0,
    // and 0 or below never waits.
    bool Enemy_Appearance_Pending(std::string_view number_text, std::string_view current_map_name) const;
};

// The whole text as a signed 32-bit decimal number; 0 when it is not one.
std::int32_t Decimal_Text_Or_Zero(std::string_view text);

}  // namespace vantorex
