/*
 * Loads the campaign's job definition files into this object's own lists and answers the lookups
 * job generation makes on them. Load_Definitions clears every list, then reads the six entries of
 * Definition_Files in order through Read_Campaign_Data_Files, and clears everything again if a
 * read fails. The lists therefore hold either a full load or nothing. Name lookups scan from the
 * last entry down and compare with Same_Text, so when a name repeats, the last definition is the
 * one found. Ship and people names are read from files located through the path settings.
 */
#include "campaign/job_data_files.h"

#include "campaign/campaign.h"
#include "foundation/error_reports.h"
#include "foundation/path_settings.h"
#include "foundation/text.h"
#include "space/ship_name_files.h"

namespace vantorex {

namespace {

using Path = const std::string&;

// A set read through its loader, its errors shown under the set's header.
template <typename Loader, auto Set, const std::string_view& Header>
bool Load_Reported(TJob_Data_Files& into, Path path) {
    // Set is a pointer to a member, given as a template argument, so one function serves every set
    // whose loader takes a path and a target list.
    Loader loader(path, into.*Set);
    return Load_And_Report(loader, Header);
}

}  // namespace

// Each in turn; the first that fails ends the reading.
const TCampaign_Data_File<TJob_Data_Files> TJob_Data_Files::Definition_Files[] = {
    {&TCampaign_File_Names::Components_Filename,
     [](TJob_Data_Files& into, Path path) {
         // Components are read with the campaign's weapon scaling factor applied while loading.
         return Load_Comp_Class_List(into.components_, path, nullptr, into.campaign_.Weapon_Scaling_Factor);
     }},
    {&TCampaign_File_Names::Master_Enemies_Filename,
     [](TJob_Data_Files& into, Path path) { return Load_Enemy_Class_List(into.enemies_, path); }},
    {&TCampaign_File_Names::Purchase_Ships_Enemy_Filename,
     Load_Reported<TClass_Starting_Plr_Ship_Data_File_Loader, &TJob_Data_Files::hulls_,
                   Error_Headers::Starting_Player_Ships>},
    {&TCampaign_File_Names::Master_Enemy_Groups_Filename,
     Load_Reported<TCampaign_Enemy_Group_Data_File_Loader, &TJob_Data_Files::groups_, Error_Headers::Enemy_Groups>},
    {&TCampaign_File_Names::Jobs_Filename,
     [](TJob_Data_Files& into, Path path) {
         // Job classes are read with the campaign's job time scaling factor, so a job's times are
         // scaled when it is loaded.
         TJob_Class_Data_File_Loader jobs(path, into.jobs_, into.campaign_.Job_Time_Scaling_Factor);
         return Load_And_Report(jobs, Error_Headers::Job_Class);
     }},
    {&TCampaign_File_Names::Sites_Filename,
     Load_Reported<TSite_Class_Data_File_Loader, &TJob_Data_Files::sites_, Error_Headers::Site_Class>},
};

bool TJob_Data_Files::Load_Definitions() {
    // Clearing first keeps definitions from an earlier load from mixing with those read now.
    Free_Definitions();
    const bool ok = Read_Campaign_Data_Files(Definition_Files, campaign_, paths_, *this,
                                             TData_File_Failure::Ends_The_Reading, nullptr);
    // The files read before the failing one stay loaded unless freed here, and a partial set would
    // otherwise look usable.
    if (!ok) Free_Definitions();
    return ok;
}

void TJob_Data_Files::Free_Definitions() {
    Clear_Comp_Class_List(components_);
    Clear_Enemy_Class_List(enemies_);
    hulls_.Clear();
    groups_.Clear();
    jobs_.Clear();
    sites_.Clear();
}

const TSite_Class* TJob_Data_Files::Find_Site_Class(std::string_view name) const {
    // Scanning from Count down to 1 returns the last site with that name.
    for (int i = sites_.Count(); i >= 1; --i)
        if (const TSite_Class* site = sites_.Get(i); site && Same_Text(site->Site_Name, name)) return site;
    return nullptr;
}

bool TJob_Data_Files::Component_Picture(std::string_view class_name, std::string& picture) const {
    for (int i = components_.Classes.Count(); i >= 1; --i)
        if (const TComp_Class* c = components_.Classes.Get(i); c && Same_Text(c->Class_Name, class_name)) {
            // The picture is returned as the decimal text of the bitmap index: index 12 gives
            // "12".
            picture = std::to_string(c->Picture_Bitmap_Index);
            return true;
        }
    return false;
}

bool TJob_Data_Files::Enemy_Class(std::string_view class_name, TJob_Enemy_Class_Info& info) const {
    for (int i = enemies_.Classes.Count(); i >= 1; --i) {
        const TEnemy_Class* enemy = enemies_.Classes.Get(i);
        if (enemy == nullptr || !Same_Text(enemy->Name, class_name)) continue;
        // The reset matters when no hull matches: Ship_Size and Picture are then left empty
        // instead of keeping values from an earlier call.
        info = {};
        info.Race = enemy->Race_Group;
        if (const TClass_Starting_Player_Ship* hull = Find_Enemy_Purchase_Ship_Class(*enemy, hulls_)) {
            info.Ship_Size = hull->Displayed_Size_Name;
            info.Picture = hull->Portrait_Bitmap_Filename;
        }
        return true;
    }
    return false;
}

std::vector<std::string> TJob_Data_Files::Enemy_Group_Classes(std::string_view group_name) const {
    std::vector<std::string> classes;
    for (int i = groups_.Count(); i >= 1; --i) {
        const TCampaign_Enemy_Group* group = groups_.Get(i);
        if (group == nullptr || !Same_Text(group->Group_Name, group_name)) continue;
        for (int m = 1; m <= group->Group_Enemies.Count(); ++m)
            if (const auto* member = group->Group_Enemies.Get(m)) {
                // Leaders go to the front. Members A, leader B, C give B, A, C, and with two
                // leaders the later one ends up first.
                if (member->Is_Leader)
                    classes.insert(classes.begin(), member->Class_Name);
                else
                    classes.push_back(member->Class_Name);
            }
        // Only the last group with that name is used, because the scan runs downward and stops
        // here.
        break;
    }
    return classes;
}

std::vector<std::string> TJob_Data_Files::Ship_Names(std::string_view race) const {
    const std::string file = campaign_.Get_Race_Ship_Names_File(race);
    // A race with no ship-names file gives an empty list, and no path is built for it.
    if (file.empty()) return {};
    return Ship_Names_In_File(paths_.Campaign_File_Path(file));
}

std::vector<std::string> TJob_Data_Files::People_Names(Job_People_Names which) const {
    switch (which) {
        // People-name files are read with the same reader as ship-name files.
        case Job_People_Names::Last: return Ship_Names_In_File(paths_.Last_Names_File_Path());
        case Job_People_Names::First_Female: return Ship_Names_In_File(paths_.Female_First_Names_File_Path());
        case Job_People_Names::First_Male: return Ship_Names_In_File(paths_.Male_First_Names_File_Path());
    }
    // This is reached only for a value outside the three enumerators, and it returns an empty
    // list.
    return {};
}

}  // namespace vantorex
