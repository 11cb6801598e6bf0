#pragma once
// The campaign's events. For now it holds only what an empty list saves (no
// events, the run queue, the names marked for deletion and the two
// counters); the events themselves and their engine arrive with the event
// engine, which fills this class in.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/value_stream.h"

namespace vantorex {

class TCampaign_Events_List {
public:
    int Count() const { return 0; }
    // Add 1 to the counter and return it: the first values handed out are 1001.
    std::int32_t Next_Event_Number() { return ++next_event_number_; }
    std::int32_t Next_Group_Id() { return ++next_group_id_; }
    void Clear();

    // The events section of the campaign file: a word count, the events, the
    // queue, the names to delete, then the two counters.
    bool Save_To_Stream(TValue_Writer& writer) const;
    // A section that holds events cannot be read yet: Game_Error.
    bool Load_From_Stream(TValue_Reader& reader);

private:
    std::vector<std::string> queue_;
    std::vector<std::string> to_delete_;
    std::int32_t next_event_number_ = 1000;
    std::int32_t next_group_id_ = 1000;
};

}  // namespace vantorex
