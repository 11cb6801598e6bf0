/*
 * Turns the offered jobs the player ticked into accepted ones and writes into the campaign what
 * each needs. That is a mission, the events that lead it from objective to objective, a timeout, a
 * cleanup, the enemy appearances its objectives name, and the map objects its appearance locations
 * call for. For each job Accept_Jobs takes an appearance number, creates the mission, then the
 * events, then places objects, all through context_.Campaign. context_.Options supplies stardate
 * and difficulty, and random_ supplies the draws. A job's events share one group id, and each
 * objective's success events switch on the next objective's events.
 */
#include "campaign/job_acceptance.h"

#include <algorithm>
#include <memory>

#include "campaign/campaign.h"
#include "campaign/job_routes.h"
#include "foundation/game_options.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"

namespace vantorex {

namespace {

using Kind = Job_Parameter_Kind;
using Trigger = Event_Trigger_Type;
using Result = Event_Result_Type;

// The internal mission name that events refer to, e.g. 7 gives "Mission 7"; it is kept apart from
// the job's Displayed_Name.
std::string Mission_Name_Of(std::int32_t m) { return "Mission " + std::to_string(m); }

// One event of an objective and whether it counts as the objective's success.
struct Objective_Event {
    TWriteable_Campaign_Event Event;
    // False only for the third event of a three-event objective (the escort's loss); such an event
    // neither enables the next objective nor switches off its siblings.
    bool Success = true;
};

}  // namespace

// Every random choice made while placing objects goes through random_ here.
int TJob_Acceptance::Draw(int low, int high) { return Random_Range(random_, low, high); }

bool TJob_Acceptance::Accept_Jobs(const TWordList& indices, std::vector<std::string>& errors) {
    TCampaign* campaign = context_.Campaign;
    if (campaign == nullptr) return false;
    bool accepted = false;
    bool limit = false;
    // Indexed by offered position, so slot 0 is unused; a non-null slot marks a job already taken,
    // which also makes a repeated tick count once.
    std::vector<std::unique_ptr<TSpecific_Job>> taken(static_cast<std::size_t>(campaign->Offered_Jobs.Count()) + 1);
    for (int n = 1; n <= indices.Count(); ++n) {
        const int index = indices.Get_Item(n);
        TSpecific_Job* job = campaign->Offered_Jobs.Get(index);
        // Unknown positions and jobs already taken in this call are skipped.
        if (job == nullptr || taken[static_cast<std::size_t>(index)]) continue;
        // Past the limit every further tick is skipped, but only one message is added after the
        // loop.
        if (campaign->Accepted_Jobs.Count() >= kMax_Accepted_Jobs) {
            limit = true;
            continue;
        }
        // Taken before the mission and events because the events and the enemy appearances use it
        // as the job's number n.
        const std::int32_t appearance_number = campaign->Next_Appearance_Number();
        const std::int32_t mission_number = Create_Job_Mission(*job);
        Create_Job_Events(*job, mission_number, appearance_number);
        Place_Job_Objects(*job);
        // Set on the offered job before the copy, so the accepted copy carries its mission number.
        job->Mission_Number = static_cast<std::uint16_t>(mission_number);
        // The offered slot is emptied now and the list closed up afterwards,
        // so the positions of the remaining ticks still hold.
        auto copy = std::make_unique<TSpecific_Job>(*job);
        // Only the non-null placeholder matters; its contents are never read.
        taken[static_cast<std::size_t>(index)] = std::make_unique<TSpecific_Job>();
        campaign->Accepted_Jobs.Add(std::move(copy));
        accepted = true;
    }
    // Only done when something was accepted, so a call that took nothing leaves the offered list
    // as it was.
    if (accepted) {
        TDefinition_Set<TSpecific_Job> kept;
        // Rebuilds the offered list from the untaken, non-empty positions in their old order.
        for (int i = 1; i <= campaign->Offered_Jobs.Count(); ++i)
            if (!taken[static_cast<std::size_t>(i)] && campaign->Offered_Jobs.Get(i))
                kept.Add(std::make_unique<TSpecific_Job>(campaign->Offered_Jobs.At(i)));
        campaign->Offered_Jobs = std::move(kept);
    }
    if (limit)
        errors.push_back("You cannot have more than " + std::to_string(kMax_Accepted_Jobs) +
                         " jobs in progress at once. ");
    // True when at least one job was accepted; with no campaign the answer is false and no message
    // is added.
    return accepted;
}

std::int32_t TJob_Acceptance::Create_Job_Mission(const TSpecific_Job& job) {
    TCampaign& campaign = *context_.Campaign;
    // Read before the mission is added, so it becomes that mission's number and the m in its name.
    const std::int32_t m = campaign.Missions.Next_Mission_Number();
    TWriteable_Campaign_Mission mission;
    mission.Name = Mission_Name_Of(m);
    mission.Displayed_Name = job.Mission_Name;
    mission.Visible = true;
    mission.Completed = false;
    mission.Failed = false;
    mission.Experience_For_Completion = 0;
    mission.Game_Over = false;
    // The description starts at step 1; Change_Mission_Description results move it to step k + 1
    // as each objective but the last succeeds.
    mission.Description_Step_Index = 1;
    mission.Description_Steps = job.Objective_Mission_Descriptions;
    campaign.Missions.Add_Mission_Copy(mission, &context_);
    return m;
}

TWriteable_Campaign_Event TJob_Acceptance::New_Event(std::uint16_t group_id, const char* conditional) {
    TWriteable_Campaign_Event event;
    // Named from the campaign's next event number; this name is how other events' results switch
    // this one on or off.
    event.Name = "Event " + std::to_string(context_.Campaign->Events.Next_Event_Number());
    event.Group_Id = group_id;
    event.Enabled = true;
    event.Permanent = false;
    event.Conditional = conditional;
    return event;
}

void TJob_Acceptance::Create_Job_Events(const TSpecific_Job& job, std::int32_t m, std::int32_t n) {
    TCampaign& campaign = *context_.Campaign;
    // One group id for all of the job's events, read before any of them is added.
    const auto g = static_cast<std::uint16_t>(campaign.Events.Next_Group_Id());
    // Without options the stardate counts as 0, so the timeout's time value is just the job's
    // Duration.
    const std::int32_t stardate = context_.Options ? context_.Options->Stardate_Counter : 0;
    const std::string mission = Mission_Name_Of(m);

    std::vector<std::vector<Objective_Event>> objectives;
    for (int k = 1; k <= job.Objective_Count; ++k) {
        std::vector<TWriteable_Campaign_Event> events;
        // Only the last objective's events pay out and settle the mission; earlier ones move the
        // description on.
        Create_Job_Objective_Events(k, job, k == job.Objective_Count, g, n, m, events);
        std::vector<Objective_Event> marked;
        for (std::size_t e = 0; e < events.size(); ++e)
            // The third event of an escort is the loss of the escorted ship.
            marked.push_back({std::move(events[e]), !(events.size() == 3 && e == 2)});
        objectives.push_back(std::move(marked));
    }
    // In order: each objective's events wait for the success of the one before.
    for (std::size_t k = 0; k < objectives.size(); ++k) {
        // Objectives that produced no events (an unknown type) are skipped, e.g. with load,
        // unknown, drop, the load event enables the drop event, which starts switched off.
        std::size_t next = k + 1;
        while (next < objectives.size() && objectives[next].empty()) ++next;
        if (next >= objectives.size()) break;
        // Only later objectives are switched off here; the first objective's events keep the
        // Enabled set by New_Event.
        for (Objective_Event& later : objectives[next]) later.Event.Enabled = false;
        for (Objective_Event& done : objectives[k]) {
            if (!done.Success) continue;
            for (const Objective_Event& later : objectives[next])
                done.Event.Add_Result(Result::Event_Enable, later.Event.Name, "true");
        }
        // With the loop's ++k this jumps to the chained objective, so no chaining starts from the
        // skipped empty ones.
        k = next - 1;
    }
    // Only one way through an escort: once one of its events has run, the others are switched off.
    for (std::vector<Objective_Event>& events : objectives) {
        // Only the escort yields more than one event; each of its two success events switches off
        // all its siblings, the loss event included, while the loss event switches off none.
        if (events.size() < 2) continue;
        for (std::size_t a = 0; a < events.size(); ++a) {
            if (!events[a].Success) continue;
            for (std::size_t b = 0; b < events.size(); ++b)
                if (b != a) events[a].Event.Add_Result(Result::Event_Enable, events[b].Event.Name, "false");
        }
    }
    // Added only now, once every enable and disable result has been attached.
    for (const auto& events : objectives)
        for (const Objective_Event& e : events) campaign.Events.Add_Event_Copy(e.Event);

    TWriteable_Campaign_Event timeout = New_Event(g, "and");
    // The stardate at acceptance plus Duration: stardate 1000 and Duration 30 give "1030".
    timeout.Add_Trigger(Trigger::Time_Elapsed, std::to_string(stardate + job.Duration));
    timeout.Add_Trigger(Trigger::Status_Mission_In_Progress, mission);
    // Widened to 64 bits before negating, so a cost of 500 becomes the text "-500".
    timeout.Add_Result(Result::Change_Player_Credits, std::to_string(-static_cast<std::int64_t>(job.Job_Failure_Cost)));
    timeout.Add_Result(Result::Change_Player_Experience,
                       std::to_string(-static_cast<std::int64_t>(job.Experience_Failure_Cost)));
    timeout.Add_Result(Result::Display_Text, "Time Expired", job.Time_Expired_Message);
    timeout.Add_Result(Result::Job_Failed, std::to_string(job.Job_Id), job.Site_Centre_Id, job.Job_Name);
    timeout.Add_Result(Result::Remove_Player_Job, std::to_string(job.Job_Id), std::to_string(n));
    timeout.Add_Result(Result::Mission_Failed, mission);
    campaign.Events.Add_Event_Copy(timeout);

    TWriteable_Campaign_Event cleanup = New_Event(g, "or");
    cleanup.Add_Trigger(Trigger::Mission_Completed, mission);
    cleanup.Add_Trigger(Trigger::Mission_Failed, mission);
    // Completion or failure asks to delete group g, which holds every event of this job, this one
    // included.
    cleanup.Add_Result(Result::Delete_Event_Group_ID, std::to_string(g));
    campaign.Events.Add_Event_Copy(cleanup);
}

void TJob_Acceptance::Create_Job_Objective_Events(int k, const TSpecific_Job& job, bool is_last,
                                                  std::uint16_t g, std::int32_t n, std::int32_t m,
                                                  std::vector<TWriteable_Campaign_Event>& events) {
    // 1-based lookup into the objective lists; a list shorter than k gives an empty string, which
    // matches no type below and so yields no events.
    const auto at = [](const std::vector<std::string>& list, int k1) {
        return k1 >= 1 && k1 <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(k1 - 1)]
                                                              : std::string();
    };
    const std::string type = Lower_Case(at(job.Objective_Types, k));
    const std::string p1 = at(job.Objective_Param_1s, k);
    const std::string p2 = at(job.Objective_Param_2s, k);
    const std::string completed = at(job.Objective_Completed_Descriptions, k);
    const std::string failed = at(job.Objective_Failed_Descriptions, k);
    const std::string mission = Mission_Name_Of(m);
    const std::string number = std::to_string(n);
    const std::string id = std::to_string(job.Job_Id);

