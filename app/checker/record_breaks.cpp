#include "app/checker/record_breaks.h"

#include "foundation/data_file_parser.h"
#include "foundation/game_error.h"

namespace vantorex::tools {

namespace {

bool Is_Stray_Line(const TData_File_Parser& parser) {
    return parser.Current_Line_Kind() == TData_Line_Kind::Separator && !Trim_Data_Text(parser.Current_Line()).empty();
}

}  // namespace

std::vector<Record_Break> Find_Record_Breaks(const std::string& path) {
    std::vector<Record_Break> lines;
    try {
        TData_File_Parser parser(path);
        std::vector<std::string> ignored;
        parser.Set_Error_List(&ignored);
        parser.Find_Begin();
        TData_Record record;
        while (!parser.End_Of_Data()) {
            const bool read = parser.Read_Record(record);
            // The line that ended the record (a blank one is the usual gap),
            // or the one that stood where a record should begin.
            if (Is_Stray_Line(parser)) lines.push_back({parser.Current_Line_Number(), !read});
            if (!read) break;
        }
        // The data ended on the file's last line without an "*END*": that
        // line is not read, so a field written there is lost.
        std::string_view name, value;
        const TData_Line_Kind kind = TData_File_Parser::Classify_Line(parser.Current_Line(), name, value);
        if (kind == TData_Line_Kind::Field)
            lines.push_back({parser.Current_Line_Number(), true, true});
    } catch (const Game_Error&) {
        lines.clear();
    }
    return lines;
}

void Add_Record_Break_Findings(const std::string& path, Check_Report& report) {
    for (const auto& stray : Find_Record_Breaks(path))
        report.Add_Error(stray.Line, "",
                         stray.Last_Line ? "line " + std::to_string(stray.Line) +
                                               " is the last line of the file and is not read: end the file with *END*"
                                         : "line " + std::to_string(stray.Line) + " has no ':=' and ends the " +
                                               (stray.Ends_Data ? "data" : "record"));
}

}  // namespace vantorex::tools
