// The campaign checker's loading: every file of the campaign, in the order a
// new game reads them, each into a set of the checker's own.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>

#include "app/checker/campaign_check.h"
#include "app/checker/check_kind_notes.h"
#include "app/checker/field_checks.h"
#include "app/checker/record_breaks.h"
#include "database/campaign_data_files.h"
#include "foundation/data_field_reads.h"
#include "foundation/path_resolver.h"
#include "foundation/text.h"
#include "space/ai_script_loader.h"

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
    Add_Field_Findings(file.Path, file_report);
    kind->check(file.Path, file_report);
    report.Add_File_Report(file.Path, file_report);
}

using N = TCampaign_File_Names;
using C = Campaign_Contents;
using R = Campaign_Check_Report;

// How the checker reads one data file into its sets for the cross-references
// (nothing for a file it only checks), in the file's place among those a new
// game reads. What kind of file it is and whether it shares a check with
// another comes from the file's field in Campaign_Name_Fields.
struct Checker_Reading {
    TCampaign_Data_File<C, R> Read;
    // The reading reports the file's findings itself, in place of its kind's.
    bool Reports_Itself = false;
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
    void Load_Named_Files(std::span<const Checker_Reading> readings);
    void Load_Named_File(const TCampaign_Name_Field& field, const Checker_Reading& reading);
    // The data files no reading above named: found and checked all the same.
    void Check_Other_Named_Files();
    void Load_Maps();
    void Load_Speech_Files();
    void Check_Plain_Files();

