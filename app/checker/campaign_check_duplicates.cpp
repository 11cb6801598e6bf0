// Campaign checker rule for names defined twice: the game looks a definition
// up by its name and takes the first (or, for meshes and hulls, the last) of
// that name, so the other one is never used. Components and enemy classes
// are looked up differently: the game picks among the classes of one name at
// random, which content may mean (several levels of one class), so a second
// class of a name is a warning at its own line; when it was a slip (a copied
// record not renamed) the name the copy was meant to have is then missing
// wherever it is used, and those errors point back here.

#include <string>

#include "app/checker/campaign_check.h"
#include "foundation/text.h"

namespace vantorex::tools {

using N = TCampaign_File_Names;

namespace {

struct Named_Definitions {
    std::string TCampaign_File_Names::*File;
    const char* Name_Field;
    bool Letter_Case_Counts;  // looked up by the exact name
    bool Picked_At_Random = false;  // one of the definitions of a name is drawn each time
};

constexpr Named_Definitions Definition_Files[] = {
    {&N::Master_Space_Objects_XFile_Filename, "Name", true},
    {&N::Preset_XFiles_Filename, "Name", true},
    {&N::Starting_Player_Ships_Filename, "Ship Class Name", true},
    {&N::Purchase_Ships_Player_Filename, "Ship Class Name", true},
    {&N::Purchase_Ships_Enemy_Filename, "Ship Class Name", true},
    {&N::Component_Configuration_Slots_Player_Filename, "Layout Name", false},
    {&N::Component_Configuration_Slots_Enemy_Filename, "Layout Name", false},
    {&N::Master_Enemy_Random_Comps_Carried_Filename, "Ship Grouping Name", false},
    {&N::Master_Enemy_Groups_Filename, "Group Name", false},
    {&N::Master_Enemy_Appearance_Filename, "Appearance Group Name", false},
    {&N::Missions_Filename, "Name", false},
    {&N::Events_Filename, "Event Name", false},
    {&N::Quadrant_Map_Filename, "System Name", false},
    {&N::Sites_Filename, "Site Name", false},
    {&N::Stores_Filename, "Store Name", false},
    {&N::Display_Text_Filename, "Text Name", false},
    {&N::Jobs_Filename, "Job Name", false},
    {&N::Components_Filename, "Class Name", false, true},
    {&N::Master_Enemies_Filename, "Name", false, true},
};

}  // namespace

void Check_Duplicate_Names(const Campaign_Contents& contents, Campaign_Check_Report& report) {
    for (const Named_Definitions& definitions : Definition_Files) {
        const Campaign_File& file = contents.File(definitions.File);
        if (!file.Found) continue;
        // Each name with the line of its first definition.
        std::map<std::string, int> first_line;
        for (int record = 1; record <= file.Lines.Record_Count(); ++record) {
            const std::string* name = file.Lines.Value(record, definitions.Name_Field);
            if (name == nullptr || Trim(*name).empty()) continue;
            const std::string key = definitions.Letter_Case_Counts ? *name : Lower_Case(*name);
            const int line = file.Line(record, definitions.Name_Field);
            const auto [first, added] = first_line.emplace(key, line);
            if (added) continue;
            if (definitions.Picked_At_Random) {
                report.Add_Warning(file.Path, line, definitions.Name_Field,
                                   "\"" + *name + "\" is also the class name of the record at line " +
                                       std::to_string(first->second) +
                                       ": wherever the name is used the game picks one of them at random");
                continue;
            }
            report.Add_Error(file.Path, line, definitions.Name_Field,
                             "\"" + *name + "\" is also the name of the record at line " +
                                 std::to_string(first->second) +
                                 ": the game finds only one of the two, the other is never used");
        }
    }
}

}  // namespace vantorex::tools
