// Enemy appearances count their steps only in the player's system; immediate
// ones wait for their map to load, delayed ones for their steps.

#include "campaign/campaign.h"

#include <gtest/gtest.h>

namespace vantorex {
namespace {

// Every record built here is kind 1. Elapsed starts at 99 so that the check at the end of the
// second test can show the counter was reset when the record was added, and not merely left alone.
TEnemy_Specific_Appearance Appearance(const std::string& map, std::int32_t number, std::int32_t delay) {
    TEnemy_Specific_Appearance appearance;
    appearance.Kind = 1;
    appearance.Map_Name = map;
    appearance.Number = number;
    appearance.Delay = delay;
    appearance.Elapsed = 99;  // a new record always starts at 0
    return appearance;
}

// The record waits 3 steps in Vega. One step before any current system and five steps in Sol must
// not count toward it. Only the three steps taken after arriving in Vega reach its delay.
TEST(Enemy_Appearances, StepsCountOnlyInThePlayersSystem) {
    TCampaign campaign;
    campaign.Add_Enemy_Appearance(Appearance("Vega", 7, 3));
    campaign.Advance_Enemy_Appearances(1);  // no current system yet
    campaign.Set_Current_Location(1, "Sol", "Sol", 0, 0, 0);
    for (int step = 0; step < 5; ++step) campaign.Advance_Enemy_Appearances(1);
    EXPECT_EQ(campaign.Find_Due_Enemy_Appearance("Vega"), 0);

    // The map name is given as "VEGA" and looked up as "vega" below, so system matching must
    // ignore letter case.
    campaign.Set_Current_Location(2, "VEGA", "Vega", 0, 0, 0);
    campaign.Advance_Enemy_Appearances(1);
    campaign.Advance_Enemy_Appearances(1);
    // After two of three steps it is not yet due, but it is pending. Pending is asked for by the
    // record's Number written as text, and here that is "7".
    EXPECT_EQ(campaign.Find_Due_Enemy_Appearance("vega"), 0);
    EXPECT_TRUE(campaign.Enemy_Appearance_Pending("7"));
    campaign.Advance_Enemy_Appearances(1);
    // The third step brings Elapsed to Delay. The look-up returns the 1-based index of the record,
    // not its Number.
    EXPECT_EQ(campaign.Find_Due_Enemy_Appearance("vega"), 1);
}

// Record 1 is in another system, record 2 waits 2 steps, and records 3 and 4 are immediate. The
// immediate look-up stops at 3 and skips 4.
TEST(Enemy_Appearances, ImmediateAndDueLookUpsTakeTheFirstOfTheirSystem) {
    TCampaign campaign;
    campaign.Set_Current_Location(2, "Vega", "Vega", 0, 0, 0);
    campaign.Add_Enemy_Appearance(Appearance("Sol", 1, 0));
    campaign.Add_Enemy_Appearance(Appearance("Vega", 2, 2));
    campaign.Add_Enemy_Appearance(Appearance("Vega", 3, 0));
    campaign.Add_Enemy_Appearance(Appearance("Vega", 4, 0));
    EXPECT_EQ(campaign.Find_Immediate_Enemy_Appearance("vega"), 3);
    // Before any step, record 2 (delay 2) is not due, so the first due one is record 3.
    EXPECT_EQ(campaign.Find_Due_Enemy_Appearance("vega"), 3);  // an immediate one is due at once
    // Two steps make record 2 due. Being earlier in the list, it now wins over 3.
    campaign.Advance_Enemy_Appearances(2);
    EXPECT_EQ(campaign.Find_Due_Enemy_Appearance("vega"), 2);
    EXPECT_EQ(campaign.Find_Immediate_Enemy_Appearance("Rigel"), 0);
    // Immediate ones never count steps.
    TEnemy_Specific_Appearance copy;
    // Get_Enemy_Appearance takes a 1-based index and copies the record out.
    ASSERT_TRUE(campaign.Get_Enemy_Appearance(3, copy));
    EXPECT_EQ(copy.Elapsed, 0);
    EXPECT_EQ(copy.Number, 3);
}

// Indices 0 and 4 lie outside 1..3 and change nothing. Deleting 2 moves the record with Number 3
// into slot 2.
TEST(Enemy_Appearances, DeletingClosesTheGapAndIgnoresBadIndices) {
    TCampaign campaign;
    for (int n = 1; n <= 3; ++n) campaign.Add_Enemy_Appearance(Appearance("Sol", n, 0));
    campaign.Delete_Enemy_Appearance(0);
    campaign.Delete_Enemy_Appearance(4);
    campaign.Delete_Enemy_Appearance(2);
    ASSERT_EQ(campaign.Appearances.Count(), 2);
    TEnemy_Specific_Appearance copy;
    ASSERT_TRUE(campaign.Get_Enemy_Appearance(2, copy));
    EXPECT_EQ(copy.Number, 3);
    // A sentinel shows that a failed Get leaves the output untouched.
    copy.Number = -1;
    EXPECT_FALSE(campaign.Get_Enemy_Appearance(3, copy));
    EXPECT_EQ(copy.Number, -1);
    campaign.Clear_Enemy_Appearances();
    EXPECT_EQ(campaign.Appearances.Count(), 0);
}

// A record is pending only while a current system exists, the record belongs to that system, and
// it has a nonzero delay. The text must also parse wholly as that record's Number.
TEST(Enemy_Appearances, PendingNeedsAWaitingRecordOfTheCurrentSystem) {
    TCampaign campaign;
    campaign.Add_Enemy_Appearance(Appearance("Vega", 12, 2));
    campaign.Add_Enemy_Appearance(Appearance("Vega", 13, 0));
    campaign.Add_Enemy_Appearance(Appearance("Sol", 14, 2));
    EXPECT_FALSE(campaign.Enemy_Appearance_Pending("12"));  // no current system
    campaign.Set_Current_Location(2, "Vega", "Vega", 0, 0, 0);
    const struct {
        const char* number;
        bool pending;
    } cases[] = {
        {"12", true},   {"13", false},  // immediate ones never wait
        {"14", false},                                 // another system's
        {"0", false},   {"-12", false}, {"", false},  {"12a", false}, {"twelve", false},
    };
    // SCOPED_TRACE tags each failure with the number text being checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(campaign.Enemy_Appearance_Pending(c.number), c.pending);
    }
    // Once due it is still pending until population takes it off the list.
    campaign.Advance_Enemy_Appearances(5);
    // The 5 steps pass the delay of 2, yet the record stays listed, so it still counts as pending.
    EXPECT_TRUE(campaign.Enemy_Appearance_Pending("12"));
}

}  // namespace
}  // namespace vantorex