    Campaign_Contents& c_;
    Campaign_Check_Report& report_;
    // The paths already checked, by Checked_Once_In group.
    std::map<std::string_view, std::set<std::string>> checked_once_;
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

using Path = const std::string&;

// The findings of a loader that reports on its own (and the notes it took
// while reading, when it keeps them), as the file's.
void Add_Loader_Findings(Path path, const TData_File_Loader& loader, R& report,
                         const std::vector<TLoad_Note>& notes = {}) {
    Check_Report file_report;
    Add_Record_Break_Findings(path, file_report);
    Add_Field_Findings(path, file_report);
    file_report.Add_Loader_Findings(loader);
    Add_Load_Notes(notes, file_report);
    report.Add_File_Report(path, file_report);
}

// Mesh classes, components, enemies, hulls, layouts, carried tables,
// asteroid and nebula types: the definitions every map needs.
const Checker_Reading Map_Definition_Files[] = {
    {{&N::Master_Space_Objects_XFile_Filename, Load_Into<TClass_XFile_Data_File_Loader, &C::Mesh_Classes>}},
    {{&N::Components_Filename,
      [](C& c, Path path, R&) {
          TComp_Class_Data_File_Loader(path, c.Components, c.Campaign.Weapon_Scaling_Factor).Load_File();
          return true;
      }}},
    {{&N::Master_Enemies_Filename,
      [](C& c, Path path, R& report) {
          // The hull look-up is one of the checker's own rules (with its
          // line), so the loader is not asked to note it as well.
          TEnemy_Class_Data_File_Loader loader(path, c.Enemies);
          loader.Load_File();
          Add_Loader_Findings(path, loader, report, loader.Get_Load_Notes());
          return true;
      }},
     true},
    {{&N::Purchase_Ships_Enemy_Filename, Load_Into<TClass_Starting_Plr_Ship_Data_File_Loader, &C::Enemy_Hulls>}},
    {{&N::Component_Configuration_Slots_Player_Filename,
      Load_Into<TComp_Config_Class_Data_File_Loader, &C::Player_Layouts>}},
    {{&N::Component_Configuration_Slots_Enemy_Filename,
      Load_Into<TComp_Config_Class_Data_File_Loader, &C::Enemy_Layouts>}},
    {{&N::Master_Enemy_Random_Comps_Carried_Filename,
      Load_Into<TCampaign_Enemy_Rand_Comps_Carried_Data_File_Loader, &C::Carried_Tables>}},
    {{&N::Stellar_Object_Type_Asteroids_Low_Detail_Filename,
      Load_Into<TStellarObjType_Asteroids_Data_File_Loader, &C::Asteroid_Types_Low>}},
    {{&N::Stellar_Object_Type_Asteroids_High_Detail_Filename,
      Load_Into<TStellarObjType_Asteroids_Data_File_Loader, &C::Asteroid_Types_High>}},
    {{&N::Stellar_Object_Type_Nebulae_Low_Detail_Filename,
      Load_Into<TStellarObjType_Nebulae_Data_File_Loader, &C::Nebula_Types_Low>}},
    {{&N::Stellar_Object_Type_Nebulae_High_Detail_Filename,
      Load_Into<TStellarObjType_Nebulae_Data_File_Loader, &C::Nebula_Types_High>}},
};

// The mesh classes again as the model presets; missions, events and the
// galaxy map; the player's character and ship (character rules, starting
// hulls, the hulls the player can buy); the sound list of the campaign start.
// The missions, events and character rules are only checked: their rows keep
// their findings in the place a new game reads them.
const Checker_Reading Campaign_Start_Files[] = {
    {{&N::Preset_XFiles_Filename, Load_Into<TClass_XFile_Data_File_Loader, &C::Preset_Classes>}},
    {{&N::Missions_Filename, nullptr}},
    {{&N::Events_Filename, nullptr}},
    {{&N::Quadrant_Map_Filename,
      [](C& c, Path path, R&) {
          TClass_Quadrant_Map_System_Data_File_Loader(path, c.Quadrant_Header, c.Quadrant_Systems).Load_File();
          return true;
      }}},
    {{&N::Character_Stats_Filename, nullptr}},
    {{&N::Starting_Player_Ships_Filename, Load_Into<TClass_Starting_Plr_Ship_Data_File_Loader, &C::Starting_Hulls>}},
    {{&N::Purchase_Ships_Player_Filename, Load_Into<TClass_Starting_Plr_Ship_Data_File_Loader, &C::Player_Hulls>}},
    {{&N::Sound_Effects_Filename,
      [](C& c, Path path, R& report) {
          Sound_List_Name_Reader reader(path, c.Sounds);
          reader.Load_File();
          Add_Loader_Findings(path, reader, report);
          return true;
      }},
     true},
};

// Each map change: bitmap effects, the AI script and the enemies' groups and
// appearances (the stellar types were read above); then the screens: sites,
// stores, display texts, jobs.
const Checker_Reading Play_Files[] = {
    {{&N::Bitmap_Effects_Filename, Load_Into<TBitmap_Effect_Data_File_Loader, &C::Bitmap_Effects>}},
    {{&N::AI_Script,
      [](C& c, Path path, R&) {
          TAI_Script_File_Loader(path, c.AI_Script, c.Campaign.Map_Scaling_Factor).Load_File();
          return true;
      }}},
    {{&N::Master_Enemy_Groups_Filename, Load_Into<TCampaign_Enemy_Group_Data_File_Loader, &C::Enemy_Groups>}},
    {{&N::Master_Enemy_Appearance_Filename,
      [](C& c, Path path, R&) {
          TCampaign_Enemy_Appearance_Group_Data_File_Loader(path, c.Appearance_Groups, c.Appearance_Settings)
              .Load_File();
          return true;
      }}},
    {{&N::Sites_Filename, Load_Into<TSite_Class_Data_File_Loader, &C::Sites>}},
    {{&N::Stores_Filename, Load_Into<TStore_Class_Data_File_Loader, &C::Stores>}},
    {{&N::Display_Text_Filename, Load_Into<TDisplay_Text_Class_Data_File_Loader, &C::Texts>}},
    {{&N::Jobs_Filename,
      [](C& c, Path path, R&) {
          TJob_Class_Data_File_Loader(path, c.Jobs, c.Campaign.Job_Time_Scaling_Factor).Load_File();
          return true;
      }}},
};

void Campaign_Loader::Load_Named_Files(std::span<const Checker_Reading> readings) {
    for (const Checker_Reading& reading : readings)
        Load_Named_File(*Campaign_Name_Field_For(reading.Read.Name), reading);
}

void Campaign_Loader::Load_Named_File(const TCampaign_Name_Field& field, const Checker_Reading& reading) {
    Campaign_File& file = c_.Named_Files[field.Field];
    file = Named_File(field.Field, c_.Campaign.*field.Value);
    if (!file.Found) return;
    if (file.Lines.Record_Count() == 0) report_.Note_File_Without_Records(file.Path, file.Name);
    const std::string_view group = field.Kind.Checked_Once_In;
    const bool first_in_group = group.empty() || checked_once_[group].insert(file.Path).second;
    if (!reading.Reports_Itself && first_in_group) Add_Kind_Findings(field.Kind.Check_Kind, file, report_);
    if (reading.Read.Load) reading.Read.Load(c_, file.Path, report_);
}

void Campaign_Loader::Check_Other_Named_Files() {
    for (const TCampaign_Name_Field& field : Campaign_Name_Fields)
        if (field.Names_A_Data_File() && !c_.Named_Files.contains(field.Field)) Load_Named_File(field, {});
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
    Check_Other_Named_Files();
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
        if (entry.File.Lines.Record_Count() == 0) report_.Note_File_Without_Records(entry.File.Path, entry.File.Name);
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

const Campaign_File& Campaign_Contents::File(std::string TCampaign_File_Names::*name) const {
    static const Campaign_File none;
    const TCampaign_Name_Field* field = Campaign_Name_Field_For(name);
    const auto found = field ? Named_Files.find(field->Field) : Named_Files.end();
    return found == Named_Files.end() ? none : found->second;
}

std::vector<Campaign_Contents::Hull_List> Campaign_Contents::Hull_Lists() const {
    const Campaign_File& starting = File(&N::Starting_Player_Ships_Filename);
    const Campaign_File& player = File(&N::Purchase_Ships_Player_Filename);
    std::vector<Hull_List> lists{{Starting_Hulls, starting}};
    if (player.Path != starting.Path) lists.push_back({Player_Hulls, player});
    lists.push_back({Enemy_Hulls, File(&N::Purchase_Ships_Enemy_Filename)});
    return lists;
}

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
    // Fields no reader asks for are findings too.
    const TField_Reads reads;
    Campaign_Contents contents;
    Load_Campaign(content_folder, campaign_folder, contents, report);
    Check_Ship_References(contents, report);
    Check_Enemy_References(contents, report);
    Check_Map_References(contents, report);
    Check_Site_References(contents, report);
    Check_Hard_Coded_Names(contents, report);
    Check_Asset_Files(contents, report);
    Check_Duplicate_Names(contents, report);
}

}  // namespace vantorex::tools