    const auto text = [&](TCampaign_Event& e, const char* caption) {
        // An objective with no completion text shows nothing on success.
        if (!completed.empty()) e.Add_Result(Result::Display_Text, caption, completed);
    };
    const auto advance = [&](TCampaign_Event& e) {
        if (!is_last) e.Add_Result(Result::Change_Mission_Description, mission, std::to_string(k + 1));
    };
    const auto pay_out = [&](TCampaign_Event& e) {
        // Only the last objective's success adds the job's value and experience, completes the job
        // and mission, and removes the player's job.
        if (!is_last) return;
        e.Add_Result(Result::Change_Player_Credits, std::to_string(job.Job_Value));
        e.Add_Result(Result::Change_Player_Experience, std::to_string(job.Experience_Value));
        e.Add_Result(Result::Job_Completed, id, job.Site_Centre_Id, job.Job_Name);
        e.Add_Result(Result::Remove_Player_Job, id, number);
        e.Add_Result(Result::Mission_Completed, mission);
    };
    const auto success = [&](TCampaign_Event& e, const char* caption) {
        text(e, caption);
        advance(e);
        pay_out(e);
    };
    const auto ship_name = [&](int p) { return job.Parameter_Keyword_Value(p, kKeyword_Ship_Name); };

    if (type == "load cargo 1 at planet 2") {
        // Parameters are matched by name and kind; the planet's second value serves as its map and
        // its value as the site.
        const int cargo = job.Find_Parameter_Of_Kind(p1, {Kind::Component});
        const int planet = job.Find_Parameter_Of_Kind(p2, {Kind::Planet});
        TWriteable_Campaign_Event e = New_Event(g, "and");
        e.Add_Trigger(Trigger::Player_Enters_Site, job.Parameter_Second_Value(planet), job.Parameter_Value(planet));
        e.Add_Trigger(Trigger::Status_Player_Has_Cargo_Space, std::to_string(job.Parameter_Amount(cargo)));
        // The cargo is tagged with the job's number n, which the drop objective tests and removes
        // by.
        e.Add_Result(Result::Add_Player_Cargo, job.Parameter_Value(cargo), std::to_string(job.Parameter_Amount(cargo)),
                     number);
        advance(e);
        text(e, "Cargo Loaded");
        pay_out(e);
        events.push_back(std::move(e));
    } else if (type == "drop cargo 1 at planet 2") {
        const int cargo = job.Find_Parameter_Of_Kind(p1, {Kind::Component});
        const int planet = job.Find_Parameter_Of_Kind(p2, {Kind::Planet});
        TWriteable_Campaign_Event e = New_Event(g, "and");
        e.Add_Trigger(Trigger::Player_Enters_Site, job.Parameter_Second_Value(planet), job.Parameter_Value(planet));
        e.Add_Trigger(Trigger::Status_Component_On_Player_Ship, number, std::to_string(job.Parameter_Amount(cargo)));
        text(e, "Cargo Delivered");
        e.Add_Result(Result::Remove_Player_Cargo, number);
        advance(e);
        pay_out(e);
        events.push_back(std::move(e));
    } else if (type == "kill target ship 1") {
        const int ship = job.Find_Parameter_Of_Kind(p1, {Kind::Ship, Kind::Ship_With_Captain});
        // The target appears under the job's number n with no carried tag, and the kill trigger
        // watches that number.
        Add_Ship_Appearance(job, ship, n, 0);
        TWriteable_Campaign_Event e = New_Event(g, "and");
        e.Add_Trigger(Trigger::Ship_Killed, number);
        success(e, "Bounty Collected");
        events.push_back(std::move(e));
    } else if (type == "clear system 1 of enemies 2") {
        const int system = job.Find_Parameter_Of_Kind(p1, {Kind::System});
        const int enemies = job.Find_Parameter_Of_Kind(p2, {Kind::Ship_Groups});
        (void)system;
        // The enemies appear under number n, the number both triggers of the event refer to.
        Add_Group_Appearances(job, enemies, n, 0);
        TWriteable_Campaign_Event e = New_Event(g, "and");
        e.Add_Trigger(Trigger::Ship_Killed, number);
        e.Add_Trigger(Trigger::Status_No_Enemy_Ships_In_System, number);
        success(e, "Bounty Collected");
        events.push_back(std::move(e));
    } else if (type == "scan planet 1 within distance 2") {
        const int planet = job.Find_Parameter_Of_Kind(p1, {Kind::Planet});
        const int distance = job.Find_Parameter_Of_Kind(p2, {Kind::Distance});
        TWriteable_Campaign_Event e = New_Event(g, "and");
        e.Add_Trigger(Trigger::Player_Within_Range_Of_Space_Obj, job.Parameter_Second_Value(planet),
                      job.Parameter_Value(planet), std::to_string(job.Parameter_Amount(distance)));
        success(e, "Target Scanned");
        events.push_back(std::move(e));
    } else if (type == "scan ship 1 within distance 2") {
        const int ship = job.Find_Parameter_Of_Kind(p1, {Kind::Ship, Kind::Ship_With_Captain});
        const int distance = job.Find_Parameter_Of_Kind(p2, {Kind::Distance});
        TWriteable_Campaign_Event e = New_Event(g, "and");
        // The ship is named by its ship-name keyword; its second value gives the map.
        e.Add_Trigger(Trigger::Player_Within_Range_Of_Space_Obj, job.Parameter_Second_Value(ship), ship_name(ship),
                      std::to_string(job.Parameter_Amount(distance)));
        success(e, "Target Scanned");
        events.push_back(std::move(e));
    } else if (type == "escort ship 1 against enemies 2") {
        const int ship = job.Find_Parameter_Of_Kind(p1, {Kind::Ship, Kind::Ship_With_Captain});
        const int enemies = job.Find_Parameter_Of_Kind(p2, {Kind::Ship_Groups});
        // The escorted ship gets its own appearance number so its loss is told apart from the
        // raiders', which share n.
        const std::int32_t escorted = context_.Campaign->Next_Appearance_Number();
        // The escorted ship carries the job's number as its tag and the
        // raiders hunt that tag.
        Add_Ship_Appearance(job, ship, escorted, n);
        Add_Group_Appearances(job, enemies, n, n);
        const std::int32_t stardate = context_.Options ? context_.Options->Stardate_Counter : 0;

        TWriteable_Campaign_Event cleared = New_Event(g, "and");
        cleared.Add_Trigger(Trigger::Ship_Killed, number);
        cleared.Add_Trigger(Trigger::Status_No_Enemy_Ships_In_System, number);
        success(cleared, "Escort Complete");
        // The arrival path: near the escorted ship after stardate + Duration - 2 while the mission
        // runs; stardate 1000 and Duration 30 give "1028".
        TWriteable_Campaign_Event arrived = New_Event(g, "and");
        arrived.Add_Trigger(Trigger::Player_Within_Range_Of_Space_Obj, job.Parameter_Second_Value(ship),
                            ship_name(ship), "100");
        arrived.Add_Trigger(Trigger::Status_Game_Date_After_Date, std::to_string(stardate + job.Duration - 2));
        arrived.Add_Trigger(Trigger::Status_Mission_In_Progress, mission);
        success(arrived, "Escort Complete");
        TWriteable_Campaign_Event killed = New_Event(g, "and");
        killed.Add_Trigger(Trigger::Ship_Killed, std::to_string(escorted));
        if (!failed.empty()) killed.Add_Result(Result::Display_Text, "Escort Killed", failed);
        // Before the last objective, losing the escort only moves the description on and, being a
        // non-success event, enables no later objective; at the last it takes the timeout's
        // penalties.
        if (!is_last) {
            killed.Add_Result(Result::Change_Mission_Description, mission, std::to_string(k + 1));
        } else {
            killed.Add_Result(Result::Change_Player_Credits,
                              std::to_string(-static_cast<std::int64_t>(job.Job_Failure_Cost)));
            killed.Add_Result(Result::Change_Player_Experience,
                              std::to_string(-static_cast<std::int64_t>(job.Experience_Failure_Cost)));
            killed.Add_Result(Result::Job_Failed, id, job.Site_Centre_Id, job.Job_Name);
            killed.Add_Result(Result::Remove_Player_Job, id, number);
            killed.Add_Result(Result::Mission_Failed, mission);
        }
        events.push_back(std::move(cleared));
        events.push_back(std::move(arrived));
        events.push_back(std::move(killed));
    } else if (type == "enter system 1") {
        const int system = job.Find_Parameter_Of_Kind(p1, {Kind::System});
        TWriteable_Campaign_Event e = New_Event(g, "and");
        e.Add_Trigger(Trigger::Player_Enters_System, job.Parameter_Value(system));
        success(e, "Arrived In System");
        events.push_back(std::move(e));
    }
}

