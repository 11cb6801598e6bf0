// Campaign checker rules for enemies: enemy class → hull (exact letter case),
// AI script names, carried-component tables, the components the classes and
// races name, and the enemy groups and appearance groups that name classes.

#include <string>

#include "app/checker/campaign_check.h"
#include "foundation/text.h"

namespace vantorex::tools {

using N = TCampaign_File_Names;

// A linear scan over every component class that compares names in any letter case; an empty class
// list gives false for any name.
bool Component_Class_Exists(const Campaign_Contents& c, std::string_view class_name) {
    for (int i = 1; i <= c.Components.Classes.Count(); ++i)
        if (const auto* component = c.Components.Classes.Get(i); component && Same_Text(component->Class_Name, class_name))
            return true;
    return false;
}

// Enemy_Class_Exists and Enemy_Group_Exists follow the same scan with the same case-blind
// comparison.
bool Enemy_Class_Exists(const Campaign_Contents& c, std::string_view name) {
    for (int i = 1; i <= c.Enemies.Classes.Count(); ++i)
        if (const auto* enemy = c.Enemies.Classes.Get(i); enemy && Same_Text(enemy->Name, name)) return true;
    return false;
}

bool Enemy_Group_Exists(const Campaign_Contents& c, std::string_view name) {
    for (int i = 1; i <= c.Enemy_Groups.Count(); ++i)
        if (const auto* group = c.Enemy_Groups.Get(i); group && Same_Text(group->Group_Name, name)) return true;
    return false;
}

// The line and the field name both come from Value_Line: it finds the first field of the record
// holding exactly the name, and returns the name as written, so the finding names the real field,
// e.g. "Comp Carried 3 Class".
void Add_Name_Finding(Campaign_Check_Report& report, const Campaign_File& file, int record, std::string_view name,
                      std::string_view fallback_field, std::string message, bool is_error,
                      std::string_view field_prefix) {
    std::string field;
    const int line = file.Lines.Value_Line(record, name, field, field_prefix);
    // No field holds an empty name: the field is missing (an entry past its
    // count), which its load has reported at the count already.
    if (name.empty() && field.empty()) return;
    // When no field holds the name, the line is the record's first line and the caller's fallback
    // field names it.
    if (field.empty()) field = std::string(fallback_field);
    if (is_error)
        report.Add_Error(file.Path, line, field, std::move(message));
    else
        report.Add_Warning(file.Path, line, field, std::move(message));
}

namespace {

// Find_AI_Type gives 0 when no AI type of that exact name exists, and the comparison treats any
// other result as found.
bool AI_Type_Exists(const Campaign_Contents& c, std::string_view name) {
    return c.AI_Script.Find_AI_Type(name) != 0;  // the game looks AI types up exactly
}

bool Carried_Table_Exists(const Campaign_Contents& c, std::string_view name) {
    for (int i = 1; i <= c.Carried_Tables.Count(); ++i)
        if (const auto* table = c.Carried_Tables.Get(i); table && Same_Text(table->Ship_Grouping_Name, name))
            return true;
    return false;
}

// Nothing is reported when the components file was not found; otherwise every component name would
// be reported missing on top of the missing file.
void Check_Component_Name(const Campaign_Contents& c, Campaign_Check_Report& report, const Campaign_File& file,
                          int record, const std::string& class_name, std::string_view fallback_field,
                          const std::string& owner, std::string_view field_prefix = {}) {
    const Campaign_File& components = c.File(&N::Components_Filename);
    if (class_name.empty() || !components.Found || Component_Class_Exists(c, class_name)) return;
    Add_Name_Finding(report, file, record, class_name, fallback_field,
                     owner + ": no component class \"" + class_name + "\" in " + components.Name, true, field_prefix);
}

// Shield generators, armor and reactors of a race are class words: the
// outfitting takes a class whose Class Name holds the word.
void Check_Component_Word(const Campaign_Contents& c, Campaign_Check_Report& report, const Campaign_File& file,
                          const std::string& word, const std::string& owner, const std::string& field_prefix) {
    // The match is a case-blind substring test: the word "shield" is satisfied by a class named
    // "Heavy Shield Mk2". The first class holding it stops the scan.
    const Campaign_File& components = c.File(&N::Components_Filename);
    if (word.empty() || !components.Found) return;
    const std::string lower = Lower_Case(word);
    for (int i = 1; i <= c.Components.Classes.Count(); ++i)
        if (const auto* component = c.Components.Classes.Get(i);
            component && Lower_Case(component->Class_Name).find(lower) != std::string::npos)
            return;
    // Race words live in the settings record, record 1. The prefix (e.g. "Race 2 ") lets
    // Value_Line find the field among the race's long numbered lists.
    Add_Name_Finding(report, file, 1, word, "General Enemy Info",
                     owner + ": no component class whose Class Name holds \"" + word + "\" in " + components.Name, true,
                     field_prefix);
}

// Checks each enemy class against the hull, AI type, carried-table and component files, then the
// settings record. Each check is skipped when the file it looks in was not found.
void Check_Enemy_Classes(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& file = c.File(&N::Master_Enemies_Filename);
    const Campaign_File& hulls = c.File(&N::Purchase_Ships_Enemy_Filename);
    const Campaign_File& ai_script = c.File(&N::AI_Script);
    const Campaign_File& carried = c.File(&N::Master_Enemy_Random_Comps_Carried_Filename);
    if (!file.Found) return;
    for (int id = 1; id <= c.Enemies.Classes.Count(); ++id) {
        const TEnemy_Class* enemy = c.Enemies.Classes.Get(id);
        if (enemy == nullptr) continue;
        // Class id 1 is therefore record 2, and every line below is read from that record.
        const int record = id + 1;  // record 1 is the settings record
        const std::string who = "enemy class \"" + enemy->Name + "\"";

        // The hull lookup is exact in letter case. A case-blind scan afterwards turns a near miss
        // into a hint; if several hulls match, the last one found is named.
        if (hulls.Found && Find_Enemy_Purchase_Ship_Class(*enemy, c.Enemy_Hulls) == nullptr) {
            std::string hint;
            for (int h = 1; h <= c.Enemy_Hulls.Count(); ++h)
                if (const auto* hull = c.Enemy_Hulls.Get(h);
                    hull && Same_Text(hull->Ship_Class_Name, enemy->Enemy_Ship_Purchase_Class_Name))
                    hint = " (\"" + hull->Ship_Class_Name + "\" differs in letter case; hulls are looked up exactly)";
            report.Add_Error(
                file.Path, file.Line(record, "Enemy Ship Purchase Class Name"), "Enemy Ship Purchase Class Name",
                who + ": no hull \"" + enemy->Enemy_Ship_Purchase_Class_Name + "\" in " + hulls.Name + hint);
        }

        if (ai_script.Found) {
            for (const auto& [field, name] :
                 {std::pair<const char*, const std::string*>{"AI Script Name Outside Response Range",
                                                             &enemy->AI_Script_Name_Outside_Response_Range},
                  {"AI Script Name Within Range", &enemy->AI_Script_Name_Within_Range}}) {
                // A blank AI script field is only a warning; a named type that the script lacks is
                // an error.
                if (name->empty())
                    report.Add_Warning(file.Path, file.Line(record, field), field,
                                       who + ": names no AI type");
                else if (!AI_Type_Exists(c, *name))
                    report.Add_Error(file.Path, file.Line(record, field), field,
                                     who + ": no AI type \"" + *name + "\" in " + ai_script.Name);
            }
        }

        // An empty grouping name means the class asks for no carried table, so only named tables
        // are looked up.
        if (!enemy->Comps_Carried_Grouping_Name.empty() && carried.Found &&
            !Carried_Table_Exists(c, enemy->Comps_Carried_Grouping_Name))
            report.Add_Error(file.Path, file.Line(record, "Comps Carried Grouping Name"), "Comps Carried Grouping Name",
                             who + ": no carried-components table \"" + enemy->Comps_Carried_Grouping_Name + "\" in " +
                                 carried.Name);

        // Entry i (0-based) falls back to field "Comp Carried i+1 Class" when no field holds the
        // name.
        for (std::size_t i = 0; i < enemy->Components_Carried.size(); ++i)
            Check_Component_Name(c, report, file, record, enemy->Components_Carried[i].Class,
                                 "Comp Carried " + std::to_string(i + 1) + " Class", who);
        for (std::size_t i = 0; i < enemy->Components_For_Use.size(); ++i)
            Check_Component_Name(c, report, file, record, enemy->Components_For_Use[i].Class,
                                 "Comp For Use " + std::to_string(i + 1) + " Class", who);
    }

    // The settings record: the components every ship must have and the races'
    // outfitting tables.
    const auto check_list = [&](const std::vector<std::string>& names, const std::string& owner,
                                const std::string& prefix) {
        // Every list of the settings record is checked at record 1 with "General Enemy Info" as
        // the fallback field; the prefix narrows which fields Value_Line searches.
        for (const auto& name : names)
            Check_Component_Name(c, report, file, 1, name, "General Enemy Info", owner, prefix);
    };
    check_list(c.Enemies.Must_Have_Ship_Components.Classes, "must-have ship components", "Must Have Ship");
    check_list(c.Enemies.Must_Have_Fighter_Components.Classes, "must-have fighter components", "Must Have Fighter");
    check_list(c.Enemies.Must_Have_Satellite_Components.Classes, "must-have satellite components",
               "Must Have Satellite");
    // Race index r maps to field prefix "Race r+1 ", so Races[0] is searched under "Race 1 ".
    for (std::size_t r = 0; r < c.Enemies.Races.size(); ++r) {
        const auto& race = c.Enemies.Races[r];
        const std::string owner = "race \"" + race.Name + "\"";
        const std::string prefix = "Race " + std::to_string(r + 1) + " ";
        for (const auto& category : race.Weapon_Categories) check_list(category.Comp_Classes, owner, prefix);
        check_list(race.Engines.Classes, owner, prefix);
        // Shield generators, armor and reactors go through the substring test; the race's other
        // lists need an exact class name, in any letter case.
        for (const auto* words : {&race.Shield_Generators.Classes, &race.Armor.Classes, &race.Reactors.Classes})
            for (const auto& word : *words) Check_Component_Word(c, report, file, word, owner, prefix);
        check_list(race.Class_Wanted_Components.Classes, owner, prefix);
        check_list(race.Wanted_Components.Classes, owner, prefix);
        check_list(race.Cargo_Components.Names, owner, prefix);
    }
}

// Carried table id n is record n here, with no settings record in front as in the enemy file.
void Check_Carried_Tables(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& file = c.File(&N::Master_Enemy_Random_Comps_Carried_Filename);
    if (!file.Found) return;
    for (int id = 1; id <= c.Carried_Tables.Count(); ++id) {
        const auto* table = c.Carried_Tables.Get(id);
        if (table == nullptr) continue;
        // Every possible component class of every section is checked; the fallback field is the
        // table's own name field.
        for (int s = 1; s <= table->Sections.Count(); ++s)
            if (const auto* section = table->Sections.Get(s))
                for (const auto& name : section->Possible_Component_Classes)
                    Check_Component_Name(c, report, file, id, name, "Ship Grouping Name",
                                         "carried-components table \"" + table->Ship_Grouping_Name + "\"");
    }
}

void Check_Groups(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const Campaign_File& enemies = c.File(&N::Master_Enemies_Filename);
    const Campaign_File& groups = c.File(&N::Master_Enemy_Groups_Filename);
    const Campaign_File& appearances = c.File(&N::Master_Enemy_Appearance_Filename);
    // Group members are checked only when both the groups file and the enemies file were found.
    if (groups.Found && enemies.Found)
        for (int id = 1; id <= c.Enemy_Groups.Count(); ++id) {
            const auto* group = c.Enemy_Groups.Get(id);
            if (group == nullptr) continue;
            // Member m falls back to field "Group Enemy m Class Name" when no field holds its
            // name.
            for (int m = 1; m <= group->Group_Enemies.Count(); ++m)
                if (const auto* member = group->Group_Enemies.Get(m); member && !Enemy_Class_Exists(c, member->Class_Name))
                    Add_Name_Finding(report, groups, id, member->Class_Name,
                                     "Group Enemy " + std::to_string(m) + " Class Name",
                                     "enemy group \"" + group->Group_Name + "\": no enemy class \"" +
                                         member->Class_Name + "\" in " + enemies.Name);
        }

    if (!appearances.Found) return;
    for (int id = 1; id <= c.Appearance_Groups.Count(); ++id) {
        const auto* group = c.Appearance_Groups.Get(id);
        if (group == nullptr) continue;
        // As in the enemy file, appearance group id n is record n + 1.
        const int record = id + 1;  // record 1 holds the settings
        const std::string who = "appearance group \"" + group->Appearance_Group_Name + "\"";
        // The flag picks which set a name must exist in: enemy classes for ship entries, enemy
        // groups for group entries.
        const auto check = [&](const TDefinition_Set<TCampaign_Enemy_Appearance_Group_Enemy>& entries, bool ships) {
            for (int e = 1; e <= entries.Count(); ++e) {
                const auto* entry = entries.Get(e);
                if (entry == nullptr) continue;
                // An entry's own name and each of its variations are checked alike; blank ones are
                // skipped.
                std::vector<std::string> names{entry->Name};
                names.insert(names.end(), entry->Variations.begin(), entry->Variations.end());
                for (const auto& name : names) {
                    if (name.empty()) continue;
                    if (ships && enemies.Found && !Enemy_Class_Exists(c, name))
                        Add_Name_Finding(report, appearances, record, name, "Appearance Group Name",
                                         who + ": no enemy class \"" + name + "\" in " + enemies.Name);
                    if (!ships && groups.Found && !Enemy_Group_Exists(c, name))
                        Add_Name_Finding(report, appearances, record, name, "Appearance Group Name",
                                         who + ": no enemy group \"" + name + "\" in " + groups.Name);
                }
            }
        };
        // Ship entries are checked before group entries, so within one group their findings come
        // first.
        check(group->Possible_Enemy_Ships, true);
        check(group->Possible_Enemy_Groups, false);
    }
}

}  // namespace

// The three families run in this fixed order; each skips on its own whatever file it cannot check.
void Check_Enemy_References(const Campaign_Contents& c, Campaign_Check_Report& report) {
    Check_Enemy_Classes(c, report);
    Check_Carried_Tables(c, report);
    Check_Groups(c, report);
}

}  // namespace vantorex::tools
