#pragma once
// One concrete job offered at or accepted from a job centre. For now it
// holds only its id; the rest of the job (texts, rewards, objectives,
// parameters, the appearance plan) and its saved record arrive with the jobs,
// which fill this class in.

#include <cstdint>

#include "foundation/value_stream.h"

namespace vantorex {

class TSpecific_Job {
public:
    std::int32_t Job_Id = 0;

    // The job's record in the campaign file. Not readable or writable yet:
    // both raise Game_Error.
    bool Save_To_Stream(TValue_Writer& writer) const;
    bool Load_From_Stream(TValue_Reader& reader);
};

}  // namespace vantorex
