// Accepted jobs in the campaign file: written, read and written again they
// give the same bytes and the same jobs; a job record whose objective lists
// do not match their count is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/game_error.h"
#include "job_fixture.h"

namespace vantorex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Serializes a campaign the way the campaign file holds it: the key header first, then the
// campaign, both scrambled with the game tables' key material. The bytes are copied out before the
// writer goes away, and a failed save is recorded as a test failure but still returns whatever was
// written.
Bytes Body_Of(const TCampaign& campaign) {
    TValue_Writer writer(Scrambler_Key_Material::Game_Tables());
    // The header must come before the campaign because Load reads it back first; writing them in
    // another order would break every load.
    Write_Key_Header(writer, 4);
    EXPECT_TRUE(campaign.Save_To_Stream(writer));
    return Bytes(writer.Bytes().begin(), writer.Bytes().end());
}

// Reads a header and a campaign back from bytes with the same key material and returns an empty
// string on success, or the Game_Error message when reading throws, so a test can check why a file
// was refused.
std::string Load(TCampaign& campaign, const Bytes& bytes) {
    TValue_Reader reader(bytes, Scrambler_Key_Material::Game_Tables());
    try {
        Read_Key_Header(reader);
        EXPECT_TRUE(campaign.Load_From_Stream(reader, "campaign.dat"));
        // Requires every byte to be consumed, so a load that skips or misreads a field fails even
        // when the fields checked later match.
        EXPECT_TRUE(reader.At_End());
        return {};
    } catch (const Game_Error& error) {
        return error.what();
    }
}

// Three jobs between them holding every kind of parameter, a portrait and an
// appearance plan.
void Accept_Three(test::Job_World& w) {
    // The courier's objectives name their parameters (Cargo, Pickup, Drop), and the Drop planet
    // lies in the Dest system defined just before it.
    auto& courier = w.Data.Add_Class("Courier");
    courier.Job_Portrait_Type = "parameter";
    courier.Job_Portrait_Param = "Cargo";
    test::Add_Cargo(courier, "Cargo", 2);
    test::Add_Planet(courier, "Pickup", "here", true);
    test::Add_System(courier, "Dest", 1, 2, "mining frontier", "[%Dest%]");
    test::Add_Planet(courier, "Drop", "Dest", false, "[%Drop%]");
    test::Add_Objective(courier, "load cargo 1 at planet 2", "Cargo", "Pickup", "Load.", "Loaded.");
    test::Add_Objective(courier, "drop cargo 1 at planet 2", "Cargo", "Drop", "Drop at [%Drop%].", "Done.");

    auto& escort = w.Data.Add_Class("Escort");
    // The portrait type here uses a capital P while the other two classes write it in lower case,
    // so the round trip also covers that spelling.
    escort.Job_Portrait_Type = "Parameter";
    escort.Job_Portrait_Param = "Convoy";
    auto& ship = test::Add_Parameter<TJob_Class_Parameter_Ship_With_Captain>(escort, "Convoy");
    ship.Specific_Enemy_Class_Names = {"Reaver"};
    ship.Var_String_Flag_Captain_Name = "[%Captain%]";
    auto& groups = test::Add_Parameter<TJob_Class_Parameter_Ship_Groups>(escort, "Raiders");
    groups.Chances.Add(100);
    groups.Specific_Enemy_Groups = {"Pack"};
    groups.Specific_Group_Names = {"the Howlers"};
    auto& range = test::Add_Parameter<TJob_Class_Parameter_Distance>(escort, "Range");
    range.Minimum_Amount = 50;
    range.Maximum_Amount = 90;
    test::Add_Objective(escort, "escort ship 1 against enemies 2", "Convoy", "Raiders", "Escort [%Captain%].", "Ok.");
    test::Add_Objective(escort, "scan ship 1 within distance 2", "Convoy", "Range", "Scan.", "Ok.");

    auto& survey = w.Data.Add_Class("Survey");
    survey.Job_Portrait_Type = "parameter";
    survey.Job_Portrait_Param = "Where";
    test::Add_System(survey, "Where", 1, 3);
    // Each Enemy_Appearance list gets exactly one entry, so the parallel lists stay the same
    // length; the empty strings hold a place in their lists.
    survey.Enemy_Appearance_Max_Groups = 2;
    survey.Enemy_Appearance_Max_Groups_Inc_Per_Diff = 1;
    survey.Enemy_Appearance_Chances.Add(100);
    survey.Enemy_Appearance_Inc_Chances_Per_Diff.Add(5);
    survey.Enemy_Appearance_Repeats.Add(2);
    survey.Enemy_Appearance_Types = {"Job Path - Warp Point"};
    survey.Enemy_Appearance_Vars = {""};
    survey.Enemy_Appearance_Group_Names = {"Skarn Pack"};
    survey.Enemy_Appearance_Specific_Names = {"ambush"};
    survey.Enemy_Appearance_Specific_Systems = {""};
    test::Add_Objective(survey, "enter system 1", "Where", "", "Go.", "");

    // The test then expects exactly three offers; acceptance takes the one-based offer indices 1
    // to 3 and reports any refusals in errors.
    w.Board.Generate_Site_Jobs(7);
    ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 3);
    TWordList all;
    for (std::uint16_t i = 1; i <= 3; ++i) all.Add(i);
    std::vector<std::string> errors;
    ASSERT_TRUE(w.Board.Accept_Jobs(all, errors));
    ASSERT_EQ(w.Campaign.Accepted_Jobs.Count(), 3);
}

