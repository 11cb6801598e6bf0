#include "foundation/data_file_parser.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include <sys/stat.h>

#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {

namespace {

// FNV-1a over the ASCII-lower-cased bytes: the same hash for every spelling
// of a name that Same_Text calls equal.
std::uint32_t Name_Hash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(Lower_Char(c));
        hash *= 16777619u;
    }
    return hash;
}

std::string Read_Whole_File(const std::string& file_name) {
    std::FILE* file = std::fopen(file_name.c_str(), "rb");
    if (file == nullptr) throw Game_Error("Cannot open \"" + file_name + "\"");
    std::string text;
    bool failed = false;
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        throw Game_Error("Cannot read \"" + file_name + "\"");
    }
    if (S_ISREG(info.st_mode) && info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, got);
        if (got < sizeof buffer) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) throw Game_Error("Cannot read \"" + file_name + "\"");
    return text;
}

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

int Hex_Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits a colour text at its first and second comma. Returns the number of
// parts found (1..3 or more when further commas follow in the blue part).
struct Color_Parts {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool valid = true;
};

Color_Parts Split_Color(std::string_view text) {
    Color_Parts parts;
    const auto convert = [&parts](std::string_view part, std::uint8_t& out) {
        if (!Try_To_Byte(part, out)) {
            out = 0;
            parts.valid = false;
        }
    };
    const std::size_t first = text.find(',');
    if (first == std::string_view::npos) {
        // A lone number is blue.
        parts.valid = false;
        convert(text, parts.blue);
        return parts;
    }
    convert(text.substr(0, first), parts.red);
    const std::string_view rest = text.substr(first + 1);
    const std::size_t second = rest.find(',');
    if (second == std::string_view::npos) {
        // "R,B": green stays 0 and the rest is blue.
        parts.valid = false;
        convert(rest, parts.blue);
        return parts;
    }
    convert(rest.substr(0, second), parts.green);
    convert(rest.substr(second + 1), parts.blue);
    return parts;
}

// Roughly the power of ten of a checked decimal text (digits, ".", exponent):
// positive when it is at least 1, used to tell overflow from underflow.
long Decimal_Magnitude(std::string_view number) {
    std::size_t i = 0;
    long integer_digits = 0;
    long leading_fraction_zeros = 0;
    bool seen_nonzero = false;
    while (i < number.size() && number[i] >= '0' && number[i] <= '9') {
        if (number[i] != '0') seen_nonzero = true;
        if (seen_nonzero) ++integer_digits;
        ++i;
    }
    if (i < number.size() && number[i] == '.') {
        ++i;
        while (i < number.size() && number[i] >= '0' && number[i] <= '9') {
            if (!seen_nonzero && number[i] == '0') ++leading_fraction_zeros;
            if (number[i] != '0') seen_nonzero = true;
            ++i;
        }
    }
    long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
        for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 100000000L);
        if (negative) exponent = -exponent;
    }
    return (integer_digits > 0 ? integer_digits : -leading_fraction_zeros) + exponent;
}

}  // namespace

// ---- TData_Record ----------------------------------------------------------

void TData_Record::Clear() {
    fields_.clear();
    number_ = 0;
    first_line_ = 0;
    indexed_ = false;
}

void TData_Record::Add(std::string_view name, std::string_view value, int line) {
    if (fields_.empty()) first_line_ = line;
    fields_.push_back(TData_Field{name, value, line});
    indexed_ = false;
}

