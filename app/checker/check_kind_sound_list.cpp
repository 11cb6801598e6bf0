// check-file kind for the sound list: the named sound effects and their wave files.

#include "app/checker/check_file_kinds.h"
#include "engine/sound_list.h"

namespace vantorex::tools {
namespace {

void Check_Sound_List(const std::string& path, Check_Report& report) {
    // Only the list is read: no sound device, no wave file is opened.
    TSound_List list;
    TSound_List_Data_File_Loader loader(path, list);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
}

const Check_File_Kind_Registration sounds_kind{{"sounds", "the campaign's sound list", Check_Sound_List}};

}  // namespace
}  // namespace vantorex::tools
