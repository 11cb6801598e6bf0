// Runs `vantorex-data check-file` on small files and checks what it prints.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_command.h"

namespace {

struct Run_Result {
    int exit_code = 0;
    std::string output;
};

Run_Result Run_Tool(const std::string& arguments) {
    const auto run = vantorex::test::Run_Data_Tool(arguments);
    return {run.exit_code, run.output};
}

class Check_File_Command : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("vantorex-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path folder_;
};

constexpr const char* kDebugFields[] = {
    "Generate Game Debug Log",      "Generate Engine Debug Log",   "Debug Section Engine Startup",
    "Debug Section Start Campaign", "Debug Section Change Maps",   "Debug Section Sound Base",
    "Debug Section Display Class",  "Debug Section Sobj Ship",     "Debug Section Display Object"};

std::string Debug_File(const std::string& first_value) {
    std::string text = "header\n*BEGIN*\nskipped\nskipped\n";
    bool first = true;
    for (const char* field : kDebugFields) {
        text += std::string(field) + " := " + (first ? first_value : "false") + "\n";
        first = false;
    }
    return text + "*END*\n";
}

TEST_F(Check_File_Command, CleanFilePrintsNothingAndSucceeds) {
    const auto path = Write("DebugSettings.txt", Debug_File("true"));
    const auto result = Run_Tool("check-file debug " + path);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "");
}

// The game would load on with the default in its place: content lost.
TEST_F(Check_File_Command, BadValueIsAnErrorWithFileLineAndField) {
    const auto path = Write("DebugSettings.txt", Debug_File("ture"));
    const auto result = Run_Tool("check-file debug " + path);
    EXPECT_EQ(result.exit_code, 1) << result.output;
    EXPECT_EQ(result.output, path + ":5: Generate Game Debug Log: \"ture\" is not TRUE, YES, FALSE or NO: the game "
                                    "would use its default\n");
}

TEST_F(Check_File_Command, MissingFieldIsAnErrorAtItsRecord) {
    const auto path = Write("HUDSettings.txt", "*BEGIN*\n\n\nRadar Map X := 100\n*END*\n");
    const auto result = Run_Tool("check-file hud " + path);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.output.find(path + ":4: Radar Map Y: Could not find field \"Radar Map Y\""), std::string::npos)
        << result.output;
}

// A line without ":=" ends its record: the rest of the record becomes a record
// of its own. The finding points at that line, not only at the fields the
// first part then lacks; before a blank line it ends the data instead.
TEST_F(Check_File_Command, LineWithoutAssignmentIsNamedAsTheRecordsEnd) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"splits", "*BEGIN*\n\n\nRadar Map X := 100\nRadar Map Y 100\nRadar Map Width := 5\n*END*\n",
         ":5: : line 5 has no ':=' and ends the record\n"},
        {"ends the data", "*BEGIN*\n\n\nRadar Map X := 100\n\nRadar Map Y 100\nRadar Map Width := 5\n*END*\n",
         ":6: : line 6 has no ':=' and ends the data\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = Write("HUDSettings.txt", c.text);
        const auto result = Run_Tool("check-file hud " + path);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.output.substr(0, result.output.find('\n') + 1), path + c.expected) << result.output;
    }
}

// The game does not read the last line of a file: a field there, with no
// "*END*" after it, would be lost without a word. With or without a final
// line end, the finding points at it.
TEST_F(Check_File_Command, FieldOnTheLastLineIsNamedAsNotRead) {
    for (const char* ending : {"", "\n", "\r\n"}) {
        SCOPED_TRACE(testing::Message() << "ending size " << std::string(ending).size());
        const auto path = Write("HUDSettings.txt", std::string("*BEGIN*\n\n\nRadar Map X := 100\nRadar Map Y := 5") +
                                                       ending);
        const auto result = Run_Tool("check-file hud " + path);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_NE(result.output.find(path + ":5: : line 5 is the last line of the file and is not read: end the "
                                            "file with *END*\n"),
                  std::string::npos)
            << result.output;
    }
    const auto closed = Write("HUDSettings.txt", "*BEGIN*\n\n\nRadar Map X := 100\nRadar Map Y := 5\n*END*");
    EXPECT_EQ(Run_Tool("check-file hud " + closed).output.find("is not read"), std::string::npos);
}

TEST_F(Check_File_Command, MissingBeginIsAnError) {
    const auto path = Write("HUDSettings.txt", "no marker here\n");
    const auto result = Run_Tool("check-file hud " + path);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.output.find("Cannot find *BEGIN*"), std::string::npos) << result.output;
}

TEST_F(Check_File_Command, UnknownKindIsAUsageError) {
    EXPECT_EQ(Run_Tool("check-file no-such-kind x").exit_code, 2);
    EXPECT_EQ(Run_Tool("check-file hud").exit_code, 2);
}

}  // namespace
