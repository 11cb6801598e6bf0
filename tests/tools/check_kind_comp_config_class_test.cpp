// `vantorex-data check-file layouts` on a small layout file.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

struct Run_Result {
    int exit_code = 0;
    std::string output;
};

Run_Result Run_Tool(const std::string& arguments) {
    const auto run = vantorex::test::Run_Data_Tool(arguments);
    return {run.exit_code, run.output};
}

// Writes the nine fields of slot i, one per line, with the given group name; an empty group still
// writes the Group Name field, with no value.
std::string Slot(int i, const std::string& group) {
    const std::string p = "Slot " + std::to_string(i);
    return p + " Xpos := 1\n" + p + " Ypos := 2\n" + p + " Group Name := " + group + "\n" + p +
           " Comp Type Allowed := engine\n" + p + " Comp Type Abbreviation := EN\n" + p +
           " Comp Box Color Index := 1\n" + p + " Ship Section := Aft\n" + p + " Ship Side Facing := 3\n" + p +
           " Weapon Firing Point := 0\n";
}

TEST(Check_Kind_Layouts, DroppedSlotIsAWarningAndAMissingFieldAnError) {
    vantorex::test::Temp_Folder folder;
    const std::string clean = folder.Write(
        "Clean.txt", "*BEGIN*\n\n\nLayout Name := Hull\nNumber Of Slots := 2\n" + Slot(1, "Engines") + Slot(2, "") +
                         "*END*\n");
    const auto warned = Run_Tool("check-file layouts " + clean);
    // A slot that is left out is only a warning, so the run still exits 0.
    EXPECT_EQ(warned.exit_code, 0);
    EXPECT_EQ(warned.output, clean + ":17: Slot 2 Group Name: warning: slot 2 has no group name and is left out\n");

    const std::string broken =
        folder.Write("Broken.txt", "*BEGIN*\n\n\nLayout Name := Hull\nNumber Of Slots := 1\nSlot 1 Xpos := 1\n*END*\n");
    const auto failed = Run_Tool("check-file layouts " + broken);
    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_NE(failed.output.find(broken + ":4: Slot 1 Ypos: Could not find field \"Slot 1 Ypos\" in record \"Hull\"."),
              std::string::npos)
        << failed.output;
}

TEST(Check_Kind_Database_Sets, EveryKindOfTheseSetsIsKnown) {
    vantorex::test::Temp_Folder folder;
    // A path inside the temporary folder that is never written, so every kind fails to load it.
    const std::string missing = (folder.Path() / "missing.txt").string();
    for (const char* kind : {"layouts", "carried", "appearances", "groups", "bitmap-effects", "xfile-classes"}) {
        const auto result = Run_Tool(std::string("check-file ") + kind + " " + missing);
        EXPECT_EQ(result.exit_code, 1) << kind;
        EXPECT_EQ(result.output, missing + ":0: : Unable to load data file: \"" + missing + "\".\n") << kind;
    }
}

}  // namespace
