/*
 * Builds an event's triggers and results and fills an event from its events-file definition;
 * saving and loading go through the record fields the header declares. Copy_From_Definition clears
 * both lists before appending, so calling it twice leaves no duplicates.
 */
#include "campaign/campaign_event.h"

#include "database/event_classes.h"
#include "foundation/game_error.h"

namespace vantorex {

namespace {

// Shared by triggers and results, which differ only in type; the four parameters fill Params in
// order, so Param(1) answers p1.
template <class Part>
Part Make_Part(std::uint8_t type, std::string p1, std::string p2, std::string p3, std::string p4) {
    Part part;
    part.Type = type;
    part.Params = {std::move(p1), std::move(p2), std::move(p3), std::move(p4)};
    return part;
}

}  // namespace

int TCampaign_Event::Add_Trigger(std::uint8_t type, std::string p1, std::string p2, std::string p3,
                                 std::string p4) {
    Triggers.push_back(
        Make_Part<TCampaign_Event_Trigger>(type, std::move(p1), std::move(p2), std::move(p3), std::move(p4)));
    return Trigger_Count();
}

int TCampaign_Event::Add_Result(std::uint8_t type, std::string p1, std::string p2, std::string p3, std::string p4) {
    Results.push_back(
        Make_Part<TCampaign_Event_Result>(type, std::move(p1), std::move(p2), std::move(p3), std::move(p4)));
    return Result_Count();
}

void TCampaign_Event::Copy_From_Definition(const TEvent_Class& d) {
    Name = d.Name;
    Group_Id = d.Group_ID;
    Enabled = d.Enabled;
    Permanent = d.Permanent;
    Map = d.Triggered_Only_On_Map;
    Conditional = d.Trigger_Conditionals;
    Triggers.clear();
    Results.clear();
    // Only three parameters come from the definition; the fourth stays empty by Add_Trigger's
    // default, and Add_Result's below likewise.
    for (const auto& t : d.Triggers) Add_Trigger(t.Type, t.Param_1, t.Param_2, t.Param_3);
    for (const auto& t : d.Results) Add_Result(t.Type, t.Param_1, t.Param_2, t.Param_3);
}

void TCampaign_Event::Save_To_Stream(TValue_Writer& w) const { Write_Record(w, *this); }

void TCampaign_Event::Load_From_Stream(TValue_Reader& r) { Read_Record(r, *this); }

}  // namespace vantorex
