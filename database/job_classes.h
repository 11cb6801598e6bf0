#pragma once
// Job templates: the kinds of job that job centres offer. A template says
// where it is offered, what the player must do (requirements), the typed
// parameters the concrete job fills in (a component, a system, a planet, a
// ship, ...), its texts, value and experience ranges, time limits and the
// enemies it brings. The campaign makes concrete jobs from these.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/numbered_field_name.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"
#include "foundation/enumerations.h"
#include "foundation/value_lists.h"

namespace vantorex {

// A typed parameter of a job template. Every kind has a name and one or more
// "variable string flags": keywords in the job's texts that the concrete job
// replaces with the values it chooses for the parameter.
class TJob_Class_Parameter {
public:
    virtual ~TJob_Class_Parameter() = default;
    virtual Job_Parameter_Kind Kind() const = 0;

    std::string Param_Name;
};

class TJob_Class_Parameter_Component : public TJob_Class_Parameter {
public:
    Job_Parameter_Kind Kind() const override { return Job_Parameter_Kind::Component; }

    std::string Var_String_Flag_Cargo_Name;
    std::string Var_String_Flag_Num_Comps;
    // Variations; each list holds only the values present in the file.
    std::vector<std::string> Component_Display_Names;
    std::vector<std::string> Component_Class_Names;
    TWordList Num_Comps_Min;
    TWordList Num_Comps_Max;
};

class TJob_Class_Parameter_System : public TJob_Class_Parameter {
public:
    Job_Parameter_Kind Kind() const override { return Job_Parameter_Kind::System; }

    std::string Var_String_Flag_System_Name;
    std::string Allowed_System_Types;
    std::uint16_t Min_System_Distance = 0;
    std::uint16_t Max_System_Distance = 0;
    std::string Specific_System_Name;
};

class TJob_Class_Parameter_Planet : public TJob_Class_Parameter {
public:
    Job_Parameter_Kind Kind() const override { return Job_Parameter_Kind::Planet; }

    std::string Var_String_Flag_Planet_Name;
    std::string Allowed_Site_Types;
    bool Must_Have_Site = true;
    std::string System_Location;
    std::string Specific_Map_Obj_Name;
    std::string Specific_Display_Name;
};

class TJob_Class_Parameter_Ship : public TJob_Class_Parameter {
public:
    Job_Parameter_Kind Kind() const override { return Job_Parameter_Kind::Ship; }

    std::string Var_String_Flag_Ship_Name;
    std::string Var_String_Flag_Ship_Size;
    std::string System_Location;
    // Variations; each list holds only the values present in the file.
    std::vector<std::string> Specific_Ship_Names;
    std::vector<std::string> Specific_Map_Obj_Names;
    std::vector<std::string> Specific_Enemy_Class_Names;
    std::vector<std::string> Specific_Enemy_Groups;
    std::vector<std::string> Route_Patterns;
    std::vector<std::string> Locations;
    std::vector<std::string> Delay_Days;
};

class TJob_Class_Parameter_Ship_With_Captain : public TJob_Class_Parameter {
public:
    Job_Parameter_Kind Kind() const override { return Job_Parameter_Kind::Ship_With_Captain; }

    std::string Var_String_Flag_Ship_Name;
    std::string Var_String_Flag_Ship_Size;
    std::string Var_String_Flag_Captain_Name;
    std::string Var_String_Flag_Captain_His_Her;
    std::string Var_String_Flag_Captain_Him_Her;
    std::string Var_String_Flag_Captain_He_She;
    std::string System_Location;
    // Variations; each list holds only the values present in the file.
    std::vector<std::string> Specific_Captain_Names;
    std::vector<std::string> Specific_Captain_Sexes;
    std::vector<std::string> Specific_Ship_Names;
    std::vector<std::string> Specific_Map_Obj_Names;
    std::vector<std::string> Specific_Enemy_Class_Names;
    std::vector<std::string> Specific_Enemy_Groups;
    std::vector<std::string> Route_Patterns;
    std::vector<std::string> Locations;
    std::vector<std::string> Delay_Days;
};

class TJob_Class_Parameter_Ship_Groups : public TJob_Class_Parameter {
public:
    Job_Parameter_Kind Kind() const override { return Job_Parameter_Kind::Ship_Groups; }

    std::string Var_String_Flag_Specific_Group_Name;
    std::string System_Location;
    // Groups; each list holds only the values present in the file.
    TWordList Chances;
    std::vector<std::string> Specific_Enemy_Groups;
    std::vector<std::string> Route_Patterns;
    std::vector<std::string> Locations;
    std::vector<std::string> Delay_Days;
    std::vector<std::string> Specific_Group_Names;
};

class TJob_Class_Parameter_Distance : public TJob_Class_Parameter {
public:
    Job_Parameter_Kind Kind() const override { return Job_Parameter_Kind::Distance; }

    std::string Var_String_Flag_Distance_Amount;
    std::uint16_t Minimum_Amount = 0;
    std::uint16_t Maximum_Amount = 0;
};

class TJob_Class {
public:
    std::string Job_Present_At_Site_Center_IDs;
    std::string Job_Name;
    std::string Mission_Name;
    std::string Requirement_Order;

