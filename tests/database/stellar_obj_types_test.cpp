/*
 * Tests the asteroid-field and nebula type loaders and the global load, find and clear functions
 * built on them. Each test writes a data file through Data into a temporary folder, runs a loader
 * into a TDefinition_Set, and checks the parsed fields, error lines and load notes. Type names are
 * stored lower-cased, but error lines quote a record's name as written in the file. A record with
 * missing fields keeps its defaults and each missing field adds one error line. Each global load
 * records the file name it was given, and a successful load replaces the previous set.
 */
#include "database/stellar_obj_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

// Wraps the records in the header line, *BEGIN* marker, two blank lines and *END* marker used by
// every file here; callers separate records with a blank line.
std::string Data(const std::string& records) { return "Types\n*BEGIN*\n\n\n" + records + "*END*\n"; }

// Declares three mesh names but gives only the first and third, so name 2 is reported missing and
// the name list holds two entries.
const std::string kRocks =
    "Stellar Object Type Name := Dense ROCKS\n"
    "Field Spread := 1500.5\n"
    "Number Of Asteroids Present Min := 10\n"
    "Number Of Asteroids Present Max := 40\n"
    "Number Of Field Space Object XFiles := 3\n"
    "Field Space Object XFile 1 Name := Rock A\n"
    "Field Space Object XFile 3 Name := Rock C\n";

// Sets every nebula field to a value unlike the default, so a field that is read into the wrong
// member or skipped shows up.
const std::string kCloud =
    "Stellar Object Type Name := Blue Haze\n"
    "Cloud Filename := haze.bmp\n"
    "Cloud Size Radius Min := 1.5\n"
    "Cloud Size Radius Max := 2.5\n"
    "Cloud Orbit Radius := 300\n"
    "Cloud Orbit Max Height Radius := 40\n"
    "Cloud Orbit Speed Min := 0.01\n"
    "Cloud Orbit Speed Max := 0.02\n"
    "Cloud Fade Rate := 0.5\n"
    "Number Of Clouds Min := 5\n"
    "Number Of Clouds Max := 9\n"
    "Nebulae Type := Ion\n"
    "Number Of Sound Effects := 1\n"
    "Sound Effect 1 Name := Nebulae 1\n";

TEST(Stellar_Obj_Types, AsteroidTypeIsLowerCasedAndKeepsThePresentMeshNamesInOrder) {
    test::Temp_Folder folder;
    TDefinition_Set<TStellarObjType_Asteroids> types;
    TStellarObjType_Asteroids_Data_File_Loader loader(folder.Write("rocks.txt", Data(kRocks)), types);
    loader.Load_File();
    ASSERT_EQ(types.Count(), 1);
    const TStellarObjType_Asteroids& rocks = types[1];
    // Written as "Dense ROCKS", stored lower-cased.
    EXPECT_EQ(rocks.Stellar_Object_Type_Name, "dense rocks");
    EXPECT_DOUBLE_EQ(rocks.Field_Spread, 1500.5);
    EXPECT_EQ(rocks.Number_Of_Asteroids_Present_Min, 10);
    EXPECT_EQ(rocks.Number_Of_Asteroids_Present_Max, 40);
    // Only the names present are kept, in file order; the missing name 2 leaves no empty slot
    // between them.
    EXPECT_EQ(rocks.Field_Space_Object_XFile_Names, (std::vector<std::string>{"Rock A", "Rock C"}));
    // The record is named as written.
    EXPECT_EQ(loader.Get_Error_List(),
              std::vector<std::string>{
                  "Could not find field \"Field Space Object XFile 2 Name\" in record \"Dense ROCKS\"."});
    // Besides the error, the declared count of 3 produces one load note, tied to the count field.
    ASSERT_EQ(loader.Get_Load_Notes().size(), 1u);
    EXPECT_EQ(loader.Get_Load_Notes()[0].Field, "Number Of Field Space Object XFiles");
}

