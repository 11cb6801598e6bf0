// vantorex-data check-file KIND FILE: loads one data file as the named
// definition kind and prints every error line and conversion warning.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/checker/check_file_kinds.h"
#include "app/checker/field_checks.h"
#include "app/checker/record_breaks.h"
#include "foundation/data_field_reads.h"
#include "tools/data_command.h"

namespace vantorex::tools {

namespace {

// Copies the kind table and sorts the copy by name with strcmp, so the list reads in byte order
// (capitals before small letters) while the table keeps its own order.
void Print_Kinds(std::FILE* out) {
    auto kinds = Check_File_Kinds();
    std::sort(kinds.begin(), kinds.end(),
              [](const Check_File_Kind& a, const Check_File_Kind& b) { return std::strcmp(a.name, b.name) < 0; });
    std::fprintf(out, "Kinds:\n");
    for (const auto& kind : kinds) std::fprintf(out, "  %-16s %s\n", kind.name, kind.summary);
}

int Run_Check_File(const std::vector<std::string>& args) {
    // Any argument count but two prints the usage and the sorted kinds to standard error and exits
    // 2, as an unknown kind does below.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vantorex-data check-file KIND FILE\n");
        Print_Kinds(stderr);
        return 2;
    }
    const auto& kinds = Check_File_Kinds();
    // The kind must match a table name exactly, letter case included; the first match is used.
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const Check_File_Kind& k) { return args[0] == k.name; });
    if (kind == kinds.end()) {
        std::fprintf(stderr, "vantorex-data check-file: unknown kind '%s'\n", args[0].c_str());
        Print_Kinds(stderr);
        return 2;
    }
    // Findings go into one report in a fixed order: record breaks, then field checks, then the
    // kind's own loader.
    Check_Report report;
    Add_Record_Break_Findings(args[1], report);
    Add_Field_Findings(args[1], report);
    const TField_Reads reads;  // fields no reader asks for are findings too
    kind->check(args[1], report);
    for (const auto& finding : report.Findings()) std::printf("%s\n", Format_Finding(args[1], finding).c_str());
    // Only errors give exit 1; a file with warnings alone still exits 0.
    return report.Has_Errors() ? 1 : 0;
}

const Data_Command_Registration registration{
    {"check-file", "KIND FILE", "load one data file as KIND; print its errors and warnings", Run_Check_File}};

}  // namespace
}  // namespace vantorex::tools
