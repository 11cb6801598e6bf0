// What one file's check found, and the kinds `check-file` knows.

#include <algorithm>
#include <string>
#include <vector>

#include "app/checker/check_file_kinds.h"
#include "foundation/data_field_reads.h"

namespace vantorex::tools {

std::vector<Check_File_Kind>& Check_File_Kinds() {
    static std::vector<Check_File_Kind> kinds;
    return kinds;
}

void Check_Report::Add_Loader_Findings(const TData_File_Loader& loader) {
    for (const auto& error : loader.Get_Load_Errors()) Add_Error(error.Line, error.Field, error.Message);
    // The game loads on with the field's default in place of a value it
    // cannot read: content lost, so an error for the checker.
    for (const auto& warning : loader.Get_Conversion_Warnings())
        Add_Error(warning.Line, warning.Field,
                  "\"" + warning.Text + "\" is not " + warning.Expected + ": the game would use its default");
    // A field no reader asks for never reaches the game: content lost.
    if (TField_Reads* reads = TField_Reads::Active())
        for (const auto& unread : reads->Take_Unread(&loader))
        Add_Error(unread.Line, unread.Name,
                  unread.Meant.empty()
                      ? "the game does not read this field (an unknown name, or an entry past the count its "
                        "record gives): its value is lost"
                      : "the game reads \"" + unread.Meant + "\", not this name: its value is lost");
}

bool Check_Report::Has_Errors() const {
    return std::any_of(findings_.begin(), findings_.end(), [](const Check_Finding& f) { return f.Is_Error; });
}

std::string Format_Finding(std::string_view file, const Check_Finding& finding) {
    std::string line(file);
    line += ':';
    line += std::to_string(finding.Line);
    line += ": ";
    line += finding.Field;
    line += ": ";
    line += finding.Message;
    return line;
}

}  // namespace vantorex::tools
