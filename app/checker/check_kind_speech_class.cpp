// check-file kind for a speech file.

#include "app/checker/check_file_kinds.h"
#include "database/speech_class.h"

namespace vantorex::tools {
namespace {

void Check_Speech(const std::string& path, Check_Report& report) {
    TSpeech_Class table;
    // The race a file is loaded under comes from the campaign file; any
    // identifier does here, so that no line is dropped for the lack of one.
    TSpeech_Class_Data_File_Loader loader(path, table, "check");
    loader.Load_File();
    report.Add_Loader_Findings(loader);
    for (const auto& dropped : loader.Get_Dropped_Speeches())
        report.Add_Warning(dropped.Line, dropped.Field, "warning: " + dropped.Message);
}

const Check_File_Kind_Registration speech_kind{
    {"speech", "a speech file (a race's or a specific one)", Check_Speech}};

}  // namespace
}  // namespace vantorex::tools
