#pragma once
// Component slot layouts: where each slot box of a hull is drawn on the ship
// screens, which group it belongs to, what it accepts, which side it faces
// and, for weapon slots, the firing point and the firing arc. A ship class
// names its layout by "Component Configuration Slots Name".
//
// The player's and the enemies' layout files share one set; one of them is
// loaded at a time.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/load_notes.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"
#include "foundation/value_lists.h"

namespace vantorex {

// Ship section codes of a slot.
inline constexpr std::uint8_t Ship_Section_Armor = 1;
inline constexpr std::uint8_t Ship_Section_Other = 2;

class TComp_Config_Class {
public:
    virtual ~TComp_Config_Class() = default;

    std::uint16_t ID = 0;  // the record number, equal to the position in the set
    std::string Layout_Name;

    // One entry per accepted slot, all of equal length; entry k is slot k (1-based).
    TWordList X_Positions;
    TWordList Y_Positions;
    std::vector<std::string> Group_Names;  // [k - 1] is slot k
    std::vector<std::string> Comp_Types_Allowed;
    std::vector<std::string> Comp_Type_Abbreviations;
    TbyteList Comp_Box_Color_Indexes;
    TbyteList Ship_Sections;  // Ship_Section_Armor or Ship_Section_Other
    TbyteList Ship_Side_Facings;
    TWordList Weapon_Firing_Points;  // 0: not a weapon slot
    TWordList Weapon_Arc_Starts;     // tenths of a degree
    TWordList Weapon_Arc_Ends;       // tenths of a degree

    int Slot_Count() const { return X_Positions.Count(); }
};

// Reads every record of a layout file into the set it is given: record n is
// the layout with ID n at position n.
class TComp_Config_Class_Data_File_Loader : public TData_File_Loader {
public:
    TComp_Config_Class_Data_File_Loader(std::string file_name, TDefinition_Set<TComp_Config_Class>& layouts)
        : TData_File_Loader(std::move(file_name)), layouts_(layouts) {}

    // Slots left out for want of a group name: the content may mean it, but
    // the checker points each one out.
    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override { notes_.Clear(); }
    void Process_Record(int record_number) override;

private:
    TDefinition_Set<TComp_Config_Class>& layouts_;
    TLoad_Notes notes_;
};

// The game's layouts.
extern TDefinition_Set<TComp_Config_Class> Comp_Config_Classes;

// Loads the layout file (full path) into Comp_Config_Classes, replacing what
// was there. Asking again for the file last loaded cleanly does nothing and
// answers true; a load with errors shows them under "Component Configuration
// Slots Class Data File Errors: " and answers false, and the next call reads
// the file again.
bool Load_Comp_Config_Classes(const std::string& file_name,
                              const std::function<void(const std::string&)>& warning_log = {});

// Frees every layout and forgets which file was loaded.
void Clear_Comp_Config_Classes();

// The first layout whose Layout Name equals the name in any letter case; nullptr when none.
TComp_Config_Class* Find_Comp_Config_Class_By_Name(const TDefinition_Set<TComp_Config_Class>& layouts,
                                                   std::string_view layout_name);
// The last such layout: a ship class built from a layout file that names one
// layout twice takes the later one.
TComp_Config_Class* Find_Last_Comp_Config_Class_By_Name(const TDefinition_Set<TComp_Config_Class>& layouts,
                                                        std::string_view layout_name);

}  // namespace vantorex
