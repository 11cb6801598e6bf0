/*
 * Keeps the campaign's events and runs them. A firing collects the names of enabled matching
 * events, queues them and runs each by name, so an event deleted meanwhile is simply skipped. The
 * run state (running_, depth_, the per-firing counter and reports) ties Fire_Event_Trigger,
 * Run_Event_Queue and Run_Event together and is reset only at the outermost level. Deletions asked
 * for while an event runs wait in to_delete_ until Purge_Deleted_Events.
 */
#include "campaign/campaign_events.h"

#include <algorithm>

#include "campaign/message_port.h"
#include "database/event_classes.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {

// The run state is cleared rather than taken, so after the move this list counts as running
// nothing; context_ is left as it was.
TCampaign_Events_List& TCampaign_Events_List::operator=(TCampaign_Events_List&& other) noexcept {
    if (this == &other) return *this;
    events_ = std::move(other.events_);
    queue_ = std::move(other.queue_);
    to_delete_ = std::move(other.to_delete_);
    next_event_number_ = other.next_event_number_;
    next_group_id_ = other.next_group_id_;
    running_.clear();
    guard_reported_.clear();
    depth_ = 0;
    runs_this_firing_ = 0;
    run_cap_reported_ = false;
    return *this;
}

void TCampaign_Events_List::Log(const std::string& line) const {
    if (context_ && context_->Messages) context_->Messages->Log_Line(line);
}

// Searches from the end so the last of duplicate names wins; indices are 1-based, which leaves 0
// for not found.
int TCampaign_Events_List::Find_Event(std::string_view name) const {
    for (int i = Count(); i >= 1; --i)
        if (Same_Text(events_[static_cast<std::size_t>(i - 1)]->Name, name)) return i;
    return 0;
}

void TCampaign_Events_List::Delete_Event(std::string_view name) {
    const int index = Find_Event(name);
    if (index == 0) return;
    const TCampaign_Event* event = events_[static_cast<std::size_t>(index - 1)].get();
    // An event whose results are running stays until it has finished.
    if (std::find(running_.begin(), running_.end(), event) != running_.end()) {
        // Only the name is queued, so a later purge deletes whichever event last bears that name
        // at that time.
        to_delete_.emplace_back(name);
        return;
    }
    events_.erase(events_.begin() + (index - 1));
}

void TCampaign_Events_List::Set_Event_Enabled(std::string_view name, bool flag) {
    if (const int index = Find_Event(name)) Get_Event(index).Enabled = flag;
}

// Only queues the names; the events stay, and still run when fired, until Purge_Deleted_Events.
void TCampaign_Events_List::Delete_Event_Group(std::uint16_t group_id) {
    for (const auto& event : events_)
        if (event->Group_Id == group_id) to_delete_.push_back(event->Name);
}

void TCampaign_Events_List::Purge_Deleted_Events() {
    // Swapped out first: Delete_Event pushes names of still-running events back onto to_delete_
    // for a later purge, which would disturb iteration over the same vector.
    std::vector<std::string> names;
    names.swap(to_delete_);
    for (const std::string& name : names) Delete_Event(name);
}

TCampaign_Event& TCampaign_Events_List::Add_Event_Copy(const TCampaign_Event& event) {
    auto copy = std::make_unique<TWriteable_Campaign_Event>();
    // Assigns through the base so every TCampaign_Event field, trigger and result lands in the
    // writeable object.
    static_cast<TCampaign_Event&>(*copy) = event;
    events_.push_back(std::move(copy));
    return *events_.back();
}

void TCampaign_Events_List::Clear() {
    events_.clear();
    queue_.clear();
    to_delete_.clear();
    next_event_number_ = 1000;
    next_group_id_ = 1000;
}

bool TCampaign_Events_List::Load_Events_From_File(const std::string& file_name) {
    events_.clear();
    TDefinition_Set<TEvent_Class> definitions;
    TEvent_Class_Data_File_Loader loader(file_name, definitions);
    // True even on a failed load: the list was already cleared, so the campaign goes on with no
    // events.
    if (!Load_And_Report(loader, Error_Headers::Event_Class)) return true;
    for (int i = 1; i <= definitions.Count(); ++i) {
        const TEvent_Class* definition = definitions.Get(i);
        if (definition == nullptr) continue;
        auto event = std::make_unique<TCampaign_Event>();
        event->Copy_From_Definition(*definition);
        events_.push_back(std::move(event));
    }
    return true;
}

