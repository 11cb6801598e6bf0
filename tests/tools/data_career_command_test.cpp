// `vantorex-data career scores`: the ten rows of the table, read and never
// written, and a damaged table reported rather than touched.

#include <gtest/gtest.h>

#include <fstream>

#include "campaign/high_scores.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

class Data_Career_Command_Test : public ::testing::Test {
protected:
    test::Temp_Folder user_;
    test::Temp_Folder data_;
    fs::path table_ = user_.Path() / "Data" / "Highscores.dat";

    test::Command_Run Scores(const std::string& extra = {}) {
        return test::Run_Data_Tool("career scores --data '" + data_.Path().string() + "' --user-dir '" +
                                   user_.Path().string() + "'" + extra);
    }
};

TEST_F(Data_Career_Command_Test, PrintsTheTenRowsOfTheTable) {
    THigh_Scores_List list;
    list.Insert_High_Score({"Ada \"Red\" Varn", "Lark", "Frontier", 4, 900, "Commander"});
    list.Insert_High_Score({"Bo", "Wren", "Frontier", 2, 50, "Ensign"});
    ASSERT_TRUE(Save_High_Scores(list, table_));
    const auto run = Scores();
    EXPECT_EQ(run.exit_code, 0);
    std::string expected = "1 \"Ada \\\"Red\\\" Varn\" \"Lark\" \"Frontier\" 4 900 \"Commander\"\n"
                           "2 \"Bo\" \"Wren\" \"Frontier\" 2 50 \"Ensign\"\n";
    for (int r = 3; r <= 10; ++r) expected += std::to_string(r) + " \"\" \"\" \"\" 0 0 \"\"\n";
    EXPECT_EQ(run.output, expected);
}

TEST_F(Data_Career_Command_Test, AMissingTablePrintsEmptyRowsAndWritesNothing) {
    const auto run = Scores();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 10);
    EXPECT_FALSE(fs::exists(table_));
}

TEST_F(Data_Career_Command_Test, ADamagedTableFailsAndIsLeftAsItIs) {
    fs::create_directories(table_.parent_path());
    std::ofstream(table_, std::ios::binary) << "broken";
    const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " career scores --user-dir '" +
                                       user_.Path().string() + "' 2>&1");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.output.rfind("error: ", 0), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1);
    std::ifstream in(table_, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "broken");
}

TEST_F(Data_Career_Command_Test, BadArgumentsGiveTheUsage) {
    for (const char* arguments : {"career", "career show", "career scores --user-dir", "career scores extra"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(test::Run_Data_Tool(arguments).exit_code, 2);
    }
}

}  // namespace
}  // namespace vantorex
