// The campaign checker's findings and the line index of a data file.

#include <algorithm>
#include <string>
#include <utility>

#include "app/checker/campaign_check.h"
#include "app/checker/quiet_records.h"
#include "foundation/data_file_loader.h"
#include "foundation/data_file_parser.h"
#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex::tools {

// Collects the campaign checker's findings, including those copied from per-file reports, and
// drops exact repeats. It also remembers files that gave no records, so findings caused by them
// can be grouped and explained. Lines prints errors before warnings; within each, the empty files'
// own findings come first, then the others, then those that follow from an empty file, keeping the
// order they were added in. Data_File_Lines indexes a data file's records and fields so checks can
// point at the line where a value was written. Records are numbered from 1, and an out-of-range
// record gives 0 or null.
void Campaign_Check_Report::Add(Campaign_Finding finding) {
    // File, line, field and message are joined with newlines as the duplicate key. Is_Error is not
    // part of it, so a second finding that differs only in severity is dropped and the first one
    // is kept.
    std::string key = finding.File + '\n' + std::to_string(finding.Line) + '\n' + finding.Field + '\n' +
                      finding.Message;
    if (seen_.insert(std::move(key)).second) findings_.push_back(std::move(finding));
}

void Campaign_Check_Report::Add_Error(std::string file, int line, std::string field, std::string message) {
    Add({std::move(file), line, std::move(field), std::move(message), true});
}

void Campaign_Check_Report::Add_Warning(std::string file, int line, std::string field, std::string message) {
    // The prefix becomes part of the message and so of the key, so the same text as an error and
    // as a warning is kept twice.
    Add({std::move(file), line, std::move(field), "warning: " + std::move(message), false});
}

void Campaign_Check_Report::Add_File_Report(const std::string& file, const Check_Report& report) {
    // check-file kinds already mark their warnings.
    for (const auto& finding : report.Findings())
        Add({file, finding.Line, finding.Field, finding.Message, finding.Is_Error});
}

bool Campaign_Check_Report::Has_Errors() const {
    return std::any_of(findings_.begin(), findings_.end(), [](const Campaign_Finding& f) { return f.Is_Error; });
}

void Campaign_Check_Report::Note_File_Without_Records(std::string path, std::string name) {
    // One entry per path: a repeated note is ignored and the first name is kept.
    for (const auto& file : without_records_)
        if (file.Path == path) return;
    without_records_.push_back({std::move(path), std::move(name)});
}

const std::string* Campaign_Check_Report::Follows_From(const Campaign_Finding& finding) const {
    // Files are tried in the order they were noted. Meeting the finding's own file stops the
    // search with no cause, so a later-noted file is never blamed for it.
    for (const auto& file : without_records_) {
        if (finding.File == file.Path) return nullptr;  // the cause itself
        if (finding.Message.find(" in " + file.Name) != std::string::npos) return &file.Name;
    }
    return nullptr;
}

std::vector<std::string> Campaign_Check_Report::Lines() const {
    const auto is_cause = [this](const Campaign_Finding& finding) {
        return std::any_of(without_records_.begin(), without_records_.end(),
                           [&](const File_Without_Records& file) { return file.Path == finding.File; });
    };
    enum Place { Cause, Other, Follows };
    const auto place = [&](const Campaign_Finding& finding) {
        return is_cause(finding) ? Cause : Follows_From(finding) ? Follows : Other;
    };
    std::vector<std::string> lines;
    // Six passes over the findings, two severities times three places. Each finding has exactly
    // one severity and one place, so each is printed exactly once.
    for (const bool errors : {true, false})
        for (const Place wanted : {Cause, Other, Follows})
            for (const auto& finding : findings_) {
                if (finding.Is_Error != errors || place(finding) != wanted) continue;
                std::string line = finding.File + ":" + std::to_string(finding.Line) + ": " + finding.Field + ": " +
                                   finding.Message;
                if (const std::string* cause = Follows_From(finding))
                    line += " (this follows from " + *cause + " giving no records)";
                lines.push_back(std::move(line));
            }
    return lines;
}

