#pragma once
// Places the player can land at. A site has its music and a list of sections
// (ship purchase, spacedock, job centre, mission text), each with a centre ID
// that ties it to the store, the jobs or the text it shows.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"
#include "foundation/value_lists.h"

namespace vantorex {

class TSite_Class {
public:
    std::string Site_Name;
    std::string Site_Music;
    // The count the file gives. Sections of an unknown type are left out of
    // the lists below, so readers walk the lists, not this count.
    std::int32_t Number_Of_Sections = 0;
    // One entry per accepted section, always appended together.
    std::vector<std::string> Section_Names;
    TbyteList Section_Types;  // Site_Type codes, 1-based
    std::vector<std::string> Section_Center_IDs;
};

// Fills `sites`: record n becomes position n.
class TSite_Class_Data_File_Loader : public TData_File_Loader {
public:
    TSite_Class_Data_File_Loader(std::string file_name, TDefinition_Set<TSite_Class>& sites)
        : TData_File_Loader(std::move(file_name)), sites_(sites) {}

protected:
    void Process_Record(int record_number) override;

private:
    TDefinition_Set<TSite_Class>& sites_;
};

extern TDefinition_Set<TSite_Class> Site_Classes;
inline int Site_Class_Count() { return Site_Classes.Count(); }
// The file last loaded, whether or not that load succeeded.
extern std::string Site_Class_File_Name;

// Empties Site_Classes and reads the file (full path) into it. Errors go to
// the error list display under "Site Class Data File Errors: " and give false.
bool Load_Site_Classes(const std::string& file_name,
                       const std::function<void(const std::string&)>& warning_log = {});
void Clear_Site_Classes();

}  // namespace vantorex
