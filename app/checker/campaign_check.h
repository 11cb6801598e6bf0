#pragma once
// The campaign checker behind `vantorex-data check`: loads every file of one
// campaign with the game's own loaders, in the order a new game reads them,
// into sets of its own (the game's global sets and their file-name caches are
// never touched, so one run cannot colour the next), and then checks what the
// files say about each other: the names one file uses that another must
// define, and the names the game itself asks for.
//
// Every finding points at a file, a line and a field. Errors are what breaks
// the campaign (a failed load, a name that is looked up and not found) or
// what the game would run without (a value that did not convert and is
// replaced by its default, a pattern past its count, a field no reader asks
// for, a second definition of one name, a missing mesh, picture or sound);
// warnings are content the game plays as written that is probably a slip.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/checker/campaign_check_readers.h"
#include "app/checker/check_file_kinds.h"
#include "database/bitmap_effect.h"
#include "database/campaign_file_names.h"
#include "database/class_campaign.h"
#include "database/class_map.h"
#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/display_texts.h"
#include "database/enemy_appearance_group.h"
#include "database/enemy_classes.h"
#include "database/enemy_group.h"
#include "database/enemy_rand_comps_carried.h"
#include "database/job_classes.h"
#include "database/quadrant_map.h"
#include "database/ship_classes.h"
#include "database/site_classes.h"
#include "database/stellar_obj_types.h"
#include "database/store_classes.h"
#include "database/xfile_class.h"
#include "foundation/data_file_loader.h"
#include "foundation/path_settings.h"
#include "space/ai_script.h"

namespace vantorex::tools {

struct Campaign_Finding {
    std::string File;
    int Line = 0;
    std::string Field;
    std::string Message;
    bool Is_Error = true;
};

// A finding already made (same file, line, field and message: one damage met
// through several references) is kept once.
class Campaign_Check_Report {
public:
    void Add_Error(std::string file, int line, std::string field, std::string message);
    // The message gets the "warning: " mark the check-file command uses.
    void Add_Warning(std::string file, int line, std::string field, std::string message);
    // What a check-file kind found in one file.
    void Add_File_Report(const std::string& file, const Check_Report& report);

    // A data file the campaign names that gives no record at all (no
    // *BEGIN*, cut short before its first record): every name other files
    // take from it is then missing, and those findings follow from its own.
    void Note_File_Without_Records(std::string path, std::string name);

    const std::vector<Campaign_Finding>& Findings() const { return findings_; }
    bool Has_Errors() const;
    // The name of the file without records a finding follows from (its
    // message looks a name up "in" that file); nullptr for the others.
    const std::string* Follows_From(const Campaign_Finding& finding) const;
    // "FILE:LINE: FIELD: message", every error first, then every warning.
    // In each group the findings of files without records come first (the
    // cause), then the others in the order found, and last those that follow
    // from a file without records, each saying so.
    std::vector<std::string> Lines() const;
    // For each file without records that others miss names from: "NAME
    // gives no records: E errors and W warnings follow from it".
    std::vector<std::string> Cause_Lines() const;

private:
    struct File_Without_Records {
        std::string Path;
        std::string Name;
    };
    void Add(Campaign_Finding finding);

    std::vector<Campaign_Finding> findings_;
    std::set<std::string> seen_;
    std::vector<File_Without_Records> without_records_;
};

// "N errors, M warnings": the tally `check` ends with.
std::string Summary_Line(const Campaign_Check_Report& report);

// Where each record and field of a data file is: findings about a definition
// point at the line of the field they are about.
class Data_File_Lines {
public:
    Data_File_Lines() = default;
    // Reads the file; an unreadable file gives no records.
    explicit Data_File_Lines(const std::string& path);

    int Record_Count() const { return static_cast<int>(records_.size()); }
    // The first line of record n (1-based); 0 when there is none.
    int Record_Line(int record) const;
    // The line of the field in record n (the last of a repeated name, any
    // letter case); when it lacks the field, the line of the count that asks
    // for it (a numbered entry past its count), else the record's first line.
    int Field_Line(int record, std::string_view field) const;
    // The text of the field in record n (the last of a repeated name, any
    // letter case); nullptr when the record lacks it.
    const std::string* Value(int record, std::string_view field) const;
    // The first record whose field holds exactly the text; 0 when none.
    int Find_Record(std::string_view field, std::string_view value) const;
    // The first field of record n whose value is exactly the text and whose
    // name starts with the prefix in any letter case (for names inside long
    // numbered lists): its line, and its name as written. The record's first
    // line and an empty name when none holds it.
    int Value_Line(int record, std::string_view value, std::string& field_name,
                   std::string_view field_prefix = {}) const;

private:
    struct Field {
        std::string Name;  // lower-cased
        std::string Written_Name;
        std::string Value;
        int Line = 0;
    };
    struct Record {
        int First_Line = 0;
        std::vector<Field> Fields;
    };
    const Field* Find(int record, std::string_view field) const;

    std::vector<Record> records_;
};

// One data file the campaign names.
struct Campaign_File {
    std::string Field;  // the CampaignData.txt field naming it ("" for CampaignData.txt itself)
    std::string Name;   // as written there
    std::string Path;   // the real path when found, else where it was looked for
    bool Found = false;
    Data_File_Lines Lines;