std::vector<std::string> Campaign_Check_Report::Cause_Lines() const {
    std::vector<std::string> lines;
    // Counts only the findings attributed to this file by name; a file with nothing following from
    // it gets no line.
    for (const auto& file : without_records_) {
        int errors = 0, warnings = 0;
        for (const auto& finding : findings_)
            if (const std::string* cause = Follows_From(finding); cause && *cause == file.Name)
                ++(finding.Is_Error ? errors : warnings);
        if (errors + warnings > 0)
            lines.push_back(file.Name + " gives no records: " + std::to_string(errors) + " errors and " +
                            std::to_string(warnings) + " warnings follow from it");
    }
    return lines;
}

std::string Summary_Line(const Campaign_Check_Report& report) {
    const auto& findings = report.Findings();
    const auto errors = std::count_if(findings.begin(), findings.end(), [](const Campaign_Finding& f) { return f.Is_Error; });
    // Warnings are simply the remaining findings, since each finding is either an error or not.
    const auto warnings = static_cast<std::ptrdiff_t>(findings.size()) - errors;
    return std::to_string(errors) + " errors, " + std::to_string(warnings) + " warnings";
}

Data_File_Lines::Data_File_Lines(const std::string& path) {
    const bool read = Read_Records_Quietly(path, [this](const TData_Record& record) {
        Record entry;
        entry.First_Line = record.First_Line();
        for (const auto& field : record.Fields())
            entry.Fields.push_back({Lower_Case(field.Name), std::string(field.Name), std::string(field.Value), field.Line});
        records_.push_back(std::move(entry));
    });
    if (!read) records_.clear();  // an unreadable file: its loader reports it
}

int Data_File_Lines::Record_Line(int record) const {
    if (record < 1 || record > Record_Count()) return 0;
    return records_[static_cast<std::size_t>(record - 1)].First_Line;
}

const Data_File_Lines::Field* Data_File_Lines::Find(int record, std::string_view field) const {
    if (record < 1 || record > Record_Count()) return nullptr;
    const auto& fields = records_[static_cast<std::size_t>(record - 1)].Fields;
    const std::string name = Lower_Case(field);
    // Searching from the end makes a field written twice in one record resolve to its last
    // occurrence.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->Name == name) return &*it;
    return nullptr;
}

const std::string* Data_File_Lines::Value(int record, std::string_view field) const {
    const Field* found = Find(record, field);
    return found ? &found->Value : nullptr;
}

int Data_File_Lines::Field_Line(int record, std::string_view field) const {
    if (const Field* found = Find(record, field)) return found->Line;
    if (record < 1 || record > Record_Count()) return 0;
    // A numbered entry past what its count promises: at the count.
    std::vector<TData_Field> fields;
    // Missing_Field_Line takes parser fields, so the stored entries are rebuilt with their written
    // names.
    for (const auto& entry : records_[static_cast<std::size_t>(record - 1)].Fields)
        fields.push_back({entry.Written_Name, entry.Value, entry.Line});
    return Missing_Field_Line(fields, Record_Line(record), field);
}

int Data_File_Lines::Find_Record(std::string_view field, std::string_view value) const {
    for (int record = 1; record <= Record_Count(); ++record)
        if (const Field* found = Find(record, field); found && found->Value == value) return record;
    return 0;
}

int Data_File_Lines::Value_Line(int record, std::string_view value, std::string& field_name,
                                std::string_view field_prefix) const {
    field_name.clear();
    if (record < 1 || record > Record_Count()) return 0;
    const std::string prefix = Lower_Case(field_prefix);
    for (const auto& field : records_[static_cast<std::size_t>(record - 1)].Fields)
        if (field.Value == value && field.Name.starts_with(prefix)) {
            field_name = field.Written_Name;
            return field.Line;
        }
    // With no matching field, the record's first line is given and field_name stays empty.
    return Record_Line(record);
}

}  // namespace vantorex::tools
