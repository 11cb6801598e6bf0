#pragma once
// The reader of the game's text data files and the converters that turn field
// texts into typed values.
//
// A data file is free text up to the first line holding "*BEGIN*"; the two
// lines after that are skipped; then records follow, each a run of field lines
// ("Name := Value") and comment lines (holding "//"), ended by any other line.
// A line holding "*END*", or the last line of the file, ends the data and is
// not read itself (a field on the last line is lost, which is why every file
// closes with "*END*"); so does a separator where a record should begin. Markers are case-sensitive substrings
// anywhere in a line; field names are looked up without regard to case, the
// last of a repeated name winning.
//
// Files are bytes: a line ends at LF (a CR before it is dropped), and no
// encoding is assumed. Every line keeps its 1-based number in the file.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantorex {

// One field or comment line of a record. A comment line is the field "//"
// with an empty value. Name and value are trimmed of bytes 0..32.
struct TData_Field {
    std::string_view Name;
    std::string_view Value;
    int Line = 0;  // 1-based line number in the file
};

// The fields of one record in file order, with a case-insensitive look-up.
// Name and value views point into the parser's copy of the file: a record is
// valid while the parser that filled it lives and has not read further.
class TData_Record {
public:
    int Number() const { return number_; }          // 1, 2, 3 ... in file order
    int First_Line() const { return first_line_; }  // line of the record's first field
    bool Empty() const { return fields_.empty(); }
    const std::vector<TData_Field>& Fields() const { return fields_; }

    // The last field of that name, without regard to ASCII case; nullptr when
    // the record has none. The first look-up builds a small hash table of the
    // names; after that a look-up of the field following the one last found
    // (loaders mostly ask in file order) is one name comparison, any other
    // one hash probe.
    const TData_Field* Find(std::string_view name) const;

    void Clear();
    void Start(int number) {
        Clear();
        number_ = number;
    }
    void Add(std::string_view name, std::string_view value, int line);

private:
    void Build_Index() const;
    const TData_Field* Find_By_Hash(std::string_view name) const;

    std::vector<TData_Field> fields_;
    int number_ = 0;
    int first_line_ = 0;
    // Open-addressing table of field index + 1 (0 = empty), each field's name
    // hash and whether a later field repeats its name; built on the first
    // look-up of a record.
    struct Name_Key {
        std::uint32_t Hash = 0;
        std::uint32_t Repeated_Later = 0;
    };
    mutable std::vector<std::uint32_t> index_;
    mutable std::vector<Name_Key> keys_;
    mutable std::size_t next_field_ = 0;  // the field after the one last found
    mutable bool indexed_ = false;
};

// What a line of the data part of a file is.
enum class TData_Line_Kind { End, Field, Comment, Separator };

class TData_File_Parser {
public:
    // Reads the whole file; raises Game_Error when it cannot be opened or read.
    explicit TData_File_Parser(std::string file_name);

    // A parser over text already in memory (fuzzing, tools).
    static TData_File_Parser From_Text(std::string file_name, std::string text);

    // Records hold views into the parser's text, so a parser stays where it is.
    TData_File_Parser(const TData_File_Parser&) = delete;
    TData_File_Parser& operator=(const TData_File_Parser&) = delete;

    // Problems found while reading ("Cannot find *BEGIN*") go to this list.
    void Set_Error_List(std::vector<std::string>* error_list) { error_list_ = error_list; }

    // Reads up to and past the "*BEGIN*" line and the two lines after it. A
    // line holding "*END*" before it, or the last line of the file (even one
    // holding "*BEGIN*"), ends the data and adds "Cannot find *BEGIN*" to the
    // error list.
    void Find_Begin();

    // Reads and classifies the next line; the last line of the file is an end line.
    void Read_Line();

    // Reads the next record into `record` (emptied first); true when it holds
    // at least one field or comment line.
    bool Read_Record(TData_Record& record);

    bool End_Of_Data() const { return end_of_data_; }
    const std::string& File_Name() const { return file_name_; }

