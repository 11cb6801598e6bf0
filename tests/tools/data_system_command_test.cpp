// `vantorex-data system`: a sample system made headless and listed, saved,
// read back and saved again byte for byte, and the failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Lines_Starting(const std::string& text, const std::string& word) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.starts_with(word + " ");
    return n;
}

class Data_System_Command_Test : public ::testing::Test {
protected:
    test::Temp_Folder folder_;
    fs::path File(const std::string& name) const { return folder_.Path() / name; }
    static test::Command_Run System(const std::string& args) { return test::Run_Data_Tool("system " + args); }
};

TEST_F(Data_System_Command_Test, A_sample_system_is_made_listed_and_its_last_line_sums_it_up) {
    const auto run = System("--seed 7 VeyraReach Ashfall");
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_GT(Lines_Starting(run.output, "entrance"), 0);
    const auto last = run.output.substr(run.output.rfind('\n', run.output.size() - 2) + 1);
    const int objects = Lines_Starting(run.output, "object");
    EXPECT_EQ(last.rfind("system \"Ashfall\" objects " + std::to_string(objects) + " ships ", 0), 0u) << last;
    // The same seed makes the same system; the map's number names it too.
    EXPECT_EQ(System("--seed 7 VeyraReach Ashfall").output, run.output);
    EXPECT_EQ(System("--seed 7 VeyraReach 1").exit_code, 0);
}

// Loading re-arms what the first save holds, so the first save may differ;
// from the second on a system saved again is the same, byte for byte.
TEST_F(Data_System_Command_Test, The_second_and_third_saves_of_a_system_are_byte_identical) {
    ASSERT_EQ(System("--seed 2 --save '" + File("made.map").string() + "' VeyraReach Ashfall").exit_code, 0);
    const std::string again = File("again.map").string();
    std::string saves[3];
    std::string listings[3];
    std::string from = File("made.map").string();
    for (std::string& save : saves) {
        const auto run = System("--seed 2 --load '" + from + "' --save '" + again + "' VeyraReach");
        ASSERT_EQ(run.exit_code, 0);
        listings[&save - saves] = run.output;
        save = Bytes(again);
        from = File("copy.map").string();
        fs::copy_file(again, from, fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(saves[1], saves[2]);
    EXPECT_EQ(listings[1], listings[2]);
    EXPECT_EQ(Lines_Starting(listings[0], "entrance"), 0);
}

// A saved game keeps system n as "n.map": read back, it goes by the
// campaign's name for it; any other file by its own name.
TEST_F(Data_System_Command_Test, A_loaded_system_goes_by_its_campaign_name_or_its_file_name) {
    const std::string numbered = File("1.map").string();
    ASSERT_EQ(System("--seed 4 --save '" + numbered + "' VeyraReach 1").exit_code, 0);
    const std::string made = System("--seed 4 VeyraReach 1").output;
    const std::string name = made.substr(made.rfind("system "), made.find(" objects", made.rfind("system ")) -
                                                                   made.rfind("system "));
    const auto loaded = System("--load '" + numbered + "' VeyraReach");
    EXPECT_NE(loaded.output.find(name + " objects"), std::string::npos) << loaded.output;
    fs::copy_file(numbered, File("kept.map"));
    EXPECT_NE(System("--load '" + File("kept.map").string() + "' VeyraReach").output.find("system \"kept\" objects"),
              std::string::npos);
}

TEST_F(Data_System_Command_Test, Failures_exit_1_and_bad_arguments_exit_2) {
    struct Case {
        const char* args;
        int exit_code;
    } cases[] = {{"", 2},
                 {"VeyraReach", 2},
                 {"--seed x VeyraReach Ashfall", 2},
                 {"--load a.map VeyraReach Ashfall", 2},
                 {"--bogus VeyraReach Ashfall", 2},
                 {"VeyraReach Nowhere", 1},
                 {"--load /nonexistent/1.map VeyraReach", 1}};
    for (const Case& c : cases) EXPECT_EQ(System(c.args).exit_code, c.exit_code) << c.args;
}

}  // namespace
}  // namespace vantorex
