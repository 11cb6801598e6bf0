#pragma once
// The campaign's events and the engine that runs them. Game code reports what
// happens by firing a trigger; every enabled event whose triggers match (as
// its conditional joins them) is queued, and the queue runs: each event
// carries out its results in order. Results may fire triggers in turn.
//
// One queue order: a firing from inside a running event puts the events it
// matched at the head of the one queue and runs exactly those before it
// returns, so they run before the rest of the outer queue and before the
// outer event's later results. The outermost firing appends and runs the
// whole queue.
//
// No event runs away: a non-permanent event is disabled before its results
// run; a permanent event that is already running is not run again inside
// itself; nesting and the runs of one outermost firing are capped, with a log
// line when a cap stops something.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/campaign_event.h"
#include "campaign/event_context.h"
#include "campaign/saved_parts.h"
#include "foundation/value_stream.h"

namespace vantorex {

inline constexpr int kMax_Event_Nesting = 16;
inline constexpr int kMax_Event_Runs_Per_Firing = 1000;

class TCampaign_Events_List {
public:
    TCampaign_Events_List() = default;
    TCampaign_Events_List(TCampaign_Events_List&&) = default;
    // Takes the events, the queue and the counters; the context stays, since
    // it tells where this list lives (a campaign read from a file replaces
    // the one in play and must still reach the same game).
    TCampaign_Events_List& operator=(TCampaign_Events_List&& other) noexcept;

    // What the events reach. Not owned, not saved; without it, firing does nothing.
    void Attach(const TEvent_Context* context) { context_ = context; }
    const TEvent_Context* Context() const { return context_; }

    // ---- The list.
    int Count() const { return static_cast<int>(events_.size()); }
    TCampaign_Event& Get_Event(int index) const { return *events_.at(static_cast<std::size_t>(index - 1)); }
    // The last event with that name, any letter case; 0 when none.
    int Find_Event(std::string_view name) const;
    void Delete_Event(std::string_view name);
    void Set_Event_Enabled(std::string_view name, bool flag);
    void Delete_Event_Group(std::uint16_t group_id);
    void Purge_Deleted_Events();
    // Appends a copy of every field, trigger and result; answers the new event.
    TCampaign_Event& Add_Event_Copy(const TCampaign_Event& event);
    // Add 1 to the counter and return it: the first values handed out are 1001.
    std::int32_t Next_Event_Number() { return ++next_event_number_; }
    std::int32_t Next_Group_Id() { return ++next_group_id_; }
    const std::vector<std::string>& Queue() const { return queue_; }
    const std::vector<std::string>& To_Delete() const { return to_delete_; }
    void Clear();

    // Empties the list and appends one event per definition of the events
    // file. True also when the file fails to load (the list stays empty and
    // the errors were shown).
    bool Load_Events_From_File(const std::string& file_name);

    // ---- Firing.
    void Fire_Event_Trigger(std::uint8_t type, const std::string& p1 = {}, const std::string& p2 = {},
                            const std::string& p3 = {}, const std::string& p4 = {});
    void Run_Event_Queue();
    void Run_Event(std::string_view name);
    void Execute_Event_Result(const TCampaign_Event_Result& result);

    void Event_Player_Changes_Credits() { Fire_Event_Trigger(14); }
    void Event_Player_Enters_Site(const std::string& map_name, const std::string& site_name) {
        Fire_Event_Trigger(12, map_name, site_name);
    }
    void Event_Player_Enters_Site_Center(const std::string& centre_name, const std::string& map_name,
                                         const std::string& site_name) {
        Fire_Event_Trigger(13, centre_name, map_name, site_name);
    }
    void Event_Player_Enters_System(const std::string& map_name) { Fire_Event_Trigger(27, map_name); }
    void Event_Player_Leaves_Site(const std::string& map_name, const std::string& site_name) {
        Fire_Event_Trigger(28, map_name, site_name);
    }
    void Event_Job_Completed(const std::string& job_text) {
        Fire_Event_Trigger(5);
        Fire_Event_Trigger(3, job_text);
    }
    void Event_Job_Failed(const std::string& job_text) {
        Fire_Event_Trigger(5);
        Fire_Event_Trigger(4, job_text);
    }
    // Fires "Time Elapsed", then purges the events of deleted groups.
    void Event_Time_Elapsed(std::int32_t stardate_counter);
    void Event_Mission_Completed(const std::string& mission_name) { Fire_Event_Trigger(7, mission_name); }
    void Event_Mission_Failed(const std::string& mission_name) { Fire_Event_Trigger(8, mission_name); }
    void Event_Ship_Killed(const std::string& ship_event_name) { Fire_Event_Trigger(15, ship_event_name); }
    void Event_Player_Within_Range_Of_Space_Obj(const std::string& map_name, const std::string& object_name,
                                                std::int32_t distance) {
        Fire_Event_Trigger(11, map_name, object_name, std::to_string(distance));
    }

    // The event test against a firing, the status triggers judged on the state now.
    bool Event_Matches(const TCampaign_Event& event, std::uint8_t type, const std::string (&p)[4]) const;
    bool Trigger_Matches(const TCampaign_Event_Trigger& trigger, std::uint8_t type, const std::string (&p)[4]) const;

    // ---- The events section of the campaign file.
    bool Save_To_Stream(TValue_Writer& writer) const;
    // A section that does not read whole leaves the lists as they were
    // (Game_Error).
    bool Load_From_Stream(TValue_Reader& reader);

    // The events section: the events, the queue of events waiting to fire,
    // the events to delete, the last event number and group id. A list read
    // runs no event: nothing is running after it.
    template <class Self, class Io>
    static void Fields(Self& list, Io& io) {
        io.List(list.events_, Owned_Item_Fields<TWriteable_Campaign_Event, TCampaign_Event>());
        io.String(list.queue_, list.to_delete_);
        io.Integer(list.next_event_number_, list.next_group_id_);
        io.On_Read(list, [](auto& read) {
            read.running_.clear();
            read.depth_ = 0;
        });
    }

private:
    void Log(const std::string& line) const;
    // Parses a decimal parameter; false (with a log line) for other text.
    bool Number(const std::string& text, std::int64_t& value, std::string_view what) const;
    bool Status_Trigger(const TCampaign_Event_Trigger& trigger) const;

    std::vector<std::unique_ptr<TCampaign_Event>> events_;
    std::vector<std::string> queue_;
    std::vector<std::string> to_delete_;
    std::int32_t next_event_number_ = 1000;
    std::int32_t next_group_id_ = 1000;

    const TEvent_Context* context_ = nullptr;
    // Run state; not saved.
    std::vector<const TCampaign_Event*> running_;
    int depth_ = 0;
    int runs_this_firing_ = 0;
    bool run_cap_reported_ = false;
    std::vector<const TCampaign_Event*> guard_reported_;
};

}  // namespace vantorex