    // The line last read by Read_Line.
    std::string_view Current_Line() const { return current_line_; }
    int Current_Line_Number() const { return line_number_; }
    TData_Line_Kind Current_Line_Kind() const { return line_kind_; }
    std::string_view Current_Field_Name() const { return field_name_; }
    std::string_view Current_Field_Value() const { return field_value_; }

    static bool Is_End(std::string_view line) { return line.find("*END*") != std::string_view::npos; }
    static bool Line_Has_Begin(std::string_view line) { return line.find("*BEGIN*") != std::string_view::npos; }

    // Splits a line into its kind, name and value (name and value trimmed).
    static TData_Line_Kind Classify_Line(std::string_view line, std::string_view& name, std::string_view& value);

private:
    struct From_Text_Tag {};
    TData_File_Parser(From_Text_Tag, std::string file_name, std::string text);

    // Next raw line (CR before LF dropped); false at the end of the file.
    bool Next_Line(std::string_view& line);
    // True when nothing follows the line Next_Line gave last: it was the last
    // line of the file (a final line end does not start another line).
    bool At_End_Of_Text() const { return position_ >= text_.size(); }
    void Add_Error(std::string line);
    // False when the line surely holds no "*" (so cannot be an end line).
    bool Line_May_End(std::string_view line);

    std::string file_name_;
    std::unique_ptr<char[]> file_bytes_;  // the file's bytes, read without clearing first
    std::string owned_text_;              // or the text given to From_Text
    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t next_star_ = 0;  // offset of the next "*" at or after the line being read
    int line_number_ = 0;
    int records_read_ = 0;
    bool end_of_data_ = false;
    std::vector<std::string>* error_list_ = nullptr;

    std::string_view current_line_;
    TData_Line_Kind line_kind_ = TData_Line_Kind::Separator;
    std::string_view field_name_;
    std::string_view field_value_;
};

// Bytes 0..32 removed from both ends (the data-file notion of blank).
std::string_view Trim_Data_Text(std::string_view text);

// ---- Value converters ------------------------------------------------------
// Each takes the trimmed value text and never reports anything: text that is
// not a valid value gives the fallback shown. The Try_ forms say whether the
// text was valid, so loaders can warn about it.

// "TRUE" or "YES" in any case; anything else is false.
bool To_Bool(std::string_view text);
// A whole number 0..65535, else 0.
std::uint16_t To_Word(std::string_view text);
// A whole number 0..255, else 0.
std::uint8_t To_Byte(std::string_view text);
// A whole number -2147483647..2147483647, else 0 (-2147483648 included).
std::int32_t To_Integer(std::string_view text);
// A decimal number with "." (sign, exponent and blanks allowed), else 0.0.
double To_Float(std::string_view text);
// The text unchanged.
std::string To_String(std::string_view text);
// "R,G,B" as red + green * 256 + blue * 65536; a bad part counts as 0.
std::uint32_t To_Color(std::string_view text);
// "R,G,B" as red * 65536 + green * 256 + blue, alpha 0; a bad part counts as 0.
std::uint32_t To_D3D_Color(std::string_view text);

// Whole-number text: leading blanks, an optional sign, then decimal digits,
// or hexadecimal digits after "$", "x", "X", "0x" or "0X". Nothing may follow.
// True and the value (saturated far outside 32 bits) when the text is valid.
bool Parse_Integer_Text(std::string_view text, std::int64_t& value);

// Flags: valid texts are TRUE/YES/FALSE/NO in any case.
bool Try_To_Bool(std::string_view text, bool& value);
bool Try_To_Word(std::string_view text, std::uint16_t& value);
bool Try_To_Byte(std::string_view text, std::uint8_t& value);
bool Try_To_Integer(std::string_view text, std::int32_t& value);
bool Try_To_Float(std::string_view text, double& value);
// Valid only with exactly three good parts.
bool Try_To_Color(std::string_view text, std::uint32_t& value);
bool Try_To_D3D_Color(std::string_view text, std::uint32_t& value);

}  // namespace vantorex
