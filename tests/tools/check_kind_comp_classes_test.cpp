// `vantorex-data check-file components`: the loader's findings with their lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// Runs the data tool, hands its exit code back through the reference and returns its output.
std::string Run_Tool(const std::string& arguments, int& exit_code) {
    const auto run = vantorex::test::Run_Data_Tool(arguments);
    exit_code = run.exit_code;
    return run.output;
}

TEST(Check_Kind_Components, UnknownWeaponTypeIsAnErrorAtItsLine) {
    vantorex::test::Temp_Folder folder;
    std::string text =
        "*BEGIN*\n\n\n"
        "Comp Base Credit Value Mod Per Level Add Percent := 10\n"
        "Comp Energy Consumption Mod Per Level Add Percent := 5\n"
        "Comp Base Credit Value Mod Per Level Add Amt := 0\n"
        "Comp Energy Consumption Mod Per Level Add Amt := 0\n"
        "\n";
    for (const char* field : {"Class Name", "Name", "Description", "Allowed Vehicle Types", "Space Object XFile Name",
                              "Placement Locations", "Sound Filename"})
        text += std::string(field) + " := Sensor\n";
    for (const char* field : {"Picture Bitmap Index", "Default Repair Priority", "Tonnage Space Taken",
                              "Tonnage Structure", "Level Minimum", "Event ID", "Base Credit Value",
                              "Energy Consumption", "Number of Effects", "Number of Requirements"})
        text += std::string(field) + " := 0\n";
    text += "Illegal Cargo := no\nWeapon Type := beam\n*END*\n";  // line 27
    const auto path = folder.Write("comps.txt", text);
    int exit_code = 0;
    const std::string output = Run_Tool("check-file components " + path, exit_code);
    EXPECT_EQ(exit_code, 1);
    // The unknown weapon type is the only finding, reported at its own line with exit code 1.
    EXPECT_EQ(output, path + ":27: Weapon Type: Unknown value \"beam\" for Weapon Type in record \"Sensor\".\n");
}

}  // namespace