    int Line(int record, std::string_view field) const { return Lines.Field_Line(record, field); }
};

// One system of the campaign with its map file.
struct Campaign_Map_File {
    Campaign_File File;
    std::unique_ptr<TClass_Map> Map = std::make_unique<TClass_Map>();
    bool Loaded = false;  // the file was found and read
};

// Everything the checker loaded from one campaign.
struct Campaign_Contents {
    std::filesystem::path Content_Folder;
    std::string Campaign_Folder_Name;
    std::unique_ptr<TPath_Settings> Paths;

    Campaign_File Campaign_Data;
    TClass_Campaign Campaign;

    // Every data file the campaign file names, by the field naming it.
    std::map<std::string_view, Campaign_File> Named_Files;

    TClass_XFile_List Mesh_Classes;
    TClass_XFile_List Preset_Classes;
    TComp_Class_List Components;
    TEnemy_Class_List Enemies;
    TShip_Class_Set Starting_Hulls, Player_Hulls, Enemy_Hulls;
    TDefinition_Set<TComp_Config_Class> Player_Layouts, Enemy_Layouts;
    TDefinition_Set<TCampaign_Enemy_Rand_Comps_Carried> Carried_Tables;
    TDefinition_Set<TStellarObjType_Asteroids> Asteroid_Types_Low, Asteroid_Types_High;
    TDefinition_Set<TStellarObjType_Nebulae> Nebula_Types_Low, Nebula_Types_High;
    std::vector<Campaign_Map_File> Maps;  // [k - 1] is campaign map k
    std::unique_ptr<TClass_Quadrant_Map> Quadrant_Header;
    TDefinition_Set<TClass_Quadrant_Map_System> Quadrant_Systems;
    std::vector<Sound_List_Entry> Sounds;
    TDefinition_Set<TBitmap_Effect> Bitmap_Effects;
    TAI_Script AI_Script;
    TDefinition_Set<TSite_Class> Sites;
    TDefinition_Set<TStore_Class> Stores;
    TDefinition_Set<TDisplay_Text_Class> Texts;
    TDefinition_Set<TJob_Class> Jobs;
    TDefinition_Set<TCampaign_Enemy_Group> Enemy_Groups;
    TDefinition_Set<TCampaign_Enemy_Appearance_Group> Appearance_Groups;
    std::unique_ptr<TCampaign_Enemy_Appearance_Settings> Appearance_Settings;

    // The data file the campaign file names in the field of `name`; a file
    // not found for a field that names none.
    const Campaign_File& File(std::string TCampaign_File_Names::*name) const;
    // The starting, purchasable and enemy hulls, each with the file it was
    // read from; the purchasable ones are left out when that is the starting
    // hulls' file, so each file's hulls are checked once.
    struct Hull_List {
        const TShip_Class_Set& Hulls;
        const Campaign_File& File;
    };
    std::vector<Hull_List> Hull_Lists() const;
    // Where a file of the campaign folder is (the real path when it exists).
    std::string Campaign_Path(std::string_view name) const;
    // The file of a name in a base folder (Sounds\, Music\, Images\...), the
    // campaign's own copy first; nothing when neither exists.
    std::optional<std::string> Asset_Path(std::string_view sub_folder, std::string_view name) const;
};

// Look-ups the rules share, with the game's own comparisons: component
// classes, enemy classes and enemy groups by name in any letter case.
bool Component_Class_Exists(const Campaign_Contents& contents, std::string_view class_name);
bool Enemy_Class_Exists(const Campaign_Contents& contents, std::string_view name);
bool Enemy_Group_Exists(const Campaign_Contents& contents, std::string_view name);

// A finding about a name written somewhere in record n of the file, at the
// line of the first field holding exactly that name (the record's first
// line, under `fallback_field`, when none does). An empty name that no field
// holds came from a missing field, which the file's load reports: nothing
// is added for it.
void Add_Name_Finding(Campaign_Check_Report& report, const Campaign_File& file, int record, std::string_view name,
                      std::string_view fallback_field, std::string message, bool is_error = true,
                      std::string_view field_prefix = {});

// The campaign folder to check: the one named, or the only (else the first,
// in name order) folder under DIR/Campaigns holding a CampaignData.txt.
// Nothing, with the reason in `problem`, when there is none.
std::optional<std::string> Choose_Campaign(const std::filesystem::path& content_folder, const std::string& named,
                                           std::string& problem);

// Loads every file of the campaign in campaign-creation order. Load errors,
// conversion warnings and load notes go to the report.
void Load_Campaign(const std::filesystem::path& content_folder, const std::string& campaign_folder,
                   Campaign_Contents& contents, Campaign_Check_Report& report);

// The cross-reference rules, one family per source file.
void Check_Ship_References(const Campaign_Contents& contents, Campaign_Check_Report& report);
void Check_Map_References(const Campaign_Contents& contents, Campaign_Check_Report& report);
void Check_Site_References(const Campaign_Contents& contents, Campaign_Check_Report& report);
void Check_Enemy_References(const Campaign_Contents& contents, Campaign_Check_Report& report);
void Check_Hard_Coded_Names(const Campaign_Contents& contents, Campaign_Check_Report& report);
void Check_Asset_Files(const Campaign_Contents& contents, Campaign_Check_Report& report);
void Check_Duplicate_Names(const Campaign_Contents& contents, Campaign_Check_Report& report);

// Loads and checks the campaign; the report holds every finding.
void Check_Campaign(const std::filesystem::path& content_folder, const std::string& campaign_folder,
                    Campaign_Check_Report& report);

}  // namespace vantorex::tools
