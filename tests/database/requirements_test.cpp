/*
 * Checks TRequirements, which holds four parallel 1-based lists (type, amount, modifier type and
 * modifier amount), one entry per requirement. It covers reading requirements from a data record,
 * copying, amounts that grow with level, descriptions, and saving and loading through the value
 * streams. Requirement_Record_Loader lets Load_Requirements_From_Record read fields that start
 * with "Slot " under a fixed record name. Rows flattens the four lists for comparison, and
 * Requirements_Of builds requirements from rows.
 */
#include "database/requirements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/data_file_loader.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"

namespace vantorex {
namespace {

// Reads each record's requirement fields with the prefix "Slot ", and gives every error line the
// record name "Pulse Emitter".
class Requirement_Record_Loader : public TData_File_Loader {
public:
    Requirement_Record_Loader(std::string file_name, TRequirements& requirements)
        : TData_File_Loader(std::move(file_name)), requirements_(requirements) {}

protected:
    void Process_Record(int) override {
        Set_Record_Name("Pulse Emitter");
        Load_Requirements_From_Record(requirements_, "Slot ", *this);
    }

private:
    TRequirements& requirements_;
};

// Holds one requirement as four ints, and the defaulted == lets whole vectors be compared.
struct Row {
    int type, amount, modifier_type, modifier_amount;
    friend bool operator==(const Row&, const Row&) = default;
};

// Walks index 1 up to the requirement count and reads the same index from each of the four lists.
std::vector<Row> Rows(const TRequirements& requirements) {
    std::vector<Row> rows;
    for (int i = 1; i <= requirements.Get_Requirement_Count(); ++i)
        rows.push_back({requirements.Types.Get_Item(i), requirements.Amounts.Get_Item(i),
                        requirements.Modifier_Types.Get_Item(i), requirements.Modifier_Amounts.Get_Item(i)});
    return rows;
}

// The table shows these names: Level Required is 1, Crew Required is 2, Energy Required is 6,
// Cannot Be Class is 8, Number is 1 and Percent is 2. A requirement is kept only when both its
// type and its modifier type are known.
TEST(Requirements, RecordCasesKeepOnlyCompleteRequirements) {
    const struct {
        const char* name;
        std::string fields;
        std::vector<Row> rows;
        std::vector<std::string> errors;
    } cases[] = {
        {"two good ones",
         "Slot Number of Requirements := 2\n"
         "Slot Req 1 Type := Level Required\nSlot Req 1 Amount := 5\n"
         "Slot Req 1 Per Level Modifier Type := Number\nSlot Req 1 Amt Per Level Modifier := 1\n"
         "Slot Req 2 Type := Cannot Be Class\nSlot Req 2 Amount := 65535\n"
         "Slot Req 2 Per Level Modifier Type := Percent\nSlot Req 2 Amt Per Level Modifier := 10\n",
         {{1, 5, 1, 1}, {8, 65535, 2, 10}},
         {}},
        {"second lacks its modifier type: one line",
         "Slot Number of Requirements := 2\n"
         "Slot Req 1 Type := Crew Required\nSlot Req 1 Amount := 20\n"
         "Slot Req 1 Per Level Modifier Type := Number\nSlot Req 1 Amt Per Level Modifier := 0\n"
         "Slot Req 2 Type := Hull Required\nSlot Req 2 Amount := 100\n"
         "Slot Req 2 Amt Per Level Modifier := 3\n",
         {{2, 20, 1, 0}},
         {"Could not find field \"Slot Req 2 Per Level Modifier Type\" in record \"Pulse Emitter\"."}},
        {"unknown texts (exact letter case) are reported and left out",
         "Slot Number of Requirements := 3\n"
         "Slot Req 1 Type := level required\n"
         "Slot Req 2 Type := None\n"
         "Slot Req 3 Type := Armor Required\nSlot Req 3 Amount := 4\n"
         "Slot Req 3 Per Level Modifier Type := number\nSlot Req 3 Amt Per Level Modifier := 1\n",
         {},
         {"Unknown value \"level required\" for Slot Req 1 Type in record \"Pulse Emitter\".",
          "Unknown value \"None\" for Slot Req 2 Type in record \"Pulse Emitter\".",
          "Unknown value \"number\" for Slot Req 3 Per Level Modifier Type in record \"Pulse Emitter\"."}},
        {"missing amounts are 0",
         "Slot Number of Requirements := 1\nSlot Req 1 Type := Energy Required\n"
         "Slot Req 1 Per Level Modifier Type := Percent\n",
         {{6, 0, 2, 0}},
         {"Could not find field \"Slot Req 1 Amount\" in record \"Pulse Emitter\".",
          "Could not find field \"Slot Req 1 Amt Per Level Modifier\" in record \"Pulse Emitter\"."}},
        {"missing count is 0", "Name := x\n", {},
         {"Could not find field \"Slot Number of Requirements\" in record \"Pulse Emitter\"."}},
    };
    test::Temp_Folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRequirements requirements;
        requirements.Types.Add(1);  // a list read into again starts empty
        requirements.Amounts.Add(1);
        requirements.Modifier_Types.Add(1);
        requirements.Modifier_Amounts.Add(1);
        Requirement_Record_Loader loader(folder.Write("req.txt", "*BEGIN*\n\n\n" + c.fields + "*END*\n"),
                                         requirements);
        loader.Load_File();
        EXPECT_EQ(Rows(requirements), c.rows);
        // Error lines come in the order the fields are read.
        EXPECT_EQ(loader.Get_Error_List(), c.errors);
    }
}

// Copy_Requirements makes the target's three rows into the source's one row, so the target ends up
// with exactly the source's rows.
TEST(Requirements, CopyMakesTheTargetEqual) {
    TRequirements source;
    source.Types.Add(3);
    source.Amounts.Add(-7);
    source.Modifier_Types.Add(2);
    source.Modifier_Amounts.Add(9);
    TRequirements target;
    for (int i = 0; i < 3; ++i) {
        target.Types.Add(1);
        target.Amounts.Add(1);
        target.Modifier_Types.Add(1);
        target.Modifier_Amounts.Add(1);
    }
    Copy_Requirements(target, source);
    EXPECT_EQ(Rows(target), Rows(source));
    // Type 8 has a name, while 9 is past the known types and gives an empty string.
    EXPECT_EQ(Requirement_Type_Name(8), "Cannot Be Class");
    EXPECT_EQ(Requirement_Type_Name(9), "");
}


// The casts show how wide each list's values are: 8 bits for type and modifier type, and 16 bits
// for modifier amount.
TRequirements Requirements_Of(const std::vector<Row>& rows) {
    TRequirements requirements;
    for (const Row& row : rows) {
        requirements.Types.Add(static_cast<std::uint8_t>(row.type));
        requirements.Amounts.Add(row.amount);
        requirements.Modifier_Types.Add(static_cast<std::uint8_t>(row.modifier_type));
        requirements.Modifier_Amounts.Add(static_cast<std::uint16_t>(row.modifier_amount));
    }
    return requirements;
}

// The cases fit amount + modifier × (level − 1) for Number and amount × (100 + modifier × (level −
// 1)) / 100 in integers for Percent. For example, 100 with 10 Number at level 3 gives 120, and 7
// with 15 Percent at level 2 gives 805 / 100 = 8.
TEST(Requirements, AmountsGrowByNumberOrPercentPerLevel) {
    const struct {
        const char* name;
        Row row;
        int level;
        std::int32_t amount;
    } cases[] = {
        {"percent at level 3", {1, 100, 2, 10}, 3, 120},
        {"number at level 3", {1, 100, 1, 10}, 3, 120},
        {"percent at level 1", {1, 100, 2, 10}, 1, 100},
        {"number at level 1", {1, 100, 1, 10}, 1, 100},
        {"percent truncated", {1, 7, 2, 15}, 2, 8},            // 7 * 1.15 = 8.05
        {"percent exact where floating point is not", {1, 100, 2, 15}, 2, 115},  // 1.15 * 100 = 114.99...
        {"negative amount truncates toward zero", {1, -7, 2, 15}, 2, -8},
        {"unknown modifier keeps the base", {1, 40, 0, 10}, 9, 40},
        {"level 0 steps back", {1, 100, 1, 10}, 0, 90},
        {"held within 32 bits", {1, 2'000'000'000, 2, 65535}, 65535, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Requirements_Of({c.row}).Get_Requirement_Amount(1, c.level), c.amount);
    }
    const TRequirements one = Requirements_Of({{1, 5, 1, 1}});
    // Index 0 and index 2 (past the single requirement) both return 0.
    EXPECT_EQ(one.Get_Requirement_Amount(0, 3), 0);
    EXPECT_EQ(one.Get_Requirement_Amount(2, 3), 0);
}

// At level 3, Level 5 + 1 × 2 = 7, Crew 20 × (100 + 50 × 2) / 100 = 40, and Energy 400 + 100 × 2 =
// 600. Types 7, 8 and 0, as well as indexes 0 and 10, give empty text.
TEST(Requirements, DescriptionsNameTheAmountAtTheLevel) {
    const TRequirements requirements = Requirements_Of({
        {1, 5, 1, 1},
        {2, 20, 2, 50},
        {3, 100, 1, 0},
        {4, 12, 1, 0},
        {5, 30, 1, 0},
        {6, 400, 1, 100},
        {7, 1, 1, 0},
        {8, 1, 1, 0},
        {0, 1, 1, 0},
    });
    const std::vector<std::string> expected = {
        "Requires Level 7", "Requires Crew of 40", "Requires Hull of 100", "Requires Armor of 12",
        "Requires Shields of 30", "Requires Maximum Energy of 600", "", "", "",
    };
    for (int i = 1; i <= requirements.Get_Requirement_Count(); ++i)
        EXPECT_EQ(requirements.Describe_Requirement(i, 3), expected[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(requirements.Describe_Requirement(0, 3), "");
    EXPECT_EQ(requirements.Describe_Requirement(10, 3), "");
}

TEST(Requirements, RecordRoundTripsAndUnevenListsFail) {
    const TRequirements original = Requirements_Of({{1, 5, 1, 1}, {8, -3, 2, 65535}});
    TValue_Writer writer;
    Write_Key_Header(writer, 2);
    // The key header is written first and read first, in the same way on both sides.
    EXPECT_TRUE(original.Save_Requirements(writer));
    TRequirements loaded = Requirements_Of({{3, 3, 1, 3}});
    {
        TValue_Reader reader(writer.Bytes());
        Read_Key_Header(reader);
        // Loading replaces the row that was there before. At_End shows that every saved byte was
        // consumed.
        EXPECT_TRUE(loaded.Load_Requirements(reader));
        EXPECT_TRUE(reader.At_End());
    }
    EXPECT_EQ(Rows(loaded), Rows(original));
    TValue_Writer again;
    Write_Key_Header(again, 2);
    loaded.Save_Requirements(again);
    // Saving the loaded copy again gives the same bytes, so nothing changes on a round trip.
    EXPECT_TRUE(std::ranges::equal(again.Bytes(), writer.Bytes()));

    // Two types but one amount: the second requirement would have none.
    TRequirements uneven = original;
    uneven.Amounts.Delete(2);
    TValue_Writer uneven_writer;
    Write_Key_Header(uneven_writer, 2);
    uneven.Save_Requirements(uneven_writer);
    TValue_Reader reader(uneven_writer.Bytes());
    Read_Key_Header(reader);
    TRequirements kept = Requirements_Of({{3, 3, 1, 3}});
    // Lists saved with uneven lengths make the load throw, and the earlier contents stay as they
    // were.
    EXPECT_THROW(kept.Load_Requirements(reader), Game_Error);
    EXPECT_EQ(Rows(kept), (std::vector<Row>{{3, 3, 1, 3}}));
}

}  // namespace
}  // namespace vantorex
