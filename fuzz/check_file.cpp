// Fuzz target: every definition loader behind `vantorex-data check-file`. The
// first byte picks the kind (its place in name order), the rest is the file.
// A load never raises and never fails hard: every problem is a finding.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/checker/check_file_kinds.h"
#include "fuzz_input_file.h"
#include "tools/data_command.h"

namespace vantorex::tools {

// The subcommand table lives beside the data tool's main; the check-file
// command registers itself in this one.
std::vector<Data_Command>& Data_Commands() {
    static std::vector<Data_Command> commands;
    return commands;
}

}  // namespace vantorex::tools

namespace {

using namespace vantorex::tools;

const std::vector<Check_File_Kind>& Kinds_By_Name() {
    static const std::vector<Check_File_Kind> kinds = [] {
        auto sorted = Check_File_Kinds();
        std::sort(sorted.begin(), sorted.end(),
                  [](const Check_File_Kind& a, const Check_File_Kind& b) { return std::strcmp(a.name, b.name) < 0; });
        return sorted;
    }();
    return kinds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& kinds = Kinds_By_Name();
    if (kinds.empty()) __builtin_trap();
    const Check_File_Kind& kind = kinds[data[0] % kinds.size()];
    const vantorex::fuzz::Fuzz_Input_File input(data + 1, size - 1);
    Check_Report report;
    kind.check(input.Path(), report);
    for (const auto& finding : report.Findings())
        if (finding.Message.empty() || finding.Line < 0) __builtin_trap();
    return 0;
}
