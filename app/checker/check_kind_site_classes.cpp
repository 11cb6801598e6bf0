// check-file kind for the sites file.

#include "app/checker/check_file_kinds.h"
#include "database/site_classes.h"

namespace vantorex::tools {
namespace {

// Reports only the loader's findings; unlike the kinds built on Check_With_Notes, no load notes
// are added.
void Check_Sites(const std::string& path, Check_Report& report) {
    TDefinition_Set<TSite_Class> sites;
    TSite_Class_Data_File_Loader loader(path, sites);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
}

// Pairs the name "sites" with Check_Sites.
const Check_File_Kind_Registration sites_kind{{"sites", "sites file (\"Sites Filename\")", Check_Sites}};

}  // namespace
}  // namespace vantorex::tools
