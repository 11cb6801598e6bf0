#include "campaign/mission_log.h"

#include "foundation/game_error.h"

namespace vantorex {

bool TCampaign_Missions_List::Save_To_Stream(TValue_Writer& writer) const {
    Write_Word(writer, 0);
    Write_Integer(writer, next_mission_number_);
    return true;
}

bool TCampaign_Missions_List::Load_From_Stream(TValue_Reader& reader) {
    if (Read_Word(reader) != 0) throw Game_Error("the saved missions cannot be read by this version");
    next_mission_number_ = Read_Integer(reader);
    return true;
}

}  // namespace vantorex
