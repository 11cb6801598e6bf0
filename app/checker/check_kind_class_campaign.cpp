// check-file kind for a campaign's own file, "CampaignData.txt".

#include "app/checker/check_file_kinds.h"
#include "database/class_campaign.h"

namespace vantorex::tools {
namespace {

void Check_Campaign(const std::string& path, Check_Report& report) {
    TClass_Campaign campaign;
    TClass_Campaign_Data_File_Loader loader(path, campaign);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
    // The game loads these without a word; an author wants to hear of them.
    for (const auto& suspect : loader.Get_Suspect_Content())
        report.Add_Warning(suspect.Line, suspect.Field, "warning: " + suspect.Message);
}

const Check_File_Kind_Registration campaign_kind{{"campaign", "CampaignData.txt", Check_Campaign}};

}  // namespace
}  // namespace vantorex::tools
