// A campaign file read and taken over by a new campaign, pinned to the bytes
// of the campaign body it saves: every field of the file that the campaign
// keeps lands in its place and in its saved order. The few names the
// campaign reads only at creation are checked on the definition itself.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "campaign/campaign.h"
#include "campaign/campaign_definition.h"
#include "database/class_campaign.h"
#include "foundation/value_stream.h"

namespace vantorex {
namespace {

const std::string kFolder = std::string(VANTOREX_TEST_DATA) + "/campaign_file/";

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char digits[4];
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        std::snprintf(digits, sizeof digits, "%02X", bytes[k]);
        text += digits;
        text += (k + 1) % 32 == 0 ? '\n' : ' ';
    }
    if (!text.empty()) text.back() = '\n';
    return text;
}

std::string File_Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Campaign_File_Golden, TheFixtureCampaignSavesTheGoldenBody) {
    TClass_Campaign definition;
    ASSERT_TRUE(Load_Campaign_Data_File(definition, kFolder + "CampaignData.txt"));
    TCampaign campaign;
    std::vector<std::string> errors;
    ASSERT_TRUE(Take_Over_Campaign_Definition(campaign, definition, errors));
    campaign.Campaign_File_Name = "campaign.dat";
    TValue_Writer writer;
    ASSERT_TRUE(campaign.Save_To_Stream(writer));
    const std::vector<std::uint8_t> bytes(writer.Bytes().begin(), writer.Bytes().end());
    EXPECT_EQ(Hex(bytes), File_Text(kFolder + "new_campaign_body.hex"));
}

TEST(Campaign_File_Golden, NamesOnlyTheDefinitionKeepsAreReadIntoTheirPlaces) {
    TClass_Campaign d;
    ASSERT_TRUE(Load_Campaign_Data_File(d, kFolder + "CampaignData.txt"));
    EXPECT_EQ(d.Missions_Filename, "Orders.txt");
    EXPECT_EQ(d.Events_Filename, "Happenings.txt");
    EXPECT_EQ(d.Quadrant_Map_Filename, "Chart.txt");
    EXPECT_EQ(d.Starting_Map_Number, 2);
    EXPECT_EQ(d.Starting_Map_Entrance_ID, 1);
    ASSERT_EQ(d.Maps.Count(), 2);
    EXPECT_EQ(d.Maps.Get(1)->Map_Map_Filename, "Map_Sol.txt");
    EXPECT_EQ(d.Maps.Get(2)->Map_Map_Filename, "Map_Vega.txt");
}

}  // namespace
}  // namespace vantorex
