// check-file kind for the jobs file. Besides what the game reports, it warns
// about parallel lists that fell out of step (a missing field leaves one list
// shorter than the others, so later entries pair up wrongly) and about time
// limits whose minimum is above the maximum.

#include <initializer_list>
#include <utility>

#include "app/checker/check_file_kinds.h"
#include "database/job_classes.h"

namespace vantorex::tools {
namespace {

using List_Size = std::pair<const char*, std::size_t>;

// A job loader that, after each record is stored, checks the stored job for suspect content the
// base loader accepts, and collects those warnings in Suspects.
class Checking_Job_Loader : public TJob_Class_Data_File_Loader {
public:
    // The base loader fills `jobs`; the same set is kept here so each stored job can be read back,
    // so it must outlive this loader.
    Checking_Job_Loader(const std::string& path, TDefinition_Set<TJob_Class>& jobs, double factor)
        : TJob_Class_Data_File_Loader(path, jobs, factor), jobs_(jobs) {}

    // Found while loading; reported after the loader's own findings.
    Check_Report Suspects;

protected:
    // Runs once per record during Load_File.
    void Process_Record(int record_number) override {
        // The base must store the job first, or the lookup below finds nothing for this record.
        TJob_Class_Data_File_Loader::Process_Record(record_number);
        const TJob_Class* job = jobs_.Get(record_number);
        // No job is held for this record, so there is nothing to compare.
        if (job == nullptr) return;
        // Each list here is paired by position, so every one must be as long as the others.
        Check_Lists("Number of Job Requirements",
                    {{"types", job->Requirement_Types.size()},
                     {"param 1s", job->Requirement_Param_1s.size()},
                     {"param 2s", job->Requirement_Param_2s.size()},
                     {"mission descriptions", job->Requirement_Mission_Descriptions.size()},
                     {"completed descriptions", job->Requirement_Completed_Descriptions.size()},
                     {"failed descriptions", job->Requirement_Failed_Descriptions.size()}});
        Check_Lists("Number of Job Descriptions", {{"titles", job->Description_Titles.size()},
                                                   {"bodies", job->Description_Bodies.size()},
                                                   {"employers", job->Description_Employers.size()}});
        // Parameters are numbered from 1 up to Number_Of_Job_Parameters; a null parameter is
        // skipped.
        for (int index = 1; index <= job->Number_Of_Job_Parameters; ++index)
            if (const TJob_Class_Parameter* parameter = job->Parameter(index))
                Check_Parameter(*parameter, "Job Param " + std::to_string(index));
        // A negative failure cost is used as written: failing the job would
        // give the player credits or experience instead of taking them.
        for (const auto& [name, cost] : {std::pair<const char*, std::int32_t>{"Job Failure Cost", job->Job_Failure_Cost},
                                         {"Job Experience Failure Cost", job->Job_Experience_Failure_Cost}})
            if (const TData_Field* field = Current_Record().Find(name); field && cost < 0)
                Suspects.Add_Warning(field->Line, name,
                                     "warning: negative cost " + std::to_string(cost) +
                                         " is used as written: failing the job would reward the player");
        // Equal minimum and maximum pass; only a minimum strictly above the maximum is flagged.
        if (job->Time_Limit_Days_Min > job->Time_Limit_Days_Max) {
            const TData_Field* field = Current_Record().Find("Time Limit Days Min");
            // Without the field in the record, the values came from elsewhere, so the record's
            // first line is given instead.
            Suspects.Add_Warning(field ? field->Line : Current_Record().First_Line(), "Time Limit Days Min",
                                 "warning: minimum " + std::to_string(job->Time_Limit_Days_Min) +
                                     " days is above the maximum " + std::to_string(job->Time_Limit_Days_Max));
        }
    }

private:
    // Picks the lists to compare from the parameter's dynamic type; a type not listed below is not
    // checked.
    void Check_Parameter(const TJob_Class_Parameter& parameter, const std::string& prefix) {
        const std::string variations = prefix + " Num Variations";
        if (const auto* component = dynamic_cast<const TJob_Class_Parameter_Component*>(&parameter)) {
            // Count() is cast to size_t so it compares with the vector sizes.
            Check_Lists(variations, {{"display names", component->Component_Display_Names.size()},
                                     {"class names", component->Component_Class_Names.size()},
                                     {"minimum counts", static_cast<std::size_t>(component->Num_Comps_Min.Count())},
                                     {"maximum counts", static_cast<std::size_t>(component->Num_Comps_Max.Count())}});
        } else if (const auto* ship = dynamic_cast<const TJob_Class_Parameter_Ship*>(&parameter)) {
            // A plain ship parameter adds no lists of its own to the shared ship lists.
            Check_Lists(variations, Ship_Lists(*ship, {}));
        } else if (const auto* captain = dynamic_cast<const TJob_Class_Parameter_Ship_With_Captain*>(&parameter)) {
            // The captain lists come first in the message, followed by the shared ship lists.
            Check_Lists(variations, Ship_Lists(*captain, {{"captain names", captain->Specific_Captain_Names.size()},
                                                          {"captain sexes", captain->Specific_Captain_Sexes.size()}}));
        } else if (const auto* groups = dynamic_cast<const TJob_Class_Parameter_Ship_Groups*>(&parameter)) {
            // Group parameters are counted by their own "Num Groups" field, so the warning goes on
            // that field.
            Check_Lists(prefix + " Num Groups", {{"chances", static_cast<std::size_t>(groups->Chances.Count())},
                                                 {"enemy groups", groups->Specific_Enemy_Groups.size()},
                                                 {"route patterns", groups->Route_Patterns.size()},
                                                 {"locations", groups->Locations.size()},
                                                 {"delay days", groups->Delay_Days.size()}});
        }
    }

