#include "app/campaign_content_check.h"

#include <chrono>

#include "app/checker/campaign_check.h"
#include "foundation/debug_log.h"
#include "foundation/error_reports.h"
#include "foundation/game_random.h"
#include "foundation/text.h"

namespace vantorex {

void TCampaign_Content_Check::Campaign_Started(const std::string& campaign_folder) {
    if (campaign_folder.empty() || !checked_.insert(Lower_Case(campaign_folder)).second) return;
    std::string problem;
    const auto folder = tools::Choose_Campaign(content_folder_, campaign_folder, problem);
    if (!folder) return;  // the game's own load has said what is missing
    const auto started = std::chrono::steady_clock::now();
    tools::Campaign_Check_Report report;
    {
        // Should a loader ever draw a number, the game's own draws stay as
        // they were: one seed still replays one game.
        const Game_Random kept = Random_Generator();
        tools::Check_Campaign(content_folder_, *folder, report);
        Random_Generator() = kept;
    }
    if (report.Findings().empty()) return;
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::vector<std::string> errors, warnings;
    for (const auto& finding : report.Findings())
        (finding.Is_Error ? errors : warnings)
            .push_back(finding.File + ":" + std::to_string(finding.Line) + ": " + finding.Field + ": " +
                       finding.Message);
    // The errors reach the log with their list; the warnings only there.
    Write_Debug_Log_Quietly("Campaign check of " + *folder + ": " + tools::Summary_Line(report) + " (" +
                            std::to_string(took.count()) + " ms)");
    for (const std::string& line : warnings) Write_Debug_Log_Quietly(line);
    Display_Error_List(errors, kHeader, *folder);
}

}  // namespace vantorex