    std::uint16_t Number_Of_Job_Requirements = 0;
    // Requirements; each list holds only the values present in the file.
    std::vector<std::string> Requirement_Types;
    std::vector<std::string> Requirement_Param_1s;
    std::vector<std::string> Requirement_Param_2s;
    std::vector<std::string> Requirement_Mission_Descriptions;
    std::vector<std::string> Requirement_Completed_Descriptions;
    std::vector<std::string> Requirement_Failed_Descriptions;

    std::string Time_Expired_Message;

    std::uint16_t Number_Of_Job_Parameters = 0;
    // Both 1-based with Number_Of_Job_Parameters + 1 entries (entry 0 unused).
    // A parameter of unknown kind has kind 0 and no object.
    std::vector<std::uint8_t> Parameter_Kinds;
    std::vector<std::unique_ptr<TJob_Class_Parameter>> Parameters;

    std::uint16_t Job_Repeats = 0;
    std::uint16_t Minimum_Level_For_Appearance = 0;
    std::uint16_t Base_Chance_For_Appearance = 0;
    std::uint16_t Inc_Chance_Per_Difficulty = 0;
    std::string Job_Portrait_Type;
    std::string Job_Portrait_Param;
    std::uint16_t Job_List_Display_Height = 120;

    // Descriptions; each list holds only the values present in the file.
    std::vector<std::string> Description_Titles;
    std::vector<std::string> Description_Bodies;
    std::vector<std::string> Description_Employers;

    std::int32_t Job_Min_Value = 0;
    std::int32_t Job_Max_Value = 0;
    std::int32_t Job_Value_Increase_Per_System_Distance = 0;
    std::int32_t Job_Failure_Cost = 0;
    std::int32_t Job_Experience_Min = 0;
    std::int32_t Job_Experience_Max = 0;
    std::int32_t Job_Experience_Increase_Per_System_Distance = 0;
    std::int32_t Job_Experience_Failure_Cost = 0;
    double Job_Experience_Modifier_Per_Character_Level = 0.0;

    // Days, already multiplied by the campaign's job time scaling factor.
    std::uint16_t Time_Limit_Days_Min = 0;
    std::uint16_t Time_Limit_Days_Max = 0;
    std::uint16_t Time_Limit_Days_Extra_Per_System_Distance = 0;

    std::uint16_t Enemy_Appearance_Max_Groups = 0;
    std::uint16_t Enemy_Appearance_Max_Groups_Inc_Per_Diff = 0;
    // Enemy appearance locations, always appended together.
    TWordList Enemy_Appearance_Chances;
    TWordList Enemy_Appearance_Inc_Chances_Per_Diff;
    TWordList Enemy_Appearance_Repeats;
    std::vector<std::string> Enemy_Appearance_Types;
    std::vector<std::string> Enemy_Appearance_Vars;
    std::vector<std::string> Enemy_Appearance_Group_Names;
    std::vector<std::string> Enemy_Appearance_Specific_Names;
    std::vector<std::string> Enemy_Appearance_Specific_Systems;

    // Kind of parameter i (1-based); 0 for an unknown kind or a position
    // outside 1 .. Number_Of_Job_Parameters.
    std::uint8_t Parameter_Kind(int index) const;
    // Parameter i (1-based); nullptr for an unknown kind or a position
    // outside 1 .. Number_Of_Job_Parameters.
    TJob_Class_Parameter* Parameter(int index) const;
};

// Fills `jobs`: record n becomes position n. The three time limits are
// multiplied by `job_time_scaling_factor` (the running campaign's) and
// truncated; a result outside 0..65535 raises ERange_Error, which ends the
// load with "Unable to load data file".
class TJob_Class_Data_File_Loader : public TData_File_Loader {
public:
    TJob_Class_Data_File_Loader(std::string file_name, TDefinition_Set<TJob_Class>& jobs,
                                double job_time_scaling_factor = 1.0)
        : TData_File_Loader(std::move(file_name)), jobs_(jobs), job_time_scaling_factor_(job_time_scaling_factor) {}

protected:
    void Process_Record(int record_number) override;

private:
    std::unique_ptr<TJob_Class_Parameter> Read_Parameter(Job_Parameter_Kind kind, TNumbered_Field_Name& prefix);
    void Read_Time_Limit(std::string_view field_name, std::uint16_t& target);

    TDefinition_Set<TJob_Class>& jobs_;
    double job_time_scaling_factor_;
};

extern TDefinition_Set<TJob_Class> Job_Classes;
inline int Job_Class_Count() { return Job_Classes.Count(); }

// Empties Job_Classes and reads the file (full path) into it, the time
// limits scaled by the running campaign's job time scaling factor. Errors go
// to the error list display under "Job Class Data File Errors: " and give false.
bool Load_Job_Classes(const std::string& file_name, double job_time_scaling_factor = 1.0,
                      const std::function<void(const std::string&)>& warning_log = {});
void Clear_Job_Classes();

}  // namespace vantorex
