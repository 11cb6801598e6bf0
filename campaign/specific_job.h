#pragma once
// One concrete job offered at or accepted from a job centre: the rewards and
// time limit drawn for it, its texts with every placeholder filled, its
// objectives, the parameters resolved for it (systems, planets, ships,
// cargo, distances) and the plan of enemies and objects it brings. Accepted
// jobs are saved in the campaign file's body.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enumerations.h"
#include "foundation/record_fields.h"
#include "foundation/value_lists.h"
#include "foundation/value_stream.h"

namespace vantorex {

// A job parameter as resolved for one job. What the fields hold by kind:
// component: value = class name, second value = display name, amount = count;
// system: value = second value = the system; planet: value = the object's
// name, second value = its system; ship: second value = the ship's system and
// the keywords; ship groups: value = the system and the numbered keywords;
// distance: amount = the distance.
struct TJob_Parameter {
    std::uint8_t Kind = 0;  // Job_Parameter_Kind
    std::string Name;
    std::string Value;
    std::int32_t Amount = 0;
    std::string Second_Value;
    std::vector<std::string> Keywords;
    std::vector<std::string> Keyword_Values;

    template <class Self, class Io>
    static void Fields(Self& p, Io& io) {
        io.Byte(p.Kind);
        io.String(p.Name, p.Value);
        io.Integer(p.Amount);
        io.String(p.Second_Value, p.Keywords, p.Keyword_Values);
    }

    friend bool operator==(const TJob_Parameter&, const TJob_Parameter&) = default;
};

inline constexpr std::string_view kKeyword_Enemy_Class_Name = "***ENEMY_CLASS_NAME***";
inline constexpr std::string_view kKeyword_Ship_Name = "***SHIP_NAME***";
inline constexpr std::string_view kKeyword_Captain_Name = "***CAPTAIN_NAME***";
inline constexpr std::string_view kKeyword_Ship_Group_Name = "***SHIP_GROUP_NAME***";
inline constexpr std::string_view kKeyword_Movement_Pattern = "***MOVEMENT_PATTERN***";
inline constexpr std::string_view kKeyword_Start_Location = "***START_LOCATION***";
inline constexpr std::string_view kKeyword_Start_Delay = "***START_DELAY***";
inline constexpr std::string_view kKeyword_Map_Obj_Name = "***MAP_OBJ_NAME***";
inline constexpr std::string_view kKeyword_Ship_Group_Count = "***SHIP_GROUP_COUNT***";

// The keyword of group n of a ship-groups parameter: stem + n + "***", the
// stems being "***SHIP_GROUP_NAME_", "***MOVEMENT_PATTERN_",
// "***START_LOCATION_" and "***START_DELAY_".
std::string Numbered_Keyword(std::string_view stem, int n);

class TSpecific_Job {
public:
    std::int32_t Job_Id = 0;
    std::string Offered_In_System;
    std::uint16_t Job_Class_Index = 0;
    std::uint16_t Site_Object_Id = 0;  // 0 when made by an event
    std::string Site_Name;
    std::string Site_Class_Name;  // lower case
    std::string Site_Centre_Name;
    std::uint8_t Site_Centre_Entry = 0;
    std::string Site_Centre_Id;  // lower case
    std::string Title;
    std::string Body;
    std::string Employer;
    std::int32_t Job_Value = 0;
    std::int32_t Job_Failure_Cost = 0;
    std::int32_t Experience_Value = 0;
    std::int32_t Experience_Failure_Cost = 0;
    std::uint16_t Duration = 0;  // stardate steps
    std::string Job_Name;
    std::string Mission_Name;
    std::string Requirement_Order;

    // Objectives 1 .. Objective_Count, each list that long.
    std::uint16_t Objective_Count = 0;
    std::vector<std::string> Objective_Types;
    std::vector<std::string> Objective_Param_1s;
    std::vector<std::string> Objective_Param_2s;
    std::vector<std::string> Objective_Mission_Descriptions;
    std::vector<std::string> Objective_Completed_Descriptions;
    std::vector<std::string> Objective_Failed_Descriptions;
    std::string Time_Expired_Message;

    // Parameters 1 .. Parameter_Count at [i - 1].
    std::vector<TJob_Parameter> Parameters;

