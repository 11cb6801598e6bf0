/*
 * Builds concrete job offers from the loaded job-class definitions. Generate_Site_Jobs finds the
 * job centres of the landed site and rolls each eligible class's appearance chance. Each hit goes
 * to Create_Specific_Job, which copies the class's data, resolves its parameters in order through
 * Resolve_Parameter, rolls value and experience, and fills the text templates by token
 * replacement. Create_Job_By_Class_Name takes the same path for one named class. Both public
 * generating calls load the definitions first and free them on return. Between calls, last_site_
 * lets a repeated visit keep its offers, and dated_ records the stardate from which each offer's
 * texts count their due date; Redate_Offered_Jobs rewrites those dates.
 */
#include "campaign/job_generator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "campaign/campaign.h"
#include "campaign/character.h"
#include "campaign/job_routes.h"
#include "foundation/game_options.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"

namespace vantorex {

namespace {

// One-based lookup that returns an empty string for any index outside 1..size, so a shorter
// parallel list quietly yields nothing for a later variation.
std::string Item(const std::vector<std::string>& list, int index1) {
    return index1 >= 1 && index1 <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index1 - 1)]
                                                                   : std::string();
}

// Same one-based rule for word lists, with 0 standing for a missing entry.
int Word_Item(const TWordList& list, int index1) {
    return index1 >= 1 && index1 <= list.Count() ? list.Get_Item(index1) : 0;
}

// Case-insensitive substring test: both sides are lowered before searching.
bool Contains_Lower(std::string_view text, std::string_view part) {
    return Lower_Case(text).find(Lower_Case(part)) != std::string::npos;
}

// Cuts the list to count entries or pads it with empty strings, so the result always has exactly
// count elements; for example, three entries with count 5 gives the three plus two empty strings.
std::vector<std::string> Padded(const std::vector<std::string>& list, std::size_t count) {
    std::vector<std::string> result(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())));
    result.resize(count);
    return result;
}

// An empty keyword adds neither the keyword nor its value, which keeps Keywords and Keyword_Values
// the same length and aligned by index.
void Add_Keyword(TJob_Parameter& p, std::string_view keyword, std::string value) {
    if (keyword.empty()) return;
    p.Keywords.emplace_back(keyword);
    p.Keyword_Values.push_back(std::move(value));
}

// Length of the longest list; callers draw a variation up to this and let Item give empty text for
// lists that stop short.
std::size_t Largest(std::initializer_list<const std::vector<std::string>*> lists) {
    std::size_t n = 0;
    for (const auto* list : lists) n = std::max(n, list->size());
    return n;
}

}  // namespace

// Every random choice in this file goes through here, so changing the order of draws changes which
// offers a given seed produces.
int TJob_Generator::Draw(int low, int high) { return Random_Range(random_, low, high); }

int TJob_Generator::Character_Level() const {
    // A summary not yet refreshed holds 0: the career starts at level 1.
    const int level = context_.Options ? context_.Options->Player_Level : 1;
    // Without options the level is 1, and any value below 1 is raised to 1.
    return std::max(1, level);
}