void TJob_Acceptance::Add_Ship_Appearance(const TSpecific_Job& job, int p, std::int32_t number,
                                          std::int32_t carried_tag) {
    TEnemy_Specific_Appearance a;
    const std::string group = job.Parameter_Keyword_Value(p, kKeyword_Ship_Group_Name);
    // 4 when the parameter names a ship group, 1 otherwise.
    a.Kind = group.empty() ? 1 : 4;
    a.Mode = 1;
    a.Map_Name = job.Parameter_Second_Value(p);
    a.Number = number;
    // A ship already in the system is found by its object name.
    const std::string object = job.Parameter_Keyword_Value(p, kKeyword_Map_Obj_Name);
    // Without an object name the enemy class name takes the first of the six slots: object or
    // class, ship, captain, group, movement pattern and start location.
    a.Parameters = {object.empty() ? job.Parameter_Keyword_Value(p, kKeyword_Enemy_Class_Name) : object,
                    job.Parameter_Keyword_Value(p, kKeyword_Ship_Name),
                    job.Parameter_Keyword_Value(p, kKeyword_Captain_Name),
                    group,
                    job.Parameter_Keyword_Value(p, kKeyword_Movement_Pattern),
                    job.Parameter_Keyword_Value(p, kKeyword_Start_Location)};
    // A start delay that is not decimal text becomes 0.
    a.Delay = Decimal_Text_Or_Zero(job.Parameter_Keyword_Value(p, kKeyword_Start_Delay));
    // Non-zero only for an escorted ship, which carries the job's number n.
    a.Value_2 = carried_tag;
    context_.Campaign->Add_Enemy_Appearance(std::move(a));
}

