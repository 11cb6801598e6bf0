/*
 * Reads a job-template data file into a TDefinition_Set, with one TJob_Class placed at each
 * record's position. Process_Record reads the record's fields in a fixed order and builds numbered
 * field names with TNumbered_Field_Name. The helpers in the anonymous namespace add a list entry
 * only when its field is present. Each parameter's Type text selects one Read_* function through
 * Read_Parameter. The three time limits go through Read_Time_Limit, which scales them and may
 * throw ERange_Error. Load_Job_Classes empties the global set before each load.
 */
#include "database/job_classes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "database/numbered_field_name.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {

// Filled by Load_Job_Classes and emptied by Clear_Job_Classes, which Game_Shutdown also calls.
TDefinition_Set<TJob_Class> Job_Classes;

// Index 0 is never returned. Once a job is loaded the vector holds Number_Of_Job_Parameters + 1
// entries, so valid indexes run from 1 to that count. On a job that was never loaded the vector is
// empty and every index gives 0.
std::uint8_t TJob_Class::Parameter_Kind(int index) const {
    if (index < 1 || index >= static_cast<int>(Parameter_Kinds.size())) return 0;
    return Parameter_Kinds[static_cast<std::size_t>(index)];
}

// Uses the same bounds as Parameter_Kind. The job keeps ownership of the returned object. A slot
// whose Type was unknown holds nullptr, so callers must check the result.
TJob_Class_Parameter* TJob_Class::Parameter(int index) const {
    if (index < 1 || index >= static_cast<int>(Parameters.size())) return nullptr;
    return Parameters[static_cast<std::size_t>(index)].get();
}

namespace {

using Name = TNumbered_Field_Name;

// Room for the entries a count announces, but never more than the record
// has fields: a count is only a claim of the file.
template <class List>
void Reserve(TData_File_Loader& loader, List& list, int count) {
    // Example: a count of 60000 on a record with 40 fields reserves 40 slots, so an oversized
    // count cannot force a huge allocation. reserve only sets capacity, and push_back still grows
    // the list past it.
    list.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), loader.Current_Record().Fields().size()));
}

// Appends the field's text to `list` only when the record holds the field.
void Append_Text(TData_File_Loader& loader, std::string_view field_name, std::vector<std::string>& list) {
    // Reads straight into a new last element, and removes that element again when Get_String
    // reports the field absent. An absent field therefore shortens only this list.
    list.emplace_back();
    if (!loader.Get_String(field_name, list.back())) list.pop_back();
}

// Reads into a local and calls Add only when Get_Word succeeds, so an absent field adds nothing to
// the list.
void Append_Word(TData_File_Loader& loader, std::string_view field_name, TWordList& list) {
    std::uint16_t value = 0;
    if (loader.Get_Word(field_name, value)) list.Add(value);
}

// The count starts at 0, so a record without the field makes the caller's loop read no entries.
// Because the field is a uint16, the result stays within 0..65535.
int Read_Count(TData_File_Loader& loader, std::string_view field_name) {
    std::uint16_t count = 0;
    loader.Get_Word(field_name, count);
    return count;
}

// Every kind starts with its name.
template <class Parameter>
std::unique_ptr<Parameter> Make_Named(TData_File_Loader& loader, Name& p) {
    // The object is created before any field is read, so a missing name does not stop the rest of
    // the kind from being read.
    auto parameter = std::make_unique<Parameter>();
    loader.Get_String(p(" Param Name"), parameter->Param_Name);
    return parameter;
}

template <class Ship_Parameter>
void Reserve_Ship_Variations(TData_File_Loader& loader, Ship_Parameter& parameter, int variations) {
    // All seven lists are std::vector<std::string>, which lets one braced list of pointers cover
    // them. Each list gets the same capped reservation.
    for (auto* list : {&parameter.Specific_Ship_Names, &parameter.Specific_Map_Obj_Names,
                       &parameter.Specific_Enemy_Class_Names, &parameter.Specific_Enemy_Groups,
                       &parameter.Route_Patterns, &parameter.Locations, &parameter.Delay_Days})
        Reserve(loader, *list, variations);
}

