/*
 * Keeps an ordered list of effects, each a type code with a base amount and an amount per level.
 * Effects are addressed by 1-based positions that map to vector index i - 1. The list is filled by
 * appending, by copying another list, from a saved record, or from numbered fields of a data file
 * record. Readers test for types or sum amounts by type. Amounts at a level go through
 * Effect_Amount, which both the totals and the text lines use. Get_Effect_Description turns one
 * effect into a player-facing line from a table indexed by type, and the type also chooses how the
 * number is printed.
 */
#include "foundation/effect_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include "foundation/data_file_loader.h"
#include "foundation/enumerations.h"
#include "foundation/float_text.h"
#include "foundation/game_error.h"
#include "foundation/record_fields.h"

namespace vantorex {

const TEffect& TEffect_List::Get_Effect(int i) const {
    // Positions run 1 .. count; 0, a position past the end, or any position on an empty list
    // raises EListError.
    if (i < 1 || i > Get_Effect_Count()) throw EListError();
    return effects_[static_cast<std::size_t>(i - 1)];
}

int TEffect_List::Add_Effect(std::uint8_t type, double base_amount, double amount_per_level) {
    effects_.push_back(TEffect{type, base_amount, amount_per_level});
    // The returned position is the new count, e.g. the third effect added returns 3.
    return Get_Effect_Count();
}

void TEffect_List::Assign_Effect_List(const TEffect_List& source) {
    if (this != &source) effects_ = source.effects_;
}

bool TEffect_List::Save_Effect_List(TValue_Writer& writer) const { return Write_Record(writer, *this); }

bool TEffect_List::Load_Effect_List(TValue_Reader& reader) { return Read_Record(reader, *this); }

bool TEffect_List::Has_Effect_Type(int type) const {
    // Type is a byte, so a type argument above 255 never matches.
    for (const TEffect& effect : effects_)
        if (effect.Type == type) return true;
    return false;
}

void TEffect_List::Delete_Effect(int i) {
    if (i < 1 || i > Get_Effect_Count()) throw EListError();
    // Later effects move down one position, so any position held elsewhere that lies past i now
    // names a different effect.
    effects_.erase(effects_.begin() + (i - 1));
}

double TEffect_List::Get_Effect_Amount(int i, int level, double reduction_percent) const {
    const TEffect& effect = Get_Effect(i);
    return Effect_Amount(effect.Base_Amount, effect.Amount_Per_Level, level, reduction_percent);
}

double TEffect_List::Get_Total_Effect_Amount(int type, int level, double reduction_percent) const {
    // Zero when no effect has the type; effects of one type add up, e.g. two entries whose amounts
    // come to 4 and 6 give 10.
    double total = 0.0;
    for (const TEffect& effect : effects_)
        if (effect.Type == type)
            total += Effect_Amount(effect.Base_Amount, effect.Amount_Per_Level, level, reduction_percent);
    return total;
}

bool TEffect_List::Has_Amount_Effect() const {
    for (const TEffect& effect : effects_)
        if (Is_Amount_Effect(effect.Type)) return true;
    return false;
}

void TEffect_List::Load_Effect_List_From_Record(std::string_view prefix, TData_File_Loader& loader) {
    const std::string stem(prefix);
    std::uint16_t count = 0;
    loader.Get_Word(stem + "Number of Effects", count);
    // A count of 0 returns before the list is touched, so the effects it held before stay.
    if (count == 0) return;
    // Every effect starts at type 0 and amounts 0, which a type text that
    // names no effect leaves it at.
    effects_.assign(count, TEffect{});
    for (int i = 1; i <= count; ++i) {
        TEffect& effect = effects_[static_cast<std::size_t>(i - 1)];
        // Field names grow from the prefix: with prefix "Item " the fields read are "Item Number
        // of Effects", then "Item Effect 1 Type", "Item Effect 1 Base Amount" and "Item Effect 1
        // Amount Per Level".
        const std::string effect_stem = stem + "Effect " + std::to_string(i);
        const std::string type_field = effect_stem + " Type";
        std::string type_text;
        loader.Get_Field(type_field, type_text, true);
        const auto type = Effect_Type_Names.Code_Of(type_text);
        // A type below 1 counts as unknown too. That effect keeps its zero values, its amount
        // fields are not read, and later effects are still read.
        if (!type || *type < 1) {
            loader.Report_Unknown_Value(type_text, type_field);
            continue;
        }
        effect.Type = static_cast<std::uint8_t>(*type);
        loader.Get_Float(effect_stem + " Base Amount", effect.Base_Amount);
        loader.Get_Float(effect_stem + " Amount Per Level", effect.Amount_Per_Level);
    }
}

std::string TEffect_List::Get_Effect_Text(int i, int level, double reduction_percent) const {
    const TEffect& effect = Get_Effect(i);
    return Get_Effect_Description(effect.Type, effect.Base_Amount, effect.Amount_Per_Level, level,
                                  reduction_percent);
}

namespace {

// The number of an effect's line: rates with two decimals, the propulsion
// family in thousandths, everything else as a whole number (fraction cut off).
std::string Effect_Number_Text(int type, double amount) {
    switch (type) {
        case 5: case 6: case 7: case 8: case 9: case 49: case 50:
            // Example: type 20 with amount 0.02 is printed from 20.0 with no decimals, while type
            // 5 keeps two decimals of the amount itself.
            return Float_To_Fixed_Text(amount, 5, 2);
        case 20: case 33: case 34: case 48:
            return Float_To_Fixed_Text(amount * 1000.0, 5, 0);
        default: {
            // Non-finite amounts get upper-case text here rather than the lower-case forms
            // to_chars writes.
            if (std::isnan(amount)) return "NAN";
            if (std::isinf(amount)) return amount < 0 ? "-INF" : "INF";
            // Truncation goes toward zero: 2.9 gives "2" and -2.9 gives "-2", while -0.4 becomes
            // -0.0, which the next line prints as "0".
            const double whole = std::trunc(amount);
            if (whole == 0.0) return "0";  // never "-0"
            // Fixed notation of the largest double needs 309 digits plus a sign, so 400 bytes hold
            // any whole number a double can be.
            char buffer[400];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0).ptr;
            return std::string(buffer, end);
        }
    }
}

// The number, when has_number is set, is placed between before and after; entries without a number
// show their fixed text alone.
struct Effect_Line {
    const char* before;  // text before the number
    const char* after;   // text after it
    bool has_number;
};

// Indexed by effect type; entry 0 stands for every type that shows nothing.
constexpr Effect_Line Effect_Lines[] = {
    {"", "", false},                                          // 0
    {"+ ", " Crew", true},                                    // 1 Crew Amount
    {"+ ", " Shields", true},                                 // 2 Shields Maximum
    {"+ ", " Energy", true},                                  // 3 Energy Maximum
    {"+ ", " Crew", true},                                    // 4 Crew Maximum
    {"+ ", " Hull Regeneration", true},                       // 5
    {"+ ", " Armor Regeneration", true},                      // 6
    {"+ ", " Shields Regeneration", true},                    // 7
    {"+ ", " Energy Regeneration", true},                     // 8
    {"+ ", " Crew Regeneration", true},                       // 9
    {"+ ", " Attack Rating", true},                           // 10
    {"+ ", " Defense Rating", true},                          // 11
    {"+ ", " Negotiation", true},                             // 12
    {"+ ", "% Resist Shield Piercing", true},                 // 13
    {"+ ", "% Resist Armor Piercing", true},                  // 14
    {"+ ", "% Resist Crew Toxins", true},                     // 15
    {"+ ", "% Resist Energy Absorption", true},               // 16
    {"+ ", "% Resist Psychic Attack", true},                  // 17
    {"+ ", "% Resist Speed Reduction", true},                 // 18
    {"+ ", "% Resist All", true},                             // 19
    {"", " Propulsion", true},                                // 20
    {"- ", "% Reduce Resist All", true},                      // 21
    {"- ", " Target Attack Rating", true},                    // 22
    {"- ", " Target Defense Rating", true},                   // 23
    {"Repair ", "kT Armor", true},                            // 24
    {"+ ", " Shields Amount", true},                          // 25
    {"+ ", " Energy Amount", true},                           // 26
    {"+ ", "% Increased Value", true},                        // 27
    {"+ ", " Phased Shields", true},                          // 28
    {"+ ", "% Damage Resistance", true},                      // 29
    {"+ ", " ls Radar Map Range", true},                      // 30
    {"+ ", "% To Detect Cloaked Ships", true},                // 31
    {"+ ", " Attack Rating Versus Fighters", true},           // 32
    {"+ ", " Propulsion Bonus", true},                        // 33
    {"+ ", " Acceleration Bonus", true},                      // 34
    {"Repair ", "kT Hull", true},                             // 35
    {"Allows Radar Map Display", "", false},                  // 36
    {"Allows Target Readout Display", "", false},             // 37
    {"Allows Self Readout Display", "", false},               // 38
    {"Allows System Map", "", false},                         // 39
    {"Allows Quadrant Map", "", false},                       // 40
    {"Prevents Crew Death", "", false},                       // 41
    {"+ ", " Attack Rating Versus Satellites", true},         // 42
    {"+ ", " Hull Tonnage", true},                            // 43
    {"+ ", " Cargo Hold Tonnage", true},                      // 44
    {"", "", false},                                          // 45
    {"", "", false},                                          // 46
    {"+ ", " Long Range Scan Distance", true},                // 47
    {"+ ", " Turn Rate Bonus", true},                         // 48
    {"+ ", " Shields Per 1 Point of Damage Taken", true},     // 49
    {"+ ", " Energy Per 1 Point of Damage Taken", true},      // 50
    {"Lays Mines In Space", "", false},                       // 51
    {"Can Launch/Recover ", " Fighter", true},                // 52
    {"", "", false},                                          // 53
};

}  // namespace

std::string Get_Effect_Description(int type, double base_amount, double amount_per_level, int level,
                                   double reduction_percent) {
    constexpr int Last_Type = static_cast<int>(std::size(Effect_Lines)) - 1;
    // Type 0, negatives and anything past 53 give an empty string, so entry 0 is never read;
    // entries 45, 46 and 53 give an empty string as well.
    if (type < 1 || type > Last_Type) return {};
    const Effect_Line& line = Effect_Lines[type];
    std::string text = line.before;
    if (line.has_number)
        text += Effect_Number_Text(type, Effect_Amount(base_amount, amount_per_level, level, reduction_percent));
    text += line.after;
    return text;
}

}  // namespace vantorex