TEST(Job_Record, AcceptedJobsGoThroughTheCampaignFile) {
    test::Job_World w;
    Accept_Three(w);
    EXPECT_EQ(w.Accepted(1).Portrait_Kind, 1);
    EXPECT_EQ(w.Accepted(1).Portrait_Picture, "7");
    EXPECT_EQ(w.Accepted(2).Portrait_Kind, 2);
    EXPECT_EQ(w.Accepted(3).Portrait_Kind, 3);
    // Accepting queues objects, so the saved campaign also carries its queued objects through the
    // file.
    EXPECT_GT(w.Campaign.Queued_Objects.Count(), 0);

    // Load passes the name "campaign.dat", so the saved name is set to match; otherwise the second
    // write could differ from the first.
    w.Campaign.Campaign_File_Name = "campaign.dat";  // what the file read is called
    const Bytes first = Body_Of(w.Campaign);
    TCampaign loaded;
    ASSERT_EQ(Load(loaded, first), "");
    // Writing the loaded campaign again and comparing the bytes proves that every saved field is
    // restored, not only the fields checked one by one below.
    EXPECT_EQ(Body_Of(loaded), first);
    ASSERT_EQ(loaded.Accepted_Jobs.Count(), 3);
    for (int i = 1; i <= 3; ++i) {
        const TSpecific_Job& a = w.Accepted(i);
        const TSpecific_Job& b = loaded.Accepted_Jobs.At(i);
        EXPECT_EQ(b.Job_Id, a.Job_Id);
        EXPECT_EQ(b.Body, a.Body);
        EXPECT_EQ(b.Objective_Mission_Descriptions, a.Objective_Mission_Descriptions);
        EXPECT_EQ(b.Parameters, a.Parameters);
        EXPECT_EQ(b.Appearance_Types, a.Appearance_Types);
        EXPECT_EQ(b.Mission_Number, a.Mission_Number);
    }
    EXPECT_EQ(loaded.Events.Count(), w.Events().Count());
}

TEST(Job_Record, ObjectiveListsThatMissTheirCountAreRefused) {
    test::Job_World w;
    Accept_Three(w);
    // Dropping one failed description leaves job 2 with fewer entries than its objective count;
    // the save still writes it, and the load must refuse it.
    w.Accepted(2).Objective_Failed_Descriptions.pop_back();
    TCampaign loaded;
    // The name is set beforehand so the test can show that a refused load leaves the campaign as
    // it was.
    loaded.Name = "kept";
    const std::string error = Load(loaded, Body_Of(w.Campaign));
    EXPECT_NE(error.find("accepted jobs"), std::string::npos) << error;
    EXPECT_EQ(loaded.Name, "kept");
}

}  // namespace
}  // namespace vantorex