// The seven variation fields that ship and ship-with-captain parameters share.
template <class Ship_Parameter>
void Read_Ship_Variation(TData_File_Loader& loader, Name& v, Ship_Parameter& parameter) {
    // The caller must have started v for this variation first. Read_Ship_With_Captain calls this
    // after reading its captain fields, under the same v.
    Append_Text(loader, v(" Specific Ship Name"), parameter.Specific_Ship_Names);
    Append_Text(loader, v(" Specific Map Obj Name"), parameter.Specific_Map_Obj_Names);
    Append_Text(loader, v(" Specific Enemy Class Name"), parameter.Specific_Enemy_Class_Names);
    Append_Text(loader, v(" Specific Enemy Group"), parameter.Specific_Enemy_Groups);
    Append_Text(loader, v(" Route Pattern"), parameter.Route_Patterns);
    Append_Text(loader, v(" Location"), parameter.Locations);
    Append_Text(loader, v(" Delay Days"), parameter.Delay_Days);
}

std::unique_ptr<TJob_Class_Parameter> Read_Component(TData_File_Loader& loader, Name& p) {
    auto parameter = Make_Named<TJob_Class_Parameter_Component>(loader, p);
    loader.Get_String(p(" Var String Flag Cargo Name"), parameter->Var_String_Flag_Cargo_Name);
    loader.Get_String(p(" Var String Flag Num Comps"), parameter->Var_String_Flag_Num_Comps);
    // The two TWordLists, Num_Comps_Min and Num_Comps_Max, are not reserved; they grow through
    // Add.
    const int variations = Read_Count(loader, p(" Num Variations"));
    Reserve(loader, parameter->Component_Display_Names, variations);
    Reserve(loader, parameter->Component_Class_Names, variations);
    Name v;
    for (int number = 1; number <= variations; ++number) {
        // Variation names are built under the parameter's own prefix p. The same suffixes can
        // therefore repeat for every parameter and variation without clashing.
        v.Start(p, " Var ", number);
        Append_Text(loader, v(" Component Display Name"), parameter->Component_Display_Names);
        Append_Text(loader, v(" Component Class Name"), parameter->Component_Class_Names);
        Append_Word(loader, v(" Num Comps Min"), parameter->Num_Comps_Min);
        Append_Word(loader, v(" Num Comps Max"), parameter->Num_Comps_Max);
    }
    return parameter;
}

std::unique_ptr<TJob_Class_Parameter> Read_System(TData_File_Loader& loader, Name& p) {
    auto parameter = Make_Named<TJob_Class_Parameter_System>(loader, p);
    loader.Get_String(p(" Var String Flag System Name"), parameter->Var_String_Flag_System_Name);
    loader.Get_String(p(" Allowed System Types"), parameter->Allowed_System_Types);
    loader.Get_Word(p(" Min System Distance"), parameter->Min_System_Distance);
    loader.Get_Word(p(" Max System Distance"), parameter->Max_System_Distance);
    loader.Get_String(p(" Specific System Name"), parameter->Specific_System_Name);
    return parameter;
}

std::unique_ptr<TJob_Class_Parameter> Read_Planet(TData_File_Loader& loader, Name& p) {
    auto parameter = Make_Named<TJob_Class_Parameter_Planet>(loader, p);
    loader.Get_String(p(" Var String Flag Planet Name"), parameter->Var_String_Flag_Planet_Name);
    loader.Get_String(p(" Allowed Site Types"), parameter->Allowed_Site_Types);
    loader.Get_Bool(p(" Must Have Site"), parameter->Must_Have_Site);
    loader.Get_String(p(" System Location"), parameter->System_Location);
    loader.Get_String(p(" Specific Map Obj Name"), parameter->Specific_Map_Obj_Name);
    loader.Get_String(p(" Specific Display Name"), parameter->Specific_Display_Name);
    return parameter;
}

