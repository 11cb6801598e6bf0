// check-file kind for the display texts file.

#include "app/checker/check_file_kinds.h"
#include "database/display_texts.h"

namespace vantorex::tools {
namespace {

// Loads into a local set, and only the loader's own errors and warnings reach the report.
void Check_Texts(const std::string& path, Check_Report& report) {
    TDefinition_Set<TDisplay_Text_Class> texts;
    TDisplay_Text_Class_Data_File_Loader loader(path, texts);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
}

// Registers "texts" in Check_File_Kinds during static initialisation.
const Check_File_Kind_Registration texts_kind{
    {"texts", "display texts file (\"Display Text Filename\")", Check_Texts}};

}  // namespace
}  // namespace vantorex::tools
