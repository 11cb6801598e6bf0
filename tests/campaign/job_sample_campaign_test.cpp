// The sample campaign's job classes as the game reads them: the job board at
// Halden Prime offers jobs from them, and the offers can be accepted.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "campaign/campaign_definition.h"
#include "campaign/job_data_files.h"
#include "database/class_campaign.h"
#include "database/class_map.h"
#include "foundation/path_settings.h"
#include "foundation/text.h"
#include "job_fixture.h"

namespace vantorex {
namespace {

TEST(Job_Sample_Campaign, TheHarbourmastersBoardOffersJobsThatCanBeTaken) {
    const std::filesystem::path content = std::filesystem::path(VANTOREX_SOURCE_DIR) / "content";
    TPath_Settings paths(content, std::filesystem::temp_directory_path() / "vantorex_job_sample");
    paths.Set_Campaign_Folder("VeyraReach");
    TClass_Campaign definition;
    ASSERT_TRUE(Load_Campaign_Data_File(definition, paths.Campaign_File_Path("CampaignData.txt")));

    test::Event_World w;
    std::vector<std::string> errors;
    ASSERT_TRUE(Take_Over_Campaign_Definition(w.Campaign, definition, errors));
    // Register every planet and landing site as instantiating the maps would.
    std::uint16_t halden_prime = 0;
    for (int m = 1; m <= definition.Maps.Count(); ++m) {
        TClass_Map map;
        ASSERT_TRUE(Load_Class_Map(map, paths.Campaign_File_Path(definition.Maps.At(m).Map_Map_Filename), 1.0));
        for (int o = 1; o <= map.Objects.Count(); ++o) {
            const TClass_Map_Object& object = map.Objects.At(o);
            const auto id = static_cast<std::uint16_t>(object.ID + 1);
            if (Same_Text(object.Type, "planet"))
                w.Campaign.Add_Map_Planet(m, id, 1, object.Obj_Name, object.Displayed_Name, {}, 100);
            if (!object.Landing_Site_Name.empty())
                w.Campaign.Add_Map_Site(m, id, 1, object.Obj_Name, object.Displayed_Name, {}, 100, object.Colony_Type,
                                        object.Landing_Site_Name);
            if (object.Obj_Name == "Halden Prime") halden_prime = id;
        }
    }
    ASSERT_NE(halden_prime, 0);
    const int haldenport = w.Campaign.Find_Campaign_Map("Haldenport");
    w.Campaign.Set_Current_Location(static_cast<std::uint16_t>(haldenport), "Haldenport", "Haldenport", 0, 0, 0);
    w.Options.Player_Level = 1;

    TJob_Data_Files data(w.Campaign, paths);
    Game_Random random(11);
    TJob_Board board(w.Context, data, random);
    w.Context.Jobs = &board;
    board.Generate_Site_Jobs(halden_prime);
    ASSERT_GE(w.Campaign.Offered_Jobs.Count(), 3);
    for (int i = 1; i <= w.Campaign.Offered_Jobs.Count(); ++i) {
        const TSpecific_Job& job = w.Campaign.Offered_Jobs.At(i);
        SCOPED_TRACE(job.Job_Name);
        EXPECT_EQ(job.Site_Centre_Id, "haldenport jobs");
        EXPECT_FALSE(job.Title.empty());
        // Every placeholder of the sample's texts is filled.
        EXPECT_EQ(job.Body.find("[%"), std::string::npos) << job.Body;
        for (const std::string& text : job.Objective_Mission_Descriptions)
            EXPECT_EQ(text.find("[%"), std::string::npos) << text;
    }
    TWordList ticked;
    for (std::uint16_t i = 1; i <= 3; ++i) ticked.Add(i);
    std::vector<std::string> limit;
    ASSERT_TRUE(board.Accept_Jobs(ticked, limit));
    EXPECT_TRUE(limit.empty());
    EXPECT_EQ(w.Campaign.Accepted_Jobs.Count(), 3);
    EXPECT_GE(w.Events().Count(), 3 * 3);
}

}  // namespace
}  // namespace vantorex