void TData_Record::Build_Index() const {
    std::size_t size = 16;
    while (size < fields_.size() * 2) size *= 2;
    index_.assign(size, 0);
    hashes_.resize(fields_.size());
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const std::uint32_t hash = Name_Hash(fields_[i].Name);
        hashes_[i] = hash;
        std::size_t slot = hash & mask;
        for (;;) {
            const std::uint32_t entry = index_[slot];
            if (entry == 0) {
                index_[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
            if (hashes_[entry - 1] == hash && Same_Text(fields_[entry - 1].Name, fields_[i].Name)) {
                // A repeated name: the later line wins.
                index_[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
            slot = (slot + 1) & mask;
        }
    }
    indexed_ = true;
}

const TData_Field* TData_Record::Find(std::string_view name) const {
    if (fields_.empty()) return nullptr;
    if (!indexed_) Build_Index();
    const std::uint32_t hash = Name_Hash(name);
    const std::size_t mask = index_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = index_[slot];
        if (entry == 0) return nullptr;
        if (hashes_[entry - 1] == hash && Same_Text(fields_[entry - 1].Name, name)) return &fields_[entry - 1];
    }
}

// ---- TData_File_Parser -----------------------------------------------------

TData_File_Parser::TData_File_Parser(std::string file_name)
    : file_name_(std::move(file_name)), text_(Read_Whole_File(file_name_)) {}

TData_File_Parser::TData_File_Parser(From_Text_Tag, std::string file_name, std::string text)
    : file_name_(std::move(file_name)), text_(std::move(text)) {}

TData_File_Parser TData_File_Parser::From_Text(std::string file_name, std::string text) {
    return TData_File_Parser(From_Text_Tag{}, std::move(file_name), std::move(text));
}

void TData_File_Parser::Add_Error(std::string line) {
    if (error_list_ != nullptr) error_list_->push_back(std::move(line));
}

bool TData_File_Parser::Next_Line(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    const char* start = text_.data() + position_;
    const std::size_t left = text_.size() - position_;
    const void* newline = std::memchr(start, '\n', left);
    std::size_t length = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) : left;
    position_ += newline ? length + 1 : length;
    if (length > 0 && start[length - 1] == '\r') --length;
    line = std::string_view(start, length);
    ++line_number_;
    return true;
}

TData_Line_Kind TData_File_Parser::Classify_Line(std::string_view line, std::string_view& name,
                                                  std::string_view& value) {
    name = {};
    value = {};
    if (Is_End(line)) return TData_Line_Kind::End;
    const std::size_t assign = line.find(":=");
    if (assign != std::string_view::npos) {
        name = Trim_Data_Text(line.substr(0, assign));
        value = Trim_Data_Text(line.substr(assign + 2));
        return TData_Line_Kind::Field;
    }
    if (line.find("//") != std::string_view::npos) {
        name = "//";
        return TData_Line_Kind::Comment;
    }
    return TData_Line_Kind::Separator;
}

void TData_File_Parser::Read_Line() {
    if (end_of_data_) return;
    std::string_view line;
    if (!Next_Line(line)) {
        // The end of the file ends the data; the last line was read like any other.
        current_line_ = {};
        field_name_ = {};
        field_value_ = {};
        line_kind_ = TData_Line_Kind::End;
        end_of_data_ = true;
        return;
    }
    current_line_ = line;
    line_kind_ = Classify_Line(line, field_name_, field_value_);
    if (line_kind_ == TData_Line_Kind::End) end_of_data_ = true;
}

void TData_File_Parser::Find_Begin() {
    std::string_view line;
    while (!end_of_data_) {
        if (!Next_Line(line) || Is_End(line)) {
            end_of_data_ = true;
            Add_Error("Cannot find *BEGIN*");
            return;
        }
        if (Line_Has_Begin(line)) {
            // The two lines after the marker are headings, whatever they hold.
            for (int skipped = 0; skipped < 2; ++skipped) {
                if (!Next_Line(line)) {
                    end_of_data_ = true;
                    return;
                }
            }
            return;
        }
    }
}

bool TData_File_Parser::Read_Record(TData_Record& record) {
    record.Clear();
    bool started = false;
    while (!end_of_data_) {
        Read_Line();
        if (line_kind_ != TData_Line_Kind::Field && line_kind_ != TData_Line_Kind::Comment) break;
        if (!started) {
            record.Start(++records_read_);
            started = true;
        }
        record.Add(field_name_, field_value_, line_number_);
    }
    return started;
}

// ---- Converters ------------------------------------------------------------

std::string_view Trim_Data_Text(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(begin, end - begin);
}

bool Parse_Integer_Text(std::string_view text, std::int64_t& value) {
    value = 0;
    std::size_t i = 0;
    while (i < text.size() && Is_Blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return false;
    constexpr std::uint64_t limit = std::uint64_t{1} << 40;  // far outside every target type
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = Hex_Digit(text[i]);
        if (digit < 0 || digit >= base) return false;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (magnitude > limit) magnitude = limit;
    }
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool Try_To_Bool(std::string_view text, bool& value) {
    value = Same_Text(text, "TRUE") || Same_Text(text, "YES");
    return value || Same_Text(text, "FALSE") || Same_Text(text, "NO");
}

bool Try_To_Word(std::string_view text, std::uint16_t& value) {
    std::int64_t number = 0;
    value = 0;
    if (!Parse_Integer_Text(text, number) || number < 0 || number > 65535) return false;
    value = static_cast<std::uint16_t>(number);
    return true;
}

bool Try_To_Byte(std::string_view text, std::uint8_t& value) {
    std::int64_t number = 0;
    value = 0;
    if (!Parse_Integer_Text(text, number) || number < 0 || number > 255) return false;
    value = static_cast<std::uint8_t>(number);
    return true;
}

bool Try_To_Integer(std::string_view text, std::int32_t& value) {
    std::int64_t number = 0;
    value = 0;
    if (!Parse_Integer_Text(text, number) || number < -2147483647 || number > 2147483647) return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

bool Try_To_Float(std::string_view text, double& value) {
    value = 0.0;
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && Is_Blank(text[begin])) ++begin;
    while (end > begin && Is_Blank(text[end - 1])) --end;
    std::string_view number = text.substr(begin, end - begin);
    // Check the shape by hand: from_chars alone would also take "inf", "nan"
    // and hexadecimal floats, which are not numbers in a data file.
    std::size_t i = 0;
    bool negative = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
        negative = number[i] == '-';
        ++i;
    }
    const std::size_t mantissa_start = i;
    std::size_t digits = 0;
    while (i < number.size() && number[i] >= '0' && number[i] <= '9') ++i, ++digits;
    if (i < number.size() && number[i] == '.') {
        ++i;
        while (i < number.size() && number[i] >= '0' && number[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < number.size() && number[i] >= '0' && number[i] <= '9') ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    if (i != number.size()) return false;
    // from_chars wants no "+" and reads in the C locale whatever the user's is.
    std::string_view unsigned_part = number.substr(mantissa_start);
    std::string clean;
    if (!unsigned_part.empty() && unsigned_part.front() == '.') {
        clean = "0";
        clean += unsigned_part;
        unsigned_part = clean;
    }
    double result = 0.0;
    const auto [ptr, error] =
        std::from_chars(unsigned_part.data(), unsigned_part.data() + unsigned_part.size(), result);
    if (error == std::errc::result_out_of_range) {
        // Too small rounds to zero, which is the number's value to any reader;
        // too large is not a number the game can use.
        if (Decimal_Magnitude(unsigned_part) > 0) return false;
        result = 0.0;
    } else if (error != std::errc() || ptr != unsigned_part.data() + unsigned_part.size()) {
        return false;
    }
    value = negative ? -result : result;
    return true;
}

bool Try_To_Color(std::string_view text, std::uint32_t& value) {
    const Color_Parts parts = Split_Color(text);
    value = parts.red + parts.green * 256u + parts.blue * 65536u;
    return parts.valid;
}

bool Try_To_D3D_Color(std::string_view text, std::uint32_t& value) {
    const Color_Parts parts = Split_Color(text);
    value = parts.red * 65536u + parts.green * 256u + parts.blue;
    return parts.valid;
}

bool To_Bool(std::string_view text) {
    bool value = false;
    Try_To_Bool(text, value);
    return value;
}

std::uint16_t To_Word(std::string_view text) {
    std::uint16_t value = 0;
    Try_To_Word(text, value);
    return value;
}

std::uint8_t To_Byte(std::string_view text) {
    std::uint8_t value = 0;
    Try_To_Byte(text, value);
    return value;
}

std::int32_t To_Integer(std::string_view text) {
    std::int32_t value = 0;
    Try_To_Integer(text, value);
    return value;
}

double To_Float(std::string_view text) {
    double value = 0.0;
    Try_To_Float(text, value);
    return value;
}

std::string To_String(std::string_view text) { return std::string(text); }

std::uint32_t To_Color(std::string_view text) {
    std::uint32_t value = 0;
    Try_To_Color(text, value);
    return value;
}

std::uint32_t To_D3D_Color(std::string_view text) {
    std::uint32_t value = 0;
    Try_To_D3D_Color(text, value);
    return value;
}

}  // namespace vantorex
