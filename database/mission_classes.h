#pragma once
// The campaign's missions: the named goals the mission screens list and that
// events complete or fail.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/load_notes.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"

namespace vantorex {

class TMission_Class {
public:
    std::string Name;            // the key events use
    std::string Displayed_Name;  // the title the player sees
    bool Visible = false;
    std::int32_t Experience_For_Completion = 0;
    bool Game_Over = false;
    // The steps that were present, in step order. A missing step field is
    // not kept as a gap: the later steps move up, so the list can be shorter
    // than the count the file announced.
    std::vector<std::string> Description_Steps;

    int Description_Step_Count() const { return static_cast<int>(Description_Steps.size()); }
    // Step 1 .. Description_Step_Count; raises EListError outside that.
    const std::string& Description_Step(int step) const;
};

// The missions of the running campaign; record n is mission n.
extern TDefinition_Set<TMission_Class> Mission_Classes;

// Reads a missions file into `missions` (which it does not empty first).
class TMission_Class_Data_File_Loader : public TData_File_Loader {
public:
    TMission_Class_Data_File_Loader(std::string file_name, TDefinition_Set<TMission_Class>& missions)
        : TData_File_Loader(std::move(file_name)), missions_(missions) {}

    // Missions whose step list came out shorter than announced.
    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override { notes_.Clear(); }
    void Process_Record(int record_number) override;

private:
    TDefinition_Set<TMission_Class>& missions_;
    TLoad_Notes notes_;
};

// Empties Mission_Classes and loads the file (full path) into it. Errors are
// shown under "Mission Class Data File Errors: "; the missions read stay.
bool Load_Mission_Classes(const std::string& file_name,
                          const std::function<void(const std::string&)>& warning_log = {});
void Clear_Mission_Classes();

// Position of the first mission with that name, any letter case; 0 when none.
int Find_Mission_Class_By_Name(std::string_view name);

}  // namespace vantorex
