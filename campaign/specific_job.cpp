#include "campaign/specific_job.h"

#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {

std::string Numbered_Keyword(std::string_view stem, int n) {
    return std::string(stem) + std::to_string(n) + "***";
}

const TJob_Parameter* TSpecific_Job::Parameter(int i) const {
    if (i < 1 || i > Parameter_Count()) return nullptr;
    return &Parameters[static_cast<std::size_t>(i - 1)];
}

std::uint8_t TSpecific_Job::Parameter_Kind(int i) const {
    const TJob_Parameter* p = Parameter(i);
    return p ? p->Kind : 0;
}

std::string TSpecific_Job::Parameter_Value(int i) const {
    const TJob_Parameter* p = Parameter(i);
    return p ? p->Value : std::string();
}

std::string TSpecific_Job::Parameter_Second_Value(int i) const {
    const TJob_Parameter* p = Parameter(i);
    return p ? p->Second_Value : std::string();
}

std::int32_t TSpecific_Job::Parameter_Amount(int i) const {
    const TJob_Parameter* p = Parameter(i);
    return p ? p->Amount : 0;
}

std::string TSpecific_Job::Parameter_Keyword_Value(int i, std::string_view keyword) const {
    const TJob_Parameter* p = Parameter(i);
    if (p == nullptr) return {};
    for (std::size_t k = p->Keywords.size(); k-- > 0;)
        if (Same_Text(p->Keywords[k], keyword))
            return k < p->Keyword_Values.size() ? p->Keyword_Values[k] : std::string();
    return {};
}

int TSpecific_Job::Parameter_Group_Count(int i) const {
    if (Parameter_Kind(i) != static_cast<std::uint8_t>(Job_Parameter_Kind::Ship_Groups)) return 0;
    const std::string text = Parameter_Keyword_Value(i, kKeyword_Ship_Group_Count);
    int count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || count > 10000) return 0;
        count = count * 10 + (c - '0');
    }
    return count;
}

std::string TSpecific_Job::Parameter_Group_Value(int i, int group, std::string_view stem) const {
    return Parameter_Keyword_Value(i, Numbered_Keyword(stem, group));
}

int TSpecific_Job::Find_Parameter(std::string_view name) const {
    for (int i = Parameter_Count(); i >= 1; --i)
        if (Same_Text(Parameters[static_cast<std::size_t>(i - 1)].Name, name)) return i;
    return 0;
}

int TSpecific_Job::Find_Parameter_Of_Kind(std::string_view name,
                                          std::initializer_list<Job_Parameter_Kind> kinds) const {
    const int i = Find_Parameter(name);
    for (const Job_Parameter_Kind kind : kinds)
        if (i != 0 && Parameter_Kind(i) == static_cast<std::uint8_t>(kind)) return i;
    return 0;
}

namespace {

void Write_Count_Word(TValue_Writer& w, std::size_t count, const char* what) {
    if (count > 65535) throw ERange_Error(std::string("Too many ") + what + " to save");
    Write_Word(w, static_cast<std::uint16_t>(count));
}

[[noreturn]] void Damaged(const std::string& what) { throw Game_Error("damaged job record: " + what); }

}  // namespace

bool TSpecific_Job::Save_To_Stream(TValue_Writer& w) const {
    Write_Integer(w, Job_Id);
    Write_String(w, Offered_In_System);
    Write_Word(w, Job_Class_Index);
    Write_Word(w, Site_Object_Id);
    Write_String(w, Site_Name);
    Write_String(w, Site_Class_Name);
    Write_String(w, Site_Centre_Name);
    Write_Byte(w, Site_Centre_Entry);
    Write_String(w, Site_Centre_Id);
    Write_String(w, Title);
    Write_String(w, Body);
    Write_String(w, Employer);
    Write_Integer(w, Job_Value);
    Write_Integer(w, Job_Failure_Cost);
    Write_Integer(w, Experience_Value);
    Write_Integer(w, Experience_Failure_Cost);
    Write_Word(w, Duration);
    Write_String(w, Job_Name);
    Write_String(w, Mission_Name);
    Write_String(w, Requirement_Order);
    Write_Word(w, Objective_Count);
    for (const auto* list : {&Objective_Types, &Objective_Param_1s, &Objective_Param_2s,
                             &Objective_Mission_Descriptions, &Objective_Completed_Descriptions,
                             &Objective_Failed_Descriptions})
        Write_Strings(w, *list);
    Write_String(w, Time_Expired_Message);
    Write_Count_Word(w, Parameters.size(), "job parameters");
    for (const TJob_Parameter& p : Parameters) {
        Write_Byte(w, p.Kind);
        Write_String(w, p.Name);
        Write_String(w, p.Value);
        Write_Integer(w, p.Amount);
        Write_String(w, p.Second_Value);
        Write_Strings(w, p.Keywords);
        Write_Strings(w, p.Keyword_Values);
    }
    Write_Byte(w, Portrait_Kind);
    Write_String(w, Portrait_Picture);
    Write_String(w, Portrait_Caption);
    Write_Word(w, List_Display_Height);
    Write_Word(w, Appearance_Max_Groups);
    Write_Word(w, Appearance_Max_Groups_Increase);
    Write_Word_List(w, Appearance_Chances);
    Write_Word_List(w, Appearance_Chance_Increases);
    Write_Word_List(w, Appearance_Repeats);
    for (const auto* list : {&Appearance_Types, &Appearance_Vars, &Appearance_Group_Names,
                             &Appearance_Specific_Names, &Appearance_Specific_Systems})
        Write_Strings(w, *list);
    Write_Word(w, Mission_Number);
    return true;
}

