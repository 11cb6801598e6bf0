// Map instantiation's view of the campaign: the system's look and its planets
// and sites land on the right campaign map.

#include <gtest/gtest.h>

#include <memory>

#include "campaign/campaign.h"
#include "campaign/campaign_map_registration.h"
#include "database/class_map.h"

namespace vantorex {
namespace {

// A registration bound to index 2 writes the system's look, planets and sites to the second
// campaign map only.
TEST(Campaign_Map_Registration, TheLookAndThePlanetsGoToTheMapOfItsIndex) {
    TCampaign campaign;
    campaign.Maps.Add(std::make_unique<TCampaign_Map>());
    campaign.Maps.Add(std::make_unique<TCampaign_Map>());
    TClass_Map map;
    map.System_Physical_Type = "Core";
    map.Star_Ambient_Color = 1, map.Star_Diffuse_Color = 2, map.Star_Specular_Color = 3;
    map.Job_System_Portrait_Filename = "portrait.bmp";
    map.Skybox_Left_Bitmap = "l", map.Skybox_Right_Bitmap = "r", map.Skybox_Top_Bitmap = "t";
    map.Skybox_Bottom_Bitmap = "b", map.Skybox_Front_Bitmap = "f", map.Skybox_Back_Bitmap = "k";

    // Indexes are 1-based here: 2 is the second of the two maps added above.
    TCampaign_Map_Registration registration(campaign, 2);
    EXPECT_EQ(registration.Map_Index(), 2);
    registration.Set_System_Look(map);
    // The first argument repeats the map index the planet belongs to.
    registration.Add_Map_Planet(2, 7, 1, "Home", "The Home", {1, 2, 0}, 25);
    registration.Add_Map_Site(2, 7, 1, "Home", "The Home", {1, 2, 0}, 25, "Capital", "home docks");

    const TCampaign_Map& second = *campaign.Get_Campaign_Map(2);
    EXPECT_EQ(second.Physical_Type, "Core");
    EXPECT_EQ(second.Star_Colors, (std::array<std::int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(second.Portrait_Name, "portrait.bmp");
    EXPECT_EQ(second.Skybox_Names, (std::array<std::string, 6>{"l", "r", "t", "b", "f", "k"}));
    ASSERT_EQ(second.Planet_Count(), 1);
    EXPECT_EQ(second.Planets.At(1).Site_Id, 7);
    EXPECT_EQ(second.Planets.At(1).Second_Name, "The Home");
    ASSERT_EQ(second.Site_Count(), 1);
    EXPECT_EQ(second.Sites.At(1).Landing_Site_Name, "home docks");
    // The first map keeps its default empty physical type, so nothing leaked to the wrong index.
    EXPECT_EQ(campaign.Get_Campaign_Map(1)->Physical_Type, "");

    // An index past the campaign's maps changes nothing.
    TCampaign_Map_Registration stray(campaign, 9);
    EXPECT_NO_THROW(stray.Set_System_Look(map));
}

}  // namespace
}  // namespace vantorex
