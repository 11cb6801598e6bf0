#include "database/requirements.h"

#include <optional>

#include "foundation/data_file_loader.h"
#include "foundation/value_stream.h"

namespace vantorex {

namespace {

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
    if (!loader.Get_Field(field_name, text, true)) return std::nullopt;
    const auto code = names.Code_Of(text);
    if (code && *code >= lowest) return code;
    loader.Report_Unknown_Value(text, field_name);
    return std::nullopt;
}

}  // namespace

constinit const Name_Table Requirement_Type_Names{"Requirement_Type", Requirement_Type_Entries};

std::string Requirement_Type_Name(int type) { return std::string(Requirement_Type_Names.Text(type)); }

void TRequirements::Clear() {
    Types.Clear();
    Amounts.Clear();
    Modifier_Types.Clear();
    Modifier_Amounts.Clear();
}

void Load_Requirements_From_Record(TRequirements& requirements, std::string_view prefix, TData_File_Loader& loader) {
    requirements.Clear();
    const std::string stem(prefix);
    std::uint16_t count = 0;
    loader.Get_Word(stem + "Number of Requirements", count);
    for (int k = 1; k <= count; ++k) {
        const std::string base = stem + "Req " + std::to_string(k);
        const auto type = Read_Kind(loader, base + " Type", Requirement_Type_Names, 1);
        if (!type) continue;
        std::uint16_t amount = 0;
        loader.Get_Word(base + " Amount", amount);
        const auto modifier_type = Read_Kind(loader, base + " Per Level Modifier Type", Amount_Kind_Names, 1);
        if (!modifier_type) continue;
        std::uint16_t modifier_amount = 0;
        loader.Get_Word(base + " Amt Per Level Modifier", modifier_amount);
        requirements.Types.Add(static_cast<std::uint8_t>(*type));
        requirements.Amounts.Add(amount);
        requirements.Modifier_Types.Add(static_cast<std::uint8_t>(*modifier_type));
        requirements.Modifier_Amounts.Add(modifier_amount);
    }
}

void Copy_Requirements(TRequirements& target, const TRequirements& source) {
    if (&target == &source) return;
    Copy_Byte_List(target.Types, source.Types);
    Copy_Longint_List(target.Amounts, source.Amounts);
    Copy_Byte_List(target.Modifier_Types, source.Modifier_Types);
    Copy_Word_List(target.Modifier_Amounts, source.Modifier_Amounts);
}

}  // namespace vantorex
