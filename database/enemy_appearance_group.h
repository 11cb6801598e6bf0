#pragma once
// Enemy appearance groups: a campaign map names one in "Map Enemy Appearance
// Group"; it lists the enemy ships and enemy groups that may appear in the
// system, each with its chance. Record 1 of the file holds the settings that
// apply to every group.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/load_notes.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"

namespace vantorex {

class TCampaign_Enemy_Appearance_Settings {
public:
    virtual ~TCampaign_Enemy_Appearance_Settings() = default;

    std::uint16_t Chance_for_Enemy_Ship_Modifier_Percent = 0;
    std::uint16_t Diff_Level_Incr_Enemy_Ship_Mod_Percent = 0;
};

// One possible ship (Name is an enemy class) or group (Name is an enemy group).
class TCampaign_Enemy_Appearance_Group_Enemy {
public:
    virtual ~TCampaign_Enemy_Appearance_Group_Enemy() = default;

    std::string Name;
    std::vector<std::string> Variations;  // alternative names
    std::uint16_t Ship_Repeats = 0;       // always 1 for a group
    std::uint16_t Minimum_Level_For_Appearance = 0;
    std::uint16_t Chance = 0;
    std::uint16_t Inc_Chance_Per_Difficulty = 0;
};

class TCampaign_Enemy_Appearance_Group {
public:
    virtual ~TCampaign_Enemy_Appearance_Group() = default;

    std::string Appearance_Group_Name;
    std::uint16_t Number_Of_Possible_Enemy_Ships = 0;
    TDefinition_Set<TCampaign_Enemy_Appearance_Group_Enemy> Possible_Enemy_Ships;
    std::uint16_t Number_Of_Possible_Enemy_Groups = 0;
    TDefinition_Set<TCampaign_Enemy_Appearance_Group_Enemy> Possible_Enemy_Groups;
};

// Reads record 1 into a new settings object and record n (n >= 2) into the
// set at position n - 1.
class TCampaign_Enemy_Appearance_Group_Data_File_Loader : public TData_File_Loader {
public:
    TCampaign_Enemy_Appearance_Group_Data_File_Loader(
        std::string file_name, TDefinition_Set<TCampaign_Enemy_Appearance_Group>& groups,
        std::unique_ptr<TCampaign_Enemy_Appearance_Settings>& settings)
        : TData_File_Loader(std::move(file_name)), groups_(groups), settings_(settings) {}

    // Name lists that came out shorter than their count, and a group's
    // "Ship Repeats", which is never read.
    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override { notes_.Clear(); }
    void Process_Record(int record_number) override;

private:
    void Read_Entries(const std::string& kind, std::uint16_t& count,
                      TDefinition_Set<TCampaign_Enemy_Appearance_Group_Enemy>& entries, bool read_repeats);

    TDefinition_Set<TCampaign_Enemy_Appearance_Group>& groups_;
    std::unique_ptr<TCampaign_Enemy_Appearance_Settings>& settings_;
    TLoad_Notes notes_;
};

extern TDefinition_Set<TCampaign_Enemy_Appearance_Group> Enemy_Appearance_Groups;
// Made from record 1 of the file; null until then and after clearing.
extern std::unique_ptr<TCampaign_Enemy_Appearance_Settings> Enemy_Appearance_Settings;

// Clears both and reads the file (full path) on every call. Errors are shown
// under "Enemy Appearance Groups Data File Errors: " and give false; what was
// read stays.
bool Load_Enemy_Appearance_Groups(const std::string& file_name,
                                  const std::function<void(const std::string&)>& warning_log = {});
// Frees every group and the settings.
void Clear_Enemy_Appearance_Groups();

}  // namespace vantorex
