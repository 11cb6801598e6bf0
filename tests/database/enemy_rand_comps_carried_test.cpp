/*
 * Checks how random component tables are read: each record names a ship grouping and holds
 * numbered sections, and each section has a base chance, a per-level chance and a list of
 * component class names. Tests load through the global `Load_Enemy_Rand_Comps_Carried` into
 * `Enemy_Rand_Comps_Tables`, or through a loader writing into their own set, and then check the
 * reported errors, the loader's load notes, and lookup by name. A collecting reporter receives
 * errors during each test, and the global set is cleared after it.
 */
#include "database/enemy_rand_comps_carried.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

// Same framing as the other data files here, under a `Loot` header.
std::string Data_File(const std::string& records) { return "Loot\n*BEGIN*\n\n\n" + records + "*END*\n"; }

class Enemy_Rand_Comps_Carried_Test : public ::testing::Test {
protected:
    // Empties the global tables so a later test's counts and lookups see only its own load.
    void TearDown() override { Clear_Enemy_Rand_Comps_Carried(); }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scope{reporter};
};

// Section 1 claims three class names but gives only the 1st and 3rd, so the 2nd is missing.
const char* const Pirate_Loot =
    "Ship Grouping Name := Pirate Loot\n"
    "Number of Sections := 2\n"
    "Section 1 Base Chance := 40\n"
    "Section 1 Chance Per Enemy Level := 5\n"
    "Section 1 Number Of Possible Component Classes := 3\n"
    "Section 1 Comp Class 1 Name := Hull Patch\n"
    "Section 1 Comp Class 3 Name := Contraband Spice\n"
    "Section 2 Base Chance := 100\n"
    "Section 2 Chance Per Enemy Level := 0\n"
    "Section 2 Number Of Possible Component Classes := 0\n";

TEST_F(Enemy_Rand_Comps_Carried_Test, ReadsSectionsAndReportsMissingClassNames) {
    const std::string path = folder.Write("Loot.txt", Data_File(std::string(Pirate_Loot) +
                                                                "\nShip Grouping Name := Trader Goods\n"
                                                                "Number of Sections := 0\n"));
    // The missing class name makes the load report failure.
    EXPECT_FALSE(Load_Enemy_Rand_Comps_Carried(path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Enemy Random Components Carried Data File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              (std::vector<std::string>{
                  "Could not find field \"Section 1 Comp Class 2 Name\" in record \"Pirate Loot\"."}));

    // Both records are still stored despite the error in the first.
    ASSERT_EQ(Enemy_Rand_Comps_Tables.Count(), 2);
    const auto& loot = Enemy_Rand_Comps_Tables.At(1);
    EXPECT_EQ(loot.Ship_Grouping_Name, "Pirate Loot");
    EXPECT_EQ(loot.Number_of_Sections, 2);
    ASSERT_EQ(loot.Sections.Count(), 2);
    EXPECT_EQ(loot.Sections.At(1).Base_Chance, 40);
    EXPECT_EQ(loot.Sections.At(1).Chance_Per_Enemy_Level, 5);
    // Only the names present are kept.
    EXPECT_EQ(loot.Sections.At(1).Possible_Component_Classes,
              (std::vector<std::string>{"Hull Patch", "Contraband Spice"}));
    EXPECT_EQ(loot.Sections.At(2).Base_Chance, 100);
    // A class count of 0 reads no names and raises no error.
    EXPECT_TRUE(loot.Sections.At(2).Possible_Component_Classes.empty());
    // `Number of Sections` of 0 in the second record gives an empty section list.
    EXPECT_EQ(Enemy_Rand_Comps_Tables.At(2).Sections.Count(), 0);

    // The checker is told the later names moved up.
    TDefinition_Set<TCampaign_Enemy_Rand_Comps_Carried> own;
    // Loaded again into a separate set because the notes are read from the loader object itself.
    TCampaign_Enemy_Rand_Comps_Carried_Data_File_Loader loader(path, own);
    loader.Load_File();
    ASSERT_EQ(loader.Get_Load_Notes().size(), 1u);
    EXPECT_EQ(loader.Get_Load_Notes()[0].Field, "Section 1 Number Of Possible Component Classes");
    EXPECT_EQ(loader.Get_Load_Notes()[0].Line, 9);
}

TEST_F(Enemy_Rand_Comps_Carried_Test, FindTakesTheFirstMatchInAnyCase) {
    const std::string path = folder.Write("Loot.txt", Data_File("Ship Grouping Name := Loot\nNumber of Sections := 0\n\n"
                                                                "Ship Grouping Name := LOOT\nNumber of Sections := 0\n"));
    // Two names differing only in case load without error.
    ASSERT_TRUE(Load_Enemy_Rand_Comps_Carried(path));
    EXPECT_EQ(Find_Enemy_Rand_Comps_Carried("loot"), Enemy_Rand_Comps_Tables.Get(1));
    // Lookup ignores case, so both spellings match both records, and the first in file order
    // (index 1) is returned.
    EXPECT_EQ(Find_Enemy_Rand_Comps_Carried("LOOT"), Enemy_Rand_Comps_Tables.Get(1));
    // No match gives `nullptr`.
    EXPECT_EQ(Find_Enemy_Rand_Comps_Carried("Booty"), nullptr);
}

TEST_F(Enemy_Rand_Comps_Carried_Test, EveryLoadStartsFromAnEmptySetAndFillsOnlyItsOwn) {
    const std::string path =
        folder.Write("Loot.txt", Data_File("Ship Grouping Name := Pirate Loot\nNumber of Sections := 0\n"));
    ASSERT_TRUE(Load_Enemy_Rand_Comps_Carried(path));
    // Loading the same file twice still leaves one record, so each load empties the set before
    // filling it rather than appending.
    ASSERT_TRUE(Load_Enemy_Rand_Comps_Carried(path));
    EXPECT_EQ(Enemy_Rand_Comps_Tables.Count(), 1);

    TDefinition_Set<TCampaign_Enemy_Rand_Comps_Carried> own;
    TCampaign_Enemy_Rand_Comps_Carried_Data_File_Loader loader(path, own);
    loader.Load_File();
    EXPECT_EQ(own.Count(), 1);
    // This overload searches the given set, with the same case-insensitive match.
    EXPECT_EQ(Find_Enemy_Rand_Comps_Carried(own, "pirate loot"), own.Get(1));
    // Still 1 from the global loads above: the direct loader added nothing to the global set.
    EXPECT_EQ(Enemy_Rand_Comps_Tables.Count(), 1);
}

}  // namespace
}  // namespace vantorex