void TJob_Acceptance::Add_Group_Appearances(const TSpecific_Job& job, int p, std::int32_t number,
                                            std::int32_t hunted_tag) {
    // One appearance per ship group of the parameter, all in the parameter's system, numbered
    // `number` and with Value_1 set to hunted_tag (0 outside escorts).
    for (int group = 1; group <= job.Parameter_Group_Count(p); ++group) {
        TEnemy_Specific_Appearance a;
        a.Kind = 3;
        a.Mode = 1;
        a.Value_1 = hunted_tag;
        a.Map_Name = job.Parameter_Value(p);
        a.Number = number;
        // Only the group slots are filled; the three ship-specific slots stay empty.
        a.Parameters = {std::string(), std::string(), std::string(),
                        job.Parameter_Group_Value(p, group, "***SHIP_GROUP_NAME_"),
                        job.Parameter_Group_Value(p, group, "***MOVEMENT_PATTERN_"),
                        job.Parameter_Group_Value(p, group, "***START_LOCATION_")};
        a.Delay = Decimal_Text_Or_Zero(job.Parameter_Group_Value(p, group, "***START_DELAY_"));
        context_.Campaign->Add_Enemy_Appearance(std::move(a));
    }
}

std::vector<std::string> TJob_Acceptance::Job_Path(const TSpecific_Job& job) const {
    const TCampaign& campaign = *context_.Campaign;
    std::vector<std::string> path;
    std::string from = job.Offered_In_System;
    // The offered system opens the path only when it is a known map.
    if (campaign.Find_Campaign_Map(from) != 0) path.push_back(from);
    for (int i = 1; i <= job.Parameter_Count(); ++i) {
        if (job.Parameter_Kind(i) != static_cast<std::uint8_t>(Kind::System)) continue;
        const std::string to = job.Parameter_Value(i);
        // Each System parameter, in parameter order, adds the shortest route from the current
        // system; `from` moves on only when the destination is a known map.
        for (std::string& system : Job_Shortest_Route(campaign, from, to)) path.push_back(std::move(system));
        if (campaign.Find_Campaign_Map(to) != 0) from = to;
    }
    std::vector<std::string> once;
    // A case-insensitive pass keeps each system's first place, so a route back that retraces the
    // way out adds nothing.
    for (std::string& system : path)
        if (std::none_of(once.begin(), once.end(), [&](const std::string& s) { return Same_Text(s, system); }))
            once.push_back(std::move(system));
    return once;
}

