/*
 * Tests TGame_Options: its defaults, the stardate held as a counter of hundredths and its text,
 * the time-rate scaling of integers, floats and vectors, the round trip through the value stream,
 * and the player summary taken from character and ship lookups. The stream tests write a key
 * header, then the options, then a trailing integer, and read them back in the same order. A field
 * read out of place would therefore shift everything after it. The summary tests use fakes that
 * return fixed values.
 */
#include "foundation/game_options.h"

#include <gtest/gtest.h>

#include "foundation/game_error.h"
#include "foundation/value_stream.h"

namespace vantorex {
namespace {

TEST(Game_Options, NewOptionsHaveTheirDefaults) {
    TGame_Options options;
    // A new options object holds counter 243700, which prints as 2437.00.
    EXPECT_EQ(options.Current_Stardate_Text(), "2437.00");
    EXPECT_EQ(options.Difficulty, 2);
    EXPECT_EQ(options.Radar_Mode, 1);
    EXPECT_EQ(options.Time_Rate, 1);
    EXPECT_EQ(options.Ship_Readout_Layout, 1);
    EXPECT_TRUE(options.System_Map_Show_Planet_Names);
    EXPECT_FALSE(options.System_Map_Show_Moon_Names);
    EXPECT_TRUE(options.Missions_Show_Completed && options.Missions_Show_Failed);
    // Only the first four of the nine inventory display flags start set.
    const std::array<bool, 9> inventory{true, true, true, true, false, false, false, false, false};
    EXPECT_EQ(options.Inventory_Display_Options, inventory);
}

TEST(Game_Options, StardateText) {
    const struct {
        std::int32_t counter;
        const char* text;
    } cases[] = {{243700, "2437.00"}, {243701, "2437.01"}, {0, "0.00"},
                 {-150, "-1.50"},     {1234567, "12345.70"}, {99999999, "1E06"}};
    for (const auto& c : cases) EXPECT_EQ(Stardate_Text(c.counter), c.text) << c.counter;
}

// Against the default 243700, a counter within ten either way counts as the same stardate, and
// eleven away counts as different.
TEST(Game_Options, StardateDiffersOnlyBeyondTen) {
    TGame_Options options;
    EXPECT_FALSE(options.Stardate_Differs_From(243710));
    EXPECT_FALSE(options.Stardate_Differs_From(243690));
    EXPECT_TRUE(options.Stardate_Differs_From(243711));
    EXPECT_TRUE(options.Stardate_Differs_From(243689));
    // INT32_MAX minus INT32_MIN needs 33 bits, so the difference has to be taken in a wider type
    // to come out above ten.
    options.Stardate_Counter = INT32_MAX;
    EXPECT_TRUE(options.Stardate_Differs_From(INT32_MIN));  // no overflow in the difference
}

TEST(Game_Options, AdvanceStardateAddsOneHundredth) {
    TGame_Options options;
    options.Advance_Stardate();
    EXPECT_EQ(options.Current_Stardate_Text(), "2437.01");
}

TEST(Game_Options, TimeRateScaling) {
    const struct {
        std::uint8_t rate;
        int factor;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 1}, {255, 1}};
    for (const auto& c : cases) {
        TGame_Options options;
        options.Time_Rate = c.rate;
        // The integer, float and vector forms must all apply the same factor for a given rate.
        EXPECT_EQ(options.Scale_By_Time_Rate(3), 3 * c.factor) << int(c.rate);
        EXPECT_DOUBLE_EQ(options.Scale_Float_By_Time_Rate(0.5), 0.5 * c.factor);
        const D3DVECTOR scaled = options.Scale_Vector_By_Time_Rate({1, -2, 0.25f});
        EXPECT_EQ(scaled, (D3DVECTOR{1.0f * c.factor, -2.0f * c.factor, 0.25f * c.factor}));
    }
}

// Moves every field away from its default, including extremes such as 65535, negative counters,
// flag 13 of Unused_Flags and both ends of the inventory flags. A dropped, swapped or truncated
// field then shows up in the round trip.
TGame_Options Changed_Options() {
    TGame_Options options;
    options.Difficulty = 4;
    options.Word_Value_A = 65535;
    options.Text_A = "text a";
    options.Stardate_Counter = 250012;
    options.Map_Stardate_Counter = -7;
    options.Player_Name = "Ilsa Vorn";
    options.Ship_Name = "Kestrel";
    options.Ship_Class_Name = "Courier";
    options.Player_Level = 12;
    options.Player_Experience = 123456;
    options.Player_Rank_Title = "Commander";
    options.Radar_Mode = 3;
    options.Time_Rate = 4;
    options.Ship_Readout_Layout = 2;
    options.Pending_Next_Campaign = "Second Reach";
    options.Show_FPS = true;
    options.Unused_Flags[13] = true;
    options.System_Map_Show_Planet_Names = false;
    options.System_Map_Centre_X = -3;
    options.System_Map_Camera_Height = -1000;
    options.Missions_Show_Failed = false;
    options.Inventory_Display_Options[0] = false;
    options.Inventory_Display_Options[8] = true;
    return options;
}

TEST(Game_Options, WriteThenReadKeepsEveryFieldInItsPlace) {
    TGame_Options written = Changed_Options();
    TValue_Writer writer;
    Write_Key_Header(writer);
    Write_Game_Options(writer, written);
    Write_Integer(writer, 4242);  // whatever follows still lines up

    TValue_Reader reader(writer.Bytes());
    Read_Key_Header(reader);
    TGame_Options read;
    EXPECT_TRUE(Read_Game_Options(reader, read));
    EXPECT_EQ(Read_Integer(reader), 4242);
    EXPECT_TRUE(reader.At_End());

    TValue_Writer again;
    // The second writer reuses the first writer's key index, so the two byte streams can be
    // compared directly. Equal bytes mean the values read back encode exactly as the originals
    // did.
    Write_Key_Header(again, writer.Scrambler().Key_Index());
    Write_Game_Options(again, read);
    Write_Integer(again, 4242);
    EXPECT_TRUE(std::equal(writer.Bytes().begin(), writer.Bytes().end(), again.Bytes().begin(), again.Bytes().end()));
    EXPECT_EQ(read.Radar_Mode, 3);
    EXPECT_EQ(read.Time_Rate, 4);
    EXPECT_EQ(read.Ship_Readout_Layout, 2);
    EXPECT_EQ(read.Pending_Next_Campaign, "Second Reach");
    EXPECT_EQ(read.Inventory_Display_Options, written.Inventory_Display_Options);
}

TEST(Game_Options, RadarTimeRateAndReadoutFollowTheStreamOrder) {
    // Stream order is radar mode, time rate, readout layout: with zero keys
    // the three bytes stand in the clear right after the rank title.
    TGame_Options options;
    options.Radar_Mode = 3;
    options.Time_Rate = 4;
    options.Ship_Readout_Layout = 2;
    TValue_Writer writer(Scrambler_Key_Material::Zero_Tables());
    Write_Game_Options(writer, options);
    TValue_Reader reader(writer.Bytes(), Scrambler_Key_Material::Zero_Tables());
    // Twelve records come before radar mode. Each is skipped according to its tag, strings through
    // the string reader and everything else as an integer, so the next three integer records are
    // the ones under test.
    for (int i = 0; i < 12; ++i) {
        const auto tag = reader.Next_Tag();
        if (tag == Tag_String || tag == Tag_Long_String) (void)reader.Read_String_Record();
        else (void)reader.Read_Integer_Record();
    }
    EXPECT_EQ(reader.Read_Integer_Record(), 3);
    EXPECT_EQ(reader.Read_Integer_Record(), 4);
    EXPECT_EQ(reader.Read_Integer_Record(), 2);
}

TEST(Game_Options, DamagedStreamLeavesTheOptionsAlone) {
    TGame_Options written = Changed_Options();
    TValue_Writer writer;
    Write_Key_Header(writer);
    Write_Game_Options(writer, written);
    const auto bytes = writer.Bytes();
    // Dropping the last three bytes makes the reader run out partway through the options.
    TValue_Reader reader(bytes.first(bytes.size() - 3));
    Read_Key_Header(reader);
    TGame_Options options;
    EXPECT_THROW(Read_Game_Options(reader, options), Game_Error);
    // After the throw the target still has its defaults, so a failed read must not leave some
    // fields changed.
    EXPECT_EQ(options.Difficulty, 2);
    EXPECT_EQ(options.Player_Name, "");
}

// Returns fixed summary values so the test can check each one after copying.
struct Fake_Character : TPlayer_Summary_Character {
    std::string Summary_Name() const override { return "Ilsa Vorn"; }
    std::uint16_t Summary_Level() const override { return 7; }
    std::int32_t Summary_Experience() const override { return 900; }
    std::string Summary_Rank_Title() const override { return "Lieutenant (Grade 2)"; }
};

// Knows only ship id 12; any other id reports that the ship was not found.
struct Fake_Ships : TPlayer_Summary_Ships {
    bool Find_Ship_Names(std::uint16_t id, std::string& ship, std::string& class_name) const override {
        if (id != 12) return false;
        ship = "Kestrel";
        class_name = "Courier";
        return true;
    }
};

TEST(Game_Options, PlayerSummaryFollowsTheCharacterAndShip) {
    TGame_Options options;
    options.Update_Player_Summary(Fake_Character{}, Fake_Ships{}, 99);
    EXPECT_EQ(options.Player_Name, "");  // ship not in the system: nothing changes
    options.Update_Player_Summary(Fake_Character{}, Fake_Ships{}, 12);
    EXPECT_EQ(options.Player_Name, "Ilsa Vorn");
    EXPECT_EQ(options.Ship_Name, "Kestrel");
    EXPECT_EQ(options.Ship_Class_Name, "Courier");
    EXPECT_EQ(options.Player_Level, 7);
    // The level is copied into both Player_Level and Summary_Level_Copy.
    EXPECT_EQ(options.Summary_Level_Copy, 7);
    EXPECT_EQ(options.Player_Experience, 900);
    EXPECT_EQ(options.Player_Rank_Title, "Lieutenant (Grade 2)");
}

}  // namespace
}  // namespace vantorex
