// career new [--seed N] [--difficulty 1..4] [--ship CLASS] [--ship-name NAME]
// [--captain NAME] --slot N CAMPAIGN: a new career made as the new-game
// dialogs make it (difficulty 2, the campaign's first starting ship and names
// drawn from the name files unless given), then saved into slot N through
// the slot protocol. Prints the slot's line as `career show` does.

#include <cstdio>
#include <filesystem>

#include "app/checker/campaign_check.h"
#include "campaign/campaign_creation.h"
#include "campaign/campaign_maker.h"
#include "campaign/game_assembly.h"
#include "campaign/save_slots.h"
#include "database/class_campaign.h"
#include "foundation/game_error.h"
#include "space/ship_name_files.h"
#include "tools/data_career.h"

namespace vantorex::tools {

namespace {

std::string Draw_Line(const std::string& file, Game_Random& random) {
    const std::vector<std::string>& lines = Ship_Names_In_File(file);
    if (lines.empty()) return {};
    return lines[static_cast<std::size_t>(random.Below(static_cast<std::int64_t>(lines.size())))];
}

// A first name (of either list, drawn) and a last name from the campaign's
// people names; the captain names of the data folder when those are missing.
std::string Draw_Captain_Name(const TPath_Settings& paths, Game_Random& random) {
    const bool female = random.Below(2) == 0;
    const std::string first =
        Draw_Line(female ? paths.Female_First_Names_File_Path() : paths.Male_First_Names_File_Path(), random);
    const std::string last = Draw_Line(paths.Last_Names_File_Path(), random);
    if (!first.empty() && !last.empty()) return first + " " + last;
    return Draw_Line(paths.Captain_Names_File_Path(), random);
}

std::string First_Starting_Ship(const TPath_Settings& paths) {
    TClass_Campaign definition;
    if (!Load_Campaign_Data_File(definition, paths.Campaign_Data_File_Path())) return {};
    TShip_Class_Set hulls;
    Read_Starting_Ships(paths, definition.Starting_Player_Ships_Filename, hulls);
    for (int i = 1; i <= hulls.Count(); ++i)
        if (const TClass_Starting_Player_Ship* hull = hulls.Get(i)) return hull->Ship_Class_Name;
    return {};
}

}  // namespace

int Run_Career_New(const std::vector<std::string>& args) {
    const auto arguments = Parse_Career_Arguments(args);
    if (!arguments || !arguments->Slot || *arguments->Slot < 1 || *arguments->Slot > kSave_Slot_Count ||
        arguments->Positional.size() != 1 || arguments->To_Slot)
        return Career_Usage();
    TPath_Settings paths = Career_Paths(*arguments);
    std::string problem;
    const auto lock = Lock_Career_Folder(paths, problem);
    if (!lock) return Career_Error(problem);
    const auto folder = Choose_Campaign(paths.Content_Folder(), arguments->Positional[0], problem);
    if (!folder) return Career_Error(problem);
    paths.Set_Campaign_Folder(*folder);

    TLive_Game game(arguments->Seed.value_or(1));
    TNew_Career career;
    career.Campaign_Folder = *folder;
    career.Difficulty = arguments->Difficulty.value_or(2);
    career.Ship_Class = arguments->Ship ? *arguments->Ship : First_Starting_Ship(paths);
    career.Ship_Name = arguments->Ship_Name ? *arguments->Ship_Name : Draw_Line(paths.Ship_Names_File_Path(), game.Random());
    career.Captain_Name = arguments->Captain ? *arguments->Captain : Draw_Captain_Name(paths, game.Random());
    if (career.Ship_Class.empty()) return Career_Error("the campaign " + *folder + " has no starting ship");

    std::vector<std::string> errors;
    TSpace_Campaign_Maker maker(game.Display_Ports(), paths, 1, career.Difficulty);
    if (!Create_Campaign(game, paths, career, maker, TSave_Ports{}, errors)) {
        for (std::size_t i = 1; i < errors.size(); ++i) std::fprintf(stderr, "%s\n", errors[i].c_str());
        return Career_Error("the campaign cannot be created: " +
                            (errors.empty() ? std::string("no reason given") : errors.front()));
    }
    const TGame_State& state = game.State();
    const std::string description = state.Character.Name + " - " + state.Campaign.Current_Location.Map_Display_Name;
    std::string error;
    if (!game.Save_To_Slot(paths, *arguments->Slot, description, TSave_Ports{}, error)) return Career_Error(error);
    Print_Career_Line(*arguments->Slot, description, state);
    return 0;
}

}  // namespace vantorex::tools
