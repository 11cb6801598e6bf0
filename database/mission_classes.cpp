/*
 * Holds the loaded missions and reads a missions file into them. Load_Mission_Classes empties
 * Mission_Classes, then runs a loader whose Process_Record builds one mission per record and
 * checks its step count; name searches go through the set.
 */
#include "database/mission_classes.h"

#include <memory>

#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {

TDefinition_Set<TMission_Class> Mission_Classes;

const std::string& TMission_Class::Description_Step(int step) const {
    // Steps are 1-based for callers, so step 1 is index 0; with three steps kept, 0 and 4 raise
    // EListError.
    if (step < 1 || step > Description_Step_Count()) throw EListError();
    return Description_Steps[static_cast<std::size_t>(step - 1)];
}

void TMission_Class_Data_File_Loader::Process_Record(int record_number) {
    TMission_Class& mission = missions_.Place(record_number, std::make_unique<TMission_Class>());
    Get_String("Name", mission.Name);
    // Set right after Name is read, so every later field of this record is read with the record
    // name already set.
    Set_Record_Name(mission.Name);
    Get_String("Displayed Name", mission.Displayed_Name);
    Get_Bool("Visible", mission.Visible);
    Get_Integer("Experience for Completion", mission.Experience_For_Completion);
    Get_Bool("Game Over", mission.Game_Over);
    std::uint16_t step_count = 0;
    Get_Word("Number of Description Steps", step_count);
    // A missing step is skipped, not stored as empty: with a count of 3 and step 2 absent, steps 1
    // and 3 sit at positions 1 and 2.
    for (int i = 1; i <= step_count; ++i) {
        std::string step;
        if (Get_String("Description Step " + std::to_string(i), step))
            mission.Description_Steps.push_back(std::move(step));
    }
    // In that example this notes "3 description steps announced but 2 read" at the count field's
    // line.
    notes_.Check_Count(*this, "Number of Description Steps", step_count, mission.Description_Step_Count(),
                       "description steps");
}

bool Load_Mission_Classes(const std::string& file_name, const std::function<void(const std::string&)>& warning_log) {
    Clear_Mission_Classes();
    TMission_Class_Data_File_Loader loader(file_name, Mission_Classes);
    return Load_And_Report(loader, Error_Headers::Mission_Class, warning_log);
}

void Clear_Mission_Classes() { Mission_Classes.Clear(); }

int Find_Mission_Class_By_Name(std::string_view name) {
    return Mission_Classes.Find_By_Name(
        name, [](const TMission_Class& mission) -> const std::string& { return mission.Name; });
}

}  // namespace vantorex
