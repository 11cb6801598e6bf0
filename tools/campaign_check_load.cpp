// The campaign checker's loading: every file of the campaign, in the order a
// new game reads them, each into a set of the checker's own.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>

#include "database/campaign_data_files.h"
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

// One data file the campaign file names: the name it is read from and how it
// is read into the checker's sets (none for a file only checked), where the
// checker keeps it, the check-file kind whose findings it gets (none for a
// file whose loader reports on its own) and the files it shares those
// findings with (a file named twice in a group is checked once).
struct Named_Data_File {
    TCampaign_Data_File<Campaign_Contents, Campaign_Check_Report> Read;
    Campaign_File Campaign_Contents::*File;
    const char* Kind;
    const char* Checked_Once_In;
};

class Campaign_Loader {
public:
    Campaign_Loader(Campaign_Contents& contents, Campaign_Check_Report& report) : c_(contents), report_(report) {}

    void Run();

private:
    // The file a record-1 field of CampaignData.txt names; an error at that
    // field when it names nothing or a file that is not there.
    Campaign_File Named_File(std::string_view field, const std::string& name, int record = 1);
    // Each file in turn: found, given the findings of its kind, read.
    void Load_Named_Files(std::span<const Named_Data_File> files);
    void Load_Maps();
    void Load_Speech_Files();
    void Check_Plain_Files();

