// vantorex-data career scores [--data DIR] [--user-dir DIR]: prints the ten
// rows of the high-score table the game would show, one a line:
//   R "CAPTAIN" "SHIP" "CAMPAIGN" LEVEL EXPERIENCE "RANK"
// (a '"' or '\' inside a text is written with a '\' before it). The table is
// only read: a missing one prints ten empty rows with a note on standard
// error; a damaged one is left as it is and fails with "error: ...".

#include <cstdio>
#include <string>
#include <vector>

#include "campaign/high_scores.h"
#include "foundation/game_error.h"
#include "foundation/path_resolver.h"
#include "foundation/path_settings.h"
#include "foundation/user_folders.h"
#include "foundation/value_stream.h"
#include "tools/data_command.h"

namespace vantorex::tools {
namespace {

constexpr const char* kUsage = "usage: vantorex-data career scores [--data DIR] [--user-dir DIR]\n";

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

int Run_Scores(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"career"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    Folder_Options options;
    const int argc = static_cast<int>(argv.size());
    for (int i = 1; i < argc; ++i) {
        std::string error;
        if (Take_Folder_Option(i, argc, argv.data(), options, error) && error.empty() &&
            options.config_folder.empty())
            continue;
        std::fputs(kUsage, stderr);
        return 2;
    }
    const TUser_Folders folders = TUser_Folders::From_Options(options);
    Set_User_Folders(folders);
    const TPath_Settings paths(folders);
    const std::string file = paths.Highscores_File_Path();

    THigh_Scores_List list;
    if (!Path_Resolver().File_Exists(file)) {
        std::fprintf(stderr, "no high-score table yet at %s\n", file.c_str());
    } else {
        try {
            TValue_Reader reader = TValue_Reader::Load_From_File(file);
            list.Load_From_Stream(reader);
        } catch (const Game_Error& error) {
            std::fprintf(stderr, "error: the high-score table %s cannot be read: %s\n", file.c_str(), error.what());
            return 1;
        }
    }
    for (int r = 1; r <= kHigh_Score_Count; ++r) {
        const THigh_Score& entry = *list.Get_High_Score(r);
        std::printf("%d %s %s %s %u %d %s\n", r, Quoted(entry.Captain_Name).c_str(), Quoted(entry.Ship_Name).c_str(),
                    Quoted(entry.Campaign_Name).c_str(), static_cast<unsigned>(entry.Level), entry.Experience,
                    Quoted(entry.Rank).c_str());
    }
    return 0;
}

int Run_Career(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "scores") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return Run_Scores(std::vector<std::string>(args.begin() + 1, args.end()));
}

const Data_Command_Registration registration{
    {"career", "scores [--data DIR] [--user-dir DIR]", "print the ten rows of the high-score table", Run_Career}};

}  // namespace
}  // namespace vantorex::tools
