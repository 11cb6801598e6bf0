#pragma once
// The job definitions of the campaign in play, read from its folder each
// time jobs are made: components (with the weapon scaling), enemy classes,
// the enemy hulls, enemy groups, job classes (with the job time scaling) and
// site classes. They are read into lists of their own, so the lists the rest
// of the game holds stay as they are.

#include <memory>

#include "campaign/job_data_port.h"
#include "database/campaign_data_files.h"
#include "database/comp_classes.h"
#include "database/enemy_classes.h"
#include "database/enemy_group.h"
#include "database/ship_classes.h"

namespace vantorex {

class TCampaign;
class TPath_Settings;

class TJob_Data_Files : public TJob_Data_Port {
public:
    // Both must outlive this.
    TJob_Data_Files(const TCampaign& campaign, const TPath_Settings& paths) : campaign_(campaign), paths_(paths) {}

    bool Load_Definitions() override;
    void Free_Definitions() override;
    const TDefinition_Set<TJob_Class>& Job_Classes() const override { return jobs_; }
    const TSite_Class* Find_Site_Class(std::string_view name) const override;
    bool Component_Picture(std::string_view class_name, std::string& picture) const override;
    bool Enemy_Class(std::string_view class_name, TJob_Enemy_Class_Info& info) const override;
    std::vector<std::string> Enemy_Group_Classes(std::string_view group_name) const override;
    std::vector<std::string> Ship_Names(std::string_view race) const override;
    std::vector<std::string> People_Names(Job_People_Names which) const override;

private:
    // The files the definitions are read from, named by the campaign.
    static const TCampaign_Data_File<TJob_Data_Files> Definition_Files[6];

    const TCampaign& campaign_;
    const TPath_Settings& paths_;
    TComp_Class_List components_;
    TEnemy_Class_List enemies_;
    TShip_Class_Set hulls_;
    TDefinition_Set<TCampaign_Enemy_Group> groups_;
    TDefinition_Set<TJob_Class> jobs_;
    TDefinition_Set<TSite_Class> sites_;
};

}  // namespace vantorex