std::unique_ptr<TJob_Class_Parameter> Read_Ship(TData_File_Loader& loader, Name& p) {
    auto parameter = Make_Named<TJob_Class_Parameter_Ship>(loader, p);
    loader.Get_String(p(" Var String Flag Ship Name"), parameter->Var_String_Flag_Ship_Name);
    loader.Get_String(p(" Var String Flag Ship Size"), parameter->Var_String_Flag_Ship_Size);
    loader.Get_String(p(" System Location"), parameter->System_Location);
    const int variations = Read_Count(loader, p(" Num Variations"));
    Reserve_Ship_Variations(loader, *parameter, variations);
    Name v;
    // Start returns the name it has set up, so it is passed straight to Read_Ship_Variation.
    for (int number = 1; number <= variations; ++number)
        Read_Ship_Variation(loader, v.Start(p, " Var ", number), *parameter);
    return parameter;
}

std::unique_ptr<TJob_Class_Parameter> Read_Ship_With_Captain(TData_File_Loader& loader, Name& p) {
    auto parameter = Make_Named<TJob_Class_Parameter_Ship_With_Captain>(loader, p);
    loader.Get_String(p(" Var String Flag Ship Name"), parameter->Var_String_Flag_Ship_Name);
    loader.Get_String(p(" Var String Flag Ship Size"), parameter->Var_String_Flag_Ship_Size);
    loader.Get_String(p(" Var String Flag Captain Name"), parameter->Var_String_Flag_Captain_Name);
    loader.Get_String(p(" Var String Flag Captain His\\Her"), parameter->Var_String_Flag_Captain_His_Her);
    loader.Get_String(p(" Var String Flag Captain Him\\Her"), parameter->Var_String_Flag_Captain_Him_Her);
    loader.Get_String(p(" Var String Flag Captain He\\She"), parameter->Var_String_Flag_Captain_He_She);
    loader.Get_String(p(" System Location"), parameter->System_Location);
    const int variations = Read_Count(loader, p(" Num Variations"));
    Reserve_Ship_Variations(loader, *parameter, variations);
    // The two captain lists get the same capped reservation as the seven shared lists.
    Reserve(loader, parameter->Specific_Captain_Names, variations);
    Reserve(loader, parameter->Specific_Captain_Sexes, variations);
    Name v;
    for (int number = 1; number <= variations; ++number) {
        v.Start(p, " Var ", number);
        Append_Text(loader, v(" Specific Captain Name"), parameter->Specific_Captain_Names);
        Append_Text(loader, v(" Specific Captain Sex"), parameter->Specific_Captain_Sexes);
        // The captain fields are read first, then the seven shared fields under the same variation
        // prefix.
        Read_Ship_Variation(loader, v, *parameter);
    }
    return parameter;
}

std::unique_ptr<TJob_Class_Parameter> Read_Ship_Groups(TData_File_Loader& loader, Name& p) {
    auto parameter = Make_Named<TJob_Class_Parameter_Ship_Groups>(loader, p);
    loader.Get_String(p(" Var String Flag Specific Group Name"), parameter->Var_String_Flag_Specific_Group_Name);
    loader.Get_String(p(" System Location"), parameter->System_Location);
    // Only the four text lists are reserved; Chances is a TWordList and grows through Add.
    const int groups = Read_Count(loader, p(" Num Groups"));
    for (auto* list : {&parameter->Specific_Enemy_Groups, &parameter->Route_Patterns, &parameter->Locations,
                       &parameter->Delay_Days})
        Reserve(loader, *list, groups);
    Name g;
    for (int number = 1; number <= groups; ++number) {
        g.Start(p, " Grp ", number);
        Append_Word(loader, g(" Chance"), parameter->Chances);
        Append_Text(loader, g(" Specific Enemy Group"), parameter->Specific_Enemy_Groups);
        Append_Text(loader, g(" Route Pattern"), parameter->Route_Patterns);
        Append_Text(loader, g(" Location"), parameter->Locations);
        Append_Text(loader, g(" Delay Days"), parameter->Delay_Days);
    }
    // Specific group names have their own count, separate from Num Groups, and their own
    // numbering.
    const int names = Read_Count(loader, p(" Num Specific Group Names"));
    Reserve(loader, parameter->Specific_Group_Names, names);
    Name s;
    for (int number = 1; number <= names; ++number)
        Append_Text(loader, s.Start(p, " Specific Group Name ", number).Stem(), parameter->Specific_Group_Names);
    return parameter;
}

