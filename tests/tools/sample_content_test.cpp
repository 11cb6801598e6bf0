// The bundled sample content loads cleanly with the game's own loaders:
// every data file is run through `vantorex-data check-file` as its kind and
// must give no error line and no conversion warning.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "check_kind_runner.h"
#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;

const fs::path Content_Root = fs::path(VANTOREX_SOURCE_DIR) / "content";
const std::string Campaign = "Campaigns/VeyraReach/";

struct Sample_File {
    const char* kind;  // check-file kind; "" for a file the game never loads as data
    std::string path;  // relative to content/
};

const std::vector<Sample_File>& Sample_Files() {
    static const std::vector<Sample_File> files = {
        {"debug", "Data/DebugSettings.txt"},
        {"hud", "Data/HUDSettings.txt"},
        {"campaign", Campaign + "CampaignData.txt"},
        {"map", Campaign + "Map_Haldenport.txt"},
        {"map", Campaign + "Map_Tessary.txt"},
        {"map", Campaign + "Map_CinderGate.txt"},
        {"map", Campaign + "Map_Mirelight.txt"},
        {"map", Campaign + "Map_Dunmoor.txt"},
        {"map", Campaign + "Map_SkarnsTeeth.txt"},
        {"map", Campaign + "Map_Ashfall.txt"},
        {"map", Campaign + "Map_Lanternfall.txt"},
        {"map", Campaign + "Map_TheHollow.txt"},
        {"asteroids", Campaign + "AsteroidsLow.txt"},
        {"asteroids", Campaign + "AsteroidsHigh.txt"},
        {"nebulae", Campaign + "NebulaeLow.txt"},
        {"nebulae", Campaign + "NebulaeHigh.txt"},
        {"layouts", Campaign + "SlotsPlayer.txt"},
        {"layouts", Campaign + "SlotsEnemy.txt"},
        {"components", Campaign + "Components.txt"},
        {"enemies", Campaign + "Enemies.txt"},
        {"ships", Campaign + "ShipsStarting.txt"},
        {"ships", Campaign + "ShipsPlayerPurchase.txt"},
        {"ships", Campaign + "ShipsEnemyPurchase.txt"},
        {"carried", Campaign + "EnemyRandomComps.txt"},
        {"appearances", Campaign + "EnemyAppearances.txt"},
        {"groups", Campaign + "EnemyGroups.txt"},
        {"sites", Campaign + "Sites.txt"},
        {"stores", Campaign + "Stores.txt"},
        {"texts", Campaign + "DisplayTexts.txt"},
        {"character", Campaign + "CharacterStats.txt"},
        {"bitmap-effects", Campaign + "BitmapEffects.txt"},
        {"jobs", Campaign + "Jobs.txt"},
        {"xfile-classes", Campaign + "XFiles.txt"},
        {"xfile-classes", Campaign + "XFilePresets.txt"},
        {"events", Campaign + "Events.txt"},
        {"missions", Campaign + "Missions.txt"},
        {"quadrant", Campaign + "QuadrantMap.txt"},
        {"speech", Campaign + "Speech_Halden.txt"},
        {"speech", Campaign + "Speech_Oru.txt"},
        {"speech", Campaign + "Speech_Skarn.txt"},
        {"speech", Campaign + "Speech_Skarn_Vask.txt"},
        {"sounds", Campaign + "SoundEffects.txt"},
        {"ai-script", Campaign + "AIScript.txt"},
        // Named by the campaign file but read by nothing in the game.
        {"", Campaign + "Communications.txt"},
    };
    return files;
}

using vantorex::test::Command_Run;
using vantorex::test::Run_Command;

bool Is_Data_File(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (line.find("*BEGIN*") != std::string::npos) return true;
    return false;
}

TEST(Sample_Content, Every_File_Of_A_Known_Kind_Loads_Without_Errors_Or_Warnings) {
    const auto kinds = vantorex::testing::Registered_Check_Kinds();
    ASSERT_FALSE(kinds.empty()) << "vantorex-data check-file listed no kinds";
    int checked = 0;
    for (const auto& file : Sample_Files()) {
        if (*file.kind == '\0' || !kinds.count(file.kind)) continue;
        const fs::path path = Content_Root / file.path;
        const Command_Run run = Run_Command(std::string(VANTOREX_DATA_TOOL) + " check-file " + file.kind + " '" +
                                    path.string() + "' 2>&1");
        EXPECT_EQ(run.exit_code, 0) << file.kind << " " << file.path << "\n" << run.output;
        EXPECT_EQ(run.output, "") << file.kind << " " << file.path;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A data file added to the content without an entry above would never be
// checked; so would a kind registered under a name the table does not use.
TEST(Sample_Content, Table_Covers_Every_Data_File_And_Every_Kind) {
    std::set<std::string> listed;
    std::set<std::string> kinds_used;
    for (const auto& file : Sample_Files()) {
        listed.insert(file.path);
        kinds_used.insert(file.kind);
        EXPECT_TRUE(fs::exists(Content_Root / file.path)) << file.path;
    }
    for (const auto& entry : fs::recursive_directory_iterator(Content_Root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt" || !Is_Data_File(entry.path())) continue;
        const std::string relative = fs::relative(entry.path(), Content_Root).generic_string();
        EXPECT_TRUE(listed.count(relative)) << relative << " is a data file without a kind in the sample table";
    }
    for (const auto& kind : vantorex::testing::Registered_Check_Kinds())
        EXPECT_TRUE(kinds_used.count(kind)) << "check-file kind '" << kind << "' has no sample file in the table";
}

// The data files are written by tools/make_sample_campaign.py; a hand edit
// would be lost the next time the script runs.
TEST(Sample_Content, Generator_Reproduces_The_Data_Files) {
    if (!vantorex::test::Require_Python()) return;
    const Command_Run run = vantorex::test::Run_Generator_Check("make_sample_campaign.py");
    EXPECT_EQ(run.exit_code, 0) << run.output;
}

}  // namespace
