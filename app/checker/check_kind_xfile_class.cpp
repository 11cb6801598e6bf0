// check-file kind for mesh (X-file) classes.

#include "app/checker/check_file_kinds.h"
#include "database/xfile_class.h"

namespace vantorex::tools {
namespace {

// Loads into a local mesh class list and reports only the loader's findings, with no load notes.
void Check_XFile_Classes(const std::string& path, Check_Report& report) {
    TClass_XFile_List list;
    TClass_XFile_Data_File_Loader loader(path, list);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
}

// Pairs the name "xfile-classes" and its help text with Check_XFile_Classes.
const Check_File_Kind_Registration xfile_classes_kind{
    {"xfile-classes", "mesh classes (Master Space Objects XFile Filename, Preset XFiles Filename)",
     Check_XFile_Classes}};

}  // namespace
}  // namespace vantorex::tools
