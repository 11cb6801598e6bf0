// `vantorex-data check-file enemies`: the loader's findings, and the hull of
// each class checked against the enemy hull file when one can be found.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

std::string Run_Tool(const std::string& environment, const std::string& path, int& exit_code) {
    const auto run = vantorex::test::Run_Data_Tool("check-file enemies '" + path + "'", environment + " ");
    exit_code = run.exit_code;
    return run.output;
}

// Settings without races, then one class whose hull is "Raider Hull" (line 19).
const char* const Enemies =
    "*BEGIN*\n\n\n"
    "Enemy Base Resist All Start := 0\n"
    "Enemy Resist All Modifier Per Level Added Amount := 0\n"
    "Number Of Response Ranges := 0\n"
    "Tonnage Percent For Easy Difficulty := 50\n"
    "Tonnage Percent For Average Difficulty := 60\n"
    "Tonnage Percent For Advanced Difficulty := 70\n"
    "Tonnage Percent For Expert Difficulty := 80\n"
    "Number of Ship Components All Races Must Have := 0\n"
    "Number of Fighter Components All Races Must Have := 0\n"
    "Number of Satellite Components All Races Must Have := 0\n"
    "Number of Enemy Class Races := 0\n"
    "\n"
    "Name := Raider\n"
    "Displayed Name := Raider\n"
    "Comps Carried Grouping Name := Loot\n"
    "Enemy Ship Purchase Class Name := Raider Hull\n"
    "Weapon Preference Name := Brawler\n"
    "Gets Unique Ship Name := no\n"
    "Event ID := \n"
    "Intelligence Category := Novice\n"
    "Race Group := Kessari\n"
    "Does Attack Player := yes\n"
    "Response Range := \n"
    "AI Script Name Outside Response Range := Patrol\n"
    "AI Script Name Within Range := Attack\n"
    "Num Components Carried := 0\n"
    "Randomly Generate Components For Use := yes\n"
    "Num Components For Use := 0\n"
    "Store ID := \n"
    "Communication Talk Group Name := Pirates\n"
    "Override Tonnage Usage Percent For Race := no\n"
    "Number of Effects := 0\n"
    "*END*\n";

TEST(Check_Kind_Enemies, HullsAreCheckedWhenTheEnemyHullFileIsKnown) {
    vantorex::test::Temp_Folder folder;
    const auto enemies = folder.Write("Enemies.txt", Enemies);
    const auto hulls = folder.Write("EnemyHulls.txt", "*BEGIN*\n\n\nShip Class Name := raider hull\n*END*\n");
    const std::string warning = enemies +
                                ":19: Enemy Ship Purchase Class Name: warning: "
                                "no hull named \"Raider Hull\" (exact "
                                "letter case) in " +
                                hulls + "; \"raider hull\" differs in letter case\n";
    int exit_code = -1;

    // Without a hull file the hulls are not checked.
    EXPECT_EQ(Run_Tool("env -u VANTOREX_ENEMY_HULLS", enemies, exit_code), "");
    EXPECT_EQ(exit_code, 0);

    // Named by the environment (the hull file's own errors are one warning).
    std::string output = Run_Tool("VANTOREX_ENEMY_HULLS='" + hulls + "'", enemies, exit_code);
    EXPECT_NE(output.find(warning), std::string::npos) << output;
    EXPECT_EQ(exit_code, 0);

    // Named by the campaign file beside it.
    folder.Write("CampaignData.txt",
                 "*BEGIN*\n\n\nName := Sample\nPurchase Ships Enemy Filename := "
                 "enemyhulls.txt\n*END*\n");
    output = Run_Tool("env -u VANTOREX_ENEMY_HULLS", enemies, exit_code);
    EXPECT_NE(output.find(warning), std::string::npos) << output;
    EXPECT_EQ(exit_code, 0);
}

}  // namespace