TEST(Stellar_Obj_Types, NebulaTypeReadsEveryField) {
    test::Temp_Folder folder;
    TDefinition_Set<TStellarObjType_Nebulae> types;
    TStellarObjType_Nebulae_Data_File_Loader loader(
        folder.Write("clouds.txt", Data(kCloud + "\nCloud Filename := x\n")), types);
    loader.Load_File();
    ASSERT_EQ(types.Count(), 2);
    const TStellarObjType_Nebulae& haze = types[1];
    EXPECT_EQ(haze.Stellar_Object_Type_Name, "blue haze");
    EXPECT_EQ(haze.Cloud_Filename, "haze.bmp");
    EXPECT_DOUBLE_EQ(haze.Cloud_Size_Radius_Min, 1.5);
    EXPECT_DOUBLE_EQ(haze.Cloud_Size_Radius_Max, 2.5);
    EXPECT_DOUBLE_EQ(haze.Cloud_Orbit_Radius, 300);
    EXPECT_DOUBLE_EQ(haze.Cloud_Orbit_Max_Height_Radius, 40);
    EXPECT_DOUBLE_EQ(haze.Cloud_Orbit_Speed_Min, 0.01);
    EXPECT_DOUBLE_EQ(haze.Cloud_Orbit_Speed_Max, 0.02);
    EXPECT_DOUBLE_EQ(haze.Cloud_Fade_Rate, 0.5);
    EXPECT_EQ(haze.Number_Of_Clouds_Min, 5);
    EXPECT_EQ(haze.Number_Of_Clouds_Max, 9);
    EXPECT_EQ(haze.Nebulae_Type, "Ion");
    EXPECT_EQ(haze.Sound_Effect_Names, std::vector<std::string>{"Nebulae 1"});
    // A bare record keeps its defaults; its missing name is reported under the
    // name of the record before, its other missing fields by number.
    const TStellarObjType_Nebulae& bare = types[2];
    EXPECT_EQ(bare.Stellar_Object_Type_Name, "");
    EXPECT_EQ(bare.Number_Of_Clouds_Max, 0);
    EXPECT_TRUE(bare.Sound_Effect_Names.empty());
    const auto& errors = loader.Get_Error_List();
    // Twelve lines: the second record lacks all 13 nebula fields except Cloud Filename.
    ASSERT_EQ(errors.size(), 12u);
    EXPECT_EQ(errors.front(), "Could not find field \"Stellar Object Type Name\" in record \"Blue Haze\".");
    EXPECT_EQ(errors.back(), "Could not find field \"Number Of Sound Effects\" in record 2.");
}

TEST(Stellar_Obj_Types, LoadsReplaceTheSetAndFindByLowerCasedName) {
    test::Temp_Folder folder;
    // reporter collects the error lists that the global loads raise while scope is alive.
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scope(reporter);
    // low holds kRocks twice, each time with the missing name 2 supplied, so it loads cleanly with
    // two records both named "dense rocks".
    const auto low = folder.Write("low.txt", Data(kRocks + "Field Space Object XFile 2 Name := Rock B\n\n" + kRocks +
                                                  "Field Space Object XFile 2 Name := Rock B\n"));
    const auto high = folder.Write("high.txt", Data("Stellar Object Type Name := Sparse\nField Spread := 1\n"
                                                    "Number Of Asteroids Present Min := 1\n"
                                                    "Number Of Asteroids Present Max := 2\n"
                                                    "Number Of Field Space Object XFiles := 0\n"));
    ASSERT_TRUE(Load_Stellar_Obj_Type_Asteroids(low));
    EXPECT_EQ(Asteroid_Field_Types.Count(), 2);
    EXPECT_EQ(Asteroid_Field_Types_File_Name, low);
    // Find ignores case and returns the 1-based index; with two records of the same name it
    // returns the first, 1.
    EXPECT_EQ(Find_Stellar_Obj_Type_Asteroids("DENSE Rocks"), 1);
    ASSERT_TRUE(Load_Stellar_Obj_Type_Asteroids(high));
    EXPECT_EQ(Asteroid_Field_Types.Count(), 1);
    // 0 means not found: the second load replaced both old records with the single Sparse record.
    EXPECT_EQ(Find_Stellar_Obj_Type_Asteroids("dense rocks"), 0);
    EXPECT_EQ(Find_Stellar_Obj_Type_Asteroids("sparse"), 1);

    ASSERT_TRUE(Load_Stellar_Obj_Type_Nebulae(folder.Write("n.txt", Data(kCloud))));
    EXPECT_EQ(Find_Stellar_Obj_Type_Nebulae("Blue HAZE"), 1);
    const auto bad = folder.Write("bad.txt", Data("Cloud Filename := c\n"));
    // This record has no type name and no other nebula fields, so the load reports errors and
    // returns false.
    EXPECT_FALSE(Load_Stellar_Obj_Type_Nebulae(bad));
    EXPECT_EQ(Nebula_Types_File_Name, bad);  // noted whether or not the load succeeds
    EXPECT_EQ(Nebula_Types.Count(), 1);
    // Only the failed nebula load has produced an error list so far; the successful loads added
    // none.
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Stellar Object Type - Nebulae Class Data File Errors: ");
    // A file that does not exist also fails, and its list carries the asteroid header.
    EXPECT_FALSE(Load_Stellar_Obj_Type_Asteroids((folder.Path() / "none.txt").string()));
    EXPECT_EQ(reporter.Error_Lists().back().Header, "Stellar Object Type - Asteroids Class Data File Errors: ");
    Clear_Stellar_Obj_Type_Asteroids();
    Clear_Stellar_Obj_Type_Nebulae();
    // Clearing empties both global sets.
    EXPECT_EQ(Asteroid_Field_Types.Count() + Nebula_Types.Count(), 0);
}

}  // namespace
}  // namespace vantorex