    Campaign_Contents& c_;
    Campaign_Check_Report& report_;
    // The paths already checked, by Checked_Once_In group.
    std::map<std::string, std::set<std::string>> checked_once_;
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

using N = TCampaign_File_Names;
using C = Campaign_Contents;
using R = Campaign_Check_Report;
using Path = const std::string&;

// The findings of a loader that reports on its own (and the notes it took
// while reading, when it keeps them), as the file's.
void Add_Loader_Findings(Path path, const TData_File_Loader& loader, R& report,
                         const std::vector<TLoad_Note>& notes = {}) {
    Check_Report file_report;
    Add_Record_Break_Findings(path, file_report);
    file_report.Add_Loader_Findings(loader);
    Add_Load_Notes(notes, file_report);
    report.Add_File_Report(path, file_report);
}

// Mesh classes, components, enemies, hulls, layouts, carried tables,
// asteroid and nebula types: the definitions every map needs.
const Named_Data_File Map_Definition_Files[] = {
    {{&N::Master_Space_Objects_XFile_Filename, Load_Into<TClass_XFile_Data_File_Loader, &C::Mesh_Classes>},
     &C::Mesh_File, "xfile-classes", "xfile-classes"},
    {{&N::Components_Filename,
      [](C& c, Path path, R&) {
          TComp_Class_Data_File_Loader(path, c.Components, c.Campaign.Weapon_Scaling_Factor).Load_File();
          return true;
      }},
     &C::Components_File, "components", ""},
    {{&N::Master_Enemies_Filename,
      [](C& c, Path path, R& report) {
          // The hull look-up is one of the checker's own rules (with its
          // line), so the loader is not asked to note it as well.
          TEnemy_Class_Data_File_Loader loader(path, c.Enemies);
          loader.Load_File();
          Add_Loader_Findings(path, loader, report, loader.Get_Load_Notes());
          return true;
      }},
     &C::Enemies_File, nullptr, ""},
    {{&N::Purchase_Ships_Enemy_Filename, Load_Into<TClass_Starting_Plr_Ship_Data_File_Loader, &C::Enemy_Hulls>},
     &C::Enemy_Hulls_File, "ships", ""},
    {{&N::Component_Configuration_Slots_Player_Filename,
      Load_Into<TComp_Config_Class_Data_File_Loader, &C::Player_Layouts>},
     &C::Player_Layouts_File, "layouts", "layouts"},
    {{&N::Component_Configuration_Slots_Enemy_Filename,
      Load_Into<TComp_Config_Class_Data_File_Loader, &C::Enemy_Layouts>},
     &C::Enemy_Layouts_File, "layouts", "layouts"},
    {{&N::Master_Enemy_Random_Comps_Carried_Filename,
      Load_Into<TCampaign_Enemy_Rand_Comps_Carried_Data_File_Loader, &C::Carried_Tables>},
     &C::Carried_File, "carried", ""},
    {{&N::Stellar_Object_Type_Asteroids_Low_Detail_Filename,
      Load_Into<TStellarObjType_Asteroids_Data_File_Loader, &C::Asteroid_Types_Low>},
     &C::Asteroids_Low_File, "asteroids", "stellar"},
    {{&N::Stellar_Object_Type_Asteroids_High_Detail_Filename,
      Load_Into<TStellarObjType_Asteroids_Data_File_Loader, &C::Asteroid_Types_High>},
     &C::Asteroids_High_File, "asteroids", "stellar"},
    {{&N::Stellar_Object_Type_Nebulae_Low_Detail_Filename,
      Load_Into<TStellarObjType_Nebulae_Data_File_Loader, &C::Nebula_Types_Low>},
     &C::Nebulae_Low_File, "nebulae", "stellar"},
    {{&N::Stellar_Object_Type_Nebulae_High_Detail_Filename,
      Load_Into<TStellarObjType_Nebulae_Data_File_Loader, &C::Nebula_Types_High>},
     &C::Nebulae_High_File, "nebulae", "stellar"},
};

// The mesh classes again as the model presets; missions, events and the
// galaxy map; the player's character and ship (character rules, starting
// hulls, the hulls the player can buy); the sound list of the campaign start.
const Named_Data_File Campaign_Start_Files[] = {
    {{&N::Preset_XFiles_Filename, Load_Into<TClass_XFile_Data_File_Loader, &C::Preset_Classes>},
     &C::Presets_File, "xfile-classes", "xfile-classes"},
    {{&N::Missions_Filename, nullptr}, &C::Missions_File, "missions", ""},
    {{&N::Events_Filename, nullptr}, &C::Events_File, "events", ""},
    {{&N::Quadrant_Map_Filename,
      [](C& c, Path path, R&) {
          TClass_Quadrant_Map_System_Data_File_Loader(path, c.Quadrant_Header, c.Quadrant_Systems).Load_File();
          return true;
      }},
     &C::Quadrant_File, "quadrant", ""},
    {{&N::Character_Stats_Filename, nullptr}, &C::Character_File, "character", ""},
    {{&N::Starting_Player_Ships_Filename, Load_Into<TClass_Starting_Plr_Ship_Data_File_Loader, &C::Starting_Hulls>},
     &C::Starting_Hulls_File, "ships", ""},
    {{&N::Purchase_Ships_Player_Filename, Load_Into<TClass_Starting_Plr_Ship_Data_File_Loader, &C::Player_Hulls>},
     &C::Player_Hulls_File, "ships", ""},
    {{&N::Sound_Effects_Filename,
      [](C& c, Path path, R& report) {
          Sound_List_Name_Reader reader(path, c.Sounds);
          reader.Load_File();
          Add_Loader_Findings(path, reader, report);
          return true;
      }},
     &C::Sounds_File, nullptr, ""},
};

// Each map change: bitmap effects, the AI script and the enemies' groups and
// appearances (the stellar types were read above); then the screens: sites,
// stores, display texts, jobs.
const Named_Data_File Play_Files[] = {
    {{&N::Bitmap_Effects_Filename, Load_Into<TBitmap_Effect_Data_File_Loader, &C::Bitmap_Effects>},
     &C::Bitmap_Effects_File, "bitmap-effects", ""},
    {{&N::AI_Script,
      [](C& c, Path path, R&) {
          TAI_Script_File_Loader(path, c.AI_Script, c.Campaign.Map_Scaling_Factor).Load_File();
          return true;
      }},
     &C::AI_Script_File, "ai-script", ""},
    {{&N::Master_Enemy_Groups_Filename, Load_Into<TCampaign_Enemy_Group_Data_File_Loader, &C::Enemy_Groups>},
     &C::Groups_File, "groups", ""},
    {{&N::Master_Enemy_Appearance_Filename,
      [](C& c, Path path, R&) {
          TCampaign_Enemy_Appearance_Group_Data_File_Loader(path, c.Appearance_Groups, c.Appearance_Settings)
              .Load_File();
          return true;
      }},
     &C::Appearances_File, "appearances", ""},
    {{&N::Sites_Filename, Load_Into<TSite_Class_Data_File_Loader, &C::Sites>}, &C::Sites_File, "sites", ""},
    {{&N::Stores_Filename, Load_Into<TStore_Class_Data_File_Loader, &C::Stores>}, &C::Stores_File, "stores", ""},
    {{&N::Display_Text_Filename, Load_Into<TDisplay_Text_Class_Data_File_Loader, &C::Texts>}, &C::Texts_File, "texts",
     ""},
    {{&N::Jobs_Filename,
      [](C& c, Path path, R&) {
          TJob_Class_Data_File_Loader(path, c.Jobs, c.Campaign.Job_Time_Scaling_Factor).Load_File();
          return true;
      }},
     &C::Jobs_File, "jobs", ""},
};

void Campaign_Loader::Load_Named_Files(std::span<const Named_Data_File> files) {
    for (const Named_Data_File& named : files) {
        Campaign_File& file = c_.*named.File;
        file = Named_File(Campaign_Name_Field_Of(named.Read.Name), c_.Campaign.*named.Read.Name);
        if (!file.Found) continue;
        const bool first_in_group =
            *named.Checked_Once_In == '\0' || checked_once_[named.Checked_Once_In].insert(file.Path).second;
        if (named.Kind && first_in_group) Add_Kind_Findings(named.Kind, file, report_);
        if (named.Read.Load) named.Read.Load(c_, file.Path, report_);
    }
}

void Campaign_Loader::Run() {
    // The campaign file itself, then the others in the order a new game
    // reads them.
    Add_Kind_Findings("campaign", c_.Campaign_Data, report_);
    {
        TClass_Campaign_Data_File_Loader loader(c_.Campaign_Data.Path, c_.Campaign);
        loader.Load_File();
    }
    Load_Named_Files(Map_Definition_Files);
    Load_Maps();
    Load_Named_Files(Campaign_Start_Files);
    Load_Speech_Files();
    Load_Named_Files(Play_Files);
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
