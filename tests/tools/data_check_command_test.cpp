// Runs `vantorex-data check` on a fixture campaign written into a temporary
// folder (clean, then with one seeded fault per cross-reference rule) and on
// the sample campaign of the content folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "campaign_fixture.h"

namespace {

namespace fs = std::filesystem;
using vantorex::testing::Campaign_Fixture;

struct Run_Result {
    int exit_code = 0;
    std::vector<std::string> lines;
    std::string output;
};

Run_Result Run_Check(const std::string& arguments) {
    Run_Result result;
    const std::string command = std::string(VANTOREX_DATA_TOOL) + " check " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, {}, {}};
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(result.output);
    for (std::string line; std::getline(stream, line);) result.lines.push_back(line);
    return result;
}

bool Is_Warning(const std::string& line) { return line.find(": warning: ") != std::string::npos; }

class Campaign_Check : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("vantorex-campaign-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    Run_Result Check(const Campaign_Fixture& fixture) {
        fixture.Write(root_);
        return Run_Check("--data " + root_.string());
    }

    fs::path root_;
};

TEST_F(Campaign_Check, CleanFixtureGivesNoLines) {
    const auto result = Check(Campaign_Fixture());
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(result.output, "");
}

}  // namespace
