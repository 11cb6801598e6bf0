/*
 * Tests for the debug log. Pure helpers are checked first: the line format with its time stamp and
 * the start, end and new-execution bracket lines. A fixture then points the user folders at a
 * scratch folder, so that Write_Debug_Log, Write_Debug_Log_Quietly and the section form write to
 * data/Log.txt there. These tests check the on/off switch, the problem listener, the section
 * filter and what happens when the file cannot be written. All three hooks are global, so the
 * fixture resets them before and after each test.
 */
#include "foundation/debug_log.h"

#include <stdlib.h>
#include <time.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/user_folders.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

using test::Temp_Folder;

// Every setter changed by a test is reset to nullptr in TearDown so that later tests start from no
// switch, filter or listener.
class Debug_Log_Folder : public ::testing::Test {
protected:
    void SetUp() override {
        Set_User_Folders(TUser_Folders(scratch / "content", scratch / "data", scratch / "config"));
        Set_Debug_Section_Filter(nullptr);
        Set_Debug_Log_Switch(Log_On);
    }
    void TearDown() override {
        Set_Debug_Section_Filter(nullptr);
        Set_Debug_Log_Switch(nullptr);
        Set_Debug_Problem_Listener(nullptr);
    }
    static bool Log_On() { return true; }
    static bool Log_Off() { return false; }
    // Reads the log file's bytes exactly, so the CR LF line ends can be checked.
    std::string Log() const { return Temp_Folder::Read_Any(scratch / "data/Log.txt"); }

    Temp_Folder scratch;
};

// Sets TZ to UTC so the stamp is predictable, and afterwards restores the old value, or removes TZ
// if it was unset.
TEST(Debug_Log, LineFormat) {
    const char* old_zone = getenv("TZ");
    const std::string saved = old_zone ? old_zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // 2009-02-13 23:31:30 UTC.
    EXPECT_EQ(Format_Debug_Log_Line("*** Engine_Startup - Start ***", 1234567890, 4294967295u),
              "09.02.13 23.31.30 4294967295 *** Engine_Startup - Start ***");
    // Time 0 shows as 70.01.01 00.00.00, and an empty text still leaves the blank after the
    // number.
    EXPECT_EQ(Format_Debug_Log_Line("", 0, 7), "70.01.01 00.00.00 7 ");
    if (old_zone) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(Debug_Log, BracketLines) {
    EXPECT_EQ(Debug_Log_Start_Line("Load_Map"), "*** Load_Map - Start ***");
    EXPECT_EQ(Debug_Log_End_Line("Load_Map"), "*** Load_Map - End ***");
    EXPECT_EQ(Debug_Log_New_Execution_Line("/opt/Vantorex/vantorex"),
              "***************** /opt/Vantorex/vantorex - New Execution *****************");
}

// The pattern must match the whole file, so anything written besides the two lines fails the test.
TEST_F(Debug_Log_Folder, EachEntryIsOneCrLfLineAppended) {
    Write_Debug_Log("first entry");
    Write_Debug_Log("second entry");  // the file was closed in between
    const std::string log = Log();
    const std::regex two_lines(R"(\d\d\.\d\d\.\d\d \d\d\.\d\d\.\d\d \d+ first entry\r\n)"
                               R"(\d\d\.\d\d\.\d\d \d\d\.\d\d\.\d\d \d+ second entry\r\n)");
    EXPECT_TRUE(std::regex_match(log, two_lines)) << log;
    EXPECT_EQ(Debug_Log_Path(), scratch / "data/Log.txt");
}

// Both a null switch and one returning false turn the log off. Write_Debug_Log still passes its
// text to the listener, but Write_Debug_Log_Quietly never does, so texture missing is heard once
// per pass of the loop.
TEST_F(Debug_Log_Folder, WithTheLogOffProblemsReachOnlyTheListener) {
    std::vector<std::string> heard;
    Set_Debug_Problem_Listener([&](std::string_view text) { heard.emplace_back(text); });
    for (const Debug_Log_Switch off : {Debug_Log_Switch{nullptr}, Debug_Log_Switch{Log_Off}}) {
        Set_Debug_Log_Switch(off);
        Write_Debug_Log("texture missing");
        Write_Debug_Log_Quietly("already shown");
        EXPECT_FALSE(std::filesystem::exists(scratch / "data/Log.txt"));
    }
    // With the log on both go to the file; the shown line is not heard again.
    Set_Debug_Log_Switch(Log_On);
    Write_Debug_Log("sound missing");
    Write_Debug_Log_Quietly("shown once");
    EXPECT_EQ(heard, (std::vector<std::string>{"texture missing", "texture missing", "sound missing"}));
    const std::string log = Log();
    EXPECT_NE(log.find(" sound missing\r\n"), std::string::npos);
    EXPECT_NE(log.find(" shown once\r\n"), std::string::npos);
}

bool Only_Display_Object(std::uint8_t section) { return section == Debug_Section_Display_Object; }
bool Every_Section(std::uint8_t) { return true; }

// With no filter set nothing is written. Sections 0 and 8 stay out of the file even when the
// filter accepts every section.
TEST_F(Debug_Log_Folder, SectionsAreWrittenOnlyWhenSwitchedOn) {
    // No settings: nothing, and no file.
    Write_Debug_Log(Debug_Section_Engine_Startup, "start-up");
    EXPECT_FALSE(std::filesystem::exists(scratch / "data/Log.txt"));

    Set_Debug_Section_Filter(Only_Display_Object);
    Write_Debug_Log(Debug_Section_Sobj_Ship, "ship");
    Write_Debug_Log(Debug_Section_Display_Object, "display object");
    Set_Debug_Section_Filter(Every_Section);
    Write_Debug_Log(0, "section zero");
    Write_Debug_Log(8, "section eight");
    const std::string log = Log();
    EXPECT_NE(log.find(" display object\r\n"), std::string::npos);
    EXPECT_EQ(log.find("ship"), std::string::npos);
    EXPECT_EQ(log.find("section"), std::string::npos);
}

// The data folder's parent is a plain file, so the log cannot be created. Write_Debug_Log must not
// throw, and Append_Debug_Log_Line returns false, also when the log path is a folder.
TEST_F(Debug_Log_Folder, AnUnwritableLogNeverThrows) {
    scratch.Make_File("blocked", "a file where the data folder should be");
    Set_User_Folders(TUser_Folders(scratch / "content", scratch / "blocked/data", scratch / "config"));
    EXPECT_NO_THROW(Write_Debug_Log("lost"));
    EXPECT_NO_THROW(Write_Debug_Log("lost again"));  // reported once on stderr only
    EXPECT_FALSE(Append_Debug_Log_Line(scratch / "blocked/Log.txt", "lost"));
    // A folder where the log should be.
    scratch.Make_Folder("folder/Log.txt");
    EXPECT_FALSE(Append_Debug_Log_Line(scratch / "folder/Log.txt", "lost"));
}

}  // namespace
}  // namespace vantorex