std::unique_ptr<TJob_Class_Parameter> Read_Distance(TData_File_Loader& loader, Name& p) {
    auto parameter = Make_Named<TJob_Class_Parameter_Distance>(loader, p);
    loader.Get_String(p(" Var String Flag Distance Amount"), parameter->Var_String_Flag_Distance_Amount);
    loader.Get_Word(p(" Minimum Amount"), parameter->Minimum_Amount);
    loader.Get_Word(p(" Maximum Amount"), parameter->Maximum_Amount);
    return parameter;
}

}  // namespace

// Dispatches on the kind decoded from the Type text. The chosen reader builds all its field names
// from prefix.
std::unique_ptr<TJob_Class_Parameter> TJob_Class_Data_File_Loader::Read_Parameter(Job_Parameter_Kind kind,
                                                                                  TNumbered_Field_Name& prefix) {
    switch (kind) {
        case Job_Parameter_Kind::Component: return Read_Component(*this, prefix);
        case Job_Parameter_Kind::System: return Read_System(*this, prefix);
        case Job_Parameter_Kind::Planet: return Read_Planet(*this, prefix);
        case Job_Parameter_Kind::Ship: return Read_Ship(*this, prefix);
        case Job_Parameter_Kind::Ship_With_Captain: return Read_Ship_With_Captain(*this, prefix);
        case Job_Parameter_Kind::Ship_Groups: return Read_Ship_Groups(*this, prefix);
        case Job_Parameter_Kind::Distance: return Read_Distance(*this, prefix);
    }
    // Reached only for a value outside the listed enumerators. Process_Record would then store
    // nullptr at that position.
    return nullptr;
}

void TJob_Class_Data_File_Loader::Read_Time_Limit(std::string_view field_name, std::uint16_t& target) {
    std::uint16_t days = 0;
    // A missing field leaves days at 0, which scales to 0.
    Get_Word(field_name, days);
    // Scaled days must still fit the 16-bit field; wrapping would turn a long
    // limit into a short one (or the reverse) without a word.
    const double scaled = std::trunc(static_cast<double>(days) * job_time_scaling_factor_);
    // The test is written as a negated conjunction so that a NaN product, from a NaN factor, also
    // fails. Examples: 30 days at factor 1.5 gives 45. 7 days at 0.5 gives 3.5, truncated to 3.
    // 40000 days at 2.0 gives 80000 and throws. Nonzero days with a negative factor give a
    // negative product and throw.
    if (!(scaled >= 0.0 && scaled <= 65535.0))
        throw ERange_Error(std::string(field_name) + " scaled to " + std::to_string(scaled) +
                           " days does not fit 0..65535");
    target = static_cast<std::uint16_t>(scaled);
}

