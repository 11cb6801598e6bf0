/*
 * Implements the shared loader: Load_File drives the parser record by record through the
 * subclass's Begin_Load, Process_Record and End_Load. The Get_ readers look fields up in the
 * current record, convert them and note misses. Every error line goes into two parallel lists:
 * plain text in error_list_ and a structured TLoad_Error in load_errors_. The parser writes only
 * the first list, so Catch_Up_Parser_Errors must bring load_errors_ level after each parser call,
 * before any Record_Error adds to both. When a TField_Reads is open on the thread, loads, records
 * and misses are reported to it.
 */
#include "foundation/data_file_loader.h"

#include "foundation/data_field_reads.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/text.h"

#include <cctype>
#include <exception>
#include <string>
#include <utility>

namespace vantorex {

namespace {

// These texts end each conversion warning's description, after "is not".
constexpr const char* Expected_Bool = "TRUE, YES, FALSE or NO";
constexpr const char* Expected_Word = "a whole number from 0 to 65535";
constexpr const char* Expected_Byte = "a whole number from 0 to 255";
constexpr const char* Expected_Integer = "a whole number from -2147483647 to 2147483647";
constexpr const char* Expected_Float = "a decimal number";
constexpr const char* Expected_Color = "a colour \"red,green,blue\" of three numbers from 0 to 255";

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int Missing_Field_Line(std::span<const TData_Field> fields, int first_line, std::string_view field_name) {
    // Find the last run of digits in the name: end stops after its last digit, start at its first.
    // Example: "Entrance 4 Obj Name" gives start 9, end 10, number 4, prefix "entrance " and next
    // "entrance 5 obj name". A name with no digits, or a run longer than 9 digits, keeps the
    // record's first line.
    std::size_t end = field_name.size();
    while (end > 0 && !Is_Digit(field_name[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && Is_Digit(field_name[start - 1])) --start;
    if (start == end || end - start > 9) return first_line;
    const long number = std::stol(std::string(field_name.substr(start, end - start)));
    // Another field of the same entry is there ("Job Description 2 Title"
    // beside a missing "... 2 Body"), or the entry after it: this field was
    // misspelt or left out, and the count is right.
    const std::string prefix = Lower_Case(field_name.substr(0, start));
    const std::string next = prefix + std::to_string(number + 1) + Lower_Case(field_name.substr(end));
    // A field whose digits after the prefix spell the same number belongs to the same entry. The
    // digits are compared as text, so "04" does not match 4.
    for (const TData_Field& field : fields) {
        const std::string name = Lower_Case(field.Name);
        if (name == next) return first_line;
        if (!name.starts_with(prefix)) continue;
        std::size_t digits = prefix.size();
        while (digits < name.size() && Is_Digit(name[digits])) ++digits;
        if (digits > prefix.size() && name.substr(prefix.size(), digits - prefix.size()) == std::to_string(number))
            return first_line;
    }
    const TData_Field* best = nullptr;
    std::size_t best_shared = 0;
    for (const TData_Field& field : fields) {
        const std::string name = Lower_Case(field.Name);
        // A candidate count has "num" in its name and an integer value of at least the field's
        // number. A value that does not parse as an integer is passed over.
        if (name.find("num") == std::string::npos) continue;
        std::int64_t value = 0;
        if (!Parse_Integer_Text(field.Value, value) || value < number) continue;
        // shared counts the leading letters, in any case, that the count's name has in common with
        // the field's name, up to the field's number.
        std::size_t shared = 0;
        while (shared < start && shared < field.Name.size() &&
               std::tolower(static_cast<unsigned char>(field.Name[shared])) ==
                   std::tolower(static_cast<unsigned char>(field_name[shared])))
            ++shared;
        // A digit where the names part means the count belongs to another numbered entry. "Comp
        // Group 1 Number of Classes" against "Comp Group 6 Name" stops at "1", so it is skipped.
        if (shared < field.Name.size() && Is_Digit(field.Name[shared])) continue;
        // Strictly greater, so among counts with equal shares the first in the record wins.
        if (best == nullptr || shared > best_shared) {
            best = &field;
            best_shared = shared;
        }
    }
    return best ? best->Line : first_line;
}

std::string TConversion_Warning::Describe() const {
    return File_Name + ":" + std::to_string(Line) + ": field \"" + Field + "\": \"" + Text + "\" is not " + Expected;
}

std::string Missing_Field_Text(std::string_view field_name, std::string_view record_name, int record_number) {
    std::string line = "Could not find field \"";
    line += field_name;
    line += "\" in record ";
    // The record's number is written bare here, while Unknown_Value_Text quotes the number as well
    // as the name.
    if (record_name.empty()) {
        line += std::to_string(record_number);
    } else {
        line += '"';
        line += record_name;
        line += '"';
    }
    line += '.';
    return line;
}

std::string Unknown_Value_Text(std::string_view value, std::string_view field_name, std::string_view record_name,
                               int record_number) {
    std::string line = "Unknown value \"";
    line += value;
    line += "\" for ";
    line += field_name;
    line += " in record \"";
    if (record_name.empty())
        line += std::to_string(record_number);
    else
        line += record_name;
    line += "\".";
    return line;
}

std::string Unable_To_Load_Text(std::string_view file_name) {
    std::string line = "Unable to load data file: \"";
    line += file_name;
    line += "\".";
    return line;
}

TData_File_Loader::TData_File_Loader(std::string file_name) : file_name_(std::move(file_name)) {}

void TData_File_Loader::Record_Error(int line, std::string_view field_name, std::string text) {
    // Both lists grow together, so index i names the same error in each.
    load_errors_.push_back(TLoad_Error{line, std::string(field_name), text});
    error_list_.push_back(std::move(text));
    // A file whose counts promise far more than it holds (a page count of
    // 65535, each with 65535 paragraphs) would otherwise report billions of
    // missing fields: past the cap the load is abandoned.
    if (error_list_.size() == Max_Error_Lines) throw Game_Error("too many errors");
}

void TData_File_Loader::Catch_Up_Parser_Errors(int line) {
    // Each text the parser added since the last call gets a twin at the given line with no field;
    // a line of 0 means no known line.
    while (load_errors_.size() < error_list_.size())
        load_errors_.push_back(TLoad_Error{line, {}, error_list_[load_errors_.size()]});
}

void TData_File_Loader::Add_Error(std::string line, std::string_view field_name) {
    const TData_Field* field = field_name.empty() ? nullptr : record_.Find(field_name);
    Record_Error(field ? field->Line : record_.First_Line(), field_name, std::move(line));
}

void TData_File_Loader::Load_File() {
    // Everything is reset so the same loader can load again.
    error_list_.clear();
    load_errors_.clear();
    warnings_.clear();
    record_.Clear();
    record_name_.clear();
    record_number_ = 0;
    TField_Reads* reads = TField_Reads::Active();
    if (reads) reads->Start_Load(this);
    try {
        TData_File_Parser parser(file_name_);
        parser.Set_Error_List(&error_list_);
        parser.Find_Begin();
        // Find_Begin's errors have no line of their own, so they are caught up at 0 before
        // Begin_Load can add any.
        Catch_Up_Parser_Errors(0);
        // A file without the marker is damaged from its first line on.
        for (TLoad_Error& error : load_errors_)
            if (error.Message == Cannot_Find_Begin_Text) {
                error.Line = 1;
                error.Field = "*BEGIN*";
            }
        Begin_Load();
        for (;;) {
            // Counted before the read, so the first record is 1 and a record with no fields still
            // takes a number.
            ++record_number_;
            const bool has_fields = parser.Read_Record(record_);
            Catch_Up_Parser_Errors(parser.Current_Line_Number());
            if (has_fields) {
                if (reads) reads->Start_Record(&record_);
                Process_Record(record_number_);
                // End_Record gets the live load_errors_ because it may move a missing-field error
                // to the line of a near-miss field.
                if (reads) reads->End_Record(this, record_, load_errors_);
            }
            // A record with no fields ends the load without being processed. The last record
            // before the end of data is processed before the loop ends.
            if (parser.End_Of_Data() || !has_fields) break;
        }
        End_Load();
        // The record's views point into the parser's text, which goes now.
        record_.Clear();
    } catch (const std::exception&) {
        record_.Clear();
        Catch_Up_Parser_Errors(0);
        load_errors_.push_back(TLoad_Error{0, {}, Unable_To_Load_Text(file_name_)});
        error_list_.push_back(Unable_To_Load_Text(file_name_));
    }
}

const TData_Field* TData_File_Loader::Field_For_Read(std::string_view field_name, bool report) {
    const TData_Field* field = record_.Find(field_name);
    // The error index is the size before Record_Error pushes, so it is the index of the line about
    // to be added. An unreported miss gets -1.
    if (field == nullptr)
        if (TField_Reads* reads = TField_Reads::Active())
            reads->Missed(field_name, report ? static_cast<int>(load_errors_.size()) : -1);
    if (field == nullptr && report)
        Record_Error(Missing_Field_Line(record_.Fields(), record_.First_Line(), field_name), field_name,
                     Missing_Field_Text(field_name, record_name_, record_number_));
    return field;
}

bool TData_File_Loader::Get_Field(std::string_view field_name, std::string& value, bool report) {
    const TData_Field* field = Field_For_Read(field_name, report);
    if (field == nullptr) {
        // Unlike Get_String and the typed reads, a miss clears the caller's text.
        value.clear();
        return false;
    }
    value.assign(field->Value);
    return true;
}

void TData_File_Loader::Report_Unknown_Value(std::string_view value, std::string_view field_name) {
    const TData_Field* field = record_.Find(field_name);
    Record_Error(field ? field->Line : record_.First_Line(), field_name,
                 Unknown_Value_Text(value, field_name, record_name_, record_number_));
}

void TData_File_Loader::Add_Conversion_Warning(std::string_view field_name, std::string_view text,
                                               std::string expected) {
    const TData_Field* field = record_.Find(field_name);
    warnings_.push_back(TConversion_Warning{file_name_, field ? field->Line : 0, std::string(field_name),
                                            std::string(text), std::move(expected)});
}

namespace {

// One typed read: look the field up, convert, note bad text.
template <class Value, class Convert>
bool Read_Typed(TData_File_Loader& loader, const TData_Field* field, Value& target, Convert convert,
                const char* expected) {
    if (field == nullptr) return false;
    // The converter writes into a fresh value, and target takes it even when conversion fails. Bad
    // text therefore stores the fallback instead of leaving target as it was. The warning names
    // the field as it is spelled in the file.
    Value value{};
    if (!convert(field->Value, value)) loader.Add_Conversion_Warning(field->Name, field->Value, expected);
    target = value;
    return true;
}

}  // namespace

bool TData_File_Loader::Get_String(std::string_view field_name, std::string& target, bool report) {
    const TData_Field* field = Field_For_Read(field_name, report);
    if (field == nullptr) return false;
    target.assign(field->Value);
    return true;
}

bool TData_File_Loader::Get_Bool(std::string_view field_name, bool& target, bool report) {
    return Read_Typed(*this, Field_For_Read(field_name, report), target, Try_To_Bool, Expected_Bool);
}

bool TData_File_Loader::Get_Word(std::string_view field_name, std::uint16_t& target, bool report) {
    return Read_Typed(*this, Field_For_Read(field_name, report), target, Try_To_Word, Expected_Word);
}

bool TData_File_Loader::Get_Byte(std::string_view field_name, std::uint8_t& target, bool report) {
    return Read_Typed(*this, Field_For_Read(field_name, report), target, Try_To_Byte, Expected_Byte);
}

bool TData_File_Loader::Get_Integer(std::string_view field_name, std::int32_t& target, bool report) {
    return Read_Typed(*this, Field_For_Read(field_name, report), target, Try_To_Integer, Expected_Integer);
}

bool TData_File_Loader::Get_Float(std::string_view field_name, double& target, bool report) {
    return Read_Typed(*this, Field_For_Read(field_name, report), target, Try_To_Float, Expected_Float);
}

bool TData_File_Loader::Get_Color(std::string_view field_name, std::uint32_t& target, bool report) {
    return Read_Typed(*this, Field_For_Read(field_name, report), target, Try_To_Color, Expected_Color);
}

bool TData_File_Loader::Get_D3D_Color(std::string_view field_name, std::uint32_t& target, bool report) {
    return Read_Typed(*this, Field_For_Read(field_name, report), target, Try_To_D3D_Color, Expected_Color);
}

bool Load_And_Report(TData_File_Loader& loader, std::string_view header,
                     const std::function<void(const std::string&)>& warning_log) {
    loader.Load_File();
    // Warnings are logged whether or not the load failed; only the error lines decide the result
    // and the display.
    Log_Conversion_Warnings(loader, warning_log);
    if (loader.Get_Error_List().empty()) return true;
    Display_Error_List(loader.Get_Error_List(), header, loader.File_Name());
    return false;
}

void Log_Conversion_Warnings(const TData_File_Loader& loader, const std::function<void(const std::string&)>& log) {
    // An empty log function makes this do nothing.
    if (!log) return;
    for (const auto& warning : loader.Get_Conversion_Warnings()) log(warning.Describe());
}

}  // namespace vantorex
