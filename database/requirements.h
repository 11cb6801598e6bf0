#pragma once
// What a component asks of the ship it is installed in or of its captain: a
// captain's level, a crew, a hull, armor, shields, a maximum energy, or a
// ship class it must or must not be. Amounts may grow with the component's
// level, by a number or by a percentage per level above the first.
//
// Here: the lists themselves, their amounts and descriptions at a level,
// reading them from a definition record, copying them and their saved record.
// Testing them against a ship belongs to the space simulation.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/enumerations.h"
#include "foundation/value_lists.h"

namespace vantorex {

class TData_File_Loader;
class TValue_Reader;
class TValue_Writer;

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

    // The amount of requirement i at a level: with base amount a and modifier
    // m, a + m * (level - 1) for Number, (m * (level - 1) + 100) % of a,
    // truncated, for Percent, a for any other modifier type. Worked exactly
    // in whole numbers and held within the 32-bit range. 0 for i outside
    // 1 .. count.
    std::int32_t Get_Requirement_Amount(int i, int level) const;

    // "Requires Level 5", "Requires Crew of 20", ...: the type's text and the
    // amount at the level. Empty for the class requirements (types 7 and 8),
    // for a type without a text and for i outside 1 .. count.
    std::string Describe_Requirement(int i, int level) const;

    // Saved record. Loading replaces the lists only when all four were read
    // and are of one length; lists of different lengths raise Game_Error (a
    // damaged record must not leave requirements whose amounts are missing).
    // Both answer true.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Byte(self.Types);
        io.Integer(self.Amounts);
        io.Byte(self.Modifier_Types);
        io.Word(self.Modifier_Amounts);
        io.Check([&] { Check_Lengths(self); });
    }
    static void Check_Lengths(const TRequirements& requirements);
    bool Save_Requirements(TValue_Writer& writer) const;
    bool Load_Requirements(TValue_Reader& reader);

    friend bool operator==(const TRequirements& a, const TRequirements& b);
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
