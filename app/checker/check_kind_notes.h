#pragma once
// Loader notes (suspect content the game lets load) as check-file warnings.

#include <vector>

#include "app/checker/check_file_kinds.h"
#include "database/load_notes.h"

namespace vantorex::tools {

inline void Add_Load_Notes(const std::vector<TLoad_Note>& notes, Check_Report& report) {
    for (const auto& note : notes) {
        if (note.Is_Error)
            report.Add_Error(note.Line, note.Field, note.Message);
        else
            report.Add_Warning(note.Line, note.Field, "warning: " + note.Message);
    }
}

// Loads `path` with Loader into a target of its own and reports what it found.
template <class Loader, class... Targets>
void Check_With_Notes(const std::string& path, Check_Report& report, Targets&... targets) {
    Loader loader(path, targets...);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
    Add_Load_Notes(loader.Get_Load_Notes(), report);
}

}  // namespace vantorex::tools