void TCampaign_Events_List::Fire_Event_Trigger(std::uint8_t type, const std::string& p1, const std::string& p2,
                                               const std::string& p3, const std::string& p4) {
    // The array form that Event_Matches and Trigger_Matches take.
    const std::string p[4] = {p1, p2, p3, p4};
    std::vector<std::string> matched;
    for (const auto& event : events_)
        if (event->Enabled && Event_Matches(*event, type, p)) matched.push_back(event->Name);
    if (depth_ == 0) {
        queue_.insert(queue_.end(), matched.begin(), matched.end());
        Run_Event_Queue();
        return;
    }
    // From inside a running event: these go first and run before returning.
    queue_.insert(queue_.begin(), matched.begin(), matched.end());
    // Runs only as many names from the head as this firing matched. Example: two matched while
    // three outer names wait; the two run and the three stay for the outer loop. A firing nested
    // inside one of these runs and removes its own before returning, so ours are still at the
    // head.
    for (std::size_t i = 0; i < matched.size() && !queue_.empty(); ++i) {
        const std::string name = queue_.front();
        queue_.erase(queue_.begin());
        Run_Event(name);
    }
}

void TCampaign_Events_List::Run_Event_Queue() {
    // Counters and reports start over only for an outermost run, so nested runs share one firing's
    // cap and one set of guard reports.
    if (depth_ == 0) {
        runs_this_firing_ = 0;
        run_cap_reported_ = false;
        guard_reported_.clear();
    }
    while (!queue_.empty()) {
        const std::string name = queue_.front();
        queue_.erase(queue_.begin());
        Run_Event(name);
    }
}

void TCampaign_Events_List::Run_Event(std::string_view name) {
    const int index = Find_Event(name);
    if (index == 0) return;
    TCampaign_Event* event = events_[static_cast<std::size_t>(index - 1)].get();
    if (!event->Enabled) return;
    if (std::find(running_.begin(), running_.end(), event) != running_.end()) {
        // Once per event and firing: a looping event would otherwise fill the log.
        if (std::find(guard_reported_.begin(), guard_reported_.end(), event) == guard_reported_.end()) {
            guard_reported_.push_back(event);
            Log("Event \"" + event->Name + "\" fired itself while running; not run again");
        }
        return;
    }
    if (depth_ >= kMax_Event_Nesting) {
        Log("Event \"" + event->Name + "\" not run: events nested " + std::to_string(kMax_Event_Nesting) + " deep");
        return;
    }
    if (runs_this_firing_ >= kMax_Event_Runs_Per_Firing) {
        if (!run_cap_reported_)
            Log("Events stopped after " + std::to_string(kMax_Event_Runs_Per_Firing) + " runs from one firing");
        run_cap_reported_ = true;
        return;
    }
    // Counted before the results run, so every nested run also counts toward the same firing's
    // cap.
    ++runs_this_firing_;
    // Disabled first, so a result that fires a trigger this event matches
    // cannot run it again.
    if (!event->Permanent) event->Enabled = false;
    running_.push_back(event);
    ++depth_;
    for (std::size_t i = 0; i < event->Results.size(); ++i) {
        // Indexed and copied, so the result being executed stays intact even if a result changes
        // this event's list while it runs.
        const TCampaign_Event_Result result = event->Results[i];
        Execute_Event_Result(result);
    }
    --depth_;
    running_.pop_back();
}

void TCampaign_Events_List::Event_Time_Elapsed(std::int32_t stardate_counter) {
    // Type 18 is the Time Elapsed trigger; the counter goes as its first parameter.
    Fire_Event_Trigger(18, std::to_string(stardate_counter));
    // Purged only at the outer level, when no event is running, so no running event is erased
    // under its results.
    if (depth_ == 0) Purge_Deleted_Events();
}

bool TCampaign_Events_List::Save_To_Stream(TValue_Writer& w) const { return Saved(w, *this); }

bool TCampaign_Events_List::Load_From_Stream(TValue_Reader& r) { return Loaded(r, *this); }

}  // namespace vantorex
