// Which warp link a ship enters, where it arrives, and when it may not.

#include <gtest/gtest.h>

#include "campaign/campaign.h"
#include "foundation/enumerations.h"
#include "screens/game_tick.h"
#include "space/ship.h"

namespace vantorex::test {
namespace {

// The connection's type field takes a byte, so each link type is cast once here for use in
// Campaign_With_Link and the cases.
constexpr std::uint8_t Always = static_cast<std::uint8_t>(Warp_Link_Type::Two_Way_Always);
constexpr std::uint8_t Destination_Initiated = static_cast<std::uint8_t>(Warp_Link_Type::Two_Way_Destination_Initiated);
constexpr std::uint8_t Source_Initiated = static_cast<std::uint8_t>(Warp_Link_Type::Two_Way_Source_Initiated);
constexpr std::uint8_t One_Way = static_cast<std::uint8_t>(Warp_Link_Type::One_Way_Only);

// Three systems; system 1 has one link to system 2 lying at (100, 0) in
// system 1 and arriving at (-50, 0) in system 2. Systems 2 and 3 have no
// links of their own.
TCampaign Campaign_With_Link(std::uint8_t type, bool used) {
    TCampaign campaign;
    for (int m = 1; m <= 3; ++m) {
        auto map = std::make_unique<TCampaign_Map>();
        map->Map_Number = static_cast<std::uint16_t>(m);
        map->Name = "System " + std::to_string(m);
        if (m == 1) {
            auto link = std::make_unique<TCampaign_Map_Connection>();
            link->Destination_Map_Number = 2;
            // Second_X is where the link lies in system 1 and First_X where it lands in system 2;
            // a ship warping back from system 2 reads them the other way round, entering at -50
            // and arriving at 100.
            link->Second_X = 100;
            link->First_X = -50;
            link->Warp_Link_Type = type;
            // Flag marks the link as used; some link types open in one direction only once it is
            // set, and Check_Warp sets it when a ship takes the link.
            link->Flag = used;
            map->Connections.Add(std::move(link));
        }
        campaign.Maps.Add(std::move(map));
    }
    return campaign;
}

// Reaches the one link that Campaign_With_Link gives system 1; the reference lives only as long as
// the campaign passed in.
TCampaign_Map_Connection& The_Link(TCampaign& campaign) { return *campaign.Get_Campaign_Map(1)->Connections.Get(1); }

// One scenario per row; arrival_x is checked only when destination is not 0.
struct Case {
    const char* name;
    std::uint8_t type;
    bool used;
    int from_map;      // the system the ship is in
    double x, y;       // the ship
    int destination;   // 0: no warp
    double arrival_x;
};

class Check_Warp_Cases : public ::testing::TestWithParam<Case> {};

TEST_P(Check_Warp_Cases, EntersOnlyTheLinksItMay) {
    const Case& c = GetParam();
    TCampaign campaign = Campaign_With_Link(c.type, c.used);
    campaign.Current_Location.Map_Number = static_cast<std::uint16_t>(c.from_map);
    TShip ship;
    ship.Set_Position(c.x, c.y, 0);
    TWarp_Destination found;
    // The step of 20 is taken off the ship's warp cool-down first (see the cool-down test below);
    // with Warp_Value left at 0 the link's type and distance alone decide.
    EXPECT_EQ(Check_Warp(campaign, &ship, 20, found), c.destination != 0);
    EXPECT_EQ(found.Map_Number, c.destination);
    if (c.destination != 0) {
        EXPECT_FLOAT_EQ(found.Arrival.x, c.arrival_x);
        EXPECT_TRUE(The_Link(campaign).Flag) << "a link taken is marked used";
        EXPECT_EQ(ship.Fields().Warp_Flash_State, 2) << "the warp-out flash starts";
    } else {
        EXPECT_EQ(ship.Fields().Warp_Flash_State, 0);
    }
}

// Taken together the rows show the rule: from system 1, Always, Source_Initiated and One_Way go,
// and Destination_Initiated goes only once used; from system 2, Always and Destination_Initiated
// go back, Source_Initiated goes only once used, and One_Way never does.
INSTANTIATE_TEST_SUITE_P(
    Links, Check_Warp_Cases,
    ::testing::Values(
        // Distance: 10.0 counts, a hair beyond does not; 6-8-10 is exact.
        Case{"ExactlyTenAway", Always, false, 1, 106, 8, 2, -50},
        Case{"JustBeyondTen", Always, false, 1, 110.001, 0, 0, 0},
        Case{"OnThePoint", Always, false, 1, 100, 0, 2, -50},
        // From the link's own system.
        Case{"SourceInitiatedFromSource", Source_Initiated, false, 1, 100, 0, 2, -50},
        Case{"DestinationInitiatedUnusedFromSource", Destination_Initiated, false, 1, 100, 0, 0, 0},
        Case{"DestinationInitiatedUsedFromSource", Destination_Initiated, true, 1, 100, 0, 2, -50},
        Case{"OneWayFromSource", One_Way, false, 1, 100, 0, 2, -50},
        // From the system it leads to, at its arrival point, back to (100, 0).
        Case{"AlwaysFromDestination", Always, false, 2, -50, 0, 1, 100},
        Case{"DestinationInitiatedFromDestination", Destination_Initiated, false, 2, -50, 0, 1, 100},
        Case{"SourceInitiatedUnusedFromDestination", Source_Initiated, false, 2, -50, 0, 0, 0},
        Case{"SourceInitiatedUsedFromDestination", Source_Initiated, true, 2, -50, 0, 1, 100},
        Case{"OneWayNeverBack", One_Way, true, 2, -50, 0, 0, 0},
        // A third system knows nothing of the link.
        Case{"OtherSystem", Always, true, 3, -50, 0, 0, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Check_Warp, TheCoolDownRunsDownFirstAndHoldsTheShipOff) {
    TCampaign campaign = Campaign_With_Link(Always, false);
    campaign.Current_Location.Map_Number = 1;
    TShip ship;
    ship.Set_Position(100, 0, 0);
    ship.Fields().Warp_Value = 50;
    TWarp_Destination found;
    // Warp_Value 50 less a step of 20 leaves 30, and the ship is refused even though it sits on
    // the link.
    EXPECT_FALSE(Check_Warp(campaign, &ship, 20, found));
    EXPECT_EQ(ship.Fields().Warp_Value, 30);
    // 30 less 40 would be -10; the value stops at 0, and the link is still refused on this call.
    EXPECT_FALSE(Check_Warp(campaign, &ship, 40, found));
    EXPECT_EQ(ship.Fields().Warp_Value, 0) << "a step longer than what is left ends it";
    EXPECT_FALSE(The_Link(campaign).Flag);
    // Only with the cool-down at 0 does the same ship take the link.
    EXPECT_TRUE(Check_Warp(campaign, &ship, 20, found));
    EXPECT_FALSE(Check_Warp(campaign, nullptr, 20, found)) << "no ship, no warp";
}

TEST(Check_Warp, ALaterLinkInReachWins) {
    TCampaign campaign = Campaign_With_Link(Always, false);
    campaign.Current_Location.Map_Number = 1;
    auto second = std::make_unique<TCampaign_Map_Connection>();
    second->Destination_Map_Number = 3;
    second->Second_X = 104;
    second->First_X = 7;
    second->Warp_Link_Type = Always;
    campaign.Get_Campaign_Map(1)->Connections.Add(std::move(second));
    TShip ship;
    // At x 102 the ship is 2 from both links, so distance cannot decide; the link added second, to
    // system 3, is the one taken, arriving at x 7.
    ship.Set_Position(102, 0, 0);
    TWarp_Destination found;
    ASSERT_TRUE(Check_Warp(campaign, &ship, 20, found));
    EXPECT_EQ(found.Map_Number, 3);
    EXPECT_FLOAT_EQ(found.Arrival.x, 7);
}

TEST(Check_Warp, ALinkToASystemTheCampaignLacksIsNoWayOut) {
    TCampaign campaign = Campaign_With_Link(Always, false);
    campaign.Current_Location.Map_Number = 1;
    // The campaign holds only systems 1 to 3, so a link to 9 leads nowhere: Check_Warp refuses and
    // no warp flash starts.
    The_Link(campaign).Destination_Map_Number = 9;
    TShip ship;
    ship.Set_Position(100, 0, 0);
    TWarp_Destination found;
    EXPECT_FALSE(Check_Warp(campaign, &ship, 20, found));
    EXPECT_EQ(ship.Fields().Warp_Flash_State, 0);
}

}  // namespace
}  // namespace vantorex::test
