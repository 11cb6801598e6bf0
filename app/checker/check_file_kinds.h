#pragma once
// The definition kinds that `vantorex-data check-file KIND FILE` knows. Each
// definition set adds its kind in a file of its own (app/checker/check_kind_*.cpp)
// through a Check_File_Kind_Registration, so the command never needs editing.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/data_file_loader.h"

namespace vantorex::tools {

struct Check_Finding {
    int Line = 0;
    std::string Field;
    std::string Message;
    bool Is_Error = true;
};

// What checking one file found: errors (the game would show them and fail
// the load, or it would load on without some of the content: a value it
// cannot read replaced by its default, a pattern dropped) and warnings (the
// game loads on, but the content is suspect).
class Check_Report {
public:
    void Add_Error(int line, std::string field, std::string message) {
        findings_.push_back({line, std::move(field), std::move(message), true});
    }
    void Add_Warning(int line, std::string field, std::string message) {
        findings_.push_back({line, std::move(field), std::move(message), false});
    }
    // Every error line and conversion warning (an error too) a finished load
    // collected.
    void Add_Loader_Findings(const TData_File_Loader& loader);

    const std::vector<Check_Finding>& Findings() const { return findings_; }
    bool Has_Errors() const;

private:
    std::vector<Check_Finding> findings_;
};

struct Check_File_Kind {
    const char* name;     // as typed on the command line, e.g. "missions"
    const char* summary;  // one line for the help text
    // Loads `path` as this kind into a set of its own (never the game's
    // global sets) and adds what it finds to `report`.
    void (*check)(const std::string& path, Check_Report& report);
};

std::vector<Check_File_Kind>& Check_File_Kinds();

struct Check_File_Kind_Registration {
    explicit Check_File_Kind_Registration(Check_File_Kind kind) { Check_File_Kinds().push_back(kind); }
};

// One finding as the command prints it: "FILE:LINE: FIELD: message".
std::string Format_Finding(std::string_view file, const Check_Finding& finding);

}  // namespace vantorex::tools
