// Campaign checker rules for the places the player lands at: site Center IDs
// in lower case, every spacedock finding its store (and every store found by
// a spacedock), job templates offered at a job centre, restricted sites, the
// display texts the campaign names and the names jobs and stores use.

#include <string>

#include "app/checker/campaign_check.h"
#include "foundation/enumerations.h"
#include "foundation/text.h"

namespace vantorex::tools {

using N = TCampaign_File_Names;

namespace {

// One section of a site, flattened out so that site, stores, jobs and campaign checks can walk all
// Center IDs in one list.
struct Site_Section {
    int Site = 0;  // position (= record) in the sites file
    // Compared against Site_Type values cast to this width.
    std::uint8_t Type = 0;
    std::string Center_ID;
};

// Walks the sites in record order and adds one entry per section, skipping null sites. For
// example, site 3 with two sections yields {3, type 1, id 1} and {3, type 2, id 2}. Section_Types
// is 1-based, hence s + 1.
std::vector<Site_Section> Sections(const Campaign_Contents& c) {
    std::vector<Site_Section> sections;
    for (int id = 1; id <= c.Sites.Count(); ++id)
        if (const auto* site = c.Sites.Get(id))
            for (std::size_t s = 0; s < site->Section_Center_IDs.size(); ++s)
                sections.push_back({id, site->Section_Types.Get_Item(static_cast<int>(s) + 1),
                                    site->Section_Center_IDs[s]});
    return sections;
}

// The first pass goes from sections to stores, and the second from stores back to sections and to
// component classes.
void Check_Sites_And_Stores(const Campaign_Contents& c, const std::vector<Site_Section>& sections,
                            Campaign_Check_Report& report) {
    const Campaign_File& sites = c.File(&N::Sites_Filename);
    const Campaign_File& stores = c.File(&N::Stores_Filename);
    const Campaign_File& components = c.File(&N::Components_Filename);
    for (const auto& section : sections) {
        const std::string who = "site \"" + c.Sites.At(section.Site).Site_Name + "\"";
        // "Dock_A" differs from "dock_a", so it is reported, while an all-lower-case ID passes.
        if (section.Center_ID != Lower_Case(section.Center_ID))
            Add_Name_Finding(report, sites, section.Site, section.Center_ID, "Site Name",
                             who + ": Center ID \"" + section.Center_ID +
                                 "\" is not in lower case (the game looks it up lower-cased)");
        // Only spacedocks need a store, and store names can only be checked when the stores file
        // was read.
        if (section.Type != static_cast<std::uint8_t>(Site_Type::Spacedock) || !stores.Found) continue;
        // The store screen takes the last store whose name equals the
        // lower-cased Center ID exactly.
        bool found = false;
        // Matching ends at the first match, because only the existence of a store matters here.
        for (int s = 1; s <= c.Stores.Count() && !found; ++s)
            if (const auto* store = c.Stores.Get(s)) found = store->Store_Name == Lower_Case(section.Center_ID);
        if (!found)
            Add_Name_Finding(report, sites, section.Site, section.Center_ID, "Site Name",
                             who + ": spacedock \"" + section.Center_ID + "\" finds no store named \"" +
                                 Lower_Case(section.Center_ID) + "\" in " + stores.Name);
    }

    // The second pass reads store records, so it needs the stores file.
    if (!stores.Found) return;
    for (int id = 1; id <= c.Stores.Count(); ++id) {
        const TStore_Class* store = c.Stores.Get(id);
        if (store == nullptr) continue;
        const std::string who = "store \"" + store->Store_Name + "\"";
        const int line = stores.Line(id, "Store Name");
        // A name with any upper-case letter can never equal a lower-cased Center ID. The "no
        // spacedock" warning is therefore skipped for it, since the error already covers it.
        if (store->Store_Name != Lower_Case(store->Store_Name))
            report.Add_Error(stores.Path, line, "Store Name",
                             who + " is never found: spacedocks look stores up by their lower-cased Center ID");
        else if (sites.Found) {
            bool used = false;
            for (const auto& section : sections)
                used = used || (section.Type == static_cast<std::uint8_t>(Site_Type::Spacedock) &&
                                Lower_Case(section.Center_ID) == store->Store_Name);
            if (!used) report.Add_Warning(stores.Path, line, "Store Name", who + ": no spacedock names it");
        }
        // Each component a store lists is checked, but only once the components file was read.
        if (components.Found)
            for (const auto& name : store->Comp_Class_Names)
                if (!Component_Class_Exists(c, name))
                    Add_Name_Finding(report, stores, id, name, "Store Name",
                                     who + ": no component class \"" + name + "\" in " + components.Name);
    }
}

// Gathers the job centre sections, checks that each job is offered somewhere and that its
// parameters name known classes and groups, and finally reports job centres that no job reaches.
// It returns before anything else when the jobs file is absent.
void Check_Jobs(const Campaign_Contents& c, const std::vector<Site_Section>& sections, Campaign_Check_Report& report) {
    const Campaign_File& file = c.File(&N::Jobs_Filename);
    const Campaign_File& sites = c.File(&N::Sites_Filename);
    const Campaign_File& enemies = c.File(&N::Master_Enemies_Filename);
    const Campaign_File& groups = c.File(&N::Master_Enemy_Groups_Filename);
    if (!file.Found) return;
    std::vector<std::string> centres;  // lower-cased, as the job centre compares them
    // Points into `sections`, which this function only reads, so the pointers stay valid. Entries
    // are parallel to `centres` by index.
    std::vector<const Site_Section*> centre_sections;
    for (const auto& section : sections)
        if (section.Type == static_cast<std::uint8_t>(Site_Type::Job_Center)) {
            centres.push_back(Lower_Case(section.Center_ID));
            centre_sections.push_back(&section);
        }
    std::vector<bool> centre_used(centres.size(), false);

    for (int id = 1; id <= c.Jobs.Count(); ++id) {
        const TJob_Class* job = c.Jobs.Get(id);
        if (job == nullptr) continue;
        const std::string who = "job \"" + job->Job_Name + "\"";
        // A job centre offers the templates whose text holds its Center ID.
        const std::string present = Lower_Case(job->Job_Present_At_Site_Center_IDs);
        bool offered = false;
        // There is no break, so every centre found in the text is marked used, not just the first.
        for (std::size_t i = 0; i < centres.size(); ++i)
            if (!centres[i].empty() && present.find(centres[i]) != std::string::npos) {
                offered = true;
                centre_used[i] = true;
            }
        // Without the sites file `centres` is empty, and every job would be reported, hence the
        // guard.
        if (!offered && sites.Found)
            report.Add_Error(file.Path, file.Line(id, "Job Present At Site Center IDs"),
                             "Job Present At Site Center IDs",
                             who + ": \"" + job->Job_Present_At_Site_Center_IDs + "\" holds no job centre's Center ID");

        // Skips a whole list when its defining file is absent, and skips empty names within a
        // list. Each finding is attached to the job's record under the field "Job Name".
        const auto check = [&](const std::vector<std::string>& names, bool (*exists)(const Campaign_Contents&, std::string_view),
                               const Campaign_File& defining, const char* what) {
            if (!defining.Found) return;
            for (const auto& name : names)
                if (!name.empty() && !exists(c, name))
                    Add_Name_Finding(report, file, id, name, "Job Name",
                                     who + ": no " + what + " \"" + name + "\" in " + defining.Name);
        };
        // Parameters are 1-based. The first cast that succeeds decides which lists are checked,
        // and parameters of any other type are not checked.
        for (int p = 1; p <= job->Number_Of_Job_Parameters; ++p) {
            const TJob_Class_Parameter* parameter = job->Parameter(p);
            if (const auto* component = dynamic_cast<const TJob_Class_Parameter_Component*>(parameter))
                check(component->Component_Class_Names, Component_Class_Exists, c.File(&N::Components_Filename),
                      "component class");
            else if (const auto* ship = dynamic_cast<const TJob_Class_Parameter_Ship*>(parameter)) {
                check(ship->Specific_Enemy_Class_Names, Enemy_Class_Exists, enemies, "enemy class");
                check(ship->Specific_Enemy_Groups, Enemy_Group_Exists, groups, "enemy group");
            } else if (const auto* captain = dynamic_cast<const TJob_Class_Parameter_Ship_With_Captain*>(parameter)) {
                check(captain->Specific_Enemy_Class_Names, Enemy_Class_Exists, enemies, "enemy class");
                check(captain->Specific_Enemy_Groups, Enemy_Group_Exists, groups, "enemy group");
            } else if (const auto* many = dynamic_cast<const TJob_Class_Parameter_Ship_Groups*>(parameter)) {
                check(many->Specific_Enemy_Groups, Enemy_Group_Exists, groups, "enemy group");
            }
        }
    }
    // This runs after all jobs, since a centre is known to be unused only once every template has
    // been matched.
    for (std::size_t i = 0; i < centres.size(); ++i)
        if (!centre_used[i])
            Add_Name_Finding(report, sites, centre_sections[i]->Site, centre_sections[i]->Center_ID, "Site Name",
                             "job centre \"" + centre_sections[i]->Center_ID + "\": no job template is offered there",
                             false);
}

// Checks that the intro and conclusion texts exist, and that each restricted site has a known kind
// and a Center ID some section uses. All findings point at record 1 of the campaign's own file.
void Check_Campaign_Names(const Campaign_Contents& c, const std::vector<Site_Section>& sections,
                          Campaign_Check_Report& report) {
    const Campaign_File& data = c.Campaign_Data;
    const Campaign_File& texts = c.File(&N::Display_Text_Filename);
    // The two fields go through one loop, with each name held by pointer into c.Campaign.
    if (texts.Found)
        for (const auto& [field, name] : {std::pair<const char*, const std::string*>{"Intro Text Name",
                                                                                     &c.Campaign.Intro_Text_Name},
                                          {"Conclusion Text Name", &c.Campaign.Conclusion_Text_Name}}) {
            bool found = false;
            // The comparison uses Same_Text and stops at the first text found.
            for (int t = 1; t <= c.Texts.Count() && !found; ++t)
                if (const auto* text = c.Texts.Get(t)) found = Same_Text(text->Text_Name, *name);
            if (!found)
                report.Add_Error(data.Path, data.Line(1, field), field,
                                 "no display text \"" + *name + "\" in " + texts.Name);
        }

    for (int r = 1; r <= c.Campaign.Restricted_Site_Count(); ++r) {
        const TCampaign_Restricted_Site site = c.Campaign.Get_Restricted_Site(r);
        const std::string prefix = "Restricted Site " + std::to_string(r);
        // The comparison is exact and case-sensitive, so "credits" is warned about too.
        if (site.Restriction != "Credits")
            report.Add_Warning(data.Path, data.Line(1, prefix + " Restriction"), prefix + " Restriction",
                               "restriction \"" + site.Restriction +
                                   "\" is not \"Credits\", the only kind the planet screen applies");
        bool found = false;
        // Only the section side is lower-cased, so a restricted Center ID holding an upper-case
        // letter never matches.
        for (const auto& section : sections) found = found || Lower_Case(section.Center_ID) == site.Site_Center_ID;
        // Without the sites file `sections` is empty, and every restricted site would be reported.
        if (!found && c.File(&N::Sites_Filename).Found)
            report.Add_Warning(data.Path, data.Line(1, prefix + " Site Center ID"), prefix + " Site Center ID",
                               "no site section has Center ID \"" + site.Site_Center_ID + "\"");
    }
}

}  // namespace

// The sections are built once and shared by all three checks. When the sites file is absent an
// empty list is passed, and each check guards its own files.
void Check_Site_References(const Campaign_Contents& c, Campaign_Check_Report& report) {
    const bool sites = c.File(&N::Sites_Filename).Found;
    const std::vector<Site_Section> sections = sites ? Sections(c) : std::vector<Site_Section>{};
    // Either file alone is enough, because each pass checks which file it needs.
    if (sites || c.File(&N::Stores_Filename).Found) Check_Sites_And_Stores(c, sections, report);
    Check_Jobs(c, sections, report);
    Check_Campaign_Names(c, sections, report);
}

}  // namespace vantorex::tools
