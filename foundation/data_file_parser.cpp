#include "foundation/data_file_parser.h"

#include "foundation/data_field_reads.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include <sys/stat.h>

#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {

namespace {

// Names are hashed and compared eight bytes at a time, each byte lower-cased
// the way Lower_Char does it (ASCII letters only).
constexpr std::uint64_t Ones = 0x0101010101010101ull;
constexpr std::uint64_t High_Bits = 0x8080808080808080ull;

std::uint64_t Lower_Eight(std::uint64_t bytes) {
    const std::uint64_t low_seven = bytes & ~High_Bits;
    const std::uint64_t at_least_a = low_seven + (0x80 - 'A') * Ones;   // high bit: byte >= 'A'
    const std::uint64_t above_z = low_seven + (0x80 - 'Z' - 1) * Ones;  // high bit: byte > 'Z'
    const std::uint64_t upper = at_least_a & ~above_z & ~bytes & High_Bits;
    return bytes | (upper >> 2);  // 0x80 >> 2 is the 0x20 case bit
}

// The name's bytes in 8-byte chunks; the last chunk holds the remaining 1..8
// bytes in its low end, zero above.
template <class Visit>
void For_Each_Chunk(std::string_view name, Visit visit) {
    const char* data = name.data();
    std::size_t left = name.size();
    while (left > 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, data, 8);
        visit(chunk);
        data += 8;
        left -= 8;
    }
    if (left == 0) return;
    std::uint64_t chunk = 0;
    if (name.size() >= 8) {
        // Load the last eight bytes (overlapping) and drop the ones already seen.
        std::memcpy(&chunk, data + left - 8, 8);
        chunk >>= 8 * (8 - left);
    } else {
        for (std::size_t i = left; i-- > 0;) chunk = (chunk << 8) | static_cast<unsigned char>(data[i]);
    }
    visit(chunk);
}

// A hash of the name that ignores ASCII case. It clears the case bit of every
// byte, so it also folds a few non-letters ("[" and "{"): the look-up compares
// names properly, and a hash shared by two names only costs that comparison.
// The chunks are multiplied independently (no chain from one to the next), so
// a name of forty bytes hashes in a few cycles more than one of eight.
std::uint32_t Name_Hash(std::string_view name) {
    constexpr std::uint64_t Fold = ~(0x20 * Ones);
    std::uint64_t sum = name.size() * 0x9E3779B97F4A7C15ull;
    std::uint64_t multiplier = 0xC2B2AE3D27D4EB4Full;
    For_Each_Chunk(name, [&](std::uint64_t chunk) {
        sum += (chunk & Fold) * multiplier;
        multiplier += 0x9E3779B97F4A7C16ull;  // odd plus even: every multiplier stays odd
    });
    sum ^= sum >> 33;
    sum *= 0xFF51AFD7ED558CCDull;
    sum ^= sum >> 33;
    return static_cast<std::uint32_t>(sum >> 32);
}

std::uint64_t Load_Eight(const char* data) {
    std::uint64_t chunk;
    std::memcpy(&chunk, data, 8);
    return chunk;
}

bool Same_Chunk(std::uint64_t a, std::uint64_t b) { return a == b || Lower_Eight(a) == Lower_Eight(b); }

// Same_Text, made for the hot path of field look-ups: one pass, eight bytes
// at a time, the case folded only where the bytes differ.
bool Same_Name(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    const char* left = a.data();
    const char* right = b.data();
    if (size < 8) {
        std::uint64_t x = 0, y = 0;
        for (std::size_t i = size; i-- > 0;) {
            x = (x << 8) | static_cast<unsigned char>(left[i]);
            y = (y << 8) | static_cast<unsigned char>(right[i]);
        }
        return Same_Chunk(x, y);
    }
    std::size_t offset = 0;
    for (; offset + 8 <= size; offset += 8)
        if (!Same_Chunk(Load_Eight(left + offset), Load_Eight(right + offset))) return false;
    // The last eight bytes, overlapping bytes already found alike.
    return offset == size || Same_Chunk(Load_Eight(left + size - 8), Load_Eight(right + size - 8));
}

struct File_Bytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

File_Bytes Read_Whole_File(const std::string& file_name) {
    std::FILE* file = std::fopen(file_name.c_str(), "rb");
    if (file == nullptr) throw Game_Error("Cannot open \"" + file_name + "\"");
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        throw Game_Error("Cannot read \"" + file_name + "\"");
    }
    // One read at the file's size (one byte more, so an unchanged file ends
    // with a short read); grow only if the file holds more than it said.
    std::size_t capacity = 1 << 16;
    if (S_ISREG(info.st_mode) && info.st_size > 0) capacity = static_cast<std::size_t>(info.st_size) + 1;
    File_Bytes bytes{std::unique_ptr<char[]>(new char[capacity]), 0};
    for (;;) {
        bytes.size += std::fread(bytes.data.get() + bytes.size, 1, capacity - bytes.size, file);
        if (bytes.size < capacity) break;
        std::unique_ptr<char[]> larger(new char[capacity * 2]);
        std::memcpy(larger.get(), bytes.data.get(), bytes.size);
        bytes.data = std::move(larger);
        capacity *= 2;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) throw Game_Error("Cannot read \"" + file_name + "\"");
    return bytes;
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
    next_field_ = 0;
    indexed_ = false;
}

