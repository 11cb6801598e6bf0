// vantorex-data battle: the result line, one seed one outcome, bad arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "support/run_command.h"

namespace vantorex {
namespace {

// The result line without its timing, which varies from run to run.
std::string Outcome(const std::string& arguments) {
    const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " battle " + arguments + " 2>/dev/null");
    EXPECT_EQ(run.exit_code, 0) << arguments;
    static const std::regex line(
        R"(battle steps (\d+) ships (\d+) survivors \d+ peak-objects \d+ peak-projectiles \d+ hash [0-9a-f]{16} step-ms \d+\.\d\d\n$)");
    EXPECT_TRUE(std::regex_search(run.output, line)) << run.output;
    return run.output.substr(0, run.output.find(" step-ms"));
}

TEST(Data_Battle_Command, One_seed_plays_out_alike_and_another_differs) {
    const std::string first = Outcome("--seed 5 --ships 12 --steps 300");
    EXPECT_EQ(first.rfind("battle steps 300 ships 12 ", 0), 0u) << first;
    EXPECT_EQ(Outcome("--seed 5 --ships 12 --steps 300"), first);
    EXPECT_NE(Outcome("--seed 6 --ships 12 --steps 300"), first);
    EXPECT_NE(Outcome("--seed 5 --ships 12 --steps 300 --rate 4"), first);
}

TEST(Data_Battle_Command, A_bad_argument_exits_2_with_the_usage) {
    for (const char* arguments : {"--rate 3", "--ships x", "--steps 0", "--seed", "--bogus", "one two"}) {
        const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " battle " + arguments + " 2>&1");
        EXPECT_EQ(run.exit_code, 2) << arguments;
        EXPECT_EQ(run.output.rfind("usage: vantorex-data battle", 0), 0u) << arguments << ": " << run.output;
    }
}

TEST(Data_Battle_Command, The_campaign_is_read_from_the_data_folder) {
    // Named explicitly, the sample campaign plays as it does by default.
    EXPECT_EQ(Outcome("--seed 5 --ships 12 --steps 300 VeyraReach"), Outcome("--seed 5 --ships 12 --steps 300"));
    for (const std::string arguments : {"--ships 12 --steps 10 NoSuchCampaign", "--data /nonexistent --steps 10"}) {
        const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " battle " + arguments + " 2>&1");
        EXPECT_EQ(run.exit_code, 1) << arguments << ": " << run.output;
        EXPECT_EQ(run.output.find("battle steps"), std::string::npos) << run.output;
    }
}

TEST(Data_Battle_Command, One_progress_line_per_500_steps_on_stderr) {
    const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " battle --ships 4 --steps 1000 2>&1 >/dev/null");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.output.find("step 500 of 1000: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("step 1000 of 1000: "), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
}

}  // namespace
}  // namespace vantorex
