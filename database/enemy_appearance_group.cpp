/*
 * Reads the enemy appearance group file. Record 1 fills a fresh settings object, and every later
 * record becomes one group. Read_Entries reads each group's two lists, its ships and its groups,
 * from fields numbered "Ship n ..." and "Group n ...". Shortfalls and ignored fields are kept in
 * notes_ for the caller. Loading clears both globals before reading.
 */
#include "database/enemy_appearance_group.h"

#include "foundation/error_reports.h"

namespace vantorex {

TDefinition_Set<TCampaign_Enemy_Appearance_Group> Enemy_Appearance_Groups;
std::unique_ptr<TCampaign_Enemy_Appearance_Settings> Enemy_Appearance_Settings;

void TCampaign_Enemy_Appearance_Group_Data_File_Loader::Process_Record(int record_number) {
    if (record_number == 1) {
        // settings_ refers to the caller's pointer, here the global Enemy_Appearance_Settings.
        // Assigning to it replaces and frees any earlier object.
        settings_ = std::make_unique<TCampaign_Enemy_Appearance_Settings>();
        Get_Word("Chance for Enemy Ship Modifier Percent", settings_->Chance_for_Enemy_Ship_Modifier_Percent);
        Get_Word("Diff Level Incr Enemy Ship Mod Percent", settings_->Diff_Level_Incr_Enemy_Ship_Mod_Percent);
        return;
    }
    // Groups start at record 2, so record 2 is position 1 and record n is position n - 1.
    TCampaign_Enemy_Appearance_Group& group =
        groups_.Place(record_number - 1, std::make_unique<TCampaign_Enemy_Appearance_Group>());
    Get_String("Appearance Group Name", group.Appearance_Group_Name);
    Set_Record_Name(group.Appearance_Group_Name);
    Read_Entries("Ship", group.Number_Of_Possible_Enemy_Ships, group.Possible_Enemy_Ships, true);
    Read_Entries("Group", group.Number_Of_Possible_Enemy_Groups, group.Possible_Enemy_Groups, false);
}

void TCampaign_Enemy_Appearance_Group_Data_File_Loader::Read_Entries(
    const std::string& kind, std::uint16_t& count, TDefinition_Set<TCampaign_Enemy_Appearance_Group_Enemy>& entries,
    bool read_repeats) {
    // kind + "s" gives the count field, e.g. "Number Of Possible Enemy Ships".
    Get_Word("Number Of Possible Enemy " + kind + "s", count);
    for (int i = 1; i <= count; ++i) {
        const std::string prefix = kind + " " + std::to_string(i);
        TCampaign_Enemy_Appearance_Group_Enemy& entry =
            entries.Place(i, std::make_unique<TCampaign_Enemy_Appearance_Group_Enemy>());
        Get_String(prefix + " Name", entry.Name);
        std::uint16_t variation_count = 0;
        Get_Word(prefix + " Num Variations", variation_count);
        for (int v = 1; v <= variation_count; ++v) {
            std::string variation;
            // A missing variation name is skipped, so Variations can be shorter than the count.
            // With 3 variations and name 2 absent, the list holds names 1 and 3.
            if (Get_String(prefix + " Variation " + std::to_string(v) + " Name", variation))
                entry.Variations.push_back(std::move(variation));
        }
        // Check_Count gets both the file's claimed count and the number actually found.
        notes_.Check_Count(*this, prefix + " Num Variations", variation_count,
                           static_cast<int>(entry.Variations.size()), "variations");
        // A group always appears once per roll, whatever the file says.
        if (read_repeats) {
            Get_Word(prefix + " Ship Repeats", entry.Ship_Repeats);
        } else {
            // Set regardless of the file, so Ship_Repeats is 1 for every group entry.
            entry.Ship_Repeats = 1;
            // The note is added only when the field is present, so files that leave it out produce
            // no note.
            if (Current_Record().Find(prefix + " Ship Repeats"))
                notes_.Add(*this, prefix + " Ship Repeats", "a group always appears once; this value is not used");
        }
        Get_Word(prefix + " Minimum Level For Appearance", entry.Minimum_Level_For_Appearance);
        Get_Word(prefix + " Chance", entry.Chance);
        Get_Word(prefix + " Inc Chance Per Difficulty", entry.Inc_Chance_Per_Difficulty);
    }
}

bool Load_Enemy_Appearance_Groups(const std::string& file_name,
                                  const std::function<void(const std::string&)>& warning_log) {
    // Clearing first means the previous settings and groups are gone even if this load reports
    // errors.
    Clear_Enemy_Appearance_Groups();
    TCampaign_Enemy_Appearance_Group_Data_File_Loader loader(file_name, Enemy_Appearance_Groups,
                                                             Enemy_Appearance_Settings);
    return Load_And_Report(loader, Error_Headers::Enemy_Appearance_Groups, warning_log);
}

void Clear_Enemy_Appearance_Groups() {
    Enemy_Appearance_Groups.Clear();
    Enemy_Appearance_Settings.reset();
}

}  // namespace vantorex
