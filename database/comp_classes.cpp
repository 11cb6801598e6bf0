/*
 * Loads the components file into a TComp_Class_List and answers look-ups on it. A
 * TComp_Class_Data_File_Loader reads record 1 into the list's per-level settings. Each later
 * record goes into a local TComp_Class, and Add_Comp_Class_First_Free stores a copy of it in the
 * list. Load_Comp_Classes runs Load_Comp_Class_List on the global Comp_Class_List. It skips the
 * reload when the same file and weapon factor were last loaded without errors, which it tracks in
 * file-local state that Free_Comp_Class_List resets. Classes are found by ID, or by Class_Name
 * with a random pick among several matches.
 */
#include "database/comp_classes.h"

#include <limits>

#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"

namespace vantorex {

std::unique_ptr<TComp_Class_List> Comp_Class_List;

namespace {

// What Comp_Class_List holds after a load without errors; empty otherwise.
std::string Loaded_File_Name;
// Meaningful only while Loaded_File_Name is not empty.
double Loaded_Weapon_Scaling_Factor = 1.0;

constexpr int Settings_Record = 1;

}  // namespace

void TComp_Class_Data_File_Loader::Process_Record(int record_number) {
    if (record_number == Settings_Record) {
        Read_Settings();
        return;
    }
    // Built locally and copied into the list as the last step, so a class reaches the list only
    // after its effects and requirements are read as well.
    TComp_Class component;
    Get_String("Class Name", component.Class_Name);
    // Set right after the class name is read, so the fields read after it are attributed to this
    // class.
    Set_Record_Name(component.Class_Name);
    Get_String("Name", component.Name);
    Get_String("Description", component.Description);
    Get_String("Allowed Vehicle Types", component.Allowed_Vehicle_Types);
    Get_String("Space Object XFile Name", component.Space_Object_XFile_Name);
    Get_Word("Picture Bitmap Index", component.Picture_Bitmap_Index);
    Get_String("Placement Locations", component.Placement_Locations);
    Get_Byte("Default Repair Priority", component.Default_Repair_Priority);
    Get_Word("Tonnage Space Taken", component.Tonnage_Space_Taken);
    Get_Word("Tonnage Structure", component.Tonnage_Structure);
    Get_Word("Level Minimum", component.Level_Minimum);
    Get_Bool("Illegal Cargo", component.Illegal_Cargo);
    Get_Word("Event ID", component.Event_ID);
    Get_Integer("Base Credit Value", component.Base_Credit_Value);
    Get_String("Sound Filename", component.Sound_Filename);
    Get_Integer("Energy Consumption", component.Energy_Consumption);

    std::string weapon_type;
    Get_Field("Weapon Type", weapon_type, true);
    // The check is case-insensitive: "None" or "NONE" leaves Weapon_Type at 0, and so does an
    // unknown name, which is reported instead.
    if (Lower_Case(weapon_type) != "none") {
        if (const auto code = Weapon_Type_Names.Code_Of(weapon_type))
            component.Weapon_Type = static_cast<std::uint8_t>(*code);
        else
            Report_Unknown_Value(weapon_type, "Weapon Type");
    }
    // Weapon fields are read only for a recognised weapon type; other components keep their zero
    // defaults.
    if (component.Weapon_Type > 0) Read_Weapon(component);

    component.Effects.Load_Effect_List_From_Record("", *this);
    Load_Requirements_From_Record(component.Requirements, "", *this);
    // After Clear_Comp_Class_List the list has no empty positions, so in a fresh load each class
    // lands at count + 1 and the class of record 2 gets ID 1.
    Add_Comp_Class_First_Free(list_, component);
}

void TComp_Class_Data_File_Loader::Read_Settings() {
    Set_Record_Name("General Item Info");
    Get_Word("Comp Base Credit Value Mod Per Level Add Percent", list_.Comp_Base_Credit_Value_Mod_Per_Level_Add_Percent);
    Get_Word("Comp Energy Consumption Mod Per Level Add Percent",
             list_.Comp_Energy_Consumption_Mod_Per_Level_Add_Percent);
    Get_Word("Comp Base Credit Value Mod Per Level Add Amt", list_.Comp_Base_Credit_Value_Mod_Per_Level_Add_Amt);
    Get_Word("Comp Energy Consumption Mod Per Level Add Amt", list_.Comp_Energy_Consumption_Mod_Per_Level_Add_Amt);
}

void TComp_Class_Data_File_Loader::Read_Weapon(TComp_Class& component) {
    std::string targets;
    Get_Field("Weapon Target", targets, true);
    targets = Lower_Case(targets);
    // Starts at 1 because index 0 is unused. A category counts as a target when its lower-cased
    // name occurs anywhere in the lower-cased Weapon Target text, so one field can list several
    // categories with any separator.
    for (int category = 1; category < static_cast<int>(component.Weapon_Targets.size()); ++category)
        component.Weapon_Targets[static_cast<std::size_t>(category)] =
            targets.find(Lower_Case(Space_Object_Category_Names.Text(category))) != std::string::npos;

    Get_Float("Weapon Damage Point Blank", component.Weapon_Damage_Point_Blank);
    // Only point-blank damage and maximum range are scaled; the per-10-range decrease and
    // per-level increase stay as read. With a factor of 1.5, a point-blank damage of 20 becomes
    // 30.
    component.Weapon_Damage_Point_Blank *= weapon_scaling_factor_;
    Get_Float("Weapon Damage Dec Per 10 Rng", component.Weapon_Damage_Dec_Per_10_Rng);
    Get_Float("Weapon Damage Inc Per Level", component.Weapon_Damage_Inc_Per_Level);
    Get_Float("Weapon Damage Maximum Range", component.Weapon_Damage_Maximum_Range);
    component.Weapon_Damage_Maximum_Range *= weapon_scaling_factor_;

    std::string damage_type;
    Get_Field("Weapon Damage Type", damage_type, true);
    // No "none" value is accepted here: any name outside Damage_Type_Names is reported and
    // Weapon_Damage_Type stays 0.
    if (const auto code = Damage_Type_Names.Code_Of(damage_type))
        component.Weapon_Damage_Type = static_cast<std::uint8_t>(*code);
    else
        Report_Unknown_Value(damage_type, "Weapon Damage Type");

    Get_Integer("Weapon Reload Rate MS", component.Weapon_Reload_Rate_MS);
    Get_String("Weapon Display Effect Name", component.Weapon_Display_Effect_Name);
    Get_String("Weapon Explosion Effect Name", component.Weapon_Explosion_Effect_Name);
    Get_D3D_Color("Weapon Beam Burn Color", component.Weapon_Beam_Burn_Color);
    Get_Bool("Weapon Autofires", component.Weapon_Autofires);
    // The activation time is read only for mines; other weapons keep 0.
    if (component.Weapon_Type == static_cast<std::uint8_t>(Weapon_Type::Mine))
        Get_Float("Weapon Mine Activation Time (s)", component.Weapon_Mine_Activation_Time);
}

bool Load_Comp_Classes(const std::string& file_name, std::vector<std::string>* error_list,
                       double weapon_scaling_factor) {
    if (!Comp_Class_List) {
        Comp_Class_List = std::make_unique<TComp_Class_List>();
        // A newly created list holds nothing, so no file may count as loaded into it.
        Loaded_File_Name.clear();
    }
    // An empty Loaded_File_Name means no earlier load succeeded. The name and factor must both
    // match exactly, so a different spelling of the same path reloads.
    if (!Loaded_File_Name.empty() && file_name == Loaded_File_Name &&
        weapon_scaling_factor == Loaded_Weapon_Scaling_Factor) {
        if (error_list) error_list->clear();
        return true;
    }
    // Forgotten before loading, because Load_Comp_Class_List empties the list first; a failed load
    // then leaves nothing remembered.
    Loaded_File_Name.clear();
    if (!Load_Comp_Class_List(*Comp_Class_List, file_name, error_list, weapon_scaling_factor)) return false;
    Loaded_File_Name = file_name;
    Loaded_Weapon_Scaling_Factor = weapon_scaling_factor;
    return true;
}

bool Load_Comp_Class_List(TComp_Class_List& list, const std::string& file_name,
                          std::vector<std::string>* error_list, double weapon_scaling_factor) {
    Clear_Comp_Class_List(list);
    // Set even when the load then fails.
    list.File_Name = file_name;
    if (error_list) error_list->clear();
    TComp_Class_Data_File_Loader loader(file_name, list, weapon_scaling_factor);
    // Without a caller's list, Load_And_Report shows the errors. With one, the loader's error
    // lines are copied out, and success means no lines.
    if (!error_list) return Load_And_Report(loader, Error_Headers::Item_Class);
    loader.Load_File();
    *error_list = loader.Get_Error_List();
    return error_list->empty();
}

void Free_Comp_Class_List() {
    Comp_Class_List.reset();
    Loaded_File_Name.clear();
}

void Clear_Comp_Class_List(TComp_Class_List& list) { list.Classes.Clear(); }

TComp_Class* Get_Comp_Class(const TComp_Class_List& list, std::uint16_t id) { return list.Classes.Get(id); }

std::uint16_t Get_Comp_Class_Count(const TComp_Class_List& list) {
    // The narrowing fits as long as positions are added through Add_Comp_Class, which refuses any
    // past 65535.
    return static_cast<std::uint16_t>(list.Classes.Count());
}

std::uint16_t Add_Comp_Class(TComp_Class_List& list, const TComp_Class& component, std::uint16_t id) {
    // Computed as int so that count + 1 = 65536 is caught below before narrowing. With 12 classes
    // and ID 0, the copy goes to position 13.
    const int position = id == 0 ? list.Classes.Count() + 1 : id;
    // IDs are 16-bit wherever a class is referred to (saved games, instances).
    if (position > std::numeric_limits<std::uint16_t>::max())
        throw ERange_Error("Component class " + std::to_string(position) + " is past the last ID");
    auto copy = std::make_unique<TComp_Class>();
    Assign_Comp_Class(*copy, component);
    // The ID is set on the copy before it is stored, so a class in the list carries its own
    // position.
    copy->ID = static_cast<std::uint16_t>(position);
    list.Classes.Place(position, std::move(copy));
    return static_cast<std::uint16_t>(position);
}

std::uint16_t Add_Comp_Class_First_Free(TComp_Class_List& list, const TComp_Class& component) {
    // Scans positions 1 to count for an empty one. With classes at 1, 2 and 4 and position 3
    // empty, the copy gets ID 3; without a gap it is appended.
    for (int position = 1; position <= list.Classes.Count(); ++position)
        if (list.Classes.Get(position) == nullptr)
            return Add_Comp_Class(list, component, static_cast<std::uint16_t>(position));
    return Add_Comp_Class(list, component, 0);
}

void Assign_Comp_Class(TComp_Class& target, const TComp_Class& source) {
    if (&target != &source) target = source;
}

TComp_Class* Find_Comp_Class_By_Name(const TComp_Class_List& list, std::string_view name) {
    const auto matches =
        list.Classes.Find_All_By_Name(name, [](const TComp_Class& component) -> const std::string& {
            return component.Class_Name;
        });
    if (matches.empty()) return nullptr;
    // The pick runs from 1 to the number of matches and is turned into a 0-based index. With three
    // matches, a pick of 2 returns the second match.
    const int pick = Random_Range(1, static_cast<int>(matches.size()));
    return list.Classes.Get(matches[static_cast<std::size_t>(pick - 1)]);
}

double Get_Comp_Class_Energy_Per_Second(const TComp_Class& component) {
    // A reload rate of 0 or less gives 0 rather than dividing by it. A 500 ms reload with Energy
    // Consumption 4 gives 1000 / 500 * 4 = 8.
    if (component.Weapon_Reload_Rate_MS <= 0) return 0.0;
    return 1000.0 / component.Weapon_Reload_Rate_MS * component.Energy_Consumption;
}

bool Comp_Class_Allows_Vehicle_Type(const TComp_Class& component, int category) {
    const std::string_view name = Space_Object_Category_Names.Text(category);
    // An empty category name would be found in any text, so it is refused first.
    if (name.empty()) return false;
    return Lower_Case(component.Allowed_Vehicle_Types).find(Lower_Case(name)) != std::string::npos;
}

}  // namespace vantorex
