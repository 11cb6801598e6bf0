// vantorex-data career new | show | resave | scores: a career made, read and
// saved again headless, as the new-game, load and save dialogs would, and
// the high-score table. Findings go to standard error; a failure prints one
// line "error: ..." and exits 1; bad arguments print the usage and exit 2.
//
// career scores prints the ten rows of the high-score table, one a line:
//   R "CAPTAIN" "SHIP" "CAMPAIGN" LEVEL EXPERIENCE "RANK"
// The table is only read: a missing one prints ten empty rows with a note on
// standard error; a damaged one is left as it is and fails.

#include <cstdio>
#include <string>
#include <vector>

#include "campaign/high_scores.h"
#include "campaign/save_file_limits.h"
#include "foundation/game_error.h"
#include "foundation/path_resolver.h"
#include "foundation/value_stream.h"
#include "tools/data_career.h"
#include "tools/data_command.h"

namespace vantorex::tools {

int Run_Career_Scores(const std::vector<std::string>& args) {
    const auto arguments = Parse_Career_Arguments(args);
    if (!arguments || !arguments->Positional.empty() || arguments->Slot || arguments->To_Slot || arguments->Seed ||
        arguments->Difficulty || arguments->Ship || arguments->Ship_Name || arguments->Captain)
        return Career_Usage();
    const TPath_Settings paths = Career_Paths(*arguments);
    const std::string file = paths.Highscores_File_Path();

    THigh_Scores_List list;
    if (!Path_Resolver().File_Exists(file)) {
        std::fprintf(stderr, "no high-score table yet at %s\n", file.c_str());
    } else {
        try {
            Check_Save_File_Size(file, High_Score_Limit, "high-score table");
            TValue_Reader reader = TValue_Reader::Load_From_File(file);
            list.Load_From_Stream(reader);
        } catch (const Game_Error& error) {
            return Career_Error("the high-score table " + file + " cannot be read: " + error.what());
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

namespace {

int Run_Career(const std::vector<std::string>& args) {
    if (args.empty()) return Career_Usage();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "new") return Run_Career_New(rest);
    if (args[0] == "show") return Run_Career_Show(rest);
    if (args[0] == "resave") return Run_Career_Resave(rest);
    if (args[0] == "scores") return Run_Career_Scores(rest);
    return Career_Usage();
}

const Data_Command_Registration registration{
    {"career",
     "new [--seed N] [--difficulty 1..4] [--ship CLASS] [--ship-name NAME] [--captain NAME] --slot N CAMPAIGN | "
     "show --slot N | resave --slot N [--to M] | scores; each [--data DIR] [--user-dir DIR]",
     "make, show and save again a career headless; print the high-score table", Run_Career}};

}  // namespace
}  // namespace vantorex::tools
