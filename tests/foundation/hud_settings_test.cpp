/*
 * Tests the loader that reads a HUD layout text file into the global HUD_Settings, whose fifty
 * fields are unsigned 16-bit values. The fixture builds the file from the field list itself,
 * giving each field 100 plus its one-based position, and can leave one field out or replace its
 * value. Error reports go to a collecting reporter. The cases cover a missing file, a full file, a
 * missing field and out-of-range values.
 */
#include "foundation/hud_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

class HUD_Settings_Test : public ::testing::Test {
protected:
    // Each test loads into the global HUD_Settings, so it is freed here to keep one test's values
    // out of the next.
    void TearDown() override { Free_HUD_Settings(); }

    // Every field with value 100 + its position, except the ones replaced.
    static std::string Settings_File(const std::string& skip = "", const std::string& replace = "",
                                     const std::string& replacement = "") {
        THUD_Settings names;
        // The layout's title, the *BEGIN* marker and two blank lines come before the fields, and
        // *END* closes them.
        std::string text = "HUD layout\n*BEGIN*\n\n\n";
        int position = 0;
        for (const auto& field : names.Fields()) {
            // The position is counted before a field is skipped, so the fields after a skipped one
            // keep their numbers; without Compass Y, Fighter Control Y is still 150.
            ++position;
            if (field.Name == skip) continue;
            const std::string value = field.Name == replace ? replacement : std::to_string(100 + position);
            text += field.Name + " := " + value + "\n";
        }
        return text + "*END*\n";
    }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    // Routes error reports to reporter while the fixture lives. Because it is declared after
    // reporter, it is destroyed first.
    TScoped_Error_Reporter scope{reporter};
};

TEST_F(HUD_Settings_Test, FiftyDistinctFieldsInFileOrder) {
    THUD_Settings settings;
    const auto fields = settings.Fields();
    ASSERT_EQ(fields.size(), 50u);
    std::set<std::string> names;
    std::set<const std::uint16_t*> values;
    for (const auto& field : fields) {
        names.insert(field.Name);
        values.insert(field.Value);
    }
    EXPECT_EQ(names.size(), 50u);
    // Fifty distinct value pointers mean each name is bound to its own field and no two names
    // share one.
    EXPECT_EQ(values.size(), 50u);
    EXPECT_EQ(fields[2].Name, "Main Button 1 X");
    EXPECT_EQ(fields[3].Name, "Main Button 1 Y");
    EXPECT_EQ(fields[13].Name, "Main Button 6 Y");
    EXPECT_EQ(fields[16].Name, "Weapon Bank 1 X");
    EXPECT_EQ(fields[49].Name, "Fighter Control Y");
}

TEST_F(HUD_Settings_Test, MissingFileGivesZerosAndNoError) {
    // A missing file still returns true, leaves every field at zero and reports nothing.
    EXPECT_TRUE(Load_HUD_Settings((folder.Path() / "HUDSettings.txt").string()));
    ASSERT_NE(HUD_Settings, nullptr);
    for (const auto& field : HUD_Settings->Fields()) EXPECT_EQ(*field.Value, 0) << field.Name;
    EXPECT_TRUE(reporter.Error_Lists().empty());
}

TEST_F(HUD_Settings_Test, LoadsEveryField) {
    ASSERT_TRUE(Load_HUD_Settings(folder.Write("HUDSettings.txt", Settings_File())));
    EXPECT_EQ(HUD_Settings->Radar_Map.X, 101);
    // Main Button 6 Y is field 14, so it holds 114; likewise Weapon_Bank[3].X is field 23 and
    // holds 123.
    EXPECT_EQ(HUD_Settings->Main_Button[5].Y, 114);
    EXPECT_EQ(HUD_Settings->Compass.Y, 116);
    EXPECT_EQ(HUD_Settings->Weapon_Bank[3].X, 123);
    EXPECT_EQ(HUD_Settings->Target_Readout_Display.Height, 142);
    EXPECT_EQ(HUD_Settings->Self_Readout_Display.Width, 145);
    EXPECT_EQ(HUD_Settings->Fighter_Control.Y, 150);
    EXPECT_TRUE(reporter.Error_Lists().empty());
}

TEST_F(HUD_Settings_Test, MissingCompassYIsOneLineAndEverythingElseLoads) {
    const std::string path = folder.Write("HUDSettings.txt", Settings_File("Compass Y"));
    // A missing field makes the load return false and reports one line under the file's header.
    // That field stays 0, and the fields on either side still load.
    EXPECT_FALSE(Load_HUD_Settings(path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "HUD Settings File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              std::vector<std::string>{"Could not find field \"Compass Y\" in record \"HUD Settings\"."});
    EXPECT_EQ(HUD_Settings->Compass.Y, 0);
    EXPECT_EQ(HUD_Settings->Compass.X, 115);
    EXPECT_EQ(HUD_Settings->Fighter_Control.Y, 150);
}

TEST_F(HUD_Settings_Test, OutOfRangeValuesGiveZeroWithAWarning) {
    // 70000 is above 65535 and -1 is below zero. Each makes the field 0 and sends one warning
    // through the callback, the load still returns true, and the neighbouring Speed Bar Y keeps
    // 134.
    for (const char* bad : {"70000", "-1"}) {
        std::vector<std::string> warnings;
        ASSERT_TRUE(Load_HUD_Settings(folder.Write("HUDSettings.txt", Settings_File("", "Speed Bar X", bad)),
                                      [&warnings](const std::string& line) { warnings.push_back(line); }));
        EXPECT_EQ(HUD_Settings->Speed_Bar.X, 0) << bad;
        EXPECT_EQ(HUD_Settings->Speed_Bar.Y, 134) << bad;
        EXPECT_EQ(warnings.size(), 1u) << bad;
    }
}

}  // namespace
}  // namespace vantorex
