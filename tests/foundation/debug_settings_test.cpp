/*
 * Tests for loading the debug settings file into the global Debug_Settings. Settings_File builds a
 * settings file in the parser's format with every field set to Yes or FALSE, leaving one field out
 * on request. Each test loads it with Load_Debug_Settings and checks the master switches, the
 * section switches and what the collecting error reporter received. The global is freed after each
 * test.
 */
#include "foundation/debug_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

// Two master switches come first, then the section fields in section order, so section n is
// All_Fields[n + 1].
const char* const All_Fields[] = {"Generate Game Debug Log",      "Generate Engine Debug Log",
                                  "Debug Section Engine Startup", "Debug Section Start Campaign",
                                  "Debug Section Change Maps",    "Debug Section Sound Base",
                                  "Debug Section Display Class",  "Debug Section Sobj Ship",
                                  "Debug Section Display Object"};

std::string Settings_File(const std::vector<std::string>& on, const std::string& skip = "") {
    std::string text = "Debug switches\r\n*BEGIN*\r\n//\r\n//\r\n";
    for (const char* field : All_Fields) {
        if (field == skip) continue;
        bool is_on = false;
        for (const auto& name : on) is_on |= name == field;
        text += std::string(field) + " := " + (is_on ? "Yes" : "FALSE") + "\r\n";
    }
    return text + "*END*\r\n";
}

// The scoped reporter sends error lists raised during a test to reporter instead of showing them.
class Debug_Settings_Test : public ::testing::Test {
protected:
    void TearDown() override { Free_Debug_Settings(); }
    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scope{reporter};
};

// A missing file is not an error: the load succeeds, every switch is off and nothing is reported.
TEST_F(Debug_Settings_Test, MissingFileGivesAllOffAndNoWindow) {
    EXPECT_TRUE(Load_Debug_Settings((folder.Path() / "DebugSettings.txt").string()));
    ASSERT_NE(Debug_Settings, nullptr);
    for (int section = 0; section <= 8; ++section) EXPECT_FALSE(Debug_Settings->Should_Log(section));
    EXPECT_FALSE(Debug_Settings->Generate_Engine_Debug_Log);
    EXPECT_TRUE(reporter.Error_Lists().empty());
}

// Section_Enabled reports the section field alone, while Should_Log also needs Generate Game Debug
// Log to be on.
TEST_F(Debug_Settings_Test, SectionsNeedTheMasterSwitch) {
    ASSERT_TRUE(Load_Debug_Settings(folder.Write("DebugSettings.txt", Settings_File({"Debug Section Display Object"}))));
    EXPECT_FALSE(Debug_Settings->Should_Log(7));
    EXPECT_TRUE(Debug_Settings->Section_Enabled(7));

    ASSERT_TRUE(Load_Debug_Settings(folder.Write(
        "DebugSettings.txt", Settings_File({"Generate Game Debug Log", "Debug Section Display Object"}))));
    for (int section = 0; section <= 8; ++section) EXPECT_EQ(Debug_Settings->Should_Log(section), section == 7) << section;
    EXPECT_TRUE(reporter.Error_Lists().empty());
}

TEST_F(Debug_Settings_Test, EachFieldSetsItsOwnSwitch) {
    // Section n is the n-th section field.
    for (int section = 1; section <= 7; ++section) {
        ASSERT_TRUE(Load_Debug_Settings(
            folder.Write("DebugSettings.txt", Settings_File({"Generate Game Debug Log", All_Fields[section + 1]}))));
        for (int other = 1; other <= 7; ++other) EXPECT_EQ(Debug_Settings->Should_Log(other), other == section);
    }
    ASSERT_TRUE(Load_Debug_Settings(folder.Write("DebugSettings.txt", Settings_File({"Generate Engine Debug Log"}))));
    EXPECT_TRUE(Debug_Settings->Generate_Engine_Debug_Log);
    EXPECT_FALSE(Debug_Settings->Generate_Game_Debug_Log);
}

// A missing field makes the load return false and gives one error list with one line; the fields
// that were present are still applied.
TEST_F(Debug_Settings_Test, MissingFieldIsReportedAndStaysOff) {
    const std::string path = folder.Write(
        "DebugSettings.txt", Settings_File({"Generate Game Debug Log", "Debug Section Sobj Ship"}, "Debug Section Sobj Ship"));
    EXPECT_FALSE(Load_Debug_Settings(path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Debug Settings File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].File_Name, path);
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              std::vector<std::string>{"Could not find field \"Debug Section Sobj Ship\" in record \"Debug Settings\"."});
    EXPECT_FALSE(Debug_Settings->Section_Enabled(6));
    EXPECT_TRUE(Debug_Settings->Generate_Game_Debug_Log);
}

TEST_F(Debug_Settings_Test, BadFlagGoesToTheWarningLog) {
    std::string text = Settings_File({});
    // Replaces the 32 characters of the field's FALSE line with the value 1, which is not a valid
    // boolean.
    text.replace(text.find("Generate Game Debug Log := FALSE"), 32, "Generate Game Debug Log := 1");
    std::vector<std::string> warnings;
    EXPECT_TRUE(Load_Debug_Settings(folder.Write("DebugSettings.txt", text),
                                    [&warnings](const std::string& line) { warnings.push_back(line); }));
    EXPECT_FALSE(Debug_Settings->Generate_Game_Debug_Log);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("DebugSettings.txt:5: field \"Generate Game Debug Log\": \"1\""), std::string::npos)
        << warnings[0];
}

}  // namespace
}  // namespace vantorex