void TJob_Class_Data_File_Loader::Process_Record(int record_number) {
    // Place puts the new job at the record's position in jobs_ and returns it. Every read below
    // writes into that object.
    TJob_Class& job = jobs_.Place(record_number, std::make_unique<TJob_Class>());
    // The record takes its name when "Job Name" is read, in the file's order:
    // a missing first field is reported by the record's number.
    Get_String("Job Present At Site Center IDs", job.Job_Present_At_Site_Center_IDs);
    Get_String("Job Name", job.Job_Name);
    Set_Record_Name(job.Job_Name);
    Get_String("Mission Name", job.Mission_Name);
    Get_String("Requirement Order", job.Requirement_Order);

    // The count is kept in the job as read, even when fewer requirement fields follow.
    Get_Word("Number of Job Requirements", job.Number_Of_Job_Requirements);
    const int requirements = job.Number_Of_Job_Requirements;
    for (auto* list : {&job.Requirement_Types, &job.Requirement_Param_1s, &job.Requirement_Param_2s,
                       &job.Requirement_Mission_Descriptions, &job.Requirement_Completed_Descriptions,
                       &job.Requirement_Failed_Descriptions})
        Reserve(*this, *list, requirements);
    TNumbered_Field_Name r;
    for (int number = 1; number <= requirements; ++number) {
        r.Start("Job Req ", number);
        Append_Text(*this, r(" Type"), job.Requirement_Types);
        Append_Text(*this, r(" Param 1"), job.Requirement_Param_1s);
        Append_Text(*this, r(" Param 2"), job.Requirement_Param_2s);
        Append_Text(*this, r(" Mission Description"), job.Requirement_Mission_Descriptions);
        Append_Text(*this, r(" Requirement Completed Description"), job.Requirement_Completed_Descriptions);
        Append_Text(*this, r(" Requirement Failed Description"), job.Requirement_Failed_Descriptions);
    }

    Get_String("Time Expired Message", job.Time_Expired_Message);

    Get_Word("Number of Job Parameters", job.Number_Of_Job_Parameters);
    // Example: 2 parameters give each vector 3 entries, all kind 0 and nullptr until filled. Index
    // 0 is never written, so positions match the file's parameter numbers.
    job.Parameter_Kinds.assign(static_cast<std::size_t>(job.Number_Of_Job_Parameters) + 1, 0);
    job.Parameters.resize(static_cast<std::size_t>(job.Number_Of_Job_Parameters) + 1);
    TNumbered_Field_Name p;
    std::string type;
    for (int number = 1; number <= job.Number_Of_Job_Parameters; ++number) {
        p.Start("Job Param ", number);
        // Cleared so each parameter's Type lookup starts from empty text rather than from the
        // previous parameter's.
        type.clear();
        Get_String(p(" Type"), type);
        // Matching ignores letter case. The code found is stored as the kind and also selects the
        // reader.
        const auto code = Job_Parameter_Kind_Names.Code_Of_Any_Case(type);
        if (!code) {
            Report_Unknown_Value(type, p(" Type"));
            // The slot keeps kind 0 and nullptr, which Parameter_Kind and Parameter then report.
            // The remaining parameters are still read.
            continue;
        }
        const auto kind = static_cast<Job_Parameter_Kind>(*code);
        job.Parameter_Kinds[static_cast<std::size_t>(number)] = static_cast<std::uint8_t>(*code);
        job.Parameters[static_cast<std::size_t>(number)] = Read_Parameter(kind, p);
    }

    Get_Word("Job Repeats", job.Job_Repeats);
    Get_Word("Minimum Level For Appearance", job.Minimum_Level_For_Appearance);
    Get_Word("Base Chance For Appearance", job.Base_Chance_For_Appearance);
    Get_Word("Inc Chance Per Difficulty", job.Inc_Chance_Per_Difficulty);
    Get_String("Job Portrait Type", job.Job_Portrait_Type);
    Get_String("Job Portrait Param", job.Job_Portrait_Param);
    Get_Word("Job List Display Height", job.Job_List_Display_Height);

    // Unlike the requirement and parameter counts, this count is not stored in the job.
    const int descriptions = Read_Count(*this, "Number of Job Descriptions");
    for (auto* list : {&job.Description_Titles, &job.Description_Bodies, &job.Description_Employers})
        Reserve(*this, *list, descriptions);
    TNumbered_Field_Name d;
    for (int number = 1; number <= descriptions; ++number) {
        d.Start("Job Description ", number);
        Append_Text(*this, d(" Title"), job.Description_Titles);
        Append_Text(*this, d(" Body"), job.Description_Bodies);
        Append_Text(*this, d(" Employer"), job.Description_Employers);
    }

    // Money and experience values are read as signed 32-bit integers; the per-level modifier is
    // read as a double.
    Get_Integer("Job Min Value", job.Job_Min_Value);
    Get_Integer("Job Max Value", job.Job_Max_Value);
    Get_Integer("Job Value Increase Per System Distance", job.Job_Value_Increase_Per_System_Distance);
    Get_Integer("Job Failure Cost", job.Job_Failure_Cost);
    Get_Integer("Job Experience Min", job.Job_Experience_Min);
    Get_Integer("Job Experience Max", job.Job_Experience_Max);
    Get_Integer("Job Experience Increase Per System Distance", job.Job_Experience_Increase_Per_System_Distance);
    Get_Integer("Job Experience Failure Cost", job.Job_Experience_Failure_Cost);
    Get_Float("Job Experience Modifier Per Character Level", job.Job_Experience_Modifier_Per_Character_Level);

    // Each limit is scaled by the loader's factor. An out-of-range result throws out of
    // Process_Record, so no later field of this record is read.
    Read_Time_Limit("Time Limit Days Min", job.Time_Limit_Days_Min);
    Read_Time_Limit("Time Limit Days Max", job.Time_Limit_Days_Max);
    Read_Time_Limit("Time Limit Days Extra Per System Distance", job.Time_Limit_Days_Extra_Per_System_Distance);

    Get_Word("Enemy Appearance Max Groups", job.Enemy_Appearance_Max_Groups);
    Get_Word("Enemy Appearance Max Groups Inc Per Diff", job.Enemy_Appearance_Max_Groups_Inc_Per_Diff);

    // The reservations below use the full count, but locations are filtered later, so fewer
    // entries may be stored.
    const int locations = Read_Count(*this, "Enemy Appearance Num Locations");
    for (auto* list : {&job.Enemy_Appearance_Types, &job.Enemy_Appearance_Vars, &job.Enemy_Appearance_Group_Names,
                       &job.Enemy_Appearance_Specific_Names, &job.Enemy_Appearance_Specific_Systems})
        Reserve(*this, *list, locations);
    // These strings are declared outside the loop and cleared on each pass. A kept location moves
    // its texts out, which leaves these strings in an unspecified state.
    std::string var, group_name, specific_name, specific_system;
    TNumbered_Field_Name l;
    for (int number = 1; number <= locations; ++number) {
        l.Start("Enemy Appearance Loc ", number);
        // The numbers reset to 0 on each pass, so a missing field counts as 0. A missing Chance
        // therefore drops the location.
        std::uint16_t chance = 0, inc_chance = 0, repeats = 0;
        type.clear();
        var.clear();
        group_name.clear();
        specific_name.clear();
        specific_system.clear();
        Get_Word(l(" Chance"), chance);
        Get_Word(l(" Inc Chance Per Diff"), inc_chance);
        Get_Word(l(" Repeats"), repeats);
        Get_String(l(" Type"), type);
        Get_String(l(" Var"), var);
        Get_String(l(" Group Name"), group_name);
        Get_String(l(" Specific Name"), specific_name);
        Get_String(l(" Specific System"), specific_system);
        // A location that can never bring enemies is left out.
        if (chance == 0 || type.empty()) continue;
        // All eight lists get an entry or none, so they always stay the same length. Example: with
        // 3 locations where location 2 has chance 0, each list holds 2 entries, and entry 2 comes
        // from location 3.
        job.Enemy_Appearance_Chances.Add(chance);
        job.Enemy_Appearance_Inc_Chances_Per_Diff.Add(inc_chance);
        job.Enemy_Appearance_Repeats.Add(repeats);
        job.Enemy_Appearance_Types.push_back(std::move(type));
        job.Enemy_Appearance_Vars.push_back(std::move(var));
        job.Enemy_Appearance_Group_Names.push_back(std::move(group_name));
        job.Enemy_Appearance_Specific_Names.push_back(std::move(specific_name));
        job.Enemy_Appearance_Specific_Systems.push_back(std::move(specific_system));
    }
}

bool Load_Job_Classes(const std::string& file_name, double job_time_scaling_factor,
                      const std::function<void(const std::string&)>& warning_log) {
    // Clearing first means records from an earlier load cannot remain at positions this file does
    // not fill.
    Clear_Job_Classes();
    // The loader lives only for this call, so the scaling factor applies to every record of this
    // one file.
    TJob_Class_Data_File_Loader loader(file_name, Job_Classes, job_time_scaling_factor);
    return Load_And_Report(loader, Error_Headers::Job_Class, warning_log);
}

void Clear_Job_Classes() { Job_Classes.Clear(); }

}  // namespace vantorex
