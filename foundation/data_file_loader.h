#pragma once
// The base of every content loader. A loader reads one data file record by
// record: Load_File calls Begin_Load, then Process_Record for each record, then
// End_Load. Process_Record asks for the fields it wants by name; a missing
// field it asks for with report set gives one error line, and the caller shows
// every error line of the load at once.
//
// Bad numbers, flags and colours keep the converter's fallback (0, false) as
// the game always has, but each is also noted as a conversion warning with the
// file, line, field and text, so tools and the debug log can point at it.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data_file_parser.h"

namespace vantorex {

// A field named with a number ("Entrance 4 Obj Name", "Comp Group 1 Comp
// Class 10 Name") is asked for because a count in its record says there are
// that many. When it is missing, the slip is most often the count: its line
// is where the author should look, not the record's first. The count is a
// field whose name speaks of a number ("Number of ...", "... Num ...") and
// whose value reaches the field's number; of several, the one sharing the
// longest start with the field's name, skipping counts of another numbered
// entry ("Comp Group 1 Number of ..." does not count "Comp Group 6 Name").
// `first_line` (the record's) when there is none, or when another field of
// the same entry or the entry after it is there (then the count is right).
int Missing_Field_Line(std::span<const TData_Field> fields, int first_line, std::string_view field_name);

// A field whose text is not a valid value of the type asked for.
struct TConversion_Warning {
    std::string File_Name;
    int Line = 0;
    std::string Field;
    std::string Text;
    std::string Expected;  // e.g. "a whole number from 0 to 65535"

    // "<file>:<line>: field "<field>": "<text>" is not <expected>"
    std::string Describe() const;
};

// One error line of a load with where it points: the file line (0 when the
// error is about the whole file) and the field it is about (may be empty).
struct TLoad_Error {
    int Line = 0;
    std::string Field;
    std::string Message;
};

class TData_File_Loader {
public:
    // A load that collects this many error lines is abandoned ("Unable to
    // load data file" follows them).
    static constexpr std::size_t Max_Error_Lines = 1000;

    explicit TData_File_Loader(std::string file_name);
    virtual ~TData_File_Loader() = default;
    TData_File_Loader(const TData_File_Loader&) = delete;
    TData_File_Loader& operator=(const TData_File_Loader&) = delete;

    // Reads the whole file. Never raises: every problem ends up in the error
    // list. A file that cannot be read, or a Process_Record that raises,
    // abandons the load with "Unable to load data file: "<name>"." (End_Load
    // is then not called). Records processed before stay processed.
    void Load_File();

    const std::vector<std::string>& Get_Error_List() const { return error_list_; }
    // The same error lines, in the same order, with their line and field.
    const std::vector<TLoad_Error>& Get_Load_Errors() const { return load_errors_; }
    const std::vector<TConversion_Warning>& Get_Conversion_Warnings() const { return warnings_; }
    const std::string& File_Name() const { return file_name_; }

    // ---- For Process_Record and the record readers it calls ----

    int Record_Number() const { return record_number_; }
    const TData_Record& Current_Record() const { return record_; }

    // True and the field's text when the current record holds the field (any
    // letter case, the last of repeated names). Otherwise the text is empty,
    // and with report set the missing-field line is added.
    bool Get_Field(std::string_view field_name, std::string& value, bool report);

    // Typed reads: when the field is present, its text is converted into
    // `target` (the converter's fallback for bad text, with a conversion
    // warning) and the result is true. A missing field leaves `target` alone.
    bool Get_String(std::string_view field_name, std::string& target, bool report = true);
    bool Get_Bool(std::string_view field_name, bool& target, bool report = true);
    bool Get_Word(std::string_view field_name, std::uint16_t& target, bool report = true);
    bool Get_Byte(std::string_view field_name, std::uint8_t& target, bool report = true);
    bool Get_Integer(std::string_view field_name, std::int32_t& target, bool report = true);
    bool Get_Float(std::string_view field_name, double& target, bool report = true);
    bool Get_Color(std::string_view field_name, std::uint32_t& target, bool report = true);
    bool Get_D3D_Color(std::string_view field_name, std::uint32_t& target, bool report = true);

    // The name error lines use for the current record: empty (the record's
    // number is used) until a record sets it, then kept for the records after
    // it until one sets another. A record whose name field is missing is thus
    // reported under the name before it; the checker gives the line as well.
    void Set_Record_Name(std::string name) { record_name_ = std::move(name); }
    const std::string& Record_Name() const { return record_name_; }

    // Unknown value "<value>" for <field> in record "<name or number>".
    void Report_Unknown_Value(std::string_view value, std::string_view field_name);

    // For a loader's own checks: one more error line / conversion warning
    // (the line is that of the named field in the current record, if any).
    void Add_Error(std::string line, std::string_view field_name = {});
    void Add_Conversion_Warning(std::string_view field_name, std::string_view text, std::string expected);

protected:
    virtual void Begin_Load() {}
    virtual void Process_Record(int record_number) = 0;
    virtual void End_Load() {}

private:
    const TData_Field* Field_For_Read(std::string_view field_name, bool report);
    void Record_Error(int line, std::string_view field_name, std::string text);
    // Error lines the parser added by itself get their structured twin.
    void Catch_Up_Parser_Errors(int line);

    std::string file_name_;
    int record_number_ = 0;
    std::vector<std::string> error_list_;
    std::vector<TLoad_Error> load_errors_;
    std::vector<TConversion_Warning> warnings_;
    TData_Record record_;
    std::string record_name_;
};

// The usual ending of a set's load function: Load_File, then every error line
// shown at once under "<header><file name>" (Display_Error_List) and each
// conversion warning to the log when one is given. True when no error line.
bool Load_And_Report(TData_File_Loader& loader, std::string_view header,
                     const std::function<void(const std::string&)>& warning_log = {});

// Each conversion warning of a load, described, to a log.
void Log_Conversion_Warnings(const TData_File_Loader& loader, const std::function<void(const std::string&)>& log);

// The four error lines of a load, word for word.
std::string Missing_Field_Text(std::string_view field_name, std::string_view record_name, int record_number);
std::string Unknown_Value_Text(std::string_view value, std::string_view field_name, std::string_view record_name,
                               int record_number);
std::string Unable_To_Load_Text(std::string_view file_name);
inline constexpr std::string_view Cannot_Find_Begin_Text = "Cannot find *BEGIN*";

}  // namespace vantorex
