/*
 * Keeps the arranged enemy appearances in a 1-based TDefinition_Set and answers which of them fire
 * in a given system. Records are added with their elapsed count reset, counted on while the player
 * is in their system, and found either as immediate (delay 0) or as due (elapsed has reached
 * delay). Map names compare through Same_Text. A helper parses appearance numbers given as text,
 * strictly, with 0 for anything else.
 */
#include "campaign/enemy_appearances.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>

#include "foundation/text.h"

namespace vantorex {

int TEnemy_Appearance_List::Add_Enemy_Appearance(TEnemy_Specific_Appearance appearance) {
    // Elapsed is reset whatever the caller passed, so a copied record starts waiting afresh.
    appearance.Elapsed = 0;
    return Records.Add(std::make_unique<TEnemy_Specific_Appearance>(std::move(appearance)));
}

bool TEnemy_Appearance_List::Get_Enemy_Appearance(int i, TEnemy_Specific_Appearance& appearance) const {
    const TEnemy_Specific_Appearance* record = Records.Get(i);
    if (record == nullptr) return false;
    appearance = *record;
    return true;
}

void TEnemy_Appearance_List::Delete_Enemy_Appearance(int i) {
    // Out-of-range indexes never reach Records.Delete.
    if (i >= 1 && i <= Count()) Records.Delete(i);
}

int TEnemy_Appearance_List::Find_Immediate_Enemy_Appearance(std::string_view map_name) const {
    for (int i = 1; i <= Count(); ++i)
        if (const auto* record = Records.Get(i); record && record->Delay == 0 && Same_Text(record->Map_Name, map_name))
            return i;
    return 0;
}

int TEnemy_Appearance_List::Find_Due_Enemy_Appearance(std::string_view map_name) const {
    // Delay-0 records are found here too, since a fresh record's elapsed 0 already reaches delay
    // 0.
    for (int i = 1; i <= Count(); ++i)
        if (const auto* record = Records.Get(i);
            record && record->Elapsed >= record->Delay && Same_Text(record->Map_Name, map_name))
            return i;
    return 0;
}

void TEnemy_Appearance_List::Advance_Enemy_Appearances(std::int32_t n, std::string_view current_map_name) {
    if (current_map_name.empty()) return;
    Records.For_Each([&](int, TEnemy_Specific_Appearance& record) {
        // Delay-0 records are skipped; only waiting records in the current system count on.
        if (record.Delay > 0 && Same_Text(record.Map_Name, current_map_name)) {
            // Counting on past the largest number would turn a due ambush
            // back into a waiting one.
            const std::int64_t elapsed = static_cast<std::int64_t>(record.Elapsed) + n;
            // Widened to 64 bits first: elapsed 2147483600 plus 100 gives 2147483700, which clamps
            // to 2147483647 instead of wrapping negative.
            record.Elapsed = static_cast<std::int32_t>(std::clamp<std::int64_t>(elapsed, INT32_MIN, INT32_MAX));
        }
    });
}

bool TEnemy_Appearance_List::Enemy_Appearance_Pending(std::string_view number_text,
                                                      std::string_view current_map_name) const {
    if (current_map_name.empty()) return false;
    // Text that is not a number parses to 0 and is turned away on the next line.
    const std::int32_t number = Decimal_Text_Or_Zero(number_text);
    if (number <= 0) return false;
    for (int i = 1; i <= Count(); ++i)
        if (const auto* record = Records.Get(i); record && record->Delay > 0 && record->Number == number &&
                                                 Same_Text(record->Map_Name, current_map_name))
            return true;
    return false;
}

std::int32_t Decimal_Text_Or_Zero(std::string_view text) {
    // A leading plus is dropped because from_chars rejects it; a minus stays and parses.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The empty check also catches a lone '+': "+42" gives 42, while "12x", "" and "99999999999"
    // give 0.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    return value;
}

}  // namespace vantorex