void TJob_Generator::Generate_Site_Jobs(std::uint16_t site_object_id) {
    TCampaign* campaign = context_.Campaign;
    if (campaign == nullptr) return;
    // The map name is lowered so that differently cased names of one system still match the same
    // site.
    const auto site_key = std::make_pair(Lower_Case(campaign->Current_Location.Map_Name), site_object_id);
    // A repeat visit to the same site keeps its offers and only moves their due dates to today.
    if (last_site_ == site_key) {
        Redate_Offered_Jobs();
        return;
    }
    last_site_ = site_key;
    // Offers and their dating records are cleared together, so dated_ only ever describes jobs on
    // the current list.
    campaign->Clear_Offered_Jobs();
    dated_.clear();

    // The guard is created before the load, so Free_Definitions runs on every return from here on,
    // including when Load_Definitions fails.
    struct Free_On_Exit {
        TJob_Data_Port& data;
        ~Free_On_Exit() { data.Free_Definitions(); }
    } free_on_exit{data_};
    // If the definitions fail to load, the site is left with no offers, while last_site_ already
    // names it.
    if (!data_.Load_Definitions()) return;

    const TCampaign_Map* map = campaign->Get_Campaign_Map(campaign->Current_Location.Map_Number);
    const TCampaign_Map_Site* site = nullptr;
    // Searches from the last site down to the first, so if two sites share the id, the one listed
    // later wins.
    for (int i = map ? map->Site_Count() : 0; i >= 1 && site == nullptr; --i)
        if (const TCampaign_Map_Site* s = map->Sites.Get(i); s && s->Site_Id == site_object_id) site = s;
    if (site == nullptr) return;
    // A site class is named by the site's landing site name.
    const TSite_Class* site_class = data_.Find_Site_Class(site->Landing_Site_Name);
    // When no class is named after the landing site name, the site's own name is tried.
    if (site_class == nullptr) site_class = data_.Find_Site_Class(site->Name);
    if (site_class == nullptr) return;

    // Without options, difficulty 2 is used, which is the level at which the per-difficulty
    // increase adds nothing.
    const int difficulty = context_.Options ? context_.Options->Difficulty : 2;
    const int level = Character_Level();
    const auto& classes = data_.Job_Classes();
    // Taking the shortest of the three parallel section lists keeps every index e valid in all of
    // them.
    const int entries = std::min<int>({static_cast<int>(site_class->Section_Names.size()),
                                       site_class->Section_Types.Count(),
                                       static_cast<int>(site_class->Section_Center_IDs.size())});
    for (int e = 1; e <= entries; ++e) {
        // Only sections typed as job centres can offer jobs.
        if (site_class->Section_Types.Get_Item(e) != static_cast<std::uint8_t>(Site_Type::Job_Center)) continue;
        const std::string centre_id = Lower_Case(site_class->Section_Center_IDs[static_cast<std::size_t>(e - 1)]);
        const std::string& centre_name = site_class->Section_Names[static_cast<std::size_t>(e - 1)];
        std::vector<int> collected;
        // A class is collected when the centre id appears anywhere in its present-at text,
        // ignoring case, and the character has reached its minimum level.
        for (int c = 1; c <= classes.Count(); ++c) {
            const TJob_Class* job_class = classes.Get(c);
            if (job_class && Contains_Lower(job_class->Job_Present_At_Site_Center_IDs, centre_id) &&
                job_class->Minimum_Level_For_Appearance <= level)
                collected.push_back(c);
        }
        for (const int c : collected) {
            const TJob_Class& job_class = classes.At(c);
            // Each try rolls on its own, so a class with repeats can be offered several times at
            // one centre; a repeat count below 1 still gives one try.
            const int tries = std::max<int>(1, job_class.Job_Repeats);
            for (int t = 0; t < tries; ++t) {
                int chance = job_class.Base_Chance_For_Appearance;
                // For example, base 40, increase 10 and difficulty 4 give 40 + 10*2 = 60, so the
                // job appears when the 1..100 draw is 60 or less; below difficulty 2 the base
                // chance stands unchanged.
                if (difficulty >= 2) chance += job_class.Inc_Chance_Per_Difficulty * (difficulty - 2);
                if (chance >= Draw(1, 100))
                    Create_Specific_Job(c, Lower_Case(site_class->Site_Name), static_cast<std::uint8_t>(e), centre_id,
                                        site_object_id, site->Name, centre_name);
            }
        }
    }
}

void TJob_Generator::Redate_Offered_Jobs() {
    TCampaign* campaign = context_.Campaign;
    // Without options there is no today to date from, so nothing is rewritten.
    if (campaign == nullptr || context_.Options == nullptr) return;
    const std::int32_t today = context_.Options->Stardate_Counter;
    for (int i = 1; i <= campaign->Offered_Jobs.Count(); ++i) {
        TSpecific_Job* job = campaign->Offered_Jobs.Get(i);
        const auto dated = job ? dated_.find(job->Job_Id) : dated_.end();
        // Jobs with no dating record are skipped, and so are those already dated today.
        if (dated == dated_.end() || dated->second == today) continue;
        // The old and new due-date texts come from the same formatter. For example, dated 1000,
        // duration 30 and today 1010 replace the text for 1030 with the text for 1040.
        const std::string was = Stardate_Text(dated->second + job->Duration);
        const std::string is = Stardate_Text(today + job->Duration);
        const auto redate = [&](std::string& text) {
            // The search resumes after the inserted text, so a new date that happens to contain
            // the old one is not replaced again.
            for (std::size_t at = text.find(was); at != std::string::npos; at = text.find(was, at + is.size()))
                text.replace(at, was.size(), is);
        };
        // These are the texts that took the due date when the job was created; all objective
        // descriptions are included.
        for (std::string* text : {&job->Title, &job->Body, &job->Employer, &job->Time_Expired_Message}) redate(*text);
        for (auto* list : {&job->Objective_Mission_Descriptions, &job->Objective_Completed_Descriptions,
                           &job->Objective_Failed_Descriptions})
            for (std::string& text : *list) redate(text);
        // Marking the job as dated today makes a second call on the same day skip it.
        dated->second = today;
    }
}