bool TSpecific_Job::Load_From_Stream(TValue_Reader& r) {
    TSpecific_Job j;
    j.Job_Id = Read_Integer(r);
    j.Offered_In_System = Read_String(r);
    j.Job_Class_Index = Read_Word(r);
    j.Site_Object_Id = Read_Word(r);
    j.Site_Name = Read_String(r);
    j.Site_Class_Name = Read_String(r);
    j.Site_Centre_Name = Read_String(r);
    j.Site_Centre_Entry = Read_Byte(r);
    j.Site_Centre_Id = Read_String(r);
    j.Title = Read_String(r);
    j.Body = Read_String(r);
    j.Employer = Read_String(r);
    j.Job_Value = Read_Integer(r);
    j.Job_Failure_Cost = Read_Integer(r);
    j.Experience_Value = Read_Integer(r);
    j.Experience_Failure_Cost = Read_Integer(r);
    j.Duration = Read_Word(r);
    j.Job_Name = Read_String(r);
    j.Mission_Name = Read_String(r);
    j.Requirement_Order = Read_String(r);
    j.Objective_Count = Read_Word(r);
    for (auto* list : {&j.Objective_Types, &j.Objective_Param_1s, &j.Objective_Param_2s,
                       &j.Objective_Mission_Descriptions, &j.Objective_Completed_Descriptions,
                       &j.Objective_Failed_Descriptions}) {
        Read_Strings(r, *list);
        // Acceptance walks every list up to the count.
        if (list->size() != j.Objective_Count) Damaged("objective lists differ from their count");
    }
    j.Time_Expired_Message = Read_String(r);
    const std::uint16_t parameter_count = Read_Word(r);
    for (int i = 0; i < parameter_count; ++i) {
        TJob_Parameter p;
        p.Kind = Read_Byte(r);
        p.Name = Read_String(r);
        p.Value = Read_String(r);
        p.Amount = Read_Integer(r);
        p.Second_Value = Read_String(r);
        Read_Strings(r, p.Keywords);
        Read_Strings(r, p.Keyword_Values);
        j.Parameters.push_back(std::move(p));
    }
    j.Portrait_Kind = Read_Byte(r);
    j.Portrait_Picture = Read_String(r);
    j.Portrait_Caption = Read_String(r);
    j.List_Display_Height = Read_Word(r);
    j.Appearance_Max_Groups = Read_Word(r);
    j.Appearance_Max_Groups_Increase = Read_Word(r);
    Read_Word_List(r, j.Appearance_Chances);
    Read_Word_List(r, j.Appearance_Chance_Increases);
    Read_Word_List(r, j.Appearance_Repeats);
    for (auto* list : {&j.Appearance_Types, &j.Appearance_Vars, &j.Appearance_Group_Names,
                       &j.Appearance_Specific_Names, &j.Appearance_Specific_Systems})
        Read_Strings(r, *list);
    const std::size_t locations = j.Appearance_Types.size();
    for (const auto* list : {&j.Appearance_Vars, &j.Appearance_Group_Names, &j.Appearance_Specific_Names,
                             &j.Appearance_Specific_Systems})
        if (list->size() != locations) Damaged("appearance lists differ in length");
    for (const TWordList* list : {&j.Appearance_Chances, &j.Appearance_Chance_Increases, &j.Appearance_Repeats})
        if (static_cast<std::size_t>(list->Count()) != locations) Damaged("appearance lists differ in length");
    j.Mission_Number = Read_Word(r);
    *this = std::move(j);
    return true;
}

}  // namespace vantorex
