/*
 * Checks the hull loader that reads ship class records into a TShip_Class_Set. It also checks the
 * global starting ship set, which is read again only after a failed load, and TShip_Class_Files,
 * which keeps a separate set for each file. Full_Hull gives every field of one hull, Without and
 * With drop or change a field, and Hull_File writes records as a CRLF file. The fixture loads into
 * its own set, collects reported error lists through a scoped reporter, and clears the global set
 * before and after each test so no test sees another's load.
 */
#include "database/ship_classes.h"
#include "database/ship_class_files.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

// Every field of one hull, in file order; a test changes or drops fields.
std::vector<std::pair<std::string, std::string>> Full_Hull(const std::string& name) {
    // These values are exactly what EveryFieldOfAFullRecord expects. Seller 2 has an empty ID, and
    // the sell value is negative.
    return {
        {"Ship Class Name", name},
        {"Short Description", "A light escort"},
        {"Ship Descriptive Class Name", "Escort"},
        {"Displayed Size Name", "Small"},
        {"Space Object XFile Name", "Escort Hull"},
        {"Component Configuration Slots Name", "Escort Slots"},
        {"Portrait Bitmap Filename", "escort.bmp"},
        {"Shield Layout Bitmap Filename", "escort_shields.bmp"},
        {"Side View Portrait Filename", "escort_side.bmp"},
        {"Stationary Platform Type", "Rotating"},
        {"Target Type", "Base"},
        {"Number Of Sellers", "3"},
        {"Seller 1 ID", "north dock"},
        {"Seller 1 Chance Class Available", "40"},
        {"Seller 2 ID", ""},
        {"Seller 2 Chance Class Available", "99"},
        {"Seller 3 ID", "south dock"},
        {"Seller 3 Chance Class Available", "60"},
        {"Ship Buy Credit Value", "25000"},
        {"Ship Sell Credit Value", "-5"},
        {"Base Hull Tonnage", "300"},
        {"Base Cargo Hold Tonnage", "40"},
        {"Base Maximum Speed", "12.5"},
        {"Base Acceleration", "2.25"},
        {"Base Turn Rate", "0.75"},
        {"Base Crew Compliment", "12"},
        {"Base Hull", "500"},
        {"Base Energy", "900"},
        {"Base Armor 1", "11"},
        {"Base Armor 2", "12"},
        {"Base Armor 3", "13"},
        {"Base Armor 4", "14"},
        {"Base Shields 1", "21"},
        {"Base Shields 2", "22"},
        {"Base Shields 3", "23"},
        {"Base Shields 4", "24"},
        {"Base Resistance Shield Piercing", "1"},
        {"Base Resistance Armor Piercing", "2"},
        {"Base Resistance Crew Toxins", "3"},
        {"Base Resistance Energy Absorption", "4"},
        {"Base Resistance Psychic", "5"},
        {"Base Resistance Speed Reduction", "6"},
        {"Base Hull Regeneration Rate Per Second", "0.1"},
        {"Base Armor Regeneration Rate Per Second", "0.2"},
        {"Base Shields Regeneration Rate Per Second", "0.3"},
        {"Base Energy Regeneration Rate Per Second", "0.4"},
        {"Base Crew Regeneration Rate Per Second", "0.5"},
        {"Base Crew Death Rate Per Second", "0.6"},
        {"Base Radar Map Range", "150"},
        {"Base Attack Ability", "7.5"},
        {"Base Defense Ability", "8.5"},
        {"Engine Sound", "Engine Hum"},
        {"Viewing Distance Rotating Portrait", "31"},
        {"Viewing Distance Side", "32"},
        {"Viewing Distance Overhead", "33"},
        {"Viewing Distance Above Behind XY", "34"},
        {"Viewing Distance Above Behind Z", "35"},
        {"Num Starting Configuration Slots", "2"},
        {"Config Slot 1 Component Class Name", "Pulse Emitter"},
        {"Config Slot 1 Location", "weapon front"},
        {"Config Slot 2 Component Class Name", "Ion Drive"},
        {"Config Slot 2 Location", "engine"},
    };
}

using Record = std::vector<std::pair<std::string, std::string>>;

// Removes every entry with that field name, and leaves the record unchanged when none matches.
Record Without(Record record, const std::string& field) {
    std::erase_if(record, [&](const auto& entry) { return entry.first == field; });
    return record;
}

