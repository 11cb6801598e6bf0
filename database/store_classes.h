#pragma once
// Stores: the price ranges a spacedock buys and sells at, its repair costs,
// whether it takes illegal cargo, the level range of the components it offers
// and the groups of component classes it may stock.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"
#include "foundation/value_lists.h"

namespace vantorex {

class TStore_Class {
public:
    std::uint16_t ID = 0;  // the record number
    std::string Store_Name;
    std::uint16_t Buy_Cost_Modifier_Percentage_Min = 0;
    std::uint16_t Buy_Cost_Modifier_Percentage_Max = 0;
    std::uint16_t Sell_Cost_Modifier_Percentage_Min = 0;
    std::uint16_t Sell_Cost_Modifier_Percentage_Max = 0;
    double Hull_Repair_Cost_Per_Unit = 10.0;
    double Energy_Repair_Cost_Per_Unit = 1.0;
    double Crew_Repair_Cost_Per_Unit = 1.0;
    double Cargo_Repair_Cost_Per_Unit = 10.0;
    bool Buys_Illegal_Cargo = false;
    double Chance_For_Component_Effects_Per_Ship_Level = 0.0;
    // Read as whole numbers 0..65535: a negative offset in the file reads as 0
    // (check-file warns about it).
    std::int32_t Comp_Min_Level_Ship_Level_Offset = 0;
    std::int32_t Comp_Max_Level_Ship_Level_Offset = 0;
    std::string Component_Grouping_Type;
    // One entry per component class of every group, always appended together,
    // so a group's name repeats once per class.
    std::vector<std::string> Group_Names;
    std::vector<std::string> Comp_Class_Names;
    TbyteList Appearance_Chances;  // 1-based
};

// Fills `stores`: record n becomes position n with ID n. A record number or an
// appearance chance that does not fit its field raises ERange_Error, which
// ends the load with "Unable to load data file".
class TStore_Class_Data_File_Loader : public TData_File_Loader {
public:
    TStore_Class_Data_File_Loader(std::string file_name, TDefinition_Set<TStore_Class>& stores)
        : TData_File_Loader(std::move(file_name)), stores_(stores) {}

protected:
    void Process_Record(int record_number) override;

private:
    TDefinition_Set<TStore_Class>& stores_;
};

extern TDefinition_Set<TStore_Class> Store_Classes;
inline int Store_Class_Count() { return Store_Classes.Count(); }
// The file last loaded, whether or not that load succeeded.
extern std::string Store_Class_File_Name;

// Empties Store_Classes and reads the file (full path) into it. Errors go to
// the error list display under "Store Class Data File Errors: " and give false.
bool Load_Store_Classes(const std::string& file_name,
                        const std::function<void(const std::string&)>& warning_log = {});
void Clear_Store_Classes();

}  // namespace vantorex
