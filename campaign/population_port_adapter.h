#pragma once
// The campaign as system population sees it: its systems' names and
// appearance groups, the enemy appearances and job-queued groups waiting for
// a system (taken out as they are made), and the planets and sites of a
// system. The player's level, the difficulty and whether the system has aged
// come from the caller, which knows the game options and the stardates.
#include <string>

#include "campaign/campaign.h"
#include "foundation/path_settings.h"
#include "foundation/text.h"
#include "space/population_port.h"

namespace vantorex {

class TCampaign_Population_Port : public TPopulation_Port {
public:
    // Without path settings a race's ship-names file is taken as named.
    TCampaign_Population_Port(TCampaign& campaign, int player_level, int difficulty, bool aged,
                              const TPath_Settings* paths = nullptr)
        : campaign_(campaign), level_(player_level), difficulty_(difficulty), aged_(aged), paths_(paths) {}

    int Player_Level() const override { return level_; }
    int Difficulty() const override { return difficulty_; }
    bool System_Has_Aged() const override { return aged_; }
    int Current_Map_Index() const override { return campaign_.Current_Location.Map_Number; }
    std::string Map_Name(int map_index) const override {
        const TCampaign_Map* map = campaign_.Get_Campaign_Map(map_index);
        return map ? map->Name : std::string();
    }
    std::string Map_Appearance_Group(int map_index) const override {
        const TCampaign_Map* map = campaign_.Get_Campaign_Map(map_index);
        return map ? map->Enemy_Appearance_Group : std::string();
    }
    bool Take_Immediate_Appearance(const std::string& map_name, TPopulation_Appearance& appearance) override {
        return Take(campaign_.Appearances.Find_Immediate_Enemy_Appearance(map_name), appearance);
    }
    bool Take_Due_Appearance(const std::string& map_name, TPopulation_Appearance& appearance) override {
        return Take(campaign_.Appearances.Find_Due_Enemy_Appearance(map_name), appearance);
    }
    // A queued object's parameters: location name, appearance group,
    // description, follow target.
    bool Take_Queued_Object(const std::string& map_name, TQueued_Population& queued) override {
        TQueued_Map_Objects& objects = campaign_.Queued_Objects;
        for (int i = 1; i <= objects.Count(); ++i) {
            TQueued_Map_Object object;
            if (!objects.Get_Queued_Map_Object(i, object) || !Same_Text(object.Map_Name, map_name)) continue;
            queued.Location_Kind = object.Kind;
            queued.Location_Name = object.Parameters[0];
            queued.Group_Name = object.Parameters[1];
            queued.Description = object.Parameters[2];
            queued.Follow_Target_Name = object.Parameters[3];
            objects.Remove_Queued_Map_Object(i);
            return true;
        }
        return false;
    }
    std::string Race_Ship_Names_File(const std::string& race) const override {
        const std::string file = campaign_.Get_Race_Ship_Names_File(race);
        if (file.empty() || !paths_) return file;
        return paths_->Campaign_File_Path(file);
    }
    bool Find_Map_Entry(int map_index, int number, double& x, double& y, double& z) const override {
        const TCampaign_Map* map = campaign_.Get_Campaign_Map(map_index);
        if (!map) return false;
        // Planets first, then sites, numbered on.
        const TCampaign_Map_Planet* entry = nullptr;
        if (number >= 1 && number <= map->Planet_Count()) entry = map->Planets.Get(number);
        else if (number > map->Planet_Count() && number <= map->Planet_Count() + map->Site_Count())
            entry = map->Sites.Get(number - map->Planet_Count());
        if (!entry) return false;
        x = entry->Position.x, y = entry->Position.y, z = entry->Position.z;
        return true;
    }

private:
    // An appearance's parameters: class name (for a ship already in the
    // system, its object name), ship name, captain name, group name,
    // movement pattern, start location ("anywhere" or an object's name).
    bool Take(int index, TPopulation_Appearance& appearance) {
        TEnemy_Specific_Appearance record;
        if (index <= 0 || !campaign_.Appearances.Get_Enemy_Appearance(index, record)) return false;
        appearance = {};
        appearance.Type = record.Kind;
        appearance.Location_Kind = record.Mode;
        appearance.Location_Name = record.Location;
        appearance.Number = record.Number;
        appearance.Class_Name = record.Parameters[0];
        appearance.First_Text = record.Parameters[1];
        appearance.Second_Text = record.Parameters[2];
        appearance.Group_Name = record.Parameters[3];
        appearance.Tag = record.Parameters[4];
        appearance.Location = record.Parameters[5];
        appearance.Value_1 = static_cast<std::uint16_t>(record.Value_1);
        appearance.Value_2 = static_cast<std::uint16_t>(record.Value_2);
        campaign_.Appearances.Delete_Enemy_Appearance(index);
        return true;
    }

    TCampaign& campaign_;
    int level_;
    int difficulty_;
    bool aged_;
    const TPath_Settings* paths_;
};

}  // namespace vantorex
