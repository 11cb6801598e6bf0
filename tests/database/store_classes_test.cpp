/*
 * Tests store class loading through the global Load_Store_Classes, which fills Store_Classes and
 * reports through the scoped collector, and through TStore_Class_Data_File_Loader used directly to
 * read its conversion warnings. Stores_File frames records separated by blank lines; Store builds
 * a complete record from a name, the shared Store_Fields and a stock section. Stock is read as
 * numbered component groups, each holding numbered classes, and is flattened into parallel lists
 * with one entry per class. The fixture clears the global store list after each test so stores do
 * not carry over.
 */
#include "database/store_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

std::string Stores_File(const std::vector<std::string>& records) {
    std::string text = "Stores\n*BEGIN*\n\n\n";
    // Puts a blank line only between records, never before the first.
    for (std::size_t i = 0; i < records.size(); ++i) text += (i ? "\n" : "") + records[i];
    return text + "*END*\n";
}

// Every field but the stock, with values unlike the defaults.
const std::string Store_Fields =
    "Buy Cost Modifier Percentage Min := 90\n"
    "Buy Cost Modifier Percentage Max := 110\n"
    "Sell Cost Modifier Percentage Min := 40\n"
    "Sell Cost Modifier Percentage Max := 60\n"
    "Hull Repair Cost Per Unit := 12.5\n"
    "Energy Repair Cost Per Unit := 2\n"
    "Crew Repair Cost Per Unit := 3.25\n"
    "Cargo Repair Cost Per Unit := 7\n"
    "Buys Illegal Cargo := Yes\n"
    "Chance For Component Effects Per Ship Level := 0.75\n"
    "Comp Min Level Ship Level Offset := 2\n"
    "Comp Max Level Ship Level Offset := 5\n"
    "Component Grouping Type := weapons first\n";

// The default stock declares zero groups, so a record built without a stock argument has every
// field present.
std::string Store(const std::string& name, const std::string& stock = "Number of Component Groups := 0\n") {
    return "Store Name := " + name + "\n" + Store_Fields + stock;
}

// Builds a stock of one group with one class whose appearance chance is the given text, so a
// single value can be tested against the byte range.
std::string One_Class_Stock(const std::string& chance) {
    return "Number of Component Groups := 1\nComp Group 1 Name := Guns\nComp Group 1 Number of Component Classes := 1\n"
           "Comp Group 1 Comp Class 1 Name := Pulse Emitter\nComp Group 1 Comp Class 1 Appearance Chance := " +
           chance + "\n";
}

class Store_Classes_Test : public ::testing::Test {
protected:
    // Store_Classes is global, so it is cleared here to keep one test's stores out of the next.
    void TearDown() override { Clear_Store_Classes(); }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    // Declared after reporter because it is built from it; members are destroyed in reverse order,
    // so scope ends before reporter does.
    TScoped_Error_Reporter scope{reporter};
};

