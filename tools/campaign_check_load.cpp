// The campaign checker's loading: every file of the campaign, in the order a
// new game reads them, each into a set of the checker's own.

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "foundation/path_resolver.h"
#include "foundation/text.h"
#include "space/ai_script_loader.h"
#include "tools/campaign_check.h"
#include "tools/check_kind_notes.h"
#include "tools/record_breaks.h"

namespace vantorex::tools {
namespace {

constexpr std::string_view Campaign_Data_File_Name = "CampaignData.txt";

const Check_File_Kind* Find_Kind(std::string_view name) {
    for (const auto& kind : Check_File_Kinds())
        if (name == kind.name) return &kind;
    return nullptr;
}

// The per-file findings of a file: what `check-file KIND FILE` would print.
void Add_Kind_Findings(std::string_view kind_name, const Campaign_File& file, Campaign_Check_Report& report) {
    const Check_File_Kind* kind = Find_Kind(kind_name);
    if (kind == nullptr) return;
    Check_Report file_report;
    Add_Record_Break_Findings(file.Path, file_report);
    kind->check(file.Path, file_report);
    report.Add_File_Report(file.Path, file_report);
}

void Add_Loader_Findings(const Campaign_File& file, const TData_File_Loader& loader, Campaign_Check_Report& report) {
    Check_Report file_report;
    Add_Record_Break_Findings(file.Path, file_report);
    file_report.Add_Loader_Findings(loader);
    report.Add_File_Report(file.Path, file_report);
}

class Campaign_Loader {
public:
    Campaign_Loader(Campaign_Contents& contents, Campaign_Check_Report& report) : c_(contents), report_(report) {}

    void Run();

private:
    // The file a record-1 field of CampaignData.txt names; an error at that
    // field when it names nothing or a file that is not there.
    Campaign_File Named_File(std::string_view field, const std::string& name, int record = 1);
    void Load_Maps();
    void Load_Speech_Files();
    void Check_Plain_Files();

