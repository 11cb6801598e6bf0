// `vantorex-data check` on a copy of the sample campaign with one slip an
// author could make: each finding is at the line of the slip and says what
// the game does with it. The untouched sample says nothing at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/sample_copy.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

struct Check_Run {
    int exit_code = 0;
    std::vector<std::string> lines;  // standard output, one finding a line
    std::string errors;              // standard error: the cause lines and the tally
};

class Damaged_Sample_Check : public ::testing::Test {
protected:
    test::Temp_Folder folder_;
    test::Sample_Copy sample_{folder_.Path() / "content"};

    Check_Run Check() {
        const std::string data = " --data '" + sample_.Root().string() + "'";
        const auto errors = folder_.Path() / "stderr.txt";
        const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " check" + data + " 2>'" +
                                           errors.string() + "'");
        Check_Run result;
        result.exit_code = run.exit_code;
        std::istringstream out(run.output);
        for (std::string line; std::getline(out, line);) result.lines.push_back(line);
        std::ifstream in(errors);
        std::ostringstream text;
        text << in.rdbuf();
        result.errors = text.str();
        return result;
    }
    // "PATH:LINE: " of a file of the copy.
    std::string At(const std::string& file, int line) const {
        return sample_.Path(file) + ":" + std::to_string(line) + ": ";
    }
    static bool Has(const Check_Run& run, const std::string& line) {
        return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

TEST(Sample_Check, TheSampleIsSilent) {
    const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " check --data '" + VANTOREX_SOURCE_DIR +
                                       "/content' 2>&1");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, "");
}

// A credit value below zero is used as written: a warning at its line, with
// what it would do in play.
TEST_F(Damaged_Sample_Check, ACreditValueBelowZeroIsNamed) {
    const int component = sample_.Line_Of("Components.txt", "Base Credit Value := ");
    const int ship = sample_.Line_Of("ShipsPlayerPurchase.txt", "Ship Buy Credit Value := ");
    ASSERT_GT(component, 0);
    ASSERT_GT(ship, 0);
    sample_.Set_Line("Components.txt", component, "Base Credit Value := -40");
    sample_.Set_Line("ShipsPlayerPurchase.txt", ship, "Ship Buy Credit Value := -100");
    const auto run = Check();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{
                  At("Components.txt", component) +
                      "Base Credit Value: warning: negative credit value -40 is used as written: buying the "
                      "component would pay the player and selling it would cost them",
                  At("ShipsPlayerPurchase.txt", ship) +
                      "Ship Buy Credit Value: warning: negative credit value -100 is used as written: buying the "
                      "ship would pay the player"}));
}

// The reader keeps the last of two fields of one name: the first is lost.
TEST_F(Damaged_Sample_Check, AFieldGivenTwiceInARecordIsAnError) {
    const int first = sample_.Line_Of("Components.txt", "Base Credit Value := ");
    sample_.Set_Line("Components.txt", first + 1, "Base Credit Value := 5", true);
    const auto run = Check();
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(Joined(run.lines), At("Components.txt", first) + "Base Credit Value: given again at line " +
                                     std::to_string(first + 1) +
                                     " in the same record: the game reads only that one, this value is lost\n");
}

TEST_F(Damaged_Sample_Check, BytesNoTextHoldsAreNamedInTheirField) {
    const int nul = sample_.Line_Of("Components.txt", "Description := ", 1);
    const int high = sample_.Line_Of("Components.txt", "Description := ", 2);
    sample_.Set_Line("Components.txt", nul, std::string("Description := A rapid\0laser", 28));
    sample_.Set_Line("Components.txt", high, "Description := Fires charged needles\xff");
    const auto run = Check();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{
                  At("Components.txt", nul) +
                      "Description: warning: the control byte 0x00 (byte 8 of the value) is no character: the game "
                      "shows nothing readable for it",
                  At("Components.txt", high) +
                      "Description: warning: the byte 0xFF (byte 22 of the value) is not UTF-8 text: the game shows "
                      "it as whatever Windows-1252 puts there"}));
}

