#include "app/checker/field_checks.h"

#include <cstdio>
#include <map>
#include <string_view>

#include "app/checker/quiet_records.h"
#include "foundation/data_file_parser.h"
#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex::tools {
namespace {

struct Credit_Field {
    const char* Name;
    const char* Outcome;  // what a value below zero does in the game
};

// Every credit value a loader reads as a signed number.
constexpr Credit_Field Credit_Fields[] = {
    {"Base Credit Value", "buying the component would pay the player and selling it would cost them"},
    {"Ship Buy Credit Value", "buying the ship would pay the player"},
    {"Ship Sell Credit Value", "selling the ship would cost the player"},
    {"Starting Credits", "a new career would start in debt"},
};

std::string Hex_Byte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// The length of the UTF-8 sequence that starts at `at`, 0 when the bytes
// there are not one.
std::size_t Utf8_Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = at + 1; i < at + length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

// What is wrong with the first byte of the value that no text should hold;
// empty when there is none. The font reads valid UTF-8 as characters and
// any other byte as a Windows-1252 character, so a control byte draws as
// nothing readable and a stray high byte as a letter nobody wrote (a
// UTF-8 sequence cut short, or text saved in another encoding).
std::string Bad_Byte(std::string_view value) {
    for (std::size_t at = 0; at < value.size(); ++at) {
        const auto byte = static_cast<unsigned char>(value[at]);
        const std::string where = " (byte " + std::to_string(at + 1) + " of the value)";
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return "the control byte " + Hex_Byte(byte) + where + " is no character: the game shows nothing readable for it";
        if (byte < 0x80) continue;
        if (const std::size_t length = Utf8_Length(value, at); length > 0) {
            at += length - 1;
            continue;
        }
        return "the byte " + Hex_Byte(byte) + where +
               " is not UTF-8 text: the game shows it as whatever Windows-1252 puts there";
    }
    return {};
}

}  // namespace

void Add_Field_Findings(const std::string& path, Check_Report& report) {
    // An unreadable file is left to its loader to report.
    Read_Records_Quietly(path, [&report](const TData_Record& record) {
        // Each name with the line of its latest value.
        std::map<std::string, const TData_Field*> latest;
        for (const TData_Field& field : record.Fields()) {
            if (field.Name == "//") continue;
            const auto [earlier, first] = latest.emplace(Lower_Case(field.Name), &field);
            if (!first) {
                report.Add_Error(earlier->second->Line, std::string(earlier->second->Name),
                                 "given again at line " + std::to_string(field.Line) +
                                     " in the same record: the game reads only that one, this value is lost");
                earlier->second = &field;
            }
            if (const std::string bad = Bad_Byte(field.Value); !bad.empty())
                report.Add_Warning(field.Line, std::string(field.Name), "warning: " + bad);
            for (const Credit_Field& credit : Credit_Fields) {
                std::int64_t value = 0;
                if (Lower_Case(field.Name) == Lower_Case(credit.Name) && Parse_Integer_Text(field.Value, value) &&
                    value < 0)
                    report.Add_Warning(field.Line, std::string(field.Name),
                                       "warning: negative credit value " + std::string(field.Value) +
                                           " is used as written: " + credit.Outcome);
            }
        }
    });
}

}  // namespace vantorex::tools
