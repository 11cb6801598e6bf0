#pragma once
// Makes concrete jobs from the campaign's job classes: the offers of a job
// centre when the player opens it (kept for that site until a map change),
// and the single job an event executes. All draws come from the game's one
// generator, so a seed gives the same offers.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "campaign/event_context.h"
#include "campaign/job_data_port.h"
#include "campaign/specific_job.h"
#include "foundation/game_random.h"

namespace vantorex {

class TJob_Generator {
public:
    // The context gives the campaign (the offered list, the systems), the
    // game options (difficulty, level, stardate, the player's ship names) and
    // the character (its name).
    TJob_Generator(const TEvent_Context& context, TJob_Data_Port& data, Game_Random& random)
        : context_(context), data_(data), random_(random) {}

    // Fills the offered jobs for the site object of the current system; the
    // same site of the same system twice in a row keeps its offers, their due
    // dates brought up to the day (Redate_Offered_Jobs).
    void Generate_Site_Jobs(std::uint16_t site_object_id);
    // A job's time runs from the day it is accepted, but its texts name the
    // due date counted from the day they were written: a board kept from an
    // earlier landing named dates long gone, even past, for jobs that had all
    // their days left. Every offered job's texts name its due date counted
    // from today again.
    void Redate_Offered_Jobs();
    // The next Generate_Site_Jobs makes new offers (a map change calls it).
    void Clear_Last_Job_Site() { last_site_.reset(); }

    // Appends a job of job class `class_index` to the offered list; false
    // (and nothing offered) when one of its parameters cannot be resolved.
    // The definitions must be loaded.
    bool Create_Specific_Job(int class_index, std::string_view site_class_name, std::uint8_t entry_index,
                             std::string_view entry_id, std::uint16_t site_object_id, std::string_view site_name,
                             std::string_view site_centre_name);
    // Empties the offered list and offers a job of the last job class with
    // that name; false when the definitions fail, no class has the name or
    // the job cannot be made. The next Generate_Site_Jobs makes new offers.
    bool Create_Job_By_Class_Name(std::string_view name);

    int Character_Level() const;

private:
    bool Resolve_Parameter(const TJob_Class& job_class, int index, TSpecific_Job& job,
                           std::vector<std::string>& chosen_objects);
    int Draw(int low, int high);

    const TEvent_Context& context_;
    TJob_Data_Port& data_;
    Game_Random& random_;
    // The site last given offers and its system (object ids count per system).
    std::optional<std::pair<std::string, std::uint16_t>> last_site_;
    // The stardate each offered job's texts were dated from, by job id.
    std::map<std::int32_t, std::int32_t> dated_;
};

}  // namespace vantorex
