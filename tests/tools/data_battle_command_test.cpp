// vantorex-data battle: the map line and the result line, one seed one
// outcome, bad arguments, a battle too big for a system refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "tools/step_times.h"

namespace vantorex {
namespace {

// The result line without its timing, which varies from run to run; the
// output is the map line and the result line.
std::string Outcome(const std::string& arguments) {
    const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " battle " + arguments + " 2>/dev/null");
    EXPECT_EQ(run.exit_code, 0) << arguments;
    static const std::regex lines(
        R"(^battle map (\d+) x \1\nbattle steps (\d+) ships (\d+) survivors \d+ peak-objects \d+ peak-projectiles \d+ hash [0-9a-f]{16} step-ms \d+\.\d\d worst-ms \d+\.\d\d p99-ms \d+\.\d\d\n$)");
    EXPECT_TRUE(std::regex_search(run.output, lines)) << run.output;
    const std::size_t result = run.output.find("battle steps");
    return run.output.substr(result, run.output.find(" step-ms") - result);
}

TEST(Data_Battle_Command, One_seed_plays_out_alike_and_another_differs) {
    const std::string first = Outcome("--seed 5 --ships 12 --steps 300");
    EXPECT_EQ(first.rfind("battle steps 300 ships 12 ", 0), 0u) << first;
    EXPECT_EQ(Outcome("--seed 5 --ships 12 --steps 300"), first);
    EXPECT_NE(Outcome("--seed 6 --ships 12 --steps 300"), first);
    EXPECT_NE(Outcome("--seed 5 --ships 12 --steps 300 --rate 4"), first);
}

// The figures of known step times: the mean, the slowest, and the slowest
// of the fastest 99 in 100 (the ceil(0.99 n)-th fastest).
TEST(Data_Battle_Command, The_time_figures_of_known_steps) {
    std::vector<double> one_to_two_hundred;
    for (int i = 0; i < 200; ++i) one_to_two_hundred.push_back(i * 7 % 200 + 1);  // out of order
    std::vector<double> one_slow(100, 1.0);
    one_slow[37] = 50.0;
    const struct {
        const char* what;
        std::vector<double> steps;
        std::string text;
    } cases[] = {
        {"1 to 200 ms", one_to_two_hundred, "step-ms 100.50 worst-ms 200.00 p99-ms 198.00"},
        {"one slow step in 100", one_slow, "step-ms 1.49 worst-ms 50.00 p99-ms 1.00"},
        {"two slow steps in 101", [] {
             std::vector<double> steps(99, 0.25);
             steps.push_back(8.0);
             steps.push_back(6.0);
             return steps;
         }(), "step-ms 0.38 worst-ms 8.00 p99-ms 6.00"},
        {"one step", {0.5}, "step-ms 0.50 worst-ms 0.50 p99-ms 0.50"},
        {"no steps", {}, "step-ms 0.00 worst-ms 0.00 p99-ms 0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tools::Step_Times_Text(tools::Summarise_Step_Times(c.steps)), c.text) << c.what;
}

// The slowest step and the 99th percentile follow the mean: the slowest is
// never below the mean nor below the percentile.
TEST(Data_Battle_Command, The_worst_step_and_the_99th_percentile_follow_the_mean) {
    const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " battle --ships 12 --steps 200 2>/dev/null");
    ASSERT_EQ(run.exit_code, 0);
    static const std::regex times(R"( step-ms (\d+\.\d\d) worst-ms (\d+\.\d\d) p99-ms (\d+\.\d\d)\n$)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.output, match, times)) << run.output;
    const double mean = std::stod(match[1]), worst = std::stod(match[2]), p99 = std::stod(match[3]);
    EXPECT_GE(worst, mean) << run.output;
    EXPECT_GE(worst, p99) << run.output;
}

TEST(Data_Battle_Command, A_bad_argument_exits_2_with_the_usage) {
    for (const char* arguments : {"--rate 3", "--ships x", "--steps 0", "--seed", "--bogus", "one two"}) {
        const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " battle " + arguments + " 2>&1");
        EXPECT_EQ(run.exit_code, 2) << arguments;
        EXPECT_EQ(run.output.rfind("usage: vantorex-data battle", 0), 0u) << arguments << ": " << run.output;
    }
}

// The map line names the system chosen for the fleets; a battle whose
// ships could bring more objects than a system's IDs allow is refused before
// anything is read or made.
TEST(Data_Battle_Command, The_map_line_and_a_battle_too_big_for_one_system) {
    const auto small = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " battle --ships 4 --steps 1 2>/dev/null");
    EXPECT_EQ(small.output.rfind("battle map 4000 x 4000\n", 0), 0u) << small.output;

    for (const std::string ships : {"1667", "10000"}) {
        const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " battle --data /nonexistent --ships " +
                                           ships + " --steps 1 2>&1");
        EXPECT_EQ(run.exit_code, 2) << ships;
        EXPECT_NE(run.output.find("at most 1666 ships"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("battle map"), std::string::npos) << run.output;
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
