#pragma once
// The campaign's mission log. For now it holds only what an empty log saves
// (no missions and the mission number counter); the missions themselves
// arrive with the event engine, which fills this class in.

#include <cstdint>

#include "foundation/value_stream.h"

namespace vantorex {

class TCampaign_Missions_List {
public:
    int Count() const { return 0; }
    // Adds 1 to the counter and returns it: the first number handed out is 1001.
    std::int32_t Next_Mission_Number() { return ++next_mission_number_; }
    void Clear() { next_mission_number_ = 1000; }

    // The missions section of the campaign file: a word count, the missions,
    // then the counter.
    bool Save_To_Stream(TValue_Writer& writer) const;
    // A section that holds missions cannot be read yet: Game_Error.
    bool Load_From_Stream(TValue_Reader& reader);

private:
    std::int32_t next_mission_number_ = 1000;
};

}  // namespace vantorex