    // Both ship parameter types share these member names, so one template serves both.
    template <class Ship_Parameter>
    static std::vector<List_Size> Ship_Lists(const Ship_Parameter& ship, std::vector<List_Size> lists) {
        // Appends the lists every ship parameter has after the ones the caller gave.
        lists.insert(lists.end(), {{"ship names", ship.Specific_Ship_Names.size()},
                                   {"map object names", ship.Specific_Map_Obj_Names.size()},
                                   {"enemy class names", ship.Specific_Enemy_Class_Names.size()},
                                   {"enemy groups", ship.Specific_Enemy_Groups.size()},
                                   {"route patterns", ship.Route_Patterns.size()},
                                   {"locations", ship.Locations.size()},
                                   {"delay days", ship.Delay_Days.size()}});
        return lists;
    }

    // Warns once per call when any list length differs from the first; lists must not be empty,
    // since the first is read.
    void Check_Lists(const std::string& count_field, const std::vector<List_Size>& lists) {
        bool same = true;
        // Every size is compared with the first, so a single odd list is enough to fail.
        for (const auto& list : lists) same = same && list.second == lists.front().second;
        if (same) return;
        // Lists every size with its label in the order given, e.g. 3 types, 3 param 1s, 2 param
        // 2s.
        std::string sizes;
        for (const auto& list : lists) {
            if (!sizes.empty()) sizes += ", ";
            sizes += std::to_string(list.second) + " " + list.first;
        }
        // The warning goes on the count field's line, or on the record's first line when that
        // field is absent.
        const TData_Field* field = Current_Record().Find(count_field);
        Suspects.Add_Warning(field ? field->Line : Current_Record().First_Line(), count_field,
                             "warning: lists out of step: " + sizes);
    }

    TDefinition_Set<TJob_Class>& jobs_;
};

// Runs the checking loader and reports the loader's own findings first, then its suspects.
void Check_Jobs(const std::string& path, Check_Report& report) {
    // Declared before the loader, which keeps a reference to it.
    TDefinition_Set<TJob_Class> jobs;
    // The factor 1.0 is passed to the base loader as it stands.
    Checking_Job_Loader loader(path, jobs, 1.0);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
    // Each suspect is re-added as a warning with its line, field and message, keeping the order it
    // was found in.
    for (const auto& finding : loader.Suspects.Findings())
        report.Add_Warning(finding.Line, finding.Field, finding.Message);
}

// Pairs the name "jobs" and its help text with Check_Jobs.
const Check_File_Kind_Registration jobs_kind{{"jobs", "job templates file (\"Jobs Filename\")", Check_Jobs}};

}  // namespace
}  // namespace vantorex::tools
