#include "campaign/job_board.h"

#include <algorithm>

#include "campaign/campaign.h"
#include "foundation/error_reports.h"
#include "foundation/text.h"

namespace vantorex {

namespace {

// The queued object a location of the job would have placed: its kind,
// group name, specific name and, for map objects, its first parameter.
bool Job_Could_Have_Queued(const TSpecific_Job& job, const TQueued_Map_Object& object) {
    for (int l = 1; l <= job.Appearance_Location_Count(); ++l) {
        const auto text = [&](const std::vector<std::string>& list) {
            return l <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(l - 1)] : std::string();
        };
        const std::string type = text(job.Appearance_Types);
        std::uint8_t kind = 0;
        if (Same_Text(type, "Param Planet")) kind = 2;
        else if (Same_Text(type, "Param System") || Same_Text(type, "Job Path - System")) kind = 1;
        else if (Same_Text(type, "Job Path - Warp Point")) kind = 3;
        else if (Same_Text(type, "Specific Map Object") || Same_Text(type, "Protect Map Object")) kind = 4;
        if (kind == 0 || kind != object.Kind) continue;
        if (object.Parameters[1] != text(job.Appearance_Group_Names) ||
            object.Parameters[2] != text(job.Appearance_Specific_Names))
            continue;
        if (kind == 4 && !Same_Text(object.Parameters[0], text(job.Appearance_Vars))) continue;
        return true;
    }
    return false;
}

}  // namespace

void TJob_Board::Execute_Job(const std::string& job_class_name) {
    if (context_.Campaign == nullptr) return;
    if (!generator_.Create_Job_By_Class_Name(job_class_name)) {
        Show_Message_Box("Error", "Error creating job: " + job_class_name);
        return;
    }
    TWordList first;
    first.Add(1);
    std::vector<std::string> errors;
    acceptance_.Accept_Jobs(first, errors);
    if (!errors.empty()) Display_Error_List(errors, "Errors Executing Job: ", job_class_name);
}

void TJob_Board::Remove_Player_Job(std::int32_t job_id) {
    if (context_.Campaign) context_.Campaign->Remove_Accepted_Job(job_id);
}

void TJob_Board::Remove_Player_Job(std::int32_t job_id, std::int32_t appearance_number) {
    TCampaign* campaign = context_.Campaign;
    if (campaign == nullptr) return;
    // Its ships still waiting: the job's number, and the escorted ships
    // carrying it as their tag. The number is the job's alone, so they go
    // even when the job itself is already gone.
    for (int i = campaign->Appearances.Count(); i >= 1; --i) {
        TEnemy_Specific_Appearance a;
        if (campaign->Get_Enemy_Appearance(i, a) && (a.Number == appearance_number || a.Value_2 == appearance_number))
            campaign->Delete_Enemy_Appearance(i);
    }
    const TSpecific_Job* job = nullptr;
    for (int i = campaign->Accepted_Jobs.Count(); i >= 1 && job == nullptr; --i)
        if (const TSpecific_Job* j = campaign->Accepted_Jobs.Get(i); j && j->Job_Id == job_id) job = j;
    if (job == nullptr) return;
    // Queued objects carry no job number: those this job's plan could have
    // placed go, unless another accepted job could have placed them too.
    for (int i = campaign->Queued_Objects.Count(); i >= 1; --i) {
        TQueued_Map_Object object;
        if (!campaign->Queued_Objects.Get_Queued_Map_Object(i, object) || !Job_Could_Have_Queued(*job, object))
            continue;
        bool shared = false;
        for (int j = 1; j <= campaign->Accepted_Jobs.Count() && !shared; ++j)
            if (const TSpecific_Job* other = campaign->Accepted_Jobs.Get(j); other && other != job)
                shared = Job_Could_Have_Queued(*other, object);
        if (!shared) campaign->Remove_Queued_Map_Object(i);
    }
    campaign->Remove_Accepted_Job(job_id);
}

}  // namespace vantorex
