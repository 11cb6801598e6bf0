// vantorex-data check [--data DIR] [CAMPAIGN]: loads every file of a
// campaign with the game's own loaders and checks what the files say about
// each other. Prints "FILE:LINE: FIELD: message" lines, errors first, then
// warnings, and after them (on standard error, when anything was printed) a
// line for each file without records that others miss names from, and the
// tally "N errors, M warnings"; the exit code is 1 when there is an error,
// else 0.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/checker/campaign_check.h"
#include "foundation/user_folders.h"
#include "tools/data_command.h"

namespace vantorex::tools {
namespace {

int Run_Check(const std::vector<std::string>& args) {
    std::filesystem::path data_folder;
    std::string campaign;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size()) {
            data_folder = args[++i];
        } else if (args[i].starts_with("--data=")) {
            data_folder = args[i].substr(7);
        } else if (!args[i].starts_with("-") && campaign.empty()) {
            campaign = args[i];
        } else {
            std::fprintf(stderr, "usage: vantorex-data check [--data DIR] [CAMPAIGN]\n");
            return 2;
        }
    }
    if (data_folder.empty()) data_folder = Default_Content_Folder(Executable_Folder());

    std::string problem;
    const auto folder = Choose_Campaign(data_folder, campaign, problem);
    if (!folder) {
        std::fprintf(stderr, "vantorex-data check: %s\n", problem.c_str());
        return 2;
    }
    Campaign_Check_Report report;
    Check_Campaign(data_folder, *folder, report);
    const auto lines = report.Lines();
    for (const auto& line : lines) std::printf("%s\n", line.c_str());
    // The tally goes to standard error: standard output stays one finding a line.
    if (!lines.empty()) {
        std::fflush(stdout);  // the tally comes after the findings, also in one stream
        for (const auto& cause : report.Cause_Lines()) std::fprintf(stderr, "%s\n", cause.c_str());
        std::fprintf(stderr, "%s\n", Summary_Line(report).c_str());
    }
    return report.Has_Errors() ? 1 : 0;
}

const Data_Command_Registration registration{
    {"check", "[--data DIR] [CAMPAIGN]",
     "load a whole campaign and check the names its files use; print errors, then warnings", Run_Check}};

}  // namespace
}  // namespace vantorex::tools