TEST_F(Store_Classes_Test, EveryFieldAndAStockOfTwoGroups) {
    const std::string stock =
        "Number of Component Groups := 2\n"
        "Comp Group 1 Name := Guns\nComp Group 1 Number of Component Classes := 3\n"
        "Comp Group 1 Comp Class 1 Name := Pulse Emitter\nComp Group 1 Comp Class 1 Appearance Chance := 50\n"
        "Comp Group 1 Comp Class 2 Name := Rail Driver\nComp Group 1 Comp Class 2 Appearance Chance := 255\n"
        "Comp Group 1 Comp Class 3 Name := Flak Battery\nComp Group 1 Comp Class 3 Appearance Chance := 0\n"
        "Comp Group 2 Name := Shields\nComp Group 2 Number of Component Classes := 1\n"
        "Comp Group 2 Comp Class 1 Name := Deflector\nComp Group 2 Comp Class 1 Appearance Chance := 20\n";
    // The first store has no stock and the second has two groups holding four classes in all.
    const std::string path = folder.Write("Stores.txt", Stores_File({Store("haven dock"), Store("dust dock", stock)}));
    ASSERT_TRUE(Load_Store_Classes(path));
    EXPECT_TRUE(reporter.Error_Lists().empty());
    EXPECT_EQ(Store_Class_File_Name, path);
    ASSERT_EQ(Store_Class_Count(), 2);

    // At is 1-based, and each store's ID equals its position in the file.
    const TStore_Class& store = Store_Classes.At(2);
    EXPECT_EQ(store.ID, 2);
    EXPECT_EQ(store.Store_Name, "dust dock");
    EXPECT_EQ(store.Buy_Cost_Modifier_Percentage_Min, 90);
    EXPECT_EQ(store.Buy_Cost_Modifier_Percentage_Max, 110);
    EXPECT_EQ(store.Sell_Cost_Modifier_Percentage_Min, 40);
    EXPECT_EQ(store.Sell_Cost_Modifier_Percentage_Max, 60);
    EXPECT_DOUBLE_EQ(store.Hull_Repair_Cost_Per_Unit, 12.5);
    EXPECT_DOUBLE_EQ(store.Energy_Repair_Cost_Per_Unit, 2.0);
    EXPECT_DOUBLE_EQ(store.Crew_Repair_Cost_Per_Unit, 3.25);
    EXPECT_DOUBLE_EQ(store.Cargo_Repair_Cost_Per_Unit, 7.0);
    EXPECT_TRUE(store.Buys_Illegal_Cargo);
    EXPECT_DOUBLE_EQ(store.Chance_For_Component_Effects_Per_Ship_Level, 0.75);
    EXPECT_EQ(store.Comp_Min_Level_Ship_Level_Offset, 2);
    EXPECT_EQ(store.Comp_Max_Level_Ship_Level_Offset, 5);
    EXPECT_EQ(store.Component_Grouping_Type, "weapons first");

    // A group's name repeats once per class.
    EXPECT_EQ(store.Group_Names, (std::vector<std::string>{"Guns", "Guns", "Guns", "Shields"}));
    // Parallel to Group_Names: entry i of each list describes the same class, so Deflector pairs
    // with Shields.
    EXPECT_EQ(store.Comp_Class_Names,
              (std::vector<std::string>{"Pulse Emitter", "Rail Driver", "Flak Battery", "Deflector"}));
    // Get_Item is 1-based; 255, the top of a byte, and 0 are both accepted.
    ASSERT_EQ(store.Appearance_Chances.Count(), 4);
    EXPECT_EQ(store.Appearance_Chances.Get_Item(1), 50);
    EXPECT_EQ(store.Appearance_Chances.Get_Item(2), 255);
    EXPECT_EQ(store.Appearance_Chances.Get_Item(3), 0);
    EXPECT_EQ(store.Appearance_Chances.Get_Item(4), 20);
    // A store declaring zero groups ends with empty stock lists.
    EXPECT_EQ(Store_Classes.At(1).Group_Names.size(), 0u);
}