// Two component classes of one name: the game picks one of them at random
// wherever the name is used; the second is named at its own line.
TEST_F(Damaged_Sample_Check, ASecondComponentClassOfANameIsNamedAtItsLine) {
    const int first = sample_.Line_Of("Components.txt", "Class Name := ", 1);
    const int second = sample_.Line_Of("Components.txt", "Class Name := ", 2);
    const std::string text = sample_.Read("Components.txt");
    std::istringstream in(text);
    std::string line;
    for (int n = 0; n < first; ++n) std::getline(in, line);
    sample_.Set_Line("Components.txt", second, line);
    const std::string name = line.substr(std::string("Class Name := ").size());
    const auto run = Check();
    EXPECT_EQ(run.exit_code, 1);  // the class renamed away is missing where it is used
    EXPECT_TRUE(Has(run, At("Components.txt", second) + "Class Name: warning: \"" + name +
                             "\" is also the class name of the record at line " + std::to_string(first) +
                             ": wherever the name is used the game picks one of them at random"))
        << Joined(run.lines);
}

// A count larger than the entries that follow it: every missing entry is
// named at the count's line, not the record's first.
TEST_F(Damaged_Sample_Check, ACountPastItsEntriesIsNamedAtTheCount) {
    const int classes = sample_.Line_Of("Stores.txt", "Comp Group 1 Number of Component Classes := 9");
    const int groups = sample_.Line_Of("Stores.txt", "Number of Component Groups := 5");
    const int entrances = sample_.Line_Of("Map_Tessary.txt", "Number of Entrances := 3");
    ASSERT_GT(classes, 0);
    ASSERT_GT(groups, 0);
    ASSERT_GT(entrances, 0);
    sample_.Set_Line("Stores.txt", classes, "Comp Group 1 Number of Component Classes := 11");
    sample_.Set_Line("Stores.txt", groups, "Number of Component Groups := 6");
    sample_.Set_Line("Map_Tessary.txt", entrances, "Number of Entrances := 4");
    const auto run = Check();
    EXPECT_EQ(run.exit_code, 1);
    for (const std::string& expected :
         {At("Stores.txt", classes) + "Comp Group 1 Comp Class 10 Name: Could not find field \"Comp Group 1 Comp "
                                      "Class 10 Name\" in record \"haldenport dock\".",
          At("Stores.txt", classes) + "Comp Group 1 Comp Class 11 Appearance Chance: Could not find field \"Comp "
                                      "Group 1 Comp Class 11 Appearance Chance\" in record \"haldenport dock\".",
          At("Stores.txt", groups) + "Comp Group 6 Name: Could not find field \"Comp Group 6 Name\" in record "
                                     "\"haldenport dock\".",
          At("Map_Tessary.txt", entrances) + "Entrance 4 Obj Name: Could not find field \"Entrance 4 Obj Name\" "
                                             "in record 1."})
        EXPECT_TRUE(Has(run, expected)) << expected << "\n" << Joined(run.lines);
    // Nothing about them at the records' first lines.
    const int store = sample_.Line_Of("Stores.txt", "Store Name := ");
    const int map = sample_.Line_Of("Map_Tessary.txt", "Name := ");
    for (const auto& line : run.lines) {
        EXPECT_FALSE(line.starts_with(At("Stores.txt", store))) << line;
        EXPECT_FALSE(line.starts_with(At("Map_Tessary.txt", map))) << line;
    }
}

// A file that gives no records leaves every name other files take from it
// missing: its own finding comes first, and each of the others says it
// follows from it.
TEST_F(Damaged_Sample_Check, AFileWithoutRecordsComesFirstAndTheRestFollowFromIt) {
    const int begin = sample_.Line_Of("Components.txt", "*BEGIN*");
    sample_.Set_Line("Components.txt", begin, "");
    const auto run = Check();
    EXPECT_EQ(run.exit_code, 1);
    ASSERT_GT(run.lines.size(), 100u);
    EXPECT_EQ(run.lines.front(), At("Components.txt", 1) + "*BEGIN*: Cannot find *BEGIN*");
    int errors = 0, warnings = 0;
    for (std::size_t i = 1; i < run.lines.size(); ++i) {
        EXPECT_TRUE(run.lines[i].ends_with(" (this follows from Components.txt giving no records)")) << run.lines[i];
        ++(run.lines[i].find(": warning: ") == std::string::npos ? errors : warnings);
    }
    EXPECT_EQ(run.errors, "Components.txt gives no records: " + std::to_string(errors) + " errors and " +
                              std::to_string(warnings) + " warnings follow from it\n" + std::to_string(errors + 1) +
                              " errors, " + std::to_string(warnings) + " warnings\n");
}

}  // namespace
}  // namespace vantorex
