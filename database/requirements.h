#pragma once
// What a component asks of the ship it is installed in or of its captain: a
// captain's level, a crew, a hull, armor, shields, a maximum energy, or a
// ship class it must or must not be. Amounts may grow with the component's
// level, by a number or by a percentage per level above the first.
//
// Here: the lists themselves, reading them from a definition record and
// copying them. Testing them against a ship belongs to the space simulation.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/enumerations.h"
#include "foundation/value_lists.h"

namespace vantorex {

class TData_File_Loader;

enum class Requirement_Type : std::uint8_t {
    None = 0,
    Level_Required = 1,
    Crew_Required = 2,
    Hull_Required = 3,
    Armor_Required = 4,
    Shields_Required = 5,
    Energy_Required = 6,
    Class_Required = 7,
    Cannot_Be_Class = 8,
};

// "None", "Level Required", ... "Cannot Be Class" (codes 0 .. 8).
extern const Name_Table Requirement_Type_Names;
std::string Requirement_Type_Name(int type);

// Four parallel 1-based lists, one entry per requirement.
class TRequirements {
public:
    TbyteList Types;             // Requirement_Type 1 .. 8
    TLongintList Amounts;        // the amount at level 1
    TbyteList Modifier_Types;    // Amount_Kind: 1 Number (added per level), 2 Percent (per level)
    TWordList Modifier_Amounts;  // the per-level modifier

    int Get_Requirement_Count() const { return Types.Count(); }
    void Clear();
};

// Reads the requirements of the loader's current record into `requirements`
// (emptied first): prefix + "Number of Requirements" and, for each
// requirement k, prefix + "Req k Type", "... Amount", "... Per Level Modifier
// Type" and "... Amt Per Level Modifier". Every field is asked for with the
// missing-field line; a missing count is 0 and missing amounts are 0. A
// requirement whose type or modifier type is missing or not one of the names
// (exact letter case) is left out; a present but unknown text is also
// reported as an unknown value.
void Load_Requirements_From_Record(TRequirements& requirements, std::string_view prefix, TData_File_Loader& loader);

// Makes the target's lists equal to the source's.
void Copy_Requirements(TRequirements& target, const TRequirements& source);

}  // namespace vantorex