    std::uint8_t Portrait_Kind = 0;  // 0 none, 1 component, 2 ship, 3 system
    std::string Portrait_Picture;
    std::string Portrait_Caption;
    std::uint16_t List_Display_Height = 120;

    // The enemy and object plan: one entry per appearance location in each list.
    std::uint16_t Appearance_Max_Groups = 0;
    std::uint16_t Appearance_Max_Groups_Increase = 0;
    TWordList Appearance_Chances;
    TWordList Appearance_Chance_Increases;
    TWordList Appearance_Repeats;
    std::vector<std::string> Appearance_Types;
    std::vector<std::string> Appearance_Vars;
    std::vector<std::string> Appearance_Group_Names;
    std::vector<std::string> Appearance_Specific_Names;
    std::vector<std::string> Appearance_Specific_Systems;

    std::uint16_t Mission_Number = 0;  // 0 while offered

    int Parameter_Count() const { return static_cast<int>(Parameters.size()); }
    int Appearance_Location_Count() const { return static_cast<int>(Appearance_Types.size()); }

    // Parameter getters: parameter i is 1-based; outside the range they
    // answer 0 or an empty text.
    const TJob_Parameter* Parameter(int i) const;
    std::uint8_t Parameter_Kind(int i) const;
    std::string Parameter_Value(int i) const;
    std::string Parameter_Second_Value(int i) const;
    std::int32_t Parameter_Amount(int i) const;
    // The value stored for the keyword (compared without letter case); empty when absent.
    std::string Parameter_Keyword_Value(int i, std::string_view keyword) const;
    // The kept groups of a ship-groups parameter; 0 for any other.
    int Parameter_Group_Count(int i) const;
    std::string Parameter_Group_Value(int i, int group, std::string_view stem) const;
    // The last parameter with that name, any letter case; 0 when none.
    int Find_Parameter(std::string_view name) const;
    // The parameter named so when it has one of the kinds; 0 otherwise.
    int Find_Parameter_Of_Kind(std::string_view name, std::initializer_list<Job_Parameter_Kind> kinds) const;

    // The job's record in the campaign file. Reading replaces this job only
    // when the whole record was read (Game_Error otherwise).
    bool Save_To_Stream(TValue_Writer& writer) const;
    bool Load_From_Stream(TValue_Reader& reader);

    // The record in file order (foundation/record_fields.h).
    template <class Self, class Io>
    static void Fields(Self& j, Io& io) {
        io.Integer(j.Job_Id);
        io.String(j.Offered_In_System);
        io.Word(j.Job_Class_Index, j.Site_Object_Id);
        io.String(j.Site_Name, j.Site_Class_Name, j.Site_Centre_Name);
        io.Byte(j.Site_Centre_Entry);
        io.String(j.Site_Centre_Id, j.Title, j.Body, j.Employer);
        io.Integer(j.Job_Value, j.Job_Failure_Cost, j.Experience_Value, j.Experience_Failure_Cost);
        io.Word(j.Duration);
        io.String(j.Job_Name, j.Mission_Name, j.Requirement_Order);
        io.Word(j.Objective_Count);
        io.String(j.Objective_Types, j.Objective_Param_1s, j.Objective_Param_2s, j.Objective_Mission_Descriptions,
                  j.Objective_Completed_Descriptions, j.Objective_Failed_Descriptions);
        // Acceptance walks every objective list up to the count.
        io.Check([&] { Check_Objective_Lists(j); });
        io.String(j.Time_Expired_Message);
        io.Record(j.Parameters);
        io.Byte(j.Portrait_Kind);
        io.String(j.Portrait_Picture, j.Portrait_Caption);
        io.Word(j.List_Display_Height, j.Appearance_Max_Groups, j.Appearance_Max_Groups_Increase);
        io.Word(j.Appearance_Chances, j.Appearance_Chance_Increases, j.Appearance_Repeats);
        io.String(j.Appearance_Types, j.Appearance_Vars, j.Appearance_Group_Names, j.Appearance_Specific_Names,
                  j.Appearance_Specific_Systems);
        io.Check([&] { Check_Appearance_Lists(j); });
        io.Word(j.Mission_Number);
    }

private:
    // Game_Error for lists a read job cannot be played with.
    static void Check_Objective_Lists(const TSpecific_Job& job);
    static void Check_Appearance_Lists(const TSpecific_Job& job);
};

}  // namespace vantorex
