// The sample campaign's job classes as the game reads them: the job board at
// Halden Prime offers jobs from them, and the offers can be accepted.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "campaign/campaign_definition.h"
#include "campaign/job_data_files.h"
#include "database/class_campaign.h"
#include "database/class_map.h"
#include "foundation/game_options.h"
#include "foundation/general_routines.h"
#include "foundation/path_settings.h"
#include "foundation/text.h"
#include "job_fixture.h"

namespace vantorex {
namespace {

// The sample campaign taken over as a new game takes it, with every planet
// and landing site registered as instantiating the maps would; the player
// in Haldenport at level 1.
struct Sample_World {
    const std::filesystem::path content = std::filesystem::path(VANTOREX_SOURCE_DIR) / "content";
    TPath_Settings paths{content, std::filesystem::temp_directory_path() / "vantorex_job_sample"};
    TClass_Campaign definition;
    test::Event_World w;
    std::uint16_t halden_prime = 0;
    // Every landing site: its map and object id.
    std::vector<std::pair<int, std::uint16_t>> sites;

    void Load() {
        paths.Set_Campaign_Folder("VeyraReach");
        ASSERT_TRUE(Load_Campaign_Data_File(definition, paths.Campaign_File_Path("CampaignData.txt")));
        std::vector<std::string> errors;
        ASSERT_TRUE(Take_Over_Campaign_Definition(w.Campaign, definition, errors));
        for (int m = 1; m <= definition.Maps.Count(); ++m) {
            TClass_Map map;
            ASSERT_TRUE(Load_Class_Map(map, paths.Campaign_File_Path(definition.Maps.At(m).Map_Map_Filename), 1.0));
            for (int o = 1; o <= map.Objects.Count(); ++o) {
                const TClass_Map_Object& object = map.Objects.At(o);
                const auto id = static_cast<std::uint16_t>(object.ID + 1);
                if (Same_Text(object.Type, "planet"))
                    w.Campaign.Add_Map_Planet(m, id, 1, object.Obj_Name, object.Displayed_Name, {}, 100);
                if (!object.Landing_Site_Name.empty()) {
                    w.Campaign.Add_Map_Site(m, id, 1, object.Obj_Name, object.Displayed_Name, {}, 100,
                                            object.Colony_Type, object.Landing_Site_Name);
                    sites.emplace_back(m, id);
                }
                if (object.Obj_Name == "Halden Prime") halden_prime = id;
            }
        }
        ASSERT_NE(halden_prime, 0);
        Move_To(w.Campaign.Find_Campaign_Map("Haldenport"));
        w.Options.Player_Level = 1;
    }
    void Move_To(int map) {
        const std::string name = w.Campaign.Get_Campaign_Map(map)->Name;
        w.Campaign.Set_Current_Location(static_cast<std::uint16_t>(map), name, name, 0, 0, 0);
    }
};

TEST(Job_Sample_Campaign, TheHarbourmastersBoardOffersJobsThatCanBeTaken) {
    Sample_World sample;
    ASSERT_NO_FATAL_FAILURE(sample.Load());
    test::Event_World& w = sample.w;
    const TPath_Settings& paths = sample.paths;
    const std::uint16_t halden_prime = sample.halden_prime;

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

// Every job of every board tells its terms: from the board on, its texts
// name the stardate it is due by and what failing costs; the message of its
// time-out names them again; the message of its last step names what it
// pays. A world that shares its system's name is not named twice in a row
// ("to Tessary in Tessary"), and every row of the board has its picture.
TEST(Job_Sample_Campaign, EveryJobTellsWhenItIsDueWhatFailingCostsAndWhatItPaysUnderItsPicture) {
    Sample_World sample;
    ASSERT_NO_FATAL_FAILURE(sample.Load());
    test::Event_World& w = sample.w;
    w.Options.Stardate_Counter = 243701;
    TJob_Data_Files data(w.Campaign, sample.paths);
    std::set<std::string> classes;
    for (std::int32_t level : {1, 2}) {
        w.Options.Player_Level = level;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            Game_Random random(seed);
            TJob_Board board(w.Context, data, random);
            for (const auto& [map, site] : sample.sites) {
                sample.Move_To(map);
                board.Clear_Last_Job_Site();
                board.Generate_Site_Jobs(site);
                for (int i = 1; i <= w.Campaign.Offered_Jobs.Count(); ++i) {
                    const TSpecific_Job& job = w.Campaign.Offered_Jobs.At(i);
                    SCOPED_TRACE(job.Job_Name + ": " + job.Body);
                    classes.insert(job.Job_Name);
                    const std::string due = "stardate " + Stardate_Text(w.Options.Stardate_Counter + job.Duration);
                    const std::string cost = Format_Thousands(job.Job_Failure_Cost);
                    const std::string pay = Format_Thousands(job.Job_Value);
                    EXPECT_NE(job.Body.find(due), std::string::npos) << "the board names when it is due";
                    EXPECT_NE(job.Body.find("costs " + cost), std::string::npos) << "and what failing costs";
                    EXPECT_NE(job.Time_Expired_Message.find(due), std::string::npos) << job.Time_Expired_Message;
                    EXPECT_NE(job.Time_Expired_Message.find(cost + " credits"), std::string::npos)
                        << job.Time_Expired_Message;
                    ASSERT_FALSE(job.Objective_Completed_Descriptions.empty());
                    const std::string& paid = job.Objective_Completed_Descriptions.back();
                    EXPECT_NE(paid.find(pay + " credits"), std::string::npos) << paid;
                    for (const TJob_Parameter& p : job.Parameters) {
                        if (p.Kind != static_cast<std::uint8_t>(Job_Parameter_Kind::Planet)) continue;
                        for (const std::string& place : p.Keyword_Values)
                            EXPECT_EQ(job.Body.find(place + " in " + p.Second_Value), std::string::npos);
                    }
                    // Every row of the board heads its text with a picture:
                    // a component's, or a portrait the game can find.
                    EXPECT_NE(job.Portrait_Kind, 0) << "the job's row has a picture";
                    const auto portrait = sample.content / "Images" / "Portraits" / job.Portrait_Picture;
                    if (job.Portrait_Kind == 2 || job.Portrait_Kind == 3)
                        EXPECT_TRUE(std::filesystem::exists(portrait)) << job.Portrait_Picture;
                    for (const std::string& count : {std::string("1 crates"), std::string("1 sacks"),
                                                      std::string("1 bolts")})
                        EXPECT_EQ(job.Body.find(count), std::string::npos);
                }
            }
        }
    }
    EXPECT_EQ(classes.size(), 6u) << "every job class was offered somewhere";
}

}  // namespace
}  // namespace vantorex
