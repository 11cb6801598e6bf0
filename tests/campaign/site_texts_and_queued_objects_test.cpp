// Site texts are shown once at the matching centre; queued objects wait in
// six parallel lists.

#include "campaign/campaign.h"

#include <gtest/gtest.h>

namespace vantorex {
namespace {

// Each stored text is tried against the centre, system and site, with letter case ignored; an
// empty system or site in a stored text matches any. "First" is taken with no system or site, and
// "Second" is taken despite its different case. "Elsewhere" (Rigel), "Other site" (Old Dock) and
// "Other centre" (Bar) stay in place and in their order.
TEST(Site_Texts, MatchingTextsAreTakenInOrderAndForgotten) {
    TCampaign campaign;
    campaign.Add_Site_Text("First", "Guild Hall", "", "");
    campaign.Add_Site_Text("Elsewhere", "Guild Hall", "Rigel", "");
    campaign.Add_Site_Text("Second", "guild hall", "VEGA", "Vega Dock");
    campaign.Add_Site_Text("Other site", "Guild Hall", "", "Old Dock");
    campaign.Add_Site_Text("Other centre", "Bar", "", "");

    // The output list is replaced rather than added to, so "stale" is gone after the call.
    std::vector<std::string> texts = {"stale"};
    campaign.Take_Site_Texts(texts, "GUILD HALL", "Vega", "vega dock");
    EXPECT_EQ(texts, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(campaign.Site_Texts.Texts, (std::vector<std::string>{"Elsewhere", "Other site", "Other centre"}));
    EXPECT_EQ(campaign.Site_Texts.Site_Names, (std::vector<std::string>{"", "Old Dock", ""}));
    EXPECT_TRUE(campaign.Site_Texts.Lists_Parallel());

    campaign.Take_Site_Texts(texts, "Guild Hall", "Vega", "Vega Dock");
    EXPECT_TRUE(texts.empty());  // each is shown once
}

// Positions are 1-based across the six lists.
TEST(Queued_Map_Objects, RemovingAnEntryTakesItFromEverySixLists) {
    TCampaign campaign;
    campaign.Queue_Map_Object("Sol", 1, "a1", "a2", "a3", "a4");
    campaign.Queue_Map_Object("Vega", 2, "b1", "b2", "b3", "b4");
    campaign.Queue_Map_Object("Rigel", 3, "c1", "c2", "c3", "c4");
    // On a queue of three, 0, 4 and -1 fall outside 1..3, so these calls change nothing.
    for (const int bad : {0, 4, -1}) campaign.Remove_Queued_Map_Object(bad);
    campaign.Remove_Queued_Map_Object(2);
    const TQueued_Map_Objects& queued = campaign.Queued_Objects;
    ASSERT_EQ(queued.Count(), 2);
    EXPECT_TRUE(queued.Lists_Parallel());
    TQueued_Map_Object object;
    // Once entry 2 (Vega) is removed, Rigel moves up from 3 to 2, so position 3 is now past the
    // end and its lookup returns false.
    ASSERT_TRUE(queued.Get_Queued_Map_Object(2, object));
    EXPECT_EQ(object.Map_Name, "Rigel");
    EXPECT_EQ(object.Kind, 3);
    EXPECT_EQ(object.Parameters, (std::array<std::string, 4>{"c1", "c2", "c3", "c4"}));
    EXPECT_FALSE(queued.Get_Queued_Map_Object(3, object));
}

}  // namespace
}  // namespace vantorex
