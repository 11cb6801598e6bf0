/*
 * Answers questions about one job's 1-based parameters, and checks its list lengths as it is read.
 * Every getter goes through Parameter(i), which gives null outside 1 .. Parameter_Count, so the
 * others answer 0 or an empty text there. Ship-group values are read through numbered keywords.
 * Saving and loading run the record layout in TSpecific_Job::Fields, whose io.Check steps call the
 * two list checks. A check throws Game_Error when the lengths disagree.
 */
#include "campaign/specific_job.h"

#include "campaign/saved_parts.h"
#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {

std::string Numbered_Keyword(std::string_view stem, int n) {
    // For example, stem "***START_DELAY_" and n 3 give "***START_DELAY_3***".
    return std::string(stem) + std::to_string(n) + "***";
}

const TJob_Parameter* TSpecific_Job::Parameter(int i) const {
    if (i < 1 || i > Parameter_Count()) return nullptr;
    // Parameter 1 is Parameters[0].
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
    // Scans from the end, so the last of several equal keywords wins. A keyword with no value at
    // its index, because Keyword_Values is shorter, gives an empty text.
    for (std::size_t k = p->Keywords.size(); k-- > 0;)
        if (Same_Text(p->Keywords[k], keyword))
            return k < p->Keyword_Values.size() ? p->Keyword_Values[k] : std::string();
    return {};
}

int TSpecific_Job::Parameter_Group_Count(int i) const {
    // Only ship-groups parameters have a group count; any other kind, or an index out of range
    // (kind 0), answers 0.
    if (Parameter_Kind(i) != static_cast<std::uint8_t>(Job_Parameter_Kind::Ship_Groups)) return 0;
    const std::string text = Parameter_Keyword_Value(i, kKeyword_Ship_Group_Count);
    int count = 0;
    for (const char c : text) {
        // Any character that is not a digit, a sign included, gives 0, and so does an empty text.
        // Testing count > 10000 before adding each digit keeps the result at most 100009, so it
        // cannot overflow. For example, "12" gives 12 and "1a" gives 0.
        if (c < '0' || c > '9' || count > 10000) return 0;
        count = count * 10 + (c - '0');
    }
    return count;
}

std::string TSpecific_Job::Parameter_Group_Value(int i, int group, std::string_view stem) const {
    return Parameter_Keyword_Value(i, Numbered_Keyword(stem, group));
}

int TSpecific_Job::Find_Parameter(std::string_view name) const {
    // Counting down from the top returns the last parameter with that name, as a 1-based index.
    for (int i = Parameter_Count(); i >= 1; --i)
        if (Same_Text(Parameters[static_cast<std::size_t>(i - 1)].Name, name)) return i;
    return 0;
}

int TSpecific_Job::Find_Parameter_Of_Kind(std::string_view name,
                                          std::initializer_list<Job_Parameter_Kind> kinds) const {
    // Only the last parameter of that name is tested against the kinds. An earlier parameter of
    // the same name with a fitting kind is not found.
    const int i = Find_Parameter(name);
    for (const Job_Parameter_Kind kind : kinds)
        if (i != 0 && Parameter_Kind(i) == static_cast<std::uint8_t>(kind)) return i;
    return 0;
}

namespace {

// Throws every time, so the checks stop the read at the first bad list.
[[noreturn]] void Damaged(const std::string& what) { throw Game_Error("damaged job record: " + what); }

}  // namespace

void TSpecific_Job::Check_Objective_Lists(const TSpecific_Job& j) {
    // Each objective list must hold exactly Objective_Count entries.
    for (const auto* list : {&j.Objective_Types, &j.Objective_Param_1s, &j.Objective_Param_2s,
                             &j.Objective_Mission_Descriptions, &j.Objective_Completed_Descriptions,
                             &j.Objective_Failed_Descriptions})
        if (list->size() != j.Objective_Count) Damaged("objective lists differ from their count");
}

void TSpecific_Job::Check_Appearance_Lists(const TSpecific_Job& j) {
    // The number of appearance types sets the location count. Every other appearance list, text or
    // word, must match it.
    const std::size_t locations = j.Appearance_Types.size();
    for (const auto* list : {&j.Appearance_Vars, &j.Appearance_Group_Names, &j.Appearance_Specific_Names,
                             &j.Appearance_Specific_Systems})
        if (list->size() != locations) Damaged("appearance lists differ in length");
    for (const TWordList* list : {&j.Appearance_Chances, &j.Appearance_Chance_Increases, &j.Appearance_Repeats})
        if (static_cast<std::size_t>(list->Count()) != locations) Damaged("appearance lists differ in length");
}

bool TSpecific_Job::Save_To_Stream(TValue_Writer& w) const { return Saved(w, *this); }

bool TSpecific_Job::Load_From_Stream(TValue_Reader& r) { return Loaded(r, *this); }

}  // namespace vantorex