void TJob_Acceptance::Place_Job_Objects(const TSpecific_Job& job) {
    TCampaign& campaign = *context_.Campaign;
    // Without options, difficulty counts as 2, where no increase applies; e.g. max 2, increase 1
    // and difficulty 4 give 4 groups.
    const int difficulty = context_.Options ? context_.Options->Difficulty : 2;
    int max_groups = job.Appearance_Max_Groups;
    if (difficulty >= 3) max_groups += job.Appearance_Max_Groups_Increase * (difficulty - 2);
    const std::vector<std::string> path = Job_Path(job);
    int placed = 0;
    // Word lists read 0 past their end, so a location with no repeats entry places nothing.
    const auto word = [](const TWordList& list, int i) { return i <= list.Count() ? int{list.Get_Item(i)} : 0; };
    // The cap is tested before each location, not between repeats, so one location's repeats may
    // carry `placed` beyond it.
    for (int l = 1; l <= job.Appearance_Location_Count() && placed < max_groups; ++l) {
        const auto text = [&](const std::vector<std::string>& list) {
            return l <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(l - 1)] : std::string();
        };
        const std::string type = text(job.Appearance_Types);
        const std::string var = text(job.Appearance_Vars);
        const std::string specific_system = text(job.Appearance_Specific_Systems);
        int chance = word(job.Appearance_Chances, l);
        if (difficulty >= 3) chance += word(job.Appearance_Chance_Increases, l) * (difficulty - 2);
        for (int r = 0; r < word(job.Appearance_Repeats, l); ++r) {
            // A draw above chance skips the repeat, so a chance of 40 places only on draws up to
            // 40.
            if (Draw(1, 100) > chance) continue;
            std::string map;
            std::uint8_t kind = 0;
            std::string p1;
            std::string p4;
            bool path_type = false;
            if (Same_Text(type, "Param Planet")) {
                const int p = job.Find_Parameter_Of_Kind(var, {Kind::Planet});
                kind = 2, map = job.Parameter_Second_Value(p), p1 = job.Parameter_Value(p);
            } else if (Same_Text(type, "Param System")) {
                const int p = job.Find_Parameter_Of_Kind(var, {Kind::System});
                kind = 1, map = p1 = job.Parameter_Value(p);
            } else if (Same_Text(type, "Job Path - Warp Point")) {
                path_type = true;
                if (path.size() < 2) continue;
                // Picks a consecutive pair path[i-1] to path[i], e.g. three systems give i of 1 or
                // 2; a connection of 0 from the first to the second means none, and the repeat
                // places nothing.
                const int i = Draw(1, static_cast<int>(path.size()) - 1);
                const TCampaign_Map* from =
                    campaign.Get_Campaign_Map(campaign.Find_Campaign_Map(path[static_cast<std::size_t>(i - 1)]));
                const int connection = from ? campaign.Find_Map_Connection_To(*from, path[static_cast<std::size_t>(i)]) : 0;
                if (connection == 0) continue;
                kind = 3, map = path[static_cast<std::size_t>(i - 1)], p1 = std::to_string(connection);
            } else if (Same_Text(type, "Job Path - System")) {
                path_type = true;
                if (path.empty()) continue;
                kind = 1;
                map = p1 = path[static_cast<std::size_t>(Draw(1, static_cast<int>(path.size())) - 1)];
            } else if (Same_Text(type, "Specific Map Object") || Same_Text(type, "Protect Map Object")) {
                path_type = true;
                // Map objects go to the last system of the path; Protect also passes the name as
                // the fourth value.
                kind = 4, map = path.empty() ? std::string() : path.back(), p1 = var;
                if (Same_Text(type, "Protect Map Object")) p4 = var;
            } else {
                continue;
            }
            // A named specific system overrides the path-drawn map only for the path-based types;
            // the parameter types keep their own.
            if (path_type && !specific_system.empty()) map = specific_system;
            campaign.Queue_Map_Object(map, kind, p1, text(job.Appearance_Group_Names),
                                      text(job.Appearance_Specific_Names), p4);
            // An object with no system is queued all the same, but no system
            // will ever take it: it leaves its place to the next location.
            if (!map.empty()) ++placed;
        }
    }
}

}  // namespace vantorex
