/*
 * Loads component layouts. Each record becomes one TComp_Config_Class at the position of its
 * record number. It holds parallel per-slot lists: screen positions, group names, allowed
 * component types and abbreviations, box colours, ship section, side facing, firing point and
 * weapon arc. Load_Comp_Config_Classes fills the global Comp_Config_Classes and skips the reload
 * when that file name was last loaded cleanly. Layouts are found by name, either through the set's
 * own look-up or through a backward scan that returns the last match.
 */
#include "database/comp_config_class.h"

#include <memory>

#include "database/stored_ranges.h"
#include "foundation/error_reports.h"
#include "foundation/text.h"

namespace vantorex {

TDefinition_Set<TComp_Config_Class> Comp_Config_Classes;

namespace {

// The file whose clean load Comp_Config_Classes holds; empty when none does.
std::string Loaded_File_Name;

}  // namespace

void TComp_Config_Class_Data_File_Loader::Process_Record(int record_number) {
    // The layout takes its place first, so position n stays layout n even
    // when fields are missing.
    auto owned = std::make_unique<TComp_Config_Class>();
    owned->ID = Word_ID(record_number);
    // Place hands back the stored layout, so each field below is written straight into the set.
    TComp_Config_Class& layout = layouts_.Place(record_number, std::move(owned));

    Get_String("Layout Name", layout.Layout_Name);

    Set_Record_Name(layout.Layout_Name);

    std::uint16_t slot_count = 0;
    Get_Word("Number Of Slots", slot_count);

    for (int i = 1; i <= slot_count; ++i) {
        const std::string prefix = "Slot " + std::to_string(i);
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        Get_Word(prefix + " Xpos", x);
        Get_Word(prefix + " Ypos", y);
        std::string group;
        std::string allowed;
        std::string abbreviation;
        Get_String(prefix + " Group Name", group);
        Get_String(prefix + " Comp Type Allowed", allowed);
        Get_String(prefix + " Comp Type Abbreviation", abbreviation);
        std::uint8_t box_color = 0;
        Get_Byte(prefix + " Comp Box Color Index", box_color);
        std::string section;
        Get_String(prefix + " Ship Section", section);
        std::uint8_t facing = 0;
        Get_Byte(prefix + " Ship Side Facing", facing);
        std::uint16_t firing_point = 0;
        Get_Word(prefix + " Weapon Firing Point", firing_point);
        std::uint16_t arc_start = 0;
        std::uint16_t arc_end = 0;
        // Arcs are read only for slots with a firing point; other slots keep a 0 to 0 arc.
        if (firing_point != 0) {
            double degrees = 0.0;
            // Converted only when the read succeeds; a missing value leaves the arc at 0.
            if (Get_Float(prefix + " Weapon Arc Start", degrees)) arc_start = Degrees_To_Arc_Tenths(degrees);
            degrees = 0.0;
            if (Get_Float(prefix + " Weapon Arc End", degrees)) arc_end = Degrees_To_Arc_Tenths(degrees);
        }

        // The slot is dropped after all its fields are read. A layout's lists can then hold fewer
        // entries than Number Of Slots, and later slots move down: with slot 2 dropped, file slot
        // 3 becomes list entry 2.
        if (group.empty()) {
            notes_.Add(*this, prefix + " Group Name",
                       "slot " + std::to_string(i) + " has no group name and is left out");
            continue;
        }
        // Appended together, so the lists never fall out of step.
        layout.X_Positions.Add(x);
        layout.Y_Positions.Add(y);
        layout.Group_Names.push_back(std::move(group));
        layout.Comp_Types_Allowed.push_back(std::move(allowed));
        layout.Comp_Type_Abbreviations.push_back(std::move(abbreviation));
        layout.Comp_Box_Color_Indexes.Add(box_color);
        // Only text that Same_Text matches with "armor" gives Ship_Section_Armor; anything else,
        // empty text included, gives Ship_Section_Other.
        layout.Ship_Sections.Add(Same_Text(section, "armor") ? Ship_Section_Armor : Ship_Section_Other);
        layout.Ship_Side_Facings.Add(facing);
        layout.Weapon_Firing_Points.Add(firing_point);
        layout.Weapon_Arc_Starts.Add(arc_start);
        layout.Weapon_Arc_Ends.Add(arc_end);
    }
}

bool Load_Comp_Config_Classes(const std::string& file_name,
                              const std::function<void(const std::string&)>& warning_log) {
    // The name is compared exactly. An empty Loaded_File_Name means no clean load happened, so no
    // call is skipped then.
    if (!Loaded_File_Name.empty() && file_name == Loaded_File_Name) return true;
    // Forgotten until this load is known to be clean: a failed load must not
    // pass for a loaded file next time.
    Loaded_File_Name.clear();
    // Emptied before loading, so after a failed load the set holds only what this file gave before
    // its errors.
    Comp_Config_Classes.Clear();
    TComp_Config_Class_Data_File_Loader loader(file_name, Comp_Config_Classes);
    if (!Load_And_Report(loader, Error_Headers::Comp_Config_Class, warning_log)) return false;
    Loaded_File_Name = file_name;
    return true;
}

// Also forgets the loaded file, so the next load reads it again.
void Clear_Comp_Config_Classes() {
    Comp_Config_Classes.Clear();
    Loaded_File_Name.clear();
}

TComp_Config_Class* Find_Comp_Config_Class_By_Name(const TDefinition_Set<TComp_Config_Class>& layouts,
                                                   std::string_view layout_name) {
    // Returns the layout at whatever position Find_By_Name reports for the name.
    return layouts.Get(layouts.Find_By_Name(layout_name, [](const TComp_Config_Class& layout) -> const std::string& {
        return layout.Layout_Name;
    }));
}

TComp_Config_Class* Find_Last_Comp_Config_Class_By_Name(const TDefinition_Set<TComp_Config_Class>& layouts,
                                                        std::string_view layout_name) {
    // Scans from the highest position down and skips empty positions, so among duplicate names the
    // last one wins.
    for (int index = layouts.Count(); index >= 1; --index)
        if (TComp_Config_Class* layout = layouts.Get(index); layout && Same_Text(layout->Layout_Name, layout_name))
            return layout;
    return nullptr;
}

}  // namespace vantorex
