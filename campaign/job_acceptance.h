#pragma once
// Accepting jobs: each accepted job becomes a mission in the log, events
// that watch its objectives and its time limit, and the enemy appearances
// and objects it brings into the campaign's systems. At most
// kMax_Accepted_Jobs run at once.
//
// Objectives are done in order: only the first objective's event is enabled
// at acceptance, and each objective's success enables the next one's, so a
// later objective can never pay out a job whose earlier ones were skipped.

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/campaign_event.h"
#include "campaign/event_context.h"
#include "campaign/specific_job.h"
#include "foundation/game_random.h"
#include "foundation/value_lists.h"

namespace vantorex {

class TJob_Acceptance {
public:
    // The context gives the campaign, the game options (stardate, difficulty)
    // and what a new mission reports to.
    TJob_Acceptance(const TEvent_Context& context, Game_Random& random) : context_(context), random_(random) {}

    // Accepts the offered jobs at those positions (1-based) in order; true
    // when at least one was accepted. Jobs beyond the limit stay offered and
    // the limit message goes to `errors`.
    bool Accept_Jobs(const TWordList& indices, std::vector<std::string>& errors);

    // The steps of accepting one job; `appearance_number` ties its ships and events together.
    std::int32_t Create_Job_Mission(const TSpecific_Job& job);
    void Create_Job_Events(const TSpecific_Job& job, std::int32_t mission_number, std::int32_t appearance_number);
    void Place_Job_Objects(const TSpecific_Job& job);

    // The systems of the job's route: from the system it was offered in
    // through each system parameter in order, each system once.
    std::vector<std::string> Job_Path(const TSpecific_Job& job) const;

private:
    // The events of objective k (1 .. count), appended to `events`.
    void Create_Job_Objective_Events(int k, const TSpecific_Job& job, bool is_last, std::uint16_t group_id,
                                     std::int32_t appearance_number, std::int32_t mission_number,
                                     std::vector<TWriteable_Campaign_Event>& events);
    TWriteable_Campaign_Event New_Event(std::uint16_t group_id, const char* conditional);
    // `carried_tag` marks an escorted ship with the job's number, which the
    // job's raiders hunt; 0 for a ship nobody hunts.
    void Add_Ship_Appearance(const TSpecific_Job& job, int parameter, std::int32_t number, std::int32_t carried_tag);
    // `hunted_tag` sends the groups after the ship carrying that tag; 0 for
    // groups that hunt nothing in particular.
    void Add_Group_Appearances(const TSpecific_Job& job, int parameter, std::int32_t number, std::int32_t hunted_tag);
    int Draw(int low, int high);

    const TEvent_Context& context_;
    Game_Random& random_;
};

}  // namespace vantorex