bool TJob_Generator::Create_Job_By_Class_Name(std::string_view name) {
    TCampaign* campaign = context_.Campaign;
    if (campaign == nullptr) return false;
    campaign->Clear_Offered_Jobs();
    // Clearing dated_ with the list keeps its entries in step with the offered jobs.
    dated_.clear();
    // The site's offers are gone: its next visit makes new ones.
    Clear_Last_Job_Site();
    struct Free_On_Exit {
        TJob_Data_Port& data;
        ~Free_On_Exit() { data.Free_Definitions(); }
    } free_on_exit{data_};
    if (!data_.Load_Definitions()) return false;
    const auto& classes = data_.Job_Classes();
    // Searches from the last class to the first, so the last class with a matching name is the one
    // offered.
    for (int c = classes.Count(); c >= 1; --c)
        if (const TJob_Class* job_class = classes.Get(c); job_class && Same_Text(job_class->Job_Name, name))
            return Create_Specific_Job(c, "", 0, "", 0, "", "");
    return false;
}

bool TJob_Generator::Create_Specific_Job(int class_index, std::string_view site_class_name, std::uint8_t entry_index,
                                         std::string_view entry_id, std::uint16_t site_object_id,
                                         std::string_view site_name, std::string_view site_centre_name) {
    TCampaign* campaign = context_.Campaign;
    const TJob_Class* job_class = data_.Job_Classes().Get(class_index);
    // Both checks come before anything is built, so a bad index or a missing campaign offers
    // nothing.
    if (campaign == nullptr || job_class == nullptr) return false;
    const TGame_Options* options = context_.Options;

    // The job stays owned here until the final Add; any earlier false return drops it, so a
    // half-built job is never offered.
    auto job = std::make_unique<TSpecific_Job>();
    job->Job_Id = campaign->Next_Job_Id();
    job->Offered_In_System = campaign->Current_Location.Map_Name;
    job->Job_Class_Index = static_cast<std::uint16_t>(class_index);
    job->Site_Object_Id = site_object_id;
    job->Site_Name = site_name;
    job->Site_Class_Name = Lower_Case(site_class_name);
    job->Site_Centre_Name = site_centre_name;
    job->Site_Centre_Entry = entry_index;
    job->Site_Centre_Id = Lower_Case(entry_id);

    // The duration counts days from acceptance and also sets the due date that the texts name.
    job->Duration = static_cast<std::uint16_t>(Draw(job_class->Time_Limit_Days_Min, job_class->Time_Limit_Days_Max));
    job->Job_Name = job_class->Job_Name;
    job->Mission_Name = job_class->Mission_Name;
    job->Requirement_Order = job_class->Requirement_Order;
    job->List_Display_Height = job_class->Job_List_Display_Height;
    job->Appearance_Max_Groups = job_class->Enemy_Appearance_Max_Groups;
    job->Appearance_Max_Groups_Increase = job_class->Enemy_Appearance_Max_Groups_Inc_Per_Diff;
    job->Appearance_Chances = job_class->Enemy_Appearance_Chances;
    job->Appearance_Chance_Increases = job_class->Enemy_Appearance_Inc_Chances_Per_Diff;
    job->Appearance_Repeats = job_class->Enemy_Appearance_Repeats;
    // The appearance types decide how many enemy locations the job has; every other per-location
    // list is padded to that count.
    const std::size_t locations = job_class->Enemy_Appearance_Types.size();
    job->Appearance_Types = job_class->Enemy_Appearance_Types;
    job->Appearance_Vars = Padded(job_class->Enemy_Appearance_Vars, locations);
    job->Appearance_Group_Names = Padded(job_class->Enemy_Appearance_Group_Names, locations);
    job->Appearance_Specific_Names = Padded(job_class->Enemy_Appearance_Specific_Names, locations);
    job->Appearance_Specific_Systems = Padded(job_class->Enemy_Appearance_Specific_Systems, locations);
    // The word lists are only grown with zeros, never shortened, so a list longer than the type
    // list keeps its extra entries.
    for (TWordList* list : {&job->Appearance_Chances, &job->Appearance_Chance_Increases, &job->Appearance_Repeats})
        while (static_cast<std::size_t>(list->Count()) < locations) list->Add(0);
    // Every objective list is as long as the count, so acceptance never
    // reads past a list the file left short.
    const std::size_t objectives = job_class->Number_Of_Job_Requirements;
    job->Objective_Count = job_class->Number_Of_Job_Requirements;
    job->Objective_Types = Padded(job_class->Requirement_Types, objectives);
    job->Objective_Param_1s = Padded(job_class->Requirement_Param_1s, objectives);
    job->Objective_Param_2s = Padded(job_class->Requirement_Param_2s, objectives);
    job->Objective_Mission_Descriptions = Padded(job_class->Requirement_Mission_Descriptions, objectives);
    job->Objective_Completed_Descriptions = Padded(job_class->Requirement_Completed_Descriptions, objectives);
    job->Objective_Failed_Descriptions = Padded(job_class->Requirement_Failed_Descriptions, objectives);
    job->Time_Expired_Message = job_class->Time_Expired_Message;

    std::vector<std::string> chosen_objects;
    // Parameters are resolved in order, and each one is appended to the job before the next, so a
    // later parameter can name an earlier one as its location. chosen_objects is shared across all
    // of them, so planets are not repeated within one job.
    for (int i = 1; i <= job_class->Number_Of_Job_Parameters; ++i)
        if (!Resolve_Parameter(*job_class, i, *job, chosen_objects)) return false;

    // A portrait is set only when the class takes it from a named parameter. A component, a system
    // or a ship parameter each set their own Portrait_Kind, and any other kind leaves the portrait
    // unset.
    if (Same_Text(job_class->Job_Portrait_Type, "parameter")) {
        const int p = job->Find_Parameter(job_class->Job_Portrait_Param);
        switch (static_cast<Job_Parameter_Kind>(job->Parameter_Kind(p))) {
            case Job_Parameter_Kind::Component:
                if (data_.Component_Picture(job->Parameter_Value(p), job->Portrait_Picture)) job->Portrait_Kind = 1;
                break;
            case Job_Parameter_Kind::System:
                if (const TCampaign_Map* map = campaign->Get_Campaign_Map(
                        campaign->Find_Campaign_Map(job->Parameter_Value(p)))) {
                    job->Portrait_Kind = 3;
                    job->Portrait_Picture = map->Portrait_Name;
                }
                break;
            case Job_Parameter_Kind::Ship:
            case Job_Parameter_Kind::Ship_With_Captain: {
                TJob_Enemy_Class_Info info;
                if (data_.Enemy_Class(job->Parameter_Keyword_Value(p, kKeyword_Enemy_Class_Name), info)) {
                    job->Portrait_Kind = 2;
                    job->Portrait_Picture = info.Picture;
                }
                const std::string ship_name = job->Parameter_Keyword_Value(p, kKeyword_Ship_Name);
                // A ship name becomes the caption in double quotes even when no enemy-class
                // picture was found.
                if (!ship_name.empty()) job->Portrait_Caption = "\"" + ship_name + "\"";
                break;
            }
            default:
                break;
        }
    }

    job->Job_Value = Draw(job_class->Job_Min_Value, job_class->Job_Max_Value);
    job->Job_Failure_Cost = job_class->Job_Failure_Cost;
    job->Experience_Value = Draw(job_class->Job_Experience_Min, job_class->Job_Experience_Max);
    job->Experience_Failure_Cost = job_class->Job_Experience_Failure_Cost;
    // At level 1 the rolled values stand. Above it they are multiplied by (level - 1) times the
    // class modifier and truncated: at level 3 with modifier 0.5, the factor is 1.0, so 200 stays
    // 200; at level 2 it becomes 100.
    if (const int level = Character_Level(); level > 1) {
        const double factor = (level - 1) * job_class->Job_Experience_Modifier_Per_Character_Level;
        job->Experience_Value = static_cast<std::int32_t>(std::trunc(factor * job->Experience_Value));
        job->Experience_Failure_Cost = static_cast<std::int32_t>(std::trunc(factor * job->Experience_Failure_Cost));
    }

    // Tokens and values are paired by index. kEmployer_Token below must stay the index of
    // "[%EmployerName%]" in this list.
    std::vector<std::string> tokens = {"[%PlayerCaptainName%]", "[%PlayerShipName%]",   "[%PlayerShipClass%]",
                                       "[%JobValue%]",          "[%JobFailureCost%]",   "[%ExperienceValue%]",
                                       "[%ExperienceFailureCost%]", "[%EmployerName%]", "[%JobFailureDate%]"};
    // Without options, due dates are counted from stardate 0.
    const std::int32_t stardate = options ? options->Stardate_Counter : 0;
    // The employer value starts empty because the employer text is itself produced by filling a
    // template further down.
    std::vector<std::string> values = {context_.Character ? context_.Character->Name : std::string(),
                                       options ? options->Ship_Name : std::string(),
                                       options ? options->Ship_Class_Name : std::string(),
                                       Format_Thousands(job->Job_Value),
                                       Format_Thousands(job->Job_Failure_Cost),
                                       Format_Thousands(job->Experience_Value),
                                       Format_Thousands(job->Experience_Failure_Cost),
                                       std::string(),
                                       Stardate_Text(stardate + job->Duration)};
    constexpr std::size_t kEmployer_Token = 7;
    for (const TJob_Parameter& p : job->Parameters) {
        // Each parameter's keywords are appended after the fixed tokens, together with their
        // values.
        tokens.insert(tokens.end(), p.Keywords.begin(), p.Keywords.end());
        values.insert(values.end(), p.Keyword_Values.begin(), p.Keyword_Values.end());
        // Resizing keeps values exactly as long as tokens, so the index pairing holds after every
        // parameter.
        values.resize(tokens.size());
    }
    // fill reads values by reference, so changes made to values later are seen by later calls.
    const auto fill = [&](const std::string& text) { return Replace_Tokens(tokens, values, text).text; };

    // One variation number r picks the title, body and employer together; a list shorter than r
    // gives an empty text for that part.
    const int descriptions = static_cast<int>(Largest(
        {&job_class->Description_Titles, &job_class->Description_Bodies, &job_class->Description_Employers}));
    if (descriptions > 0) {
        const int r = Draw(1, descriptions);
        job->Title = fill(Item(job_class->Description_Titles, r));
        job->Body = fill(Item(job_class->Description_Bodies, r));
        job->Employer = fill(Item(job_class->Description_Employers, r));
        // Title, body and employer were filled while the employer token was still empty. From here
        // on, the objectives and the expiry message show the chosen employer.
        values[kEmployer_Token] = job->Employer;
    }
    for (std::size_t k = 0; k < objectives; ++k) {
        job->Objective_Mission_Descriptions[k] = fill(job->Objective_Mission_Descriptions[k]);
        job->Objective_Completed_Descriptions[k] = fill(job->Objective_Completed_Descriptions[k]);
        job->Objective_Failed_Descriptions[k] = fill(job->Objective_Failed_Descriptions[k]);
    }
    job->Time_Expired_Message = fill(job->Time_Expired_Message);
    job->Mission_Number = 0;
    // The creation stardate is recorded so Redate_Offered_Jobs can later find this job's due-date
    // text and move it.
    dated_[job->Job_Id] = stardate;
    campaign->Offered_Jobs.Add(std::move(job));
    return true;
}

