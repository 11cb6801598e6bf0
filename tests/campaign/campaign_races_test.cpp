// Races and the allies matrix: substring matching without case, one-sided
// relations, the 20-race limit and race numbers outside it.

#include "campaign/campaign_races.h"

#include <gtest/gtest.h>

#include <string>

namespace vantorex {
namespace {

TCampaign_Races Three_Races() {
    TCampaign_Races races;
    races.Add_Race("Terran", "TerranShips.txt", "We trust the VELL FEDERATION and our own.", "TerranSpeech.txt",
                   0x00112233);
    races.Add_Race("Vell", "VellShips.txt", "", "VellSpeech.txt", 0x00445566);
    // "Terra" occurs inside "Terran": a race whose name is part of another's
    // counts too.
    races.Add_Race("Terra", "TerraShips.txt", "the terrans", "", 0);
    races.Rebuild_Race_Allies();
    return races;
}

TEST(Campaign_Races, AlliesComeFromNamesFoundInEachRacesOwnText) {
    const TCampaign_Races races = Three_Races();
    const struct {
        int a, b;
        bool allies;
    } cases[] = {
        {1, 1, true},   {2, 2, true},  {3, 3, true},  // every race is its own ally
        {1, 2, true},                                 // "vell" inside "... VELL FEDERATION ..."
        {2, 1, false},                                // Vell's own text is empty: one-sided
        {3, 1, true},   {3, 3, true},                 // "terran" found in "the terrans"
        {1, 3, false},  {2, 3, false},
        {0, 3, false},  {3, 21, false}, {21, 3, false}, {-1, 1, false},  // outside the matrix
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " -> " + std::to_string(c.b));
        EXPECT_EQ(races.Races_Are_Allies(c.a, c.b), c.allies);
    }
}

TEST(Campaign_Races, ChangingAnAlliesTextRebuildsTheMatrix) {
    TCampaign_Races races = Three_Races();
    races.Set_Race_Allies("VELL", "Terrans are friends");
    EXPECT_TRUE(races.Races_Are_Allies(2, 1));
    EXPECT_TRUE(races.Races_Are_Allies(2, 3));  // "terra" is inside "terrans"
    races.Set_Race_Allies("Nobody", "Vell");  // no such race: nothing changes
    EXPECT_EQ(races.Allies_Texts, (std::vector<std::string>{"We trust the VELL FEDERATION and our own.",
                                                            "Terrans are friends", "the terrans"}));
}

TEST(Campaign_Races, TheMatrixHoldsTwentyRaces) {
    TCampaign_Races races;
    for (int k = 1; k <= 20; ++k) EXPECT_TRUE(races.Add_Race("Race " + std::to_string(k), "", "", "", 0));
    EXPECT_FALSE(races.Add_Race("Race 21", "", "", "", 0));
    EXPECT_EQ(races.Count(), 20);
    EXPECT_EQ(races.Speech_Colors.Count(), 20);
    races.Rebuild_Race_Allies();
    EXPECT_TRUE(races.Races_Are_Allies(20, 20));
    EXPECT_THROW(races.Allies_Entry(21, 1), EListError);
    EXPECT_THROW(races.Set_Allies_Entry(0, 1, true), EListError);
}

TEST(Campaign_Races, LookUpsTakeTheLastMatch) {
    TCampaign_Races races = Three_Races();
    races.Add_Race("vell", "SecondVell.txt", "", "SecondSpeech.txt", 0x00ABCDEF);
    EXPECT_EQ(races.Find_Race("VELL"), 4);
    EXPECT_EQ(races.Find_Race("Krell"), 0);
    EXPECT_EQ(races.Get_Race_Ship_Names_File("Vell"), "SecondVell.txt");
    EXPECT_EQ(races.Get_Race_Ship_Names_File("Krell"), "");

    std::string file = "stale";
    std::uint32_t color = 0;
    races.Get_Race_Speech("vell", file, color);
    EXPECT_EQ(file, "SecondSpeech.txt");
    EXPECT_EQ(color, 0x00ABCDEFu);
    races.Get_Race_Speech("Krell", file, color);
    EXPECT_EQ(file, "");
    EXPECT_EQ(color, kDefault_Speech_Color);
}

}  // namespace
}  // namespace vantorex