// Changes the value of every entry with that field name. A field that is not present is not added.
Record With(Record record, const std::string& field, const std::string& value) {
    for (auto& entry : record)
        if (entry.first == field) entry.second = value;
    return record;
}

// Writes the title "Hulls", *BEGIN*, two "//" lines, then the records separated by one blank line
// each, and *END* straight after the last record.
std::string Hull_File(const std::vector<Record>& records) {
    std::string text = "Hulls\r\n*BEGIN*\r\n//\r\n//\r\n";
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (r > 0) text += "\r\n";
        for (const auto& [field, value] : records[r]) text += field + " := " + value + "\r\n";
    }
    return text + "*END*\r\n";
}

class Ship_Classes : public ::testing::Test {
protected:
    // The global set keeps what it has loaded from one call to the next, so it is emptied on both
    // sides of each test.
    void SetUp() override { Clear_Starting_Player_Ships(); }
    void TearDown() override { Clear_Starting_Player_Ships(); }

    // Loads into a set of the test's own; the error lines of the load.
    std::vector<std::string> Load(const std::vector<Record>& records) {
        // Each call rewrites hulls.txt in the same folder and loads it into ships_, which keeps
        // earlier hulls unless the test clears it.
        TClass_Starting_Plr_Ship_Data_File_Loader loader(folder_.Write("hulls.txt", Hull_File(records)), ships_);
        loader.Load_File();
        return loader.Get_Error_List();
    }

    test::Temp_Folder folder_;
    TShip_Class_Set ships_;
    TCollecting_Error_Reporter reporter_;
    // Members are built in declaration order, so reporter_ exists before scoped_ takes it and is
    // destroyed after scoped_.
    TScoped_Error_Reporter scoped_{reporter_};
};

TEST_F(Ship_Classes, EveryFieldOfAFullRecord) {
    EXPECT_EQ(Load({Full_Hull("Escort")}), std::vector<std::string>{});
    ASSERT_EQ(ships_.Count(), 1);
    const TClass_Starting_Player_Ship& ship = ships_.At(1);
    // A hull's ID is its 1-based place in the file.
    EXPECT_EQ(ship.ID, 1);
    EXPECT_EQ(ship.Ship_Class_Name, "Escort");
    EXPECT_EQ(ship.Short_Description, "A light escort");
    EXPECT_EQ(ship.Ship_Descriptive_Class_Name, "Escort");
    EXPECT_EQ(ship.Displayed_Size_Name, "Small");
    EXPECT_EQ(ship.Space_Object_XFile_Name, "Escort Hull");
    EXPECT_EQ(ship.Component_Configuration_Slots_Name, "Escort Slots");
    EXPECT_EQ(ship.Portrait_Bitmap_Filename, "escort.bmp");
    EXPECT_EQ(ship.Shield_Layout_Bitmap_Filename, "escort_shields.bmp");
    EXPECT_EQ(ship.Side_View_Portrait_Filename, "escort_side.bmp");
    // "Rotating" is read as 1 and "Base" as 2.
    EXPECT_EQ(ship.Stationary_Platform_Type, 1);
    EXPECT_EQ(ship.Target_Type, 2);
    // The seller without an ID is skipped together with its chance.
    EXPECT_EQ(ship.Seller_IDs, (std::vector<std::string>{"north dock", "south dock"}));
    ASSERT_EQ(ship.Seller_Chances.Count(), 2);
    EXPECT_EQ(ship.Seller_Chances.Get_Item(1), 40);
    EXPECT_EQ(ship.Seller_Chances.Get_Item(2), 60);
    EXPECT_EQ(ship.Ship_Buy_Credit_Value, 25000);
    EXPECT_EQ(ship.Ship_Sell_Credit_Value, -5);
    EXPECT_EQ(ship.Base_Hull_Tonnage, 300);
    EXPECT_EQ(ship.Base_Cargo_Hold_Tonnage, 40);
    EXPECT_DOUBLE_EQ(ship.Base_Maximum_Speed, 12.5);
    EXPECT_DOUBLE_EQ(ship.Base_Acceleration, 2.25);
    EXPECT_DOUBLE_EQ(ship.Base_Turn_Rate, 0.75);
    EXPECT_EQ(ship.Base_Crew_Compliment, 12);
    EXPECT_EQ(ship.Base_Hull, 500);
    EXPECT_EQ(ship.Base_Energy, 900);
    // The four numbered armor fields and the four numbered shield fields fill their arrays in
    // order.
    EXPECT_EQ(ship.Base_Armor, (std::array<std::int32_t, 4>{11, 12, 13, 14}));
    EXPECT_EQ(ship.Base_Shields, (std::array<std::int32_t, 4>{21, 22, 23, 24}));
    EXPECT_EQ(ship.Base_Resistance_Shield_Piercing, 1);
    EXPECT_EQ(ship.Base_Resistance_Armor_Piercing, 2);
    EXPECT_EQ(ship.Base_Resistance_Crew_Toxins, 3);
    EXPECT_EQ(ship.Base_Resistance_Energy_Absorption, 4);
    EXPECT_EQ(ship.Base_Resistance_Psychic, 5);
    EXPECT_EQ(ship.Base_Resistance_Speed_Reduction, 6);
    EXPECT_DOUBLE_EQ(ship.Base_Hull_Regeneration_Rate_Per_Second, 0.1);
    EXPECT_DOUBLE_EQ(ship.Base_Armor_Regeneration_Rate_Per_Second, 0.2);
    EXPECT_DOUBLE_EQ(ship.Base_Shields_Regeneration_Rate_Per_Second, 0.3);
    EXPECT_DOUBLE_EQ(ship.Base_Energy_Regeneration_Rate_Per_Second, 0.4);
    EXPECT_DOUBLE_EQ(ship.Base_Crew_Regeneration_Rate_Per_Second, 0.5);
    EXPECT_DOUBLE_EQ(ship.Base_Crew_Death_Rate_Per_Second, 0.6);
    EXPECT_DOUBLE_EQ(ship.Base_Radar_Map_Range, 150.0);
    EXPECT_DOUBLE_EQ(ship.Base_Attack_Ability, 7.5);
    EXPECT_DOUBLE_EQ(ship.Base_Defense_Ability, 8.5);
    EXPECT_EQ(ship.Engine_Sound, "Engine Hum");
    EXPECT_EQ(ship.Viewing_Distance_Rotating_Portrait, 31);
    EXPECT_EQ(ship.Viewing_Distance_Side, 32);
    EXPECT_EQ(ship.Viewing_Distance_Overhead, 33);
    EXPECT_EQ(ship.Viewing_Distance_Above_Behind_XY, 34);
    EXPECT_EQ(ship.Viewing_Distance_Above_Behind_Z, 35);
    EXPECT_EQ(ship.Starting_Component_Class_Names, (std::vector<std::string>{"Pulse Emitter", "Ion Drive"}));
    EXPECT_EQ(ship.Starting_Component_Locations, (std::vector<std::string>{"weapon front", "engine"}));
    EXPECT_EQ(ship.Starting_Slot_Count(), 2);
}

