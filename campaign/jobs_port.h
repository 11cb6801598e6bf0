#pragma once
// What the event engine does to jobs: execute a job class as the only offered
// job and accept it, and drop an accepted job. The job code implements it.

#include <cstdint>
#include <string>

namespace vantorex {

class TJobs_Port {
public:
    virtual ~TJobs_Port() = default;
    // Creates a job of the named job class as the only offered job and
    // accepts it; shows its own errors.
    virtual void Execute_Job(const std::string& job_class_name) = 0;
    // Removes the accepted job with that id; nothing when none has it.
    virtual void Remove_Player_Job(std::int32_t job_id) = 0;
    // Removes the job and what it still has waiting in the campaign: the
    // enemy appearances of its appearance number and its queued objects.
    virtual void Remove_Player_Job(std::int32_t job_id, std::int32_t appearance_number) {
        (void)appearance_number;
        Remove_Player_Job(job_id);
    }
};

}  // namespace vantorex
