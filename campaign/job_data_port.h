#pragma once
// What job generation reads from the campaign's definition files: the job
// classes, the site classes, and a few facts about components, enemy
// classes, enemy groups and the name files. The game reads them from the
// campaign's folder (job_data_files.h); tests give them directly.

#include <string>
#include <string_view>
#include <vector>

#include "database/job_classes.h"
#include "database/site_classes.h"
#include "foundation/definition_set.h"

namespace vantorex {

// What a job needs of an enemy class.
struct TJob_Enemy_Class_Info {
    std::string Race;
    std::string Ship_Size;  // the hull's displayed size
    std::string Picture;    // the hull's portrait
};

enum class Job_People_Names { Last, First_Female, First_Male };

class TJob_Data_Port {
public:
    virtual ~TJob_Data_Port() = default;
    // Reads every definition the jobs need; false (with the errors shown)
    // when one failed. Free_Definitions lets go of what was read.
    virtual bool Load_Definitions() = 0;
    virtual void Free_Definitions() = 0;

    virtual const TDefinition_Set<TJob_Class>& Job_Classes() const = 0;
    // The last site class with that name, any letter case; null when none.
    virtual const TSite_Class* Find_Site_Class(std::string_view name) const = 0;
    // False when there is no component class of that name.
    virtual bool Component_Picture(std::string_view class_name, std::string& picture) const = 0;
    // False when there is no enemy class of that name.
    virtual bool Enemy_Class(std::string_view class_name, TJob_Enemy_Class_Info& info) const = 0;
    // The enemy classes of the members of that enemy group, leader first;
    // empty when there is no such group.
    virtual std::vector<std::string> Enemy_Group_Classes(std::string_view group_name) const = 0;
    // The lines of a race's ship-names file; empty when it has none.
    virtual std::vector<std::string> Ship_Names(std::string_view race) const = 0;
    virtual std::vector<std::string> People_Names(Job_People_Names which) const = 0;
};

}  // namespace vantorex
