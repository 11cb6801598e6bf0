// Campaign checker rules for ships: hull → slot layout → mesh class, the
// firing points a layout uses, components → mesh class, starting components
// and the slot vocabulary the ship screens and statistics rely on.

#include <algorithm>
#include <array>
#include <string>

#include "app/checker/campaign_check.h"
#include "foundation/text.h"

namespace vantorex::tools {

using N = TCampaign_File_Names;

namespace {

// Slot kinds ("Comp Type Allowed") the game itself tests for: the ship
// screens' filters, the engine count of the statistics, enemy outfitting
// (reactors go to "inner hull", else "outer hull" slots).
constexpr std::array<std::string_view, 8> Slot_Kinds = {"armor",          "engine",         "shield",
                                                        "weapon (light)", "weapon (heavy)", "hull",
                                                        "inner hull",     "outer hull"};

// Lower-cases both sides and searches for the part anywhere in the text, so "Weapon (Light)" holds
// "weapon"; an empty part always matches, since find of an empty string returns 0.
bool Contains_Lower(std::string_view text, std::string_view part) {
    return Lower_Case(text).find(Lower_Case(part)) != std::string::npos;
}

// The last layout whose name equals the name in any letter case.
const TComp_Config_Class* Find_Layout(const TDefinition_Set<TComp_Config_Class>& layouts, std::string_view name) {
    // The loop does not stop at a match: if records 2 and 5 both match, record 5 is returned. With
    // no match, or an empty set, the result stays nullptr. Records are read from 1 to Count(), and
    // null entries are skipped.
    const TComp_Config_Class* found = nullptr;
    for (int i = 1; i <= layouts.Count(); ++i)
        if (const auto* layout = layouts.Get(i); layout && Same_Text(layout->Layout_Name, name)) found = layout;
    return found;
}

// Records are 1-based, null entries are skipped, names are compared with Same_Text, and the scan
// returns on the first match.
bool Component_Exists(const TComp_Class_List& components, std::string_view class_name) {
    for (int i = 1; i <= components.Classes.Count(); ++i)
        if (const auto* c = components.Classes.Get(i); c && Same_Text(c->Class_Name, class_name)) return true;
    return false;
}

// Builds a suffix for a "no mesh class" message. It is non-empty only when some mesh class matches
// the name with Same_Text, so the message can say that only letter case differs. With no such
// class it returns an empty string, and the caller's message is left unchanged.
std::string Case_Hint(const TClass_XFile_List& meshes, std::string_view name) {
    for (int i = 1; i <= meshes.Count(); ++i)
        if (const auto* mesh = Get_XFile_Class(meshes, i); mesh && Same_Text(mesh->Name, name))
            return " (\"" + mesh->Name + "\" differs in letter case; mesh classes are looked up exactly)";
    return {};
}

// Ties one hull set to the file it came from and to the layout set and file its hulls name. The
// members are references, so the value is built for a single Check_Hulls call and must not outlive
// the Campaign_Contents.
struct Hull_File {
    const Campaign_File& File;
    const TShip_Class_Set& Hulls;
    const Campaign_File& Layouts_File;
    const TDefinition_Set<TComp_Config_Class>& Layouts;
};

// For each hull it checks the mesh class, the slot layout, the firing points the layout uses
// against the mesh, and each starting component and its location. A missing reference is reported
// only when the file that would define it was found, so an absent file does not produce one error
// per hull.
void Check_Hulls(const Campaign_Contents& c, const Hull_File& set, Campaign_Check_Report& report) {
    const Campaign_File& meshes = c.File(&N::Master_Space_Objects_XFile_Filename);
    const Campaign_File& components = c.File(&N::Components_Filename);
    // Without the hull file there are no records to point findings at.
    if (!set.File.Found) return;
    // Hull ids start at 1 and double as record numbers for File.Line, so each finding points at
    // that hull's record.
    for (int id = 1; id <= set.Hulls.Count(); ++id) {
        const TClass_Starting_Player_Ship* hull = set.Hulls.Get(id);
        if (hull == nullptr) continue;
        const std::string& file = set.File.Path;
        const std::string hull_text = "hull \"" + hull->Ship_Class_Name + "\"";

        // A null mesh is kept as it is: it reports the missing class here, and it also skips the
        // firing point check below.
        const TClass_XFile* mesh = Find_XFile_Class_By_Name(c.Mesh_Classes, hull->Space_Object_XFile_Name);
        if (mesh == nullptr && meshes.Found)
            report.Add_Error(file, set.File.Line(id, "Space Object XFile Name"), "Space Object XFile Name",
                             hull_text + ": no mesh class \"" + hull->Space_Object_XFile_Name + "\" in " + meshes.Name +
                                 Case_Hint(c.Mesh_Classes, hull->Space_Object_XFile_Name));

        // Uses Find_Layout, so the name matches in any letter case and a duplicated layout name
        // resolves to the later record.
        const TComp_Config_Class* layout = Find_Layout(set.Layouts, hull->Component_Configuration_Slots_Name);
        if (layout == nullptr) {
            if (set.Layouts_File.Found)
                report.Add_Error(file, set.File.Line(id, "Component Configuration Slots Name"),
                                 "Component Configuration Slots Name",
                                 hull_text + ": no slot layout \"" + hull->Component_Configuration_Slots_Name +
                                     "\" in " + set.Layouts_File.Name);
        } else if (mesh != nullptr) {
            // Takes the highest firing point number any slot of the layout uses, starting from 0,
            // so a layout without firing points always passes. For example, points {0, 3, 2} give
            // 3, and a mesh class with 2 firing points is then reported.
            int highest = 0;
            for (int k = 1; k <= layout->Weapon_Firing_Points.Count(); ++k)
                highest = std::max<int>(highest, layout->Weapon_Firing_Points.Get_Item(k));
            if (highest > mesh->Number_Of_Firing_Points)
                report.Add_Error(file, set.File.Line(id, "Component Configuration Slots Name"),
                                 "Component Configuration Slots Name",
                                 hull_text + ": layout \"" + layout->Layout_Name + "\" uses firing point " +
                                     std::to_string(highest) + " but mesh class \"" + mesh->Name + "\" has " +
                                     std::to_string(mesh->Number_Of_Firing_Points));
        }

        // Starting components go into the first empty slot whose kind equals
        // the location exactly.
        for (int k = 0; k < hull->Starting_Slot_Count(); ++k) {
            // The name and location arrays are 0-based. The field prefix uses k + 1 to match
            // "Config Slot 1 ..." in the file.
            const std::string& class_name = hull->Starting_Component_Class_Names[static_cast<std::size_t>(k)];
            const std::string& location = hull->Starting_Component_Locations[static_cast<std::size_t>(k)];
            const std::string prefix = "Config Slot " + std::to_string(k + 1);
            // Same_Text is used here, so a component class name that differs only in letter case
            // is accepted.
            if (components.Found && !Component_Exists(c.Components, class_name))
                report.Add_Error(file, set.File.Line(id, prefix + " Component Class Name"),
                                 prefix + " Component Class Name",
                                 hull_text + ": no component class \"" + class_name + "\" in " + components.Name);
            // std::find compares whole strings with case, so a location "Engine" fails against a
            // slot kind "engine".
            if (layout != nullptr &&
                std::find(layout->Comp_Types_Allowed.begin(), layout->Comp_Types_Allowed.end(), location) ==
                    layout->Comp_Types_Allowed.end())
                report.Add_Error(file, set.File.Line(id, prefix + " Location"), prefix + " Location",
                                 hull_text + ": layout \"" + layout->Layout_Name + "\" has no slot of kind \"" +
                                     location + "\" (the component is never installed)");
        }
    }
}

// Needs both the components and the mesh files. A component with no "Space Object XFile Name" is
// skipped, and only components naming an unknown model are reported.
void Check_Components(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& components = c.File(&N::Components_Filename);
    const Campaign_File& meshes = c.File(&N::Master_Space_Objects_XFile_Filename);
    if (!components.Found || !meshes.Found) return;
    for (int id = 1; id <= c.Components.Classes.Count(); ++id) {
        const TComp_Class* component = c.Components.Classes.Get(id);
        // Unlike the hull and layout checks, the line here is looked up with record id + 1.
        if (component == nullptr || component->Space_Object_XFile_Name.empty()) continue;
        // A component is drawn from the mesh classes or, carried and laid, from
        // the model presets.
        if (Find_XFile_Class_By_Name(c.Mesh_Classes, component->Space_Object_XFile_Name) == nullptr &&
            Find_XFile_Class_By_Name(c.Preset_Classes, component->Space_Object_XFile_Name) == nullptr)
            report.Add_Error(
                components.Path, components.Line(id + 1, "Space Object XFile Name"), "Space Object XFile Name",
                "component \"" + component->Name + "\": no mesh class \"" + component->Space_Object_XFile_Name +
                    "\" in " + meshes.Name + " or " + c.File(&N::Preset_XFiles_Filename).Name +
                    Case_Hint(c.Mesh_Classes, component->Space_Object_XFile_Name));
    }
}

// Slot kinds: the statistics count engines by "engine" in the kind, weapons
// get a bank only in a kind holding "weapon", and a component goes only
// where its "Placement Locations" name the kind.
void Check_Slot_Vocabulary(const Campaign_Contents& c, const Campaign_File& file,
                           const TDefinition_Set<TComp_Config_Class>& layouts, Campaign_Check_Report& report) {
    const Campaign_File& components = c.File(&N::Components_Filename);
    // Without the layout file there are no records to attach warnings to.
    if (!file.Found) return;
    for (int id = 1; id <= layouts.Count(); ++id) {
        const TComp_Config_Class* layout = layouts.Get(id);
        if (layout == nullptr) continue;
        // Slots are numbered from 1. Comp_Types_Allowed is indexed at k - 1, while
        // Weapon_Firing_Points.Get_Item takes k itself.
        for (int k = 1; k <= layout->Slot_Count(); ++k) {
            const std::string& kind = layout->Comp_Types_Allowed[static_cast<std::size_t>(k - 1)];
            const std::string field = "Slot " + std::to_string(k) + " Comp Type Allowed";
            const std::string slot_text = "layout \"" + layout->Layout_Name + "\" slot " + std::to_string(k);
            // The comparison is exact and case-sensitive, so "Armor" is warned about even though
            // "armor" is listed.
            if (std::find(Slot_Kinds.begin(), Slot_Kinds.end(), kind) == Slot_Kinds.end())
                report.Add_Warning(file.Path, file.Line(id, field), field,
                                   slot_text + ": kind \"" + kind +
                                       "\" is none of \"armor\", \"engine\", \"shield\", \"weapon (light)\", "
                                       "\"weapon (heavy)\", \"hull\", \"inner hull\", \"outer hull\"");
            // A firing point number above 0 counts as a firing point. The kind is searched for
            // "weapon" in any case, so "Weapon (Heavy)" passes and "hull" is warned about.
            if (layout->Weapon_Firing_Points.Get_Item(k) > 0 && !Contains_Lower(kind, "weapon"))
                report.Add_Warning(file.Path, file.Line(id, field), field,
                                   slot_text + " has a firing point but its kind \"" + kind +
                                       "\" holds no \"weapon\": a weapon there never fires");
            // Without the components file, the placement warning would fire for every slot.
            if (!components.Found) continue;
            bool placeable = false;
            // Stops at the first component that can be placed. The test is a case-insensitive
            // substring search, so Placement Locations "inner hull, engine" also counts as naming
            // kind "hull".
            for (int i = 1; i <= c.Components.Classes.Count() && !placeable; ++i)
                if (const auto* component = c.Components.Classes.Get(i))
                    placeable = Contains_Lower(component->Placement_Locations, kind);
            if (!placeable)
                report.Add_Warning(file.Path, file.Line(id, field), field,
                                   slot_text + ": no component's \"Placement Locations\" in " + components.Name +
                                       " names \"" + kind + "\"");
        }
    }
}

}  // namespace

// Checks starting hulls, player purchase hulls and enemy hulls against their layouts, then
// component models, then the slot kinds of the player and enemy layouts. Starting and purchased
// player hulls both use the player layouts.
void Check_Ship_References(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& starting_hulls = c.File(&N::Starting_Player_Ships_Filename);
    const Campaign_File& player_hulls = c.File(&N::Purchase_Ships_Player_Filename);
    const Campaign_File& player_layouts = c.File(&N::Component_Configuration_Slots_Player_Filename);
    const Campaign_File& enemy_layouts = c.File(&N::Component_Configuration_Slots_Enemy_Filename);
    Check_Hulls(c, {starting_hulls, c.Starting_Hulls, player_layouts, c.Player_Layouts}, report);
    // When both names resolve to one path, a second pass would only repeat every finding for the
    // same file.
    if (player_hulls.Path != starting_hulls.Path)
        Check_Hulls(c, {player_hulls, c.Player_Hulls, player_layouts, c.Player_Layouts}, report);
    Check_Hulls(c, {c.File(&N::Purchase_Ships_Enemy_Filename), c.Enemy_Hulls, enemy_layouts, c.Enemy_Layouts}, report);
    Check_Components(c, report);
    Check_Slot_Vocabulary(c, player_layouts, c.Player_Layouts, report);
    // The same guard applies here: one shared layout file is checked once.
    if (enemy_layouts.Path != player_layouts.Path) Check_Slot_Vocabulary(c, enemy_layouts, c.Enemy_Layouts, report);
}

}  // namespace vantorex::tools
