#include "campaign/specific_job.h"

#include "foundation/game_error.h"

namespace vantorex {

bool TSpecific_Job::Save_To_Stream(TValue_Writer&) const {
    throw Game_Error("job records cannot be written by this version");
}

bool TSpecific_Job::Load_From_Stream(TValue_Reader&) {
    throw Game_Error("the saved jobs cannot be read by this version");
}

}  // namespace vantorex
