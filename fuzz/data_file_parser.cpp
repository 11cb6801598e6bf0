// The data-file reader and every value converter on arbitrary bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data_file_parser.h"

namespace {

using namespace vantorex;

// Each converter runs on the same text, and its result is added into a volatile sink so the calls
// cannot be dropped as unused. Because NaN is the only value unequal to itself, the test on number
// catches exactly a NaN result.
void Convert_Everything(std::string_view text) {
    volatile std::uint64_t sink = 0;
    sink = sink + To_Bool(text);
    sink = sink + To_Word(text);
    sink = sink + To_Byte(text);
    sink = sink + static_cast<std::uint32_t>(To_Integer(text));
    const double number = To_Float(text);
    if (number != number) __builtin_trap();  // never NaN
    sink = sink + To_Color(text);
    sink = sink + To_D3D_Color(text);
    sink = sink + To_String(text).size();
    std::int64_t whole = 0;
    // A successful integer parse must stay within plus or minus 2^40 (1099511627776); a larger
    // value that parses is a finding.
    if (Parse_Integer_Text(text, whole) && (whole > (std::int64_t{1} << 40) || whole < -(std::int64_t{1} << 40)))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    TData_File_Parser parser = TData_File_Parser::From_Text("fuzz.txt", bytes);
    parser.Set_Error_List(&errors);
    parser.Find_Begin();
    TData_Record record;
    int previous_line = 0;
    // The counter is the number of records already read, so the first record must report Number()
    // 1, the second 2, and so on.
    for (int records = 0;; ++records) {
        const bool has_fields = parser.Read_Record(record);
        if (has_fields) {
            if (record.Number() != records + 1) __builtin_trap();
            for (const TData_Field& field : record.Fields()) {
                // previous_line is kept across records, so field lines must rise strictly through
                // the whole file, not just within one record.
                if (field.Line <= previous_line) __builtin_trap();  // lines only move forward
                previous_line = field.Line;
                const TData_Field* found = record.Find(field.Name);
                // The look-up finds a field of that name, at or after this one.
                if (found == nullptr || found->Line < field.Line) __builtin_trap();
                Convert_Everything(field.Value);
            }
        }
        // The loop stops at end of data or on a record without fields, but a final record that has
        // fields is still checked before the break.
        if (parser.End_Of_Data() || !has_fields) break;
    }
    // The whole parse may report at most one error.
    if (errors.size() > 1) __builtin_trap();
    // The whole input, newlines included, also goes through every converter.
    Convert_Everything(bytes);
    return 0;
}