// Platform names map to None 0, Rotating 1 and Tracking 2, and target names include None 0, Base 2
// and Ring Explosion 12. Letter case must match, and an unknown name gives 0 and one error line.
TEST_F(Ship_Classes, EnumerationsCompareExactly) {
    const struct {
        const char* field;
        const char* value;
        int platform, target;
        std::vector<std::string> errors;
    } cases[] = {
        {"Stationary Platform Type", "Tracking", 2, 2, {}},
        {"Stationary Platform Type", "None", 0, 2, {}},
        {"Stationary Platform Type", "rotating", 0, 2,
         {"Unknown value \"rotating\" for Stationary Platform Type in record \"Escort\"."}},
        {"Target Type", "Ring Explosion", 1, 12, {}},
        {"Target Type", "None", 1, 0, {}},
        {"Target Type", "SHIP", 1, 0, {"Unknown value \"SHIP\" for Target Type in record \"Escort\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case loads into ships_ again, so the set is emptied first to keep this case's hull
        // at position 1.
        ships_.Clear();
        EXPECT_EQ(Load({With(Full_Hull("Escort"), c.field, c.value)}), c.errors);
        EXPECT_EQ(ships_.At(1).Stationary_Platform_Type, c.platform);
        EXPECT_EQ(ships_.At(1).Target_Type, c.target);
    }
}

TEST_F(Ship_Classes, MissingFieldsKeepTheirDefaults) {
    Record record = Full_Hull("Escort");
    for (const char* field : {"Target Type", "Number Of Sellers", "Base Hull", "Base Armor 3", "Engine Sound",
                              "Viewing Distance Side", "Num Starting Configuration Slots"})
        record = Without(record, field);
    // The absent Target Type gives two lines: one for the missing field and one for reading it as
    // the empty value.
    const std::vector<std::string> expected = {
        "Could not find field \"Target Type\" in record \"Escort\".",
        "Unknown value \"\" for Target Type in record \"Escort\".",
        "Could not find field \"Number Of Sellers\" in record \"Escort\".",
        "Could not find field \"Base Hull\" in record \"Escort\".",
        "Could not find field \"Base Armor 3\" in record \"Escort\".",
        "Could not find field \"Engine Sound\" in record \"Escort\".",
        "Could not find field \"Viewing Distance Side\" in record \"Escort\".",
        "Could not find field \"Num Starting Configuration Slots\" in record \"Escort\".",
    };
    EXPECT_EQ(Load({record}), expected);
    const auto& ship = ships_.At(1);
    EXPECT_EQ(ship.Target_Type, 0);
    EXPECT_TRUE(ship.Seller_IDs.empty());
    EXPECT_EQ(ship.Base_Hull, 0);
    EXPECT_EQ(ship.Base_Armor[2], 0);
    EXPECT_EQ(ship.Engine_Sound, "");
    EXPECT_EQ(ship.Viewing_Distance_Side, 0);
    EXPECT_TRUE(ship.Starting_Component_Class_Names.empty());
    // A default-built ship has Target_Type 1, so the 0 above comes from the failed read of an
    // empty value, not from the default.
    EXPECT_EQ(TClass_Starting_Player_Ship{}.Target_Type, 1);
}

TEST_F(Ship_Classes, SlotWithoutLocationLeavesTheListsUnevenAndReadersUseTheShorter) {
    const auto errors = Load({Without(Full_Hull("Escort"), "Config Slot 1 Location")});
    EXPECT_EQ(errors, std::vector<std::string>{"Could not find field \"Config Slot 1 Location\" in record \"Escort\"."});
    const auto& ship = ships_.At(1);
    EXPECT_EQ(ship.Starting_Component_Class_Names, (std::vector<std::string>{"Pulse Emitter", "Ion Drive"}));
    EXPECT_EQ(ship.Starting_Component_Locations, std::vector<std::string>{"engine"});
    // The names list has two entries and the locations list has one, so the slot count is 1, the
    // shorter length.
    EXPECT_EQ(ship.Starting_Slot_Count(), 1);
}

TEST_F(Ship_Classes, RecordWithoutANameKeepsItsPositionEmpty) {
    const auto errors = Load({Full_Hull("First"), Without(Full_Hull("x"), "Ship Class Name"), Full_Hull("Third")});
    // Reported under the name the record before set: a nameless record sets none.
    EXPECT_EQ(errors, std::vector<std::string>{"Could not find field \"Ship Class Name\" in record \"First\"."});
    ASSERT_EQ(ships_.Count(), 3);
    // The nameless record still takes position 2, but Get returns no hull for it, and the third
    // hull keeps ID 3.
    EXPECT_EQ(ships_.Get(2), nullptr);
    EXPECT_EQ(ships_.At(3).ID, 3);
    EXPECT_EQ(ships_.At(3).Ship_Class_Name, "Third");
    std::vector<int> visited;
    // For_Each skips the empty position and passes each hull its own index.
    ships_.For_Each([&](int index, const TClass_Starting_Player_Ship& ship) {
        EXPECT_EQ(ship.ID, index);
        visited.push_back(index);
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 3}));
}

TEST_F(Ship_Classes, GlobalSetIsReplacedByAnotherFileAndACleanFileIsReadOnce) {
    const auto starting = folder_.Write("start.txt", Hull_File({Full_Hull("Escort")}));
    const auto purchase = folder_.Write("buy.txt", Hull_File({Full_Hull("Hauler"), Full_Hull("Lancer")}));
    ASSERT_TRUE(Load_Starting_Player_Ships(starting));
    // A different file replaces the global set, so only Hauler and Lancer remain.
    ASSERT_TRUE(Load_Starting_Player_Ships(purchase));
    ASSERT_EQ(Starting_Player_Ship_Count(), 2);
    EXPECT_EQ(Starting_Player_Ships.At(2).Ship_Class_Name, "Lancer");

    // The same file again is not read again: a change on disk goes unseen.
    folder_.Write("buy.txt", Hull_File({Full_Hull("Changed")}));
    EXPECT_TRUE(Load_Starting_Player_Ships(purchase));
    EXPECT_EQ(Starting_Player_Ships.At(1).Ship_Class_Name, "Hauler");
    EXPECT_TRUE(reporter_.Error_Lists().empty());
}

// A failed load is not remembered, so each call reads the file again and reports again, and once
// the file is mended the same name loads.
TEST_F(Ship_Classes, FailedLoadFailsAgainWhenAskedAgain) {
    const auto path = folder_.Write("bad.txt", Hull_File({Without(Full_Hull("Escort"), "Base Hull")}));
    EXPECT_FALSE(Load_Starting_Player_Ships(path));
    EXPECT_FALSE(Load_Starting_Player_Ships(path));
    ASSERT_EQ(reporter_.Error_Lists().size(), 2u);
    EXPECT_EQ(reporter_.Error_Lists()[0].Header, "Starting Player Ships Data File Errors: ");
    EXPECT_EQ(reporter_.Error_Lists()[0].File_Name, path);
    // The error list carries a header, the file name, and one line for each problem.
    EXPECT_EQ(reporter_.Error_Lists()[0].Lines,
              std::vector<std::string>{"Could not find field \"Base Hull\" in record \"Escort\"."});

    // Mended on disk, the same name now loads.
    folder_.Write("bad.txt", Hull_File({Full_Hull("Escort")}));
    EXPECT_TRUE(Load_Starting_Player_Ships(path));
    Clear_Starting_Player_Ships();
    EXPECT_EQ(Starting_Player_Ship_Count(), 0);
}

TEST_F(Ship_Classes, MissingFileIsOneLine) {
    const std::string path = (folder_.Path() / "none.txt").string();
    EXPECT_FALSE(Load_Starting_Player_Ships(path));
    ASSERT_EQ(reporter_.Error_Lists().size(), 1u);
    // An absent file produces a single error line naming the path in quotes.
    EXPECT_EQ(reporter_.Error_Lists()[0].Lines,
              std::vector<std::string>{"Unable to load data file: \"" + path + "\"."});
}

// Each file keeps its own hulls: reading the enemy hulls leaves the hulls
// already handed out (to a screen, say) as they were.
TEST_F(Ship_Classes, EachFileKeepsItsOwnHullSet) {
    const auto buy = folder_.Write("buy.txt", Hull_File({Full_Hull("Hauler"), Full_Hull("Lancer")}));
    const auto enemy = folder_.Write("enemy.txt", Hull_File({Full_Hull("Raider")}));
    TShip_Class_Files files;
    // Get reads a file the first time its name is asked for and returns that file's own set, so
    // the Lancer reference taken here still holds after another file is read.
    const TShip_Class_Set* bought = files.Get(buy);
    ASSERT_NE(bought, nullptr);
    const TClass_Starting_Player_Ship& lancer = bought->At(2);
    const TShip_Class_Set* enemies = files.Get(enemy);
    ASSERT_NE(enemies, nullptr);
    EXPECT_NE(bought, enemies);
    EXPECT_EQ(enemies->At(1).Ship_Class_Name, "Raider");
    EXPECT_EQ(lancer.Ship_Class_Name, "Lancer");
    EXPECT_EQ(bought->Count(), 2);

    // Asked again, a file is not read again.
    folder_.Write("buy.txt", Hull_File({Full_Hull("Changed")}));
    // Asking for the same name again returns the same set pointer and does not read the file, so
    // the change on disk is not seen.
    EXPECT_EQ(files.Get(buy), bought);
    EXPECT_EQ(bought->At(1).Ship_Class_Name, "Hauler");
    EXPECT_TRUE(reporter_.Error_Lists().empty());

    // A failed read keeps nothing and is tried again.
    const auto bad = folder_.Write("bad.txt", Hull_File({Without(Full_Hull("Escort"), "Base Hull")}));
    // A failed read returns null and is not kept, so the count stays 2 and the next Get reads the
    // mended file.
    EXPECT_EQ(files.Get(bad), nullptr);
    EXPECT_EQ(files.Count(), 2);
    folder_.Write("bad.txt", Hull_File({Full_Hull("Escort")}));
    ASSERT_NE(files.Get(bad), nullptr);
    EXPECT_EQ(files.Get(bad)->At(1).Ship_Class_Name, "Escort");
    // Only the failed read reported an error list.
    EXPECT_EQ(reporter_.Error_Lists().size(), 1u);
}

}  // namespace
}  // namespace vantorex
