#include "campaign/campaign_events.h"

#include "foundation/game_error.h"

namespace vantorex {

void TCampaign_Events_List::Clear() {
    queue_.clear();
    to_delete_.clear();
    next_event_number_ = 1000;
    next_group_id_ = 1000;
}

bool TCampaign_Events_List::Save_To_Stream(TValue_Writer& writer) const {
    Write_Word(writer, 0);
    Write_Strings(writer, queue_);
    Write_Strings(writer, to_delete_);
    Write_Integer(writer, next_event_number_);
    Write_Integer(writer, next_group_id_);
    return true;
}

bool TCampaign_Events_List::Load_From_Stream(TValue_Reader& reader) {
    if (Read_Word(reader) != 0) throw Game_Error("the saved events cannot be read by this version");
    std::vector<std::string> queue;
    std::vector<std::string> to_delete;
    Read_Strings(reader, queue);
    Read_Strings(reader, to_delete);
    const std::int32_t next_event_number = Read_Integer(reader);
    const std::int32_t next_group_id = Read_Integer(reader);
    queue_ = std::move(queue);
    to_delete_ = std::move(to_delete);
    next_event_number_ = next_event_number;
    next_group_id_ = next_group_id;
    return true;
}

}  // namespace vantorex
