/*
 * Implements the requirement lists: the type names, the amount and description at a level, the
 * length check, the saved-record calls and reading from a definition record.
 * Load_Requirements_From_Record reads each type and modifier type through Read_Kind and appends to
 * all four lists only when both are known, so the lists stay parallel. Amount and description both
 * give an empty result for an index outside the count. Saving and loading go through Write_Record
 * and Read_Record with the Fields description, whose Check step calls Check_Lengths.
 */
#include "database/requirements.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "foundation/data_file_loader.h"
#include "foundation/game_error.h"
#include "foundation/record_fields.h"

namespace vantorex {

namespace {

// Codes match Requirement_Type; since Read_Kind is called with lowest 1, "None" in a file is
// treated as unknown.
constexpr Enum_Name Requirement_Type_Entries[] = {
    {0, "None"},
    {1, "Level Required"},
    {2, "Crew Required"},
    {3, "Hull Required"},
    {4, "Armor Required"},
    {5, "Shields Required"},
    {6, "Energy Required"},
    {7, "Class Required"},
    {8, "Cannot Be Class"},
};

// A requirement's type or modifier type: the code of a present, known text;
// nothing (and an unknown-value line for a present text) otherwise.
std::optional<int> Read_Kind(TData_File_Loader& loader, const std::string& field_name, const Name_Table& names,
                             int lowest) {
    std::string text;
    // An absent field answers nothing and adds no unknown-value line.
    if (!loader.Get_Field(field_name, text, true)) return std::nullopt;
    const auto code = names.Code_Of(text);
    // A known code below lowest is handled like an unknown text: reported, then dropped.
    if (code && *code >= lowest) return code;
    loader.Report_Unknown_Value(text, field_name);
    return std::nullopt;
}

}  // namespace

// constinit makes the table initialised at compile time, so code running during other files'
// static initialisation sees it filled.
constinit const Name_Table Requirement_Type_Names{"Requirement_Type", Requirement_Type_Entries};

std::string Requirement_Type_Name(int type) { return std::string(Requirement_Type_Names.Text(type)); }

void TRequirements::Clear() {
    Types.Clear();
    Amounts.Clear();
    Modifier_Types.Clear();
    Modifier_Amounts.Clear();
}

std::int32_t TRequirements::Get_Requirement_Amount(int i, int level) const {
    if (i < 1 || i > Get_Requirement_Count()) return 0;
    const std::int64_t amount = Amounts.Get_Item(i);
    const std::int64_t modifier = Modifier_Amounts.Get_Item(i);
    // steps is level - 1, so level 1 gives the base amount under either modifier type.
    const std::int64_t steps = static_cast<std::int64_t>(level) - 1;
    std::int64_t result = amount;
    switch (Modifier_Types.Get_Item(i)) {
        case static_cast<int>(Amount_Kind::Number):
            // Base 10, modifier 5, level 3: 10 + 5 * 2 = 20.
            result = amount + modifier * steps;
            break;
        case static_cast<int>(Amount_Kind::Percent):
            // Whole-number arithmetic: the same value as the percentage worked
            // in floating point, without its rounding (120 % of 100 is 120,
            // never 119).
            result = (modifier * steps + 100) * amount / 100;
            break;
        default:
            break;
    }
    // A result beyond the 32-bit range is held at its nearest end rather than wrapped.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(result, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string TRequirements::Describe_Requirement(int i, int level) const {
    if (i < 1 || i > Get_Requirement_Count()) return {};
    const char* prefix = nullptr;
    // Class requirements (7, 8) and any other code reach the default and give an empty text.
    switch (static_cast<Requirement_Type>(Types.Get_Item(i))) {
        case Requirement_Type::Level_Required: prefix = "Requires Level "; break;
        case Requirement_Type::Crew_Required: prefix = "Requires Crew of "; break;
        case Requirement_Type::Hull_Required: prefix = "Requires Hull of "; break;
        case Requirement_Type::Armor_Required: prefix = "Requires Armor of "; break;
        case Requirement_Type::Shields_Required: prefix = "Requires Shields of "; break;
        case Requirement_Type::Energy_Required: prefix = "Requires Maximum Energy of "; break;
        default: return {};
    }
    return prefix + std::to_string(Get_Requirement_Amount(i, level));
}

void TRequirements::Check_Lengths(const TRequirements& r) {
    const int count = r.Types.Count();
    // Any one list of a different length from Types raises Game_Error.
    if (r.Amounts.Count() != count || r.Modifier_Types.Count() != count || r.Modifier_Amounts.Count() != count)
        throw Game_Error("Requirement lists differ in length");
}

bool TRequirements::Save_Requirements(TValue_Writer& writer) const { return Write_Record(writer, *this); }

bool TRequirements::Load_Requirements(TValue_Reader& reader) { return Read_Record(reader, *this); }

bool operator==(const TRequirements& a, const TRequirements& b) {
    // std::ranges::equal also compares lengths, so lists of different length are unequal.
    const auto same = [](const auto& x, const auto& y) { return std::ranges::equal(x, y); };
    return same(a.Types, b.Types) && same(a.Amounts, b.Amounts) && same(a.Modifier_Types, b.Modifier_Types) &&
           same(a.Modifier_Amounts, b.Modifier_Amounts);
}

void Load_Requirements_From_Record(TRequirements& requirements, std::string_view prefix, TData_File_Loader& loader) {
    // Cleared even when no count is found, so a record without requirements leaves the lists
    // empty.
    requirements.Clear();
    const std::string stem(prefix);
    std::uint16_t count = 0;
    loader.Get_Word(stem + "Number of Requirements", count);
    for (int k = 1; k <= count; ++k) {
        const std::string base = stem + "Req " + std::to_string(k);
        const auto type = Read_Kind(loader, base + " Type", Requirement_Type_Names, 1);
        // A missing or unknown type skips the whole requirement, so its Amount and modifier fields
        // are never asked for.
        if (!type) continue;
        std::uint16_t amount = 0;
        loader.Get_Word(base + " Amount", amount);
        const auto modifier_type = Read_Kind(loader, base + " Per Level Modifier Type", Amount_Kind_Names, 1);
        // The amount already read is dropped here: nothing is appended until both kinds are known.
        if (!modifier_type) continue;
        std::uint16_t modifier_amount = 0;
        loader.Get_Word(base + " Amt Per Level Modifier", modifier_amount);
        // All four lists grow together, so each requirement keeps the same index in every list.
        requirements.Types.Add(static_cast<std::uint8_t>(*type));
        requirements.Amounts.Add(amount);
        requirements.Modifier_Types.Add(static_cast<std::uint8_t>(*modifier_type));
        requirements.Modifier_Amounts.Add(modifier_amount);
    }
}

void Copy_Requirements(TRequirements& target, const TRequirements& source) {
    // Copying a set onto itself returns at once.
    if (&target == &source) return;
    // Each list is copied with the copy routine of its own element type.
    Copy_Byte_List(target.Types, source.Types);
    Copy_Longint_List(target.Amounts, source.Amounts);
    Copy_Byte_List(target.Modifier_Types, source.Modifier_Types);
    Copy_Word_List(target.Modifier_Amounts, source.Modifier_Amounts);
}

}  // namespace vantorex
