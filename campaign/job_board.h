#pragma once
// The jobs of the game in play: the offers of the job centre the player has
// open, accepting them, and what the events do to jobs (execute a job class,
// drop a finished job together with the enemies and objects it still has
// waiting in the campaign).

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/job_acceptance.h"
#include "campaign/job_generator.h"
#include "campaign/jobs_port.h"

namespace vantorex {

class TJob_Board : public TJobs_Port {
public:
    TJob_Board(const TEvent_Context& context, TJob_Data_Port& data, Game_Random& random)
        : context_(context), generator_(context, data, random), acceptance_(context, random) {}

    TJob_Generator& Generator() { return generator_; }
    TJob_Acceptance& Acceptance() { return acceptance_; }

    void Generate_Site_Jobs(std::uint16_t site_object_id) { generator_.Generate_Site_Jobs(site_object_id); }
    void Clear_Last_Job_Site() { generator_.Clear_Last_Job_Site(); }
    bool Accept_Jobs(const TWordList& indices, std::vector<std::string>& errors) {
        // The deadline runs from today: so do the dates the job's texts name.
        generator_.Redate_Offered_Jobs();
        return acceptance_.Accept_Jobs(indices, errors);
    }

    // Errors go to the current error reporter.
    void Execute_Job(const std::string& job_class_name) override;
    void Remove_Player_Job(std::int32_t job_id) override;
    void Remove_Player_Job(std::int32_t job_id, std::int32_t appearance_number) override;

private:
    const TEvent_Context& context_;
    TJob_Generator generator_;
    TJob_Acceptance acceptance_;
};

}  // namespace vantorex