    Campaign_Contents& c_;
    Campaign_Check_Report& report_;
};

Campaign_File Campaign_Loader::Named_File(std::string_view field, const std::string& name, int record) {
    Campaign_File file;
    file.Field = std::string(field);
    file.Name = name;
    file.Path = c_.Campaign_Path(name);
    const int line = c_.Campaign_Data.Line(record, field);
    if (Trim(name).empty()) {
        report_.Add_Error(c_.Campaign_Data.Path, line, file.Field, "names no file");
        return file;
    }
    const auto real = Path_Resolver().Resolve_File_In(c_.Paths->Content_Folder(),
                                                      "Campaigns/" + c_.Campaign_Folder_Name + "/" + name);
    if (!real) {
        report_.Add_Error(c_.Campaign_Data.Path, line, file.Field,
                          "file \"" + name + "\" not found in the campaign folder");
        return file;
    }
    file.Path = real->string();
    file.Found = true;
    file.Lines = Data_File_Lines(file.Path);
    return file;
}

void Campaign_Loader::Run() {
    TClass_Campaign& campaign = c_.Campaign;

    // 1. The campaign file itself.
    Add_Kind_Findings("campaign", c_.Campaign_Data, report_);
    {
        TClass_Campaign_Data_File_Loader loader(c_.Campaign_Data.Path, campaign);
        loader.Load_File();
    }

    // 2. Mesh classes, components, enemies, hulls, layouts, carried tables,
    //    asteroid and nebula types: the definitions every map needs.
    c_.Mesh_File = Named_File("Master Space Objects XFile Filename", campaign.Master_Space_Objects_XFile_Filename);
    if (c_.Mesh_File.Found) {
        Add_Kind_Findings("xfile-classes", c_.Mesh_File, report_);
        TClass_XFile_Data_File_Loader(c_.Mesh_File.Path, c_.Mesh_Classes).Load_File();
    }
    c_.Components_File = Named_File("Components Filename", campaign.Components_Filename);
    if (c_.Components_File.Found) {
        Add_Kind_Findings("components", c_.Components_File, report_);
        TComp_Class_Data_File_Loader(c_.Components_File.Path, c_.Components, campaign.Weapon_Scaling_Factor)
            .Load_File();
    }
    c_.Enemies_File = Named_File("Master Enemies Filename", campaign.Master_Enemies_Filename);
    if (c_.Enemies_File.Found) {
        // The hull look-up is one of the checker's own rules (with its line),
        // so the loader is not asked to note it as well.
        TEnemy_Class_Data_File_Loader loader(c_.Enemies_File.Path, c_.Enemies);
        loader.Load_File();
        Check_Report file_report;
        Add_Record_Break_Findings(c_.Enemies_File.Path, file_report);
        file_report.Add_Loader_Findings(loader);
        Add_Load_Notes(loader.Get_Load_Notes(), file_report);
        report_.Add_File_Report(c_.Enemies_File.Path, file_report);
    }
    c_.Enemy_Hulls_File = Named_File("Purchase Ships Enemy Filename", campaign.Purchase_Ships_Enemy_Filename);
    if (c_.Enemy_Hulls_File.Found) {
        Add_Kind_Findings("ships", c_.Enemy_Hulls_File, report_);
        TClass_Starting_Plr_Ship_Data_File_Loader(c_.Enemy_Hulls_File.Path, c_.Enemy_Hulls).Load_File();
    }
    c_.Player_Layouts_File = Named_File("Component Configuration Slots Player Filename",
                                        campaign.Component_Configuration_Slots_Player_Filename);
    if (c_.Player_Layouts_File.Found) {
        Add_Kind_Findings("layouts", c_.Player_Layouts_File, report_);
        TComp_Config_Class_Data_File_Loader(c_.Player_Layouts_File.Path, c_.Player_Layouts).Load_File();
    }
    c_.Enemy_Layouts_File = Named_File("Component Configuration Slots Enemy Filename",
                                       campaign.Component_Configuration_Slots_Enemy_Filename);
    if (c_.Enemy_Layouts_File.Found) {
        // The same file as the player's is checked once.
        if (c_.Enemy_Layouts_File.Path != c_.Player_Layouts_File.Path)
            Add_Kind_Findings("layouts", c_.Enemy_Layouts_File, report_);
        TComp_Config_Class_Data_File_Loader(c_.Enemy_Layouts_File.Path, c_.Enemy_Layouts).Load_File();
    }
    c_.Carried_File =
        Named_File("Master Enemy Random Comps Carried Filename", campaign.Master_Enemy_Random_Comps_Carried_Filename);
    if (c_.Carried_File.Found) {
        Add_Kind_Findings("carried", c_.Carried_File, report_);
        TCampaign_Enemy_Rand_Comps_Carried_Data_File_Loader(c_.Carried_File.Path, c_.Carried_Tables).Load_File();
    }
    std::set<std::string> checked_type_files;
    const auto load_asteroids = [&](Campaign_File& file, std::string_view field, const std::string& name,
                                    TDefinition_Set<TStellarObjType_Asteroids>& types) {
        file = Named_File(field, name);
        if (!file.Found) return;
        if (checked_type_files.insert(file.Path).second) Add_Kind_Findings("asteroids", file, report_);
        TStellarObjType_Asteroids_Data_File_Loader(file.Path, types).Load_File();
    };
    const auto load_nebulae = [&](Campaign_File& file, std::string_view field, const std::string& name,
                                  TDefinition_Set<TStellarObjType_Nebulae>& types) {
        file = Named_File(field, name);
        if (!file.Found) return;
        if (checked_type_files.insert(file.Path).second) Add_Kind_Findings("nebulae", file, report_);
        TStellarObjType_Nebulae_Data_File_Loader(file.Path, types).Load_File();
    };
    load_asteroids(c_.Asteroids_Low_File, "Stellar Object Type Asteroids Low Detail Filename",
                   campaign.Stellar_Object_Type_Asteroids_Low_Detail_Filename, c_.Asteroid_Types_Low);
    load_asteroids(c_.Asteroids_High_File, "Stellar Object Type Asteroids High Detail Filename",
                   campaign.Stellar_Object_Type_Asteroids_High_Detail_Filename, c_.Asteroid_Types_High);
    load_nebulae(c_.Nebulae_Low_File, "Stellar Object Type Nebulae Low Detail Filename",
                 campaign.Stellar_Object_Type_Nebulae_Low_Detail_Filename, c_.Nebula_Types_Low);
    load_nebulae(c_.Nebulae_High_File, "Stellar Object Type Nebulae High Detail Filename",
                 campaign.Stellar_Object_Type_Nebulae_High_Detail_Filename, c_.Nebula_Types_High);

    // 3. Every system's map file.
    Load_Maps();

    // 4. The mesh classes again as the model presets; missions, events and
    //    the galaxy map.
    c_.Presets_File = Named_File("Preset XFiles Filename", campaign.Preset_XFiles_Filename);
    if (c_.Presets_File.Found) {
        if (c_.Presets_File.Path != c_.Mesh_File.Path) Add_Kind_Findings("xfile-classes", c_.Presets_File, report_);
        TClass_XFile_Data_File_Loader(c_.Presets_File.Path, c_.Preset_Classes).Load_File();
    }
    c_.Missions_File = Named_File("Missions Filename", campaign.Missions_Filename);
    if (c_.Missions_File.Found) Add_Kind_Findings("missions", c_.Missions_File, report_);
    c_.Events_File = Named_File("Events Filename", campaign.Events_Filename);
    if (c_.Events_File.Found) Add_Kind_Findings("events", c_.Events_File, report_);
    c_.Quadrant_File = Named_File("Quadrant Map Filename", campaign.Quadrant_Map_Filename);
    if (c_.Quadrant_File.Found) {
        Add_Kind_Findings("quadrant", c_.Quadrant_File, report_);
        TClass_Quadrant_Map_System_Data_File_Loader(c_.Quadrant_File.Path, c_.Quadrant_Header, c_.Quadrant_Systems)
            .Load_File();
    }

    // 5. The player's character and ship: character rules, starting hulls,
    //    the hulls the player can buy.
    c_.Character_File = Named_File("Character Stats Filename", campaign.Character_Stats_Filename);
    if (c_.Character_File.Found) Add_Kind_Findings("character", c_.Character_File, report_);
    c_.Starting_Hulls_File = Named_File("Starting Player Ships Filename", campaign.Starting_Player_Ships_Filename);
    if (c_.Starting_Hulls_File.Found) {
        Add_Kind_Findings("ships", c_.Starting_Hulls_File, report_);
        TClass_Starting_Plr_Ship_Data_File_Loader(c_.Starting_Hulls_File.Path, c_.Starting_Hulls).Load_File();
    }
    c_.Player_Hulls_File = Named_File("Purchase Ships Player Filename", campaign.Purchase_Ships_Player_Filename);
    if (c_.Player_Hulls_File.Found) {
        Add_Kind_Findings("ships", c_.Player_Hulls_File, report_);
        TClass_Starting_Plr_Ship_Data_File_Loader(c_.Player_Hulls_File.Path, c_.Player_Hulls).Load_File();
    }

    // 6. Campaign start: the sound list and the speech files.
    c_.Sounds_File = Named_File("Sound Effects Filename", campaign.Sound_Effects_Filename);
    if (c_.Sounds_File.Found) {
        Sound_List_Name_Reader reader(c_.Sounds_File.Path, c_.Sounds);
        reader.Load_File();
        Add_Loader_Findings(c_.Sounds_File, reader, report_);
    }
    Load_Speech_Files();

    // 7. Each map change: bitmap effects and the AI script (the stellar
    //    types were read above).
    c_.Bitmap_Effects_File = Named_File("Bitmap Effects Filename", campaign.Bitmap_Effects_Filename);
    if (c_.Bitmap_Effects_File.Found) {
        Add_Kind_Findings("bitmap-effects", c_.Bitmap_Effects_File, report_);
        TBitmap_Effect_Data_File_Loader(c_.Bitmap_Effects_File.Path, c_.Bitmap_Effects).Load_File();
    }
    c_.AI_Script_File = Named_File("AI Script", campaign.AI_Script);
    if (c_.AI_Script_File.Found) {
        Add_Kind_Findings("ai-script", c_.AI_Script_File, report_);
        TAI_Script_File_Loader(c_.AI_Script_File.Path, c_.AI_Script, campaign.Map_Scaling_Factor).Load_File();
    }
    c_.Groups_File = Named_File("Master Enemy Groups Filename", campaign.Master_Enemy_Groups_Filename);
    if (c_.Groups_File.Found) {
        Add_Kind_Findings("groups", c_.Groups_File, report_);
        TCampaign_Enemy_Group_Data_File_Loader(c_.Groups_File.Path, c_.Enemy_Groups).Load_File();
    }
    c_.Appearances_File = Named_File("Master Enemy Appearance Filename", campaign.Master_Enemy_Appearance_Filename);
    if (c_.Appearances_File.Found) {
        Add_Kind_Findings("appearances", c_.Appearances_File, report_);
        TCampaign_Enemy_Appearance_Group_Data_File_Loader(c_.Appearances_File.Path, c_.Appearance_Groups,
                                                          c_.Appearance_Settings)
            .Load_File();
    }

    // 8. The screens: sites, stores, display texts, jobs.
    c_.Sites_File = Named_File("Sites Filename", campaign.Sites_Filename);
    if (c_.Sites_File.Found) {
        Add_Kind_Findings("sites", c_.Sites_File, report_);
        TSite_Class_Data_File_Loader(c_.Sites_File.Path, c_.Sites).Load_File();
    }
    c_.Stores_File = Named_File("Stores Filename", campaign.Stores_Filename);
    if (c_.Stores_File.Found) {
        Add_Kind_Findings("stores", c_.Stores_File, report_);
        TStore_Class_Data_File_Loader(c_.Stores_File.Path, c_.Stores).Load_File();
    }
    c_.Texts_File = Named_File("Display Text Filename", campaign.Display_Text_Filename);
    if (c_.Texts_File.Found) {
        Add_Kind_Findings("texts", c_.Texts_File, report_);
        TDisplay_Text_Class_Data_File_Loader(c_.Texts_File.Path, c_.Texts).Load_File();
    }
    c_.Jobs_File = Named_File("Jobs Filename", campaign.Jobs_Filename);
    if (c_.Jobs_File.Found) {
        Add_Kind_Findings("jobs", c_.Jobs_File, report_);
        TJob_Class_Data_File_Loader(c_.Jobs_File.Path, c_.Jobs, campaign.Job_Time_Scaling_Factor).Load_File();
    }

    Check_Plain_Files();
}

void Campaign_Loader::Load_Maps() {
    const TClass_Campaign& campaign = c_.Campaign;
    c_.Maps.resize(static_cast<std::size_t>(campaign.Maps.Count()));
    for (int k = 1; k <= campaign.Maps.Count(); ++k) {
        Campaign_Map_File& entry = c_.Maps[static_cast<std::size_t>(k - 1)];
        const TClass_Campaign_Map* map = campaign.Maps.Get(k);
        if (map == nullptr) continue;
        entry.File = Named_File("Map Map Filename", map->Map_Map_Filename, k + 1);
        if (!entry.File.Found) continue;
        Add_Kind_Findings("map", entry.File, report_);
        TClass_Map_Data_File_Loader(entry.File.Path, *entry.Map, campaign.Map_Scaling_Factor).Load_File();
        entry.Loaded = true;
    }
}

void Campaign_Loader::Load_Speech_Files() {
    const TClass_Campaign& campaign = c_.Campaign;
    const auto check = [&](std::string_view field, const std::string& name) {
        const Campaign_File file = Named_File(field, name);
        if (file.Found) Add_Kind_Findings("speech", file, report_);
    };
    for (std::size_t i = 0; i < campaign.Race_Random_Speech_Filenames.size(); ++i)
        check("Race " + std::to_string(i + 1) + " Random Speech Filename", campaign.Race_Random_Speech_Filenames[i]);
    for (std::size_t i = 0; i < campaign.Specific_Speech_Filenames.size(); ++i)
        check("Specific Speech " + std::to_string(i + 1) + " Filename", campaign.Specific_Speech_Filenames[i]);
}

void Campaign_Loader::Check_Plain_Files() {
    const TClass_Campaign& campaign = c_.Campaign;
    for (std::size_t i = 0; i < campaign.Race_Ship_Names_Filenames.size(); ++i)
        Named_File("Race " + std::to_string(i + 1) + " Ship Names Filename", campaign.Race_Ship_Names_Filenames[i]);
    // The people-name lists are found by their fixed names.
    for (const char* name : {"PeopleNames_Last.txt", "PeopleNames_First_Male.txt", "PeopleNames_First_Female.txt"}) {
        if (!Path_Resolver().Resolve_File_In(c_.Paths->Content_Folder(),
                                             "Campaigns/" + c_.Campaign_Folder_Name + "/" + name))
            report_.Add_Error(c_.Campaign_Data.Path, 0, name,
                              "the campaign folder has no \"" + std::string(name) + "\" (random captain names)");
    }
}

}  // namespace

std::string Campaign_Contents::Campaign_Path(std::string_view name) const {
    return Path_Resolver().Real_Or_Normalised_In(Paths->Content_Folder(),
                                                 "Campaigns/" + Campaign_Folder_Name + "/" + std::string(name));
}

std::optional<std::string> Campaign_Contents::Asset_Path(std::string_view sub_folder, std::string_view name) const {
    const std::string relative = std::string(sub_folder) + std::string(name);
    auto& resolver = Path_Resolver();
    if (auto own = resolver.Resolve_File_In(Paths->Content_Folder(), "Campaigns/" + Campaign_Folder_Name + "/" + relative))
        return own->string();
    if (auto base = resolver.Resolve_File_In(Paths->Content_Folder(), relative)) return base->string();
    return std::nullopt;
}

std::optional<std::string> Choose_Campaign(const std::filesystem::path& content_folder, const std::string& named,
                                           std::string& problem) {
    auto& resolver = Path_Resolver();
    const auto campaigns = resolver.Resolve_In(content_folder, "Campaigns");
    if (!campaigns || !std::filesystem::is_directory(*campaigns)) {
        problem = "no Campaigns folder in " + content_folder.string();
        return std::nullopt;
    }
    if (!named.empty()) {
        const auto folder = resolver.Resolve_In(*campaigns, named);
        if (!folder || !resolver.Resolve_File_In(*folder, Campaign_Data_File_Name)) {
            problem = "no campaign \"" + named + "\" (a folder with CampaignData.txt) in " + campaigns->string();
            return std::nullopt;
        }
        return folder->filename().string();
    }
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*campaigns, error))
        if (entry.is_directory() && resolver.Resolve_File_In(entry.path(), Campaign_Data_File_Name))
            found.push_back(entry.path().filename().string());
    if (found.empty()) {
        problem = "no campaign (a folder with CampaignData.txt) in " + campaigns->string();
        return std::nullopt;
    }
    std::sort(found.begin(), found.end());
    return found.front();
}