void TData_Record::Add(std::string_view name, std::string_view value, int line) {
    if (fields_.empty()) first_line_ = line;
    fields_.push_back(TData_Field{name, value, line});
    indexed_ = false;
}

void TData_Record::Build_Index() const {
    const std::size_t count = fields_.size();
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    index_.assign(size, 0);
    keys_.resize(count);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t hash = Name_Hash(fields_[i].Name);
        keys_[i] = Name_Key{hash, 0};
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t entry = index_[slot];
            if (entry == 0) {
                index_[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
            if (keys_[entry - 1].Hash == hash && Same_Name(fields_[entry - 1].Name, fields_[i].Name)) {
                // A repeated name: the later line wins.
                keys_[entry - 1].Repeated_Later = 1;
                index_[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
        }
    }
    next_field_ = 0;
    indexed_ = true;
}

const TData_Field* TData_Record::Find_By_Hash(std::string_view name) const {
    const std::uint32_t hash = Name_Hash(name);
    const std::size_t mask = index_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = index_[slot];
        if (entry == 0) return nullptr;
        if (keys_[entry - 1].Hash == hash && Same_Name(fields_[entry - 1].Name, name)) {
            next_field_ = entry;
            return &fields_[entry - 1];
        }
    }
}

const TData_Field* TData_Record::Find(std::string_view name) const {
    if (fields_.empty()) return nullptr;
    if (!indexed_) Build_Index();
    // Loaders mostly ask for the fields in the order the file gives them.
    const std::size_t next = next_field_;
    const TData_Field* found = nullptr;
    if (next < fields_.size() && keys_[next].Repeated_Later == 0 && Same_Name(fields_[next].Name, name)) {
        next_field_ = next + 1;
        found = &fields_[next];
    } else {
        found = Find_By_Hash(name);
    }
    if (found != nullptr)
        if (TField_Reads* reads = TField_Reads::Active())
            reads->Asked(this, static_cast<std::size_t>(found - fields_.data()));
    return found;
}

// ---- TData_File_Parser -----------------------------------------------------

TData_File_Parser::TData_File_Parser(std::string file_name)
    : file_name_(std::move(file_name)) {
    File_Bytes bytes = Read_Whole_File(file_name_);
    file_bytes_ = std::move(bytes.data);
    text_ = std::string_view(file_bytes_.get(), bytes.size);
}

TData_File_Parser::TData_File_Parser(From_Text_Tag, std::string file_name, std::string text)
    : file_name_(std::move(file_name)), owned_text_(std::move(text)), text_(owned_text_) {}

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

namespace {

// The kind of a line that holds no "*END*".
TData_Line_Kind Classify_Not_End(std::string_view line, std::string_view& name, std::string_view& value) {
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

}  // namespace

TData_Line_Kind TData_File_Parser::Classify_Line(std::string_view line, std::string_view& name,
                                                  std::string_view& value) {
    name = {};
    value = {};
    if (Is_End(line)) return TData_Line_Kind::End;
    return Classify_Not_End(line, name, value);
}

bool TData_File_Parser::Line_May_End(std::string_view line) {
    // Most lines hold no "*" at all. One search for the next "*" in the rest
    // of the text answers that for every line up to it.
    const std::size_t offset = static_cast<std::size_t>(line.data() - text_.data());
    if (next_star_ < offset) {
        const void* star = std::memchr(line.data(), '*', text_.size() - offset);
        next_star_ = star ? static_cast<std::size_t>(static_cast<const char*>(star) - text_.data()) : text_.size();
    }
    return next_star_ < offset + line.size();
}

void TData_File_Parser::Read_Line() {
    if (end_of_data_) return;
    std::string_view line;
    if (!Next_Line(line)) {
        current_line_ = {};
        field_name_ = {};
        field_value_ = {};
        line_kind_ = TData_Line_Kind::End;
        end_of_data_ = true;
        return;
    }
    current_line_ = line;
    field_name_ = {};
    field_value_ = {};
    // The last line of the file ends the data like "*END*" and is not read
    // itself: files end with an "*END*" line, and the checker points at a
    // field left on the last line.
    if (At_End_Of_Text() || (Line_May_End(line) && Is_End(line))) {
        line_kind_ = TData_Line_Kind::End;
        end_of_data_ = true;
        return;
    }
    line_kind_ = Classify_Not_End(line, field_name_, field_value_);
}

void TData_File_Parser::Find_Begin() {
    std::string_view line;
    while (!end_of_data_) {
        if (!Next_Line(line) || At_End_Of_Text() || Is_End(line)) {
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
    if (base == 10) {
        // The usual case, without the hexadecimal digit table.
        for (; i < text.size(); ++i) {
            const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
            if (digit > 9) return false;
            magnitude = std::min(magnitude * 10 + digit, limit);
        }
    } else {
        for (; i < text.size(); ++i) {
            const int digit = Hex_Digit(text[i]);
            if (digit < 0) return false;
            magnitude = std::min(magnitude * 16 + static_cast<unsigned>(digit), limit);
        }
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
