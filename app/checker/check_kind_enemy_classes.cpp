// check-file kind for the enemies file ("Master Enemies Filename").
//
// Enemy classes name their hull by the exact Ship Class Name of the enemy hull
// file. That file is found, in this order, from the environment variable
// VANTOREX_ENEMY_HULLS (a path), or from the "Purchase Ships Enemy Filename"
// of a CampaignData.txt in the enemies file's folder (the campaign's own
// layout); with neither, hulls are not checked.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/checker/check_kind_notes.h"
#include "database/enemy_classes.h"
#include "database/ship_classes.h"
#include "foundation/path_resolver.h"

namespace vantorex::tools {
namespace {

constexpr const char* Hull_File_Variable = "VANTOREX_ENEMY_HULLS";
constexpr const char* Hull_File_Field = "Purchase Ships Enemy Filename";

// Reads the enemy hull file's name from the campaign file's first record.
class Campaign_Hull_File_Reader : public TData_File_Loader {
public:
    using TData_File_Loader::TData_File_Loader;
    std::string Hull_File;

protected:
    void Process_Record(int record_number) override {
        if (record_number == 1) Get_Field(Hull_File_Field, Hull_File, false);
    }
};

// The enemy hull file to check against, or nothing. A campaign file that
// names a hull file that is not there is a warning.
std::optional<std::string> Find_Enemy_Hull_File(const std::string& enemies_path, Check_Report& report) {
    if (const char* path = std::getenv(Hull_File_Variable); path != nullptr && *path != '\0') return std::string(path);
    std::filesystem::path folder = std::filesystem::path(enemies_path).parent_path();
    if (folder.empty()) folder = ".";
    const auto campaign = Path_Resolver().Resolve_File_In(folder, "CampaignData.txt");
    if (!campaign) return std::nullopt;
    Campaign_Hull_File_Reader reader(campaign->string());
    reader.Load_File();
    if (reader.Hull_File.empty()) return std::nullopt;
    if (const auto hulls = Path_Resolver().Resolve_File_In(folder, reader.Hull_File)) return hulls->string();
    report.Add_Warning(0, Hull_File_Field,
                       "warning: " + campaign->string() + " names the enemy hull file \"" + reader.Hull_File +
                           "\", which is not there; hulls not checked");
    return std::nullopt;
}

void Check_Enemy_Classes(const std::string& path, Check_Report& report) {
    TShip_Class_Set hulls;
    std::optional<std::string> hull_file = Find_Enemy_Hull_File(path, report);
    if (hull_file) {
        TClass_Starting_Plr_Ship_Data_File_Loader hull_loader(*hull_file, hulls);
        hull_loader.Load_File();
        if (!hull_loader.Get_Error_List().empty())
            report.Add_Warning(0, "Enemy Ship Purchase Class Name",
                               "warning: the enemy hull file " + *hull_file + " has " +
                                   std::to_string(hull_loader.Get_Error_List().size()) +
                                   " error lines (check it with check-file ships)" +
                                   (hulls.Empty() ? "; hulls not checked" : ""));
        if (hulls.Empty()) hull_file.reset();
    }

    TEnemy_Class_List list;
    TEnemy_Class_Data_File_Loader loader(path, list);
    if (hull_file) loader.Check_Hulls_Against(hulls, *hull_file);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
    Add_Load_Notes(loader.Get_Load_Notes(), report);
}

const Check_File_Kind_Registration enemies_kind{{"enemies",
                                                 "enemy classes (Master Enemies Filename); hulls checked against "
                                                 "$VANTOREX_ENEMY_HULLS, else the "
                                                 "Purchase Ships Enemy Filename of a CampaignData.txt beside the file, "
                                                 "else not checked",
                                                 Check_Enemy_Classes}};

}  // namespace
}  // namespace vantorex::tools