void Load_Campaign(const std::filesystem::path& content_folder, const std::string& campaign_folder,
                   Campaign_Contents& contents, Campaign_Check_Report& report) {
    contents.Content_Folder = content_folder;
    contents.Campaign_Folder_Name = campaign_folder;
    contents.Paths = std::make_unique<TPath_Settings>(content_folder, content_folder);
    contents.Paths->Set_Campaign_Folder(campaign_folder);
    contents.Campaign_Data.Name = std::string(Campaign_Data_File_Name);
    contents.Campaign_Data.Path = contents.Campaign_Path(Campaign_Data_File_Name);
    contents.Campaign_Data.Found = true;
    contents.Campaign_Data.Lines = Data_File_Lines(contents.Campaign_Data.Path);
    Campaign_Loader(contents, report).Run();
}

void Check_Campaign(const std::filesystem::path& content_folder, const std::string& campaign_folder,
                    Campaign_Check_Report& report) {
    // Folder listings cached by an earlier run may be stale.
    Path_Resolver().Invalidate();
    Campaign_Contents contents;
    Load_Campaign(content_folder, campaign_folder, contents, report);
    Check_Ship_References(contents, report);
    Check_Enemy_References(contents, report);
    Check_Map_References(contents, report);
    Check_Site_References(contents, report);
    Check_Hard_Coded_Names(contents, report);
    Check_Asset_Files(contents, report);
}

}  // namespace vantorex::tools