bool TJob_Generator::Resolve_Parameter(const TJob_Class& job_class, int index, TSpecific_Job& job,
                                       std::vector<std::string>& chosen_objects) {
    // Only called from Create_Specific_Job after it has checked that the campaign is present.
    TCampaign& campaign = *context_.Campaign;
    const TJob_Class_Parameter* base = job_class.Parameter(index);
    if (base == nullptr) return false;
    TJob_Parameter p;
    p.Kind = static_cast<std::uint8_t>(base->Kind());
    p.Name = base->Param_Name;
    const std::string& here = campaign.Current_Location.Map_Name;

    // A system named by an earlier parameter, "here" or given as it is.
    const auto system_of = [&](const std::string& location) -> std::string {
        if (location.empty() || Same_Text(location, "here")) return here;
        const int earlier = job.Find_Parameter(location);
        switch (static_cast<Job_Parameter_Kind>(job.Parameter_Kind(earlier))) {
            case Job_Parameter_Kind::System:
            case Job_Parameter_Kind::Ship_Groups:
                return job.Parameter_Value(earlier);
            case Job_Parameter_Kind::Planet:
            case Job_Parameter_Kind::Ship:
            case Job_Parameter_Kind::Ship_With_Captain:
                return job.Parameter_Second_Value(earlier);
            default:
                return earlier == 0 ? location : here;
        }
    };
    // An empty list gives an empty string; otherwise a random entry is returned with surrounding
    // whitespace trimmed.
    const auto random_line = [&](const std::vector<std::string>& lines) -> std::string {
        if (lines.empty()) return {};
        return std::string(Trim(lines[static_cast<std::size_t>(Draw(1, static_cast<int>(lines.size())) - 1)]));
    };

    switch (base->Kind()) {
        case Job_Parameter_Kind::Component: {
            const auto& c = static_cast<const TJob_Class_Parameter_Component&>(*base);
            const int variations = static_cast<int>(Largest({&c.Component_Class_Names, &c.Component_Display_Names}));
            // A component with no class or display names cannot be resolved, so the whole job
            // fails.
            if (variations == 0) return false;
            const int v = Draw(1, variations);
            p.Value = Item(c.Component_Class_Names, v);
            p.Second_Value = Item(c.Component_Display_Names, v);
            // The amount range comes from the same variation, and a missing bound reads as 0.
            p.Amount = Draw(Word_Item(c.Num_Comps_Min, v), Word_Item(c.Num_Comps_Max, v));
            Add_Keyword(p, c.Var_String_Flag_Cargo_Name, p.Second_Value);
            Add_Keyword(p, c.Var_String_Flag_Num_Comps, std::to_string(p.Amount));
            break;
        }
        case Job_Parameter_Kind::System: {
            const auto& s = static_cast<const TJob_Class_Parameter_System&>(*base);
            std::string system = s.Specific_System_Name;
            // "here" means the current system; any other non-empty name is used exactly as
            // written.
            if (Same_Text(system, "here")) {
                system = here;
            } else if (system.empty()) {
                // The allowed text is matched as a substring: "any" accepts every system,
                // otherwise a system qualifies when its lowered type appears within the lowered
                // allowed text.
                const bool any = Same_Text(s.Allowed_System_Types, "any");
                const std::string allowed = Lower_Case(s.Allowed_System_Types);
                std::vector<TJob_Jump_Count> candidates;
                for (const TJob_Jump_Count& found : Job_Jump_Counts(campaign, here)) {
                    // Both jump bounds are inclusive.
                    if (found.Jumps < s.Min_System_Distance || found.Jumps > s.Max_System_Distance) continue;
                    const TCampaign_Map* map = campaign.Get_Campaign_Map(found.Map_Index);
                    if (any || allowed.find(Lower_Case(map->System_Type)) != std::string::npos)
                        candidates.push_back(found);
                }
                if (candidates.empty()) return false;  // no system in range: no offer
                const TJob_Jump_Count chosen =
                    candidates[static_cast<std::size_t>(Draw(1, static_cast<int>(candidates.size())) - 1)];
                system = campaign.Get_Campaign_Map(chosen.Map_Index)->Name;
            }
            p.Value = p.Second_Value = system;
            Add_Keyword(p, s.Var_String_Flag_System_Name, system);
            break;
        }
        case Job_Parameter_Kind::Planet: {
            const auto& pl = static_cast<const TJob_Class_Parameter_Planet&>(*base);
            std::string system;
            std::string object;
            std::string display;
            // "here" uses the job's own landing site only when the job has one. Its display name
            // is the site's second name, falling back to the object name.
            if (Same_Text(pl.System_Location, "here") && !job.Site_Name.empty()) {
                system = here;
                object = job.Site_Name;
                const TCampaign_Map* map = campaign.Get_Campaign_Map(campaign.Find_Campaign_Map(here));
                for (int i = map ? map->Site_Count() : 0; i >= 1 && display.empty(); --i)
                    if (const TCampaign_Map_Site* s = map->Sites.Get(i); s && s->Site_Id == job.Site_Object_Id)
                        display = s->Second_Name;
                if (display.empty()) display = object;
            } else {
                system = system_of(pl.System_Location);
                if (!pl.Specific_Map_Obj_Name.empty()) {
                    object = pl.Specific_Map_Obj_Name;
                    display = pl.Specific_Display_Name;
                } else {
                    const TCampaign_Map* map = campaign.Get_Campaign_Map(campaign.Find_Campaign_Map(system));
                    if (map == nullptr) return false;
                    const bool any = Same_Text(pl.Allowed_Site_Types, "any");
                    const std::string allowed = Lower_Case(pl.Allowed_Site_Types);
                    // A candidate needs a second name for display and must not already have been
                    // picked by an earlier planet parameter of this job.
                    const auto usable = [&](const TCampaign_Map_Planet& candidate) {
                        if (candidate.Second_Name.empty()) return false;
                        return std::none_of(chosen_objects.begin(), chosen_objects.end(),
                                            [&](const std::string& name) { return Same_Text(name, candidate.Name); });
                    };
                    std::vector<const TCampaign_Map_Planet*> candidates;
                    // Without Must_Have_Site, every usable planet qualifies; with it, only sites
                    // whose landing site name appears in the allowed text, unless that text is
                    // "any".
                    if (!pl.Must_Have_Site) {
                        for (int i = 1; i <= map->Planet_Count(); ++i)
                            if (const auto* planet = map->Planets.Get(i); planet && usable(*planet))
                                candidates.push_back(planet);
                    } else {
                        for (int i = 1; i <= map->Site_Count(); ++i)
                            if (const auto* site = map->Sites.Get(i);
                                site && usable(*site) &&
                                (any || allowed.find(Lower_Case(site->Landing_Site_Name)) != std::string::npos))
                                candidates.push_back(site);
                    }
                    if (candidates.empty()) return false;
                    const auto* chosen =
                        candidates[static_cast<std::size_t>(Draw(1, static_cast<int>(candidates.size())) - 1)];
                    object = chosen->Name;
                    display = chosen->Second_Name;
                }
            }
            // Recorded so later planet parameters of the same job pick a different object.
            chosen_objects.push_back(object);
            p.Value = object;
            p.Second_Value = system;
            Add_Keyword(p, pl.Var_String_Flag_Planet_Name, display);
            break;
        }
        case Job_Parameter_Kind::Ship:
        case Job_Parameter_Kind::Ship_With_Captain: {
            const bool captained = base->Kind() == Job_Parameter_Kind::Ship_With_Captain;
            // Both kinds share the variation lists; the captain's come only with a captain.
            static const TJob_Class_Parameter_Ship_With_Captain kNo_Captain{};
            const auto* ship = captained ? nullptr : static_cast<const TJob_Class_Parameter_Ship*>(base);
            const auto* with = captained ? static_cast<const TJob_Class_Parameter_Ship_With_Captain*>(base) : nullptr;
            const auto& ship_names = captained ? with->Specific_Ship_Names : ship->Specific_Ship_Names;
            const auto& object_names = captained ? with->Specific_Map_Obj_Names : ship->Specific_Map_Obj_Names;
            const auto& class_names = captained ? with->Specific_Enemy_Class_Names : ship->Specific_Enemy_Class_Names;
            const auto& groups = captained ? with->Specific_Enemy_Groups : ship->Specific_Enemy_Groups;
            const auto& routes = captained ? with->Route_Patterns : ship->Route_Patterns;
            const auto& places = captained ? with->Locations : ship->Locations;
            const auto& delays = captained ? with->Delay_Days : ship->Delay_Days;
            const auto& captains = captained ? with->Specific_Captain_Names : kNo_Captain.Specific_Captain_Names;
            const auto& sexes = captained ? with->Specific_Captain_Sexes : kNo_Captain.Specific_Captain_Sexes;
            // The captain names count toward the number of variations, but the sexes do not; a
            // missing sex is drawn at random further down.
            const int variations = static_cast<int>(
                Largest({&ship_names, &object_names, &class_names, &groups, &routes, &places, &delays, &captains}));
            if (variations == 0) return false;
            const int v = Draw(1, variations);
            const std::string group = Item(groups, v);
            std::string class_name = Item(class_names, v);
            // With no class named, the first member class of the named group is used instead.
            if (class_name.empty() && !group.empty()) {
                // The group's leader stands for the group.
                const std::vector<std::string> members = data_.Enemy_Group_Classes(group);
                if (!members.empty()) class_name = members.front();
            }
            TJob_Enemy_Class_Info info;
            // A ship whose class is missing or unknown cannot be resolved, and the job is not
            // offered.
            if (class_name.empty() || !data_.Enemy_Class(class_name, info)) return false;
            std::string ship_name = Item(ship_names, v);
            // With no ship name given, a random name is taken from the list for the class's race.
            if (ship_name.empty()) ship_name = random_line(data_.Ship_Names(info.Race));
            const std::string object_name = Item(object_names, v);
            // Amount is 1 when Value holds a specific map object name and 0 when it holds the
            // enemy class name.
            if (!object_name.empty()) {
                p.Value = object_name;
                p.Amount = 1;
            } else {
                p.Value = class_name;
                p.Amount = 0;
            }
            const std::string& location = captained ? with->System_Location : ship->System_Location;
            p.Second_Value = system_of(location);
            // The delay text is trimmed and parsed, then written back as a plain number;
            // unreadable text becomes "0".
            const std::string delay = std::to_string(Decimal_Text_Or_Zero(Trim(Item(delays, v))));
            if (!captained) {
                Add_Keyword(p, ship->Var_String_Flag_Ship_Name, ship_name);
                Add_Keyword(p, ship->Var_String_Flag_Ship_Size, info.Ship_Size);
            } else {
                const std::string sex = Item(sexes, v);
                // "female" selects female, an empty entry is a 50/50 draw, and any other text
                // counts as male.
                bool female = Same_Text(sex, "female");
                if (sex.empty()) female = Draw(1, 2) == 2;
                std::string captain = Item(captains, v);
                // With no captain named, the name is built from a random first name matching the
                // sex and a random last name.
                if (captain.empty()) {
                    const std::string last = random_line(data_.People_Names(Job_People_Names::Last));
                    const std::string first = random_line(
                        data_.People_Names(female ? Job_People_Names::First_Female : Job_People_Names::First_Male));
                    captain = first + " " + last;
                }
                Add_Keyword(p, with->Var_String_Flag_Ship_Name, ship_name);
                Add_Keyword(p, with->Var_String_Flag_Ship_Size, info.Ship_Size);
                Add_Keyword(p, with->Var_String_Flag_Captain_Name, captain);
                Add_Keyword(p, with->Var_String_Flag_Captain_His_Her, female ? "her" : "his");
                Add_Keyword(p, with->Var_String_Flag_Captain_Him_Her, female ? "her" : "him");
                Add_Keyword(p, with->Var_String_Flag_Captain_He_She, female ? "she" : "he");
                // The fixed keywords are always added, even with empty values, so the job can look
                // them up by keyword later.
                Add_Keyword(p, kKeyword_Captain_Name, captain);
            }
            Add_Keyword(p, kKeyword_Enemy_Class_Name, class_name);
            Add_Keyword(p, kKeyword_Ship_Name, ship_name);
            Add_Keyword(p, kKeyword_Ship_Group_Name, group);
            Add_Keyword(p, kKeyword_Movement_Pattern, Item(routes, v));
            Add_Keyword(p, kKeyword_Start_Location, Item(places, v));
            Add_Keyword(p, kKeyword_Start_Delay, delay);
            Add_Keyword(p, kKeyword_Map_Obj_Name, object_name);
            break;
        }
        case Job_Parameter_Kind::Ship_Groups: {
            const auto& g = static_cast<const TJob_Class_Parameter_Ship_Groups&>(*base);
            p.Value = p.Second_Value = system_of(g.System_Location);
            // Each group gets an independent percentage roll, and a group with no chance entry
            // reads 0 and is always dropped. Kept groups are renumbered from 1: chances 100, 0, 50
            // with a third draw of 30 keep groups 1 and 3 as _1 and _2, and the count is 2.
            const int groups = std::max<int>(g.Chances.Count(), static_cast<int>(g.Specific_Enemy_Groups.size()));
            int kept = 0;
            for (int n = 1; n <= groups; ++n) {
                if (Draw(1, 100) > Word_Item(g.Chances, n)) continue;
                ++kept;
                Add_Keyword(p, Numbered_Keyword("***SHIP_GROUP_NAME_", kept), Item(g.Specific_Enemy_Groups, n));
                Add_Keyword(p, Numbered_Keyword("***MOVEMENT_PATTERN_", kept), Item(g.Route_Patterns, n));
                Add_Keyword(p, Numbered_Keyword("***START_LOCATION_", kept), Item(g.Locations, n));
                Add_Keyword(p, Numbered_Keyword("***START_DELAY_", kept),
                            std::to_string(Decimal_Text_Or_Zero(Trim(Item(g.Delay_Days, n)))));
            }
            Add_Keyword(p, kKeyword_Ship_Group_Count, std::to_string(kept));
            p.Amount = kept;
            // The specific group name keyword is only added when there are names to choose from.
            if (!g.Specific_Group_Names.empty())
                Add_Keyword(p, g.Var_String_Flag_Specific_Group_Name, random_line(g.Specific_Group_Names));
            break;
        }
        case Job_Parameter_Kind::Distance: {
            const auto& d = static_cast<const TJob_Class_Parameter_Distance&>(*base);
            // The drawn amount is stored both in the parameter and as the keyword's text.
            p.Amount = Draw(d.Minimum_Amount, d.Maximum_Amount);
            Add_Keyword(p, d.Var_String_Flag_Distance_Amount, std::to_string(p.Amount));
            break;
        }
    }
    // The parameter is appended only after it is fully resolved, so Find_Parameter in later
    // parameters sees it.
    job.Parameters.push_back(std::move(p));
    return true;
}

}  // namespace vantorex