TEST_F(Store_Classes_Test, MissingFieldsKeepTheirDefaults) {
    const std::string path = folder.Write("Stores.txt", Stores_File({"Store Name := bare\n"}));
    EXPECT_FALSE(Load_Store_Classes(path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Store Class Data File Errors: ");
    const auto& lines = reporter.Error_Lists()[0].Lines;
    // Fourteen lines are the 13 fields in Store_Fields plus Number of Component Groups.
    ASSERT_EQ(lines.size(), 14u);  // every field but the name
    // Missing fields are reported in reading order: Hull Repair Cost Per Unit is the fifth field
    // of Store_Fields, hence lines[4].
    EXPECT_EQ(lines[4], "Could not find field \"Hull Repair Cost Per Unit\" in record \"bare\".");
    EXPECT_EQ(lines[13], "Could not find field \"Number of Component Groups\" in record \"bare\".");

    const TStore_Class& store = Store_Classes.At(1);
    // Defaults for a missing field: repair costs of 10, 1, 1 and 10, illegal cargo refused, cost
    // percentages 0.
    EXPECT_DOUBLE_EQ(store.Hull_Repair_Cost_Per_Unit, 10.0);
    EXPECT_DOUBLE_EQ(store.Energy_Repair_Cost_Per_Unit, 1.0);
    EXPECT_DOUBLE_EQ(store.Crew_Repair_Cost_Per_Unit, 1.0);
    EXPECT_DOUBLE_EQ(store.Cargo_Repair_Cost_Per_Unit, 10.0);
    EXPECT_FALSE(store.Buys_Illegal_Cargo);
    EXPECT_EQ(store.Buy_Cost_Modifier_Percentage_Max, 0);
    EXPECT_EQ(Store_Class_File_Name, path);  // noted whether or not the load succeeds
}

TEST_F(Store_Classes_Test, ClassWithMissingFieldsStillGetsAStockEntry) {
    // The group declares two classes but the file gives only the first.
    const std::string stock =
        "Number of Component Groups := 1\nComp Group 1 Name := Guns\nComp Group 1 Number of Component Classes := 2\n"
        "Comp Group 1 Comp Class 1 Name := Pulse Emitter\nComp Group 1 Comp Class 1 Appearance Chance := 9\n";
    EXPECT_FALSE(Load_Store_Classes(folder.Write("Stores.txt", Stores_File({Store("s", stock)}))));
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              (std::vector<std::string>{
                  "Could not find field \"Comp Group 1 Comp Class 2 Name\" in record \"s\".",
                  "Could not find field \"Comp Group 1 Comp Class 2 Appearance Chance\" in record \"s\".",
              }));
    const TStore_Class& store = Store_Classes.At(1);
    // The missing class still gets an empty name, and all three lists hold two entries, so they
    // stay parallel.
    EXPECT_EQ(store.Comp_Class_Names, (std::vector<std::string>{"Pulse Emitter", ""}));
    EXPECT_EQ(store.Group_Names.size(), 2u);
    EXPECT_EQ(store.Appearance_Chances.Count(), 2);
}

// A chance that does not fit a byte ends the load where it stands: stores
// before it stay, later ones are never read, nothing wraps.
TEST_F(Store_Classes_Test, ChanceOutsideAByteStopsTheFile) {
    // 256 is one above a byte, -1 is one below, and 100000 is far outside.
    for (const char* chance : {"256", "-1", "100000"}) {
        SCOPED_TRACE(chance);
        // Clears the lists collected by the previous pass so each chance is checked alone.
        reporter.Clear();
        const std::string path = folder.Write(
            "Stores.txt", Stores_File({Store("first"), Store("second", One_Class_Stock(chance)), Store("third")}));
        EXPECT_FALSE(Load_Store_Classes(path));
        ASSERT_EQ(reporter.Error_Lists().size(), 1u);
        // The bad chance produces this single line in place of field errors.
        EXPECT_EQ(reporter.Error_Lists()[0].Lines,
                  std::vector<std::string>{"Unable to load data file: \"" + path + "\"."});
        // "first" and "second" are kept and "third" is never read.
        EXPECT_EQ(Store_Class_Count(), 2);
        // The second store is kept, but its appearance chance list stays empty.
        EXPECT_EQ(Store_Classes.At(2).Appearance_Chances.Count(), 0);
    }
}

TEST_F(Store_Classes_Test, NegativeLevelOffsetReadsAsZero) {
    std::string store = Store("s");
    // "Offset := 2" is 11 characters and first occurs in the Comp Min line, since the max offset
    // is 5; this turns the min offset into -2.
    store.replace(store.find("Offset := 2"), 11, "Offset := -2");
    TDefinition_Set<TStore_Class> stores;
    TStore_Class_Data_File_Loader loader(folder.Write("Stores.txt", Stores_File({store})), stores);
    loader.Load_File();
    // A negative offset is not an error: it reads as 0 and adds one conversion warning naming the
    // field.
    EXPECT_TRUE(loader.Get_Error_List().empty());
    EXPECT_EQ(stores.At(1).Comp_Min_Level_Ship_Level_Offset, 0);
    ASSERT_EQ(loader.Get_Conversion_Warnings().size(), 1u);
    EXPECT_EQ(loader.Get_Conversion_Warnings()[0].Field, "Comp Min Level Ship Level Offset");
}

}  // namespace
}  // namespace vantorex
